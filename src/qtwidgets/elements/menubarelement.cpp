/*
 * Holds two menu bar elements. MenuBarElement paints the bar's background and border and answers
 * its margins and item spacing from the rules. MenuBarItemElement takes the icon and text from the
 * item option and queries its rules under its own name for both the item and its parts. It then
 * lays those parts out and draws them over a freshly painted empty bar area.
 */
#include "elements/menubarelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"

#include <QStyleOption>

MenuBarElement::MenuBarElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
{
    update();
}

QString MenuBarElement::elementType(const QStyleOption*) const
{
    return ElementNames::MenuBar;
}

void MenuBarElement::update()
{
    query();
}

void MenuBarElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    // The empty area and the bar panel get the same painting, and any other request leaves the
    // painter untouched.
    if (control == QStyle::CE_MenuBarEmptyArea || primitive == QStyle::PE_PanelMenuBar) {
        drawBackgroundAndBorder(painter);
    }
}

double MenuBarElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_MenuBarItemSpacing:
        return spacing();
    case QStyle::PM_MenuBarVMargin:
        return verticalPadding();
    case QStyle::PM_MenuBarHMargin:
        return horizontalPadding();
    // Metrics not listed answer 0 rather than the common style's value.
    default:
        return 0;
    }
}

MenuBarItemElement::MenuBarItemElement(const QStyleOptionMenuItem* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_menuItemOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString MenuBarItemElement::elementType(const QStyleOption*) const
{
    return ElementNames::MenuBarItem;
}

QStringList MenuBarItemElement::hints() const
{
    QStringList result;
    if (!m_menuItemOption) {
        return result;
    }
    // The bar's items carry no submenu type; Qt sets `checked` on those
    // whose menu is open.
    if (m_menuItemOption->checked) {
        result.append(QStringLiteral("with-submenu"));
    }
    // Only a separator that carries text counts as titled.
    if (m_menuItemOption->menuItemType == QStyleOptionMenuItem::Separator && !m_menuItemOption->text.isEmpty()) {
        result.append(QStringLiteral("with-title"));
    }
    return result;
}

void MenuBarItemElement::updateSubElementNames()
{
    // The list is rebuilt each time. It always holds Text, and holds Icon only when the option has
    // a non-null icon.
    m_subElementNames.clear();
    m_subElementNames.append(ElementNames::Text);
    if (m_menuItemOption && !m_menuItemOption->icon.isNull()) {
        m_subElementNames.append(ElementNames::Icon);
    }
}

void MenuBarItemElement::update()
{
    if (!m_menuItemOption) {
        return;
    }
    // The indicator icon from any earlier update is dropped before this item's icon and text are
    // taken.
    m_indicatorIcon = QIcon();
    m_icon = m_menuItemOption->icon;
    m_text = m_menuItemOption->text;
    updateSubElementNames();
    query();
}

void MenuBarItemElement::query()
{
    static const QStringList ownNames { ElementNames::MenuBarItem };
    // The item and its parts are looked up under the same own name. A list that comes back empty
    // keeps the properties from before.
    m_elements = elementList(m_option, m_widget, ownNames);
    if (!m_elements.isEmpty()) {
        m_properties = queryAndKeep(m_elements, m_propertiesHold);
    }
    m_subElements = elementList(m_option, m_widget, ownNames);
    if (!m_subElements.isEmpty()) {
        m_subProperties = queryAndKeep(m_subElements, m_subPropertiesHold);
    }
    // The layout places the names set by updateSubElementNames in update.
    m_layout = layout(m_subElements, m_option, m_subElementNames);
    m_valid = true;
}

void MenuBarItemElement::draw(QPainter* painter, int control, int, int)
{
    if (control != QStyle::CE_MenuBarItem || !m_valid) {
        return;
    }
    // The empty bar area is painted first, through the proxy so a wrapping style receives the
    // call. The item's background and border, then its label, go on top of it.
    m_style->proxy()->drawControl(QStyle::CE_MenuBarEmptyArea, m_option, painter, m_widget);
    drawBackgroundAndBorder(painter);
    drawLabel(painter, LabelPlaces::AsShown, LabelIndicator::With);
}
