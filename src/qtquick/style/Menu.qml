import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

T.Menu {
    id: control

    Quilt.Style.applied: "padding insets"
    Quilt.Element.type: "Menu"
    Quilt.Element.stateProperties: "activeFocus enabled"

    // Padding, insets and sizes an application gives as NaN or an infinity,
    // and sums that overflow to one, count as none: a size that is no
    // number differs from itself, and the binding would be told of a change
    // on every evaluation; Qt's placement of a popup of infinite size never
    // settles.
    implicitWidth: {
        const sum = (...terms) => {
            const total = terms.reduce((total, term) => total + (Number.isFinite(term) ? term : 0), 0)
            return Number.isFinite(total) ? total : 0
        }
        return Math.max(sum(implicitBackgroundWidth, leftInset, rightInset),
                        sum(implicitContentWidth, leftPadding, rightPadding))
    }
    implicitHeight: {
        const sum = (...terms) => {
            const total = terms.reduce((total, term) => total + (Number.isFinite(term) ? term : 0), 0)
            return Number.isFinite(total) ? total : 0
        }
        return Math.max(sum(implicitBackgroundHeight, topInset, bottomInset),
                        sum(implicitContentHeight, topPadding, bottomPadding))
    }

    // A negative margin would misplace the menu.
    margins: 0

    delegate: MenuItem {}

    // No id in here: an id would make Qt build this list even for a menu
    // whose application gives a list of its own, and the two lists would
    // share the menu's items (the application's would not cull those it
    // scrolls out of view).
    contentItem: ListView {
        // Walks the list's items rather than the model, so that items added,
        // removed, shown or hidden later re-evaluate both bindings. An item
        // and its arrow count as their own `visible` shows them in the open
        // menu, also while the menu is closed, so that the menu measures
        // itself before it opens, and while it opens or closes, when every
        // item turns visible or hidden in turn: the answer stays, and the
        // items' text column does not move. So each item's visibility is
        // heard of only while the menu is open. The walk reads what the
        // answer depends on; the answer comes from one call.
        readonly property bool hasAnySubmenu: {
            const items = contentItem.children
            const opened = control.opened
            let read = 0
            for (let i = 0; i < items.length; ++i)
                read += (opened && items[i].visible ? 1 : 0) + (items[i].arrow?.visible ? 1 : 0)
            return read >= 0 && Quilt.ItemGeometry.anyShownWithShownPart(contentItem, "arrow")
        }
        // The menu's text column, which the template works out only for a
        // menu that shows.
        readonly property real textPadding: {
            const items = contentItem.children
            const opened = control.opened
            let read = 0
            for (let i = 0; i < items.length; ++i)
                read += (opened && items[i].visible ? 1 : 0) + (items[i].implicitTextPadding ?? 0)
            return read >= 0 ? Quilt.ItemGeometry.largestOfShown(contentItem, "implicitTextPadding") : 0
        }

        implicitWidth: {
            let widest = 0
            const items = contentItem.children
            for (let i = 0; i < items.length; ++i)
                widest = Math.max(widest, items[i].implicitWidth)
            return widest
        }
        implicitHeight: contentHeight

        model: control.contentModel
        interactive: Window.window !== null
                     && contentHeight + control.topPadding + control.bottomPadding > control.height
        clip: true
        currentIndex: control.currentIndex

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    background: Quilt.StyledRectangle {}
}
