/*
 * Paints tool bars and answers their layout metrics from the style's rules, with three more rule
 * chains for the handle, the separators and the extension button. update() fixes the sub-element
 * list to the single Frame and runs query(). query() resolves the bar's own chain, which alone
 * decides validity, and the three part chains, each held alive by its Hold pointer. A part's
 * extent is its layout width or height, chosen by the bar's area. barRect() centres a strip of
 * that extent in the option's rectangle, where draw() paints handles and separators snapped to
 * whole pixels. Rules-only instances can be retargeted, and they key their cached answers on the
 * area and, for requests without state, on the palette group.
 */
#include "elements/toolbarelement.h"

#include "elementnames.h"
#include "painting/resolvedcolors.h"
#include "painting/styledrectpainter.h"
#include "widgetslogging.h"

#include "iconpropertygroup.h"
#include "stylepropertygroup.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace
{
// Thin bars centred between two pixels would blur over both.
QRectF wholePixels(const QRectF& rect)
{
    // toRect() rounds each coordinate to the nearest integer, so the painted strip starts and ends
    // on pixel edges.
    return QRectF(rect.toRect());
}
} // namespace

ToolBarElement::ToolBarElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_toolBarOption(qstyleoption_cast<const QStyleOptionToolBar*>(option))
{
    setFlag(Mnemonic, true);
    // Rules are resolved at construction, so the element is either usable or marked invalid before
    // its first request.
    update();
}

// Only the rules-only elements that answer metrics take another request:
// those are made for a tool bar's option, or for one made for the bar from a
// plain option. An element that paints lays its frame out in the option's
// rectangle and updates on every refresh.
bool ToolBarElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    if (!rulesOnly()) {
        return false;
    }
    m_toolBarOption = static_cast<const QStyleOptionToolBar*>(option);
    setTarget(option, widget);
    return true;
}

bool ToolBarElement::updatesFromDescriptionOnly() const
{
    // A rules-only element depends only on the style description, so it needs no refresh for each
    // request.
    return rulesOnly();
}

bool ToolBarElement::ownInputs(InputValues& values) const
{
    if (!rulesOnly()) {
        return false;
    }
    // The area picks both the hints and the axis that extents are read from, so it belongs in the
    // cache key; -1 marks a request with no tool bar option.
    values << (m_toolBarOption ? int(m_toolBarOption->toolBarArea) : -1);
    // A request that fills in no state is disabled by its palette's group.
    if (m_option && m_option->state == QStyle::State_None) {
        values << int(m_option->palette.currentColorGroup());
    }
    return true;
}

QString ToolBarElement::elementType(const QStyleOption*) const
{
    return ElementNames::ToolBar;
}

QStringList ToolBarElement::hints() const
{
    // Static lists, so each call hands back an implicitly shared copy instead of building new
    // strings.
    static const QStringList left { QStringLiteral("left") };
    static const QStringList right { QStringLiteral("right") };
    static const QStringList header { QStringLiteral("header") };
    static const QStringList footer { QStringLiteral("footer") };
    if (!m_toolBarOption) {
        return {};
    }
    // The docked side becomes a position hint: the top is the header and the bottom is the footer.
    // A floating bar, or one in any other area, gets no hint.
    switch (m_toolBarOption->toolBarArea) {
    case Qt::LeftToolBarArea:
        return left;
    case Qt::RightToolBarArea:
        return right;
    case Qt::TopToolBarArea:
        return header;
    case Qt::BottomToolBarArea:
        return footer;
    default:
        return {};
    }
}

void ToolBarElement::updateSubElementNames()
{
    // The list is rebuilt only when it differs, so repeated updates leave the existing list
    // untouched.
    if (m_subElementNames.size() != 1 || m_subElementNames.first() != ElementNames::Frame) {
        m_subElementNames = QStringList { ElementNames::Frame };
    }
}

void ToolBarElement::update()
{
    updateSubElementNames();
    query();
}

