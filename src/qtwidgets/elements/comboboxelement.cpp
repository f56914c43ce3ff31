#include "elements/comboboxelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "style/quiltstyle.h"
#include "widgetslogging.h"

#include "stylepropertygroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

ComboBoxElement::ComboBoxElement(const QStyleOptionComboBox* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_comboOption(option)
{
    update();
}

QString ComboBoxElement::elementType(const QStyleOption*) const
{
    return ElementNames::ComboBox;
}

QStringList ComboBoxElement::hints() const
{
    QStringList result;
    if (!m_comboOption) {
        return result;
    }
    if (!m_comboOption->frame) {
        result.append(QStringLiteral("flat"));
    }
    if (m_comboOption->editable) {
        result.append(QStringLiteral("editable"));
    }
    return result;
}

void ComboBoxElement::updateSubElementNames()
{
    m_subElementNames.clear();
    // The current item's icon stands before its text, as in the list and as
    // QComboBox keeps room for it before an editable box's field: a style
    // that orders them alike gets that order.
    if (!m_icon.isNull()) {
        m_subElementNames.append(ElementNames::Icon);
    }
    m_subElementNames.append(ElementNames::Text);
    m_subElementNames.append(ElementNames::Indicator);
}

void ComboBoxElement::update()
{
    if (!m_comboOption) {
        return;
    }
    m_editable = m_comboOption->editable;
    m_frame = m_comboOption->frame;
    m_indicatorIcon = QIcon();
    m_indicatorSymbol = QStyle::PE_IndicatorArrowDown;
    m_secondaryElements = elementList(m_option, m_widget, { ElementNames::Indicator });
    if (!m_secondaryElements.isEmpty()) {
        m_secondaryProperties = queryAndKeep(m_secondaryElements, m_secondaryPropertiesHold);
        if (m_secondaryProperties && m_secondaryProperties->icon() && !rulesOnly()) {
            m_indicatorIcon = m_style->resolveIcon(m_secondaryProperties, QString());
        }
    }
    m_icon = m_comboOption->currentIcon;
    m_text = m_comboOption->currentText;
    updateSubElementNames();
    query();
}

void ComboBoxElement::draw(QPainter* painter, int control, int complex, int)
{
    if (!m_valid) {
        return;
    }
    if (control == QStyle::CE_ComboBoxLabel) {
        drawLabel(painter, LabelPlaces::LeftToRight);
        return;
    }
    if (complex == QStyle::CC_ComboBox) {
        mirrorPlaces();
        if (m_frame) {
            drawBackgroundAndBorder(painter);
        } else {
            drawBackground(painter);
        }
        // The current icon is the label's to paint: QComboBox asks for both
        // on every paint, and painting it here too would blend it twice.
        drawIndicator(painter);
        mirrorPlaces();
    }
}

void ComboBoxElement::drawText(QPainter* painter)
{
    if (!m_editable) {
        AbstractElement::drawText(painter);
    }
}

QRectF ComboBoxElement::subControlRect(QStyle::SubControl control)
{
    if (!m_valid || !m_comboOption) {
        qCWarning(lcQtWidgets) << "subControlRect for " << control << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    const QRect bounds = m_option->rect;
    const Qt::LayoutDirection direction = m_option->direction;
    switch (control) {
    case QStyle::SC_ComboBoxFrame:
        return QRectF(contentRect(m_option, m_properties).toRect());
    case QStyle::SC_ComboBoxArrow: {
        const double s = spacing();
        const QRectF indicator = m_layout.value(ElementNames::Indicator).rect;
        const QRectF r(indicator.x() - s, indicator.y(), indicator.width() + 2 * s, indicator.height());
        return QRectF(QStyle::visualRect(direction, bounds, r.toRect()));
    }
    case QStyle::SC_ComboBoxEditField: {
        const QMarginsF b = borderSizes();
        const QRect inner = bounds.adjusted(int(std::lround(b.left())), int(std::lround(b.top())),
                                            -int(std::lround(b.right())), -int(std::lround(b.bottom())));
        const double width = inner.width() - subControlRect(QStyle::SC_ComboBoxArrow).width();
        const QRectF icon = m_layout.value(ElementNames::Icon).rect;
        const double text = m_layout.value(ElementNames::Text).rect.x();
        const bool withIcon = hasIcon() && m_layout.contains(ElementNames::Icon);
        double x = text - padding().left() - (withIcon ? spacing() + icon.width() : 0);
        const double right = x + width;
        // QComboBox keeps the icon's width and 4 pixels at the start of the
        // field for the icon and puts its line edit after them: the field
        // starts so that the line edit starts where the label's text does,
        // past the icon drawn before it.
        if (withIcon) {
            x = text - m_comboOption->iconSize.width() - 4;
        }
        QRect r = QRectF(x, inner.top(), right - x, inner.height()).toRect();
        // Shifted past the icon, the field would run as far under the
        // arrow: an editable box's line edit would cover it and take its
        // clicks.
        const QRectF indicator = m_layout.value(ElementNames::Indicator).rect;
        if (!indicator.isEmpty()) {
            const int arrowLeft = QRectF(indicator.x() - spacing(), indicator.y(), 1, 1).toRect().left();
            r.setRight(std::min(r.right(), arrowLeft - 1));
        }
        return QRectF(QStyle::visualRect(direction, bounds, r));
    }
    case QStyle::SC_ComboBoxListBoxPopup:
        return QRectF(bounds);
    default:
        return QRectF(0, 0, 0, 0);
    }
}

double ComboBoxElement::pixelMetric(QStyle::PixelMetric metric)
{
    return metric == QStyle::PM_ComboBoxFrameWidth ? averageBorderSize() : 0;
}

QSizeF ComboBoxElement::sizeFromContents(const QSizeF& contents)
{
    const QSizeF size = AbstractElement::sizeFromContents(contents, m_properties);
    const QSizeF indicator
        = AbstractElement::sizeFromContents(m_layout.value(ElementNames::Indicator).rect.size(), m_properties);
    QSizeF result(size.width() + indicator.width() + spacing(), size.height());
    if (m_editable && m_comboOption) {
        // The box asks room for its widest text (and the icon before it).
        const bool withIcon = !m_comboOption->currentIcon.isNull();
        const double text = contents.width() - (withIcon ? m_comboOption->iconSize.width() + 4 : 0);
        result.rwidth() += std::max(0.0, text - fieldTextRoom(result));
    }
    return result;
}

double ComboBoxElement::fieldTextRoom(const QSizeF& size) const
{
    // The field of a box of that size, as this style lays it out.
    QStyleOptionComboBox box = *m_comboOption;
    box.rect = QRect(QPoint(), size.toSize());
    ComboBoxElement sized(&box, m_style, m_widget);
    const QRect field = sized.subControlRect(QStyle::SC_ComboBoxEditField).toRect();

    // The line edit in it, frameless as the box makes it, keeps its own
    // contents margins, and a few pixels of its own around its text and
    // for the cursor after it.
    const auto* combo = qobject_cast<const QComboBox*>(m_widget);
    const QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    QStyleOptionFrame frame;
    if (edit) {
        frame.initFrom(edit);
    } else {
        static_cast<QStyleOption&>(frame) = box;
        frame.type = QStyleOption::SO_Frame;
        frame.version = QStyleOptionFrame::Version;
    }
    // QComboBox puts the current icon at the field's start, and the line
    // edit after it.
    const int icon = box.currentIcon.isNull() ? 0 : box.iconSize.width() + 4;
    frame.rect = QRect(0, 0, field.width() - icon, field.height());
    frame.lineWidth = 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.features = QStyleOptionFrame::None;
    const QStyle* style = m_style->proxy();
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
    const QMargins margins = edit ? edit->textMargins() : QMargins();
    constexpr int lineEditMargins = 2 * 2;
    const int cursor = 1 + style->pixelMetric(QStyle::PM_TextCursorWidth, &frame, edit);
    return contents.width() - margins.left() - margins.right() - lineEditMargins - cursor;
}

bool ComboBoxElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    m_comboOption = static_cast<const QStyleOptionComboBox*>(option);
    setTarget(option, widget);
    return true;
}

bool ComboBoxElement::ownInputs(InputValues& values) const
{
    if (m_comboOption) {
        values << m_comboOption->editable << m_comboOption->frame << m_comboOption->currentIcon.cacheKey();
    }
    return true;
}

QPalette::ColorRole ComboBoxElement::sheetBackgroundRole() const
{
    // An editable box is a text field, the other a button.
    return m_editable ? QPalette::Base : QPalette::Button;
}
