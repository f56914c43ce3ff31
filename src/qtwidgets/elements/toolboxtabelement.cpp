/*
 * Draws a tool box page tab from the rules found under the ToolBox and TabButton names. update()
 * copies the icon and text from the option and names the Icon and Text sub-elements that are
 * present. query() then resolves the tab's chain, a second chain extended by those names, and the
 * sub-element layout. draw() paints the shape, the label or both, and the contents rectangle is
 * the whole option rectangle.
 */
#include "elements/toolboxtabelement.h"

#include "elementnames.h"

#include <QStyleOption>

ToolBoxTabElement::ToolBoxTabElement(const QStyleOptionToolBox* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_toolBoxOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString ToolBoxTabElement::elementType(const QStyleOption*) const
{
    return ElementNames::ToolBox;
}

void ToolBoxTabElement::updateSubElementNames()
{
    // Without a tool box option the previous names are kept.
    if (!m_toolBoxOption) {
        return;
    }
    m_subElementNames.clear();
    if (!m_toolBoxOption->icon.isNull()) {
        m_subElementNames.append(ElementNames::Icon);
    }
    if (!m_toolBoxOption->text.isEmpty()) {
        m_subElementNames.append(ElementNames::Text);
    }
}

void ToolBoxTabElement::update()
{
    if (!m_toolBoxOption) {
        return;
    }
    m_icon = m_toolBoxOption->icon;
    m_text = m_toolBoxOption->text;
    updateSubElementNames();
    query();
}

void ToolBoxTabElement::query()
{
    // A tab that shows neither text nor icon (only its buttons, or a
    // widget of its own) still has its shape.
    if (!m_toolBoxOption) {
        // Only a missing tool box option makes the tab invalid; empty chains below do not.
        m_valid = false;
        return;
    }
    // Both chains start with ToolBox then TabButton; the second chain adds the present sub-element
    // names after them.
    const QStringList tabNames { ElementNames::ToolBox, ElementNames::TabButton };
    m_elements = elementList(m_option, m_widget, tabNames);
    if (!m_elements.isEmpty()) {
        m_properties = queryAndKeep(m_elements, m_propertiesHold);
    }
    m_subElements = elementList(m_option, m_widget, tabNames + m_subElementNames);
    if (!m_subElements.isEmpty()) {
        m_subProperties = queryAndKeep(m_subElements, m_subPropertiesHold);
    }
    // The layout is computed even when no chain was found, so draw() runs whenever an option
    // exists.
    m_layout = layout(m_elements, m_option, m_subElementNames);
    m_valid = true;
}

void ToolBoxTabElement::draw(QPainter* painter, int control, int, int)
{
    if (!m_valid) {
        return;
    }
    switch (control) {
    case QStyle::CE_ToolBoxTab:
        drawBackgroundAndBorder(painter);
        // Both the whole tab and the label alone lay the label out left to right.
        drawLabel(painter, LabelPlaces::LeftToRight);
        return;
    case QStyle::CE_ToolBoxTabShape:
        drawBackgroundAndBorder(painter);
        return;
    case QStyle::CE_ToolBoxTabLabel:
        drawLabel(painter, LabelPlaces::LeftToRight);
        return;
    default:
        return;
    }
}

QRectF ToolBoxTabElement::subElementRect(QStyle::SubElement element)
{
    if (!m_valid || !m_toolBoxOption || element != QStyle::SE_ToolBoxTabContents) {
        return QRectF(0, 0, 0, 0);
    }
    // The contents take the whole tab rectangle; nothing is inset for borders or padding.
    return QRectF(m_toolBoxOption->rect);
}
