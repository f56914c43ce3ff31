import QtQuick
import QtQuick.Templates as T
import QtTest
import org.vyr.quilt
import org.vyr.quilt.impl as Quilt

TestCase {
    id: testCase
    name: "ComboBox"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: comboBox; ComboBox {} }
    Component {
        id: withIcon
        ComboBox { Quilt.StyleHints.iconName: "document-open" }
    }
    // Entries of a known size, so the popup's arithmetic shows.
    Component {
        id: sizedEntries
        ComboBox {
            id: sized
            property real entryWidth: 50
            delegate: ItemDelegate {
                required property var model
                required property int index
                implicitWidth: sized.entryWidth
                implicitHeight: 20
                width: ListView.view?.width
                text: model[sized.textRole]
                highlighted: sized.highlightedIndex === index
                LayoutMirroring.enabled: sized.mirrored
            }
        }
    }

    Component {
        id: validated
        ComboBox {
            editable: true
            model: ["red", "green", "blue"]
        }
    }
    Component {
        id: wholeNames
        RegularExpressionValidator { regularExpression: /red|green|blue/ }
    }
    Component {
        id: numbers
        IntValidator { bottom: 0; top: 100 }
    }
    SignalSpy {
        id: acceptableSpy
        signalName: "acceptableInputChanged"
    }

    function init() {
        failOnWarning(/.*/)
    }

    // 4 + 6 paddings each side, spacing 5, indicator 12, icon 16.
    function test_implicitWidth_data() {
        return [
            { tag: "plain", component: comboBox, id: "", extra: 0 },
            { tag: "indicator", component: comboBox, id: "indicator", extra: 5 + 12 },
            { tag: "icon", component: withIcon, id: "", extra: 5 + 16 },
            { tag: "indicator and icon", component: withIcon, id: "indicator", extra: 5 + 12 + 5 + 16 },
            { tag: "icon hidden by the style", component: withIcon, id: "hiddenicon", extra: 0 }
        ]
    }

    function test_implicitWidth(data) {
        const combo = createTemporaryObject(data.component, testCase, { model: ["One", "Three"] })
        combo.Quilt.Element.elementId = data.id
        compare(combo.indicator.visible, data.id === "indicator")
        compare(combo.implicitWidth, combo.implicitContentWidth + 12 + data.extra)
    }

    function test_oneLineWhenEmpty() {
        const combo = createTemporaryObject(comboBox, testCase)
        const empty = combo.implicitHeight
        combo.model = ["Text"]
        tryCompare(combo, "implicitHeight", empty)
        verify(combo.contentItem.implicitHeight >= metrics.height)
        verify(combo.contentItem.implicitWidth >= 1)
    }

    FontMetrics { id: metrics }

    function test_element() {
        const combo = createTemporaryObject(comboBox, testCase, { model: 2 })
        compare(combo.Quilt.Element.type, "ComboBox")
        verify(!combo.Quilt.Element.activeHints.includes("editable"))
        combo.editable = true
        verify(combo.Quilt.Element.activeHints.includes("editable"))
        verify(combo.contentItem.enabled)
        combo.flat = true
        verify(combo.Quilt.Element.activeHints.includes("flat"))
        verify(!combo.Quilt.Element.activeHints.includes("changed"))
        compare(combo.indicator.Quilt.Element.type, "Indicator")
        verify(combo.popup.Quilt.Element.activeHints.includes("combobox"))
        verify(combo.wheelEnabled)
    }

    function test_popupSize_data() {
        return [
            { tag: "entries narrower than the control", entryWidth: 50, count: 3 },
            { tag: "an entry wider than the control", entryWidth: 300, count: 3 },
            { tag: "more entries than fit", entryWidth: 50, count: 40 },
            { tag: "empty model", entryWidth: 50, count: 0 }
        ]
    }

    function test_popupSize(data) {
        const combo = createTemporaryObject(sizedEntries, testCase, { entryWidth: data.entryWidth, width: 120, y: 100 })
        combo.model = data.count
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem.contentItem
        const paddings = combo.popup.topPadding + combo.popup.bottomPadding
                         + combo.popup.contentItem.topPadding + combo.popup.contentItem.bottomPadding
        if (data.count === 0) {
            // No entries, no box: not even the paddings of an empty frame.
            compare(combo.popup.width, 120)
            compare(combo.popup.implicitHeight, 0)
            compare(combo.popup.height, 0)
        } else {
            tryCompare(combo.popup, "width", Math.max(120, data.entryWidth + combo.popup.leftPadding
                                                      + combo.popup.rightPadding
                                                      + combo.popup.contentItem.leftPadding
                                                      + combo.popup.contentItem.rightPadding))
            // The list is built when the popup first opens and grows to its
            // entries in the polish before the first frame.
            tryCompare(combo.popup, "height", Math.min(data.count * 20 + paddings, testCase.height))
            // Within the window, scrolling where it is capped.
            const top = combo.popup.contentItem.mapToItem(null, 0, -combo.popup.topPadding).y
            verify(top >= 0)
            verify(top + combo.popup.height <= testCase.height)
            compare(list.contentHeight > list.height, data.count * 20 > testCase.height)
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const entry = list.contentItem.children[i]
                if (entry.text !== undefined)
                    compare(entry.width, list.width)
            }
        }
        combo.popup.close()
    }

    // A popup with no entries, before it ever opened or once its model is
    // cleared, has no height: an application sizing by it sees no box.
    function test_emptyPopupHeight() {
        const combo = createTemporaryObject(sizedEntries, testCase, { entryWidth: 50, model: 0 })
        compare(combo.popup.implicitHeight, 0)
        combo.model = 2
        tryCompare(combo.popup, "implicitHeight", 40 + combo.popup.topPadding + combo.popup.bottomPadding
                   + combo.popup.contentItem.topPadding + combo.popup.contentItem.bottomPadding)
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        combo.popup.close()
        tryVerify(() => !combo.popup.visible)
        combo.model = 0
        tryCompare(combo.popup, "implicitHeight", 0)
        compare(combo.popup.height, 0)
    }

    function test_highlightAndMirroring() {
        const combo = createTemporaryObject(sizedEntries, testCase, { model: ["a", "b", "c"] })
        combo.LayoutMirroring.enabled = true
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem.contentItem
        combo.incrementCurrentIndex()
        combo.incrementCurrentIndex()
        compare(combo.highlightedIndex, 2)
        compare(list.currentIndex, 2)
        const delegates = list.contentItem.children.filter(child => child.text !== undefined)
        compare(delegates.length, 3)
        for (const entry of delegates) {
            compare(entry.highlighted, entry.index === 2)
            compare(entry.text, ["a", "b", "c"][entry.index])
            verify(entry.LayoutMirroring.enabled)
        }
        combo.popup.close()
    }

    // The module's own delegate shows the text role.
    function test_textRole() {
        const combo = createTemporaryObject(comboBox, testCase, { textRole: "name", model: listModel })
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem.contentItem
        tryVerify(() => list.contentItem.children.some(child => child.text === "Second"))
        compare(combo.displayText, "First")
        combo.popup.close()
    }

    function test_arrayModelText() {
        const combo = createTemporaryObject(comboBox, testCase, { model: ["One", "Two"] })
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem.contentItem
        tryVerify(() => list.contentItem.children.some(child => child.text === "Two"))
        combo.popup.close()
    }

    ListModel {
        id: listModel
        ListElement { name: "First" }
        ListElement { name: "Second" }
    }

    function test_validator_data() {
        return [
            { tag: "regular expression", validator: wholeNames, hints: Qt.ImhNoPredictiveText,
              texts: [["blu", false], ["blue", true], ["bl", false], ["green", true]] },
            { tag: "integer", validator: numbers, hints: Qt.ImhDigitsOnly,
              texts: [["150", false], ["15", true], ["-", false], ["100", true]] }
        ]
    }

    // The editor carries the control's validator and input hints, and the
    // control reports what the validator makes of the text as it changes,
    // whether typed or set.
    function test_validator(data) {
        const validator = createTemporaryObject(data.validator, testCase)
        const combo = createTemporaryObject(validated, testCase,
                                            { validator: validator, inputMethodHints: data.hints })
        compare(combo.contentItem.validator, validator)
        compare(combo.contentItem.inputMethodHints, data.hints)
        acceptableSpy.target = combo
        acceptableSpy.clear()
        let changes = 0
        let acceptable = combo.acceptableInput
        for (const [text, expected] of data.texts) {
            combo.editText = text
            compare(combo.acceptableInput, expected, text)
            if (expected !== acceptable)
                ++changes
            acceptable = expected
            compare(acceptableSpy.count, changes, text)
        }
        // Typed, the text is refused where the validator refuses it.
        combo.editText = ""
        combo.forceActiveFocus()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_B)
        compare(combo.acceptableInput, combo.contentItem.acceptableInput)
    }
}
