import QtQuick
import QtQuick.Controls
import QtTest
import org.vyr.quilt.impl as Quilt

TestCase {
    id: testCase
    name: "Delegates"
    when: windowShown
    width: 400
    height: 400

    Component {
        id: alternatingList
        ListView {
            property bool alternate: true
            width: 200
            height: 300
            model: 4
            delegate: ItemDelegate {
                width: ListView.view?.width ?? 0
                text: "Row " + index
                Quilt.StyleHints.useAlternatingColors: ListView.view?.alternate ?? false
            }
        }
    }

    Component {
        id: alternatingTable
        TableView {
            width: 200
            height: 300
            alternatingRows: true
            model: 3
            // The delegates know their size only after their first polish.
            rowHeightProvider: () => 30
            columnWidthProvider: () => 200
            delegate: CheckDelegate {
                text: "Row " + row
            }
        }
    }

    Component {
        id: nestedList
        ListView {
            width: 200
            height: 300
            model: 1
            delegate: Item {
                property alias item: item
                property alias swipe: swipe
                width: 200
                height: 40
                ItemDelegate { id: item }
                SwipeDelegate { id: swipe }
            }
        }
    }

    function init() {
        failOnWarning(/.*/)
    }

    function hints(control) {
        return control.Quilt.Element.activeHints
    }

    function test_alternatingList() {
        const list = createTemporaryObject(alternatingList, testCase.Window.contentItem)
        waitForPolish(list)
        const expected = [false, true, false, true]
        for (let index = 0; index < 4; ++index) {
            const delegate = list.itemAtIndex(index)
            compare(delegate.__alternatingColors, expected[index], "index " + index)
            compare(hints(delegate).includes("alternating-colors"), expected[index], "index " + index)
            compare(hints(delegate).includes("last-in-list"), index === 3, "index " + index)
            verify(hints(delegate).includes("inside-list"))
            verify(!hints(delegate).includes("inside-table"))
        }
        list.alternate = false
        for (let index = 0; index < 4; ++index)
            verify(!hints(list.itemAtIndex(index)).includes("alternating-colors"))
    }

    // The platform sets the hint on rows that exist already, through each
    // row's own style hints: the odd rows follow, and leave it as it goes.
    function test_alternatingSetLater_data() {
        return ["ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate", "SwipeDelegate"].map(
            type => ({ tag: type, type: type }))
    }

    function test_alternatingSetLater(data) {
        const list = create("ListView { width: 200; height: 300; model: 4; delegate: " + data.type
                            + " { width: 200; text: 'Row ' + index } }")
        waitForPolish(list)
        for (let index = 0; index < 4; ++index)
            verify(!hints(list.itemAtIndex(index)).includes("alternating-colors"), "index " + index)
        for (let index = 0; index < 4; ++index)
            list.itemAtIndex(index).Quilt.StyleHints.useAlternatingColors = true
        for (let index = 0; index < 4; ++index) {
            const delegate = list.itemAtIndex(index)
            compare(delegate.__alternatingColors, index % 2 === 1, "index " + index)
            compare(hints(delegate).includes("alternating-colors"), index % 2 === 1, "index " + index)
        }
        list.itemAtIndex(1).Quilt.StyleHints.useAlternatingColors = false
        verify(!hints(list.itemAtIndex(1)).includes("alternating-colors"))
        verify(hints(list.itemAtIndex(3)).includes("alternating-colors"))
    }

    function test_lastInListMoves() {
        const list = createTemporaryObject(alternatingList, testCase.Window.contentItem)
        waitForPolish(list)
        verify(hints(list.itemAtIndex(3)).includes("last-in-list"))
        list.model = 5
        waitForPolish(list)
        verify(!hints(list.itemAtIndex(3)).includes("last-in-list"))
        verify(hints(list.itemAtIndex(4)).includes("last-in-list"))
    }

    function test_alternatingTable() {
        const table = createTemporaryObject(alternatingTable, testCase.Window.contentItem)
        waitForPolish(table)
        const expected = [false, true, false]
        for (let row = 0; row < 3; ++row) {
            const delegate = table.itemAtCell(0, row)
            verify(delegate, "row " + row)
            compare(hints(delegate).includes("alternating-colors"), expected[row], "row " + row)
            verify(hints(delegate).includes("inside-table"), "row " + row)
            verify(!hints(delegate).includes("inside-list"), "row " + row)
            verify(!hints(delegate).includes("last-in-list"), "row " + row)
        }
    }

    function test_insideListThroughParent() {
        const list = createTemporaryObject(nestedList, testCase.Window.contentItem)
        waitForPolish(list)
        const holder = list.itemAtIndex(0)
        verify(hints(holder.item).includes("inside-list"))
        verify(!hints(holder.swipe).includes("inside-list"))
    }

    // A list's own rows answer from the view's attachment without their
    // parent; a delegate that only its parent places in a list still
    // follows its parent, in and out of a row, and a row's own "inside-list"
    // outlasts the row's release, as its attachment does.
    function test_insideListFollowsMoves_data() {
        return ["ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate", "SwipeDelegate"].map(
            type => ({ tag: type, type: type, throughParent: type !== "SwipeDelegate" }))
    }

    function test_insideListFollowsMoves(data) {
        const list = createTemporaryObject(nestedList, testCase.Window.contentItem)
        waitForPolish(list)
        const holder = list.itemAtIndex(0)
        const delegate = create(data.type + " { text: 'a' }")
        verify(!hints(delegate).includes("inside-list"))
        delegate.parent = holder
        compare(hints(delegate).includes("inside-list"), data.throughParent)
        delegate.parent = testCase
        verify(!hints(delegate).includes("inside-list"))

        const rows = create("ListView { width: 200; height: 300; model: 2; delegate: " + data.type
                            + " { width: 200; text: 'Row ' + index } }")
        waitForPolish(rows)
        const row = rows.itemAtIndex(1)
        verify(hints(row).includes("inside-list"))
        verify(!hints(row).includes("inside-table"))
        row.parent = null
        verify(hints(row).includes("inside-list"))
    }

    function create(document) {
        return createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\nimport org.vyr.quilt.impl as Quilt\n"
                                        + document, testCase.Window.contentItem)
    }

    function test_outsideAnyView_data() {
        return ["ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate", "SwipeDelegate"].map(
            type => ({ tag: type, type: type }))
    }

    function test_outsideAnyView(data) {
        const delegate = create(data.type + " { text: 'a' }")
        verify(!delegate.__alternatingColors)
        compare(hints(delegate).filter(hint => hint !== "hover-enabled"), [])
    }

    // A delegate tells the style of its icon and display mode as a button
    // does: "with-icon" follows its icon, "display" its display mode, and
    // the entries that stand for them, once read, follow them too.
    function test_iconAndDisplay_data() {
        return ["ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate", "SwipeDelegate"].map(
            type => ({ tag: type, type: type }))
    }

    function test_iconAndDisplay(data) {
        const delegate = create(data.type + " { text: 'a' }")
        delegate.Quilt.Element.elementId = "display"
        verify(!hints(delegate).includes("with-icon"))
        compare(delegate.leftPadding, 19)
        delegate.icon.name = "document-open"
        verify(hints(delegate).includes("with-icon"))
        delegate.display = AbstractButton.IconOnly
        compare(delegate.leftPadding, 17)
        delegate.icon.name = ""
        verify(!hints(delegate).includes("with-icon"))

        const hint = delegate.Quilt.Element.hint("with-icon")
        verify(hint)
        verify(!hint.when)
        const attributes = () => delegate.Quilt.Element.attributes
        compare(attributes().length, 1)
        compare(attributes()[0].name, "display")
        compare(attributes()[0].value, "icon-only")
        delegate.icon.name = "document-open"
        verify(hint.when)
        compare(hints(delegate).filter(name => name === "with-icon"), ["with-icon"])
        delegate.display = AbstractButton.TextOnly
        compare(attributes()[0].value, "text-only")
        compare(delegate.leftPadding, 18)
        compare(attributes().length, 1)
    }

    function test_hoverEnabledHint() {
        const delegate = create("ItemDelegate { hoverEnabled: true }")
        verify(hints(delegate).includes("hover-enabled"))
        delegate.hoverEnabled = false
        verify(!hints(delegate).includes("hover-enabled"))
    }

    // A content item larger than positioner and background sets the width.
    function test_itemDelegateSizesByContent() {
        const delegate = create("ItemDelegate { Quilt.Element.elementId: 'pad6'; contentItem: Item { implicitWidth: 300 } }")
        compare(delegate.implicitWidth, 306)
    }

    function test_checkIndicatorMinimum() {
        const delegate = create("CheckDelegate { Quilt.Element.elementId: 'bigindicator'; text: 'a' }")
        compare(delegate.indicator.Quilt.PositionedItem.minimumWidth, 30)
        compare(delegate.indicator.Quilt.PositionedItem.minimumHeight, 22)
        compare(delegate.indicator.width, 30)
        delegate.Quilt.Element.elementId = ""
        compare(delegate.indicator.Quilt.PositionedItem.minimumWidth, -1)
    }

    // The switch delegate's indicator and handle carry its states; the
    // switch's never do.
    function test_switchPartsCarryStates() {
        const delegate = create("SwitchDelegate { Quilt.Element.elementId: 'switchstates'; checked: true }")
        const handle = delegate.indicator.children[1]
        compare(delegate.indicator.Quilt.Style.properties.layout.inset.left, 1)
        compare(handle.x, 5)
        const control = create("Switch { Quilt.Element.elementId: 'switchstates'; checked: true }")
        compare(control.indicator.Quilt.Style.properties.layout.inset.left, undefined)
    }

    // The style's sides, the sides the application's padding gives in
    // their place, and the application's own side over both.
    function test_swipePadding() {
        const delegate = create("SwipeDelegate { Quilt.Element.elementId: 'swipe'; text: 'a' }")
        compare(delegate.leftPadding, 8)
        compare(delegate.rightPadding, 12)
        compare(delegate.topPadding, 0)
        compare(delegate.bottomPadding, 0)
        verify(delegate.clip)
        delegate.padding = 5
        compare([delegate.leftPadding, delegate.rightPadding, delegate.topPadding], [5, 5, 5])
        delegate.rightPadding = 2
        compare([delegate.leftPadding, delegate.rightPadding], [5, 2])
        const plain = create("SwipeDelegate { Quilt.Element.elementId: 'swipe'; text: 'a' }")
        plain.Quilt.Element.elementId = ""
        compare(plain.leftPadding, 0)
        compare(plain.rightPadding, 0)
    }

}
