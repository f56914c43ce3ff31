/*
 * Serves header sections of item views from the style rules: the section's panel, its label (icon
 * and text), its sort arrow, its metrics and its size. update reads orientation, text, icon and
 * sort state from the option, then builds the parts to lay out (icon, text, indicator) and queries
 * the rules. Last, it picks the arrow's icon and symbol. When a proxy wraps the style, draw sends
 * the section and the arrow through the proxy; otherwise it draws them itself. subElementRect
 * clamps the laid-out places into the section, and sizeFromContents grows the given size until
 * text, icon and arrow fit.
 */
#include "elements/headerelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"
#include "widgetslogging.h"

#include "alignmentpropertygroup.h"
#include "layoutpropertygroup.h"
#include "stylepropertygroup.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

HeaderElement::HeaderElement(const QStyleOptionHeader* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_headerOption(option)
{
    setFlag(DataAlignmentFirst, true);
    update();
}

// Takes any option. When the option is not a header option, qstyleoption_cast gives null, update()
// then leaves the element invalid, and draw and subElementRect answer nothing.
HeaderElement::HeaderElement(const QStyleOption* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_headerOption(qstyleoption_cast<const QStyleOptionHeader*>(option))
{
    setFlag(DataAlignmentFirst, true);
    update();
}

QString HeaderElement::elementType(const QStyleOption*) const
{
    return ElementNames::HeaderViewDelegate;
}

QStringList HeaderElement::hints() const
{
    // A section sorted downwards shows the smallest value first.
    if (m_headerOption) {
        switch (m_headerOption->sortIndicator) {
        case QStyleOptionHeader::SortDown:
            return { QStringLiteral("sort-ascending") };
        case QStyleOptionHeader::SortUp:
            return { QStringLiteral("sort-descending") };
        default:
            break;
        }
    }
    return {};
}

void HeaderElement::updateSubElementNames()
{
    m_subElementNames.clear();
    if (!m_headerOption) {
        return;
    }
    if (!m_headerOption->icon.isNull()) {
        m_subElementNames.append(ElementNames::Icon);
    }
    if (!m_headerOption->text.isEmpty()) {
        m_subElementNames.append(ElementNames::Text);
    }
    if (m_headerOption->sortIndicator != QStyleOptionHeader::None) {
        m_subElementNames.append(ElementNames::Indicator);
    }
}

void HeaderElement::update()
{
    if (!m_headerOption) {
        m_valid = false;
        return;
    }
    m_horizontal = m_headerOption->orientation == Qt::Horizontal;
    // The style's width is the default width of a column, never the least
    // width of a section: fitting a column to its contents ("#", a check
    // mark) must be able to make it narrower than that.
    setFlag(NoWidthMinimum, true);
    m_text = m_headerOption->text;
    m_icon = m_headerOption->icon;
    updateSubElementNames();
    // Must run before sortArrow, which returns an empty icon unless m_valid and m_properties are
    // already set by the query.
    query();
    m_indicatorIcon = sortArrow();
    switch (m_headerOption->sortIndicator) {
    case QStyleOptionHeader::SortDown:
        // The symbol points the same way as the icon that sortArrow chose: up for SortDown, down
        // for SortUp. PE_CustomBase marks a section that has no arrow.
        m_indicatorSymbol = QStyle::PE_IndicatorArrowUp;
        break;
    case QStyleOptionHeader::SortUp:
        m_indicatorSymbol = QStyle::PE_IndicatorArrowDown;
        break;
    default:
        m_indicatorSymbol = QStyle::PE_CustomBase;
        break;
    }
}

void HeaderElement::query()
{
    m_elements = elementList(m_option, m_widget, { ElementNames::HeaderViewDelegate });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    m_layout = layout(m_elements, m_option, m_subElementNames);
    // Valid even when no rule matches, unlike a group box. m_properties may then be null, which
    // sortArrow and drawText check before use.
    m_valid = true;
}

QIcon HeaderElement::sortArrow() const
{
    if (!m_valid || !m_properties || !m_headerOption) {
        return QIcon();
    }
    switch (m_headerOption->sortIndicator) {
    case QStyleOptionHeader::SortDown:
        return m_style->resolveIcon(m_properties, QStringLiteral("arrow-up-symbolic"));
    case QStyleOptionHeader::SortUp:
        return m_style->resolveIcon(m_properties, QStringLiteral("arrow-down-symbolic"));
    default:
        return QIcon();
    }
}

void HeaderElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    switch (control) {
    case QStyle::CE_Header:
        // Under a proxy the section and its sort arrow are the proxy's to
        // draw; alone, the element draws them itself rather than make a
        // second element per section for the same paint.
        if (m_style->proxy() != m_style) {
            m_style->proxy()->drawControl(QStyle::CE_HeaderSection, m_option, painter, m_widget);
        } else {
            drawBackgroundAndBorder(painter);
        }
        drawLabel(painter, LabelPlaces::LeftToRight);
        // Without a proxy, or for a section with no sort indicator, the arrow falls to the
        // element's own drawIndicator.
        if (m_style->proxy() != m_style && m_headerOption->sortIndicator != QStyleOptionHeader::None) {
            m_style->proxy()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, m_option, painter, m_widget);
        } else {
            // The two calls bracket the arrow's drawing only. The label, drawn just before, and
            // later requests use the places as the layout left them.
            mirrorPlaces();
            drawIndicator(painter);
            mirrorPlaces();
        }
        break;
    case QStyle::CE_HeaderSection:
    case QStyle::CE_HeaderEmptyArea:
        drawBackgroundAndBorder(painter);
        break;
    case QStyle::CE_HeaderLabel:
        // The label alone is left to the common style and does not go through this element's
        // drawText.
        m_style->QCommonStyle::drawControl(QStyle::CE_HeaderLabel, m_option, painter, m_widget);
        break;
    default:
        break;
    }
    // Asked on its own, the arrow primitive is placed with the same bracketing mirrorPlaces calls
    // as in CE_Header.
    if (primitive == QStyle::PE_IndicatorHeaderArrow) {
        mirrorPlaces();
        drawIndicator(painter);
        mirrorPlaces();
    }
}

