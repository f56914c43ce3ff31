/*
 * Copies a QWheelEvent's position, deltas, buttons, modifiers and inversion into the QML-facing
 * object, with the flag sets stored as plain ints.
 */
#include "wheel/quiltwheelevent_p.h"

#include <QWheelEvent>

QuiltWheelEvent::QuiltWheelEvent(QObject* parent)
    : QObject(parent)
{ }

QuiltWheelEvent::~QuiltWheelEvent() = default;

void QuiltWheelEvent::initializeFromEvent(const QWheelEvent& event)
{
    m_x = event.position().x();
    m_y = event.position().y();
    m_angleDelta = event.angleDelta();
    m_pixelDelta = event.pixelDelta();
    m_buttons = int(event.buttons());
    m_modifiers = int(event.modifiers());
    m_inverted = event.inverted();
    // Each event starts unaccepted, so QML has to accept every event anew.
    m_accepted = false;
}
