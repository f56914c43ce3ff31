import QtQuick
import QtTest
import QtQuick.Controls.Fusion as F
import org.vyr.quilt as Q

// A combo box opened with entries, whose model the application then empties.
// What each popup gives its list inside its own paddings is compared: the
// paddings are each style's look, and an emptied popup of ours keeps no
// frame at all (0 high) where Fusion's keeps its padding of 1 pixel.
TestCase {
    id: testCase
    name: "ComboBoxAsFusion"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: fusionCombo; F.ComboBox { model: ["One", "Two", "Three"] } }
    Component { id: ourCombo; Q.ComboBox { model: ["One", "Two", "Three"] } }

    // The popup's height less the paddings of the popup and of its content
    // item: the room it gives its entries.
    function listRoom(popup) {
        const content = popup.contentItem
        return popup.height - popup.topPadding - popup.bottomPadding
               - (content.topPadding ?? 0) - (content.bottomPadding ?? 0)
    }

    function test_emptiedAfterOpening_data() {
        return [
            { tag: "emptied while closed", closeFirst: true, reopen: false },
            { tag: "emptied while open", closeFirst: false, reopen: false },
            { tag: "emptied, then opened again", closeFirst: true, reopen: true }
        ]
    }

    function test_emptiedAfterOpening(data) {
        const [fusion, ours] = [fusionCombo, ourCombo].map(component => {
            const combo = createTemporaryObject(component, testCase, { x: 20, y: 20 })
            verify(combo)
            const rooms = []
            combo.popup.open()
            tryCompare(combo.popup, "opened", true)
            // Room for the three entries, each a line or more high, from the
            // moment the popup is open.
            rooms.push(listRoom(combo.popup) >= 3 * combo.contentItem.implicitHeight)
            if (data.closeFirst) {
                combo.popup.close()
                tryCompare(combo.popup, "visible", false)
            }
            combo.model = []
            rooms.push(Math.max(0, listRoom(combo.popup)))
            if (data.reopen) {
                combo.popup.open()
                tryCompare(combo.popup, "opened", true)
            }
            waitForItemPolished(combo.popup.contentItem)
            rooms.push(Math.max(0, listRoom(combo.popup)))
            combo.popup.close()
            return JSON.stringify(rooms)
        })
        compare(ours, fusion)
    }
}
