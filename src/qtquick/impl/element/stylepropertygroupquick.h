/*
 * Declares the QML wrappers over the property groups of a style result. PropertyGroupQuick holds
 * the owning QuickStyle and the helpers every wrapper shares. child() makes a sub-wrapper, pass()
 * retargets only existing ones, and leaf() with toScriptValue() turns an optional group value into
 * a script value. Each concrete wrapper takes its properties, getters and change signals from one
 * X-macro leaf list, and holds a non-owning pointer to its current group. Sub-wrappers are owned
 * through mutable unique_ptrs, so const getters can create them; their properties are CONSTANT
 * because the object stays and only its group changes.
 */
#pragma once

#include <QtCore/QObject>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <type_traits>

#include <Quilt/color.h>
#include <Quilt/stylepropertygroup.h>

#include "quickimplglobal.h"

// The leaves of each wrapper, in the order of its group's slot list (the
// wrappers' source checks them against it when compiled). Each name gives a
// leaf its property, its getter, its change signal and its line in the table
// from which setGroup() announces changes, through the three macros below and
// one in the source.
#define QUILT_QUICK_DISPLAY_LEAVES(X) X(visible) X(opacity)
// Each name must also be a getter of SizePropertyGroup returning std::optional, or the leaf table
// in the source fails to compile.
#define QUILT_QUICK_SIZE_LEAVES(X) X(left) X(right) X(top) X(bottom)
#define QUILT_QUICK_ALIGNMENT_LEAVES(X) X(container) X(horizontal) X(vertical) X(order)
#define QUILT_QUICK_LAYOUT_LEAVES(X) X(width) X(height) X(spacing)
#define QUILT_QUICK_TEXT_LEAVES(X) X(font) X(color) X(wrapMode) X(elide)
// Icon's width and height are leaves of its own, separate from any size group.
#define QUILT_QUICK_ICON_LEAVES(X) X(width) X(height) X(name) X(source) X(color)
// The longest list. Reordering it without reordering the group's slot list breaks the
// static_assert in the source.
#define QUILT_QUICK_IMAGE_LEAVES(X) X(source) X(width) X(height) X(xOffset) X(yOffset) X(flags) X(maskColor)
#define QUILT_QUICK_BACKGROUND_LEAVES(X) X(color)
#define QUILT_QUICK_LINE_LEAVES(X) X(size) X(color) X(style)
#define QUILT_QUICK_CORNER_LEAVES(X) X(radius)
#define QUILT_QUICK_OFFSET_LEAVES(X) X(horizontal) X(vertical)
// Shadow's offset is a sub-group, so it is not in this list.
#define QUILT_QUICK_SHADOW_LEAVES(X) X(color) X(size) X(blur)

// A leaf is `undefined` while its group or its value is absent.
#define QUILT_QUICK_LEAF_PROPERTY(name) Q_PROPERTY(QJSValue name READ name NOTIFY name##Changed FINAL)
// Expands to a const getter that reads one leaf of the current group. Group is the alias every
// wrapper declares, so the macro works only inside a wrapper class.
#define QUILT_QUICK_LEAF_GETTER(name)                                                                                  \
    QJSValue name() const                                                                                              \
    {                                                                                                                  \
        return leaf(m_group, &Group::name);                                                                            \
    }
// One signal per leaf, named as the table line in the source expects: the name followed by
// Changed.
#define QUILT_QUICK_LEAF_SIGNAL(name) void name##Changed();

