import QtQuick
import QtQuick.Controls
import QtTest

// An icon source relative to the document that sets it names the file beside
// that document, as Qt's own controls read it (applications such as Qt's
// media player give "../images/play.svg"); only a text that names no file
// there is taken for an icon name. Every control that shows its icon.
TestCase {
    id: testCase
    name: "IconSources"
    when: windowShown

    function init() {
        failOnWarning(/.*/)
    }

    // The icon item that shows the control's icon.
    function iconItemOf(control) {
        const items = [control]
        while (items.length > 0) {
            const item = items.shift()
            if (item !== control && item.source !== undefined && item.name !== undefined
                    && `${item.source}` !== "")
                return item
            for (let i = 0; i < item.children.length; ++i)
                items.push(item.children[i])
        }
        return null
    }

    function test_relativeSource_data() {
        const types = ["Button", "CheckBox", "CheckDelegate", "DelayButton", "ItemDelegate", "MenuItem",
                       "RadioButton", "RadioDelegate", "RoundButton", "SwipeDelegate", "Switch", "SwitchDelegate",
                       "TabButton", "ToolButton"]
        const data = []
        for (const type of types) {
            data.push({ tag: type, type: type, display: "" })
            if (type === "Button" || type === "ToolButton")
                data.push({ tag: type + ", icon only", type: type, display: "display: AbstractButton.IconOnly;" })
        }
        return data
    }

    function test_relativeSource(data) {
        // Made as if declared in a document one folder below the picture's.
        const control = createTemporaryQmlObject(
            `import QtQuick\nimport QtQuick.Controls\n${data.type} { text: "label"; ${data.display}
                icon.source: "../images/relative-icon.png"; icon.width: 16; icon.height: 16 }`,
            testCase.Window.contentItem, Qt.resolvedUrl("pages/Probe.qml").toString())
        const icon = iconItemOf(control)
        verify(icon, "no icon item")
        compare(icon.name, "")
        verify(icon.visible)
        compare(icon.implicitWidth, 16)
        compare(icon.implicitHeight, 16)
    }

    // A relative text that names no file is an icon name, as it always was.
    function test_relativeName() {
        ignoreWarning(/Relative URL "fixture-missing-name" used as an Icon source/)
        const control = createTemporaryQmlObject(
            `import QtQuick\nimport QtQuick.Controls\nButton { icon.source: "fixture-missing-name" }`,
            testCase.Window.contentItem, Qt.resolvedUrl("pages/Probe.qml").toString())
        compare(iconItemOf(control).name, "fixture-missing-name")
    }
}
