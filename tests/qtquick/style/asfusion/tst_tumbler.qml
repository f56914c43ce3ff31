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

    function both(fusionComponent, ourComponent, properties, act) {
        return [fusionComponent, ourComponent].map(component => {
            const tumbler = createTemporaryObject(component, testCase, Object.assign({ x: 20, y: 20 }, properties))
            verify(tumbler)
            waitForItemPolished(tumbler)
            const view = viewOf(tumbler)
            verify(view)
            return act(tumbler, view)
        })
    }

    // Drags from the middle of the view by `distance` (negative: upward)
    // in quick steps and lets go, then waits for the view to come to rest.
    function flick(tumbler, view, distance) {
        const x = tumbler.width / 2
        let y = tumbler.height / 2
        mousePress(tumbler, x, y)
        const steps = 8
        for (let i = 0; i < steps; ++i) {
            y += distance / steps
            mouseMove(tumbler, x, y, 10, Qt.LeftButton)
        }
        mouseRelease(tumbler, x, y, Qt.LeftButton, Qt.NoModifier, 10)
        tryVerify(() => !view.moving, 5000)
        settle(view)
    }

    function test_currentIndexAtCreation() {
        const [fusion, ours] = both(fusionTumbler, ourTumbler, { model: 5, currentIndex: 1 }, (tumbler, view) => {
            settle(view)
            return JSON.stringify([tumbler.currentIndex, view.currentIndex, tumbler.currentItem?.text, view.contentY])
        })
        compare(ours, fusion)
    }

    function test_flickUpward() {
        const [fusion, ours] = both(fusionTumbler, ourTumbler, { model: 20 }, (tumbler, view) => {
            flick(tumbler, view, -60)
            return JSON.stringify([tumbler.currentIndex, view.contentY])
        })
        compare(ours, fusion)
    }

    function test_declarativeModelChange() {
        const [fusion, ours] = both(fusionDeclared, ourDeclared, {}, (tumbler, view) => {
            const before = tumbler.currentIndex
            tumbler.other = true
            settle(view)
            return JSON.stringify([before, tumbler.currentIndex, view.currentIndex, tumbler.currentItem?.text])
        })
        compare(ours, fusion)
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
        const [fusion, ours] = both(fusionTumbler, ourTumbler, { model: data.count }, (tumbler, view) => {
            flick(tumbler, view, data.distance)
            return JSON.stringify([tumbler.currentIndex, view.contentY])
        })
        compare(ours, fusion)
    }
}
