import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.Button {
    id: control

    Quilt.Style.applied: "padding insets spacing font icon"
    Quilt.Element.type: "Button"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed:down checked enabled highlighted"
    Quilt.Element.hintFlags: ({
        "flat": control.flat,
        "with-menu": control.Accessible.role === Accessible.ButtonMenu && control.text !== "",
        "changed": false
    })
    // Its own entry: a flag change can make the style change the icon, which
    // would notify the flags' binding while it is being written.
    Quilt.Element.hints: Quilt.ElementHint {
        name: "with-icon"
        when: control.icon.name !== "" || `${control.icon.source}` !== ""
    }
    Quilt.Element.attributes: Quilt.ButtonDisplayAttribute { control: control }

    hoverEnabled: Application.styleHints.useHoverEffects

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: P.DefaultContentItem {
        control: control
        parts: [control.indicator]
    }

    // Hidden until the style shows it, usually for a button with a menu.
    indicator: Quilt.StyledIcon {
        // Its own Style's icon, sized by the layout size, shown and faded
        // by the display group.
        Quilt.Element.type: "Indicator"
    }

    background: Quilt.StyledRectangle {}
}
