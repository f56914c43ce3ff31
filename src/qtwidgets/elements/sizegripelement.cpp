/*
 * Styles the size grip. Construction queries the rule chain for the size-grip element, and every
 * query marks the element valid. A CE_SizeGrip draw paints the rule's background and border, then
 * a triangle of dots in the rule's icon colour, turned towards the option's corner. The grip's
 * size metric is the element's width, so the metric and the painting share one source, the queried
 * properties.
 */
#include "elements/sizegripelement.h"

#include "painting/resolvedcolors.h"

#include "elementnames.h"

#include "color.h"
#include "iconpropertygroup.h"
#include "stylepropertygroup.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

SizeGripElement::SizeGripElement(const QStyleOptionSizeGrip* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_ownOption(option)
{
    // Queries at once, so the element can answer as soon as it is built.
    update();
}

QString SizeGripElement::elementType(const QStyleOption*) const
{
    return ElementNames::SizeGrip;
}

void SizeGripElement::update()
{
    query();
}

void SizeGripElement::query()
{
    m_elements = elementList(m_option, m_widget, { ElementNames::SizeGrip });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    // Valid without a matching rule too: the painter then paints nothing.
    m_valid = true;
}

void SizeGripElement::draw(QPainter* painter, int control, int, int)
{
    // Other served requests also arrive here but paint nothing; only the control element with a
    // valid element draws.
    if (control == QStyle::CE_SizeGrip && m_valid) {
        drawBackgroundAndBorder(painter);
        drawGrip(painter);
    }
}

void SizeGripElement::drawGrip(QPainter* painter)
{
    // Dots in a triangle towards the grip's corner, in the style's icon
    // colour: a grip the style gives no colour stays invisible.
    const auto* iconGroup = m_properties ? m_properties->icon() : nullptr;
    if (!m_option || !iconGroup || !iconGroup->color()) {
        return;
    }
    const QColor color = resolvedColor(*iconGroup->color());
    const Qt::Corner corner = m_ownOption ? m_ownOption->corner : Qt::BottomRightCorner;
    const QRect r = m_option->rect;
    constexpr int dot = 2;
    constexpr int step = 4;
    // Rows and columns share one count. A 16 x 12 rect gives 3: rows 0, 1 and 2 hold 1, 2 and 3
    // dots, each 2 px square on a 4 px pitch; a side under 4 px gives 0 and no dots.
    const int count = std::min(r.width(), r.height()) / step;
    // Pen and brush change only between save and restore, so the caller's painter settings come
    // back unchanged.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    for (int row = 0; row < count; ++row) {
        for (int column = count - 1 - row; column < count; ++column) {
            // Placed for the bottom right corner, then mirrored to the others.
            int x = r.right() - (count - 1 - column) * step - dot;
            int y = r.bottom() - (count - 1 - row) * step - dot;
            if (corner == Qt::BottomLeftCorner || corner == Qt::TopLeftCorner) {
                x = 2 * r.left() + r.width() - x - dot;
            }
            if (corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner) {
                y = 2 * r.top() + r.height() - y - dot;
            }
            painter->drawRect(QRect(x + 1, y + 1, dot, dot));
        }
    }
    painter->restore();
}

double SizeGripElement::pixelMetric(QStyle::PixelMetric metric)
{
    // Every metric other than the grip size answers 0.
    return metric == QStyle::PM_SizeGripSize ? width() : 0;
}
