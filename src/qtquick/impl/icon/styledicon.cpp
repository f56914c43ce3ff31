/*
 * Keeps an Icon in step with its attached QuickStyle's shown properties while leaving alone
 * whatever the application set or bound. classBegin records each property's value before the
 * document assigns anything. componentComplete creates the attached style, starts following, and
 * runs follow(), which each later style-update or colour-change event runs again. follow() reads
 * the layout, icon and display groups and passes each value to write(), which first asks owned()
 * whether the property belongs to the application.
 */
#include "styledicon.h"

#include <QtQml/private/qqmldata_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include "displaypropertygroup.h"
#include "element/quickattached_p.h"
#include "iconpropertygroup.h"
#include "layoutpropertygroup.h"
#include "quickevents.h"
#include "quickstyle.h"
#include "stylepropertygroup.h"

namespace Quilt::Quick
{
namespace
{
// Ordered as the Property enum: owned() looks each name up by the enum's value, so the two lists
// must change together.
const char* const propertyNames[] = { "implicitWidth", "implicitHeight", "name", "color", "visible", "opacity" };
} // namespace

StyledIcon::StyledIcon(QQuickItem* parent)
    : Icon(parent)
{ }

StyledIcon::~StyledIcon() = default;

void StyledIcon::classBegin()
{
    Icon::classBegin();
    // Read before the document's assignments, so these are the defaults that an application
    // setting would differ from.
    for (int i = 0; i < PropertyCount; ++i) {
        m_initial[i] = read(Property(i));
    }
}

void StyledIcon::componentComplete()
{
    Icon::componentComplete();
    // Made now, when the item's own Element (if any) is there to follow.
    detail::attachedObject<QuickStyle>(this, true);
    m_following = true;
    follow();
}

bool StyledIcon::event(QEvent* event)
{
    const int type = event->type();
    // Ignored until componentComplete, which runs the first follow itself.
    if (m_following && (type == QuickStyleUpdatedEvent::s_type || type == QuickStyleColorsChangedEvent::s_type)) {
        follow();
    }
    return Icon::event(event);
}

void StyledIcon::follow()
{
    const QuickStyle* style = detail::attachedObject<QuickStyle>(this, false);
    const Properties::StylePropertyGroup* shown = style ? style->shownProperties() : nullptr;
    const Properties::LayoutPropertyGroup* layout = shown ? shown->layout() : nullptr;
    const Properties::IconPropertyGroup* icon = shown ? shown->icon() : nullptr;
    const Properties::DisplayPropertyGroup* display = shown ? shown->display() : nullptr;
    const std::optional<double> width = layout ? layout->width() : std::nullopt;
    const std::optional<double> height = layout ? layout->height() : std::nullopt;
    const std::optional<QString> name = icon ? icon->name() : std::nullopt;
    const std::optional<Quilt::Color> color = icon ? icon->color() : std::nullopt;
    const std::optional<bool> visible = display ? display->visible() : std::nullopt;
    const std::optional<double> opacity = display ? display->opacity() : std::nullopt;

    write(ImplicitWidth, width.value_or(0.0));
    write(ImplicitHeight, height.value_or(0.0));
    write(Name, name.value_or(QString()));
    // Resolved on every update, so that a custom colour follows the palette;
    // unset, the icon's own reset value.
    write(Color, color ? style->resolveColor(*color) : QColor(Qt::transparent));
    write(Visible, visible.value_or(false));
    write(Opacity, opacity.value_or(1.0));
}

QVariant StyledIcon::read(Property property) const
{
    switch (property) {
    case ImplicitWidth:
        return implicitWidth();
    case ImplicitHeight:
        return implicitHeight();
    case Name:
        return name();
    case Color:
        return color();
    case Visible:
        // The item's own flag rather than its effective visibility, so hiding a parent does not
        // make the value differ from what was written and look like the application's.
        return QQuickItemPrivate::get(this)->explicitVisible;
    case Opacity:
        return opacity();
    case PropertyCount:
        break;
    }
    return {};
}

bool StyledIcon::owned(Property property)
{
    // Ownership is permanent: once claimed, the style never writes this property again.
    if (m_owned[property]) {
        return true;
    }
    // Computed once for all instances; an index of -1 only skips the binding test.
    static const std::array<int, PropertyCount> indices = [] {
        std::array<int, PropertyCount> found {};
        for (int i = 0; i < PropertyCount; ++i) {
            found[i] = staticMetaObject.indexOfProperty(propertyNames[i]);
        }
        return found;
    }();
    const QQmlData* data = QQmlData::get(this);
    const QVariant current = read(property);
    const QVariant& expected = m_written[property].isValid() ? m_written[property] : m_initial[property];
    // For example, if the document sets name to "edit" while the initial name was empty, the first
    // follow has written nothing yet, so "edit" is compared with "" and the name becomes owned.
    m_owned[property] = (data && indices[property] >= 0 && data->hasBindingBit(indices[property]))
        || (expected.isValid() && current != expected);
    return m_owned[property];
}

void StyledIcon::write(Property property, const QVariant& value)
{
    if (owned(property)) {
        return;
    }
    // An equal value needs no setter call but is still recorded, because the next owned() check
    // compares against it.
    if (read(property) == value) {
        m_written[property] = value;
        return;
    }
    switch (property) {
    case ImplicitWidth:
        setImplicitWidth(value.toDouble());
        break;
    case ImplicitHeight:
        setImplicitHeight(value.toDouble());
        break;
    case Name:
        setName(value.toString());
        break;
    case Color:
        setColor(value.value<QColor>());
        break;
    case Visible:
        setVisible(value.toBool());
        break;
    case Opacity:
        setOpacity(value.toDouble());
        break;
    case PropertyCount:
        break;
    }
    m_written[property] = value;
}
} // namespace Quilt::Quick
