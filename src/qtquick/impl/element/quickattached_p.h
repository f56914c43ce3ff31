#pragma once

#include <QtQml/private/qqmldata_p.h>
#include <QtQml/QQmlEngine>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuickControls2/QQuickAttachedPropertyPropagator>

namespace Quilt::Quick::detail
{
// The key under which the QML engine files the attached objects of T: the
// same function pointer that QML_ATTACHED registers, so that lookups from C++
// find the objects a document created and the other way round.
template<typename T> QQmlAttachedPropertiesFunc attachedFunction()
{
    return reinterpret_cast<QQmlAttachedPropertiesFunc>(&T::qmlAttachedProperties);
}

template<typename T> T* attachedObject(QObject* object, bool create)
{
    if (!object) {
        return nullptr;
    }
    return qobject_cast<T*>(qmlAttachedPropertiesObject(object, attachedFunction<T>(), create));
}

// Without an attached ancestor the propagator falls back to an object it
// attaches to the QML engine. That object describes nothing: it must not head
// chains, hand out styles or count as anyone's parent.
inline bool isEngineAttached(const QObject* attached)
{
    return attached && qobject_cast<const QQmlEngine*>(attached->parent());
}

template<typename T> T* attachedParent(const QQuickAttachedPropertyPropagator* attached)
{
    QQuickAttachedPropertyPropagator* parent = attached->attachedParent();
    if (!parent || isEngineAttached(parent)) {
        return nullptr;
    }
    return qobject_cast<T*>(parent);
}

// Whether `object` is on its way out: destroyed from script (deleted when
// the event loop comes round), in its destructor, or owned by an object that
// is. An item torn down loses its parent, and so do its children one by one
// while their owner deletes them: a new query then would re-evaluate every
// binding to the style of parts whose control is already gone for script.
inline bool inTeardown(const QObject* object)
{
    for (; object; object = object->parent()) {
        if (QQmlData::wasDeleted(object)) {
            return true;
        }
        if (const auto* item = qobject_cast<const QQuickItem*>(object);
            item && QQuickItemPrivate::get(item)->inDestructor) {
            return true;
        }
    }
    return false;
}

// Whether `item` is shown by its own visible property; an item hidden only
// through an ancestor (a popup not open yet, a page not shown) still counts.
inline bool explicitlyVisible(const QQuickItem* item)
{
    return QQuickItemPrivate::get(item)->explicitVisible;
}
} // namespace Quilt::Quick::detail
