import QtQuick
import QtQuick.Controls
import QtTest
import org.vyr.quilt.impl as Quilt

// The shared content item (icon and label) and the attribute "display".
TestCase {
    id: testCase
    name: "Content"
    when: windowShown

    Component {
        id: buttonComponent
        Button {
            property Item iconItem: contentItem.iconItem
            property Item textItem: contentItem.textItem
            text: "A label long enough to be cut short"
            icon.name: "document-open"
        }
    }

    function make(elementId, properties) {
        const button = createTemporaryObject(buttonComponent, testCase.Window.contentItem, properties ?? {})
        button.Quilt.Element.elementId = elementId
        return button
    }

    function init() {
        failOnWarning(/.*/)
    }

    function test_display_data() {
        return [
            { tag: "icon-only", display: AbstractButton.IconOnly, padding: 17, icon: true, text: false },
            { tag: "text-only", display: AbstractButton.TextOnly, padding: 18, icon: false, text: true },
            { tag: "text-beside-icon", display: AbstractButton.TextBesideIcon, padding: 19, icon: true, text: true },
            { tag: "text-under-icon", display: AbstractButton.TextUnderIcon, padding: 20, icon: true, text: true }
        ]
    }

    function test_display(data) {
        const button = make("display", { display: data.display })
        compare(button.leftPadding, data.padding)
        compare(!!button.iconItem?.visible, data.icon)
        compare(button.textItem.visible, data.text)
    }

    function test_nothingToShow() {
        const button = make("", { text: "", "icon.name": "" })
        verify(!button.iconItem?.visible)
        verify(!button.textItem.visible)
        button.display = AbstractButton.IconOnly
        verify(!button.iconItem?.visible)
        verify(!button.textItem.visible)
        // Nothing shown, nothing claimed.
        tryCompare(button.contentItem, "implicitWidth", 0)
    }

    // A control whose label comes later (or whose icon is not found yet)
    // keeps a line's height for it, as Qt's own buttons do: it neither
    // shrinks to its paddings, where a press misses it, nor jumps when the
    // label arrives. An icon shown alone keeps its room.
    function test_labelComesLater_data() {
        const types = ["Button", "ToolButton", "RoundButton", "DelayButton", "TabButton", "CheckBox", "RadioButton",
                       "Switch", "ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate", "SwipeDelegate"]
        return types.map(type => ({ tag: type, type: type }))
    }

    function test_labelComesLater(data) {
        const control = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\n" + data.type + " {}",
                                                 testCase.Window.contentItem)
        control.Quilt.Element.elementId = "plain"
        const label = textOf(control)
        const lineHeight = label.implicitHeight
        verify(lineHeight > 0)
        tryVerify(() => control.implicitHeight >= lineHeight + 12, 1000,
                  `${control.implicitHeight} for a line of ${lineHeight}`)
        const empty = control.implicitHeight
        control.text = "Label"
        waitForPolish(control)
        compare(control.implicitHeight, empty)

        control.text = ""
        control.display = AbstractButton.IconOnly
        control.icon.name = "fixture-icon-not-found"
        control.icon.width = 20
        control.icon.height = 20
        tryVerify(() => control.implicitWidth >= 20 + 28 && control.implicitHeight >= 20 + 12, 1000,
                  `${control.implicitWidth} x ${control.implicitHeight}`)
    }

    function test_wrapAndElide_data() {
        return [
            { tag: "unset", id: "", wrap: Text.NoWrap, elide: Text.ElideRight },
            { tag: "word wrap", id: "wordwrap", wrap: Text.WordWrap, elide: Text.ElideNone },
            { tag: "left", id: "elideleft", wrap: Text.NoWrap, elide: Text.ElideLeft },
            { tag: "middle", id: "elidemiddle", wrap: Text.NoWrap, elide: Text.ElideMiddle },
            { tag: "none", id: "elidenone", wrap: Text.NoWrap, elide: Text.ElideNone },
            { tag: "right", id: "elideright", wrap: Text.NoWrap, elide: Text.ElideRight }
        ]
    }

    function test_wrapAndElide(data) {
        const button = make(data.id)
        compare(button.textItem.wrapMode, data.wrap)
        compare(button.textItem.elide, data.elide)
    }

    // The lines follow the vertical member of the text alignment.
    function test_lineAlignment_data() {
        return [
            { tag: "unset", id: "", alignment: Qt.AlignLeft },
            { tag: "stack-center", id: "stackcenter", alignment: Qt.AlignCenter },
            { tag: "stack-fill", id: "stackfill", alignment: Qt.AlignJustify },
            { tag: "horizontal center", id: "hcenter", alignment: Qt.AlignLeft }
        ]
    }

    function test_lineAlignment(data) {
        const button = make(data.id)
        compare(button.textItem.horizontalAlignment, data.alignment)
    }

    function test_textColourAndFont() {
        const button = make("")
        compare(button.textItem.color, Qt.color("black"))
        compare(button.textItem.font, button.font)
        button.Quilt.Element.elementId = "colored"
        compare(button.textItem.color, Qt.color("#123456"))
    }

    // The button's icon size is the icon's least size, whatever the style's;
    // an icon the platform cannot find claims no more than that.
    function test_iconMinimumSize() {
        const button = make("iconsize", { "icon.width": 32 })
        tryCompare(button.iconItem, "width", 32)
        tryCompare(button.iconItem, "height", 16)
    }

    // Icon and label placed at the start of a control too narrow for them:
    // the label ends with the content and is elided, as in Qt's own styles,
    // rather than drawn over the next control.
    function test_startRowEndsAtTheContent() {
        const button = make("menu", { width: 80 })
        tryVerify(() => button.textItem.truncated)
        const textEnd = button.textItem.mapToItem(button, button.textItem.width, 0).x
        verify(textEnd <= button.width - button.rightPadding + 0.5,
               "label ends at " + textEnd + " in a button of " + button.width)
        verify(button.textItem.width > 0)
        if (button.iconItem) {
            const iconEnd = button.iconItem.mapToItem(button, button.iconItem.width, 0).x
            verify(iconEnd <= button.textItem.mapToItem(button, 0, 0).x)
        }
    }

    // The label resolves what its rich text names (an image, say) against
    // the button's document, as a text declared there would: without a
    // context it would have no base at all.
    function test_labelHasTheDocumentsBase() {
        const button = make("content-base")
        verify(button.textItem.baseUrl.toString().endsWith("/Button.qml"), button.textItem.baseUrl)
    }

    // The content, and with it the control, has its label's baseline, as
    // Qt's own content items have: an application's bar under a tool
    // button's glyph, anchored to that baseline, sits below the glyph.
    function test_baselineIsTheLabels_data() {
        return [
            { tag: "text only", display: AbstractButton.TextOnly },
            { tag: "text under icon", display: AbstractButton.TextUnderIcon },
        ]
    }

    function test_baselineIsTheLabels(data) {
        const button = make("", { display: data.display })
        waitForItemPolished(button.contentItem)
        const text = button.textItem
        verify(text.baselineOffset > 0)
        tryCompare(button.contentItem, "baselineOffset", text.y + text.baselineOffset)
        compare(button.baselineOffset, button.contentItem.y + button.contentItem.baselineOffset)
        button.font.pixelSize = 40
        tryCompare(button.contentItem, "baselineOffset", text.y + text.baselineOffset)
        verify(button.contentItem.baselineOffset > text.height / 2)
    }

    function test_mnemonic() {
        const button = make("", { text: "&File" })
        compare(button.textItem.text, "File")
        button.Window.window.requestActivate()
        tryVerify(() => button.Window.active)
        keyPress(Qt.Key_Alt)
        try {
            tryCompare(button.textItem, "text", "<u>F</u>ile")
        } finally {
            keyRelease(Qt.Key_Alt)
        }
        tryCompare(button.textItem, "text", "File")
    }

    // A label without a marker takes part in the choice of letters too, in
    // the order the buttons were made: Alt underlines each one's letter,
    // the second giving way on the letter the first took.
    function test_plainLabelsTakeLetters() {
        const first = make("", { text: "Zap" })
        const second = make("", { text: "Zip" })
        compare(first.textItem.text, "Zap")
        first.Window.window.requestActivate()
        tryVerify(() => first.Window.active)
        keyPress(Qt.Key_Alt)
        try {
            tryCompare(first.textItem, "text", "<u>Z</u>ap")
            tryCompare(second.textItem, "text", "Z<u>i</u>p")
        } finally {
            keyRelease(Qt.Key_Alt)
        }
        tryCompare(first.textItem, "text", "Zap")
        tryCompare(second.textItem, "text", "Zip")
        // A label asked for its mnemonics before any Alt has them at once.
        const third = make("", { text: "Quux" })
        compare(third.contentItem.Quilt.Mnemonics.label, "Quux")
        compare(third.contentItem.Quilt.Mnemonics.sequence.toString(), "Alt+Q")
    }

    // The label competes for a mnemonic only while its control is enabled
    // and shown, a hidden parent hiding it too; a control given less room
    // elides its label, and given its own room again shows it whole.
    function test_followsItsControl() {
        const holder = createTemporaryObject(holderComponent, testCase.Window.contentItem)
        const button = buttonComponent.createObject(holder)
        const mnemonics = button.contentItem.Quilt.Mnemonics
        verify(mnemonics.enabled)
        button.enabled = false
        verify(!mnemonics.enabled)
        button.enabled = true
        verify(mnemonics.enabled)
        button.visible = false
        verify(!mnemonics.enabled)
        button.visible = true
        verify(mnemonics.enabled)
        holder.visible = false
        verify(!mnemonics.enabled)
        holder.visible = true
        verify(mnemonics.enabled)
        holder.enabled = false
        verify(!mnemonics.enabled)
        holder.enabled = true

        verify(!button.textItem.truncated)
        button.width = button.implicitWidth / 2
        tryVerify(() => button.textItem.truncated)
        button.width = button.implicitWidth
        tryVerify(() => !button.textItem.truncated)
    }

    Component {
        id: holderComponent
        Item {}
    }

    // Given another control, the content shows that one and no longer hears
    // the first.
    function test_followsANewControl() {
        const first = make("")
        const second = make("", { text: "Second", "icon.name": "" })
        const content = first.contentItem
        content.control = second
        compare(content.textItem.text, "Second")
        first.text = "First again"
        first.display = AbstractButton.IconOnly
        compare(content.textItem.text, "Second")
        verify(content.textItem.visible)
        second.text = "Second again"
        compare(content.textItem.text, "Second again")
        second.icon.name = "document-open"
        second.display = AbstractButton.IconOnly
        verify(!content.textItem.visible)
        verify(content.iconItem && content.iconItem.visible)
    }

    // A style that gives a look and paddings but places neither the icon nor
    // the text: the content lays them out itself, at their own size, where
    // Qt's own styles put them.
    function test_unplacedContent_data() {
        const rows = []
        const controls = [
            ["Button", "center"], ["ToolButton", "center"], ["RoundButton", "center"], ["DelayButton", "center"],
            ["TabButton", "center"], ["CheckBox", "start"], ["RadioButton", "start"], ["Switch", "start"],
            ["ItemDelegate", "start"], ["CheckDelegate", "start"], ["RadioDelegate", "start"],
            ["SwitchDelegate", "start"], ["SwipeDelegate", "start"]
        ]
        for (const [type, alignment] of controls) {
            rows.push({ tag: type, type: type, alignment: alignment, mirrored: false })
            rows.push({ tag: type + ", right to left", type: type, alignment: alignment, mirrored: true })
        }
        return rows
    }

    function test_unplacedContent(data) {
        const control = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\n" + data.type
                                                 + " { text: 'Plain label'; LayoutMirroring.enabled: " + data.mirrored + " }",
                                                 testCase.Window.contentItem)
        control.Quilt.Element.elementId = "plain"
        const label = textOf(control)
        compare(control.leftPadding, 14)
        tryVerify(() => label.implicitWidth > 0 && control.implicitWidth >= label.implicitWidth + 28,
                  1000, "the control claims its label's width: " + control.implicitWidth)
        verify(control.implicitHeight >= label.implicitHeight + 12)
        // At its own size the label is whole, inside the paddings.
        tryVerify(() => label.width >= label.implicitWidth)
        let box = label.mapToItem(control, 0, 0, label.width, label.height)
        verify(box.x >= 14 && box.x + box.width <= control.width - 14 + 0.5, JSON.stringify(box))
        verify(box.y >= 6 && box.y + box.height <= control.height - 6 + 0.5, JSON.stringify(box))
        // Stretched, it stays where Qt's own styles put it.
        control.width = control.implicitWidth + 100
        waitForPolish(control)
        tryVerify(() => {
            box = label.mapToItem(control, 0, 0, label.width, label.height)
            const middle = box.x + box.width / 2
            if (data.alignment === "center")
                return Math.abs(middle - control.width / 2) <= 1
            return data.mirrored ? Math.abs(box.x + box.width - (control.width - 14)) <= 1 : Math.abs(box.x - 14) <= 1
        }, 1000, "label at " + JSON.stringify(box) + " in " + control.width)
    }

    // Laid out as it is created, before any polish: a view measures a new
    // row at once, and the label already sits where it stays, though the
    // control places its content item at its paddings only as it completes.
    // Moved again, the content item takes the label along at once, leaving
    // it in its place in the control.
    function test_placedWhenCreated_data() {
        return [
            { tag: "ItemDelegate", type: "ItemDelegate" },
            { tag: "Button", type: "Button" },
            { tag: "CheckBox", type: "CheckBox" },
        ]
    }

    function test_placedWhenCreated(data) {
        const control = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\n" + data.type
                                                 + " { text: 'Plain label' }", testCase.Window.contentItem)
        const label = textOf(control)
        verify(label.implicitWidth > 0)
        verify(control.implicitWidth >= label.implicitWidth, "implicit width " + control.implicitWidth)
        const created = label.mapToItem(control, 0, 0)
        waitForItemPolished(control.contentItem)
        const settled = label.mapToItem(control, 0, 0)
        fuzzyCompare(created.x, settled.x, 0.5)
        fuzzyCompare(created.y, settled.y, 0.5)

        control.contentItem.x += 5
        control.contentItem.y += 3
        const moved = label.mapToItem(control, 0, 0)
        fuzzyCompare(moved.x, settled.x, 0.5)
        fuzzyCompare(moved.y, settled.y, 0.5)
    }

    // Changed after creation, what the content follows of its control lays
    // the label out again at once: its place within the paddings and the
    // direction, its text, font and display.
    function test_followsItsControlsValues_data() {
        return [
            { tag: "left padding", change: c => c.leftPadding = 40 },
            { tag: "top padding", change: c => c.topPadding = 30 },
            { tag: "bottom padding", change: c => c.bottomPadding = 30 },
            { tag: "direction", change: c => c.LayoutMirroring.enabled = true },
            { tag: "text", change: c => c.text = "Another, longer label" },
            { tag: "font", change: c => c.font.pixelSize = 30 },
            { tag: "display", change: c => c.display = AbstractButton.IconOnly },
        ]
    }

    function test_followsItsControlsValues(data) {
        const control = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\nItemDelegate {"
                                                 + " text: 'Plain label'; width: 300; height: 80 }",
                                                 testCase.Window.contentItem)
        control.Quilt.Element.elementId = "plain"
        const label = textOf(control)
        const follows = () => {
            const box = label.mapToItem(control, 0, 0, label.width, label.height)
            const edge = control.mirrored ? control.width - control.rightPadding - box.x - box.width
                                          : box.x - control.leftPadding
            const middle = box.y + box.height / 2 - (control.topPadding + control.height - control.bottomPadding) / 2
            return label.text === control.text && label.font.pixelSize === control.font.pixelSize
                    && label.visible === (control.display !== AbstractButton.IconOnly)
                    && Math.abs(edge) <= 1 && Math.abs(middle) <= 1
        }
        tryVerify(follows, 1000, "placed at first")
        data.change(control)
        tryVerify(follows, 1000, "placed after the change")
    }

    function textOf(control) {
        return control.contentItem.textItem
    }

    // What an application may also use directly, and what it may get wrong.
    Component {
        id: displayAttribute
        DisplayAttribute {}
    }

    function test_displayAttributeWithoutControl() {
        const attribute = createTemporaryObject(displayAttribute, testCase.Window.contentItem)
        compare(attribute.name, "display")
        compare(attribute.value, undefined)
        const button = make("")
        attribute.control = button
        compare(attribute.value, "text-beside-icon")
        button.display = AbstractButton.IconOnly
        compare(attribute.value, "icon-only")
        // No enumerator: shown as text beside icon, and still a Quick button.
        button.display = 12345
        compare(attribute.value, "text-beside-icon")
    }

    Component {
        id: bareContent
        DefaultContentItem {}
    }

    // The content item stands for a button: made without one, it is refused
    // as a document refuses any unset required property.
    function test_contentItemRequiresItsControl() {
        ignoreWarning(/Required property control was not initialized/)
        compare(bareContent.createObject(testCase), null)
        const content = createTemporaryObject(bareContent, testCase, { control: null })
        verify(content)
        compare(content.control, null)
    }
}
