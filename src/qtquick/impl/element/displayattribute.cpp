/*
 * Backs the QML type ButtonDisplayAttribute. setControl finds the control's display property and
 * connects that property's change signal, by index, to readDisplay. readDisplay reads the property
 * and stores the keyword that valueFor gives as the attribute's value.
 */
#include "displayattribute.h"

#include <QtCore/QMetaProperty>

namespace Quilt::Quick
{
DisplayAttribute::DisplayAttribute(QObject* parent)
    : ElementAttribute(parent)
{
    setName(QStringLiteral("display"));
}

DisplayAttribute::~DisplayAttribute() = default;

QObject* DisplayAttribute::control() const
{
    return m_control;
}

void DisplayAttribute::setControl(QObject* control)
{
    if (control == m_control) {
        return;
    }
    // Drops the old control's connection first, so that only the current control's signal triggers
    // a read.
    QObject::disconnect(m_displayChanged);
    m_control = control;
    m_property = -1;
    if (control) {
        const QMetaObject* meta = control->metaObject();
        m_property = meta->indexOfProperty("display");
        // The slot's index is looked up once and shared by every instance.
        static const int slot = staticMetaObject.indexOfSlot("readDisplay()");
        if (m_property >= 0) {
            // A property without a notify signal is read once, here, and its later changes are not
            // followed.
            if (const int notify = meta->property(m_property).notifySignalIndex(); notify >= 0) {
                m_displayChanged = QMetaObject::connect(control, notify, this, slot);
            }
        }
    }
    // Reads at once, so the value matches the new control, or is reset when the control is null.
    readDisplay();
    Q_EMIT controlChanged();
}

void DisplayAttribute::readDisplay()
{
    // Also true once the QPointer has cleared after the control was destroyed; the reset value is
    // invalid, which leaves the attribute out.
    if (!m_control) {
        resetValue();
        return;
    }
    // The values of the buttons' Display enumeration.
    int display = -1;
    if (m_property >= 0) {
        bool ok = false;
        // A value that does not convert to int reads as -1.
        display = m_control->metaObject()->property(m_property).read(m_control).toInt(&ok);
        if (!ok) {
            display = -1;
        }
    }
    setValue(valueFor(display));
}

QString DisplayAttribute::valueFor(int display)
{
    // Only 0, 1 and 3 have keywords of their own; 2, -1 and any other value give text-beside-icon.
    switch (display) {
    case 0:
        return QStringLiteral("icon-only");
    case 1:
        return QStringLiteral("text-only");
    case 3:
        return QStringLiteral("text-under-icon");
    default:
        return QStringLiteral("text-beside-icon");
    }
}
} // namespace Quilt::Quick
