import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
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
    // Unset by the style, the alignment is left to Qt: the text's own
    // direction decides it, as under Qt's styles, and an alignment only the
    // application gives is the field's.
    horizontalAlignment: Quilt.Style.properties.text.alignment.horizontal !== undefined
                         ? Quilt.Alignment.toQtHorizontal(Quilt.Style.properties.text.alignment.horizontal)
                         : undefined
    verticalAlignment: Quilt.Alignment.toQtVertical(Quilt.Style.properties.text.alignment.vertical)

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

    background: Quilt.StyledRectangle {}
}
