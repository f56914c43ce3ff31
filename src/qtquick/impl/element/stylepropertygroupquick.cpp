#include "stylepropertygroupquick.h"

#include <QtQml/QQmlEngine>

#include <span>
#include <type_traits>
#include <utility>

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
    bool (*differs)(const Group* before, const Group* after);
    void (Wrapper::*changed)();
};

template<typename Getter> struct GetterOf;
template<typename Group, typename T> struct GetterOf<std::optional<T> (Group::*)() const>
{
    using GroupType = Group;
};
template<auto getter> using GroupOf = typename GetterOf<decltype(getter)>::GroupType;

template<auto getter> bool differsIn(const GroupOf<getter>* before, const GroupOf<getter>* after)
{
    const auto old = before ? (before->*getter)() : std::nullopt;
    const auto now = after ? (after->*getter)() : std::nullopt;
    return old != now;
}

// Points a wrapper at another group: its existing sub-group wrappers follow,
// then only the leaves that read otherwise announce a change (a re-query that
// leaves a value as it was must not re-run the bindings reading it: a binding
// that caused the re-query would otherwise see itself as a loop), and last
// `updated`.
template<typename Wrapper, typename Group, typename Children>
void show(Wrapper* wrapper, const Group*& shown, const Group* group,
          std::type_identity_t<std::span<const Leaf<Wrapper, Group>>> leaves, Children passChildren)
{
    if (group == shown) {
        return;
    }
    const Group* before = std::exchange(shown, group);
    passChildren();
    for (const Leaf<Wrapper, Group>& leaf : leaves) {
        if (leaf.differs(before, group)) {
            Q_EMIT(wrapper->*leaf.changed)();
        }
    }
    Q_EMIT wrapper->updated();
}
} // namespace

PropertyGroupQuick::PropertyGroupQuick(QuickStyle* owner)
    : m_owner(owner)
{ }

PropertyGroupQuick::~PropertyGroupQuick() = default;

QJSValue PropertyGroupQuick::create(QMetaType type, const void* value) const
{
    QQmlEngine* engine = m_owner ? m_owner->engine() : nullptr;
    if (!engine) {
        return QJSValue(QJSValue::UndefinedValue);
    }
    return engine->toScriptValue(QVariant(type, value));
}

DisplayPropertyGroupQuick::DisplayPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr Leaf<DisplayPropertyGroupQuick, DisplayPropertyGroup> displayLeaves[] = {
    { differsIn<&DisplayPropertyGroup::visible>, &DisplayPropertyGroupQuick::visibleChanged },
    { differsIn<&DisplayPropertyGroup::opacity>, &DisplayPropertyGroupQuick::opacityChanged },
};

void DisplayPropertyGroupQuick::setGroup(const DisplayPropertyGroup* group)
{
    show(this, m_group, group, displayLeaves, [] { });
}

SizePropertyGroupQuick::SizePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr Leaf<SizePropertyGroupQuick, SizePropertyGroup> sizeLeaves[] = {
    { differsIn<&SizePropertyGroup::left>, &SizePropertyGroupQuick::leftChanged },
    { differsIn<&SizePropertyGroup::right>, &SizePropertyGroupQuick::rightChanged },
    { differsIn<&SizePropertyGroup::top>, &SizePropertyGroupQuick::topChanged },
    { differsIn<&SizePropertyGroup::bottom>, &SizePropertyGroupQuick::bottomChanged },
};

void SizePropertyGroupQuick::setGroup(const SizePropertyGroup* group)
{
    show(this, m_group, group, sizeLeaves, [] { });
}

AlignmentPropertyGroupQuick::AlignmentPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr Leaf<AlignmentPropertyGroupQuick, AlignmentPropertyGroup> alignmentLeaves[] = {
    { differsIn<&AlignmentPropertyGroup::container>, &AlignmentPropertyGroupQuick::containerChanged },
    { differsIn<&AlignmentPropertyGroup::horizontal>, &AlignmentPropertyGroupQuick::horizontalChanged },
    { differsIn<&AlignmentPropertyGroup::vertical>, &AlignmentPropertyGroupQuick::verticalChanged },
    { differsIn<&AlignmentPropertyGroup::order>, &AlignmentPropertyGroupQuick::orderChanged },
};

