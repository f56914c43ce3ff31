import QtQuick
import QtTest
import org.vyr.quilt.impl as Quilt

TestCase {
    id: testCase
    name: "Positioner"
    width: 300
    height: 100
    visible: true
    when: windowShown

    // The application may run right to left (the test runs twice): every
    // expected x is given left to right and mirrored here.
    readonly property bool rtl: Qt.application.layoutDirection === Qt.RightToLeft

    // `width` is the unrounded width the layout computed, when it differs.
    function expectedX(control, item, x, width) {
        return rtl ? Math.round(control.width - (width ?? item.width) - x) : x
    }

    // Waits until every item of the control, its layout among them, has
    // finished its polish.
    function settle(control) {
        for (let round = 0; round < 3; ++round) {
            waitForItemPolished(control)
            for (let i = 0; i < control.children.length; ++i)
                waitForItemPolished(control.children[i])
        }
    }

    function compareGeometry(item, x, y, width, height) {
        compare(item.x, x, "x")
        compare(item.y, y, "y")
        compare(item.width, width, "width")
        compare(item.height, height, "height")
    }

    Component {
        id: iconAndLabel
        Item {
            id: control
            width: 200
            height: 40
            property alias icon: icon
            property alias label: label
            Quilt.Element.type: "Control"
            Quilt.Positioner.positionItems: [icon, label]
            Item {
                id: icon
                implicitWidth: 16
                implicitHeight: 16
                Quilt.Element.type: "Icon"
                Quilt.PositionedItem.source: Quilt.PositionerSource.Icon
            }
            Item {
                id: label
                implicitWidth: 50.4
                implicitHeight: 13
                Quilt.Element.type: "Label"
                Quilt.PositionedItem.source: Quilt.PositionerSource.Text
            }
        }
    }

    // An item counted at a size of the control's choosing, in place of
    // its own implicit size (a text input's follows its text); a size that
    // is no finite number, or a reset, counts the item's own again.
    function test_countedImplicitSize() {
        const control = createTemporaryObject(iconAndLabel, testCase)
        settle(control)
        const counted = control.label.Quilt.PositionedItem
        compare(counted.implicitWidth, -1)
        counted.implicitWidth = 80
        counted.implicitHeight = 20
        settle(control)
        compare(control.Quilt.Positioner.implicitWidth, 3 + 16 + 4 + 80 + 3)
        compare(control.Quilt.Positioner.implicitHeight, 2 + 20 + 2)
        compareGeometry(control.label, expectedX(control, control.label, 23), 10, 80, 20)
        compare(control.label.implicitWidth, 50.4)
        for (const size of [NaN, Infinity, undefined]) {
            counted.implicitWidth = size
            counted.implicitHeight = size
            settle(control)
            compare(control.Quilt.Positioner.implicitWidth, 77, String(size))
            compare(control.Quilt.Positioner.implicitHeight, 20, String(size))
        }
        compare(counted.implicitWidth, -1)
    }

    Component {
        id: spySignals
        SignalSpy {}
    }

    function test_placesFromStyle() {
        const control = createTemporaryObject(iconAndLabel, testCase)
        verify(control)
        settle(control)
        // Content box: padding 3 left and right, 2 top and bottom; spacing 4.
        compareGeometry(control.icon, expectedX(control, control.icon, 3), 12, 16, 16)
        // 50.4 wide becomes 51; a y of 13.5 rounds to 14.
        compareGeometry(control.label, expectedX(control, control.label, 23, 50.4), 14, 51, 13)
        compare(control.Quilt.Positioner.implicitWidth, 77)
        compare(control.Quilt.Positioner.implicitHeight, 20)
    }

    function test_implicitSize() {
        // Sized once created, before any polish: whoever creates the control
        // may read its size at once.
        const control = createTemporaryObject(iconAndLabel, testCase)
        compare(control.Quilt.Positioner.implicitWidth, 77)
        compare(control.Quilt.Positioner.implicitHeight, 20)
        const widthSpy = createTemporaryObject(spySignals, testCase,
                                               { target: control.Quilt.Positioner, signalName: "implicitWidthChanged" })
        const heightSpy = createTemporaryObject(spySignals, testCase,
                                                { target: control.Quilt.Positioner, signalName: "implicitHeightChanged" })
        settle(control)
        compare(widthSpy.count, 0)
        compare(heightSpy.count, 0)

        control.label.implicitWidth = 60
        settle(control)
        compare(control.Quilt.Positioner.implicitWidth, 86)
        compare(widthSpy.count, 1)
        compare(heightSpy.count, 1)

        // A pass that finds the same size says nothing.
        control.width = 250
        settle(control)
        compare(widthSpy.count, 1)
    }

    Component {
        id: sameAlignment
        Item {
            id: control
            width: 200
            height: 20
            property alias first: first
            property alias second: second
            Quilt.Element.type: "Control"
            Quilt.Positioner.positionItems: [first, second]
            Item {
                id: first
                implicitWidth: 10
                implicitHeight: 10
                Quilt.Element.type: "Plain"
            }
            Item {
                id: second
                implicitWidth: 20
                implicitHeight: 10
                Quilt.Element.type: "Plain"
            }
        }
    }

    function test_listOrder() {
        const control = createTemporaryObject(sameAlignment, testCase)
        settle(control)
        compare(control.first.x, expectedX(control, control.first, 3))
        compare(control.second.x, expectedX(control, control.second, 17))

        const spy = createTemporaryObject(spySignals, testCase,
                                          { target: control.Quilt.Positioner, signalName: "positionItemsChanged" })
        control.Quilt.Positioner.positionItems = [control.first, control.second]
        compare(spy.count, 0)
        control.Quilt.Positioner.positionItems = [control.second, control.first]
        compare(spy.count, 1)
        settle(control)
        compare(control.second.x, expectedX(control, control.second, 3))
        compare(control.first.x, expectedX(control, control.first, 27))
    }

    Component {
        id: mirroredControl
        Item {
            id: control
            width: 200
            height: 40
            property bool mirrored: true
            property alias icon: icon
            Quilt.Element.type: "Control"
            Quilt.Positioner.positionItems: [icon]
            Item {
                id: icon
                implicitWidth: 16
                implicitHeight: 16
                Quilt.Element.type: "Icon"
                Quilt.PositionedItem.source: Quilt.PositionerSource.Icon
            }
        }
    }

    function test_mirrored() {
        const control = createTemporaryObject(mirroredControl, testCase)
        settle(control)
        compare(control.icon.x, 200 - 16 - 3)

        // Not mirrored: the application's direction decides.
        control.mirrored = false
        settle(control)
        compare(control.icon.x, expectedX(control, control.icon, 3))

        // An explicit direction beats both.
        control.Quilt.Positioner.layoutDirection = Qt.RightToLeft
        settle(control)
        compare(control.icon.x, 200 - 16 - 3)
        control.Quilt.Positioner.layoutDirection = Qt.LeftToRight
        settle(control)
        compare(control.icon.x, 3)
    }

    function test_externalMoveUndone() {
        const control = createTemporaryObject(iconAndLabel, testCase)
        settle(control)
        control.icon.x = 100
        control.icon.y = 30
        settle(control)
        compare(control.icon.x, expectedX(control, control.icon, 3))
        compare(control.icon.y, 12)
    }

    Component {
        id: controlProperties
        Item {
            id: control
            width: 200
            height: 40
            // No other padding property: the missing sides are 0, not the style's.
            property real leftPadding: 10
            property real spacing: 6
            property alias icon: icon
            property alias label: label
            Quilt.Element.type: "Control"
            Quilt.Positioner.positionItems: [icon, label]
            Item {
                id: icon
                implicitWidth: 16
                implicitHeight: 16
                Quilt.Element.type: "Icon"
                Quilt.PositionedItem.source: Quilt.PositionerSource.Icon
            }
            Item {
                id: label
                implicitWidth: 50
                implicitHeight: 12
                Quilt.Element.type: "Label"
                Quilt.PositionedItem.source: Quilt.PositionerSource.Text
            }
        }
    }

    function test_controlProperties() {
        const control = createTemporaryObject(controlProperties, testCase)
        settle(control)
        // The paddings stay on their sides right to left: the icon starts
        // at the right edge, clear of nothing but the right padding (0).
        compareGeometry(control.icon, rtl ? 184 : 10, 12, 16, 16)
        compare(control.label.x, rtl ? 128 : 32)
        compare(control.Quilt.Positioner.implicitWidth, 82)
        compare(control.Quilt.Positioner.implicitHeight, 16)

        control.spacing = 2
        control.leftPadding = 0
        settle(control)
        compare(control.icon.x, rtl ? 184 : 0)
        compare(control.label.x, rtl ? 132 : 18)
    }

    Component {
        id: overrides
        Item {
            id: control
            width: 200
            height: 40
            property alias item: item
            Quilt.Element.type: "Control"
            Quilt.Positioner.positionItems: [item]
            Item {
                id: item
                implicitWidth: 16
                implicitHeight: 16
                Quilt.Element.type: "Icon"
            }
        }
    }

    function test_positionedItemSettings() {
        const control = createTemporaryObject(overrides, testCase)
        settle(control)
        // The layout group of "Icon" sets nothing: no alignment, not moved.
        compare(control.item.x, 0)
        compare(control.item.y, 0)

        control.item.Quilt.PositionedItem.source = Quilt.PositionerSource.Icon
        settle(control)
        compare(control.item.x, expectedX(control, control.item, 3))
        compare(control.item.y, 12)

        control.item.Quilt.PositionedItem.horizontalAlignment = Quilt.Alignment.End
        control.item.Quilt.PositionedItem.verticalAlignment = Quilt.Alignment.Start
        control.item.Quilt.PositionedItem.minimumWidth = 30
        settle(control)
        // The end column is as wide as the item's implicit width; the minimum
        // width grows the item beyond it.
        compareGeometry(control.item, expectedX(control, control.item, 181), 2, 30, 16)

        control.item.Quilt.PositionedItem.minimumWidth = undefined
        compare(control.item.Quilt.PositionedItem.minimumWidth, -1)
        control.item.Quilt.PositionedItem.horizontalAlignment = undefined
        compare(control.item.Quilt.PositionedItem.horizontalAlignment, Quilt.Alignment.Unspecified)
        settle(control)
        compareGeometry(control.item, expectedX(control, control.item, 3), 2, 16, 16)
    }

    Component {
        id: childPositioning
        Item {
            id: control
            width: 200
            height: 40
            property alias content: content
            property alias icon: icon
            property alias label: label
            property alias indicator: indicator
            Quilt.Element.type: "Control"
            Quilt.Positioner.positionItems: [content, indicator]
            Item {
                id: content
                Quilt.PositionedItem.positionChildren: true
                Item {
                    id: icon
                    implicitWidth: 16
                    implicitHeight: 16
                    Quilt.Element.type: "Icon"
                    Quilt.PositionedItem.source: Quilt.PositionerSource.Icon
                }
                Item {
                    id: label
                    implicitWidth: 50
                    implicitHeight: 12
                    Quilt.Element.type: "Label"
                    Quilt.PositionedItem.source: Quilt.PositionerSource.Text
                }
            }
            Item {
                id: indicator
                implicitWidth: 20
                implicitHeight: 20
                Quilt.Element.type: "Indicator"
            }
        }
    }

    Component {
        id: plainItem
        Item {
            implicitWidth: 30
            implicitHeight: 10
            Quilt.Element.type: "Plain"
        }
    }

    function test_positionChildren() {
        const control = createTemporaryObject(childPositioning, testCase)
        settle(control)
        // The indicator takes the item container's end column.
        compareGeometry(control.indicator, expectedX(control, control.indicator, 180), 10, 20, 20)
        compare(control.icon.x, expectedX(control, control.icon, 3))
        compare(control.label.x, expectedX(control, control.label, 23))

        // A child that joins later is laid out; Plain sorts before the label.
        const extra = createTemporaryObject(plainItem, control.content)
        settle(control)
        compare(extra.x, expectedX(control, extra, 23))
        compare(control.label.x, expectedX(control, control.label, 57))

        // One that leaves is let go.
        control.label.parent = testCase
        settle(control)
        control.label.x = 7
        settle(control)
        compare(control.label.x, 7)

        // Removing the parent lets go of exactly its current children.
        control.Quilt.Positioner.positionItems = [control.indicator]
        settle(control)
        control.icon.x = 5
        extra.x = 9
        control.indicator.x = 0
        settle(control)
        compare(control.icon.x, 5)
        compare(extra.x, 9)
        compare(control.indicator.x, expectedX(control, control.indicator, 180))
        control.label.parent = control.content
    }

    Component {
        id: troubles
        Item {
            id: control
            width: 200
            height: 40
            property alias unmatched: unmatched
            property alias unaligned: unaligned
            property alias last: last
            property Item doomed
            Quilt.Element.type: "Control"
            Item {
                id: unmatched
                implicitWidth: 10
                implicitHeight: 10
                Quilt.Element.type: "NoRuleMatchesThis"
            }
            Item {
                id: unaligned
                implicitWidth: 10
                implicitHeight: 10
                Quilt.Element.type: "Unaligned"
            }
            Item {
                id: last
                implicitWidth: 20
                implicitHeight: 10
                Quilt.Element.type: "Plain"
            }
        }
    }

    function test_troublesomeItems() {
        const control = createTemporaryObject(troubles, testCase)
        const doomed = plainItem.createObject(control)
        control.Quilt.Positioner.positionItems = [control.unmatched, doomed, control.unaligned, control.last]
        ignoreWarning(/Alignment Quilt::Properties::Alignment::Unspecified not supported for horizontal alignment, item .* will use Start alignment/)
        settle(control)
        compare(doomed.x, expectedX(control, doomed, 3))
        compare(control.unaligned.x, expectedX(control, control.unaligned, 37))
        compare(control.last.x, expectedX(control, control.last, 51))
        compare(control.unmatched.x, 0)

        doomed.destroy()
        wait(0)
        ignoreWarning(/Alignment Quilt::Properties::Alignment::Unspecified not supported/)
        settle(control)
        compare(control.unaligned.x, expectedX(control, control.unaligned, 3))
        compare(control.last.x, expectedX(control, control.last, 17))
        // The list reads the destroyed entry as null and a new list goes through.
        compare(control.Quilt.Positioner.positionItems.length, 4)
        control.Quilt.Positioner.positionItems = [control.last]
        settle(control)
        compare(control.last.x, expectedX(control, control.last, 3))
    }

    function test_withoutItem() {
        // An attachee that is no item: the positioner exists and positions nothing.
        const object = Qt.createQmlObject("import QtQml; import org.vyr.quilt.impl as Quilt; QtObject { property real w: Quilt.Positioner.implicitWidth }", testCase)
        verify(object)
        compare(object.w, -1)
        object.destroy()
    }
}