namespace Quilt::Quick
{
// Only pointers to the Style are held here, so the full type is needed only in the source.
class QuickStyle;

// The wrappers turn one property group of a query result into script values,
// `undefined` where the group or the value is absent. Each points into the
// result that its Style shows; the Style keeps that result alive. A value of
// a wrapper (a leaf) is its Q_PROPERTY, its getter, its change signal and one
// line of the wrapper's table of leaves, all made from one list per wrapper.
class QUILT_QUICK_EXPORT PropertyGroupQuick : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    // owner may be null. Enum and ImageFlags leaves then still give numbers; every other leaf
    // reads undefined, because no engine can be found.
    explicit PropertyGroupQuick(QuickStyle* owner);
    ~PropertyGroupQuick() override;

Q_SIGNALS:
    // Emitted last by setGroup whenever the group pointer changes, after all leaf and child
    // signals.
    void updated();

protected:
    // A sub-group wrapper comes into being on its first read, showing the
    // group's current sub-group; until then a change costs it nothing.
    template<typename Wrapper, typename Group> Wrapper* child(std::unique_ptr<Wrapper>& slot, const Group* group) const
    {
        // Made at most once per slot, and later reads return the same object; this is what lets
        // the sub-wrapper properties be CONSTANT.
        if (!slot) {
            // Shares the owner, so a sub-wrapper resolves colours and makes script values through
            // the same Style.
            slot = std::make_unique<Wrapper>(m_owner);
            // Shows the parent's current sub-group at once, so a value already present is not
            // undefined on the first read.
            slot->setGroup(group);
        }
        return slot.get();
    }
    // Only wrappers that exist learn of a new group.
    template<typename Wrapper, typename Group>
    static void pass(const std::unique_ptr<Wrapper>& slot, const Group* group)
    {
        // A slot never read stays empty; child() fetches the then-current sub-group on its first
        // read instead.
        if (slot) {
            slot->setGroup(group);
        }
    }

    template<typename Group, typename T>
    QJSValue leaf(const Group* group, std::optional<T> (Group::*getter)() const) const
    {
        // A null group means the wrapper shows nothing, and every leaf reads undefined.
        if (!group) {
            return QJSValue(QJSValue::UndefinedValue);
        }
        const std::optional<T> value = (group->*getter)();
        // A present group that lacks this value also reads undefined.
        if (!value) {
            return QJSValue(QJSValue::UndefinedValue);
        }
        // Example: a present std::optional<double> of 0.5 becomes a script number through the
        // engine.
        return toScriptValue(*value);
    }

private:
    // Picks the conversion at compile time from the value's type.
    template<typename T> QJSValue toScriptValue(const T& value) const;
    QJSValue create(QMetaType type, const void* value) const;
    QColor resolvedColor(const Color& color) const;

    // Non-owning, and may be null; see create() and resolvedColor().
    QuickStyle* m_owner;
};

template<typename T> QJSValue PropertyGroupQuick::toScriptValue(const T& value) const
{
    // Enums and ImageFlags become plain ints and need no engine.
    if constexpr (std::is_enum_v<T>) {
        // Numbers, so that QML compares them with its enumerations.
        return QJSValue(int(value));
    } else if constexpr (std::is_same_v<T, Properties::ImageFlags>) {
        return QJSValue(value.toInt());
    } else if constexpr (std::is_same_v<T, Color>) {
        // Resolved on every read: a custom colour follows the desktop, and
        // the palette in effect for the Style's item.
        const QColor color = resolvedColor(value);
        // The engine receives the resolved QColor, not the stored Color.
        return create(QMetaType::fromType<QColor>(), &color);
    } else {
        // Any other type goes to the engine through a QVariant, and reads undefined without an
        // engine.
        return create(QMetaType::fromType<T>(), &value);
    }
}

// A wrapper with leaves only, so its setGroup compares and announces them with no child step.
class QUILT_QUICK_EXPORT DisplayPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_DISPLAY_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::DisplayPropertyGroup;

    explicit DisplayPropertyGroupQuick(QuickStyle* owner);
    // Takes the group by pointer without owning it; null makes every leaf read undefined.
    void setGroup(const Group* group);

    QUILT_QUICK_DISPLAY_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_DISPLAY_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    // Null until the first setGroup; the getters read through it on every access.
    const Group* m_group = nullptr;
};

// Leaves only; the layout wrapper uses it three times, for padding, inset and margins.
class QUILT_QUICK_EXPORT SizePropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_SIZE_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::SizePropertyGroup;

    explicit SizePropertyGroupQuick(QuickStyle* owner);
    void setGroup(const Group* group);

    QUILT_QUICK_SIZE_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_SIZE_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
};

