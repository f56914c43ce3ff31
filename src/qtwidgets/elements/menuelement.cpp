/*
 * Serves popup menu panels and frames. Update fixes the sub-element names to the single frame and
 * queries the rules. Draw paints the panel or the frame, pixelMetric turns padding and border into
 * menu margins, and retarget lets one instance serve other menus.
 */
#include "elements/menuelement.h"

#include "elementnames.h"

MenuElement::MenuElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_menuOption(option)
{
    update();
}

QString MenuElement::elementType(const QStyleOption*) const
{
    return ElementNames::Menu;
}

void MenuElement::updateSubElementNames()
{
    // The list is reassigned only when it differs, so repeated updates keep the existing list.
    if (m_subElementNames.size() != 1 || m_subElementNames.first() != ElementNames::Frame) {
        m_subElementNames = QStringList { ElementNames::Frame };
    }
}

void MenuElement::update()
{
    updateSubElementNames();
    query();
}

void MenuElement::draw(QPainter* painter, int, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    if (primitive == QStyle::PE_PanelMenu) {
        drawBackgroundAndBorder(painter);
    } else if (primitive == QStyle::PE_FrameMenu) {
        // A frame request paints only the border and leaves the panel's background alone.
        drawBorder(painter);
    }
}

QSizeF MenuElement::sizeFromContents(const QSizeF& contents)
{
    // The contents size is returned unchanged, with no padding or border added.
    return contents;
}

double MenuElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_MenuHMargin:
        return horizontalPadding();
    case QStyle::PM_MenuVMargin:
        return verticalPadding();
    case QStyle::PM_MenuPanelWidth:
        // The panel width is the average of the border sizes.
        return averageBorderSize();
    default:
        return 0;
    }
}

bool MenuElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    m_menuOption = option;
    setTarget(option, widget);
    return true;
}

bool MenuElement::ownInputs(InputValues&) const
{
    // Adds no values of its own and reports success.
    return true;
}
