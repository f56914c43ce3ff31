/*
 * Styles check boxes as a main element plus a secondary chain (CheckBox, then Indicator) for the
 * box itself. The constructor stores the button option and runs update(), which does several steps
 * in order: it pulls the secondary properties, copies the icon and text, rebuilds the sub-element
 * names, queries, and then mirrors the layout for right-to-left. draw, subElementRect and
 * sizeFromContents then read that layout and the secondary size. retarget only swaps the option
 * and widget through setTarget.
 */
#include "elements/checkboxelement.h"

#include "elementnames.h"
#include "painting/styledrectpainter.h"
#include "style/quiltstyle.h"
#include "style/subelementlayout.h"
#include "widgetslogging.h"

#include <QStyleOption>

#include <algorithm>

CheckBoxElement::CheckBoxElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_buttonOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString CheckBoxElement::elementType(const QStyleOption*) const
{
    return ElementNames::CheckBox;
}

QStringList CheckBoxElement::hints() const
{
    QStringList result;
    if (!m_buttonOption) {
        return result;
    }
    if (!m_buttonOption->icon.isNull()) {
        result.append(QStringLiteral("with-icon"));
    }
    // Partially checked is a hint, not the Checked state.
    if (m_buttonOption->state & QStyle::State_NoChange) {
        result.append(QStringLiteral("indeterminate"));
    }
    return result;
}

void CheckBoxElement::updateSubElementNames()
{
    // The list is rebuilt from empty on each call. Indicator always comes first, even with no
    // option; Icon and Text follow only when present. A text-only box therefore gets [Indicator,
    // Text].
    m_subElementNames.clear();
    m_subElementNames.append(ElementNames::Indicator);
    if (!m_buttonOption) {
        return;
    }
    if (!m_buttonOption->icon.isNull()) {
        m_subElementNames.append(ElementNames::Icon);
    }
    if (!m_buttonOption->text.isEmpty()) {
        m_subElementNames.append(ElementNames::Text);
    }
}

void CheckBoxElement::update()
{
    // This is the box's own chain. Its properties are re-queried only when the chain is found.
    m_secondaryElements = elementList(m_option, m_widget, { ElementNames::CheckBox, ElementNames::Indicator });
    if (!m_secondaryElements.isEmpty()) {
        m_secondaryProperties = queryAndKeep(m_secondaryElements, m_secondaryPropertiesHold);
    }
    if (m_buttonOption) {
        m_icon = m_buttonOption->icon;
        m_text = m_buttonOption->text;
    }
    updateSubElementNames();
    query();
    // The layout runs left to right; a right-to-left button puts its
    // indicator on the right.
    if (m_option) {
        mirrorSubElements(m_layout, m_option->direction, QRectF(m_option->rect));
    }
}

void CheckBoxElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    switch (control) {
    case QStyle::CE_CheckBox:
        drawBackgroundAndBorder(painter);
        drawIcon(painter);
        drawText(painter);
        drawLabelFocus(painter);
        // The indicator is painted last, so the box lies over the background, icon and label.
        drawIndicator(painter);
        return;
    case QStyle::CE_CheckBoxLabel:
        drawLabelAlone(painter);
        return;
    default:
        break;
    }
    // This check is reached only for controls other than the two handled above; the complex
    // argument is never read.
    if (primitive == QStyle::PE_IndicatorCheckBox) {
        drawIndicator(painter);
    }
}

// The rect comes from subElementRect, so without a widget or style object this paints at
// QCommonStyle's indicator rect, not the laid-out place.
void CheckBoxElement::drawIndicator(QPainter* painter)
{
    // The check mark is the style's: the background and border of the
    // indicator for the current states and hints.
    paintStyledRect(painter, subElementRect(QStyle::SE_CheckBoxIndicator), m_secondaryProperties,
                    StyledRectMode::BackgroundAndBorder, QColor());
}

QRectF CheckBoxElement::subElementRect(QStyle::SubElement element)
{
    if (!m_valid) {
        qCWarning(lcQtWidgets) << "Subelementrect for " << element << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    // The laid-out place is used only when there is an option and either a widget or a style
    // object. Every other sub-element, and this one without those, falls back to QCommonStyle.
    if (element == QStyle::SE_CheckBoxIndicator && m_option && (m_widget || m_option->styleObject)) {
        return m_layout.value(ElementNames::Indicator).rect;
    }
    return QRectF(m_style->QCommonStyle::subElementRect(element, m_option, m_widget));
}

double CheckBoxElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_IndicatorWidth:
        return secondarySize().width();
    case QStyle::PM_IndicatorHeight:
        return secondarySize().height();
    case QStyle::PM_CheckBoxLabelSpacing:
        return spacing();
    default:
        return 0;
    }
}

QSizeF CheckBoxElement::sizeFromContents(const QSizeF& contents)
{
    const QSizeF size = AbstractElement::sizeFromContents(contents, m_properties);
    // Qt measures the label alone: the indicator must fit whole too, or its
    // top and bottom rows are cut off.
    const QSizeF indicator = secondarySize();
    // Example: a 60x16 label, spacing 6 and an 18x18 indicator give 60+6+18 = 84 wide and max(16,
    // 18) = 18 high.
    return QSizeF(size.width() + spacing() + indicator.width(), std::max(size.height(), indicator.height()));
}

bool CheckBoxElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    // The option is cast to a button option without a type check, and the method always reports
    // success.
    m_buttonOption = static_cast<const QStyleOptionButton*>(option);
    setTarget(option, widget);
    return true;
}

bool CheckBoxElement::ownInputs(InputValues& values) const
{
    if (m_buttonOption) {
        // Only the icon's cache key is added. With no option nothing is added, and the method
        // still returns true.
        values << m_buttonOption->icon.cacheKey();
    }
    return true;
}
