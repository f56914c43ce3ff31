// The templates' private headers say `emit`, which the project's build
// leaves undefined elsewhere.
#undef QT_NO_KEYWORDS

#include "element/styleapplier_p.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QFont>
#include <QtQml/private/qqmldata_p.h>
#include <QtQuick/private/qquicktext_p.h>
#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuick/private/qquicktextinput_p.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p_p.h>
#include <QtQuickTemplates2/private/qquickcontrol_p.h>
#include <QtQuickTemplates2/private/qquickcontrol_p_p.h>
#include <QtQuickTemplates2/private/qquickicon_p.h>
#include <QtQuickTemplates2/private/qquicklabel_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>
#include <QtQuickTemplates2/private/qquicktextarea_p.h>
#include <QtQuickTemplates2/private/qquicktextfield_p.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "iconpropertygroup.h"
#include "layoutpropertygroup.h"
#include "sizepropertygroup.h"
#include "stylepropertygroup.h"
#include "textpropertygroup.h"

namespace Quilt::Quick
{
using namespace Quilt::Properties;

namespace
{
QVariant fromOptional(const std::optional<double>& value)
{
    return value ? QVariant(qreal(*value)) : QVariant();
}

bool sameFont(const QFont& a, const QFont& b)
{
    return a.resolveMask() == b.resolveMask() && a == b;
}

// Which parts of a button's own icon somebody set. An icon resolved against
// another takes the other's value for each part it leaves unset, so parts
// still holding the sentinel's values are the unset ones.
std::array<bool, 5> setIconParts(const QQuickIcon& icon)
{
    static const QQuickIcon sentinel = [] {
        QQuickIcon probe;
        probe.setName(QStringLiteral("\u0001unset"));
        probe.setSource(QUrl(QStringLiteral("quilt-unset:")));
        probe.setWidth(std::numeric_limits<int>::min());
        probe.setHeight(std::numeric_limits<int>::min());
        probe.setColor(QColor(1, 2, 3, 4));
        return probe;
    }();
    const QQuickIcon resolved = icon.resolve(sentinel);
    return {
        resolved.name() != sentinel.name(),   resolved.source() != sentinel.source(),
        resolved.width() != sentinel.width(), resolved.height() != sentinel.height(),
        resolved.color() != sentinel.color(),
    };
}

QVariant iconPart(const QQuickIcon& icon, int part)
{
    switch (part) {
    case 0:
        return icon.name();
    case 1:
        return icon.source();
    case 2:
        return icon.width();
    case 3:
        return icon.height();
    default:
        return icon.color();
    }
}

void setIconPart(QQuickIcon& icon, int part, const QVariant& value)
{
    switch (part) {
    case 0:
        icon.setName(value.toString());
        break;
    case 1:
        icon.setSource(value.toUrl());
        break;
    case 2:
        icon.setWidth(value.toInt());
        break;
    case 3:
        icon.setHeight(value.toInt());
        break;
    default:
        icon.setColor(value.value<QColor>());
        break;
    }
}

void resetIconPart(QQuickIcon& icon, int part)
{
    switch (part) {
    case 0:
        icon.resetName();
        break;
    case 1:
        icon.resetSource();
        break;
    case 2:
        icon.resetWidth();
        break;
    case 3:
        icon.resetHeight();
        break;
    default:
        icon.resetColor();
        break;
    }
}

// Resolved on every read, so that a custom colour follows the palette.
QVariant textColor(const QuickStyle* style, const TextPropertyGroup* text)
{
    const std::optional<Color> color = text ? text->color() : std::nullopt;
    return color ? QVariant(style->resolveColor(*color)) : QVariant();
}

// A size as QML would have stored the number in the icon's integer: cut
// towards zero; no size where it is no finite number.
QVariant iconSize(const std::optional<double>& size)
{
    return size && std::isfinite(*size) ? QVariant(int(*size)) : QVariant();
}

// Where a kind of item keeps the properties written, and their signals.
struct Indices
{
    std::array<int, 11> properties;
    std::array<int, 11> notifies;
    std::array<int, 3> shorthands;
    std::array<int, 3> shorthandNotifies;
};

const char* const names[11] = {
    "leftPadding", "rightPadding", "topPadding", "bottomPadding", "leftInset", "rightInset",
    "topInset",    "bottomInset",  "spacing",    "font",          "color",
};
const char* const shorthands[3] = { "padding", "horizontalPadding", "verticalPadding" };

Indices lookUp(const QMetaObject* meta)
{
    Indices indices;
    for (int i = 0; i < 11; ++i) {
        indices.properties[i] = meta->indexOfProperty(names[i]);
        indices.notifies[i]
            = indices.properties[i] < 0 ? -1 : meta->property(indices.properties[i]).notifySignalIndex();
    }
    for (int i = 0; i < 3; ++i) {
        indices.shorthands[i] = meta->indexOfProperty(shorthands[i]);
        indices.shorthandNotifies[i]
            = indices.shorthands[i] < 0 ? -1 : meta->property(indices.shorthands[i]).notifySignalIndex();
    }
    return indices;
}

// Whether each index still names its property in `meta`.
bool holds(const QMetaObject* meta, const Indices& indices)
{
    const auto named = [&](const auto& list, const auto& wanted) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] >= 0
                && (list[i] >= meta->propertyCount() || qstrcmp(meta->property(list[i]).name(), wanted[i]) != 0)) {
                return false;
            }
        }
        return true;
    };
    return named(indices.properties, names) && named(indices.shorthands, shorthands);
}

