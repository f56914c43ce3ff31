import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

// No background: a background item breaks the template's resizing.
T.SplitView {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    Quilt.Style.applied: "padding insets"

    Quilt.Element.type: "SplitView"
    Quilt.Element.states.hovered: control.hovered
    Quilt.Element.states.activeFocus: control.activeFocus
    Quilt.Element.states.visualFocus: control.visualFocus
    Quilt.Element.states.pressed: control.resizing
    Quilt.Element.states.enabled: control.enabled
    Quilt.Element.hintFlags: ({
        "horizontal": control.orientation === Qt.Horizontal,
        "vertical": control.orientation === Qt.Vertical
    })

    // The handle is often a thin line: its style margins widen the area in
    // which it can be grabbed and hovered. The mask and the handler read them
    // from the handle: bound to its attached style directly, they would run
    // once more as that style goes, before them, when the handle is deleted.
    handle: Quilt.StyledRectangle {
        id: handle

        readonly property real marginLeft: Quilt.Style.properties.layout.margins.left ?? 0
        readonly property real marginRight: Quilt.Style.properties.layout.margins.right ?? 0
        readonly property real marginTop: Quilt.Style.properties.layout.margins.top ?? 0
        readonly property real marginBottom: Quilt.Style.properties.layout.margins.bottom ?? 0

        Quilt.Element.type: "Handle"

        // Asked only when a pointer is tested against the handle: a mask of
        // bindings ran once more while a view that made the split view was
        // torn down (Qt's file dialog), with the handle already gone.
        containmentMask: QtObject {
            function contains(point: point): bool {
                return !!handle && point.x >= -handle.marginLeft && point.y >= -handle.marginTop
                        && point.x < handle.width + handle.marginRight && point.y < handle.height + handle.marginBottom
            }
        }

        HoverHandler {
            cursorShape: control.orientation === Qt.Horizontal ? Qt.SplitHCursor : Qt.SplitVCursor
            // A single margin for all sides: the lesser of the two across
            // the line, so the cursor shows only where the handle is hit.
            margin: !handle ? 0
                    : control.orientation === Qt.Horizontal
                    ? Math.min(handle.marginLeft, handle.marginRight)
                    : Math.min(handle.marginTop, handle.marginBottom)
        }
    }
}