// Leaves only; the layout, text and icon wrappers each hold one of these for their alignment
// sub-group.
class QUILT_QUICK_EXPORT AlignmentPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_ALIGNMENT_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::AlignmentPropertyGroup;

    explicit AlignmentPropertyGroupQuick(QuickStyle* owner);
    void setGroup(const Group* group);

    QUILT_QUICK_ALIGNMENT_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_ALIGNMENT_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
};

// Carries four sub-wrappers, for alignment and three size groups, beside its three leaves.
class QUILT_QUICK_EXPORT LayoutPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::AlignmentPropertyGroupQuick* alignment READ alignment CONSTANT FINAL)
    QUILT_QUICK_LAYOUT_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    Q_PROPERTY(Quilt::Quick::SizePropertyGroupQuick* padding READ padding CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::SizePropertyGroupQuick* inset READ inset CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::SizePropertyGroupQuick* margins READ margins CONSTANT FINAL)
    QML_ANONYMOUS

public:
    using Group = Properties::LayoutPropertyGroup;

    explicit LayoutPropertyGroupQuick(QuickStyle* owner);
    ~LayoutPropertyGroupQuick() override;
    void setGroup(const Group* group);

    // Gives null to child() when there is no group, yet still makes the wrapper, so QML always
    // gets an object whose leaves read undefined.
    AlignmentPropertyGroupQuick* alignment() const
    {
        return child(m_alignment, m_group ? m_group->alignment() : nullptr);
    }
    // Width, height and spacing sit between the sub-wrapper getters, in the order of the leaf
    // list.
    QUILT_QUICK_LAYOUT_LEAVES(QUILT_QUICK_LEAF_GETTER)
    SizePropertyGroupQuick* padding() const { return child(m_padding, m_group ? m_group->padding() : nullptr); }
    SizePropertyGroupQuick* inset() const { return child(m_inset, m_group ? m_group->inset() : nullptr); }
    SizePropertyGroupQuick* margins() const { return child(m_margins, m_group ? m_group->margins() : nullptr); }

Q_SIGNALS:
    QUILT_QUICK_LAYOUT_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
    // mutable so the const getters above can create the sub-wrapper on first read.
    mutable std::unique_ptr<AlignmentPropertyGroupQuick> m_alignment;
    mutable std::unique_ptr<SizePropertyGroupQuick> m_padding;
    mutable std::unique_ptr<SizePropertyGroupQuick> m_inset;
    mutable std::unique_ptr<SizePropertyGroupQuick> m_margins;
};

// Its alignment sub-wrapper is retargeted before its four leaves are compared.
class QUILT_QUICK_EXPORT TextPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::AlignmentPropertyGroupQuick* alignment READ alignment CONSTANT FINAL)
    QUILT_QUICK_TEXT_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::TextPropertyGroup;

    explicit TextPropertyGroupQuick(QuickStyle* owner);
    ~TextPropertyGroupQuick() override;
    void setGroup(const Group* group);

    AlignmentPropertyGroupQuick* alignment() const
    {
        return child(m_alignment, m_group ? m_group->alignment() : nullptr);
    }
    QUILT_QUICK_TEXT_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_TEXT_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
    mutable std::unique_ptr<AlignmentPropertyGroupQuick> m_alignment;
};

// Its alignment sub-wrapper is retargeted before its five leaves are compared.
class QUILT_QUICK_EXPORT IconPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::AlignmentPropertyGroupQuick* alignment READ alignment CONSTANT FINAL)
    QUILT_QUICK_ICON_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::IconPropertyGroup;

    explicit IconPropertyGroupQuick(QuickStyle* owner);
    ~IconPropertyGroupQuick() override;
    void setGroup(const Group* group);

    AlignmentPropertyGroupQuick* alignment() const
    {
        return child(m_alignment, m_group ? m_group->alignment() : nullptr);
    }
    QUILT_QUICK_ICON_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_ICON_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
    mutable std::unique_ptr<AlignmentPropertyGroupQuick> m_alignment;
};