// Other items declare them in their C++ class, so every QML type made of
// that class finds them at the same indices: one look-up per class, checked
// by name against a type that declares a property of the same name itself.
Indices lookUpCached(const QObject* target)
{
    struct Known
    {
        std::type_index type;
        Indices indices;
        // The last meta-object found to hold the indices: every item of one
        // QML type has the same, checked once.
        const QMetaObject* checked;
    };
    thread_local std::vector<Known> cache;
    const QMetaObject* meta = target->metaObject();
    const std::type_index type(typeid(*target));
    for (Known& known : cache) {
        if (known.type == type) {
            if (known.checked == meta) {
                return known.indices;
            }
            if (!holds(meta, known.indices)) {
                return lookUp(meta);
            }
            known.checked = meta;
            return known.indices;
        }
    }
    cache.push_back({ type, lookUp(meta), meta });
    return cache.back().indices;
}
} // namespace

// Each kept in an icon of its own, a bit per part telling whether it is
// given: two variants per part took 360 bytes of every button.
struct StyleApplier::IconParts
{
    QQuickIcon style;
    QQuickIcon written;
    quint8 hasStyle = 0;
    quint8 hasWritten = 0;
    quint8 owned = 0;

    static quint8 bit(int part) { return quint8(1u << part); }
    QVariant styleValue(int part) const { return hasStyle & bit(part) ? iconPart(style, part) : QVariant(); }
    QVariant writtenValue(int part) const { return hasWritten & bit(part) ? iconPart(written, part) : QVariant(); }
    static void set(QQuickIcon& icon, quint8& has, int part, const QVariant& value)
    {
        if (value.isValid()) {
            setIconPart(icon, part, value);
            has |= bit(part);
        } else {
            has &= ~bit(part);
        }
    }
    void setStyle(int part, const QVariant& value) { set(style, hasStyle, part, value); }
    void setWritten(int part, const QVariant& value) { set(written, hasWritten, part, value); }
    bool isOwned(int part) const { return owned & bit(part); }
    void setOwned(int part, bool on) { owned = on ? owned | bit(part) : owned & ~bit(part); }
};

