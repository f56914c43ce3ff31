import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.CheckDelegate {
    id: control

    // Odd rows of a table that alternates its rows, or odd indexes where the
    // style hints ask for alternating colours. The view gives `row` and
    // `index` by name; outside a view they do not exist.
    readonly property bool __alternatingColors:
        (typeof row === "number" && row % 2 === 1 && (control.TableView.view?.alternatingRows ?? false))
        || (typeof index === "number" && index % 2 === 1 && control.Quilt.StyleHints.useAlternatingColors)

    Quilt.Style.applied: "padding insets spacing font icon"
    Quilt.Element.type: "CheckDelegate"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed checked enabled highlighted"
    Quilt.Element.hintFlags: {
        // Asking for a view's attachment makes one: only a view's rows (this
        // delegate, or the item it is the content of) ask.
        const listRow = control.parent?.parent instanceof ListView
                        || control.parent?.parent?.parent instanceof ListView
        const tableRow = control.parent?.parent instanceof TableView
                         || control.parent?.parent?.parent instanceof TableView
        return {
            "hover-enabled": control.hoverEnabled,
            "inside-list": listRow && (!!control.ListView.view || !!control.parent?.ListView.view),
            // A row a list view made is no table's: its table attachment is
            // not made for nothing.
            "inside-table": !(listRow && !!control.ListView.view)
                            && tableRow && (!!control.TableView.view || !!control.parent?.TableView.view),
            "alternating-colors": control.__alternatingColors,
            // The checked state alone cannot tell a partial check from none.
            "partially-checked": control.checkState === Qt.PartiallyChecked,
            "changed": false,
            "last-in-list": typeof index === "number" && listRow && !!control.ListView.view
                            && index === control.ListView.view.count - 1
        }
    }
    // Its own entry: a flag change can make the style change the icon, which
    // would notify the flags' binding while it is being written.
    Quilt.Element.hints: Quilt.ElementHint {
        name: "with-icon"
        when: control.icon.name !== "" || control.icon.source.toString() !== ""
    }
    Quilt.Element.attributes: P.DisplayAttribute { control: control }

    hoverEnabled: Application.styleHints.useHoverEffects

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // At least as large as the style's "Indicator", which also sizes it.
    indicator: Quilt.StyledRectangle {
        Quilt.Element.type: "Indicator"
        Quilt.PositionedItem.minimumWidth: Quilt.Style.properties.layout.width
        Quilt.PositionedItem.minimumHeight: Quilt.Style.properties.layout.height
    }

    contentItem: P.DefaultContentItem {
        control: control
        parts: [control.indicator]
        alignment: Qt.AlignLeft
    }

    background: Quilt.StyledRectangle {}
}
