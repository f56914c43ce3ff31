/*
 * Paints plain widget backgrounds for PE_Widget and answers the form-layout style hints. draw
 * first checks the request and validity. It then sends widgets of the side tab bar class to
 * drawSideTabBar, which builds a tab-bar-base option from the widget and its position property and
 * asks the proxy style to paint it. Every other widget gets the style's background and border.
 */
#include "elements/widgetelement.h"

#include "style/quiltstyle.h"

#include <QFormLayout>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>

namespace
{
// The desktop framework's side tab bar draws its base through PE_Widget; it is
// known by class name only.
constexpr char s_sideTabBarClass[] = "LoomSideTabBar";
} // namespace

WidgetElement::WidgetElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_widgetOption(option)
{
    update();
}

void WidgetElement::update()
{
    query();
}

void WidgetElement::draw(QPainter* painter, int, int, int primitive)
{
    if (primitive != QStyle::PE_Widget || !m_valid) {
        return;
    }
    // qt_metacast matches the class name anywhere up the widget's meta-object inheritance chain;
    // it is not const, hence the cast.
    if (m_widget && const_cast<QWidget*>(m_widget)->qt_metacast(s_sideTabBarClass)) {
        drawSideTabBar(painter);
        return;
    }
    drawBackgroundAndBorder(painter);
}

void WidgetElement::drawSideTabBar(QPainter* painter)
{
    QStyleOptionTabBarBase option;
    option.initFrom(m_widget);
    // Positions 0 to 3 map to west, east, north and south; any other value keeps the option's
    // default shape.
    switch (m_widget->property("position").toInt()) {
    case 0:
        option.shape = QTabBar::RoundedWest;
        break;
    case 1:
        option.shape = QTabBar::RoundedEast;
        break;
    case 2:
        option.shape = QTabBar::RoundedNorth;
        break;
    case 3:
        option.shape = QTabBar::RoundedSouth;
        break;
    default:
        break;
    }
    // Going through the proxy lets a style wrapping this one draw the base.
    m_style->proxy()->drawPrimitive(QStyle::PE_FrameTabBarBase, &option, painter, m_widget);
}

int WidgetElement::styleHint(QStyle::StyleHint hint)
{
    // Rows never wrap, fields grow, the form sits top left and labels align right; any other hint
    // answers 0.
    switch (hint) {
    case QStyle::SH_FormLayoutWrapPolicy:
        return QFormLayout::DontWrapRows;
    case QStyle::SH_FormLayoutFieldGrowthPolicy:
        return QFormLayout::ExpandingFieldsGrow;
    case QStyle::SH_FormLayoutFormAlignment:
        return int(Qt::AlignLeft | Qt::AlignTop);
    case QStyle::SH_FormLayoutLabelAlignment:
        return int(Qt::AlignRight);
    default:
        return 0;
    }
}
