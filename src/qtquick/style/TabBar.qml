pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

T.TabBar {
    id: control

    Quilt.Style.applied: "padding insets spacing font"
    Quilt.Element.type: "TabBar"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus enabled"
    Quilt.Element.hintFlags: ({
        "immutable": true
    })
    Quilt.Element.attributes: [
        Quilt.ElementAttribute {
            name: "tab-position"
            value: control.position === T.TabBar.Footer ? "bottom" : "top"
        }
    ]

    // Padding, insets and sizes an application gives as NaN or an infinity,
    // and sums that overflow to one, count as none: a size that is no
    // number differs from itself, and the binding would be told of a change
    // on every evaluation; Qt's placement of a popup of infinite size never
    // settles. The width is that of the tabs at their own widths.
    implicitWidth: {
        const sum = (...terms) => {
            const total = terms.reduce((total, term) => total + (Number.isFinite(term) ? term : 0), 0)
            return Number.isFinite(total) ? total : 0
        }
        return Math.max(sum(implicitBackgroundWidth, leftInset, rightInset),
                        sum(__tabsWidth, leftPadding, rightPadding))
    }
    implicitHeight: {
        const sum = (...terms) => {
            const total = terms.reduce((total, term) => total + (Number.isFinite(term) ? term : 0), 0)
            return Number.isFinite(total) ? total : 0
        }
        return Math.max(sum(implicitBackgroundHeight, topInset, bottomInset),
                        sum(implicitContentHeight, topPadding, bottomPadding))
    }

    // The width a tab claims: the one the application gave it, which the
    // template keeps, or else its own.
    function __claimedWidth(tab) {
        const width = tab.__widthGiven === true ? tab.width : tab.implicitWidth
        return Number.isFinite(width) ? width : 0
    }

    // The tabs at the widths they claim with the spacing between them.
    readonly property real __tabsWidth: {
        const tabs = control.contentChildren
        let total = 0
        for (let i = 0; i < tabs.length; ++i)
            total += __claimedWidth(tabs[i])
        return total + Math.max(0, tabs.length - 1) * (Number.isFinite(control.spacing) ? control.spacing : 0)
    }

    // The width the template gives each tab it sizes: it shares out what
    // is left of the bar once the tabs that keep their own widths are
    // placed, those the application gave a width first. A tab keeps its own
    // width while it is wider than that share, so that a bar too narrow for
    // its tabs scrolls instead of squeezing them (-1: every tab keeps its
    // own). The widths the template sets are not the tabs' own, so its
    // content width remains the sum of the tabs'.
    readonly property real __tabShare: {
        const tabs = control.contentChildren
        const widths = []
        let room = control.availableWidth - Math.max(0, tabs.length - 1) * (Number.isFinite(control.spacing) ? control.spacing : 0)
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].__widthGiven === true)
                room -= __claimedWidth(tabs[i])
            else
                widths.push(Number.isFinite(tabs[i].implicitWidth) ? tabs[i].implicitWidth : 0)
        }
        widths.sort((a, b) => b - a)
        for (let i = 0; i < widths.length; ++i) {
            const share = room / (widths.length - i)
            if (widths[i] <= share)
                return share
            room -= widths[i]
        }
        return -1
    }

    contentItem: ListView {
        model: control.contentModel
        currentIndex: control.currentIndex
        // A spacing that is no finite number places the tabs nowhere.
        spacing: Number.isFinite(control.spacing) ? control.spacing : 0
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.SnapToItem
        // Tabs wider in total than the bar would otherwise be drawn past
        // its ends.
        clip: true

        // The highlight jumps to the current tab and takes its size at once;
        // a bar too narrow for its tabs keeps the current one 40 pixels clear
        // of either end.
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: 40
        preferredHighlightEnd: width - 40

        highlight: Quilt.StyledRectangle {
            Quilt.Element.type: "TabBarHighlight"
            Quilt.Element.states.highlighted: control.currentItem !== null
            Quilt.Element.states.enabled: enabled
            Quilt.Element.hintFlags: ({
                "itemview-highlight": true
            })
            Quilt.Element.attributes: [
                Quilt.ElementAttribute {
                    name: "tab-position"
                    value: control.position === T.TabBar.Footer ? "bottom" : "top"
                }
            ]
        }
    }

    background: Quilt.StyledRectangle {}
}
