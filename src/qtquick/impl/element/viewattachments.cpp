/*
 * Lets script fetch the ListView attachment an item already has, without creating one, and marks
 * that attachment as owned by C++ so the engine's collector leaves it alone.
 */
#include "viewattachments.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/private/qquicklistview_p.h>

namespace Quilt::Quick
{
ViewAttachments::ViewAttachments(QObject* parent)
    : QObject(parent)
{ }

QObject* ViewAttachments::listOf(QObject* item) const
{
    if (!item) {
        return nullptr;
    }
    // Found once and reused; it stays null and is retried while the lookup fails.
    static QQmlAttachedPropertiesFunc function = nullptr;
    if (!function) {
        function = qmlAttachedPropertiesFunction(item, &QQuickListView::staticMetaObject);
    }
    // False asks only for an existing attachment, so an item outside any list view gives null.
    QObject* attached = function ? qmlAttachedPropertiesObject(item, function, false) : nullptr;
    if (attached) {
        // Its item's, whatever script does with it.
        QQmlEngine::setObjectOwnership(attached, QQmlEngine::CppOwnership);
    }
    return attached;
}
} // namespace Quilt::Quick
