#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QFont>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "quickstyle.h"

class QQuickAbstractButton;
class QQuickControl;
class QQuickItem;

namespace Quilt::Properties
{
class StylePropertyGroup;
}

namespace Quilt::Quick
{
// Writes a Style's values (paddings, insets, spacing, font, colour, a button's
// icon) straight onto its item whenever the query result changes, in place of
// one binding per value.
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
// The font goes its own way, for the font an item shows is not its own alone.
// Qt Quick Controls resolve it from three layers: the font the item was given
// itself (its requested font), then the font it inherits (that of the nearest
// enclosing control, label, text field or text area, else of its window or
// popup), and for the parts neither sets, the default font of its kind
// (QQuickTheme's font for its scope). A QFont's resolve mask tells which parts
// were set, and only those pass on to the items inside. Were the style's font
// set on the item, its parts would count as the application's: they would win
// over the font the application gives a window or a parent, and pass on to
// every control inside. So the applier never sets the item's font: the
// style's font takes the place of the default instead. Into the font Qt
// resolved it fills the style's parts where that font's mask says nobody set
// them, keeping the mask. The application's word wins wherever it was said,
// on the item or on anything around it; the style's font stands where it said
// nothing; and a style's font for a container stays the container's, as
// QQuickTheme's fonts do. Whenever Qt resolves the font anew (a font set or
// reset on the item or around it, the item moved, the theme changed) it
// announces the change, and the applier fills the style's parts in again.
// Items inside that must show the item's font, its style's parts included,
// are given markedFont(), the font with those parts marked as set.
//
// The item's change signals reach the applier through `receiver`, the Style
// it writes for; colours are resolved as `receiver` draws them.
// The applier listens only to the values the style gives (and to a colour
// that only a signal tells apart), from the first time it gives one: each
// connection costs every item a list entry.
class StyleApplier final : public ControlSignalListener
{
public:
    StyleApplier(QObject* target, QuickStyle::AppliedValues values, QuickStyle* receiver);
    ~StyleApplier();
    Q_DISABLE_COPY_MOVE(StyleApplier)

    // Before the receiver takes another applier for the same item.
    void disconnect();

    QuickStyle::AppliedValues values() const;
    // Takes the values of a new result; null for none at all.
    void apply(const Properties::StylePropertyGroup* result);
    // The palette changed: colours of the same result read otherwise.
    void colorsChanged(const Properties::StylePropertyGroup* result);

    // The font the item shows, with the parts that the application or the
    // style set marked as set (QuickStyle::shownFont()); from the first call
    // on, the applier follows the item's font.
    QFont markedFont();
    // Whether what markedFont() gives changed since the last call.
    bool takeFontChange();

    // A change signal of the item, by its method index.
    void targetChanged(int signal);
    void controlSignal(int signal) override;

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
    // For a template control or a popup: whether a side or inset is set at
    // all (a reset clears it); -1 where the item cannot tell.
    int explicitlySet(Slot slot) const;
    // The control that keeps the item's sides and insets: the item itself,
    // or a popup's own item; null for other items, and once it is destroyed.
    QQuickControl* sidesControl() const;
    // The shorthand a padding side follows where nobody sets the side.
    Shorthand followedShorthand(Slot slot) const;

    QObject* m_target;
    QQuickControl* m_control;
    // A popup keeps its sides in its own item, which tells which are set.
    QPointer<QQuickControl> m_popupItem;
    QuickStyle* m_receiver;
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

    // Where the item keeps the font it shows, by its kind; None where the
    // font is not applied.
    enum class FontHolder : quint8
    {
        None,
        Control, // a control of the templates, or a popup's item
        Label,
        TextField,
        TextArea,
    };
    QFont shownFont() const;
    // Shows `font` as the item's resolved font, announced as Qt announces it.
    void showFont(const QFont& font);
    // Fills the style's parts into the font Qt resolved, or takes them out
    // where the style gives no font any more.
    void updateFont();
    // From now on the applier hears each font Qt resolves.
    void watchFont();
    // The font item, null while it is destroyed.
    QQuickItem* fontItem() const;

    QPointer<QQuickItem> m_fontItem;
    // The font as Qt resolved it last, before the style's parts: what stands
    // in the parts nobody set where the style gives none.
    QFont m_resolvedFont;
    FontHolder m_fontHolder = FontHolder::None;
    bool m_watchingFont = false;
    // Whether the item shows parts of the style's font.
    bool m_showingStyleFont = false;
    bool m_fontChanged = false;
};
} // namespace Quilt::Quick