StyleApplier::StyleApplier(QObject* target, QuickStyle::AppliedValues values, QuickStyle* receiver)
    : m_target(target)
    , m_control(qobject_cast<QQuickControl*>(target))
    , m_receiver(receiver)
    , m_values(values)
{
    if (auto* popup = qobject_cast<QQuickPopup*>(target)) {
        m_popupItem = qobject_cast<QQuickControl*>(popup->popupItem());
    }
    // The controls of the templates declare every one of these properties
    // in their common base, where no subclass moves them: their indices are
    // looked up once. Other items are looked up by name.
    static_assert(SlotCount == 11 && ShorthandCount == 3, "the look-up tables follow the slots");
    static const Indices controlIndices = lookUp(&QQuickControl::staticMetaObject);
    const Indices indices = m_control ? controlIndices : lookUpCached(m_target);
    for (int i = 0; i < SlotCount; ++i) {
        const bool wanted = i <= BottomPadding ? values.testFlag(QuickStyle::Padding)
            : i <= BottomInset                 ? values.testFlag(QuickStyle::Insets)
            : i == Spacing                     ? values.testFlag(QuickStyle::Spacing)
            : i == Font                        ? values.testFlag(QuickStyle::Font)
                                               : values.testFlag(QuickStyle::Color);
        if (!wanted || indices.properties[i] < 0) {
            continue;
        }
        if (i == Font) {
            // Only items that resolve their font as the controls do: the
            // style's font is no more than their default.
            if (m_control) {
                m_fontHolder = FontHolder::Control;
                m_fontItem = m_control;
            } else if (auto* popup = qobject_cast<QQuickPopup*>(target)) {
                m_fontHolder = FontHolder::Control;
                m_fontItem = qobject_cast<QQuickControl*>(popup->popupItem());
            } else if (auto* label = qobject_cast<QQuickLabel*>(target)) {
                m_fontHolder = FontHolder::Label;
                m_fontItem = label;
            } else if (auto* field = qobject_cast<QQuickTextField*>(target)) {
                m_fontHolder = FontHolder::TextField;
                m_fontItem = field;
            } else if (auto* area = qobject_cast<QQuickTextArea*>(target)) {
                m_fontHolder = FontHolder::TextArea;
                m_fontItem = area;
            }
            if (!m_fontItem) {
                m_fontHolder = FontHolder::None;
                continue;
            }
        }
        Entry& entry = m_entries[i];
        entry.property = indices.properties[i];
        entry.notify = indices.notifies[i];
        // A colour set before the style gives one is told from the applier's
        // own only by its change signal; every other value is claimed when
        // the style first gives one (watch()).
        if (i == Color && explicitlySet(Slot(i)) < 0) {
            watch(Slot(i));
        }
    }
    if (values.testFlag(QuickStyle::Icon)) {
        if (qobject_cast<QQuickAbstractButton*>(target)) {
            static const int iconChanged = QQuickAbstractButton::staticMetaObject.indexOfSignal("iconChanged()");
            m_iconNotify = iconChanged;
            m_icon = std::make_unique<IconParts>();
            receiver->listen(this, m_iconNotify);
        }
    }
    if (values.testFlag(QuickStyle::Padding)) {
        for (int i = 0; i < ShorthandCount; ++i) {
            m_shorthands[i] = indices.shorthands[i];
            m_shorthandNotify[i] = indices.shorthandNotifies[i];
        }
        // A popup's shorthand that turns out no finite number takes the
        // sides the style leaves to zero (update()), so it is heard even
        // where the style gives no side. Popups are few.
        if (m_popupItem) {
            watchShorthands();
        }
    }
    claimIconParts();
}

StyleApplier::~StyleApplier() = default;

QVariant StyleApplier::styleValue(Slot slot) const
{
    if (slot >= Font) {
        return m_variants[slot - Font].style;
    }
    const Entry& entry = m_entries[slot];
    return entry.hasStyle ? QVariant(entry.style) : QVariant();
}

void StyleApplier::setStyleValue(Slot slot, const QVariant& value)
{
    if (slot >= Font) {
        m_variants[slot - Font].style = value;
        return;
    }
    Entry& entry = m_entries[slot];
    entry.hasStyle = value.isValid();
    entry.style = entry.hasStyle ? value.toReal() : 0;
}

QVariant StyleApplier::writtenValue(Slot slot) const
{
    if (slot >= Font) {
        return m_variants[slot - Font].written;
    }
    const Entry& entry = m_entries[slot];
    return entry.hasWritten ? QVariant(entry.written) : QVariant();
}

