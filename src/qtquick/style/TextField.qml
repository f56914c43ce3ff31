import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.TextField {
    id: control

    Quilt.Style.applied: "padding insets font"
    Quilt.Element.type: "TextField"
    Quilt.Element.stateProperties: "hovered activeFocus enabled"
    Quilt.Element.states.visualFocus: activeFocus && (focusReason === Qt.TabFocusReason
                                                      || focusReason === Qt.BacktabFocusReason
                                                      || focusReason === Qt.ShortcutFocusReason)
    Quilt.Element.hintFlags: ({
        "changed": false
    })

    hoverEnabled: Application.styleHints.useHoverEffects

    // A background with a width of its own decides alone; only without one
    // do the text and the placeholder.
    implicitWidth: (implicitBackgroundWidth + leftInset + rightInset)
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    color: Quilt.Style.properties.text.color ?? palette.text
    selectionColor: palette.highlight
    selectedTextColor: palette.highlightedText
    // The style's colour for the placeholder is only a default: one the
    // application sets wins.
    placeholderTextColor: placeholder.Quilt.Style.properties.text.color ?? palette.placeholderText
    horizontalAlignment: Quilt.Alignment.toQtHorizontal(Quilt.Style.properties.text.alignment.horizontal)
    // Neither the application nor the style aligns the text, and nothing
    // mirrors it.
    readonly property bool __placeholderByItsText: !LayoutMirroring.enabled
                                                   && Quilt.Style.properties.text.alignment.horizontal === undefined
                                                   && horizontalAlignment === TextInput.AlignLeft
    verticalAlignment: Quilt.Alignment.toQtVertical(Quilt.Style.properties.text.alignment.vertical)

    T.ContextMenu.menu: P.TextFieldContextMenu {
        target: control
    }

    // A label, not a plain text: it takes the font that the application
    // gives the field or anything around it, under its own style font.
    T.Label {
        id: placeholder

        Quilt.Style.applied: "font"
        Quilt.Element.hintFlags: ({
            "placeholder": true
        })

        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        color: control.placeholderTextColor
        // Aligned where the field puts its own text, mirroring included; the
        // field's alignment is already mirrored, so the placeholder must not
        // mirror it a second time. Where nothing aligns the field, the
        // placeholder goes by its own text's direction, as Qt's placeholders
        // do: one in a right-to-left script starts at the right.
        horizontalAlignment: control.__placeholderByItsText ? undefined : control.effectiveHorizontalAlignment
        LayoutMirroring.enabled: false
        verticalAlignment: control.verticalAlignment
        visible: control.length === 0 && control.preeditText === ""
        elide: Text.ElideRight
        renderType: control.renderType
    }

    background: Quilt.StyledRectangle {}
}
