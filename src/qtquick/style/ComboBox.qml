pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

T.ComboBox {
    id: control

    // The popup's list. A component of its own because it names itself: an
    // id anywhere inside the popup would make QML build the popup with the
    // combo box instead of on its first use.
    component EntryList: ListView {
        id: list

        required property T.ComboBox control

        // Only the delegates made for the visible range are measured.
        implicitWidth: {
            let widest = 0
            for (const child of contentItem.children) {
                if (child.visible)
                    widest = Math.max(widest, child.implicitWidth)
            }
            return widest
        }
        implicitHeight: contentHeight
        model: control.delegateModel
        currentIndex: control.highlightedIndex
        highlightMoveDuration: 0
        clip: true
        boundsBehavior: ListView.StopAtBounds

        // Laid out at once, not at the next polish: the popup opens at the
        // height of its entries, and one whose entries went is as high as
        // none, from the frame it opens in.
        Component.onCompleted: forceLayout()
        onCountChanged: forceLayout()

        add: Transition {
            PropertyAction { property: "width"; value: list.width }
        }
        populate: Transition {
            PropertyAction { property: "width"; value: list.width }
        }
    }

    Quilt.Style.applied: "padding insets spacing font"
    Quilt.Element.type: "ComboBox"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed:down enabled"
    Quilt.Element.hintFlags: ({
        "flat": control.flat,
        "editable": control.editable,
        "changed": false
    })

    hoverEnabled: Application.styleHints.useHoverEffects

    // A hidden indicator or icon takes neither its width nor a spacing.
    implicitWidth: {
        let content = implicitContentWidth + leftPadding + rightPadding
        if (indicator?.visible)
            content += spacing + implicitIndicatorWidth
        if (icon.visible)
            content += spacing + icon.implicitWidth
        return Math.max(implicitBackgroundWidth + leftInset + rightInset, Quilt.Positioner.implicitWidth, content)
    }
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, Quilt.Positioner.implicitHeight)

    wheelEnabled: true
    implicitContentWidthPolicy: T.ComboBox.WidestText

    Quilt.Positioner.positionItems: [contentItem, icon, indicator]

    contentItem: T.TextField {
        Quilt.PositionedItem.source: Quilt.PositionerSource.Text
        // An editor takes the room that the other parts leave, so that a
        // press anywhere beside them edits the text under a text cursor.
        Quilt.PositionedItem.horizontalAlignment: control.editable ? Quilt.Alignment.Fill
                                                                   : Quilt.Alignment.Unspecified

        implicitWidth: Math.max(contentWidth, 1)
        // One line high even without text.
        implicitHeight: Math.max(contentHeight, lineMetrics.height)
        clip: true
        color: control.Quilt.Style.properties.text.color ?? control.palette.text
        text: control.editable ? control.editText : control.displayText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        // The control's font, its style's parts included.
        font: control.Quilt.Style.shownFont
        horizontalAlignment: Qt.AlignLeft
        selectByMouse: control.selectTextByMouse
        selectionColor: control.palette.highlight
        selectedTextColor: control.palette.highlightedText
    }

    // Outside the editor: an id inside it would make QML build the editor
    // before the application's `editable` is set, and the template connects
    // an editor made then to nothing of its editing (its validator's
    // `acceptableInput` among it).
    FontMetrics {
        id: lineMetrics
        font: control.font
    }

    Quilt.Icon {
        id: icon

        // The template makes the editor after the icon, which would stack it
        // above the icon wherever the two meet.
        z: 1
        Quilt.PositionedItem.source: Quilt.PositionerSource.Icon

        implicitWidth: control.Quilt.Style.properties.icon.width ?? 0
        implicitHeight: control.Quilt.Style.properties.icon.height ?? 0
        name: control.Quilt.StyleHints.iconName
        source: control.Quilt.StyleHints.iconSource
        color: control.Quilt.Style.properties.icon.color
        visible: (name !== "" || source.toString() !== "") && (control.Quilt.Style.properties.display.visible ?? true)
        opacity: control.Quilt.Style.properties.display.opacity ?? 1.0
    }

    indicator: Quilt.StyledIcon {
        // Its own Style's icon, sized by the layout size, shown and faded
        // by the display group.
        Quilt.Element.type: "Indicator"
    }

    background: Quilt.StyledRectangle {}

    delegate: ItemDelegate {
        required property var model
        required property int index

        width: ListView.view?.width
        text: model[control.textRole]
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        LayoutMirroring.enabled: control.mirrored
    }

    // Nothing in the popup may carry an id (see EntryList).
    popup: Popup {
        Quilt.Element.hintFlags: ({
            "combobox": true
        })

        y: control.height
        implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
        // A list without entries laid out (an empty model, or one the popup
        // has not shown yet) makes no box at all, not an empty frame.
        implicitHeight: (contentItem?.contentItem?.contentHeight ?? 0) > 0
                        ? Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                   contentItem.implicitHeight + topPadding + bottomPadding)
                        : 0
        width: Math.max(control.width, implicitWidth)
        height: Math.min(implicitHeight, control.Window.height)
        margins: 0

        contentItem: ScrollView {
            // The list is the scroll view's content item.
            implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
            implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

            EntryList {
                control: control
            }
        }
    }
}