// Leaves only. The Style's announceColors reaches its maskColor through the background's
// existingImage.
class QUILT_QUICK_EXPORT ImagePropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_IMAGE_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::ImagePropertyGroup;

    explicit ImagePropertyGroupQuick(QuickStyle* owner);
    void setGroup(const Group* group);

    QUILT_QUICK_IMAGE_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_IMAGE_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
};

// Carries one leaf and one image sub-wrapper.
class QUILT_QUICK_EXPORT BackgroundPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_BACKGROUND_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    Q_PROPERTY(Quilt::Quick::ImagePropertyGroupQuick* image READ image CONSTANT FINAL)
    QML_ANONYMOUS

public:
    using Group = Properties::BackgroundPropertyGroup;

    explicit BackgroundPropertyGroupQuick(QuickStyle* owner);
    ~BackgroundPropertyGroupQuick() override;
    void setGroup(const Group* group);

    QUILT_QUICK_BACKGROUND_LEAVES(QUILT_QUICK_LEAF_GETTER)
    ImagePropertyGroupQuick* image() const { return child(m_image, m_group ? m_group->image() : nullptr); }
    // Returns null if image() was never read, so callers can reach the wrapper without making it.
    ImagePropertyGroupQuick* existingImage() const { return m_image.get(); }

Q_SIGNALS:
    QUILT_QUICK_BACKGROUND_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
    mutable std::unique_ptr<ImagePropertyGroupQuick> m_image;
};

// One side of a border or outline; Sides holds four of these.
class QUILT_QUICK_EXPORT LinePropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_LINE_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::LinePropertyGroup;

    explicit LinePropertyGroupQuick(QuickStyle* owner);
    void setGroup(const Group* group);

    QUILT_QUICK_LINE_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_LINE_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
};

// The four sides of a border or an outline, which share their shape.
template<typename Group> struct Sides
{
    // Each side stays null until its getter on the border or outline wrapper first reads it.
    mutable std::unique_ptr<LinePropertyGroupQuick> left, right, top, bottom;

    // const because it retargets the existing side wrappers and never changes which ones exist.
    void setGroup(const Group* group) const;
    // Emits colorChanged only on the sides that exist.
    void announceColors() const;
};

// Has no leaves; its four side properties reach line wrappers through Sides.
class QUILT_QUICK_EXPORT BorderPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* left READ left CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* right READ right CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* top READ top CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* bottom READ bottom CONSTANT FINAL)
    QML_ANONYMOUS

public:
    using Group = Properties::BorderPropertyGroup;

    explicit BorderPropertyGroupQuick(QuickStyle* owner);
    ~BorderPropertyGroupQuick() override;
    void setGroup(const Group* group);

    // Reads go through the shared Sides slots, so setGroup and announceColors reach the same
    // wrappers.
    LinePropertyGroupQuick* left() const { return child(m_sides.left, m_group ? m_group->left() : nullptr); }
    LinePropertyGroupQuick* right() const { return child(m_sides.right, m_group ? m_group->right() : nullptr); }
    LinePropertyGroupQuick* top() const { return child(m_sides.top, m_group ? m_group->top() : nullptr); }
    LinePropertyGroupQuick* bottom() const { return child(m_sides.bottom, m_group ? m_group->bottom() : nullptr); }
    // Called by the Style's announceColors; only the sides hold colours.
    void announceColors() const { m_sides.announceColors(); }

private:
    const Group* m_group = nullptr;
    Sides<Properties::BorderPropertyGroup> m_sides;
};

// Built like the border wrapper, over an outline group.
class QUILT_QUICK_EXPORT OutlinePropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* left READ left CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* right READ right CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* top READ top CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::LinePropertyGroupQuick* bottom READ bottom CONSTANT FINAL)
    QML_ANONYMOUS

