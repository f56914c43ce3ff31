import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.Switch {
    id: control

    Quilt.Style.applied: "padding insets spacing font icon"
    Quilt.Element.type: "Switch"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed:down checked enabled"

    hoverEnabled: Application.styleHints.useHoverEffects

    // Nothing beside the indicator: a spacing's room around it, the
    // indicator centred in it. The template maps the pointer through the
    // indicator, and a track flush with the paddings would count a press or
    // a drag at the control's edge as on the track, where it would jump to
    // the end.
    readonly property bool __indicatorAlone: !content.textItem.visible && !(content.iconItem?.visible ?? false)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + (__indicatorAlone ? spacing : 0) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    indicator: Item {
        id: indicator

        Quilt.Element.type: "Indicator"
        Quilt.PositionedItem.horizontalAlignment: control.__indicatorAlone ? Quilt.Alignment.Center
                                                                           : Quilt.Alignment.Unspecified
        // The track's implicit size is the indicator's layout size, 0 where
        // unset: read from it, the indicator needs no property wrappers.
        implicitWidth: track.implicitWidth
        implicitHeight: track.implicitHeight

        // The track paints the indicator's own style. Plain bindings place
        // it and the handle, where anchors would cost an object each.
        Quilt.StyledRectangle {
            id: track

            width: indicator.width
            height: indicator.height
        }

        Quilt.StyledRectangle {
            readonly property real minimumX: Quilt.Style.properties.layout.margins.left ?? 0
            readonly property real maximumX: indicator.width - width - (Quilt.Style.properties.layout.margins.right ?? 0)
            // The content is laid out right to left in a right-to-left
            // application too, where the template does not count the control
            // as mirrored: the handle follows the layout, so "on" stays at
            // the end of the track.
            readonly property bool rightToLeft: control.mirrored || Application.layoutDirection === Qt.RightToLeft
            readonly property real along: rightToLeft ? 1 - control.position : control.position

            Quilt.Element.type: "Handle"
            // Centred as anchors centre: each half rounded on its own.
            y: Math.round(indicator.height / 2) - Math.round(height / 2)
            // A handle wider than the track stays at the start.
            x: Math.max(minimumX, Math.min(maximumX, minimumX + along * (maximumX - minimumX)))
        }
    }

    contentItem: P.DefaultContentItem {
        id: content
        control: control
        parts: [control.indicator, content]
        wrapMode: Text.Wrap
        alignment: Qt.AlignLeft
    }

    background: Quilt.StyledRectangle {}
}
