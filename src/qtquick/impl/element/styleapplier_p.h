#pragma once

#include <QtCore/QVariant>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "quickstyle.h"

class QQuickAbstractButton;
class QQuickControl;

namespace Quilt::Properties
{
class StylePropertyGroup;
}

namespace Quilt::Quick
{
// Writes a Style's values (paddings, insets, spacing, font, colour, a button's
// icon)
// straight onto its item whenever the query result changes, in place of one
// binding per value.
//
// A value that the application gives the item itself wins: a property that
// carries a binding, or that changed to something the applier did not write,
// is the application's from then on and never written again. Setting one of
// the item's shorthands (`padding`, `horizontalPadding`, `verticalPadding`)
// hands the sides under it to the application, so that they follow the
// shorthand, for as long as it is a finite number. Where the item can tell
// that a value was reset (the controls of the templates), the style's value
// comes back.
//
// The item's change signals reach `receiverSlot` of `receiver`, which passes
// them on to targetChanged(); colours are resolved as `receiver` draws them. The applier listens only to the values the
// style gives (and to a font or colour that only a signal tells apart), from
// the first time it gives one: each connection costs every item a list entry.
class StyleApplier
{
public:
    StyleApplier(QObject* target, QuickStyle::AppliedValues values, QuickStyle* receiver, int receiverSlot);
    ~StyleApplier();
    Q_DISABLE_COPY_MOVE(StyleApplier)

    // Before the receiver takes another applier for the same item.
    void disconnect();

    QuickStyle::AppliedValues values() const;
    // Takes the values of a new result; null for none at all.
    void apply(const Properties::StylePropertyGroup* result);
    // The palette changed: colours of the same result read otherwise.
    void colorsChanged(const Properties::StylePropertyGroup* result);

    // A change signal of the item, by its method index.
    void targetChanged(int signal);

    // The item's element completed. Until then a control is not given the
    // style's font: an instance's font values (`font.pixelSize: 20`) are
    // applied to the control's font one by one, and on a font whose size
    // the style set, a pixel size would meet the style's point size. Once
    // complete, the control takes the style's font, under any part of the
    // font that the application set.
    void complete();

private:
    enum Slot
    {
        LeftPadding,
        RightPadding,
        TopPadding,
        BottomPadding,
        LeftInset,
        RightInset,
        TopInset,
        BottomInset,
        Spacing,
        Font,
        Color,
        SlotCount
    };
    enum Shorthand
    {
        Padding,
        HorizontalPadding,
        VerticalPadding,
        ShorthandCount
    };

    // A slot: the sizes keep their values in numbers, the font and the
    // colour in variants. Most slots are sizes, and every control has an
    // applier: a variant for each value took four times the room.
    struct Entry
    {
        int property = -1;
        int notify = -1;
        bool owned = false;
        // Whether the applier hears the property's changes and has claimed
        // the value it held then (watch()).
        bool watched = false;
        bool hasStyle = false;
        bool hasWritten = false;
        // What the style gives now (hasStyle), and what the item read right
        // after the applier's last write (hasWritten: false when the applier
        // has not written the property, or reset it since). Sizes only.
        qreal style = 0;
        qreal written = 0;
    };
    // The same two values of the font and the colour slot.
    struct Variants
    {
        QVariant style;
        QVariant written;
    };

    // The icon is one value of the button, its parts each the style's or
    // the application's on their own.
    enum IconPart
    {
        IconName,
        IconSource,
        IconWidth,
        IconHeight,
        IconColor,
        IconPartCount
    };
    // The style's parts, those last written and those the application
    // owns (styleapplier.cpp).
    struct IconParts;

    QVariant styleValue(Slot slot) const;
    void setStyleValue(Slot slot, const QVariant& value);
    QVariant writtenValue(Slot slot) const;
    void setWrittenValue(Slot slot, const QVariant& value);
    bool hasWritten(Slot slot) const;

    void claimIconParts();
    // From now on the applier follows the slot's changes; the value it holds
    // is the application's when something other than the applier set it.
    void watch(Slot slot);
    // Follows the shorthands, taking those given so far as given.
    void watchShorthands();
    // The button whose icon is written; null where the icon is not applied,
    // and while the item is destroyed, when it is a button no longer.
    QQuickAbstractButton* button() const;
    bool beingDestroyed() const;
    void takeIconValues(const Properties::StylePropertyGroup* result, bool colorOnly);
    void updateIcon();
    void iconChanged();
    qreal shorthandValue(Shorthand shorthand) const;
    void update(Slot slot);
    // The application gave the shorthand: the sides under it follow it.
    void yield(Shorthand shorthand);
    bool yielded(Slot slot) const;
    void write(Slot slot, const QVariant& value);
    void reset(Slot slot);
    bool hasBinding(int property) const;
    // Whether the item still holds a value that the application set itself;
    // false when it holds the applier's value or none at all.
    bool setElsewhere(Slot slot) const;
    // For a template control: whether a side or inset is set at all (a reset
    // clears it); -1 where the item cannot tell.
    int explicitlySet(Slot slot) const;

    QObject* m_target;
    QQuickControl* m_control;
    QuickStyle* m_receiver;
    int m_receiverSlot;
    QuickStyle::AppliedValues m_values;
    std::array<Entry, SlotCount> m_entries;
    std::array<Variants, SlotCount - Font> m_variants;
    // For a property without a reset: what it held before the applier first
    // wrote it, which stands in for the reset. Few properties lack one.
    std::vector<std::pair<Slot, QVariant>> m_originals;
    std::array<int, ShorthandCount> m_shorthands { -1, -1, -1 };
    std::array<int, ShorthandCount> m_shorthandNotify { -1, -1, -1 };
    std::array<bool, ShorthandCount> m_given {};
    bool m_watchingShorthands = false;
    int m_iconNotify = -1;
    // Only for a button whose icon is applied.
    std::unique_ptr<IconParts> m_icon;
    bool m_writing = false;
    bool m_holdingFont = false;
    // What the font marked as set when the applier began holding it.
    uint m_heldFontMask = 0;
};
} // namespace Quilt::Quick
