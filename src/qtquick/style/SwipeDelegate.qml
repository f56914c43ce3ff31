import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.SwipeDelegate {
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
    Quilt.Element.type: "SwipeDelegate"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed checked enabled highlighted"
    Quilt.Element.hintFlags: {
        // A row its list view made holds the view's attachment: found
        // without its parent, which the view takes away as it releases the
        // row, this binding does not run again for every row that leaves.
        const madeBy = Quilt.ViewAttachments.listOf(control)?.view ?? null
        // Asking for a view's attachment makes one: only a view's rows ask.
        const holder = madeBy ? null : control.parent?.parent
        const listRow = !!madeBy || holder instanceof ListView
        const tableRow = holder instanceof TableView
        const inList = !!madeBy || (listRow && !!control.ListView.view)
        return {
            "hover-enabled": control.hoverEnabled,
            "inside-list": inList,
            // A row a list view made is no table's: its table attachment is
            // not made for nothing.
            "inside-table": !inList && tableRow && !!control.TableView.view,
            "alternating-colors": control.__alternatingColors
        }
    }
    // The hint "with-icon" and the attribute "display" follow the button
    // without an entry object of each in every row. Not a flag: a flag
    // change can make the style change the icon, which would notify the
    // flags' binding while it is being written.
    Quilt.Element.button: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    clip: true

    // Swiping moves the content item away from the padding; its icon and
    // text go with it.
    contentItem: P.DefaultContentItem {
        control: control
        shift: x - control.leftPadding
        alignment: Qt.AlignLeft
    }

    background: Quilt.StyledRectangle {}
}
