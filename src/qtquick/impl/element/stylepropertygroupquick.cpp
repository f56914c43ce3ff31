/*
 * Wraps each property group of a style query result for QML. Every wrapper keeps a pointer to its
 * current group, and setGroup() retargets it through show(). show() first passes the matching
 * sub-groups to sub-wrappers that already exist, then emits the change signal of each leaf whose
 * value differs between the old and new group, and emits updated last. Each wrapper's leaf table
 * is built at compile time from the header's leaf list, and a static_assert checks that list
 * against the group's slot list. Sides forwards a border or outline group to its four line
 * wrappers, and announceColors re-emits colour signals on existing wrappers only.
 */
#include "stylepropertygroupquick.h"

#include <QtQml/QQmlEngine>

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "propertygroup_p.h"
#include "quickstyle.h"

namespace Quilt::Quick
{
using namespace Quilt::Properties;

namespace
{
// One leaf of a wrapper, a line of its table: whether the leaf reads
// otherwise in the new group than in the old one, and its change signal.
template<typename Wrapper, typename Group> struct Leaf
{
    // Called with a null pointer on either side when the wrapper had no group before, or gets none
    // now.
    bool (*differs)(const Group* before, const Group* after);
    // Emitted on the wrapper whenever differs returns true for the two groups.
    void (Wrapper::*changed)();
};

// Left undefined: a getter that is not of the form std::optional<T> (Group::*)() const has no
// GroupType, so naming it in a leaf line fails to compile.
template<typename Getter> struct GetterOf;
template<typename Group, typename T> struct GetterOf<std::optional<T> (Group::*)() const>
{
    using GroupType = Group;
};
template<auto getter> using GroupOf = typename GetterOf<decltype(getter)>::GroupType;

// An absent group reads as std::nullopt, so moving between a null group and a group that lacks the
// value is no change. Example: opacity 0.5 before and a null group after gives 0.5 != nullopt, so
// opacityChanged fires.
template<auto getter> bool differsIn(const GroupOf<getter>* before, const GroupOf<getter>* after)
{
    const auto old = before ? (before->*getter)() : std::nullopt;
    const auto now = after ? (after->*getter)() : std::nullopt;
    return old != now;
}

template<typename List> struct ValuesOf;
template<Quilt::detail::SlotName ClassName, typename... Slots>
struct ValuesOf<Quilt::detail::SlotList<ClassName, Slots...>>
{
    // Whether `leaves` names the value slots of the list, in its order.
    static constexpr bool areNamed(std::initializer_list<std::string_view> leaves)
    {
        // Walks the leaves in step with the slots, and advances only on value slots.
        const std::string_view* leaf = leaves.begin();
        bool same = true;
        const auto next = [&](bool isSubGroup, std::string_view name) {
            // Sub-group slots have wrappers of their own rather than leaves, so they are skipped.
            if (!isSubGroup) {
                // Fails if the leaves run out before the value slots do, or if a name differs at
                // its place.
                same = same && leaf != leaves.end() && *leaf++ == name;
            }
        };
        (next(Slots::isSubGroup, Slots::name.view()), ...);
        // Leaves left over after the last value slot also fail. Example: slots (sub-group, x, y)
        // against leaves {x, y} pass, while {y, x} and {x} fail.
        return same && leaf == leaves.end();
    }
};

template<typename Group> constexpr bool followsSlots(std::initializer_list<std::string_view> leaves)
{
    return ValuesOf<Quilt::detail::SlotsOf<Group>>::areNamed(leaves);
}

// A wrapper's table of leaves, one line per name of its list, which must name
// its group's values as the group's slot list does: a value added to a group
// and not to its wrapper fails to compile.
#define QUILT_QUICK_LEAF_NAME(name) std::string_view(#name),
// Pairs the comparison for the group getter of that name with the wrapper's signal, which is that
// name followed by Changed.
#define QUILT_QUICK_LEAF_LINE(name)                                                                                    \
    Leaf<Wrapper, Wrapper::Group> { differsIn<&Wrapper::Group::name>, &Wrapper::name##Changed },
// An immediately invoked lambda, so the table can initialise a constexpr variable and the check
// runs where the table is made.
#define QUILT_QUICK_LEAF_TABLE(WrapperType, LEAVES)                                                                    \
    [] {                                                                                                               \
        using Wrapper = WrapperType;                                                                                   \
        static_assert(followsSlots<Wrapper::Group>({ LEAVES(QUILT_QUICK_LEAF_NAME) }),                                 \
                      "the wrapper's leaves are its group's values, in the order of its slot list");                   \
        return std::array { LEAVES(QUILT_QUICK_LEAF_LINE) };                                                           \
    }()

// Points a wrapper at another group: its existing sub-group wrappers follow,
// then only the leaves that read otherwise announce a change (a re-query that
// leaves a value as it was must not re-run the bindings reading it: a binding
// that caused the re-query would otherwise see itself as a loop), and last
// `updated`.
template<typename Wrapper, typename Group, typename Children>
void show(Wrapper* wrapper, const Group*& shown, const Group* group,
          std::type_identity_t<std::span<const Leaf<Wrapper, Group>>> leaves, Children passChildren)
{
    // The same pointer is the same result, so nothing is compared or announced and the children
    // keep their groups.
    if (group == shown) {
        return;
    }
    // The new group is stored before any signal is emitted, so a binding run by a signal below
    // reads the new values. before is kept only for the comparison.
    const Group* before = std::exchange(shown, group);
    // Sub-wrappers are retargeted first, so their own signals have fired before this wrapper's
    // leaves and updated are announced.
    passChildren();
    // Example: a group going from opacity 1 to opacity 1 emits nothing for opacity, even though
    // the pointer changed.
    for (const Leaf<Wrapper, Group>& leaf : leaves) {
        if (leaf.differs(before, group)) {
            Q_EMIT(wrapper->*leaf.changed)();
        }
    }
    // Emitted on every retarget, even when no leaf differed.
    Q_EMIT wrapper->updated();
}
} // namespace

PropertyGroupQuick::PropertyGroupQuick(QuickStyle* owner)
    : m_owner(owner)
{ }

PropertyGroupQuick::~PropertyGroupQuick() = default;

QColor PropertyGroupQuick::resolvedColor(const Color& color) const
{
    // Without an owner the colour is converted on its own, with no resolution against the Style.
    return m_owner ? m_owner->resolveColor(color) : color.toQColor();
}

QJSValue PropertyGroupQuick::create(QMetaType type, const void* value) const
{
    // Without an owner or an engine no script value can be made, and the leaf reads undefined.
    QQmlEngine* engine = m_owner ? m_owner->engine() : nullptr;
    if (!engine) {
        return QJSValue(QJSValue::UndefinedValue);
    }
    // The value is copied into a QVariant of the given type before conversion.
    return engine->toScriptValue(QVariant(type, value));
}

DisplayPropertyGroupQuick::DisplayPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

// Evaluated at compile time, so a list that does not match the group's slot list stops the build
// here.
constexpr auto displayLeaves = QUILT_QUICK_LEAF_TABLE(DisplayPropertyGroupQuick, QUILT_QUICK_DISPLAY_LEAVES);

void DisplayPropertyGroupQuick::setGroup(const DisplayPropertyGroup* group)
{
    // This group has no sub-groups, so the child step does nothing.
    show(this, m_group, group, displayLeaves, [] { });
}

SizePropertyGroupQuick::SizePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr auto sizeLeaves = QUILT_QUICK_LEAF_TABLE(SizePropertyGroupQuick, QUILT_QUICK_SIZE_LEAVES);

void SizePropertyGroupQuick::setGroup(const SizePropertyGroup* group)
{
    show(this, m_group, group, sizeLeaves, [] { });
}

AlignmentPropertyGroupQuick::AlignmentPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr auto alignmentLeaves = QUILT_QUICK_LEAF_TABLE(AlignmentPropertyGroupQuick, QUILT_QUICK_ALIGNMENT_LEAVES);

void AlignmentPropertyGroupQuick::setGroup(const AlignmentPropertyGroup* group)
{
    show(this, m_group, group, alignmentLeaves, [] { });
}

LayoutPropertyGroupQuick::LayoutPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

LayoutPropertyGroupQuick::~LayoutPropertyGroupQuick() = default;

constexpr auto layoutLeaves = QUILT_QUICK_LEAF_TABLE(LayoutPropertyGroupQuick, QUILT_QUICK_LAYOUT_LEAVES);

void LayoutPropertyGroupQuick::setGroup(const LayoutPropertyGroup* group)
{
    // Uses the group parameter of setGroup. Each existing sub-wrapper gets null when the new group
    // is null, and wrappers never read are not made here.
    show(this, m_group, group, layoutLeaves, [&] {
        pass(m_alignment, group ? group->alignment() : nullptr);
        pass(m_padding, group ? group->padding() : nullptr);
        pass(m_inset, group ? group->inset() : nullptr);
        pass(m_margins, group ? group->margins() : nullptr);
    });
}

TextPropertyGroupQuick::TextPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

TextPropertyGroupQuick::~TextPropertyGroupQuick() = default;

constexpr auto textLeaves = QUILT_QUICK_LEAF_TABLE(TextPropertyGroupQuick, QUILT_QUICK_TEXT_LEAVES);

void TextPropertyGroupQuick::setGroup(const TextPropertyGroup* group)
{
    // Only the alignment sub-wrapper follows; the four leaves are compared by show().
    show(this, m_group, group, textLeaves, [&] { pass(m_alignment, group ? group->alignment() : nullptr); });
}

IconPropertyGroupQuick::IconPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

IconPropertyGroupQuick::~IconPropertyGroupQuick() = default;

constexpr auto iconLeaves = QUILT_QUICK_LEAF_TABLE(IconPropertyGroupQuick, QUILT_QUICK_ICON_LEAVES);

void IconPropertyGroupQuick::setGroup(const IconPropertyGroup* group)
{
    show(this, m_group, group, iconLeaves, [&] { pass(m_alignment, group ? group->alignment() : nullptr); });
}

ImagePropertyGroupQuick::ImagePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr auto imageLeaves = QUILT_QUICK_LEAF_TABLE(ImagePropertyGroupQuick, QUILT_QUICK_IMAGE_LEAVES);

void ImagePropertyGroupQuick::setGroup(const ImagePropertyGroup* group)
{
    show(this, m_group, group, imageLeaves, [] { });
}

BackgroundPropertyGroupQuick::BackgroundPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

BackgroundPropertyGroupQuick::~BackgroundPropertyGroupQuick() = default;

constexpr auto backgroundLeaves = QUILT_QUICK_LEAF_TABLE(BackgroundPropertyGroupQuick, QUILT_QUICK_BACKGROUND_LEAVES);

void BackgroundPropertyGroupQuick::setGroup(const BackgroundPropertyGroup* group)
{
    // The image sub-wrapper is retargeted before the background's colour leaf is compared.
    show(this, m_group, group, backgroundLeaves, [&] { pass(m_image, group ? group->image() : nullptr); });
}

LinePropertyGroupQuick::LinePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr auto lineLeaves = QUILT_QUICK_LEAF_TABLE(LinePropertyGroupQuick, QUILT_QUICK_LINE_LEAVES);

void LinePropertyGroupQuick::setGroup(const LinePropertyGroup* group)
{
    show(this, m_group, group, lineLeaves, [] { });
}

template<typename Group> void Sides<Group>::setGroup(const Group* group) const
{
    // Pairs each side's slot with the matching line group of the new group; every line group is
    // null when the group is null.
    const std::pair<const std::unique_ptr<LinePropertyGroupQuick>*, const LinePropertyGroup*> sides[] = {
        { &left, group ? group->left() : nullptr },
        { &right, group ? group->right() : nullptr },
        { &top, group ? group->top() : nullptr },
        { &bottom, group ? group->bottom() : nullptr },
    };
    for (const auto& [side, line] : sides) {
        // A side never read from QML has no wrapper and is skipped.
        if (*side) {
            (*side)->setGroup(line);
        }
    }
}

template<typename Group> void Sides<Group>::announceColors() const
{
    for (const auto* side : { &left, &right, &top, &bottom }) {
        if (*side) {
            // The group is unchanged, but the signal makes bindings read the colour again and so
            // resolve it again.
            Q_EMIT(*side)->colorChanged();
        }
    }
}

// Explicit instantiations, needed because these members are defined only in this file.
template struct Sides<BorderPropertyGroup>;
template struct Sides<OutlinePropertyGroup>;

BorderPropertyGroupQuick::BorderPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

BorderPropertyGroupQuick::~BorderPropertyGroupQuick() = default;

void BorderPropertyGroupQuick::setGroup(const BorderPropertyGroup* group)
{
    // An empty table: a border has no leaves of its own, only its sides, yet updated still fires
    // after a retarget.
    show(this, m_group, group, {}, [&] { m_sides.setGroup(group); });
}

OutlinePropertyGroupQuick::OutlinePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

OutlinePropertyGroupQuick::~OutlinePropertyGroupQuick() = default;

void OutlinePropertyGroupQuick::setGroup(const OutlinePropertyGroup* group)
{
    // Same as the border: the sides are retargeted and updated follows.
    show(this, m_group, group, {}, [&] { m_sides.setGroup(group); });
}

CornerPropertyGroupQuick::CornerPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr auto cornerLeaves = QUILT_QUICK_LEAF_TABLE(CornerPropertyGroupQuick, QUILT_QUICK_CORNER_LEAVES);

void CornerPropertyGroupQuick::setGroup(const CornerPropertyGroup* group)
{
    show(this, m_group, group, cornerLeaves, [] { });
}

CornersPropertyGroupQuick::CornersPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

CornersPropertyGroupQuick::~CornersPropertyGroupQuick() = default;

void CornersPropertyGroupQuick::setGroup(const CornersPropertyGroup* group)
{
    // No leaves; only the four corner wrappers that exist are retargeted.
    show(this, m_group, group, {}, [&] {
        pass(m_topLeft, group ? group->topLeft() : nullptr);
        pass(m_topRight, group ? group->topRight() : nullptr);
        pass(m_bottomLeft, group ? group->bottomLeft() : nullptr);
        pass(m_bottomRight, group ? group->bottomRight() : nullptr);
    });
}

OffsetPropertyGroupQuick::OffsetPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr auto offsetLeaves = QUILT_QUICK_LEAF_TABLE(OffsetPropertyGroupQuick, QUILT_QUICK_OFFSET_LEAVES);

void OffsetPropertyGroupQuick::setGroup(const OffsetPropertyGroup* group)
{
    show(this, m_group, group, offsetLeaves, [] { });
}

ShadowPropertyGroupQuick::ShadowPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

ShadowPropertyGroupQuick::~ShadowPropertyGroupQuick() = default;

constexpr auto shadowLeaves = QUILT_QUICK_LEAF_TABLE(ShadowPropertyGroupQuick, QUILT_QUICK_SHADOW_LEAVES);

void ShadowPropertyGroupQuick::setGroup(const ShadowPropertyGroup* group)
{
    // The offset sub-wrapper follows before color, size and blur are compared.
    show(this, m_group, group, shadowLeaves, [&] { pass(m_offset, group ? group->offset() : nullptr); });
}

StylePropertyGroupQuick::StylePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

StylePropertyGroupQuick::~StylePropertyGroupQuick() = default;

void StylePropertyGroupQuick::setGroup(const StylePropertyGroup* group)
{
    // Passes the nine sub-groups in this order and creates none of them.
    show(this, m_group, group, {}, [&] {
        pass(m_display, group ? group->display() : nullptr);
        pass(m_layout, group ? group->layout() : nullptr);
        pass(m_text, group ? group->text() : nullptr);
        pass(m_icon, group ? group->icon() : nullptr);
        pass(m_background, group ? group->background() : nullptr);
        pass(m_border, group ? group->border() : nullptr);
        pass(m_outline, group ? group->outline() : nullptr);
        pass(m_corners, group ? group->corners() : nullptr);
        pass(m_shadow, group ? group->shadow() : nullptr);
    });
}

// Only existing wrappers are reached, so a colour that nobody has read costs nothing.
void StylePropertyGroupQuick::announceColors() const
{
    if (m_text) {
        Q_EMIT m_text->colorChanged();
    }
    if (m_icon) {
        Q_EMIT m_icon->colorChanged();
    }
    if (m_background) {
        Q_EMIT m_background->colorChanged();
        // existingImage() is used because image() would create the image wrapper just to announce
        // a colour nobody reads.
        if (auto* image = m_background->existingImage()) {
            Q_EMIT image->maskColorChanged();
        }
    }
    if (m_border) {
        m_border->announceColors();
    }
    if (m_outline) {
        m_outline->announceColors();
    }
    if (m_shadow) {
        Q_EMIT m_shadow->colorChanged();
    }
}
} // namespace Quilt::Quick
