/*
 * Lays out and paints group boxes from the style rules. update reads whether the box is checkable
 * and what its title is, rebuilds the part names (an icon part for the check box, a text part for
 * a non-empty title) and then queries. When no rule matches, query leaves the element invalid. In
 * that case draw paints nothing and subControlRect answers an empty rectangle. subControlRect
 * turns the laid-out places into the rectangles Qt asks for, mirrored for right-to-left. The
 * complex control paints the panel, title, focus and check box, and the frame primitive paints
 * only the border.
 */
#include "elements/groupboxelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"
#include "widgetslogging.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

GroupBoxElement::GroupBoxElement(const QStyleOptionGroupBox* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_groupBoxOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString GroupBoxElement::elementType(const QStyleOption*) const
{
    return ElementNames::GroupBox;
}

QStringList GroupBoxElement::hints() const
{
    QStringList result;
    if (!m_groupBoxOption) {
        return result;
    }
    if (m_groupBoxOption->features & QStyleOptionFrame::Flat) {
        result.prepend(QStringLiteral("flat"));
    }
    if (m_groupBoxOption->features & QStyleOptionFrame::Rounded) {
        result.append(QStringLiteral("rounded"));
    }
    return result;
}

void GroupBoxElement::updateSubElementNames()
{
    // Rebuilt from scratch each time, so a box that stops being checkable or loses its title also
    // drops that part from the layout.
    m_subElementNames.clear();
    if (m_checkable) {
        m_subElementNames.append(ElementNames::Icon);
    }
    if (!m_text.isEmpty()) {
        m_subElementNames.append(ElementNames::Text);
    }
}

void GroupBoxElement::update()
{
    if (!m_groupBoxOption) {
        return;
    }
    const auto* groupBox = qobject_cast<const QGroupBox*>(m_widget);
    // A box painted without a QGroupBox widget counts as not checkable. It then gets no check box
    // part, whatever the option's sub-controls say.
    m_checkable = groupBox && groupBox->isCheckable();
    m_text = m_groupBoxOption->text;
    updateSubElementNames();
    query();
}

void GroupBoxElement::query()
{
    m_elements = elementList(m_option, m_widget, {});
    if (m_elements.isEmpty()) {
        m_valid = false;
        return;
    }
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    m_layout = layout(m_elements, m_option, m_subElementNames);
    m_valid = true;
}

void GroupBoxElement::draw(QPainter* painter, int, int complex, int primitive)
{
    if (!m_valid) {
        return;
    }
    if (primitive == QStyle::PE_FrameGroupBox) {
        drawBorder(painter);
    } else if (complex == QStyle::CC_GroupBox) {
        drawBackgroundAndBorder(painter);
        drawLabel(painter, LabelPlaces::AsShown);
        if (m_checkable) {
            drawLabelFocus(painter);
        }
        drawIndicator(painter);
    }
}

void GroupBoxElement::drawIcon(QPainter* painter)
{
    if (!m_checkable || !m_groupBoxOption) {
        return;
    }
    // Without a widget, so that the check box is styled like one on its own.
    QStyleOptionButton button;
    // The place comes from subControlRect, so the check box is mirrored and centred on the title
    // just as that rectangle is.
    button.rect = subControlRect(QStyle::SC_GroupBoxCheckBox).toRect();
    button.state = m_groupBoxOption->state;
    m_style->proxy()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &button, painter, nullptr);
}

void GroupBoxElement::drawText(QPainter* painter)
{
    if (!m_groupBoxOption || !(m_groupBoxOption->subControls & QStyle::SC_GroupBoxLabel) || m_text.isEmpty()) {
        return;
    }
    AbstractElement::drawText(painter, m_text, subControlRect(QStyle::SC_GroupBoxLabel), m_properties);
}

QRectF GroupBoxElement::subControlRect(QStyle::SubControl control)
{
    if (!m_valid || !m_groupBoxOption) {
        // Asked before a successful query, the answer is an empty rectangle at the origin, with a
        // warning.
        qCWarning(lcQtWidgets) << "subControlRect for " << control << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    const QRect r = m_groupBoxOption->rect;
    const Qt::LayoutDirection direction = m_groupBoxOption->direction;
    // value() yields a default-constructed item for a part that was not laid out, for example the
    // icon of a box that is not checkable.
    const SubElementItem icon = m_layout.value(ElementNames::Icon);
    const SubElementItem title = m_layout.value(ElementNames::Text);
    const QRectF t = title.rect;

    switch (control) {
    case QStyle::SC_GroupBoxCheckBox: {
        QRectF i = icon.rect;
        // Centred on the title only when there is one to centre on.
        if (m_layout.contains(ElementNames::Text) && icon.vertical == title.vertical) {
            i.moveTop(t.y() + t.height() / 2 - i.height() / 2);
        }
        // Places are kept left to right, and visualRect mirrors them within the box for
        // right-to-left layouts.
        return QRectF(QStyle::visualRect(direction, r, i.toRect()));
    }
    case QStyle::SC_GroupBoxLabel:
        return QRectF(QStyle::visualRect(direction, r, t.toRect()));
    case QStyle::SC_GroupBoxContents: {
        const QMarginsF p = padding();
        // Contents start below the title's height plus h. h is the indicator height for a
        // checkable box, and at least one line of the font when the title is empty. Example:
        // r.top() 0, a title 20 high, indicator height 16 and top padding 6 give y = 0 + 20 + 16 +
        // 6 = 42.
        double h = 0;
        if (m_checkable) {
            h = m_style->proxy()->pixelMetric(QStyle::PM_IndicatorHeight, m_option, m_widget);
        }
        if (m_text.isEmpty()) {
            h = std::max(h, double(m_groupBoxOption->fontMetrics.height()));
        }
        const double x = r.left() + p.left();
        const double y = r.top() + t.height() + h + p.top();
        // Clamped at 0, so a box smaller than its padding yields an empty rectangle rather than a
        // negative one.
        const double width = std::max(0.0, r.width() - p.left() - p.right());
        const double height = std::max(0.0, r.top() + r.height() - p.bottom() - y);
        return QRectF(x, y, width, height);
    }
    case QStyle::SC_GroupBoxFrame:
        return QRectF(r);
    default:
        return QRectF(0, 0, 0, 0);
    }
}
