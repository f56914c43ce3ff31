#include "elements/dockwidgetelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"
#include "style/subelementlayout.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

DockWidgetElement::DockWidgetElement(const QStyleOptionDockWidget* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_dockOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString DockWidgetElement::elementType(const QStyleOption*) const
{
    return ElementNames::DockWidget;
}

void DockWidgetElement::updateSubElementNames()
{
    m_subElementNames.clear();
    if (!m_dockOption) {
        return;
    }
    if (m_dockOption->closable) {
        m_subElementNames.append(ElementNames::CloseButton);
    }
    if (m_dockOption->floatable) {
        m_subElementNames.append(ElementNames::FloatButton);
    }
    if (!m_dockOption->title.isEmpty()) {
        m_subElementNames.append(ElementNames::Text);
    }
}

void DockWidgetElement::update()
{
    m_icon = QIcon();
    m_text = m_dockOption ? m_dockOption->title : QString();
    updateSubElementNames();
    query();
}

namespace
{
// Where a place laid out along a vertical bar, in `along` (the bar's own
// rectangle turned, at the same corner), lies on the bar: the start of the
// line at the bottom, its end (the buttons) at the top, as the title reads
// from bottom to top.
QRectF turned(const QRectF& place, const QRectF& along)
{
    return QRectF(along.x() + (place.y() - along.y()), along.y() + (along.right() - place.right()), place.height(),
                  place.width());
}
} // namespace

void DockWidgetElement::query()
{
    m_elements = elementList(m_option, m_widget, { ElementNames::DockWidget });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    m_vertical = m_dockOption && m_dockOption->verticalTitleBar;
    const QStyleOption* laidOut = m_option;
    if (m_vertical) {
        m_along = *m_dockOption;
        m_along.rect = QRect(m_dockOption->rect.topLeft(), m_dockOption->rect.size().transposed());
        laidOut = &m_along;
    }
    m_layout = layout(m_elements, laidOut, m_subElementNames);
    // A title longer than a narrow dock's bar ends short of the buttons,
    // where it is cut, rather than running under them.
    if (const auto text = m_layout.find(ElementNames::Text); text != m_layout.end()) {
        double limit = text->rect.right();
        for (const QString& name : { ElementNames::CloseButton, ElementNames::FloatButton }) {
            const auto button = m_layout.constFind(name);
            if (button != m_layout.cend() && !button->rect.isEmpty() && button->rect.left() > text->rect.left()) {
                limit = std::min(limit, button->rect.left() - spacing());
            }
        }
        text->rect.setRight(std::max(text->rect.left(), limit));
    }
    if (m_vertical) {
        m_alongLayout = m_layout;
        const QRectF along(m_along.rect);
        for (SubElementItem& item : m_layout) {
            item.rect = turned(item.rect, along);
        }
    } else if (m_option) {
        // The layout runs left to right; right to left, the title starts at
        // the right and the buttons sit at the left end.
        mirrorSubElements(m_layout, m_option->direction, QRectF(m_option->rect));
    }
    m_valid = true;
}

void DockWidgetElement::draw(QPainter* painter, int control, int, int)
{
    if (control != QStyle::CE_DockWidgetTitle || !m_valid) {
        return;
    }
    drawBackgroundAndBorder(painter);
    if (!m_vertical) {
        drawText(painter);
        return;
    }
    // The title, laid out along the bar, drawn turned a quarter to the left
    // onto it: measured and elided along the bar's length.
    const QRectF along(m_along.rect);
    painter->save();
    painter->translate(along.x() - along.y(), along.y() + along.x() + along.width());
    painter->rotate(-90);
    const QStyleOption* option = m_option;
    std::swap(m_layout, m_alongLayout);
    m_option = &m_along;
    drawText(painter);
    m_option = option;
    std::swap(m_layout, m_alongLayout);
    painter->restore();
}

QRectF DockWidgetElement::subElementRect(QStyle::SubElement element)
{
    if (!m_valid) {
        return QRectF(0, 0, 0, 0);
    }
    const QString* name = nullptr;
    switch (element) {
    case QStyle::SE_DockWidgetCloseButton:
        name = &ElementNames::CloseButton;
        break;
    case QStyle::SE_DockWidgetFloatButton:
        name = &ElementNames::FloatButton;
        break;
    case QStyle::SE_DockWidgetTitleBarText:
        name = &ElementNames::Text;
        break;
    case QStyle::SE_DockWidgetIcon:
        name = &ElementNames::Icon;
        break;
    default:
        return QRectF(0, 0, 0, 0);
    }
    const auto place = m_layout.constFind(*name);
    return place == m_layout.cend() ? QRectF(0, 0, 0, 0) : place->rect;
}

double DockWidgetElement::pixelMetric(QStyle::PixelMetric metric)
{
    if (metric == QStyle::PM_DockWidgetFrameWidth) {
        return averageBorderSize();
    }
    return 0;
}

QIcon DockWidgetElement::standardIcon(QStyle::StandardPixmap pixmap)
{
    const QString* button = nullptr;
    QString iconName;
    switch (pixmap) {
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_DockWidgetCloseButton:
        button = &ElementNames::CloseButton;
        iconName = QStringLiteral("window-close-symbolic");
        break;
    case QStyle::SP_TitleBarNormalButton:
        button = &ElementNames::FloatButton;
        iconName = QStringLiteral("window-restore");
        break;
    default:
        return QIcon();
    }
    // Resolved at once: the button's result needs no keeping.
    const Quilt::ElementChain chain = elementList(m_option, m_widget, { ElementNames::DockWidget, *button });
    return m_style->resolveIcon(queryProperties(chain), iconName);
}
