import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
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
    // Unset by the style, the alignment is left to Qt: the text's own
    // direction decides it, as under Qt's styles, and an alignment only the
    // application gives is the field's.
    horizontalAlignment: Quilt.Style.properties.text.alignment.horizontal !== undefined
                         ? Quilt.Alignment.toQtHorizontal(Quilt.Style.properties.text.alignment.horizontal)
                         : undefined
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

    PlaceholderText {
        id: placeholder

        Quilt.Element.hintFlags: ({
            "placeholder": true
        })

        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        // The field's font, which carries what the application gave the
        // field or anything around it; a font the style gives the
        // placeholder itself stands instead.
        font: placeholder.Quilt.Style.properties.text.font ?? control.font
        color: control.placeholderTextColor
        // Qt's own placeholder: aligned as the field where the application
        // or the style aligns it, by its own text's direction where nothing
        // does (one in a right-to-left script starts at the right).
        verticalAlignment: control.verticalAlignment
        visible: control.length === 0 && control.preeditText === ""
        elide: Text.ElideRight
        renderType: control.renderType
    }
}