void StyleApplier::setWrittenValue(Slot slot, const QVariant& value)
{
    if (slot >= Font) {
        m_variants[slot - Font].written = value;
        return;
    }
    Entry& entry = m_entries[slot];
    entry.hasWritten = value.isValid();
    entry.written = entry.hasWritten ? value.toReal() : 0;
}

bool StyleApplier::hasWritten(Slot slot) const
{
    return slot >= Font ? m_variants[slot - Font].written.isValid() : m_entries[slot].hasWritten;
}

QQuickItem* StyleApplier::fontItem() const
{
    return m_fontItem && !QQmlData::wasDeleted(m_fontItem.get()) ? m_fontItem.get() : nullptr;
}

QFont StyleApplier::shownFont() const
{
    QQuickItem* item = fontItem();
    // Each with the mask of every part set on it or around it: what the
    // control's `font` reads carries the mask of its own parts alone.
    switch (m_fontHolder) {
    case FontHolder::Control:
        return QQuickControlPrivate::get(static_cast<QQuickControl*>(item))->resolvedFont;
    case FontHolder::Label:
        return static_cast<QQuickText*>(item)->font();
    case FontHolder::TextField:
        return static_cast<QQuickTextInput*>(item)->font();
    case FontHolder::TextArea:
        return static_cast<QQuickTextEdit*>(item)->font();
    case FontHolder::None:
        break;
    }
    return QFont();
}

void StyleApplier::showFont(const QFont& font)
{
    QQuickItem* item = fontItem();
    m_writing = true;
    // As the templates themselves store a font they resolved: a control
    // through its own helper, which also tells its items and the popup it
    // may belong to; the text items in their base classes, announced by
    // the signal of the item's own `font`. Nothing inside needs to hear it,
    // since the parts that pass on are the same.
    switch (m_fontHolder) {
    case FontHolder::Control:
        QQuickControlPrivate::get(static_cast<QQuickControl*>(item))->setFont_helper(font);
        break;
    case FontHolder::Label:
        static_cast<QQuickText*>(item)->setFont(font);
        break;
    case FontHolder::TextField:
        static_cast<QQuickTextInput*>(item)->setFont(font);
        break;
    case FontHolder::TextArea:
        static_cast<QQuickTextEdit*>(item)->setFont(font);
        break;
    case FontHolder::None:
        break;
    }
    if (m_fontHolder != FontHolder::Control) {
        m_target->metaObject()->method(m_entries[Font].notify).invoke(m_target, Qt::DirectConnection);
    }
    m_writing = false;
}

void StyleApplier::watchFont()
{
    if (m_watchingFont || !fontItem()) {
        return;
    }
    // Until now the item showed what Qt resolved.
    m_watchingFont = true;
    m_resolvedFont = shownFont();
    m_receiver->listen(this, m_entries[Font].notify);
}

QFont StyleApplier::markedFont()
{
    if (!fontItem() || beingDestroyed()) {
        return QFont();
    }
    watchFont();
    QFont font = shownFont();
    if (m_showingStyleFont) {
        font.setResolveMask(font.resolveMask() | styleValue(Font).value<QFont>().resolveMask());
    }
    return font;
}

bool StyleApplier::takeFontChange()
{
    return std::exchange(m_fontChanged, false);
}

void StyleApplier::updateFont()
{
    const QVariant style = styleValue(Font);
    if ((!style.isValid() && !m_showingStyleFont) || !fontItem() || beingDestroyed()) {
        return;
    }
    watchFont();
    // What markedFont() gives: the mask at least may differ.
    m_fontChanged = true;
    const QFont shown = shownFont();
    // The parts Qt's font leaves unset come from the style's font, and where
    // that sets none either, from what Qt resolved for them: the default.
    QFont font = shown.resolve(style.isValid() ? style.value<QFont>().resolve(m_resolvedFont) : m_resolvedFont);
    font.setResolveMask(shown.resolveMask());
    m_showingStyleFont = style.isValid();
    if (!sameFont(font, shown)) {
        showFont(font);
    }
}

