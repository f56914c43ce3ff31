#include "elements/tabwidgetelement.h"

#include "elementnames.h"
#include "elements/tabbarelement.h"
#include "style/quiltstyle.h"

#include <QStyleOption>

TabWidgetElement::TabWidgetElement(const QStyleOptionTabWidgetFrame* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_frameOption(option)
{
    update();
}

QString TabWidgetElement::elementType(const QStyleOption*) const
{
    return ElementNames::TabWidget;
}

QVariantMap TabWidgetElement::attributes() const
{
    QVariantMap result;
    if (m_frameOption) {
        const QString value = TabBarElement::direction(m_frameOption->shape);
        if (!value.isEmpty()) {
            result.insert(QStringLiteral("direction"), value);
        }
    }
    return result;
}

QStringList TabWidgetElement::hints() const
{
    return {};
}

void TabWidgetElement::update()
{
    query();
}

QSizeF TabWidgetElement::sizeFromContents(const QSizeF& contents)
{
    // The pages are placed by the common style's contents rectangle, inside
    // the pane by a margin of its own: the size must hold that margin too, or
    // a page gets less than it asked for and cuts its widgets short.
    const QSize pane
        = m_style->QCommonStyle::sizeFromContents(QStyle::CT_TabWidget, m_option, contents.toSize(), m_widget);
    return AbstractElement::sizeFromContents(QSizeF(pane), m_properties);
}

void TabWidgetElement::draw(QPainter* painter, int, int, int primitive)
{
    if (primitive == QStyle::PE_FrameTabWidget && m_valid) {
        drawBackgroundAndBorder(painter);
    }
}
