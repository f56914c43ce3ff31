/*
 * Gives each custom event class its own event type number, reserved once during static
 * initialisation. Each constructor stamps its event with that number, so a receiver tells the
 * events apart by comparing event->type() with the class's s_type.
 */
#include "quickevents.h"

namespace Quilt::Quick
{
// registerEventType hands out distinct numbers from the user range, so these five never clash with
// one another or with Qt's own types.
int QuickElementUpdatedEvent::s_type = QEvent::registerEventType();
int QuickStyleUpdatedEvent::s_type = QEvent::registerEventType();
int QuickStyleColorsChangedEvent::s_type = QEvent::registerEventType();
int PositionedItemChangedEvent::s_type = QEvent::registerEventType();
int StyleHintsChangedEvent::s_type = QEvent::registerEventType();

QuickElementUpdatedEvent::QuickElementUpdatedEvent()
    : QEvent(QEvent::Type(s_type))
{ }

QuickElementUpdatedEvent::~QuickElementUpdatedEvent() = default;

QuickStyleUpdatedEvent::QuickStyleUpdatedEvent()
    : QEvent(QEvent::Type(s_type))
{ }

QuickStyleUpdatedEvent::~QuickStyleUpdatedEvent() = default;

QuickStyleColorsChangedEvent::QuickStyleColorsChangedEvent()
    : QEvent(QEvent::Type(s_type))
{ }

QuickStyleColorsChangedEvent::~QuickStyleColorsChangedEvent() = default;

PositionedItemChangedEvent::PositionedItemChangedEvent()
    : QEvent(QEvent::Type(s_type))
{ }

PositionedItemChangedEvent::~PositionedItemChangedEvent() = default;

StyleHintsChangedEvent::StyleHintsChangedEvent()
    : QEvent(QEvent::Type(s_type))
{ }

StyleHintsChangedEvent::~StyleHintsChangedEvent() = default;
} // namespace Quilt::Quick