void StyleApplier::disconnect()
{
    // The next applier starts from the font as Qt resolved it.
    if (m_showingStyleFont) {
        setStyleValue(Font, QVariant());
        updateFont();
    }
    stopListeningToSignals();
}

void StyleApplier::watch(Slot slot)
{
    Entry& entry = m_entries[slot];
    if (entry.watched || entry.property < 0) {
        return;
    }
    entry.watched = true;
    if (entry.notify >= 0) {
        m_receiver->listen(this, entry.notify);
    }
    // A value the item holds now that the applier never wrote is the
    // application's. Only a template control tells a value set to its
    // default from none; elsewhere a default counts as unset.
    const int set = explicitlySet(slot);
    if (set >= 0) {
        entry.owned = set == 1;
    } else if (slot != Color) {
        entry.owned = m_target->metaObject()->property(entry.property).read(m_target).toReal() != 0;
    }
    if (slot <= BottomPadding) {
        watchShorthands();
    }
}

void StyleApplier::watchShorthands()
{
    if (m_watchingShorthands) {
        return;
    }
    m_watchingShorthands = true;
    for (int notify : m_shorthandNotify) {
        if (notify >= 0) {
            m_receiver->listen(this, notify);
        }
    }
    // No side is the applier's yet: a shorthand given so far takes them.
    QQuickControl* sides = sidesControl();
    const QQuickControlPrivate* d = sides ? QQuickControlPrivate::get(sides) : nullptr;
    const bool shorthandSet[ShorthandCount] = {
        shorthandValue(Padding) != 0,
        d ? d->hasHorizontalPadding : shorthandValue(HorizontalPadding) != 0,
        d ? d->hasVerticalPadding : shorthandValue(VerticalPadding) != 0,
    };
    for (int i = 0; i < ShorthandCount; ++i) {
        if (shorthandSet[i]) {
            m_given[i] = true;
        }
    }
}

QuickStyle::AppliedValues StyleApplier::values() const
{
    return m_values;
}

void StyleApplier::claimIconParts()
{
    // The item's own document leaves the icon to the applier, so a part
    // that an instance gave before the applier came is the application's.
    if (QQuickAbstractButton* b = button()) {
        const auto set = setIconParts(QQuickAbstractButtonPrivate::get(b)->icon);
        for (int i = 0; i < IconPartCount; ++i) {
            m_icon->setOwned(i, set[i]);
        }
    }
}

qreal StyleApplier::shorthandValue(Shorthand shorthand) const
{
    if (m_shorthands[shorthand] < 0) {
        return 0;
    }
    return m_target->metaObject()->property(m_shorthands[shorthand]).read(m_target).toReal();
}

void StyleApplier::apply(const StylePropertyGroup* result)
{
    if (beingDestroyed()) {
        return;
    }
    // A shorthand bound by the application may never have announced a
    // change (its first value can equal the default).
    for (int i = 0; i < ShorthandCount; ++i) {
        if (m_shorthands[i] >= 0 && !m_given[i] && hasBinding(m_shorthands[i])) {
            yield(Shorthand(i));
        }
    }

    const LayoutPropertyGroup* layout = result ? result->layout() : nullptr;
    const SizePropertyGroup* padding = layout ? layout->padding() : nullptr;
    const SizePropertyGroup* inset = layout ? layout->inset() : nullptr;
    const TextPropertyGroup* text = result ? result->text() : nullptr;
    for (int i = 0; i < SlotCount; ++i) {
        Entry& entry = m_entries[i];
        if (entry.property < 0) {
            continue;
        }
        if (i == Font) {
            const std::optional<QFont> font = text ? text->font() : std::nullopt;
            const QVariant before = styleValue(Font);
            setStyleValue(Font, font ? QVariant(*font) : QVariant());
            if (before.isValid() != font.has_value() || (font && !sameFont(before.value<QFont>(), *font))) {
                updateFont();
            }
            continue;
        }
        const SizePropertyGroup* sizes = i <= BottomPadding ? padding : inset;
        switch (Slot(i)) {
        case LeftPadding:
        case LeftInset:
            setStyleValue(Slot(i), sizes ? fromOptional(sizes->left()) : QVariant());
            break;
        case RightPadding:
        case RightInset:
            setStyleValue(Slot(i), sizes ? fromOptional(sizes->right()) : QVariant());
            break;
        case TopPadding:
        case TopInset:
            setStyleValue(Slot(i), sizes ? fromOptional(sizes->top()) : QVariant());
            break;
        case BottomPadding:
        case BottomInset:
            setStyleValue(Slot(i), sizes ? fromOptional(sizes->bottom()) : QVariant());
            break;
        case Spacing:
            setStyleValue(Slot(i), layout ? fromOptional(layout->spacing()) : QVariant());
            break;
        case Color:
            setStyleValue(Slot(i), textColor(m_receiver, text));
            break;
        case Font:
        case SlotCount:
            break;
        }
        if (i < Font ? entry.hasStyle : m_variants[i - Font].style.isValid()) {
            watch(Slot(i));
        }
        update(Slot(i));
    }
    if (button()) {
        takeIconValues(result, false);
        updateIcon();
    }
}

