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
    QObject::disconnect(m_displayChanged);
    m_control = control;
    m_property = -1;
    if (control) {
        const QMetaObject* meta = control->metaObject();
        m_property = meta->indexOfProperty("display");
        static const int slot = staticMetaObject.indexOfSlot("readDisplay()");
        if (m_property >= 0) {
            if (const int notify = meta->property(m_property).notifySignalIndex(); notify >= 0) {
                m_displayChanged = QMetaObject::connect(control, notify, this, slot);
            }
        }
    }
    readDisplay();
    Q_EMIT controlChanged();
}

void DisplayAttribute::readDisplay()
{
    if (!m_control) {
        resetValue();
        return;
    }
    // The values of the buttons' Display enumeration.
    int display = -1;
    if (m_property >= 0) {
        bool ok = false;
        display = m_control->metaObject()->property(m_property).read(m_control).toInt(&ok);
        if (!ok) {
            display = -1;
        }
    }
    switch (display) {
    case 0:
        setValue(QStringLiteral("icon-only"));
        break;
    case 1:
        setValue(QStringLiteral("text-only"));
        break;
    case 3:
        setValue(QStringLiteral("text-under-icon"));
        break;
    default:
        setValue(QStringLiteral("text-beside-icon"));
        break;
    }
}
} // namespace Quilt::Quick
