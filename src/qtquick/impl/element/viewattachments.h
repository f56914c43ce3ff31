#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "quickimplglobal.h"

namespace Quilt::Quick
{
// The attachment a list view gives each row it makes, asked without making
// one where there is none. A view's row holds it from its creation to its
// end: a delegate that finds it needs not look at its parent, which the view
// takes away as it releases the row, so that a binding that asks here is
// not run again for every row that leaves its view.
class QUILT_QUICK_EXPORT ViewAttachments : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ViewAttachments(QObject* parent = nullptr);

    // The `ListView` attachment of `item`, null where it has none.
    Q_INVOKABLE QObject* listOf(QObject* item) const;
};
} // namespace Quilt::Quick
