#include "elements/splitterelement.h"

#include "elementnames.h"

#include <QStyleOption>

SplitterElement::SplitterElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_ownOption(option)
{
    update();
}

QString SplitterElement::elementType(const QStyleOption*) const
{
    return ElementNames::Splitter;
}

bool SplitterElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    m_ownOption = option;
    setTarget(option, widget);
    return true;
}

// An update queries the handle's chain and lays nothing out: what is painted
// and measured is placed from the request's option when asked for.
bool SplitterElement::updatesFromDescriptionOnly() const
{
    return true;
}

bool SplitterElement::ownInputs(InputValues& values) const
{
    // A request that fills in no state is disabled by its palette's group.
    if (m_option && m_option->state == QStyle::State_None) {
        values << int(m_option->palette.currentColorGroup());
    }
    return true;
}

void SplitterElement::update()
{
    query();
}

void SplitterElement::query()
{
    m_elements = elementList(m_option, m_widget, { ElementNames::Splitter });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    // Valid without a matching rule too: the painter then paints nothing.
    m_valid = true;
}

void SplitterElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    if (control == QStyle::CE_Splitter || primitive == QStyle::PE_IndicatorDockWidgetResizeHandle) {
        drawBackgroundAndBorder(painter);
    }
}

double SplitterElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_SplitterWidth:
    case QStyle::PM_DockWidgetSeparatorExtent:
        return width();
    default:
        return 0;
    }
}