void AlignmentPropertyGroupQuick::setGroup(const AlignmentPropertyGroup* group)
{
    show(this, m_group, group, alignmentLeaves, [] { });
}

LayoutPropertyGroupQuick::LayoutPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

LayoutPropertyGroupQuick::~LayoutPropertyGroupQuick() = default;

constexpr Leaf<LayoutPropertyGroupQuick, LayoutPropertyGroup> layoutLeaves[] = {
    { differsIn<&LayoutPropertyGroup::width>, &LayoutPropertyGroupQuick::widthChanged },
    { differsIn<&LayoutPropertyGroup::height>, &LayoutPropertyGroupQuick::heightChanged },
    { differsIn<&LayoutPropertyGroup::spacing>, &LayoutPropertyGroupQuick::spacingChanged },
};

void LayoutPropertyGroupQuick::setGroup(const LayoutPropertyGroup* group)
{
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

constexpr Leaf<TextPropertyGroupQuick, TextPropertyGroup> textLeaves[] = {
    { differsIn<&TextPropertyGroup::font>, &TextPropertyGroupQuick::fontChanged },
    { differsIn<&TextPropertyGroup::color>, &TextPropertyGroupQuick::colorChanged },
    { differsIn<&TextPropertyGroup::wrapMode>, &TextPropertyGroupQuick::wrapModeChanged },
    { differsIn<&TextPropertyGroup::elide>, &TextPropertyGroupQuick::elideChanged },
};

void TextPropertyGroupQuick::setGroup(const TextPropertyGroup* group)
{
    show(this, m_group, group, textLeaves, [&] { pass(m_alignment, group ? group->alignment() : nullptr); });
}

IconPropertyGroupQuick::IconPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

IconPropertyGroupQuick::~IconPropertyGroupQuick() = default;

constexpr Leaf<IconPropertyGroupQuick, IconPropertyGroup> iconLeaves[] = {
    { differsIn<&IconPropertyGroup::width>, &IconPropertyGroupQuick::widthChanged },
    { differsIn<&IconPropertyGroup::height>, &IconPropertyGroupQuick::heightChanged },
    { differsIn<&IconPropertyGroup::name>, &IconPropertyGroupQuick::nameChanged },
    { differsIn<&IconPropertyGroup::source>, &IconPropertyGroupQuick::sourceChanged },
    { differsIn<&IconPropertyGroup::color>, &IconPropertyGroupQuick::colorChanged },
};

void IconPropertyGroupQuick::setGroup(const IconPropertyGroup* group)
{
    show(this, m_group, group, iconLeaves, [&] { pass(m_alignment, group ? group->alignment() : nullptr); });
}

ImagePropertyGroupQuick::ImagePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr Leaf<ImagePropertyGroupQuick, ImagePropertyGroup> imageLeaves[] = {
    { differsIn<&ImagePropertyGroup::source>, &ImagePropertyGroupQuick::sourceChanged },
    { differsIn<&ImagePropertyGroup::width>, &ImagePropertyGroupQuick::widthChanged },
    { differsIn<&ImagePropertyGroup::height>, &ImagePropertyGroupQuick::heightChanged },
    { differsIn<&ImagePropertyGroup::xOffset>, &ImagePropertyGroupQuick::xOffsetChanged },
    { differsIn<&ImagePropertyGroup::yOffset>, &ImagePropertyGroupQuick::yOffsetChanged },
    { differsIn<&ImagePropertyGroup::flags>, &ImagePropertyGroupQuick::flagsChanged },
    { differsIn<&ImagePropertyGroup::maskColor>, &ImagePropertyGroupQuick::maskColorChanged },
};

void ImagePropertyGroupQuick::setGroup(const ImagePropertyGroup* group)
{
    show(this, m_group, group, imageLeaves, [] { });
}

BackgroundPropertyGroupQuick::BackgroundPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

BackgroundPropertyGroupQuick::~BackgroundPropertyGroupQuick() = default;

constexpr Leaf<BackgroundPropertyGroupQuick, BackgroundPropertyGroup> backgroundLeaves[] = {
    { differsIn<&BackgroundPropertyGroup::color>, &BackgroundPropertyGroupQuick::colorChanged },
};

void BackgroundPropertyGroupQuick::setGroup(const BackgroundPropertyGroup* group)
{
    show(this, m_group, group, backgroundLeaves, [&] { pass(m_image, group ? group->image() : nullptr); });
}

LinePropertyGroupQuick::LinePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr Leaf<LinePropertyGroupQuick, LinePropertyGroup> lineLeaves[] = {
    { differsIn<&LinePropertyGroup::size>, &LinePropertyGroupQuick::sizeChanged },
    { differsIn<&LinePropertyGroup::color>, &LinePropertyGroupQuick::colorChanged },
    { differsIn<&LinePropertyGroup::style>, &LinePropertyGroupQuick::styleChanged },
};

void LinePropertyGroupQuick::setGroup(const LinePropertyGroup* group)
{
    show(this, m_group, group, lineLeaves, [] { });
}

template<typename Group> void Sides<Group>::setGroup(const Group* group) const
{
    const std::pair<const std::unique_ptr<LinePropertyGroupQuick>*, const LinePropertyGroup*> sides[] = {
        { &left, group ? group->left() : nullptr },
        { &right, group ? group->right() : nullptr },
        { &top, group ? group->top() : nullptr },
        { &bottom, group ? group->bottom() : nullptr },
    };
    for (const auto& [side, line] : sides) {
        if (*side) {
            (*side)->setGroup(line);
        }
    }
}

template<typename Group> void Sides<Group>::announceColors() const
{
    for (const auto* side : { &left, &right, &top, &bottom }) {
        if (*side) {
            Q_EMIT(*side)->colorChanged();
        }
    }
}

template struct Sides<BorderPropertyGroup>;
template struct Sides<OutlinePropertyGroup>;

BorderPropertyGroupQuick::BorderPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

BorderPropertyGroupQuick::~BorderPropertyGroupQuick() = default;

void BorderPropertyGroupQuick::setGroup(const BorderPropertyGroup* group)
{
    show(this, m_group, group, {}, [&] { m_sides.setGroup(group); });
}

OutlinePropertyGroupQuick::OutlinePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

OutlinePropertyGroupQuick::~OutlinePropertyGroupQuick() = default;

void OutlinePropertyGroupQuick::setGroup(const OutlinePropertyGroup* group)
{
    show(this, m_group, group, {}, [&] { m_sides.setGroup(group); });
}

CornerPropertyGroupQuick::CornerPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

constexpr Leaf<CornerPropertyGroupQuick, CornerPropertyGroup> cornerLeaves[] = {
    { differsIn<&CornerPropertyGroup::radius>, &CornerPropertyGroupQuick::radiusChanged },
};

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

constexpr Leaf<OffsetPropertyGroupQuick, OffsetPropertyGroup> offsetLeaves[] = {
    { differsIn<&OffsetPropertyGroup::horizontal>, &OffsetPropertyGroupQuick::horizontalChanged },
    { differsIn<&OffsetPropertyGroup::vertical>, &OffsetPropertyGroupQuick::verticalChanged },
};

void OffsetPropertyGroupQuick::setGroup(const OffsetPropertyGroup* group)
{
    show(this, m_group, group, offsetLeaves, [] { });
}

ShadowPropertyGroupQuick::ShadowPropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

ShadowPropertyGroupQuick::~ShadowPropertyGroupQuick() = default;

constexpr Leaf<ShadowPropertyGroupQuick, ShadowPropertyGroup> shadowLeaves[] = {
    { differsIn<&ShadowPropertyGroup::color>, &ShadowPropertyGroupQuick::colorChanged },
    { differsIn<&ShadowPropertyGroup::size>, &ShadowPropertyGroupQuick::sizeChanged },
    { differsIn<&ShadowPropertyGroup::blur>, &ShadowPropertyGroupQuick::blurChanged },
};

void ShadowPropertyGroupQuick::setGroup(const ShadowPropertyGroup* group)
{
    show(this, m_group, group, shadowLeaves, [&] { pass(m_offset, group ? group->offset() : nullptr); });
}

StylePropertyGroupQuick::StylePropertyGroupQuick(QuickStyle* owner)
    : PropertyGroupQuick(owner)
{ }

StylePropertyGroupQuick::~StylePropertyGroupQuick() = default;

void StylePropertyGroupQuick::setGroup(const StylePropertyGroup* group)
{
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
