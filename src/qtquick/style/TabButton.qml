import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.TabButton {
    id: control

    Quilt.Style.applied: "padding insets spacing font icon"
    Quilt.Element.type: "TabButton"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed checked enabled"
    // A style draws a tab by its place: the bar's hints and the tab's index
    // in it; outside a bar there is no such place.
    Quilt.Element.hintFlags: ({
        "immutable": control.T.TabBar.tabBar?.Quilt.Element.activeHints.includes("immutable") ?? false,
        "itemview-highlight": !!control.ListView.view?.highlightItem,
        "first": control.T.TabBar.index === 0,
        "last": control.T.TabBar.tabBar !== null
                && control.T.TabBar.index === control.T.TabBar.tabBar.count - 1
    })
    // Its own entry: a flag change can make the style change the icon, which
    // would notify the flags' binding while it is being written.
    Quilt.Element.hints: Quilt.ElementHint {
        name: "with-icon"
        when: control.icon.name !== "" || `${control.icon.source}` !== ""
    }
    Quilt.Element.attributes: [
        Quilt.ButtonDisplayAttribute {
            control: control
        },
        Quilt.ElementAttribute {
            name: "direction"
            value: control.T.TabBar.position === T.TabBar.Footer ? "bottom" : "top"
        }
    ]

    hoverEnabled: Application.styleHints.useHoverEffects

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    // In a bar, a tab wider than the bar's share keeps its own width, and
    // the template sizes the others (see the bar's __tabShare). A width the
    // application gave the tab, found once the tab is complete, is left
    // alone. Only a width the tab set itself is handed back: the width
    // changes twice so that the bar lays its tabs out again.
    property bool __ownWidth: true
    // The application gave the tab its width (known once it is complete).
    property bool __widthGiven: false
    readonly property bool __keepsWidth: T.TabBar.tabBar?.__tabShare !== undefined
                                         && implicitWidth > T.TabBar.tabBar.__tabShare
    function __applyWidth() {
        if (__ownWidth || !T.TabBar.tabBar || T.TabBar.tabBar.__tabShare === undefined)
            return
        if (__keepsWidth) {
            width = implicitWidth
        } else if (Quilt.ItemGeometry.hasWidth(control)) {
            width = 0
            width = undefined
        }
    }
    Component.onCompleted: {
        __ownWidth = Quilt.ItemGeometry.hasWidth(control)
        __widthGiven = __ownWidth
        __applyWidth()
    }
    on__KeepsWidthChanged: __applyWidth()
    onImplicitWidthChanged: __applyWidth()

    contentItem: P.DefaultContentItem {
        control: control
    }

    background: Quilt.StyledRectangle {}
}
