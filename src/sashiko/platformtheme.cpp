/*
 * Fills an ItemTheme attached to a Quick item with colours resolved from the style registry's
 * "loompalette" custom colours, chosen by colour group and colour set. update() works out the
 * group (disabled for a disabled item, inactive for an exposed but inactive window) and then
 * writes every colour role. It runs at construction, on the item's enabled and visible changes, on
 * window activation, on the theme's change events and on the attached QuickStyle's colour-change
 * event. trackWindow() follows the item's window, and updateColorSetAttribute() mirrors a
 * non-inherited colour set onto the attached QuickElement as a "colorSet" attribute, which the
 * destructor hands over to that element.
 */
#include "platformtheme.h"

#include "color.h"
#include "elementhint.h"
#include "platformplugin.h"
#include "quickelement.h"
#include "quickevents.h"
#include "quickstyle.h"
#include "styleregistry.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QScopedValueRollback>
#include <QtQml/qqml.h>

using namespace Sashiko::Platform;

namespace
{
// The true argument creates the attached object when the object has none yet. The result is null
// for a null object, or when the attached object is not a T.
template<typename T> T* attachedObject(QObject* object)
{
    if (!object) {
        return nullptr;
    }
    const auto function = reinterpret_cast<QQmlAttachedPropertiesFunc>(&T::qmlAttachedProperties);
    return qobject_cast<T*>(qmlAttachedPropertiesObject(object, function, true));
}

// Looks the enumeration up by name in ItemTheme's meta-object and gives the key that names value,
// which update() uses as a palette group or set name.
QString keyText(const char* enumeration, int value)
{
    const QMetaObject& meta = ItemTheme::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enumeration));
    return QString::fromLatin1(metaEnum.valueToKey(value));
}

// The four arguments are passed to the custom colour in this order: group, set, kind, role.
QColor paletteColor(const QString& group, const QString& set, const char* kind, const char* role)
{
    return Quilt::Color::custom(QStringLiteral("loompalette"),
                                { group, set, QString::fromLatin1(kind), QString::fromLatin1(role) })
        .toQColor();
}
} // namespace

PlatformTheme::PlatformTheme(QObject* parent)
    : ItemTheme(parent)
{
    if (parent) {
        // Sent before the item's children, this theme among them, go.
        connect(parent, &QObject::destroyed, this, [this] { m_parentDestroyed = true; });
    }
    setSupportsIconColoring(true);
    // The colours are filled at once; the style filter and the window tracking below only bring
    // later updates.
    update();
    if (auto* style = attachedObject<Quilt::Quick::QuickStyle>(parent)) {
        style->installEventFilter(this);
    }
    if (auto* item = qobject_cast<QQuickItem*>(parent)) {
        connect(item, &QQuickItem::enabledChanged, this, &PlatformTheme::update);
        connect(item, &QQuickItem::visibleChanged, this, &PlatformTheme::update);
        connect(item, &QQuickItem::windowChanged, this, &PlatformTheme::trackWindow);
        // An item that is already in a window reports no change of window.
        if (item->window()) {
            trackWindow();
        }
    }
}

PlatformTheme::~PlatformTheme()
{
    // The element lists the attribute without owning it: it must not outlive
    // the attribute with a dangling entry. It takes the attribute over, and
    // while the item still lives the attribute stops saying anything.
    if (m_colorSetAttribute && m_element) {
        m_colorSetAttribute->setParent(m_element);
        // At shutdown, or once the item is gone, the value is left as it is.
        if (!m_parentDestroyed && !QCoreApplication::closingDown()) {
            m_colorSetAttribute->setValue(QVariant());
        }
    }
}

QIcon PlatformTheme::iconFromTheme(const QString& name, const QColor& customColor)
{
    const auto platform = Quilt::StyleRegistry::instance()->platform();
    return platform ? platform->platformIcon(name, customColor) : QIcon();
}

bool PlatformTheme::event(QEvent* event)
{
    const auto type = event->type();
    // Each of these events means an input of the colours changed. Afterwards the event still goes
    // on to ItemTheme.
    if (type == ThemeDataChangedEvent::s_type || type == ColorChangedEvent::s_type
        || type == ColorSetChangedEvent::s_type || type == ColorGroupChangedEvent::s_type
        || type == NumberChangedEvent::s_type) {
        update();
    }
    return ItemTheme::event(event);
}

bool PlatformTheme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == Quilt::Quick::QuickStyleColorsChangedEvent::s_type) {
        update();
        // Returning false lets the colour event still reach the style.
        return false;
    }
    return QObject::eventFilter(watched, event);
}