bool StyleApplier::beingDestroyed() const
{
    // A control's destructor has run when it no longer casts to one, though
    // the item's own destructor still sends its signals.
    return m_control && !qobject_cast<QQuickControl*>(m_target);
}

QQuickAbstractButton* StyleApplier::button() const
{
    return m_iconNotify >= 0 ? qobject_cast<QQuickAbstractButton*>(m_target) : nullptr;
}

void StyleApplier::colorsChanged(const StylePropertyGroup* result)
{
    if (m_entries[Color].property >= 0) {
        setStyleValue(Color, textColor(m_receiver, result ? result->text() : nullptr));
        update(Color);
    }
    if (button() && !m_icon->isOwned(IconColor)) {
        takeIconValues(result, true);
        updateIcon();
    }
}

void StyleApplier::takeIconValues(const StylePropertyGroup* result, bool colorOnly)
{
    const IconPropertyGroup* icon = result ? result->icon() : nullptr;
    // Resolved on every read, so that a custom colour follows the palette.
    const std::optional<Quilt::Color> color = icon ? icon->color() : std::nullopt;
    m_icon->setStyle(IconColor, color ? QVariant(m_receiver->resolveColor(*color)) : QVariant());
    if (colorOnly) {
        return;
    }
    const std::optional<QString> name = icon ? icon->name() : std::nullopt;
    const std::optional<QUrl> source = icon ? icon->source() : std::nullopt;
    m_icon->setStyle(IconName, name ? QVariant(*name) : QVariant());
    m_icon->setStyle(IconSource, source ? QVariant(*source) : QVariant());
    m_icon->setStyle(IconWidth, iconSize(icon ? icon->width() : std::nullopt));
    m_icon->setStyle(IconHeight, iconSize(icon ? icon->height() : std::nullopt));
}

void StyleApplier::updateIcon()
{
    // Written from the button's own icon, never from the one it shows: that
    // holds its Action's parts, which must not become the button's.
    QQuickAbstractButton* b = button();
    if (!b) {
        return;
    }
    QQuickIcon icon = QQuickAbstractButtonPrivate::get(b)->icon;
    bool changed = false;
    for (int i = 0; i < IconPartCount; ++i) {
        if (m_icon->isOwned(i)) {
            continue;
        }
        const QVariant style = m_icon->styleValue(i);
        const QVariant written = m_icon->writtenValue(i);
        if (style.isValid()) {
            if (written.isValid() && written == style) {
                continue;
            }
            setIconPart(icon, i, style);
            m_icon->setWritten(i, style);
            changed = true;
        } else if (written.isValid()) {
            resetIconPart(icon, i);
            m_icon->setWritten(i, QVariant());
            changed = true;
        }
    }
    if (changed) {
        m_writing = true;
        b->setIcon(icon);
        m_writing = false;
    }
}