void HeaderElement::drawText(QPainter* painter)
{
    if (m_text.isEmpty() || !m_valid) {
        return;
    }
    QRectF place = subElementRect(QStyle::SE_HeaderLabel);
    const auto* layoutGroup = m_properties ? m_properties->layout() : nullptr;
    const auto* alignment = layoutGroup ? layoutGroup->alignment() : nullptr;
    const bool sectionAligns = m_headerOption->textAlignment & Qt::AlignHorizontal_Mask;
    if (sectionAligns || !alignment || !alignment->horizontal()) {
        // The section's own alignment (centred, by Qt's default) needs the
        // room between icon and sort arrow, not the text's measured place.
        const QRectF inner = QRectF(m_option->rect).marginsRemoved(padding());
        double left = inner.left();
        double right = inner.right();
        const double s = spacing();
        for (const QString& name : { ElementNames::Icon, ElementNames::Indicator }) {
            const auto other = m_layout.constFind(name);
            if (other == m_layout.constEnd() || other->rect.isEmpty()) {
                continue;
            }
            // Each of icon and indicator bounds the room from the side its centre lies on.
            // Example: inner 0 to 200, spacing 4, an icon at 0 to 16 left of the text's centre and
            // an arrow at 186 to 200 right of it give left 20 and right 182.
            if (other->rect.center().x() < place.center().x()) {
                left = std::max(left, other->rect.right() + s);
            } else {
                right = std::min(right, other->rect.left() - s);
            }
        }
        // If the icon and the arrow leave no room between them, the text keeps its measured place.
        if (right > left) {
            place = QRectF(left, place.top(), right - left, place.height());
        }
    }
    // A header sets a section's font from its model, where the model gives
    // one, on the painter: the option does not carry it.
    const QFont painted = painter->font();
    AbstractElement::drawText(painter, m_text, place, m_properties, m_headerOption->textAlignment, &painted);
}

