pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

T.Tumbler {
    id: control

    Quilt.Style.applied: "padding insets spacing font"
    Quilt.Element.type: "Tumbler"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus enabled"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    delegate: Text {
        required property var modelData
        // Declared so that the template's attached properties of the entry
        // keep working: an entry with required properties gets only these.
        required property int index

        Quilt.Element.type: "Text"
        Quilt.Element.states.highlighted: PathView.isCurrentItem || ListView.isCurrentItem

        // Entries fade towards the ends, so that the ones the view cuts off
        // trail away instead of ending at a hard edge. Measured from where
        // the view put the entry: reading the template's displacement here,
        // while the view makes its entries, loses the current index. A list
        // places its entries in its content, which scrolls.
        opacity: {
            const list = ListView.view
            const half = (list ? list.height : (parent?.height ?? 0)) / 2
            const top = list ? y - list.contentY : y
            return half > 0 ? Math.max(0, 1 - Math.abs(top + height / 2 - half) / half) : 1
        }
        text: String(modelData)
        font: control.font
        color: Quilt.Style.properties.text.color ?? "black"
        horizontalAlignment: Quilt.Alignment.toQtHorizontal(Quilt.Style.properties.text.alignment.horizontal)
        verticalAlignment: Quilt.Alignment.toQtVertical(Quilt.Style.properties.text.alignment.vertical)
    }

    // The view is the content item itself, so that the template, which
    // follows a change of content item, sets up the new view with the
    // tumbler's current index: the wheel while the tumbler wraps, a list
    // that stops at its ends while it does not. The list comes in once it
    // is complete: before, it has no entries yet, and a current index the
    // template gave it would fall back to the first entry.
    contentItem: wrap || !__listComplete ? __wheel : __list
    property bool __listComplete: false

    property PathView __wheel: PathView {
        // A count of 0 or less leaves no slot at all rather than slots of
        // infinite or negative height.
        readonly property real delegateHeight: control.visibleItemCount > 0
                                               ? control.availableHeight / control.visibleItemCount : 0

        implicitWidth: control.Quilt.Style.properties.layout.width ?? 0
        implicitHeight: control.Quilt.Style.properties.layout.height ?? 0
        clip: true
        model: control.visibleItemCount > 0 ? control.model : null
        delegate: control.delegate
        snapMode: PathView.SnapToItem
        flickDeceleration: control.flickDeceleration
        // One slot more than are shown: the entries lie one slot apart,
        // with the current one in the middle, and the one that scrolls in
        // is already on the path.
        pathItemCount: Math.max(1, control.visibleItemCount + 1)
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        path: Path {
            startX: control.__wheel.width / 2
            startY: -control.__wheel.delegateHeight / 2

            PathLine {
                x: control.__wheel.width / 2
                y: (control.visibleItemCount + 1) * control.__wheel.delegateHeight - control.__wheel.delegateHeight / 2
            }
        }
    }

    // The current entry is held in the middle slot, as on the wheel.
    property ListView __list: ListView {
        readonly property real delegateHeight: control.visibleItemCount > 0
                                               ? control.availableHeight / control.visibleItemCount : 0

        implicitWidth: control.Quilt.Style.properties.layout.width ?? 0
        implicitHeight: control.Quilt.Style.properties.layout.height ?? 0
        clip: true
        model: control.visibleItemCount > 0 ? control.model : null
        delegate: control.delegate
        snapMode: ListView.SnapToItem
        flickDeceleration: control.flickDeceleration
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: height / 2 - delegateHeight / 2
        preferredHighlightEnd: height / 2 + delegateHeight / 2

        // The entry current at creation is shown at once, not scrolled to.
        Component.onCompleted: {
            control.__listComplete = true
            if (control.contentItem === this)
                positionViewAtIndex(control.currentIndex, ListView.Center)
        }
    }

    background: Quilt.StyledRectangle {}
}
