#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "quickimplglobal.h"

class QQuickItem;

namespace Quilt::Quick
{
// What QML cannot ask an item about its geometry.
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
};
} // namespace Quilt::Quick
