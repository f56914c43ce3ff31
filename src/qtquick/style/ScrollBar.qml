import QtQuick
import QtQuick.Templates as T
import org.vyr.quilt.impl as Quilt

T.ScrollBar {
    id: control

    Quilt.Style.applied: "padding insets"
    Quilt.Element.type: "ScrollBar"
    Quilt.Element.stateProperties: "hovered activeFocus visualFocus pressed enabled"
    Quilt.Element.hintFlags: ({
        "horizontal": control.horizontal,
        "vertical": !control.horizontal,
        "noninteractive": !control.interactive
    })

    hoverEnabled: Application.styleHints.useHoverEffects

    // A bar the style gives no length is at least as long as it is thick,
    // room for the shortest handle (`minimumSize`), rather than nothing.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            horizontal ? implicitBackgroundHeight + topInset + bottomInset : 0)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             horizontal ? 0 : implicitBackgroundWidth + leftInset + rightInset)

    // The handle is never shorter than the bar is thick.
    minimumSize: horizontal ? height / width : width / height

    // Visible by its policy alone: a scroll view or flickable that takes the
    // bar over hides it itself where the content fits. A bar with nothing to
    // show is faded below, not hidden, so that it can still be hovered,
    // pressed and touched.
    visible: control.policy !== T.ScrollBar.AlwaysOff

    // A bar shows while it is in use (the template's `active`: the view
    // moves, or the bar is pressed or hovered) and while there is something
    // to scroll, and fades shortly after, so that the rest of the time it
    // draws nothing, as Qt's own bars do; a scroll view's bars too, in the
    // room the view keeps for them.
    readonly property bool __resting: control.policy === T.ScrollBar.AsNeeded
                                      && !(control.active && control.size > 0.0 && control.size < 1.0)

    states: State {
        name: "shown"
        when: !control.__resting
        PropertyChanges {
            target: control.contentItem
            opacity: 1
        }
        PropertyChanges {
            target: control.background
            opacity: 1
        }
    }
    transitions: Transition {
        from: "shown"
        SequentialAnimation {
            PauseAnimation {
                duration: 800 * control.Quilt.StyleHints.animationSpeedMultiplier
            }
            NumberAnimation {
                targets: [control.contentItem, control.background]
                property: "opacity"
                duration: 200 * control.Quilt.StyleHints.animationSpeedMultiplier
            }
        }
    }

    contentItem: Quilt.StyledRectangle {
        opacity: 0
        Quilt.Element.type: "Handle"
        Quilt.Element.states.hovered: control.hovered
        Quilt.Element.states.activeFocus: control.activeFocus
        Quilt.Element.states.visualFocus: control.visualFocus
        Quilt.Element.states.pressed: control.pressed
        Quilt.Element.states.enabled: control.enabled
    }

    background: Quilt.StyledRectangle {
        opacity: 0
    }

    // A middle press or drag centres the handle under the pointer; every
    // other button passes through to the template. It acts on a bar that
    // takes no other input too, but leaves the pointer's shape to what lies
    // below such a bar (a text area's text cursor), as Qt's passive bars do.
    MouseArea {
        anchors.fill: parent
        cursorShape: control.interactive ? Qt.ArrowCursor : undefined
        acceptedButtons: Qt.MiddleButton

        function positionFromMouse(mouse: var): real {
            const ratio = control.horizontal ? mouse.x / width : mouse.y / height
            return Math.min(1 - control.size, Math.max(0, ratio - control.size / 2))
        }

        function follow(mouse: var) {
            if (mouse.buttons & Qt.MiddleButton) {
                control.position = positionFromMouse(mouse)
                mouse.accepted = true
            } else {
                mouse.accepted = false
            }
        }

        onPressed: mouse => follow(mouse)
        onPositionChanged: mouse => follow(mouse)
        onReleased: mouse => mouse.accepted = false
    }
}
