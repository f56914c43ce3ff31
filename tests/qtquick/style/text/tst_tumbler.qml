import QtQuick
import QtTest
import org.vyr.quilt
import org.vyr.quilt.impl as Quilt

TestCase {
    id: testCase
    name: "Tumbler"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component { id: tumblerComponent; Tumbler {} }

    function init() {
        failOnWarning(/.*/)
    }

    // The view that Qt's tumbler view holds: the wheel, or the list of a
    // tumbler that does not wrap.
    function wheel(tumbler) {
        return tumbler.contentItem.children.find(child => child instanceof PathView || child instanceof ListView)
    }

    function entries(tumbler) {
        const view = wheel(tumbler)
        const items = view instanceof ListView ? view.contentItem.children : view.children
        return items.filter(child => child.text !== undefined)
    }

    function test_geometry_data() {
        return [
            { tag: "five visible", count: 5 },
            { tag: "three visible", count: 3 }
        ]
    }

    function test_geometry(data) {
        const tumbler = createTemporaryObject(tumblerComponent, testCase, { model: 10, visibleItemCount: data.count })
        compare(tumbler.implicitWidth, 64)
        compare(tumbler.implicitHeight, 154)
        const content = tumbler.contentItem
        const slot = tumbler.availableHeight / data.count
        compare(content.delegateHeight, slot)
        verify(content.clip)
        const path = wheel(tumbler).path
        compare(path.startX, content.width / 2)
        compare(path.startY, -slot / 2)
        compare(path.pathElements[0].x, content.width / 2)
        compare(path.pathElements[0].y, (data.count + 1) * slot - slot / 2)
        // The entries lie one slot apart: one slot more than are shown is on
        // the path, half a slot beyond either end.
        compare(wheel(tumbler).pathItemCount, data.count + 1)
        tryVerify(() => entries(tumbler).length === data.count + 1)
        const offsets = () => entries(tumbler).map(entry => Math.abs(entry.y + entry.height / 2 - content.height / 2) / slot)
        tryVerify(() => offsets().every(offset => Math.abs(offset - Math.round(offset)) < 0.01), 1000,
                  JSON.stringify(offsets()))
    }

    // The middle entry is opaque; the others fade with their distance from
    // it, and those beyond the shown slots are gone.
    function test_fade() {
        const tumbler = createTemporaryObject(tumblerComponent, testCase, { model: 10, currentIndex: 4 })
        tryVerify(() => entries(tumbler).length === 6)
        const opacityOf = index => entries(tumbler).find(entry => entry.text === String(index)).opacity
        tryCompare(wheel(tumbler), "moving", false)
        tryVerify(() => opacityOf(4) === 1, 1000, String(opacityOf(4)))
        verify(opacityOf(3) < 1 && opacityOf(3) > opacityOf(2), `${opacityOf(3)} ${opacityOf(2)}`)
        fuzzyCompare(opacityOf(3), opacityOf(5), 0.001)
        verify(opacityOf(2) > 0)
        const beyond = entries(tumbler).find(entry => entry.text === "1" || entry.text === "7")
        compare(beyond.opacity, 0)
    }

    function highlightedTexts(tumbler) {
        return entries(tumbler).filter(entry => entry.Quilt.Element.states.highlighted).map(entry => entry.text)
    }

    // Only the centre entry is highlighted, drawn in the highlighted colour;
    // the others, with no colour in the style, are black. Numbers show as text.
    function test_highlight() {
        const tumbler = createTemporaryObject(tumblerComponent, testCase, { model: 10, currentIndex: 2 })
        tryVerify(() => highlightedTexts(tumbler).length === 1)
        compare(highlightedTexts(tumbler), ["2"])
        for (const entry of entries(tumbler)) {
            compare(entry.Quilt.Element.type, "Text")
            compare(typeof entry.text, "string")
            compare(entry.color, entry.text === "2" ? Qt.color("#ff0000") : Qt.color("black"))
        }
        // A flick upwards moves the wheel on; the entry it snaps to takes over.
        const view = wheel(tumbler)
        let y = view.height / 2
        mousePress(view, view.width / 2, y)
        for (let i = 0; i < 8; ++i) {
            y -= 1.4 * tumbler.contentItem.delegateHeight / 8
            mouseMove(view, view.width / 2, y, 10, Qt.LeftButton)
        }
        mouseRelease(view, view.width / 2, y, Qt.LeftButton, Qt.NoModifier, 10)
        tryCompare(view, "moving", false)
        tryVerify(() => tumbler.currentIndex !== 2)
        tryVerify(() => {
            const texts = highlightedTexts(tumbler)
            return texts.length === 1 && texts[0] === String(tumbler.currentIndex)
        })
    }

    function test_noSlots_data() {
        return [
            { tag: "zero", count: 0 },
            { tag: "negative", count: -2 }
        ]
    }

    // No slots at all: no path length, no entries, nothing infinite.
    function test_noSlots(data) {
        const tumbler = createTemporaryObject(tumblerComponent, testCase, { model: 5, visibleItemCount: data.count })
        compare(tumbler.contentItem.delegateHeight, 0)
        compare(wheel(tumbler).path.pathElements[0].y, 0)
        compare(entries(tumbler).length, 0)
    }

    function centreOf(tumbler, index) {
        const view = wheel(tumbler)
        const entry = entries(tumbler).find(entry => entry.text === String(index))
        return entry ? entry.mapToItem(view, 0, entry.height / 2).y : NaN
    }

    // A tumbler that does not wrap scrolls on a list that stops at its
    // ends; one that wraps, on a wheel. Either view shows the current index
    // set at creation in the middle slot and takes the deceleration.
    function test_wrap_data() {
        return [
            { tag: "wraps", wrap: true, type: "PathView" },
            { tag: "does not wrap", wrap: false, type: "ListView" }
        ]
    }

    function test_wrap(data) {
        const tumbler = createTemporaryObject(tumblerComponent, testCase,
                                              { model: 10, wrap: data.wrap, currentIndex: 7, flickDeceleration: 321 })
        const view = wheel(tumbler)
        verify(view instanceof (data.wrap ? PathView : ListView), String(view))
        compare(view.flickDeceleration, 321)
        tumbler.flickDeceleration = 654
        compare(view.flickDeceleration, 654)
        compare(tumbler.currentIndex, 7)
        compare(view.currentIndex, 7)
        tryVerify(() => Math.abs(centreOf(tumbler, 7) - view.height / 2) < 0.5, 1000, String(centreOf(tumbler, 7)))
        tryVerify(() => highlightedTexts(tumbler).length === 1 && highlightedTexts(tumbler)[0] === "7")
        compare(tumbler.currentItem.text, "7")
        tryVerify(() => Math.abs(tumbler.currentItem.opacity - 1) < 0.01, 1000, String(tumbler.currentItem.opacity))

        // Positioning moves the view to the entry.
        tumbler.positionViewAtIndex(2, Tumbler.Center)
        tryVerify(() => Math.abs(centreOf(tumbler, 2) - view.height / 2) < 0.5, 1000, String(centreOf(tumbler, 2)))

        // Past the last entry the wheel comes round to the first; the list
        // stays at its end.
        tumbler.currentIndex = 9
        tryVerify(() => Math.abs(centreOf(tumbler, 9) - view.height / 2) < 0.5)
        tryCompare(view, "moving", false)
        wait(500)
        mouseDrag(view, view.width / 2, view.height / 2, 0, -1.4 * tumbler.contentItem.delegateHeight,
                  Qt.LeftButton, Qt.NoModifier, 20)
        tryCompare(view, "moving", false)
        if (data.wrap)
            tryVerify(() => tumbler.currentIndex <= 1, 1000, String(tumbler.currentIndex))
        else
            compare(tumbler.currentIndex, 9)
    }

    // Changing `wrap` swaps the view and keeps the current entry.
    function test_wrapChange() {
        const tumbler = createTemporaryObject(tumblerComponent, testCase, { model: 10, wrap: true, currentIndex: 4 })
        verify(wheel(tumbler) instanceof PathView)
        tumbler.wrap = false
        verify(wheel(tumbler) instanceof ListView)
        compare(tumbler.currentIndex, 4)
        tryVerify(() => Math.abs(centreOf(tumbler, 4) - wheel(tumbler).height / 2) < 0.5)
        tumbler.currentIndex = 6
        tumbler.wrap = true
        verify(wheel(tumbler) instanceof PathView)
        compare(tumbler.currentIndex, 6)
        tryVerify(() => Math.abs(centreOf(tumbler, 6) - wheel(tumbler).height / 2) < 0.5)
    }
}
