import QtQuick
import QtQuick.Controls
import QtTest
import org.vyr.quilt.impl as Quilt

// The style writes paddings, insets, spacing and font onto a control as its
// result changes; whatever the application gives the control itself wins.
TestCase {
    id: testCase
    name: "AppliedValues"
    when: windowShown

    function init() {
        failOnWarning(/.*/)
    }

    function create(document, elementId) {
        const control = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\n" + document,
                                                 testCase.Window.contentItem)
        control.Quilt.Element.elementId = elementId
        return control
    }

    function sides(control) {
        return [control.leftPadding, control.rightPadding, control.topPadding, control.bottomPadding]
    }

    function test_valuesReachTheControl_data() {
        return [
            { tag: "Button", document: "Button { text: 'a' }", spacing: true, font: true },
            { tag: "CheckBox", document: "CheckBox { text: 'a' }", spacing: true, font: true },
            { tag: "ItemDelegate", document: "ItemDelegate { text: 'a' }", spacing: true, font: true },
            { tag: "Switch", document: "Switch { text: 'a' }", spacing: true, font: true },
            { tag: "ComboBox", document: "ComboBox { model: ['a'] }", spacing: true, font: true },
            { tag: "SpinBox", document: "SpinBox {}", spacing: false, font: true },
            { tag: "Slider", document: "Slider {}", spacing: false, font: false },
            { tag: "ProgressBar", document: "ProgressBar {}", spacing: false, font: false },
            { tag: "Label", document: "Label { text: 'a' }", spacing: false, font: true, color: true },
            { tag: "TextField", document: "TextField {}", spacing: false, font: true },
            { tag: "SwipeDelegate", document: "SwipeDelegate { text: 'a' }", spacing: true, font: true },
            // A popup keeps its sides in an item of its own.
            { tag: "Popup", document: "Popup {}", spacing: false, font: false, insets: false },
            { tag: "Menu", document: "Menu {}", spacing: false, font: false },
            { tag: "ToolTip", document: "ToolTip { text: 'a' }", spacing: false, font: true },
            { tag: "Dialog", document: "Dialog {}", spacing: true, font: false }
        ]
    }

    function test_valuesReachTheControl(data) {
        const control = create(data.document, "applied")
        compare(sides(control), [7, 5, 4, 6])
        if (data.insets !== false)
            compare(control.leftInset, 2)
        if (data.spacing)
            compare(control.spacing, 3)
        if (data.font)
            compare(control.font.family, "QuiltFixtureFamily")
        if (data.color)
            compare(control.color, "#203040")

        // Another style for the element: every value follows.
        control.Quilt.Element.elementId = "appliedalt"
        compare(sides(control), [11, 9, 8, 10])
        if (data.insets !== false)
            compare(control.leftInset, 12)
        if (data.spacing)
            compare(control.spacing, 13)
        if (data.font)
            compare(control.font.family, "QuiltOtherFamily")
        if (data.color)
            compare(control.color, "#304050")

        // No value at all: the control's own defaults come back.
        control.Quilt.Element.elementId = ""
        compare(sides(control), [0, 0, 0, 0])
        if (data.insets !== false)
            compare(control.leftInset, 0)
        if (data.spacing)
            compare(control.spacing, 0)
        if (data.color)
            compare(control.color, "#000000")
    }

    // The text a control draws, found among its items by its label.
    function drawnText(control, label) {
        const items = [control]
        while (items.length > 0) {
            const item = items.shift()
            if (item !== control && item.text === label && item.font !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i)
                items.push(item.children[i])
        }
        return null
    }

    // Every control whose text the style draws takes the style's font, and
    // draws its text in it, unless the application gives the control one.
    function test_styleFontReachesEveryText_data() {
        const rows = [
            { tag: "Button", document: "Button { text: 'label' }" },
            { tag: "CheckBox", document: "CheckBox { text: 'label' }" },
            { tag: "CheckDelegate", document: "CheckDelegate { text: 'label' }" },
            { tag: "DelayButton", document: "DelayButton { text: 'label' }" },
            { tag: "ItemDelegate", document: "ItemDelegate { text: 'label' }" },
            { tag: "MenuItem", document: "MenuItem { text: 'label' }" },
            { tag: "RadioButton", document: "RadioButton { text: 'label' }" },
            { tag: "RadioDelegate", document: "RadioDelegate { text: 'label' }" },
            { tag: "RoundButton", document: "RoundButton { text: 'label' }" },
            { tag: "SwipeDelegate", document: "SwipeDelegate { text: 'label' }" },
            { tag: "Switch", document: "Switch { text: 'label' }" },
            { tag: "SwitchDelegate", document: "SwitchDelegate { text: 'label' }" },
            { tag: "TabButton", document: "TabButton { text: 'label' }" },
            { tag: "ToolButton", document: "ToolButton { text: 'label' }" },
            { tag: "Label", document: "Label { text: 'label' }", self: true },
        ]
        const data = []
        for (const row of rows) {
            data.push(Object.assign({}, row, { own: false }))
            data.push(Object.assign({}, row, {
                tag: row.tag + ", the application's font",
                document: row.document.replace("{", "{ font.family: 'QuiltAppFamily';"),
                own: true
            }))
        }
        return data
    }

    function test_styleFontReachesEveryText(data) {
        const control = create(data.document, "font")
        const family = data.own ? "QuiltAppFamily" : "QuiltFixtureFamily"
        compare(control.font.family, family)
        // Table, tree and header cells: tst_cells.qml, in their views.
        const text = data.self ? control : drawnText(control, "label")
        verify(text, "no text drawn")
        compare(text.font.family, family)
    }

    // Every item of `control` (itself included) that draws a text.
    function textItems(control) {
        const found = []
        const items = [control]
        while (items.length > 0) {
            const item = items.shift()
            if (item.font !== undefined && typeof item.text === "string" && item.text.length > 0 && item.visible)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                items.push(item.children[i])
        }
        return found
    }

    // The style's font stands in for the default font of the control's
    // kind: a font that the application gives a window, a parent or a popup
    // wins over it part by part, and the style's parts fill the others in.
    function test_applicationFontAroundWins_data() {
        const controls = [
            { tag: "Button", document: "Button { text: 'label' }" },
            { tag: "Label", document: "Label { text: 'label' }" },
            { tag: "TextField", document: "TextField { text: 'label' }" },
            { tag: "TextArea", document: "TextArea { text: 'label' }" },
            { tag: "ComboBox", document: "ComboBox { model: ['label'] }" },
            { tag: "SpinBox", document: "SpinBox { value: 5 }" },
            { tag: "MenuItem", document: "MenuItem { text: 'label' }" }
        ]
        const arounds = [
            { tag: "window", document: "ApplicationWindow { visible: true; width: 200; height: 100; FONT; CONTROL }" },
            { tag: "parent", document: "Pane { FONT; CONTROL }" },
            { tag: "popup", document: "Popup { visible: true; FONT; contentItem: CONTROL }" }
        ]
        const data = []
        for (const around of arounds) {
            for (const control of controls) {
                for (const part of ["size", "family"]) {
                    data.push({
                        tag: control.tag + " in a " + around.tag + ", its " + part,
                        document: around.document
                            .replace("FONT", part === "size" ? "font.pixelSize: 25" : "font.family: 'QuiltAppFamily'")
                            .replace("CONTROL", control.document.replace("{", "{ id: control; objectName: 'control'; Quilt.Element.elementId: 'pointsized';")),
                        part: part
                    })
                }
            }
        }
        return data
    }

    function test_applicationFontAroundWins(data) {
        const around = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\nimport org.vyr.quilt.impl as Quilt\n"
                                                + data.document, testCase.Window.contentItem)
        let control = around.contentItem
        for (let i = 0; control.objectName !== "control" && i < around.contentItem.children.length; ++i)
            control = around.contentItem.children[i]
        compare(control.objectName, "control")
        const texts = textItems(control)
        verify(texts.length > 0, "no text drawn")
        for (const item of [control].concat(texts)) {
            if (data.part === "size") {
                compare(item.font.pixelSize, 25)
                compare(item.font.family, "QuiltFixtureFamily")
            } else {
                compare(item.font.family, "QuiltAppFamily")
                compare(item.font.pointSize, 12)
            }
        }
    }

    // What the application changes around a control later reaches it, and
    // what the style no longer gives goes: the control ends with the very
    // font of one that never had a style font.
    function test_fontFollowsAroundAndStyle_data() {
        return [
            { tag: "Button", document: "Button { text: 'label' }" },
            { tag: "Label", document: "Label { text: 'label' }" },
            { tag: "TextField", document: "TextField { text: 'label' }" },
            { tag: "TextArea", document: "TextArea { text: 'label' }" }
        ]
    }

    function test_fontFollowsAroundAndStyle(data) {
        const pane = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\nPane { property alias styled: styled; property alias plain: plain\n"
                                              + "Column { " + data.document.replace("{", "{ id: styled;") + "\n"
                                              + data.document.replace("{", "{ id: plain;") + " } }", testCase.Window.contentItem)
        const control = pane.styled
        control.Quilt.Element.elementId = "pointsized"
        compare(control.font.pointSize, 12)
        pane.font.pixelSize = 30
        compare(control.font.pixelSize, 30)
        compare(control.font.family, "QuiltFixtureFamily")
        pane.font = undefined
        compare(control.font.pointSize, 12)
        pane.font.family = "QuiltAppFamily"
        control.Quilt.Element.elementId = "font"
        compare(control.font.family, "QuiltAppFamily")
        control.Quilt.Element.elementId = ""
        compare(control.font, pane.plain.font)
        pane.font = undefined
        compare(control.font, pane.plain.font)
    }

    // A style's font for a container is the container's: the controls
    // inside take their own style's font, and where that gives none, the
    // default, as they take nothing of a default font of the container's.
    function test_containerStyleFontStaysWithIt() {
        const bar = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\nimport org.vyr.quilt.impl as Quilt\n"
                                             + "ToolBar { Quilt.Element.elementId: 'pointsized'; property alias inner: inner; property alias own: own\n"
                                             + "Row { ToolButton { id: inner; text: 'label' } ToolButton { id: own; text: 'own'; Quilt.Element.elementId: 'font' } } }",
                                             testCase.Window.contentItem)
        const bare = createTemporaryQmlObject("import QtQuick\nimport QtQuick.Controls\nToolButton { text: 'label' }",
                                              testCase.Window.contentItem)
        compare(bar.font.pointSize, 12)
        compare(bar.inner.font, bare.font)
        compare(bar.own.font.family, "QuiltFixtureFamily")
        compare(bar.own.font.pointSize, bare.font.pointSize)
    }

    // A control inside another takes its own element's values, never the
    // enclosing control's.
    function test_nestedControlTakesItsOwnValues() {
        const delegate = create("ItemDelegate { property alias inner: inner; Button { id: inner } }", "appliedalt")
        compare(sides(delegate), [11, 9, 8, 10])
        compare(sides(delegate.inner), [0, 0, 0, 0])
        delegate.inner.Quilt.Element.elementId = "applied"
        compare(sides(delegate.inner), [7, 5, 4, 6])
        compare(sides(delegate), [11, 9, 8, 10])
    }

    function test_valuesFollowTheState() {
        const button = create("Button { text: 'a' }", "applied")
        button.down = true
        compare(button.leftPadding, 14)
        compare(button.font.family, "QuiltPressedFamily")
        button.down = undefined
        compare(button.leftPadding, 7)
        compare(button.font.family, "QuiltFixtureFamily")
    }

    // Each row is made twice: with the element's id given after the
    // application's values (the style's values come last) and in the
    // document itself.
    function test_applicationValuesWin_data() {
        const rows = [
            { tag: "padding", document: "Button { padding: 20 }", sides: [20, 20, 20, 20] },
            // No finite number: no side could be laid out with it.
            { tag: "padding not finite", document: "Button { padding: NaN }", sides: [7, 5, 4, 6],
              pressedSides: [14, 5, 4, 6] },
            { tag: "horizontal padding", document: "Button { horizontalPadding: 15 }", sides: [15, 15, 4, 6] },
            { tag: "vertical padding", document: "Button { verticalPadding: 15 }", sides: [7, 5, 15, 15],
              pressedSides: [14, 5, 15, 15] },
            { tag: "left padding", document: "Button { leftPadding: 3 }", sides: [3, 5, 4, 6] },
            { tag: "bound padding", document: "Button { property real p: 0; padding: p }", sides: [0, 0, 0, 0] },
            { tag: "bound left padding", document: "Button { property real p: 11; leftPadding: p }", sides: [11, 5, 4, 6] },
            { tag: "label's left padding", document: "Label { leftPadding: 3 }", sides: [3, 5, 4, 6] },
            { tag: "label's padding", document: "Label { padding: 20 }", sides: [20, 20, 20, 20] },
            { tag: "label's colour", document: "Label { color: 'red' }", color: "#ff0000" },
            { tag: "text field's padding", document: "TextField { padding: 20 }", sides: [20, 20, 20, 20] },
            { tag: "swipe delegate's padding", document: "SwipeDelegate { padding: 20 }", sides: [20, 20, 20, 20] },
            { tag: "popup's padding", document: "Popup { padding: 20 }", sides: [20, 20, 20, 20] },
            { tag: "popup's padding not finite", document: "Popup { padding: NaN }", sides: [7, 5, 4, 6] },
            { tag: "popup's left padding", document: "Popup { leftPadding: 3; padding: 20 }", sides: [3, 20, 20, 20] },
            { tag: "menu's horizontal padding", document: "Menu { horizontalPadding: 15 }", sides: [15, 15, 4, 6] },
            { tag: "tool tip's padding", document: "ToolTip { padding: 20 }", sides: [20, 20, 20, 20] },
            { tag: "dialog's vertical padding", document: "Dialog { verticalPadding: 15 }", sides: [7, 5, 15, 15] },
            { tag: "popup's inset", document: "Menu { leftInset: 1 }", inset: 1 },
            { tag: "spacing", document: "Button { spacing: 1 }", spacing: 1 },
            { tag: "inset", document: "Button { leftInset: 1 }", inset: 1 },
            { tag: "font", document: "Button { font.family: 'QuiltAppFamily' }", family: "QuiltAppFamily" },
            { tag: "font size", document: "Button { font.pixelSize: 31 }", pixelSize: 31 },
            // Each part of the icon is the application's or the style's.
            { tag: "icon colour", document: "Button { icon.color: 'red' }", iconColor: "#ff0000", iconWidth: 18 },
            { tag: "bound icon name", document: "Button { property string n: 'app'; icon.name: n }",
              iconName: "app", iconColor: "#102030" }
        ]
        let data = []
        for (const row of rows) {
            data.push(Object.assign({}, row, { tag: row.tag + ", id after", late: true }))
            data.push(Object.assign({}, row, {
                tag: row.tag + ", id in the document",
                document: row.document.replace("{", "{ Quilt.Element.elementId: 'applied';"),
                late: false
            }))
        }
        return data
    }

    function test_applicationValuesWin(data) {
        const control = createTemporaryQmlObject(
            "import QtQuick\nimport QtQuick.Controls\nimport org.vyr.quilt.impl as Quilt\n" + data.document,
            testCase.Window.contentItem)
        if (data.late)
            control.Quilt.Element.elementId = "applied"
        const check = (pressed) => {
            if (data.sides)
                compare(sides(control), pressed && data.pressedSides ? data.pressedSides : data.sides)
            if (data.spacing !== undefined)
                compare(control.spacing, data.spacing)
            if (data.inset !== undefined)
                compare(control.leftInset, data.inset)
            if (data.family !== undefined)
                compare(control.font.family, data.family)
            if (data.pixelSize !== undefined)
                compare(control.font.pixelSize, data.pixelSize)
            if (data.color !== undefined)
                compare(control.color, data.color)
            if (data.iconColor !== undefined)
                compare(control.icon.color, data.iconColor)
            if (data.iconName !== undefined)
                compare(control.icon.name, data.iconName)
            if (data.iconWidth !== undefined)
                compare(control.icon.width, data.iconWidth)
        }
        check()
        // A state change and a style change leave them as they are.
        if (control.down !== undefined) {
            control.down = true
            check(true)
            control.down = undefined
        }
        control.Quilt.Element.elementId = "appliedalt"
        control.Quilt.Element.elementId = "applied"
        check()
    }

    // A style font sized in points and an application's font values: the
    // application's size wins, in points or pixels, without a word about a
    // font with both; the style's other parts stay.
    function test_fontSizeOverStyleFont_data() {
        return [
            { tag: "button, pixels", document: "Button { font.pixelSize: 20 }", pixelSize: 20 },
            { tag: "button, points", document: "Button { font.pointSize: 15 }", pointSize: 15 },
            { tag: "button, style's size", document: "Button {}", pointSize: 12 },
            { tag: "label, pixels", document: "Label { font.pixelSize: 20 }", pixelSize: 20 },
            { tag: "combo box, pixels and weight", document: "ComboBox { font.pixelSize: 20; font.bold: true }",
              pixelSize: 20, bold: true },
            { tag: "tool button, bound pixels", document: "ToolButton { property int p: 20; font.pixelSize: p }",
              pixelSize: 20 }
        ]
    }

    function test_fontSizeOverStyleFont(data) {
        const control = createTemporaryQmlObject(
            "import QtQuick\nimport QtQuick.Controls\nimport org.vyr.quilt.impl as Quilt\n"
            + data.document.replace("{", "{ Quilt.Element.elementId: 'pointsized';"),
            testCase.Window.contentItem)
        if (data.pixelSize !== undefined)
            compare(control.font.pixelSize, data.pixelSize)
        else
            compare(control.font.pointSize, data.pointSize)
        if (!data.document.includes("font.pixelSize: p"))
            compare(control.font.family, "QuiltFixtureFamily")
        if (data.bold)
            verify(control.font.bold)
    }

    function test_laterAssignmentsWin() {
        const button = create("Button { text: 'a' }", "applied")
        button.leftPadding = 3
        button.spacing = 1
        button.font.family = "QuiltAppFamily"
        button.down = true
        button.Quilt.Element.elementId = "appliedalt"
        compare(sides(button), [3, 9, 8, 10])
        compare(button.spacing, 1)
        compare(button.font.family, "QuiltAppFamily")

        const label = create("Label { text: 'a' }", "applied")
        label.padding = 20
        label.Quilt.Element.elementId = "appliedalt"
        compare(sides(label), [20, 20, 20, 20])

        // Given before the style gives any value of their own.
        const plain = create("Button { text: 'a' }", "")
        plain.rightPadding = 1
        plain.spacing = 2
        plain.horizontalPadding = 4
        const plainLabel = create("Label { text: 'a' }", "")
        plainLabel.padding = 21
        plainLabel.bottomInset = 3
        plain.Quilt.Element.elementId = "applied"
        plainLabel.Quilt.Element.elementId = "applied"
        compare(sides(plain), [4, 1, 4, 6])
        compare(plain.spacing, 2)
        compare(sides(plainLabel), [21, 21, 21, 21])
        compare(plainLabel.bottomInset, 3)
        compare(plainLabel.leftInset, 2)
        // A side reset follows the shorthand again.
        plain.rightPadding = undefined
        compare(sides(plain), [4, 4, 4, 6])
    }

    // A shorthand that is no finite number counts as none where the style
    // gives no side either: no side follows it to NaN or infinity. A finite
    // one later, or a side of the application's own, still counts.
    function test_paddingNotFiniteCountsAsNone_data() {
        return [
            { tag: "popup", document: "Popup { padding: NaN }" },
            { tag: "menu", document: "Menu { padding: Infinity }" }
        ]
    }

    function test_paddingNotFiniteCountsAsNone(data) {
        const control = create(data.document, "")
        compare(sides(control), [0, 0, 0, 0])
        control.padding = 8
        compare(sides(control), [8, 8, 8, 8])
        control.padding = -Infinity
        compare(sides(control), [0, 0, 0, 0])
        control.leftPadding = 2
        compare(sides(control), [2, 0, 0, 0])
    }

    function test_resetGivesTheStyleValueBack() {
        const button = create("Button { leftPadding: 3; leftInset: 1; font.family: 'QuiltAppFamily' }", "applied")
        compare(button.leftPadding, 3)
        button.leftPadding = undefined
        button.leftInset = undefined
        button.font = undefined
        compare(button.leftPadding, 7)
        compare(button.leftInset, 2)
        compare(button.font.family, "QuiltFixtureFamily")
        // And the style's again from then on.
        button.down = true
        compare(button.leftPadding, 14)
        compare(button.font.family, "QuiltPressedFamily")
    }

    function icon(control) {
        return [control.icon.name, control.icon.width, control.icon.height, String(control.icon.color)]
    }

    function test_iconReachesTheButton_data() {
        return [
            { tag: "Button", document: "Button { text: 'a' }" },
            { tag: "CheckBox", document: "CheckBox { text: 'a' }" },
            { tag: "ItemDelegate", document: "ItemDelegate { text: 'a' }" },
            { tag: "Switch", document: "Switch { text: 'a' }" },
            { tag: "MenuItem", document: "MenuItem { text: 'a' }" }
        ]
    }

    function test_iconReachesTheButton(data) {
        const control = create(data.document, "applied")
        compare(icon(control), ["quilt-fixture-icon", 18, 18, "#102030"])
        // A part the next result leaves out is reset, the others follow.
        control.Quilt.Element.elementId = "appliedalt"
        compare(icon(control), ["", 22, 20, "#405060"])
        control.Quilt.Element.elementId = ""
        compare(icon(control), ["", 0, 0, "#00000000"])
    }

    function test_iconPartsOfTheApplicationAndTheAction() {
        const button = create("Button { action: Action { icon.name: 'from-action'; icon.color: 'green' } }",
                              "appliedsize")
        // What the style leaves unset comes from the action, and the action's
        // parts do not become the button's own.
        compare(icon(button), ["from-action", 16, 16, "#008000"])
        button.action.icon.name = "changed-action"
        compare(button.icon.name, "changed-action")

        button.icon.color = "red"
        button.Quilt.Element.elementId = "applied"
        compare(icon(button), ["quilt-fixture-icon", 18, 18, "#ff0000"])
        button.down = true
        compare(button.icon.color, "#ff0000")
        // Reset: the style's colour again, and from then on.
        button.icon.color = undefined
        compare(button.icon.color, "#102030")
        button.Quilt.Element.elementId = "appliedalt"
        compare(button.icon.color, "#405060")
        // Reset parts the style leaves unset show the action's again.
        button.Quilt.Element.elementId = "appliedsize"
        compare(icon(button), ["changed-action", 16, 16, "#008000"])
    }
}
