/*
 * Styles the corner square where a scroll area's two bars meet, using one ScrollAreaCorner rule
 * chain that is queried on every update.
 */
#include "elements/scrollareacornerelement.h"

#include "elementnames.h"

#include <QStyleOption>

ScrollAreaCornerElement::ScrollAreaCornerElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_ownOption(option)
{
    update();
}

QString ScrollAreaCornerElement::elementType(const QStyleOption*) const
{
    return ElementNames::ScrollAreaCorner;
}

void ScrollAreaCornerElement::update()
{
    query();
}

void ScrollAreaCornerElement::query()
{
    // No sub-elements: only the corner's own chain is looked up.
    m_elements = elementList(m_option, m_widget, { ElementNames::ScrollAreaCorner });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    // Valid without a matching rule too: the painter then paints nothing.
    m_valid = true;
}

void ScrollAreaCornerElement::draw(QPainter* painter, int, int, int primitive)
{
    // Only the corner primitive is painted; the control and complex arguments are ignored.
    if (primitive == QStyle::PE_PanelScrollAreaCorner && m_valid) {
        drawBackgroundAndBorder(painter);
    }
}
