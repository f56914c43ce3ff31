/*
 * Reports its type as a label, and on construction or update it only queries the style rules for
 * that name.
 */
#include "elements/labelelement.h"

#include "elementnames.h"

LabelElement::LabelElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
{
    update();
}

QString LabelElement::elementType(const QStyleOption*) const
{
    return ElementNames::Label;
}

void LabelElement::update()
{
    query();
}
