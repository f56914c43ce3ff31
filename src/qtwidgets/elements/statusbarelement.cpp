/*
 * Paints a status bar's panel and the frames around its items from style rules. The constructor's
 * update sets the single "Item" sub-element name before querying, so the query already sees it.
 * draw then chooses what to paint from the primitive it is asked for.
 */
#include "elements/statusbarelement.h"

#include "elementnames.h"
#include "painting/styledrectpainter.h"

#include <QStyleOption>

StatusBarElement::StatusBarElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_statusOption(option)
{
    update();
}

QString StatusBarElement::elementType(const QStyleOption*) const
{
    return ElementNames::StatusBar;
}

void StatusBarElement::updateSubElementNames()
{
    m_subElementNames = QStringList { ElementNames::Item };
}

void StatusBarElement::update()
{
    updateSubElementNames();
    query();
}

void StatusBarElement::query()
{
    AbstractElement::query();
}

void StatusBarElement::draw(QPainter* painter, int, int, int primitive)
{
    // An element whose query failed paints neither the panel nor any item frame.
    if (!m_valid) {
        return;
    }
    switch (primitive) {
    case QStyle::PE_PanelStatusBar:
        drawBackgroundAndBorder(painter);
        return;
    case QStyle::PE_FrameStatusBarItem:
        // Without an option there is no rect to paint, so the item frame is skipped.
        if (m_statusOption) {
            paintStyledRect(painter, QRectF(m_statusOption->rect), m_subProperties, StyledRectMode::BackgroundAndBorder,
                            QColor());
        }
        return;
    default:
        return;
    }
}
