/*
 * Styles rubber bands with one RubberBand rule chain. update only queries, and draw paints
 * background and border for CE_RubberBand requests alone.
 */
#include "elements/rubberbandelement.h"

#include "elementnames.h"

#include <QStyleOption>

RubberBandElement::RubberBandElement(const QStyleOptionRubberBand* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_ownOption(option)
{
    // Queried at once, so the element is valid as soon as it is constructed.
    update();
}

QString RubberBandElement::elementType(const QStyleOption*) const
{
    return ElementNames::RubberBand;
}

void RubberBandElement::update()
{
    query();
}

void RubberBandElement::query()
{
    // No sub-elements: only the RubberBand chain is looked up, on every update.
    m_elements = elementList(m_option, m_widget, { ElementNames::RubberBand });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    // Valid without a matching rule too: the painter then paints nothing.
    m_valid = true;
}

void RubberBandElement::draw(QPainter* painter, int control, int, int)
{
    // Every other control is ignored.
    if (control == QStyle::CE_RubberBand && m_valid) {
        drawBackgroundAndBorder(painter);
    }
}
