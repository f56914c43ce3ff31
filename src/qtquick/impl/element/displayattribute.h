#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "elementhint.h"
#include "quickimplglobal.h"

namespace Quilt::Quick
{
// The attribute "display": how a button shows its icon and its text
// ("icon-only", "text-only", "text-beside-icon", "text-under-icon"). It
// follows the control's `display` through its change signal: every button
// and delegate has one, and a binding of its own cost each a script
// context. Without a control its value is undefined, which leaves the
// attribute out; a value outside the enumeration, or a control without the
// property, shows both, as the content item does.
class QUILT_QUICK_EXPORT DisplayAttribute : public ElementAttribute
{
    Q_OBJECT
    Q_PROPERTY(QObject* control READ control WRITE setControl NOTIFY controlChanged FINAL)
    QML_NAMED_ELEMENT(ButtonDisplayAttribute)

public:
    explicit DisplayAttribute(QObject* parent = nullptr);
    ~DisplayAttribute() override;

    QObject* control() const;
    void setControl(QObject* control);

    // The value for a button's `display`, or for -1 (no such property).
    static QString valueFor(int display);

Q_SIGNALS:
    void controlChanged();

private Q_SLOTS:
    void readDisplay();

private:
    QPointer<QObject> m_control;
    QMetaObject::Connection m_displayChanged;
    int m_property = -1;
};
} // namespace Quilt::Quick
