import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt
import "private" as P

T.TreeViewDelegate {
    id: control

    required property var model
    required property int row
    // The template has no column of its own: without it every edit would
    // address column 0.
    required property int column

    // Until the content has been laid out its size is 0, which the view
    // refuses from a delegate: the text's measure stands in until then, and
    // the cell is at least 1 wide.
    implicitWidth: Math.max(1, implicitBackgroundWidth + leftInset + rightInset,
                            (implicitContentWidth > 0 ? implicitContentWidth : Math.ceil(fontMetrics.advanceWidth(control.text)))
                            + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             (implicitContentHeight > 0 ? implicitContentHeight : Math.ceil(fontMetrics.height))
                             + topPadding + bottomPadding)

    Quilt.Style.applied: "padding insets spacing font icon"

    // Qt's rule for a tree's cells: the arrow stands after the left margin
    // and the node's indentation, the content after the arrow and the
    // spacing, right to left from the right edge. A node without children
    // keeps the arrow's room, so that every text of a level starts at one
    // place. The style's side paddings are the margins; the paddings carry
    // the indentation, so that an application's own content item starts
    // clear of the arrow too.
    readonly property real __contentIndent: control.isTreeNode
        ? control.depth * control.indentation + (control.indicator ? control.indicator.implicitWidth + control.spacing : 0)
        : 0
    readonly property bool __rightToLeft: control.mirrored || Application.layoutDirection === Qt.RightToLeft
    leftMargin: Quilt.Style.properties.layout.padding.left ?? 0
    rightMargin: Quilt.Style.properties.layout.padding.right ?? 0
    // The margins are the start and end sides, as the arrow's place is; the
    // paddings are the cell's left and right edges, as any control's, so
    // the indentation lies on the right in a cell laid out right to left.
    leftPadding: __rightToLeft ? rightMargin : leftMargin + __contentIndent
    rightPadding: __rightToLeft ? leftMargin + __contentIndent : rightMargin

    icon.name: control.model?.decoration ?? ""

    text: control.model?.display ?? ""
    indentation: indentationItem.Quilt.Style.properties.layout.width ?? 0

    // Rows selection (or none) highlights the whole current row.
    highlighted: control.selected || control.current
                 || (!!control.treeView
                     && (control.treeView.selectionBehavior === TableView.SelectRows
                         || control.treeView.selectionBehavior === TableView.SelectionDisabled)
                     && control.row === control.treeView.currentRow)

    Quilt.Element.type: "TreeViewDelegate"
    Quilt.Element.states.hovered: control.hovered
    Quilt.Element.states.activeFocus: control.activeFocus
    Quilt.Element.states.visualFocus: control.visualFocus
    Quilt.Element.states.pressed: control.down
    Quilt.Element.states.enabled: control.enabled
    Quilt.Element.states.highlighted: control.highlighted
    Quilt.Element.hintFlags: ({
        "alternating-colors": !!control.treeView && control.treeView.alternatingRows && control.row % 2 !== 0,
        "expanded": control.expanded,
        "editing": control.editing,
        "current": control.current,
        "selected": control.selected
    })

    FontMetrics {
        id: fontMetrics
        font: control.font
    }

    // The indentation per level is the width the style gives this element.
    Item {
        id: indentationItem
        Quilt.Element.type: "Indentation"
    }

    // Placed by its own size, known as soon as the cell is made: a press on
    // it right after the row appears expands the node.
    indicator: Quilt.Icon {
        x: control.__rightToLeft ? control.width - control.leftMargin - control.depth * control.indentation - width
                                 : control.leftMargin + control.depth * control.indentation
        y: Math.round((control.height - height) / 2)
        implicitWidth: Quilt.Style.properties.layout.width ?? 0
        implicitHeight: Quilt.Style.properties.layout.height ?? 0
        color: Quilt.Style.properties.icon.color
        name: Quilt.Style.properties.icon.name
        visible: control.isTreeNode && control.hasChildren
        Quilt.Element.type: "Indicator"
    }

    contentItem: P.DefaultContentItem {
        control: control
        visible: !control.editing
        alignment: Qt.AlignLeft
    }

    background: Quilt.StyledRectangle {}

    TableView.editDelegate: FocusScope {
        id: editor

        // The edit role where the model has one for the cell, else the
        // display role.
        readonly property int __role: {
            const view = control.treeView
            if (!view?.model)
                return Qt.DisplayRole
            return view.model.data(view.index(control.row, control.column), Qt.EditRole) !== undefined
                   ? Qt.EditRole : Qt.DisplayRole
        }

        width: parent?.width ?? 0
        height: parent?.height ?? 0
        Quilt.PositionedItem.source: Quilt.PositionerSource.Text

        // The attached view is already gone when the commit arrives; the
        // cell's view is the same one.
        TableView.onCommit: {
            const view = control.treeView
            view?.model?.setData(view.index(control.row, control.column), textField.text, editor.__role)
        }

        Component.onCompleted: textField.selectAll()

        TextField {
            id: textField
            // Over the content, clear of the arrow; a content item without
            // a width of its own leaves the editor the whole cell.
            readonly property bool __overContent: (control.contentItem?.width ?? 0) > 0
            x: __overContent ? control.contentItem.x : 0
            height: editor.height
            width: __overContent ? control.contentItem.width : editor.width
            focus: true
            text: control.treeView?.model?.data(control.treeView.index(control.row, control.column), editor.__role) ?? ""
            horizontalAlignment: Quilt.Alignment.toQtHorizontal(textField.Quilt.Style.properties.text.alignment.horizontal)
            verticalAlignment: Quilt.Alignment.toQtVertical(textField.Quilt.Style.properties.text.alignment.vertical)
            background: Item {}
        }
    }
}
