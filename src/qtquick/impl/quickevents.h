#pragma once

// The events that carry changes between the attached Element and Style, the
// items that paint or place from them, and the desktop framework. Each is sent
// synchronously; a receiver that filters the events of the object named
// hears it the moment it happens, in the middle of the sender's update.
//
// The engine's own events that reach this layer are declared beside their
// senders in libQuilt; they arrive here as follows:
// - ElementChangedEvent, from an Element to itself: the attached Element that
//   owns it reads the element's new description and queries again.
// - StyleChangedEvent, from a Style when the palette changes: the attached
//   Elements hear it through one relay per style, and each sends it on to
//   itself, where its attached Style (which filters it) reads its colours
//   anew and sends QuickStyleColorsChangedEvent.
// - DefaultStyleChangedEvent, from the platform plug-in: the attached Elements
//   that follow the default style take the new one.
// - AnimationSpeedMultiplierChangedEvent, from the platform plug-in: StyleHints
//   announces the new speed.

#include <QtCore/QEvent>

#include "quickimplglobal.h"

namespace Quilt::Quick
{
// Sent by an attached Element to itself after every query.
// Heard by: the attached Style that follows the element (an event filter on
// it), which reads the new result and then sends QuickStyleUpdatedEvent.
class QUILT_QUICK_EXPORT QuickElementUpdatedEvent : public QEvent
{
public:
    QuickElementUpdatedEvent();
    ~QuickElementUpdatedEvent() override;

    static int s_type;
};

// Sent by an attached Style to itself after it took a new result, or found
// that its element matches nothing now; it passes the event on to the item it
// is attached to and to the StyledRectangle that paints from it.
// Heard by: that StyledRectangle (its size and its drawing) and any other
// sharing the Style (a filter on the Style); Icon and StyledIcon (the icon to
// show); ContentItem (its text style, its icon and its layout, a filter on
// its control) and PositionerLayout (a new layout, a filter on each item it
// places).
class QUILT_QUICK_EXPORT QuickStyleUpdatedEvent : public QEvent
{
public:
    QuickStyleUpdatedEvent();
    ~QuickStyleUpdatedEvent() override;

    static int s_type;
};

// Sent by an attached Style to itself after a palette change made it read its
// colour values anew; passed on as QuickStyleUpdatedEvent is.
// Heard by: StyledRectangle (a new drawing), StyledIcon (its tint),
// ContentItem (its text colour) and the desktop framework's PlatformTheme (its
// colours, a filter on the Style).
class QUILT_QUICK_EXPORT QuickStyleColorsChangedEvent : public QEvent
{
public:
    QuickStyleColorsChangedEvent();
    ~QuickStyleColorsChangedEvent() override;

    static int s_type;
};

// Sent by an attached PositionedItem to itself when how its item is placed
// changed, and passed on to the item, whose events the layouts filter.
// Heard by: PositionerLayout and ContentItem, which lay out again.
class QUILT_QUICK_EXPORT PositionedItemChangedEvent : public QEvent
{
public:
    PositionedItemChangedEvent();
    ~PositionedItemChangedEvent() override;

    static int s_type;
};

// Sent by the attached StyleHints to itself on every change of a hint, beside
// its `updated` signal.
// Heard by: whoever filters the hints' events from C++; nothing in this
// library does.
class QUILT_QUICK_EXPORT StyleHintsChangedEvent : public QEvent
{
public:
    StyleHintsChangedEvent();
    ~StyleHintsChangedEvent() override;

    static int s_type;
};
} // namespace Quilt::Quick
