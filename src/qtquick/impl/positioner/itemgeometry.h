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
    // Over the child items of `container` that their own `visible` shows:
    // the largest value of their number property `property` (0 when none
    // has it), and whether any of them has an item property `part` that its
    // own `visible` shows too. One call walks the children, where a binding
    // that asked explicitlyVisible() of each child would call out once per
    // child; the binding reads what it depends on itself.
    Q_INVOKABLE qreal largestOfShown(QQuickItem* container, const QString& property) const;
    Q_INVOKABLE bool anyShownWithShownPart(QQuickItem* container, const QString& part) const;
};
} // namespace Quilt::Quick
