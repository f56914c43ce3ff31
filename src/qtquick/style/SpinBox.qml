import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import org.vyr.quilt.impl as Quilt

T.SpinBox {
    id: control

    Quilt.Style.applied: "padding insets font"
    Quilt.Element.type: "SpinBox"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus enabled"
    Quilt.Element.hintFlags: ({
        "editable": control.editable,
        "constrained": control.Quilt.SpinBoxMetrics.constrained,
        "changed": false
    })

    hoverEnabled: Application.styleHints.useHoverEffects

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, Quilt.Positioner.implicitWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, Quilt.Positioner.implicitHeight)

    // The positioner places the field, not at the top padding where the
    // template expects it: the baseline is where the field's text is.
    baselineOffset: contentItem ? contentItem.y + contentItem.baselineOffset : 0

    editable: true
    wheelEnabled: true

    Quilt.Positioner.positionItems: [contentItem, up.indicator, down.indicator]

    // The field is sized for the range end with the longer text in the
    // default locale, whatever value it shows; the text and both buttons
    // of a bare spin box beside it decide "constrained". A positive
    // preferred width counts even beside a smaller maximum.
    Quilt.SpinBoxMetrics.availableWidth: control.Layout.preferredWidth > 0 ? control.Layout.preferredWidth
                                                                         : control.Layout.maximumWidth

    validator: IntValidator {
        locale: control.locale.name
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    // A plain text input, not a text field: a field is a control of its
    // own, and a window asked which control has focus would name the field
    // instead of the spin box. A text input's implicit size follows its
    // text, so the positioner is told the measured size instead.
    contentItem: TextInput {
        Quilt.PositionedItem.implicitWidth: Math.ceil(control.Quilt.SpinBoxMetrics.textWidth)
        Quilt.PositionedItem.implicitHeight: control.Quilt.SpinBoxMetrics.textHeight
        clip: true
        text: control.displayText
        // The control's font, its style's parts included.
        font: control.Quilt.Style.shownFont
        color: control.Quilt.Style.properties.text.color ?? control.palette.text
        horizontalAlignment: Quilt.Alignment.toQtHorizontal(control.Quilt.Style.properties.text.alignment.horizontal)
        verticalAlignment: Quilt.Alignment.toQtVertical(control.Quilt.Style.properties.text.alignment.vertical)
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        selectByMouse: true
        selectionColor: control.palette.highlight
        selectedTextColor: control.palette.highlightedText
    }

    // A press in the box beside the text and its buttons (in the gaps that
    // the style leaves around them) gives the box focus as one on the text
    // does, as where the text takes all the room the buttons leave.
    TapHandler {
        onPressedChanged: {
            if (!pressed || control.activeFocus || !control.contentItem)
                return
            const at = point.position
            for (const button of [control.up.indicator, control.down.indicator]) {
                if (button && button.visible && button.contains(button.mapFromItem(control, at)))
                    return
            }
            control.contentItem.forceActiveFocus(Qt.MouseFocusReason)
        }
    }

    up.indicator: Quilt.StyledRectangle {
        id: upIndicator
        Quilt.Element.type: "Indicator"
        Quilt.Element.states.hovered: control.up.hovered
        Quilt.Element.states.pressed: control.up.pressed
        Quilt.Element.states.enabled: enabled
        Quilt.Element.hintFlags: ({
            "increase": true
        })

        Quilt.Icon {
            anchors.centerIn: parent
            width: upIndicator.Quilt.Style.properties.icon.width
            height: upIndicator.Quilt.Style.properties.icon.height
            name: upIndicator.Quilt.Style.properties.icon.name
            color: upIndicator.Quilt.Style.properties.icon.color
        }
    }

    down.indicator: Quilt.StyledRectangle {
        id: downIndicator
        Quilt.Element.type: "Indicator"
        Quilt.Element.states.hovered: control.down.hovered
        Quilt.Element.states.pressed: control.down.pressed
        Quilt.Element.states.enabled: enabled
        Quilt.Element.hintFlags: ({
            "decrease": true
        })

        Quilt.Icon {
            anchors.centerIn: parent
            width: downIndicator.Quilt.Style.properties.icon.width
            height: downIndicator.Quilt.Style.properties.icon.height
            name: downIndicator.Quilt.Style.properties.icon.name
            color: downIndicator.Quilt.Style.properties.icon.color
        }
    }

    background: Quilt.StyledRectangle {}
}
