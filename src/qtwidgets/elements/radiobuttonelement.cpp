/*
 * Styles radio buttons from two rule chains: the button's own, and a RadioButton/Indicator chain
 * for the round mark. update queries both and rebuilds the sub-element list: Indicator always,
 * Icon and Text only when present. It then mirrors the laid-out parts for right-to-left, so
 * subElementRect can read the indicator's place straight from the layout. The indicator metrics
 * and the content size are derived from the Indicator chain's size and the spacing.
 */
#include "elements/radiobuttonelement.h"

#include "elementnames.h"
#include "painting/styledrectpainter.h"
#include "style/quiltstyle.h"
#include "style/subelementlayout.h"
#include "widgetslogging.h"

#include <QStyleOption>

#include <algorithm>

RadioButtonElement::RadioButtonElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_buttonOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString RadioButtonElement::elementType(const QStyleOption*) const
{
    return ElementNames::RadioButton;
}

QStringList RadioButtonElement::hints() const
{
    // The with-icon hint lets rules tell buttons with an icon from those without.
    if (m_buttonOption && !m_buttonOption->icon.isNull()) {
        return { QStringLiteral("with-icon") };
    }
    return {};
}

void RadioButtonElement::updateSubElementNames()
{
    // Rebuilt from scratch on each call, so an icon or text that went away drops out of the list.
    m_subElementNames.clear();
    if (!m_buttonOption) {
        return;
    }
    m_subElementNames.append(ElementNames::Indicator);
    if (!m_buttonOption->icon.isNull()) {
        m_subElementNames.append(ElementNames::Icon);
    }
    if (!m_buttonOption->text.isEmpty()) {
        m_subElementNames.append(ElementNames::Text);
    }
}

void RadioButtonElement::update()
{
    if (!m_buttonOption) {
        return;
    }
    // When no Indicator rule matches, the previously kept indicator properties stay as they were.
    m_secondaryElements = elementList(m_option, m_widget, { ElementNames::RadioButton, ElementNames::Indicator });
    if (!m_secondaryElements.isEmpty()) {
        m_secondaryProperties = queryAndKeep(m_secondaryElements, m_secondaryPropertiesHold);
    }
    // Icon and text are taken before the names are rebuilt and query runs, so both see the current
    // content.
    m_icon = m_buttonOption->icon;
    m_text = m_buttonOption->text;
    updateSubElementNames();
    query();
    // The layout runs left to right; a right-to-left button puts its
    // indicator on the right.
    if (m_option) {
        mirrorSubElements(m_layout, m_option->direction, QRectF(m_option->rect));
    }
}

void RadioButtonElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    switch (control) {
    // The indicator is painted last, over background, icon, text and focus.
    case QStyle::CE_RadioButton:
        drawBackgroundAndBorder(painter);
        drawIcon(painter);
        drawText(painter);
        drawLabelFocus(painter);
        drawIndicator(painter);
        return;
    case QStyle::CE_RadioButtonLabel:
        drawLabelAlone(painter);
        return;
    default:
        break;
    }
    // A primitive indicator request paints only the mark.
    if (primitive == QStyle::PE_IndicatorRadioButton) {
        drawIndicator(painter);
    }
}

void RadioButtonElement::drawIndicator(QPainter* painter)
{
    // Painted with the Indicator chain's properties, which are still null if no such rule has
    // matched.
    paintStyledRect(painter, subElementRect(QStyle::SE_RadioButtonIndicator), m_secondaryProperties,
                    StyledRectMode::BackgroundAndBorder, QColor());
}

QRectF RadioButtonElement::subElementRect(QStyle::SubElement element)
{
    if (!m_valid || !m_option) {
        qCWarning(lcQtWidgets) << "Subelementrect for " << element << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    if (element == QStyle::SE_RadioButtonIndicator) {
        // With a widget or style object the laid-out place is used. Otherwise QCommonStyle's own
        // placement answers, bypassing this style's override.
        if (m_widget || m_option->styleObject) {
            return m_layout.value(ElementNames::Indicator).rect;
        }
        return QRectF(m_style->QCommonStyle::subElementRect(element, m_option, nullptr));
    }
    // Every other sub-element gets the layout's contents rectangle.
    return layoutContentsRect(m_layout);
}

double RadioButtonElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_ExclusiveIndicatorWidth:
        // Both indicator metrics come from the Indicator chain's size.
        return secondarySize().width();
    case QStyle::PM_ExclusiveIndicatorHeight:
        return secondarySize().height();
    case QStyle::PM_RadioButtonLabelSpacing:
        return spacing();
    default:
        return 0;
    }
}

QSizeF RadioButtonElement::sizeFromContents(const QSizeF& contents)
{
    const QSizeF size = AbstractElement::sizeFromContents(contents, m_properties);
    // Qt measures the label alone: the indicator must fit whole too, or its
    // top and bottom rows are cut off.
    const QSizeF indicator = secondarySize();
    // Example: a 60x14 label, spacing 4 and a 16x16 indicator give 80x16.
    return QSizeF(size.width() + spacing() + indicator.width(), std::max(size.height(), indicator.height()));
}