void StyleApplier::iconChanged()
{
    QQuickAbstractButton* b = button();
    if (!b) {
        return;
    }
    const QQuickIcon& icon = QQuickAbstractButtonPrivate::get(b)->icon;
    const auto set = setIconParts(icon);
    bool restore = false;
    for (int i = 0; i < IconPartCount; ++i) {
        const QVariant written = m_icon->writtenValue(i);
        if (!set[i]) {
            // Reset, by the application or by whoever cleared the icon: the
            // style's part (if any) is the one to show.
            if (m_icon->isOwned(i) || written.isValid()) {
                m_icon->setOwned(i, false);
                m_icon->setWritten(i, QVariant());
                restore = true;
            }
        } else if (!m_icon->isOwned(i) && (!written.isValid() || iconPart(icon, i) != written)) {
            m_icon->setOwned(i, true);
        }
    }
    if (restore) {
        updateIcon();
    }
}

void StyleApplier::update(Slot slot)
{
    Entry& entry = m_entries[slot];
    if (entry.property < 0 || entry.owned || yielded(slot)) {
        return;
    }
    if (hasBinding(entry.property)) {
        entry.owned = true;
        return;
    }
    QVariant style = styleValue(slot);
    if (!style.isValid() && slot <= BottomPadding && !std::isfinite(shorthandValue(followedShorthand(slot)))) {
        // The side would follow a shorthand that is no finite number: laid
        // out at NaN or infinity, and told of a change on every reset. It
        // counts as none. Watched from now on, so that the application's
        // own side still wins.
        watch(slot);
        if (entry.owned) {
            return;
        }
        style = qreal(0);
    }
    if (style.isValid()) {
        if (hasWritten(slot) && writtenValue(slot) == style) {
            return;
        }
        write(slot, style);
    } else if (hasWritten(slot)) {
        // As a binding that gives `undefined`: the item's own default.
        reset(slot);
    }
}

void StyleApplier::yield(Shorthand shorthand)
{
    static constexpr Slot sides[ShorthandCount][4] = {
        { LeftPadding, RightPadding, TopPadding, BottomPadding },
        { LeftPadding, RightPadding, SlotCount, SlotCount },
        { TopPadding, BottomPadding, SlotCount, SlotCount },
    };
    m_given[shorthand] = true;
    for (Slot slot : sides[shorthand]) {
        if (slot == SlotCount || m_entries[slot].property < 0) {
            continue;
        }
        Entry& entry = m_entries[slot];
        if (!yielded(slot)) {
            // The shorthand is no finite number: the style's side stays.
            update(slot);
        } else if (!entry.owned && hasWritten(slot)) {
            reset(slot);
        }
    }
}

bool StyleApplier::yielded(Slot slot) const
{
    if (slot > BottomPadding) {
        return false;
    }
    // A shorthand that is no finite number would lay the side out at NaN or
    // infinity: the style's side is the sounder one.
    const Shorthand followed = followedShorthand(slot);
    return m_given[followed] && std::isfinite(shorthandValue(followed));
}

void StyleApplier::write(Slot slot, const QVariant& value)
{
    Entry& entry = m_entries[slot];
    const QMetaProperty property = m_target->metaObject()->property(entry.property);
    if (!hasWritten(slot) && !property.isResettable()) {
        const auto original = std::find_if(m_originals.begin(), m_originals.end(),
                                           [slot](const auto& kept) { return kept.first == slot; });
        if (original == m_originals.end()) {
            m_originals.emplace_back(slot, property.read(m_target));
        } else {
            original->second = property.read(m_target);
        }
    }
    m_writing = true;
    property.write(m_target, value);
    m_writing = false;
    setWrittenValue(slot, value);
}

void StyleApplier::reset(Slot slot)
{
    Entry& entry = m_entries[slot];
    const QMetaProperty property = m_target->metaObject()->property(entry.property);
    m_writing = true;
    if (property.isResettable()) {
        property.reset(m_target);
    } else {
        const auto original = std::find_if(m_originals.cbegin(), m_originals.cend(),
                                           [slot](const auto& kept) { return kept.first == slot; });
        if (original != m_originals.cend() && original->second.isValid()) {
            property.write(m_target, original->second);
        }
    }
    m_writing = false;
    setWrittenValue(slot, QVariant());
}