QRectF HeaderElement::subElementRect(QStyle::SubElement element)
{
    if (!m_valid) {
        qCWarning(lcQtWidgets) << "Subelementrect for " << element << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    // Any element other than the label is looked up as the indicator, but only SE_HeaderArrow
    // passes the check below.
    const QString& name = element == QStyle::SE_HeaderLabel ? ElementNames::Text : ElementNames::Indicator;
    const auto place = m_layout.constFind(name);
    // A part that is not laid out has no place to clamp: a negative width
    // here would shrink the section that measures it.
    if ((element != QStyle::SE_HeaderLabel && element != QStyle::SE_HeaderArrow) || place == m_layout.constEnd()) {
        return QRectF(0, 0, 0, 0);
    }
    QRectF r = place->rect;
    // Kept inside the section's padding.
    const QRect bounds = m_option->rect;
    const QMarginsF p = padding();
    // Example: a section at x 0, 100 wide, with padding 6 on each side, and a label laid out at x
    // 2, 120 wide. x moves to 6 (width 116), the width is cut to 100 - 6 = 94, and the right edge
    // lands on 100, inside the section.
    if (bounds.left() + p.left() > r.x()) {
        const double shift = bounds.left() + p.left() - r.x();
        r.setX(r.x() + shift);
    }
    if (r.width() > bounds.width() - p.right()) {
        r.setWidth(bounds.width() - p.right());
    }
    // Kept inside the section too: a narrow one (a vertical header's row
    // number) cuts its label at its own edge, never in the next section.
    const double right = bounds.x() + bounds.width();
    if (r.right() > right) {
        // std::max keeps the width from going negative when the place starts past the section's
        // edge.
        r.setRight(std::max(r.left(), right));
    }
    const double bottom = bounds.y() + bounds.height();
    if (r.bottom() > bottom) {
        r.setBottom(std::max(r.top(), bottom));
    }
    // Places are kept left to right, and visualRect mirrors them within the section for
    // right-to-left.
    return QRectF(QStyle::visualRect(m_option->direction, bounds, r.toRect()));
}

double HeaderElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_HeaderMargin:
    case QStyle::PM_HeaderGripMargin:
        // Both the margin and the grip margin take the rules' spacing.
        return spacing();
    case QStyle::PM_HeaderMarkSize:
        return secondarySize().width();
    case QStyle::PM_HeaderDefaultSectionSizeHorizontal:
        return width();
    case QStyle::PM_HeaderDefaultSectionSizeVertical:
        return height();
    default:
        return 0;
    }
}

QSizeF HeaderElement::sizeFromContents(const QSizeF& contents)
{
    if (!m_valid || !m_headerOption) {
        return contents;
    }
    // Width of the clamped place, or 0 when no indicator part is laid out.
    const double arrow = subElementRect(QStyle::SE_HeaderArrow).width();
    const double s = spacing();
    const QString& text = m_headerOption->text;
    double textWidth = 0;
    // An empty title still reserves one line of the font's height.
    double textHeight = m_headerOption->fontMetrics.height();
    if (!text.isEmpty()) {
        // With no flags, size() measures every line of a multi-line title.
        const QSize measured = m_headerOption->fontMetrics.size(0, text);
        textWidth = measured.width();
        textHeight = measured.height();
    }
    if (!m_headerOption->icon.isNull()) {
        const QSizeF icon = iconSize();
        textWidth += icon.width() + (text.isEmpty() ? 0 : s);
        textHeight = std::max(icon.height(), textHeight);
    }
    // Only a horizontal header widens for the arrow. Example: text 50, icon 16, spacing 4 and
    // arrow 10 give 50 + 16 + 4 = 70, then 10 + 4 + 70 = 84.
    if (m_horizontal && m_headerOption->sortIndicator != QStyleOptionHeader::None) {
        textWidth = arrow + s + textWidth;
        textHeight = std::max(arrow, textHeight);
    }
    // Truncated, then never smaller than the size Qt passed in, before the rules' own sizing is
    // applied.
    const QSizeF size(std::max(std::trunc(textWidth), contents.width()),
                      std::max(std::trunc(textHeight), contents.height()));
    return AbstractElement::sizeFromContents(size, m_properties);
}

bool HeaderElement::ownInputs(InputValues& values) const
{
    if (m_headerOption) {
        // These feed what update derives: the horizontal flag, the arrow chosen, and whether an
        // icon part is laid out. The icon's cache key stands for the icon.
        values << m_headerOption->orientation << m_headerOption->sortIndicator << m_headerOption->icon.cacheKey();
    }
    return true;
}