public:
    using Group = Properties::OutlinePropertyGroup;

    explicit OutlinePropertyGroupQuick(QuickStyle* owner);
    ~OutlinePropertyGroupQuick() override;
    void setGroup(const Group* group);

    LinePropertyGroupQuick* left() const { return child(m_sides.left, m_group ? m_group->left() : nullptr); }
    LinePropertyGroupQuick* right() const { return child(m_sides.right, m_group ? m_group->right() : nullptr); }
    LinePropertyGroupQuick* top() const { return child(m_sides.top, m_group ? m_group->top() : nullptr); }
    LinePropertyGroupQuick* bottom() const { return child(m_sides.bottom, m_group ? m_group->bottom() : nullptr); }
    void announceColors() const { m_sides.announceColors(); }

private:
    const Group* m_group = nullptr;
    Sides<Properties::OutlinePropertyGroup> m_sides;
};

// One corner with a single leaf; the corners wrapper holds four of these.
class QUILT_QUICK_EXPORT CornerPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_CORNER_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::CornerPropertyGroup;

    explicit CornerPropertyGroupQuick(QuickStyle* owner);
    void setGroup(const Group* group);

    QUILT_QUICK_CORNER_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_CORNER_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
};

// Has no leaves, so its setGroup passes an empty table and only retargets the corners that exist.
class QUILT_QUICK_EXPORT CornersPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::CornerPropertyGroupQuick* topLeft READ topLeft CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::CornerPropertyGroupQuick* topRight READ topRight CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::CornerPropertyGroupQuick* bottomLeft READ bottomLeft CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::CornerPropertyGroupQuick* bottomRight READ bottomRight CONSTANT FINAL)
    QML_ANONYMOUS

public:
    using Group = Properties::CornersPropertyGroup;

    explicit CornersPropertyGroupQuick(QuickStyle* owner);
    ~CornersPropertyGroupQuick() override;
    void setGroup(const Group* group);

    CornerPropertyGroupQuick* topLeft() const { return child(m_topLeft, m_group ? m_group->topLeft() : nullptr); }
    CornerPropertyGroupQuick* topRight() const { return child(m_topRight, m_group ? m_group->topRight() : nullptr); }
    CornerPropertyGroupQuick* bottomLeft() const
    {
        return child(m_bottomLeft, m_group ? m_group->bottomLeft() : nullptr);
    }
    CornerPropertyGroupQuick* bottomRight() const
    {
        return child(m_bottomRight, m_group ? m_group->bottomRight() : nullptr);
    }

private:
    const Group* m_group = nullptr;
    mutable std::unique_ptr<CornerPropertyGroupQuick> m_topLeft;
    mutable std::unique_ptr<CornerPropertyGroupQuick> m_topRight;
    mutable std::unique_ptr<CornerPropertyGroupQuick> m_bottomLeft;
    mutable std::unique_ptr<CornerPropertyGroupQuick> m_bottomRight;
};

// Leaves only; used as the shadow's offset sub-group.
class QUILT_QUICK_EXPORT OffsetPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    QUILT_QUICK_OFFSET_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::OffsetPropertyGroup;

    explicit OffsetPropertyGroupQuick(QuickStyle* owner);
    void setGroup(const Group* group);

    QUILT_QUICK_OFFSET_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_OFFSET_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
};

// Its offset sub-wrapper is retargeted before its three leaves are compared.
class QUILT_QUICK_EXPORT ShadowPropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::OffsetPropertyGroupQuick* offset READ offset CONSTANT FINAL)
    QUILT_QUICK_SHADOW_LEAVES(QUILT_QUICK_LEAF_PROPERTY)
    QML_ANONYMOUS

public:
    using Group = Properties::ShadowPropertyGroup;

    explicit ShadowPropertyGroupQuick(QuickStyle* owner);
    ~ShadowPropertyGroupQuick() override;
    void setGroup(const Group* group);

    OffsetPropertyGroupQuick* offset() const { return child(m_offset, m_group ? m_group->offset() : nullptr); }
    QUILT_QUICK_SHADOW_LEAVES(QUILT_QUICK_LEAF_GETTER)

Q_SIGNALS:
    QUILT_QUICK_SHADOW_LEAVES(QUILT_QUICK_LEAF_SIGNAL)

private:
    const Group* m_group = nullptr;
    mutable std::unique_ptr<OffsetPropertyGroupQuick> m_offset;
};

