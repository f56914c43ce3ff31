import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import org.vyr.quilt.impl as Quilt
import "private" as P

T.RoundButton {
    id: control

    Quilt.Style.applied: "padding insets spacing font icon"
    Quilt.Element.type: "RoundButton"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed:down checked enabled highlighted"
    Quilt.Element.hintFlags: ({
        "flat": control.flat,
        "changed": false
    })
    Quilt.Element.attributes: Quilt.ButtonDisplayAttribute { control: control }

    hoverEnabled: Application.styleHints.useHoverEffects

    // Never narrower than high, so that an icon or a glyph alone keeps a
    // round button round instead of a sliver.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            implicitHeight)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: P.DefaultContentItem {
        control: control
    }

    // The template keeps its radius at half the smaller side until the
    // application sets one, so the button stays round at any size.
    background: Quilt.StyledRectangle {
        radius: control.radius
    }
}
