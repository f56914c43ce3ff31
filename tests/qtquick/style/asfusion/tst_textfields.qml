import QtQuick
import QtTest
import QtQuick.Controls.Fusion as F
import org.vyr.quilt as Q

// Text fields and areas as applications align and click them.
TestCase {
    id: testCase
    name: "TextFieldsAsFusion"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: fusionField; F.TextField { width: 200 } }
    Component { id: ourField; Q.TextField { width: 200 } }
    Component { id: fusionArea; F.TextArea { width: 200 } }
    Component { id: ourArea; Q.TextArea { width: 200 } }
    // What mirrors an application's controls: a window's or a page's
    // mirroring, which its children inherit.
    Component {
        id: mirroring
        Item {
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }

    function make(component, properties, parent) {
        const control = createTemporaryObject(component, parent ?? testCase, Object.assign({ x: 20, y: 20 }, properties))
        verify(control)
        waitForItemPolished(control)
        return control
    }

    // The item that shows the placeholder text.
    function placeholderOf(control) {
        for (const child of control.children) {
            if (child.text === control.placeholderText && child.effectiveHorizontalAlignment !== undefined)
                return child
        }
        return null
    }

    function test_placeholderAlignment_data() {
        const rows = []
        for (const type of [[fusionField, ourField, "field"], [fusionArea, ourArea, "area"]]) {
            for (const alignment of [undefined, Qt.AlignLeft, Qt.AlignRight, Qt.AlignHCenter]) {
                for (const text of ["\u0628\u062d\u062b", "Search"]) {
                    for (const mirrored of [false, true]) {
                        rows.push({
                            tag: `${type[2]}, alignment ${alignment}, ${text === "Search" ? "left to right" : "right to left"}`
                                 + (mirrored ? ", mirrored" : ""),
                            fusion: type[0], ours: type[1], alignment: alignment, text: text, mirrored: mirrored
                        })
                    }
                }
            }
        }
        return rows
    }

    // Where the application aligns a field, its placeholder is aligned as
    // set (and mirrored with the field); where nothing does, the
    // placeholder and the text go by their own direction.
    function test_placeholderAlignment(data) {
        const [fusion, ours] = [data.fusion, data.ours].map(component => {
            const properties = { placeholderText: data.text }
            if (data.alignment !== undefined)
                properties.horizontalAlignment = data.alignment
            const control = make(component, properties,
                                 data.mirrored ? createTemporaryObject(mirroring, testCase) : testCase)
            const placeholder = placeholderOf(control)
            verify(placeholder)
            const placeholderAlignment = placeholder.effectiveHorizontalAlignment
            // The field's own text of the same direction.
            control.text = data.text
            return [placeholderAlignment, control.effectiveHorizontalAlignment]
        })
        compare(ours, fusion)
    }

    // All the text selected, a click with the right button (its context
    // menu opens), then one with the left and the right button together.
    function test_selectionAfterClicks_data() {
        return [
            { tag: "field", fusion: fusionField, ours: ourField },
            { tag: "area", fusion: fusionArea, ours: ourArea }
        ]
    }

    function test_selectionAfterClicks(data) {
        const [fusion, ours] = [data.fusion, data.ours].map(component => {
            const control = make(component, { text: "Some words to select" })
            control.forceActiveFocus()
            control.selectAll()
            const x = control.width / 2
            const y = control.height / 2
            mouseClick(control, x, y, Qt.RightButton)
            mousePress(control, x, y, Qt.LeftButton)
            mousePress(control, x, y, Qt.RightButton)
            mouseRelease(control, x, y, Qt.RightButton)
            mouseRelease(control, x, y, Qt.LeftButton)
            const selected = control.selectedText
            // A menu still open goes with the test.
            keyClick(Qt.Key_Escape)
            return selected
        })
        compare(ours, fusion)
    }
}