// The root wrapper for one whole style result. It has no leaves, only the nine sub-group wrappers.
class QUILT_QUICK_EXPORT StylePropertyGroupQuick : public PropertyGroupQuick
{
    Q_OBJECT
    Q_PROPERTY(Quilt::Quick::DisplayPropertyGroupQuick* display READ display CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::LayoutPropertyGroupQuick* layout READ layout CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::TextPropertyGroupQuick* text READ text CONSTANT FINAL)
    // Not FINAL on purpose, which keeps the bindings reading the icon group
    // interpreted: controls bind its values to the members of their `icon`
    // group, where a compiled binding writes an absent value as a failed
    // assignment with a warning, and an interpreted one resets the member,
    // leaving it to the control's action.
    Q_PROPERTY(Quilt::Quick::IconPropertyGroupQuick* icon READ icon CONSTANT)
    Q_PROPERTY(Quilt::Quick::BackgroundPropertyGroupQuick* background READ background CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::BorderPropertyGroupQuick* border READ border CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::OutlinePropertyGroupQuick* outline READ outline CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::CornersPropertyGroupQuick* corners READ corners CONSTANT FINAL)
    Q_PROPERTY(Quilt::Quick::ShadowPropertyGroupQuick* shadow READ shadow CONSTANT FINAL)
    QML_ANONYMOUS

public:
    using Group = Properties::StylePropertyGroup;

    explicit StylePropertyGroupQuick(QuickStyle* owner);
    ~StylePropertyGroupQuick() override;
    void setGroup(const Group* group);
    // The group currently shown: null before the first setGroup, or after a null one.
    const Properties::StylePropertyGroup* group() const { return m_group; }

    // Like every getter below, it makes its wrapper on first read and then returns the same one.
    DisplayPropertyGroupQuick* display() const { return child(m_display, m_group ? m_group->display() : nullptr); }
    LayoutPropertyGroupQuick* layout() const { return child(m_layout, m_group ? m_group->layout() : nullptr); }
    TextPropertyGroupQuick* text() const { return child(m_text, m_group ? m_group->text() : nullptr); }
    IconPropertyGroupQuick* icon() const { return child(m_icon, m_group ? m_group->icon() : nullptr); }
    BackgroundPropertyGroupQuick* background() const
    {
        return child(m_background, m_group ? m_group->background() : nullptr);
    }
    BorderPropertyGroupQuick* border() const { return child(m_border, m_group ? m_group->border() : nullptr); }
    OutlinePropertyGroupQuick* outline() const { return child(m_outline, m_group ? m_group->outline() : nullptr); }
    CornersPropertyGroupQuick* corners() const { return child(m_corners, m_group ? m_group->corners() : nullptr); }
    // Null is passed to child() while there is no group, so the shadow wrapper's leaves read
    // undefined.
    ShadowPropertyGroupQuick* shadow() const { return child(m_shadow, m_group ? m_group->shadow() : nullptr); }

    // Re-announces the leaves that hold colours, which resolve anew on reading.
    void announceColors() const;

private:
    // Every sub-wrapper points inside the result this group belongs to; setGroup with another
    // result moves them all.
    const Group* m_group = nullptr;
    // Each slot is empty until its getter is first read, and announceColors and setGroup skip
    // empty slots.
    mutable std::unique_ptr<DisplayPropertyGroupQuick> m_display;
    mutable std::unique_ptr<LayoutPropertyGroupQuick> m_layout;
    mutable std::unique_ptr<TextPropertyGroupQuick> m_text;
    mutable std::unique_ptr<IconPropertyGroupQuick> m_icon;
    mutable std::unique_ptr<BackgroundPropertyGroupQuick> m_background;
    mutable std::unique_ptr<BorderPropertyGroupQuick> m_border;
    mutable std::unique_ptr<OutlinePropertyGroupQuick> m_outline;
    mutable std::unique_ptr<CornersPropertyGroupQuick> m_corners;
    mutable std::unique_ptr<ShadowPropertyGroupQuick> m_shadow;
};
} // namespace Quilt::Quick
