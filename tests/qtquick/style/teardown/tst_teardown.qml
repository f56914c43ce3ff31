import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Templates as T
import QtTest

// Controls destroyed in the ways applications destroy them: from a handler
// of the wheel event that changed them, with their parent, with their action
// gone first, with their context menu open. Destruction is deferred: each
// test waits for it, so that a warning of the teardown fails the test.
TestCase {
    id: testCase
    name: "Teardown"
    width: 400
    height: 400
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.*/)
    }

    // Lets the deferred deletions run and whatever they set off settle.
    function settle() {
        wait(50)
    }

    Component {
        id: menuComponent
        Menu {
            id: menu
            property alias item: item
            // Not the item's child: it outlives the item.
            property Action action: Action {
                text: "Act"
                shortcut: "Ctrl+K"
                checkable: true
                icon.name: "document-open"
            }
            MenuItem {
                id: item
                action: menu.action
            }
            MenuItem {
                text: "Plain"
                checkable: true
            }
            // An item the menu makes for its action.
            Action {
                text: "Made"
                shortcut: "Ctrl+J"
            }
            Menu {
                title: "More"
                MenuItem { text: "Inside" }
            }
        }
    }

    function openMenu() {
        const menu = createTemporaryObject(menuComponent, testCase)
        menu.open()
        tryCompare(menu, "opened", true)
        settle()
        return menu
    }

    function test_menuItemAction_data() {
        return [
            { tag: "action destroyed", step: menu => menu.action.destroy() },
            { tag: "action of a made item destroyed", step: menu => menu.itemAt(2).action.destroy() },
            { tag: "item destroyed", step: menu => menu.item.destroy() },
            { tag: "item removed", step: menu => menu.removeItem(menu.item) },
            { tag: "item taken", step: menu => menu.takeItem(0).destroy() },
            { tag: "menu destroyed", step: menu => menu.destroy(), gone: true },
        ]
    }

    function test_menuItemAction(data) {
        const menu = openMenu()
        data.step(menu)
        settle()
        if (!data.gone)
            menu.close()
        settle()
    }

    // The reverse: the item goes, its action stays and still works.
    function test_actionOutlivesItem() {
        const menu = openMenu()
        const action = menu.action
        menu.item.destroy()
        settle()
        verify(action)
        action.trigger()
        verify(action.checked)
        compare(menu.count, 3)
    }

    Component {
        id: wheelComponent
        Item {
            id: root

            property string how
            property alias loader: loader

            width: 300
            height: 300

            Loader {
                id: loader
                sourceComponent: Item {
                    Item {
                        id: holder
                        width: 300
                        height: 300
                        Slider {
                            id: slider
                            width: 200
                            height: 40
                            to: 100
                            value: 50
                            onMoved: root.destroyFrom(slider, holder)
                        }
                        SpinBox {
                            id: spinBox
                            y: 60
                            width: 200
                            height: 40
                            to: 100
                            value: 50
                            onValueModified: root.destroyFrom(spinBox, holder)
                        }
                    }
                }
            }

            function destroyFrom(control, holder) {
                if (how === "control")
                    control.destroy()
                else if (how === "parent")
                    holder.destroy()
                else
                    loader.active = false
            }
        }
    }

    function test_destroyedByTheWheel_data() {
        const rows = []
        for (const how of ["control", "parent", "loader"]) {
            rows.push({ tag: "slider, " + how, how: how, y: 20 })
            rows.push({ tag: "spin box, " + how, how: how, y: 80 })
        }
        return rows
    }

    function test_destroyedByTheWheel(data) {
        const root = createTemporaryObject(wheelComponent, testCase, { how: data.how })
        settle()
        mouseMove(root, 100, data.y)
        mouseWheel(root, 100, data.y, 0, 120)
        settle()
        // The handler ran: whatever it destroyed is gone.
        if (data.how === "control")
            compare(root.loader.item.children[0].children.length, 1)
        else if (data.how === "parent")
            compare(root.loader.item.children.length, 0)
        else
            verify(!root.loader.item)
    }

    Component {
        id: fieldComponent
        TextField {
            width: 200
            text: "Some text"
        }
    }

    // The field goes while its context menu is open.
    function test_fieldGoneWithContextMenuOpen() {
        const field = createTemporaryObject(fieldComponent, testCase)
        settle()
        mouseClick(field, 20, field.height / 2, Qt.RightButton)
        const menu = field.T.ContextMenu.menu
        tryCompare(menu, "opened", true)
        settle()
        field.destroy()
        settle()
    }

    Component {
        id: familyComponent
        Item {
            property alias holder: holder
            width: 400
            height: 400
            Item {
                id: holder
                width: 400
                height: 400
                Slider { width: 200; height: 40; value: 0.5 }
                SpinBox { y: 50; width: 200; height: 40 }
                TextField { y: 100; width: 200 }
                MenuItem { y: 150; width: 200; text: "Item"; checkable: true; checked: true }
                Switch { y: 200; text: "Switch" }
                RangeSlider { y: 250; width: 200; height: 40 }
                Dial { x: 250; width: 100; height: 100 }
            }
        }
    }

    function test_parentGoneFirst_data() {
        return [
            { tag: "destroyed", step: root => root.holder.destroy() },
            { tag: "reparented to null, then destroyed", step: root => {
                const children = Array.from(root.holder.children)
                for (const child of children)
                    child.parent = null
                root.holder.destroy()
            } },
        ]
    }

    function test_parentGoneFirst(data) {
        const root = createTemporaryObject(familyComponent, testCase)
        settle()
        mouseMove(root, 100, 20)
        data.step(root)
        settle()
    }

    // Qt's own dialogs, built of the style's controls, gone with their
    // window while open.
    Component {
        id: dialogHolder
        ApplicationWindow {
            width: 640
            height: 480
            visible: true
            readonly property var dialogs: ({ file: file, folder: folder, color: color, message: message })
            FileDialog { id: file }
            FolderDialog { id: folder }
            ColorDialog { id: color }
            MessageDialog { id: message; text: "Text"; buttons: MessageDialog.Ok | MessageDialog.Cancel }
        }
    }

    // Not the font dialog: Qt's own part of it warns as it goes, under
    // Basic and Fusion too.
    function test_qtDialogsGoneWhileOpen_data() {
        return ["file", "folder", "color", "message"].map(name => ({ tag: name, name: name }))
    }

    function test_qtDialogsGoneWhileOpen(data) {
        const holder = dialogHolder.createObject(null)
        waitForRendering(holder.contentItem)
        const dialog = holder.dialogs[data.name]
        dialog.open()
        tryCompare(dialog, "visible", true)
        settle()
        holder.destroy()
        settle()
    }
}
