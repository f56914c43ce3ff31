import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

T.MenuItem {
    id: control

    Quilt.Style.applied: "padding insets spacing font icon"
    Quilt.Element.type: "MenuItem"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed:down checked enabled highlighted"
    Quilt.Element.hintFlags: ({
        "exclusive": control.autoExclusive
                     || (control.action ? (control.action.T.ActionGroup.group?.exclusive ?? false)
                                        : (control.T.ButtonGroup.group?.exclusive ?? false)),
        "with-submenu": control.subMenu !== null
    })

    Quilt.Mnemonics.enabled: enabled && visible
    Quilt.Mnemonics.controlType: Quilt.Mnemonics.MenuItem
    Quilt.Mnemonics.label: control.text

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    // An item the application hides leaves no gap in its menu; one hidden
    // only by its closed menu keeps its height, so that the menu measures
    // itself before it opens and opens laid out.
    implicitHeight: visible || (!(control.menu?.visible ?? false) && Quilt.ItemGeometry.explicitlyVisible(control))
                    ? Math.max(implicitBackgroundHeight + topInset + bottomInset,
                               implicitIndicatorHeight + topPadding + bottomPadding,
                               implicitContentHeight + topPadding + bottomPadding)
                    : 0

    hoverEnabled: Application.styleHints.useHoverEffects

    // Laid out as the other controls are: mirrored, and right to left in an
    // application laid out so (a right-to-left locale, `-reverse`).
    readonly property bool __rightToLeft: control.mirrored || Application.layoutDirection === Qt.RightToLeft

    // Every item of a menu starts its text where the widest check column and
    // icon of that menu end; an icon above the text takes no column.
    implicitTextPadding: (checkable ? (control.indicator?.implicitWidth ?? 0) : 0)
                         + (icon.beside ? icon.width : 0)
                         + (icon.beside && checkable ? 2 * control.spacing : control.spacing)

    // The template does not signal every change of the menu's text padding.
    Component.onCompleted: Qt.callLater(control.textPaddingChanged)

    // The menu's text padding, the same closed as open; an item outside any
    // menu has no menu to line up with and takes its own, clear of its check
    // box and icon.
    readonly property real __textPadding: control.menu
        ? Math.max(control.textPadding, control.menu.contentItem?.textPadding ?? 0)
        : control.implicitTextPadding

    contentItem: Item {
        // The anchors and alignments below are written left to right.
        LayoutMirroring.enabled: control.__rightToLeft
        LayoutMirroring.childrenInherit: true

        // A text the item does not show takes no room, as in Qt's own
        // styles: an icon-only item is as narrow as its icon lets it be.
        implicitWidth: (control.display !== T.AbstractButton.IconOnly
                        ? Math.max(Math.ceil(text.implicitWidth), icon.under ? icon.implicitWidth : 0) : 0)
                       + control.__textPadding
                       + ((control.menu?.contentItem?.hasAnySubmenu ?? false) ? control.spacing + (control.arrow?.width ?? 0) : 0)
                       + shortcut.spacing + Math.ceil(shortcut.implicitWidth)
        implicitHeight: icon.under ? icon.implicitHeight + control.spacing + text.implicitHeight
                                   : Math.max(icon.implicitHeight, text.implicitHeight)

        Quilt.Icon {
            id: icon
            // A picture from a file shows as a themed one does; a text-only
            // item keeps no room for one.
            readonly property bool shown: (name !== "" || `${source}` !== "")
                                          && control.display !== T.AbstractButton.TextOnly
            // Above the text, centred on it, or before it in its own column.
            readonly property bool under: shown && control.display === T.AbstractButton.TextUnderIcon
            readonly property bool beside: shown && !under
            control: control
            // The application's icon.color tints a picture from a file too,
            // as Qt's own styles tint it.
            tintsFiles: true
            // Placed, not anchored: anchors switched over as `display`
            // changes would hold the icon at both ends for a moment and
            // stretch it. The text's lines start at its end right to left.
            readonly property real textStart: control.__rightToLeft
                                              ? text.x + text.width - Math.min(text.contentWidth, text.width)
                                              : text.x
            x: under ? textStart + (Math.min(text.contentWidth, text.width) - implicitWidth) / 2
                     : control.__rightToLeft ? text.x + text.width + control.spacing
                                             : text.x - control.spacing - implicitWidth
            y: under ? 0 : (parent.height - implicitHeight) / 2
            visible: shown
        }

        Text {
            id: text
            visible: control.display !== T.AbstractButton.IconOnly
            anchors.fill: parent
            anchors.leftMargin: control.__textPadding
            anchors.topMargin: icon.under ? icon.implicitHeight + control.spacing : 0
            // Beside a shortcut the text may run up to the content's end and
            // is elided there.
            anchors.rightMargin: shortcut.visible || !(control.menu?.contentItem?.hasAnySubmenu ?? false)
                                 ? 0 : (control.arrow?.implicitWidth ?? 0) + control.spacing
            // Laid out, and elided again at every resize, over its whole
            // length, though no screen shows more than a few thousand
            // characters of a line: a longer one keeps its first 4,096.
            text: {
                const label = control.Quilt.Mnemonics.richTextLabel ?? control.text
                return label.length > 4096 ? label.slice(0, 4096) : label
            }
            font: control.font
            color: control.Quilt.Style.properties.text.color ?? control.palette.text
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }

        Text {
            id: shortcut

            readonly property real spacing: Quilt.Style.properties.layout.spacing ?? 0

            Quilt.Element.type: "ShortcutText"
            Quilt.Element.states.hovered: control.hovered
            Quilt.Element.states.activeFocus: control.activeFocus
            Quilt.Element.states.visualFocus: control.visualFocus
            Quilt.Element.states.pressed: control.down
            Quilt.Element.states.checked: control.checked
            Quilt.Element.states.enabled: control.enabled
            Quilt.Element.states.highlighted: control.highlighted

            anchors.fill: parent
            anchors.leftMargin: control.__textPadding
            // Every item keeps the arrow's room as soon as one visible item
            // of the menu shows its arrow.
            anchors.rightMargin: (control.menu?.contentItem?.hasAnySubmenu ?? false)
                                 ? (control.arrow?.implicitWidth ?? 0) + control.spacing : 0
            visible: control.action !== null && control.action.shortcut !== undefined
                     && (Quilt.Style.properties.display.visible ?? true)
            text: visible ? itemShortcut.nativeText : ""
            font: control.font
            color: Quilt.Style.properties.text.color ?? control.palette.text
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            opacity: Quilt.Style.properties.display.opacity ?? 1

            // Only for its native text: the action handles its own shortcut,
            // and an enabled second registration of the same sequence would
            // take every other press from it. A list, since a standard key
            // may stand for several sequences; the text shows the first.
            Shortcut {
                id: itemShortcut
                enabled: false
                sequences: shortcut.visible && control.action ? [control.action.shortcut] : []
            }
        }
    }

    indicator: Quilt.StyledRectangle {
        Quilt.Element.type: "Indicator"
        x: control.__rightToLeft ? control.width - width - control.rightPadding : control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: Quilt.Style.properties.layout.width ?? 0
        implicitHeight: Quilt.Style.properties.layout.height ?? 0
        visible: control.checkable && (Quilt.Style.properties.display.visible ?? true)
        opacity: Quilt.Style.properties.display.opacity ?? 1
    }

    arrow: Quilt.Icon {
        Quilt.Element.type: "Arrow"
        x: control.__rightToLeft ? control.leftPadding : control.width - width - control.rightPadding
        y: (control.height - height) / 2
        implicitWidth: Quilt.Style.properties.layout.width ?? 0
        implicitHeight: Quilt.Style.properties.layout.height ?? 0
        name: Quilt.Style.properties.icon.name
        color: Quilt.Style.properties.icon.color
        visible: control.subMenu !== null && (Quilt.Style.properties.display.visible ?? true)
        opacity: Quilt.Style.properties.display.opacity ?? 1
        // Style sheets name the arrow as it points left to right: right to
        // left it points the other way, where the sub-menu opens.
        transform: Scale {
            origin.x: control.arrow ? control.arrow.width / 2 : 0
            xScale: control.__rightToLeft ? -1 : 1
        }
    }

    background: Quilt.StyledRectangle {}
}
