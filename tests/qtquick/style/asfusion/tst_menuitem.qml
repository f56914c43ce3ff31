import QtQuick
import QtTest
import QtQuick.Templates as T
import QtQuick.Controls.Fusion as F
import org.vyr.quilt as Q

// A menu item's `display`, beside Fusion: what each form takes from the
// width and height of an item that shows its icon beside its text.
TestCase {
    id: testCase
    name: "MenuItemAsFusion"
    width: 400
    height: 300
    visible: true
    when: windowShown

    // Wider than any style's least width for an item, so that the text's
    // width shows in the item's.
    readonly property string longText: "An entry whose text is wider than a menu's least width"

    Component {
        id: fusionItem
        F.MenuItem {
            text: testCase.longText
            icon.source: "../sweep/images/icon.png"
        }
    }
    Component {
        id: ourItem
        Q.MenuItem {
            text: testCase.longText
            icon.source: "../sweep/images/icon.png"
        }
    }

    // The height is compared only where the form adds a line: without its
    // icon an item's height is its text's or the icon's, whichever is
    // taller in the style.
    function test_display_data() {
        return [
            { tag: "icon only", display: T.AbstractButton.IconOnly, height: false },
            { tag: "text only", display: T.AbstractButton.TextOnly, height: false },
            { tag: "text under icon", display: T.AbstractButton.TextUnderIcon, height: true }
        ]
    }

    // Narrower, as wide or wider, and likewise taller or not, than beside:
    // an icon-only item does not keep its hidden text's width, and an icon
    // above the text leaves the text's column and adds a line.
    function test_display(data) {
        failOnWarning(/.*/)
        const [fusion, ours] = [fusionItem, ourItem].map(component => {
            const item = createTemporaryObject(component, testCase)
            verify(item)
            const beside = [item.implicitWidth, item.implicitHeight]
            item.display = data.display
            return JSON.stringify([Math.sign(Math.round(item.implicitWidth - beside[0])),
                                   data.height ? Math.sign(Math.round(item.implicitHeight - beside[1])) : 0])
        })
        compare(ours, fusion)
    }
}
