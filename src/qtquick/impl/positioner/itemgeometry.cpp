#include "itemgeometry.h"

#include "element/quickattached_p.h"

#include <QtQuick/private/qquickitem_p.h>

namespace Quilt::Quick
{
ItemGeometry::ItemGeometry(QObject* parent)
    : QObject(parent)
{ }

ItemGeometry::~ItemGeometry() = default;

bool ItemGeometry::hasWidth(QQuickItem* item) const
{
    return item && QQuickItemPrivate::get(item)->widthValid();
}
bool ItemGeometry::explicitlyVisible(QQuickItem* item) const
{
    return item && detail::explicitlyVisible(item);
}
} // namespace Quilt::Quick
