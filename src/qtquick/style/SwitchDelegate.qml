import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.SwitchDelegate {
    id: control

    // Odd rows of a table that alternates its rows, or odd indexes where the
    // style hints ask for alternating colours. The view gives `row` and
    // `index` by name; outside a view they do not exist. The row's style
    // hints are read without making them where nobody set any.
    readonly property bool __alternatingColors:
        (typeof row === "number" && row % 2 === 1 && (control.TableView.view?.alternatingRows ?? false))
        || (typeof index === "number" && index % 2 === 1 && Quilt.StyleHintsReader.revision >= 0
            && Quilt.StyleHintsReader.useAlternatingColors(control))

    Quilt.Style.applied: "padding insets spacing font icon"
    Quilt.Element.type: "SwitchDelegate"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed:down checked enabled highlighted"
    Quilt.Element.hintFlags: {
        // A row its list view made holds the view's attachment: found
        // without its parent, which the view takes away as it releases the
        // row, this binding does not run again for every row that leaves.
        const madeBy = Quilt.ViewAttachments.listOf(control)?.view ?? null
        // Asking for a view's attachment makes one: only a view's rows (this
        // delegate, or the item it is the content of) ask.
        const holder = madeBy ? null : control.parent?.parent
        const outer = holder?.parent
        const listRow = !!madeBy || !!(holder as ListView) || !!(outer as ListView)
        const ownList = madeBy ?? (listRow ? control.ListView.view : null)
        // A row a list view made is no table's: its table attachment is not
        // made for nothing.
        const tableRow = !ownList && (!!(holder as TableView) || !!(outer as TableView))
        return {
            "hover-enabled": control.hoverEnabled,
            "inside-list": !!ownList || (listRow && !!control.parent.ListView.view),
            "inside-table": tableRow && (!!control.TableView.view || !!control.parent.TableView.view),
            "alternating-colors": control.__alternatingColors,
            "changed": false,
            "last-in-list": !!ownList && typeof index === "number" && index === ownList.count - 1
        }
    }
    // The hint "with-icon" and the attribute "display" follow the button
    // without an entry object of each in every row. Not a flag: a flag
    // change can make the style change the icon, which would notify the
    // flags' binding while it is being written.
    Quilt.Element.button: control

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
        Quilt.Element.states.hovered: control.hovered
        Quilt.Element.states.activeFocus: control.activeFocus
        Quilt.Element.states.visualFocus: control.visualFocus
        Quilt.Element.states.pressed: control.down
        Quilt.Element.states.checked: control.checked
        Quilt.Element.states.enabled: control.enabled
        implicitWidth: Quilt.Style.properties.layout.width ?? 0
        implicitHeight: Quilt.Style.properties.layout.height ?? 0
        Quilt.PositionedItem.minimumWidth: Quilt.Style.properties.layout.width
        Quilt.PositionedItem.minimumHeight: Quilt.Style.properties.layout.height

        // The track paints the indicator's own style.
        Quilt.StyledRectangle {
            anchors.fill: parent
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
            Quilt.Element.states.hovered: control.hovered
            Quilt.Element.states.activeFocus: control.activeFocus
            Quilt.Element.states.visualFocus: control.visualFocus
            Quilt.Element.states.pressed: control.down
            Quilt.Element.states.checked: control.checked
            Quilt.Element.states.enabled: control.enabled
            anchors.verticalCenter: indicator.verticalCenter
            // A handle wider than the track stays at the start.
            x: Math.max(minimumX, Math.min(maximumX, minimumX + along * (maximumX - minimumX)))
        }
    }

    contentItem: P.DefaultContentItem {
        id: content
        control: control
        parts: [control.indicator, content]
        alignment: Qt.AlignLeft
    }

    background: Quilt.StyledRectangle {}
}
