/*
 * Styles a tab bar's base line and answers the tab bar's metrics and style hints from the queried
 * rules. The constructor's update runs the query. attributes gives the rules a direction taken
 * from the tab shape, and hints names the side tab bar class when the widget is one. Drawing
 * paints only the border of the base, and metrics and hints fall back to defaults where the rules
 * say nothing.
 */
#include "elements/tabbarelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "painting/styledrectpainter.h"

#include "qtvalues.h"
#include "stylepropertygroup.h"

#include <QStyleOption>
#include <QTabBar>
#include <QWidget>

namespace
{
// The desktop framework's side tab bar, known by class name only.
constexpr char s_sideTabBarClass[] = "LoomSideTabBar";
} // namespace

TabBarElement::TabBarElement(const QStyleOptionTabBarBase* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_tabBarOption(option)
{
    update();
}

QString TabBarElement::direction(int shape)
{
    // Rounded and triangular shapes of one side give the same word; for example TriangularWest and
    // RoundedWest both give "left".
    switch (shape) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        return QStringLiteral("top");
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return QStringLiteral("bottom");
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return QStringLiteral("left");
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return QStringLiteral("right");
    default:
        return QString();
    }
}

QString TabBarElement::elementType(const QStyleOption*) const
{
    return ElementNames::TabBar;
}

QVariantMap TabBarElement::attributes() const
{
    QVariantMap result;
    if (m_tabBarOption) {
        const QString value = direction(m_tabBarOption->shape);
        // An unknown shape gives an empty string, which is left out of the map rather than stored
        // as an empty direction.
        if (!value.isEmpty()) {
            result.insert(QStringLiteral("direction"), value);
        }
    }
    return result;
}

QStringList TabBarElement::hints() const
{
    // qt_metacast also matches classes derived from the named one, so subclasses of the side tab
    // bar get the hint too. qt_metacast is not const, hence the cast.
    if (m_widget && const_cast<QWidget*>(m_widget)->qt_metacast(s_sideTabBarClass)) {
        return { QString::fromLatin1(s_sideTabBarClass) };
    }
    return {};
}

void TabBarElement::update()
{
    query();
}

void TabBarElement::draw(QPainter* painter, int, int, int primitive)
{
    if (primitive == QStyle::PE_FrameTabBarBase && m_valid) {
        drawBackgroundAndBorder(painter);
    }
}

void TabBarElement::drawBackgroundAndBorder(QPainter* painter)
{
    // The base is a line under the tabs: a background would cover the tabs'
    // own, so only the border is painted.
    if (m_valid && m_option) {
        paintStyledRect(painter, QRectF(m_option->rect), m_properties, StyledRectMode::Border, QColor());
    }
}

double TabBarElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_TabBarBaseHeight:
        return height();
    case QStyle::PM_TabBarScrollButtonWidth:
        // The scroll button is measured from a chain holding only the scroll button element.
        return sizeOf({ ElementNames::TabScrollButton }).width();
    case QStyle::PM_TabBarIconSize:
        // Qt's icon size metric is one number, so the width of the rules' icon size stands for
        // both sides.
        return iconSize().width();
    default:
        return 0;
    }
}

int TabBarElement::styleHint(QStyle::StyleHint hint)
{
    using Quilt::Properties::Alignment;
    using Quilt::Properties::TextElide;
    switch (hint) {
    case QStyle::SH_TabBar_ElideMode: {
        // Right where the style says nothing: a tab that is too narrow keeps
        // the start of its title, as the Quick controls' labels do.
        const auto* text = m_properties ? m_properties->text() : nullptr;
        return int(elideMode(text ? text->elide().value_or(TextElide::Right) : TextElide::Right));
    }
    case QStyle::SH_TabBar_Alignment: {
        const auto* layout = m_properties ? m_properties->layout() : nullptr;
        const auto* alignment = layout ? layout->alignment() : nullptr;
        // Start where the rules give no horizontal alignment; the rules' value is turned into a Qt
        // alignment flag by the conversion helper.
        return int(Quilt::Properties::toQtHorizontalAlignment(
            alignment ? alignment->horizontal().value_or(Alignment::Start) : Alignment::Start));
    }
    default:
        // Any other hint yields 0.
        return 0;
    }
}
