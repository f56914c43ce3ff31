import QtQuick
import QtTest
import QtQuick.Controls.Fusion as F
import org.vyr.quilt as Q

// A switch and a switch delegate pressed, dragged and released, with the
// mouse and by touch: along the track from the handle, and across the whole
// control from one edge to the other.
TestCase {
    id: testCase
    name: "SwitchesAsFusion"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: fusionSwitch; F.Switch { text: "Switch" } }
    Component { id: ourSwitch; Q.Switch { text: "Switch" } }
    Component { id: fusionDelegate; F.SwitchDelegate { text: "Delegate"; width: 200 } }
    Component { id: ourDelegate; Q.SwitchDelegate { text: "Delegate"; width: 200 } }

    // The order in which a button's signals arrive.
    Component {
        id: recorder
        Connections {
            property var log: []
            function onPressed() { log.push("pressed") }
            function onReleased() { log.push("released") }
            function onCanceled() { log.push("canceled") }
            function onClicked() { log.push("clicked") }
            function onToggled() { log.push("toggled") }
            function onCheckedChanged() { log.push("checkedChanged") }
        }
    }

    function controls() {
        return [
            { tag: "Switch", fusion: fusionSwitch, ours: ourSwitch },
            { tag: "SwitchDelegate", fusion: fusionDelegate, ours: ourDelegate }
        ]
    }

    // Runs `act` on Fusion's control and on ours, each alone in the window;
    // the two results.
    function both(data, act) {
        return [data.fusion, data.ours].map(component => {
            const control = createTemporaryObject(component, testCase, { x: 20, y: 20 })
            verify(control)
            waitForItemPolished(control)
            return act(control)
        })
    }

    // The points, in the control, that a drag passes: from `from` to `to`
    // in steps of 4 pixels at the track's height.
    function path(control, from, to) {
        const y = control.indicator.y + control.indicator.height / 2
        const points = []
        const step = Math.sign(to - from) * 4
        for (let x = from; step > 0 ? x < to : x > to; x += step)
            points.push(Qt.point(x, y))
        points.push(Qt.point(to, y))
        return points
    }

    // From the handle at the start of the track to the fraction `to` of it.
    function alongTrack(control, to) {
        const track = control.indicator
        const start = control.mirrored ? track.x + track.width - track.height / 2 : track.x + track.height / 2
        return path(control, start, control.mirrored ? track.x + track.width * (1 - to) : track.x + track.width * to)
    }

    function acrossControl(control) {
        return path(control, 1, control.width - 1)
    }

    function mouseAlong(control, points) {
        mousePress(control, points[0].x, points[0].y)
        for (const point of points.slice(1))
            mouseMove(control, point.x, point.y, 0, Qt.LeftButton)
    }

    function test_dragToTheMiddle_data() { return controls() }

    function test_dragToTheMiddle(data) {
        const [fusion, ours] = both(data, control => {
            const points = alongTrack(control, 0.5)
            mouseAlong(control, points)
            const position = control.position
            mouseRelease(control, points[points.length - 1].x, points[points.length - 1].y)
            return position
        })
        compare(fusion, 0.5)
        compare(ours, fusion)
    }

    function test_drag_data() {
        const rows = []
        for (const control of controls()) {
            for (const way of ["along the track", "across the control"]) {
                for (const touch of [false, true]) {
                    rows.push(Object.assign({}, control, {
                        tag: `${control.tag}, ${way}, ${touch ? "touch" : "mouse"}`, across: way !== "along the track",
                        touch: touch
                    }))
                }
            }
        }
        return rows
    }

    // The signals in the order they come, and where the switch ends.
    function test_drag(data) {
        const [fusion, ours] = both(data, control => {
            const log = recorder.createObject(control, { target: control }).log
            const points = data.across ? acrossControl(control) : alongTrack(control, 1)
            const last = points[points.length - 1]
            if (data.touch) {
                const touch = touchEvent(control)
                touch.press(0, control, points[0].x, points[0].y).commit()
                for (const point of points.slice(1))
                    touch.move(0, control, point.x, point.y).commit()
                touch.release(0, control, last.x, last.y).commit()
            } else {
                mouseAlong(control, points)
                mouseRelease(control, last.x, last.y)
            }
            return JSON.stringify([log, control.checked, control.position])
        })
        compare(ours, fusion)
    }
}
