/*
 * Styles the close button of a closable tab. The query takes the rules for a close button inside a
 * tab button and places one icon over the button's whole rect. draw paints the background, the
 * border and then that icon. The icon is looked up on the first draw and kept in m_icon until the
 * next query clears it.
 */
#include "elements/tabclosebuttonelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"

#include <QStyleOption>

TabCloseButtonElement::TabCloseButtonElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_buttonOption(option)
{
    update();
}

void TabCloseButtonElement::update()
{
    query();
}

void TabCloseButtonElement::query()
{
    m_elements = elementList(m_option, m_widget, { ElementNames::TabButton, ElementNames::CloseButton });
    if (m_elements.isEmpty()) {
        // Without rules the element stays invalid, so draw paints nothing and the size metrics
        // come from an element with no properties.
        m_valid = false;
        return;
    }
    m_properties = queryAndKeep(m_elements, m_propertiesHold);

    // Tab bars ask for the button's size without an option; it then covers
    // its widget.
    QRectF rect;
    if (m_buttonOption) {
        rect = QRectF(m_buttonOption->rect);
    } else {
        QStyleOption fallback;
        if (m_widget) {
            fallback.initFrom(m_widget);
        }
        // With neither an option nor a widget, the default option's rect is empty, and so is the
        // icon's place.
        rect = QRectF(fallback.rect);
    }
    SubElementItem& place = m_layout[ElementNames::Icon];
    place.name = ElementNames::Icon;
    place.rect = rect;

    // Resolved when drawn: tab bars ask for the button's size whether or not
    // their tabs close.
    m_icon = QIcon();
    m_valid = true;
}

void TabCloseButtonElement::draw(QPainter* painter, int, int, int primitive)
{
    if (primitive != QStyle::PE_IndicatorTabClose || !m_valid) {
        return;
    }
    drawBackgroundAndBorder(painter);
    if (m_icon.isNull()) {
        // Looked up once, then reused by later draws of this element.
        m_icon = m_style->resolveIcon(m_properties, QStringLiteral("window-close-symbolic"));
    }
    drawSymbol(painter, m_icon, m_properties, m_layout.value(ElementNames::Icon).rect, QStyle::PE_IndicatorTabClose);
}

double TabCloseButtonElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_TabCloseIndicatorWidth:
        // Width and height are the element's own size from the rules, not the icon's rect.
        return width();
    case QStyle::PM_TabCloseIndicatorHeight:
        return height();
    default:
        return 0;
    }
}