void ToolBarElement::query()
{
    static const QStringList handleNames { ElementNames::Handle };
    static const QStringList separatorNames { ElementNames::Separator };
    static const QStringList extensionNames { ElementNames::Extension };

    // The bar's own chain is looked up with the typed option, and when it is found it also gives
    // the Frame's layout.
    m_elements = elementList(m_toolBarOption, m_widget, {});
    if (!m_elements.isEmpty()) {
        m_properties = queryAndKeep(m_elements, m_propertiesHold);
        m_layout = layout(m_elements, m_toolBarOption, m_subElementNames);
    }
    // The part chains use the plain option, because handles and separators are also served for
    // options that are not tool bar options.
    m_handleElements = elementList(m_option, m_widget, handleNames);
    if (!m_handleElements.isEmpty()) {
        m_handleProperties = queryAndKeep(m_handleElements, m_handlePropertiesHold);
    }
    m_separatorElements = elementList(m_option, m_widget, separatorNames);
    if (!m_separatorElements.isEmpty()) {
        m_separatorProperties = queryAndKeep(m_separatorElements, m_separatorPropertiesHold);
    }
    m_extensionElements = elementList(m_option, m_widget, extensionNames);
    if (!m_extensionElements.isEmpty()) {
        m_extensionProperties = queryAndKeep(m_extensionElements, m_extensionPropertiesHold);
    }
    // A missing handle, separator or extension chain does not make the element invalid; that part
    // is only skipped where its properties are null.
    m_valid = !m_elements.isEmpty();
    if (!m_valid) {
        qCWarning(lcQtWidgets) << "Could not find elementlist for this element!";
    }
}

void ToolBarElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    // The control and the panel primitive paint the same background and border.
    if (control == QStyle::CE_ToolBar || primitive == QStyle::PE_PanelToolBar) {
        drawBackgroundAndBorder(painter);
    } else if (primitive == QStyle::PE_IndicatorToolBarHandle) {
        if (m_option && m_handleProperties) {
            // The handle is a strip handleExtent() thick, centred in the option rectangle, then
            // snapped to whole pixels; its grip is drawn inside that same rectangle.
            const QRectF handle = wholePixels(barRect(handleExtent()));
            paintStyledRect(painter, handle, m_handleProperties, StyledRectMode::BackgroundAndBorder, QColor());
            drawGrip(painter, handle);
        }
    } else if (primitive == QStyle::PE_IndicatorToolBarSeparator) {
        if (m_option && m_separatorProperties) {
            paintStyledRect(painter, wholePixels(barRect(separatorExtent())), m_separatorProperties,
                            StyledRectMode::BackgroundAndBorder, QColor());
        }
    }
}

// A handle that the style gives an icon colour shows a grip of dots in it
// across the bar, where the user takes hold of the bar to move it; without
// one a movable bar would show no sign that it moves.
void ToolBarElement::drawGrip(QPainter* painter, const QRectF& handle) const
{
    // Only an icon colour set in the handle's rules brings dots; an unset, invalid or fully
    // transparent colour draws nothing.
    const auto* icon = m_handleProperties ? m_handleProperties->icon() : nullptr;
    const auto color = icon ? icon->color() : std::nullopt;
    if (!color || handle.isEmpty()) {
        return;
    }
    const QColor ink = resolvedColor(*color);
    if (!ink.isValid() || ink.alpha() == 0) {
        return;
    }
    constexpr double dot = 2;
    constexpr double step = 4;
    // A handle taller than it is wide runs its dots downwards; otherwise they run across.
    const bool upright = handle.height() >= handle.width();
    const double length = upright ? handle.height() : handle.width();
    // Over the middle half of the bar's breadth.
    const int count = std::max(1, int(length / 2 / step));
    // For a handle 40 px long, count is int(40 / 2 / 4) = 5; a very short handle still gets one
    // dot.
    const QPointF centre = handle.center();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    for (int i = 0; i < count; ++i) {
        // The offsets are symmetric about the centre: with count 5, (i - 2) * 4 gives -8, -4, 0, 4
        // and 8.
        const double offset = (i - (count - 1) / 2.0) * step;
        const QPointF at
            = upright ? QPointF(centre.x(), centre.y() + offset) : QPointF(centre.x() + offset, centre.y());
        // The corner of each 2x2 dot is rounded to a whole pixel, so the dot covers exactly four
        // pixels.
        painter->drawRect(QRectF(std::round(at.x() - dot / 2), std::round(at.y() - dot / 2), dot, dot));
    }
    painter->restore();
}

