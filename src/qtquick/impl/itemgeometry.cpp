/*
 * Tells QML whether an item's width was set explicitly, using Qt Quick's private item data; a null
 * item gives false.
 */
#include "itemgeometry.h"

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
} // namespace Quilt::Quick
