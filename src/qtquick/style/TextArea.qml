import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.TextArea {
    id: control

    Quilt.Style.applied: "padding insets font"
    Quilt.Element.type: "TextArea"
    Quilt.Element.stateProperties: "hovered activeFocus enabled"
    Quilt.Element.states.visualFocus: activeFocus && (focusReason === Qt.TabFocusReason
                                                      || focusReason === Qt.BacktabFocusReason
                                                      || focusReason === Qt.ShortcutFocusReason)
    Quilt.Element.hintFlags: ({
        "changed": false
    })

    hoverEnabled: Application.styleHints.useHoverEffects

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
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
                                                   && horizontalAlignment === TextEdit.AlignLeft
    verticalAlignment: Quilt.Alignment.toQtVertical(Quilt.Style.properties.text.alignment.vertical)

    // Inside a Flickable the template moves the background out of the text
    // area; the explicit style keeps it drawing the text area's values. A
    // rectangle given its style takes no size from it, so the size is bound
    // here, or the style's width and height would never reach the area.
    background: Quilt.StyledRectangle {
        style: control.Quilt.Style
        implicitWidth: control.Quilt.Style.properties.layout.width ?? 0
        implicitHeight: control.Quilt.Style.properties.layout.height ?? 0
    }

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
}
