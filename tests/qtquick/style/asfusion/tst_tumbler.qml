import QtQuick
import QtTest
import QtQuick.Controls.Fusion as F
import org.vyr.quilt as Q

// Tumblers that do not wrap, made, flicked and given new models as
// applications do. Both are sized alike, so that their entries lie alike.
TestCase {
    id: testCase
    name: "TumblerAsFusion"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component { id: fusionTumbler; F.Tumbler { width: 60; height: 200; leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0; wrap: false } }
    Component { id: ourTumbler; Q.Tumbler { width: 60; height: 200; leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0; wrap: false } }

    Component {
        id: fusionDeclared
        F.Tumbler {
            property bool other: false
            width: 60; height: 200; leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0; wrap: false
            model: other ? ["a", "b", "c"] : 10
            currentIndex: 4
        }
    }
    Component {
        id: ourDeclared
        Q.Tumbler {
            property bool other: false
            width: 60; height: 200; leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0; wrap: false
            model: other ? ["a", "b", "c"] : 10
            currentIndex: 4
        }
    }

    // The view that shows the entries: the content item, or the one it
    // holds.
    function viewOf(tumbler) {
        const item = tumbler.contentItem
        if (item.contentY !== undefined)
            return item
        for (const child of item.children) {
            if (child.contentY !== undefined)
                return child
        }
        return null
    }

    // Waits for the view to show its current entry in the middle slot.
    function settle(view) {
        const centred = () => view.currentItem
                              && Math.abs(view.currentItem.y + view.currentItem.height / 2 - view.contentY
                                          - view.height / 2) < 0.5
        for (let i = 0; i < 40 && (view.moving || !centred()); ++i)
            wait(50)
    }

    // Fusion's tumbler and ours side by side, each with its view, once
    // they show their current entries.
    function pair(fusionComponent, ourComponent, properties) {
        return [fusionComponent, ourComponent].map((component, i) => {
            const tumbler = createTemporaryObject(component, testCase,
                                                  Object.assign({ x: 20 + 100 * i, y: 20 }, properties))
            verify(tumbler)
            waitForItemPolished(tumbler)
            const view = viewOf(tumbler)
            verify(view)
            settle(view)
            return { tumbler: tumbler, view: view }
        })
    }

    // Flicks both tumblers by `distance` (negative: upward) from the middle
    // of their views with one finger each, in the same touch events, so
    // that both see the same speed however busy the machine is; then waits
    // for both to come to rest.
    function flick(both, distance) {
        const touch = touchEvent(testCase)
        const x = both[0].tumbler.width / 2
        let y = both[0].tumbler.height / 2
        both.forEach((side, i) => touch.press(i, side.tumbler, x, y))
        touch.commit()
        const steps = 8
        for (let step = 0; step < steps; ++step) {
            wait(10)
            y += distance / steps
            both.forEach((side, i) => touch.move(i, side.tumbler, x, y))
            touch.commit()
        }
        both.forEach((side, i) => touch.release(i, side.tumbler, x, y))
        touch.commit()
        for (const side of both) {
            tryVerify(() => !side.view.moving, 5000)
            settle(side.view)
        }
    }

    function describe(side) {
        return JSON.stringify([side.tumbler.currentIndex, side.view.currentIndex, side.tumbler.currentItem?.text,
                               side.view.contentY])
    }

    function test_currentIndexAtCreation() {
        const both = pair(fusionTumbler, ourTumbler, { model: 5, currentIndex: 1 })
        compare(describe(both[1]), describe(both[0]))
    }

    function test_flickUpward() {
        const both = pair(fusionTumbler, ourTumbler, { model: 20 })
        flick(both, -60)
        compare(describe(both[1]), describe(both[0]))
    }

    function test_declarativeModelChange() {
        const both = pair(fusionDeclared, ourDeclared, {})
        const before = both.map(describe)
        for (const side of both) {
            side.tumbler.other = true
            settle(side.view)
        }
        compare(before[1], before[0])
        compare(describe(both[1]), describe(both[0]))
    }

    function test_restBeyondBounds_data() {
        const rows = []
        for (let count = 2; count <= 7; ++count) {
            for (const distance of [80, -300])
                rows.push({ tag: `${count} entries, flicked by ${distance}`, count: count, distance: distance })
        }
        return rows
    }

    function test_restBeyondBounds(data) {
        const both = pair(fusionTumbler, ourTumbler, { model: data.count })
        flick(both, data.distance)
        compare(describe(both[1]), describe(both[0]))
    }
}
