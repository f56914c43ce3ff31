import QtQuick
import QtQuick.Controls
import QtTest
import org.vyr.quilt.impl as Quilt

TestCase {
    id: testCase
    name: "Toggles"
    when: windowShown

    Component {
        id: switchComponent
        Switch {
            property Item handle: indicator.children[1]
            text: "Switch"
        }
    }

    Component {
        id: mirroredSwitch
        Switch {
            property Item handle: indicator.children[1]
            LayoutMirroring.enabled: true
        }
    }

    Component {
        id: bareSwitch
        Switch {}
    }

    Component {
        id: bareSwitchDelegate
        SwitchDelegate {}
    }

    Component {
        id: checkBoxComponent
        CheckBox { text: "Check" }
    }

    Component {
        id: radioGroup
        Column {
            property alias first: first
            property alias second: second
            RadioButton { id: first; text: "First"; checked: true }
            RadioButton { id: second; text: "Second" }
        }
    }

    function make(component, elementId, properties) {
        const control = createTemporaryObject(component, testCase.Window.contentItem, properties ?? {})
        control.Quilt.Element.elementId = elementId
        return control
    }

    function init() {
        failOnWarning(/.*/)
    }

    // "Indicator" 40 wide, "Handle" 16 wide with margins of 2.
    function test_handle_data() {
        return [
            { tag: "start", position: 0, x: 2 },
            { tag: "end", position: 1, x: 22 },
            { tag: "middle", position: 0.5, x: 12 }
        ]
    }

    function test_handle(data) {
        const control = make(switchComponent, "geometry", { position: data.position })
        compare(control.indicator.width, 40)
        compare(control.handle.width, 16)
        compare(control.handle.x, data.x)
        compare(control.handle.y, 2)
    }

    function test_handleRightToLeft() {
        const control = make(mirroredSwitch, "geometry", { checked: true })
        compare(control.visualPosition, 0)
        compare(control.handle.x, 2)
        control.checked = false
        compare(control.handle.x, 22)
    }

    function test_handleTooWide() {
        const control = make(switchComponent, "wide", { position: 1 })
        compare(control.handle.x, 2)
    }

    // Unset margins put the handle flush with the track's ends; an unsized
    // indicator shows nothing.
    function test_handleWithoutStyle() {
        const control = make(switchComponent, "", { position: 1 })
        compare(control.indicator.implicitWidth, 0)
        compare(control.handle.x, 0)
    }

    function test_switchLabelWraps() {
        const control = make(switchComponent, "elidemiddle")
        const text = control.contentItem.textItem
        compare(text.wrapMode, Text.Wrap)
        compare(text.elide, Text.ElideNone)
    }

    function test_partialCheckReachesTheStyleUnchecked() {
        const control = make(checkBoxComponent, "checkprobe", { tristate: true })
        control.checkState = Qt.PartiallyChecked
        compare(control.leftPadding, 0)
        compare(control.indicator.implicitWidth, 0)
        control.checkState = Qt.Checked
        compare(control.leftPadding, 4)
        // The indicator, with no states of its own, follows the check box's.
        compare(control.indicator.implicitWidth, 13)
        compare(control.indicator.implicitHeight, 11)
    }

    function test_exclusiveGroupRequeries() {
        const group = createTemporaryObject(radioGroup, testCase.Window.contentItem)
        group.first.Quilt.Element.elementId = "checkprobe"
        compare(group.first.leftPadding, 4)
        group.second.checked = true
        verify(!group.first.checked)
        compare(group.first.leftPadding, 0)
    }

    function test_dragFromTheEdge_data() {
        return [
            { tag: "switch", component: bareSwitch },
            { tag: "delegate", component: bareSwitchDelegate }
        ]
    }

    // Without a label and without paddings, the control's last pixel must
    // not count as on the track: a drag from there past the drag threshold
    // leaves the switch off, as in Qt's own styles. A drag from the handle
    // still maps the pointer through the track.
    function test_dragFromTheEdge(data) {
        const control = make(data.component, "drag")
        tryCompare(control.indicator, "width", 32)
        waitForPolish(control.contentItem)
        const y = control.height / 2
        mousePress(control, control.width - 1, y)
        for (const step of [3, 6, 12, 20]) {
            mouseMove(control, control.width - 1 + step, y)
            compare(control.position, 0, "moved by " + step)
        }
        mouseRelease(control, control.width + 19, y)
        control.checked = false

        const handle = control.indicator.children[1]
        // Near its start, so that the middle is past the drag threshold.
        const start = handle.mapToItem(control, 1, 0)
        const middle = control.indicator.mapToItem(control, control.indicator.width / 2, 0).x
        mousePress(control, start.x, y)
        for (let x = start.x + 2; x < middle; x += 2)
            mouseMove(control, x, y)
        mouseMove(control, middle, y)
        fuzzyCompare(control.position, 0.5, 0.01)
        mouseRelease(control, middle, y)
    }
}
