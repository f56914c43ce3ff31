import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

T.GroupBox {
    id: control

    Quilt.Style.applied: "padding insets spacing"
    Quilt.Element.type: "GroupBox"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus enabled"
    // The hint lets a sheet shared with the widgets give this box alone what
    // its title needs.
    Quilt.Element.hintFlags: ({ "titled": control.title.length > 0 })

    // The title sits in the top padding, so the implicit height does not
    // count it.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            implicitLabelWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // The title's band, then the spacing, then the padding: the room above
    // the content. The side is bound, so the applier leaves it alone: the
    // padding under the band is the shorthand the application gives (the
    // template reads an unset one as zero, as the applier does), else the
    // style's.
    topPadding: (control.title.length > 0 && implicitLabelHeight > 0 ? implicitLabelHeight + spacing : 0)
                + (Number.isFinite(verticalPadding) && verticalPadding !== 0
                   ? verticalPadding : Quilt.Style.properties.layout.padding.top ?? 0)

    // Sized by the style's "Header" element, not by the title: a longer
    // title is elided.
    label: Quilt.StyledRectangle {
        Quilt.Element.type: "Header"

        // A label, not a plain text: it takes the font that the application
        // gives the box or anything around it, under the header's style font.
        T.Label {
            Quilt.Style.applied: "font"

            anchors.fill: parent
            // The header's padding keeps the title off the frame.
            anchors.leftMargin: Quilt.Style.properties.layout.padding.left ?? 0
            anchors.rightMargin: Quilt.Style.properties.layout.padding.right ?? 0
            text: control.title
            color: Quilt.Style.properties.text.color ?? control.palette.text
            elide: Text.ElideRight
            horizontalAlignment: Quilt.Alignment.toQtHorizontal(Quilt.Style.properties.text.alignment.horizontal)
            verticalAlignment: Quilt.Alignment.toQtVertical(Quilt.Style.properties.text.alignment.vertical)
        }
    }

    background: Quilt.StyledRectangle {}
}
