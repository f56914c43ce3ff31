/*
 * Holds one item's positioner settings, attached from QML: the style group that aligns it,
 * alignment overrides, minimum sizes, implicit-size overrides and whether its children are
 * positioned in its place. A setter that changes a value sends a PositionedItemChangedEvent to
 * this object, which event() passes on to the item this object is attached to; the layout filters
 * that item's events and marks itself dirty. positionChildren alone sends no event and emits no
 * signal. implicitSizeOf() merges the overrides with the item's own implicit size for each pass.
 */
#include "positioneditem.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <cmath>

namespace Quilt::Quick
{
PositionedItem::PositionedItem(QObject* parent)
    : QObject(parent)
{ }

PositionedItem::~PositionedItem() = default;

PositionedItem* PositionedItem::qmlAttachedProperties(QObject* object)
{
    // The attached object's parent is the item, which is where event() forwards change events.
    return new PositionedItem(object);
}

bool PositionedItem::positionChildren() const
{
    return m_positionChildren;
}

void PositionedItem::setPositionChildren(bool positionChildren)
{
    // No event and no signal: Positioner::addItem() reads this once, so a later change takes
    // effect only when the item is removed and added again.
    m_positionChildren = positionChildren;
}

PositionerSource::Source PositionedItem::source() const
{
    return m_source;
}

void PositionedItem::setSource(PositionerSource::Source source)
{
    if (m_source == source) {
        return;
    }
    m_source = source;
    notifyChange();
    Q_EMIT sourceChanged();
}

Properties::Alignment PositionedItem::horizontalAlignment() const
{
    return m_horizontalAlignment;
}

void PositionedItem::setHorizontalAlignment(Properties::Alignment alignment)
{
    if (m_horizontalAlignment == alignment) {
        return;
    }
    m_horizontalAlignment = alignment;
    notifyChange();
    Q_EMIT horizontalAlignmentChanged();
}

void PositionedItem::resetHorizontalAlignment()
{
    // Unspecified means no override, so the layout falls back to the style's alignment.
    setHorizontalAlignment(Properties::Alignment::Unspecified);
}

Properties::Alignment PositionedItem::verticalAlignment() const
{
    return m_verticalAlignment;
}

void PositionedItem::setVerticalAlignment(Properties::Alignment alignment)
{
    if (m_verticalAlignment == alignment) {
        return;
    }
    m_verticalAlignment = alignment;
    notifyChange();
    Q_EMIT verticalAlignmentChanged();
}

void PositionedItem::resetVerticalAlignment()
{
    setVerticalAlignment(Properties::Alignment::Unspecified);
}

// Exact on purpose: a NaN is never equal, so it always counts as a change.
void PositionedItem::setSize(double& field, double value, void (PositionedItem::*changed)())
{
    if (field == value) {
        return;
    }
    field = value;
    notifyChange();
    Q_EMIT(this->*changed)();
}

double PositionedItem::minimumWidth() const
{
    return m_minimumWidth;
}

void PositionedItem::setMinimumWidth(double width)
{
    setSize(m_minimumWidth, width, &PositionedItem::minimumWidthChanged);
}

void PositionedItem::resetMinimumWidth()
{
    // -1 means unset; the layout counts any minimum that is not positive as zero.
    setMinimumWidth(-1);
}

double PositionedItem::minimumHeight() const
{
    return m_minimumHeight;
}

void PositionedItem::setMinimumHeight(double height)
{
    setSize(m_minimumHeight, height, &PositionedItem::minimumHeightChanged);
}

void PositionedItem::resetMinimumHeight()
{
    setMinimumHeight(-1);
}

double PositionedItem::implicitWidth() const
{
    return m_implicitWidth;
}

void PositionedItem::setImplicitWidth(double width)
{
    setSize(m_implicitWidth, width, &PositionedItem::implicitWidthChanged);
}

void PositionedItem::resetImplicitWidth()
{
    setImplicitWidth(-1);
}

double PositionedItem::implicitHeight() const
{
    return m_implicitHeight;
}

void PositionedItem::setImplicitHeight(double height)
{
    setSize(m_implicitHeight, height, &PositionedItem::implicitHeightChanged);
}

void PositionedItem::resetImplicitHeight()
{
    setImplicitHeight(-1);
}

QSizeF PositionedItem::implicitSizeOf(const QQuickItem* item, const PositionedItem* positioned)
{
    // A NaN or an infinity set here counts as unset, like a negative size.
    const auto taken = [](double value) {
        // Example: an override of -1, NaN or infinity falls back to the item's own implicit width,
        // while 0 is taken and counts the item as zero wide.
        return std::isfinite(value) && value >= 0;
    };
    // positioned may be null, but item must not be, since its implicit size is read when no
    // override is set.
    const double width
        = positioned && taken(positioned->m_implicitWidth) ? positioned->m_implicitWidth : item->implicitWidth();
    const double height
        = positioned && taken(positioned->m_implicitHeight) ? positioned->m_implicitHeight : item->implicitHeight();
    return { width, height };
}

void PositionedItem::notifyChange()
{
    PositionedItemChangedEvent event;
    // Synchronous: the layout is already marked dirty before the caller emits its change signal.
    QCoreApplication::sendEvent(this, &event);
}

bool PositionedItem::event(QEvent* event)
{
    // The layout filters the item's events, not ours: hand the change on.
    if (event->type() == PositionedItemChangedEvent::s_type && parent()) {
        // The event goes on to QObject::event() afterwards, whether or not a parent received it.
        QCoreApplication::sendEvent(parent(), event);
    }
    return QObject::event(event);
}
} // namespace Quilt::Quick
