pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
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
        // trail away instead of ending at a hard edge: transparent half a
        // slot beyond either end.
        opacity: control.visibleItemCount > 0
                 ? Math.max(0, 1 - Math.abs(T.Tumbler.displacement) / (control.visibleItemCount / 2)) : 1
        text: String(modelData)
        font: control.font
        color: Quilt.Style.properties.text.color ?? "black"
        horizontalAlignment: Quilt.Alignment.toQtHorizontal(Quilt.Style.properties.text.alignment.horizontal)
        verticalAlignment: Quilt.Alignment.toQtVertical(Quilt.Style.properties.text.alignment.vertical)
    }

    // Qt's own tumbler view: a wheel while the tumbler wraps, a list that
    // stops at its ends while it does not. The template sets up either
    // with its current index and sizes the entries to the slots; a view of
    // our own was laid out before those sizes came and left the entries
    // where the template's index and flicks did not expect them.
    contentItem: TumblerView {
        // A count of 0 or less leaves no slot at all rather than slots of
        // infinite or negative height.
        readonly property real delegateHeight: control.visibleItemCount > 0
                                               ? control.availableHeight / control.visibleItemCount : 0

        implicitWidth: control.Quilt.Style.properties.layout.width ?? 0
        implicitHeight: control.Quilt.Style.properties.layout.height ?? 0
        clip: true
        model: control.visibleItemCount > 0 ? control.model : null
        delegate: control.delegate
        path: Path {
            startX: control.contentItem.width / 2
            startY: -control.contentItem.delegateHeight / 2

            PathLine {
                x: control.contentItem.width / 2
                y: (control.visibleItemCount + 1) * control.contentItem.delegateHeight
                   - control.contentItem.delegateHeight / 2
            }
        }
    }

    background: Quilt.StyledRectangle {}
}