void PlatformTheme::trackWindow()
{
    // Dropping the old connection keeps a window the item has left from updating this theme.
    if (m_window) {
        disconnect(m_window, &QWindow::activeChanged, this, &PlatformTheme::update);
    }
    m_window = nullptr;
    auto* item = qobject_cast<QQuickItem*>(parent());
    if (QQuickWindow* window = item ? item->window() : nullptr) {
        // For a window rendered through QQuickRenderControl, activation is read from the window it
        // renders into.
        QWindow* renderWindow = QQuickRenderControl::renderWindowFor(window);
        m_window = renderWindow ? renderWindow : static_cast<QWindow*>(window);
    }
    if (m_window) {
        connect(m_window, &QWindow::activeChanged, this, &PlatformTheme::update);
        update();
    }
}

void PlatformTheme::updateColorSetAttribute(const QString& set)
{
    // When inheriting, the attribute is kept but emptied, so that a later own set reuses it.
    if (inherit()) {
        if (m_colorSetAttribute) {
            m_colorSetAttribute->setValue(QVariant());
        }
        return;
    }
    if (m_colorSetAttribute) {
        m_colorSetAttribute->setValue(QVariant(set));
        return;
    }
    // The first own set creates the attribute, parented to this theme. It is appended to the
    // element's attributes, then componentComplete() runs again before the value is given.
    auto* element = attachedObject<Quilt::Quick::QuickElement>(parent());
    if (!element) {
        return;
    }
    m_element = element;
    QQmlListReference attributes(element, "attributes");
    m_colorSetAttribute = new Quilt::Quick::ElementAttribute(this);
    m_colorSetAttribute->setName(QStringLiteral("colorSet"));
    attributes.append(m_colorSetAttribute);
    element->componentComplete();
    m_colorSetAttribute->setValue(QVariant(set));
}

void PlatformTheme::update()
{
    if (QCoreApplication::closingDown()) {
        return;
    }
    // Setting the colours announces them, and announcements update the
    // theme: one update at a time.
    if (m_updating) {
        return;
    }
    // The rollback clears m_updating on every return path.
    const QScopedValueRollback guard(m_updating, true);

    auto registry = Quilt::StyleRegistry::instance();
    // Loads the styles on first need, so that the palette colours below can resolve.
    if (!registry->defaultStyle()) {
        registry->load();
    }

    // A disabled item overrides the inactive group. A window that is not exposed keeps the theme's
    // own group even when inactive.
    QString group = keyText("ColorGroup", colorGroup());
    if (auto* item = qobject_cast<QQuickItem*>(parent())) {
        if (!item->isEnabled()) {
            group = QStringLiteral("disabled");
        } else if (m_window && !m_window->isActive() && m_window->isExposed()) {
            group = QStringLiteral("inactive");
        }
    }

    ThemeChangeBatch batch(this);
    const QString set = keyText("ColorSet", colorSet());
    updateColorSetAttribute(set);

    // Highlight and highlighted text always come from the selection set, whatever the theme's
    // colour set.
    const QString selection = QStringLiteral("selection");
    setTextColor(paletteColor(group, set, "foreground", "text"));
    setDisabledTextColor(paletteColor(group, set, "foreground", "inactive"));
    setHighlightedTextColor(paletteColor(group, selection, "foreground", "text"));
    setActiveTextColor(paletteColor(group, set, "foreground", "active"));
    setLinkColor(paletteColor(group, set, "foreground", "link"));
    setVisitedLinkColor(paletteColor(group, set, "foreground", "visited"));
    setPositiveTextColor(paletteColor(group, set, "foreground", "positive"));
    setNeutralTextColor(paletteColor(group, set, "foreground", "neutral"));
    setNegativeTextColor(paletteColor(group, set, "foreground", "negative"));
    setHighlightColor(paletteColor(group, selection, "background", "normal"));
    setBackgroundColor(paletteColor(group, set, "background", "normal"));
    setAlternateBackgroundColor(paletteColor(group, set, "background", "alternate"));
    setActiveBackgroundColor(paletteColor(group, set, "background", "active"));
    setLinkBackgroundColor(paletteColor(group, set, "background", "link"));
    setVisitedLinkBackgroundColor(paletteColor(group, set, "background", "visited"));
    setPositiveBackgroundColor(paletteColor(group, set, "background", "positive"));
    setNeutralBackgroundColor(paletteColor(group, set, "background", "neutral"));
    setNegativeBackgroundColor(paletteColor(group, set, "background", "negative"));
    setHoverColor(paletteColor(group, set, "decoration", "hover"));
    setFocusColor(paletteColor(group, set, "decoration", "focus"));
    // The frame contrast is the framecontrast colour's alpha, from 0 to 1.
    setFrameContrast(paletteColor(group, set, "decoration", "framecontrast").alphaF());
}
