import QtQuick
import QtQuick.Controls
import QtTest

// A few colours at chosen points: the button's face and border in its
// states, and the switch's handle at both ends of its track.
TestCase {
    id: testCase
    name: "ButtonPixels"
    when: windowShown
    width: 300
    height: 200

    Component {
        id: buttonComponent
        Button { x: 10; y: 10 }
    }

    Component {
        id: switchComponent
        Switch { x: 10; y: 80 }
    }

    Component {
        id: switchCellComponent
        // A white cell with a switch at its left and room for its label
        // beyond the switch's own width.
        Rectangle {
            property alias control: cellSwitch
            width: 280
            height: 40
            color: "#ffffff"
            Switch {
                id: cellSwitch
                text: "WWWWWWWWWWWWWWWW"
            }
        }
    }

    function init() {
        failOnWarning(/.*/)
    }

    function colourAt(item, x, y) {
        const image = grabImage(item)
        return image.pixel(x, y)
    }

    function test_buttonFace() {
        const button = createTemporaryObject(buttonComponent, testCase.Window.contentItem)
        compare(button.width, 80)
        waitForRendering(button)
        compare(colourAt(button, 40, 20), Qt.color("#ff0000"))
        compare(colourAt(button, 1, 20), Qt.color("#0000ff"))
        mouseMove(button, 40, 20)
        tryVerify(() => button.hovered)
        waitForRendering(button)
        compare(colourAt(button, 40, 20), Qt.color("#00ff00"))
        mousePress(button, 40, 20)
        waitForRendering(button)
        compare(colourAt(button, 40, 20), Qt.color("#ffff00"))
        compare(colourAt(button, 1, 20), Qt.color("#ff00ff"))
        mouseRelease(button, 40, 20)
    }

    function test_switchHandle_data() {
        return [ { tag: "start", checked: false, x: 10 }, { tag: "end", checked: true, x: 50 } ]
    }

    function test_switchHandle(data) {
        const control = createTemporaryObject(switchComponent, testCase.Window.contentItem, { checked: data.checked })
        const indicator = control.indicator
        tryCompare(indicator, "width", 60)
        waitForRendering(control)
        const y = indicator.y + indicator.height / 2
        compare(colourAt(control, indicator.x + data.x, y), Qt.color("#ff0000"))
        compare(colourAt(control, indicator.x + 60 - data.x, y), Qt.color("#0000ff"))
    }

    // A switch whose label wraps, in a cell narrower than its indicator and
    // spacing, gives the label no width: it draws nothing rather than its
    // whole line over what follows the switch. Given room, it draws there.
    function test_switchLabelStaysInside_data() {
        return [ { tag: "no room", width: 60, drawn: false }, { tag: "room", width: 260, drawn: true } ]
    }

    function test_switchLabelStaysInside(data) {
        const cell = createTemporaryObject(switchCellComponent, testCase.Window.contentItem, { y: 120 })
        const control = cell.control
        control.width = data.width
        tryCompare(control.indicator, "width", 60)
        compare(control.contentItem.textItem.wrapMode, Text.Wrap)
        waitForRendering(cell)
        const image = grabImage(cell)
        let outside = 0
        let inside = 0
        for (let x = 0; x < cell.width; ++x) {
            for (let y = 0; y < cell.height; ++y) {
                if (Qt.colorEqual(image.pixel(x, y), "#ffffff")) {
                    continue
                }
                if (x >= control.width) {
                    ++outside
                } else if (x >= control.indicator.width) {
                    ++inside
                }
            }
        }
        compare(outside, 0)
        compare(inside > 0, data.drawn)
    }
}
