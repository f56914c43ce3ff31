#include "itemgeometry.h"

#include "element/quickattached_p.h"

#include <QtCore/QMetaProperty>
#include <QtQuick/QQuickItem>

#include <QtQuick/private/qquickitem_p.h>

#include <vector>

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

namespace
{
// A property of an item read by name, its index looked up once per class:
// a QML type's meta-object walks every property of its document and its
// bases for a name. A meta-object goes with its engine and another may be
// made at its address: an index stands while it names the property read.
QVariant readByName(const QObject* object, const QByteArray& name)
{
    struct Known
    {
        const QMetaObject* meta;
        QByteArray name;
        int index;
    };
    thread_local std::vector<Known> known;
    const QMetaObject* meta = object->metaObject();
    for (const Known& k : known) {
        if (k.meta == meta && k.name == name) {
            if (k.index < 0) {
                return {};
            }
            const QMetaProperty property = meta->property(k.index);
            if (k.index < meta->propertyCount() && name == property.name()) {
                return property.read(object);
            }
            break;
        }
    }
    std::erase_if(known, [&](const Known& k) { return k.meta == meta && k.name == name; });
    if (known.size() >= 32) {
        known.erase(known.begin());
    }
    const int index = meta->indexOfProperty(name.constData());
    known.push_back({ meta, name, index });
    return index < 0 ? QVariant() : meta->property(index).read(object);
}
} // namespace

qreal ItemGeometry::largestOfShown(QQuickItem* container, const QString& property) const
{
    if (!container) {
        return 0;
    }
    const QByteArray name = property.toLatin1();
    qreal largest = 0;
    const auto children = container->childItems();
    for (const QQuickItem* child : children) {
        if (!detail::explicitlyVisible(child)) {
            continue;
        }
        bool ok = false;
        const qreal value = readByName(child, name).toReal(&ok);
        if (ok && value > largest) {
            largest = value;
        }
    }
    return largest;
}

bool ItemGeometry::anyShownWithShownPart(QQuickItem* container, const QString& part) const
{
    if (!container) {
        return false;
    }
    const QByteArray name = part.toLatin1();
    const auto children = container->childItems();
    for (const QQuickItem* child : children) {
        if (!detail::explicitlyVisible(child)) {
            continue;
        }
        const auto* item = readByName(child, name).value<QQuickItem*>();
        if (item && detail::explicitlyVisible(item)) {
            return true;
        }
    }
    return false;
}
} // namespace Quilt::Quick
