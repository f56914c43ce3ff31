#include "elements/toggleelement.h"

#include "elementnames.h"
#include "painting/styledrectpainter.h"
#include "style/quiltstyle.h"
#include "style/subelementlayout.h"
#include "widgetslogging.h"

#include <QStyleOption>

#include <algorithm>

ToggleElement::ToggleElement(const Kind& kind, const QStyleOptionButton* option, QuiltStyle* style,
                             const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_kind(kind)
    , m_buttonOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

CheckBoxElement::CheckBoxElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget)
    : ToggleElement(kind, option, style, widget)
{ }

RadioButtonElement::RadioButtonElement(const QStyleOptionButton* option, QuiltStyle* style, const QWidget* widget)
    : ToggleElement(kind, option, style, widget)
{ }

QString ToggleElement::elementType(const QStyleOption*) const
{
    return *m_kind.type;
}

QStringList ToggleElement::hints() const
{
    QStringList result;
    if (!m_buttonOption) {
        return result;
    }
    if (!m_buttonOption->icon.isNull()) {
        result.append(QStringLiteral("with-icon"));
    }
    // Partially checked is a hint, not the Checked state.
    if (m_kind.partial && (m_buttonOption->state & QStyle::State_NoChange)) {
        result.append(QStringLiteral("indeterminate"));
    }
    return result;
}

void ToggleElement::updateSubElementNames()
{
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

void ToggleElement::update()
{
    m_secondaryElements = elementList(m_option, m_widget, { *m_kind.type, ElementNames::Indicator });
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

void ToggleElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    if (control == int(m_kind.control)) {
        drawBackgroundAndBorder(painter);
        drawLabel(painter, LabelPlaces::AsShown);
        drawLabelFocus(painter);
        drawIndicator(painter);
    } else if (control == int(m_kind.label)) {
        drawLabelAlone(painter);
    } else if (primitive == int(m_kind.indicator)) {
        drawIndicator(painter);
    }
}

void ToggleElement::drawIndicator(QPainter* painter)
{
    // The check mark is the style's: the background and border of the
    // indicator for the current states and hints.
    paintStyledRect(painter, subElementRect(m_kind.indicatorRect), m_secondaryProperties,
                    StyledRectMode::BackgroundAndBorder, QColor());
}

QRectF ToggleElement::subElementRect(QStyle::SubElement element)
{
    if (!m_valid) {
        qCWarning(lcQtWidgets) << "Subelementrect for " << element << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    if (element == m_kind.indicatorRect && m_option && (m_widget || m_option->styleObject)) {
        return m_layout.value(ElementNames::Indicator).rect;
    }
    // The contents are all beside the indicator, as Qt's common style gives
    // them: a label drawn on its own (CE_CheckBoxLabel) is placed into them
    // and needs their whole width and height.
    return QRectF(m_style->QCommonStyle::subElementRect(element, m_option, m_widget));
}

double ToggleElement::pixelMetric(QStyle::PixelMetric metric)
{
    if (metric == m_kind.indicatorWidth) {
        return secondarySize().width();
    }
    if (metric == m_kind.indicatorHeight) {
        return secondarySize().height();
    }
    if (metric == m_kind.labelSpacing) {
        return spacing();
    }
    return 0;
}

QSizeF ToggleElement::sizeFromContents(const QSizeF& contents)
{
    const QSizeF size = AbstractElement::sizeFromContents(contents, m_properties);
    // Qt measures the label alone: the indicator must fit whole too, or its
    // top and bottom rows are cut off.
    const QSizeF indicator = secondarySize();
    return QSizeF(size.width() + spacing() + indicator.width(), std::max(size.height(), indicator.height()));
}

bool ToggleElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    m_buttonOption = static_cast<const QStyleOptionButton*>(option);
    setTarget(option, widget);
    return true;
}

bool ToggleElement::ownInputs(InputValues& values) const
{
    if (m_buttonOption) {
        values << m_buttonOption->icon.cacheKey();
    }
    return true;
}