bool StyleApplier::hasBinding(int property) const
{
    QQmlData* data = QQmlData::get(m_target);
    return data && data->hasBindingBit(property);
}

QQuickControl* StyleApplier::sidesControl() const
{
    if (m_control) {
        return m_control;
    }
    QQuickControl* item = m_popupItem.get();
    return item && !QQmlData::wasDeleted(item) ? item : nullptr;
}

StyleApplier::Shorthand StyleApplier::followedShorthand(Slot slot) const
{
    // The axis' shorthand where it is set, else the padding, as the items
    // themselves read an unset side.
    const bool horizontal = slot == LeftPadding || slot == RightPadding;
    const Shorthand axis = horizontal ? HorizontalPadding : VerticalPadding;
    QQuickControl* sides = sidesControl();
    const QQuickControlPrivate* d = sides ? QQuickControlPrivate::get(sides) : nullptr;
    const bool axisSet = d ? (horizontal ? d->hasHorizontalPadding : d->hasVerticalPadding) : m_given[axis];
    return axisSet ? axis : Padding;
}

int StyleApplier::explicitlySet(Slot slot) const
{
    QQuickControl* sides = sidesControl();
    if (!sides || slot == Spacing) {
        return -1;
    }
    const QQuickControlPrivate* d = QQuickControlPrivate::get(sides);
    if (!d->extra.isAllocated()) {
        return 0;
    }
    const auto& extra = d->extra.value();
    switch (slot) {
    case LeftPadding:
        return extra.hasLeftPadding;
    case RightPadding:
        return extra.hasRightPadding;
    case TopPadding:
        return extra.hasTopPadding;
    case BottomPadding:
        return extra.hasBottomPadding;
    case LeftInset:
        return extra.hasLeftInset;
    case RightInset:
        return extra.hasRightInset;
    case TopInset:
        return extra.hasTopInset;
    case BottomInset:
        return extra.hasBottomInset;
    case Font:
    case Color:
    case Spacing:
    case SlotCount:
        break;
    }
    return -1;
}

bool StyleApplier::setElsewhere(Slot slot) const
{
    const Entry& entry = m_entries[slot];
    if (!hasWritten(slot)) {
        return true;
    }
    const QMetaProperty property = m_target->metaObject()->property(entry.property);
    return property.read(m_target) != writtenValue(slot);
}

void StyleApplier::controlSignal(int signal)
{
    targetChanged(signal);
    if (takeFontChange()) {
        Q_EMIT m_receiver->shownFontChanged();
    }
}

void StyleApplier::targetChanged(int signal)
{
    if (m_writing || QQmlData::wasDeleted(m_target) || beingDestroyed()) {
        return;
    }
    if (signal == m_iconNotify) {
        iconChanged();
        return;
    }
    if (m_watchingFont && signal == m_entries[Font].notify) {
        // Qt resolved the font anew, without the style's parts.
        if (fontItem()) {
            m_resolvedFont = shownFont();
            m_fontChanged = true;
            updateFont();
        }
        return;
    }
    for (int i = 0; i < ShorthandCount; ++i) {
        if (signal == m_shorthandNotify[i]) {
            yield(Shorthand(i));
        }
    }
    for (int i = 0; i < SlotCount; ++i) {
        Entry& entry = m_entries[i];
        if (!entry.watched || entry.notify != signal || entry.property < 0) {
            continue;
        }
        if (explicitlySet(Slot(i)) == 0) {
            // Reset, or a shorthand moved under a side that nobody set: the
            // style's value (if any) is the one to show.
            entry.owned = false;
            setWrittenValue(Slot(i), QVariant());
            update(Slot(i));
        } else if (!entry.owned && setElsewhere(Slot(i))) {
            entry.owned = true;
        }
    }
}
} // namespace Quilt::Quick