double ToolBarElement::extentOf(const Properties* part) const
{
    // A part without layout rules has extent 0, which keeps it out of the bar's layout.
    const auto* layout = part ? part->layout() : nullptr;
    if (!layout) {
        return 0;
    }
    // Bars docked left or right lay their items out down the bar, so a part's thickness is its
    // width; top and bottom bars use its height. A floating bar gives 0.
    if (m_valid && m_toolBarOption) {
        switch (m_toolBarOption->toolBarArea) {
        case Qt::LeftToolBarArea:
        case Qt::RightToolBarArea:
            return layout->width().value_or(0);
        case Qt::TopToolBarArea:
        case Qt::BottomToolBarArea:
            return layout->height().value_or(0);
        default:
            return 0;
        }
    }
    // Without a valid tool bar option, as for a metric asked with a plain option, the width is
    // used.
    return layout->width().value_or(0);
}

double ToolBarElement::handleExtent() const
{
    return extentOf(m_handleProperties);
}

double ToolBarElement::separatorExtent() const
{
    return extentOf(m_separatorProperties);
}

double ToolBarElement::extensionExtent() const
{
    return extentOf(m_extensionProperties);
}

QRectF ToolBarElement::barRect(double extent) const
{
    if (!m_option) {
        return QRectF(0, 0, 0, 0);
    }
    // For left or right bars, and for no area or all areas, the strip spans the rectangle's width
    // and is extent tall. Top and bottom bars get an extent-wide strip of full height. For
    // example, a 24x200 rectangle at (0,0) in the left area with extent 6 gives 24x6 at y 97.
    const QRectF r(m_option->rect);
    QSizeF size;
    if (m_toolBarOption) {
        switch (m_toolBarOption->toolBarArea) {
        case Qt::NoToolBarArea:
        case Qt::LeftToolBarArea:
        case Qt::RightToolBarArea:
        case Qt::AllToolBarAreas:
            size = QSizeF(r.width(), extent);
            break;
        case Qt::TopToolBarArea:
        case Qt::BottomToolBarArea:
            size = QSizeF(extent, r.height());
            break;
        default:
            return r;
        }
    } else {
        // With no tool bar option, the shape decides: a rectangle at least as wide as it is tall
        // gets a full-width strip, and a taller one gets a full-height strip.
        size = r.height() <= r.width() ? QSizeF(r.width(), extent) : QSizeF(extent, r.height());
    }
    return QRectF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2, size.width(),
                  size.height());
}

double ToolBarElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_ToolBarFrameWidth:
        // Qt wants a single frame width, so the four border sizes are averaged; the item margin
        // likewise averages the padding.
        return averageBorderSize();
    case QStyle::PM_ToolBarHandleExtent:
        return handleExtent();
    case QStyle::PM_ToolBarItemSpacing:
        return spacing();
    case QStyle::PM_ToolBarItemMargin:
        return averagePadding();
    case QStyle::PM_ToolBarSeparatorExtent:
        return separatorExtent();
    case QStyle::PM_ToolBarExtensionExtent:
        return extensionExtent();
    case QStyle::PM_ToolBarIconSize:
        // Qt's icon size metric is a single number, so only the width of the rule's icon size is
        // given.
        return iconSize().width();
    default:
        return 0;
    }
}
