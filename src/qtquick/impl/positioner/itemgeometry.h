#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "quickimplglobal.h"

class QQuickItem;

namespace Quilt::Quick
{
// What QML cannot ask an item about its geometry and its visibility.
class QUILT_QUICK_EXPORT ItemGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ItemGeometry(QObject* parent = nullptr);
    ~ItemGeometry() override;

    // Whether the item has a width of its own (a value or a binding someone
    // gave it) rather than one that follows its implicit width or that a
    // container sets without claiming it, as the templates' bars do.
    Q_INVOKABLE bool hasWidth(QQuickItem* item) const;
    // Whether the item's own `visible` shows it, whatever its ancestors do:
    // an item in a closed popup or on a hidden page is not visible, yet it
    // is laid out and measured. QML is told of the item's visibility only as
    // it shows or hides, so a binding also reads what hides its ancestors.
    Q_INVOKABLE bool explicitlyVisible(QQuickItem* item) const;
};
} // namespace Quilt::Quick
