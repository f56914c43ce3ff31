/*
 * Styles progress bars. The bar's own rules style the groove, a ProgressBar/Track sub-chain styles
 * the filled track, and a Chunk chain is looked up on demand for single chunks. The constructor
 * runs update, which reads orientation and text from the option, rebuilds the sub-element names
 * and queries. draw dispatches on the control or primitive asked for. Each painted part except the
 * chunk takes its rectangle from subElementRect. That method centres the groove in the option
 * rectangle, fills it in proportion to progress, and sizes the label to fit both its text and
 * "100%".
 */
#include "elements/progressbarelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "painting/styledrectpainter.h"
#include "style/quiltstyle.h"

#include "stylepropertygroup.h"

#include <QStyleOption>

#include <algorithm>
#include <cmath>

ProgressBarElement::ProgressBarElement(const QStyleOptionProgressBar* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_progressOption(option)
{
    setFlag(Mnemonic, true);
    update();
}

QString ProgressBarElement::elementType(const QStyleOption*) const
{
    return ElementNames::ProgressBar;
}

QStringList ProgressBarElement::hints() const
{
    return orientationHints(m_horizontal);
}

void ProgressBarElement::updateSubElementNames()
{
    // An empty label drops every sub-element, so the layout has no Text part to place or size.
    if (m_text.isEmpty()) {
        m_subElementNames.clear();
    } else if (m_subElementNames.size() != 1 || m_subElementNames.first() != ElementNames::Text) {
        m_subElementNames = QStringList { ElementNames::Text };
    }
}

void ProgressBarElement::update()
{
    // Without a progress-bar option nothing is read or queried.
    if (!m_progressOption) {
        return;
    }
    m_horizontal = m_progressOption->state & QStyle::State_Horizontal;
    m_text = m_progressOption->text;
    updateSubElementNames();
    query();
}

void ProgressBarElement::query()
{
    // The track's rules come from the sub-chain ProgressBar then Track; drawIndicator paints with
    // the properties this query yields.
    static const QStringList trackNames { ElementNames::ProgressBar, ElementNames::Track };
    queryWithSubChain(trackNames);
}

bool ProgressBarElement::isBusy() const
{
    // Qt's busy mode is a range of 0 to 0: the track then covers the whole groove and no label
    // rectangle is given.
    return m_progressOption && m_progressOption->minimum == 0 && m_progressOption->maximum == 0;
}

const AbstractElement::Properties* ProgressBarElement::chunkProperties()
{
    static const QStringList chunkNames { ElementNames::Chunk };
    // Looked up afresh on every call. An empty chain yields null, which paintStyledRect receives
    // as is and pixelMetric turns into a width of 0.
    const Quilt::ElementChain chain = elementList(m_option, m_widget, chunkNames);
    return chain.isEmpty() ? nullptr : queryProperties(chain);
}

void ProgressBarElement::draw(QPainter* painter, int control, int, int primitive)
{
    // An element whose query failed paints nothing.
    if (!m_valid) {
        return;
    }
    switch (control) {
    // The whole bar paints groove, then track, then label, so the label lands on top of the fill.
    case QStyle::CE_ProgressBar:
        drawBackgroundAndBorder(painter);
        drawIndicator(painter);
        drawText(painter);
        return;
    case QStyle::CE_ProgressBarGroove:
        drawBackgroundAndBorder(painter);
        return;
    case QStyle::CE_ProgressBarContents:
        drawIndicator(painter);
        return;
    case QStyle::CE_ProgressBarLabel:
        drawText(painter);
        return;
    default:
        break;
    }
    // Reached only for requests no case above takes; a chunk is painted at the option's rectangle
    // as given, not at a sub-element rectangle.
    if (primitive == QStyle::PE_IndicatorProgressChunk && m_option) {
        paintStyledRect(painter, QRectF(m_option->rect), chunkProperties(), StyledRectMode::BackgroundAndBorder,
                        QColor());
    }
}

void ProgressBarElement::drawBackgroundAndBorder(QPainter* painter)
{
    paintStyledRect(painter, subElementRect(QStyle::SE_ProgressBarGroove), m_properties,
                    StyledRectMode::BackgroundAndBorder, QColor());
}

void ProgressBarElement::drawIndicator(QPainter* painter)
{
    paintStyledRect(painter, subElementRect(QStyle::SE_ProgressBarContents), m_subProperties,
                    StyledRectMode::BackgroundAndBorder, QColor());
}

void ProgressBarElement::drawText(QPainter* painter)
{
    // With no option the label is drawn; with one, only when textVisible is set.
    if (!m_progressOption || m_progressOption->textVisible) {
        AbstractElement::drawText(painter);
    }
}

QRectF ProgressBarElement::subElementRect(QStyle::SubElement element)
{
    if (!m_progressOption) {
        return QRectF(0, 0, 0, 0);
    }
    const QStyleOptionProgressBar& o = *m_progressOption;
    const QRectF r(o.rect);
    // The rules' layout width and height default to 0 when there is no layout or a side is unset.
    const auto* layout = m_properties ? m_properties->layout() : nullptr;
    const double lw = layout ? layout->width().value_or(0) : 0;
    const double lh = layout ? layout->height().value_or(0) : 0;

    switch (element) {
    case QStyle::SE_ProgressBarGroove: {
        // Along the bar the option's length wins unless it is 0; across it the rules' thickness is
        // used. A 200x30 horizontal bar with a layout height of 8 gets a 200x8 groove centred in
        // it.
        const QRectF groove = m_horizontal ? centeredRect(r, r.width() > 0 ? r.width() : lw, lh)
                                           : centeredRect(r, lw, r.height() > 0 ? r.height() : lh);
        // Mirrored inside the option rectangle for right-to-left bars.
        return QRectF(QStyle::visualRect(o.direction, o.rect, groove.toRect()));
    }
    case QStyle::SE_ProgressBarContents: {
        const QRectF g = subElementRect(QStyle::SE_ProgressBarGroove);
        if (isBusy()) {
            return g;
        }
        // In 64 bits and clamped: a new bar holds minimum - 1, a fabricated one
        // may hold more than its maximum, and an extreme range overflows int.
        const qint64 range = std::max<qint64>(qint64(o.maximum) - o.minimum, 1);
        // Example: minimum 0, maximum 200 and progress 50 give t = 0.25. Progress -1 on a new bar
        // clamps to 0, and a range of 0 is counted as 1.
        const double t = std::clamp(double(qint64(o.progress) - o.minimum) / double(range), 0.0, 1.0);
        if (m_horizontal) {
            const double width = t * g.width();
            // The fill starts at the right when exactly one of right-to-left and inverted
            // appearance holds; both together cancel out.
            const bool fromRight = (o.direction == Qt::RightToLeft) != o.invertedAppearance;
            return QRectF(fromRight ? g.x() + g.width() - width : g.x(), g.y(), width, g.height());
        }
        const double height = t * g.height();
        // Vertical bars fill upward from the bottom unless inverted, and direction plays no part.
        return QRectF(g.x(), o.invertedAppearance ? g.y() : g.y() + g.height() - height, g.width(), height);
    }
    case QStyle::SE_ProgressBarLabel: {
        // A hidden label or a busy bar gets an empty label rectangle.
        if (!o.textVisible || isBusy()) {
            return QRectF(0, 0, 0, 0);
        }
        const int flags = textFlags(m_properties);
        // The wider of the current text and "100%". A label reading "7%" still gets room for
        // "100%", so the box keeps its width as the digits change.
        const double width = std::max(o.fontMetrics.size(flags, o.text).width(),
                                      o.fontMetrics.size(flags, QStringLiteral("100%")).width());
        // Never wider than the bar: a narrow (vertical) bar cuts its label
        // at its own edges.
        QRectF label = centeredRect(r, width, r.height()).intersected(r);
        label.setLeft(label.left() + 1);
        return QRectF(QStyle::visualRect(o.direction, o.rect, label.toRect()));
    }
    default:
        return QRectF(0, 0, 0, 0);
    }
}

double ProgressBarElement::pixelMetric(QStyle::PixelMetric metric)
{
    // Only the chunk width is answered; every other metric gives 0.
    if (metric != QStyle::PM_ProgressBarChunkWidth) {
        return 0;
    }
    const Properties* chunk = chunkProperties();
    const auto* layout = chunk ? chunk->layout() : nullptr;
    // The Chunk rule's layout width, truncated: 7.8 becomes 7. No rule, no layout or no width
    // gives 0.
    return layout ? std::trunc(layout->width().value_or(0)) : 0;
}

QSizeF ProgressBarElement::sizeFromContents(const QSizeF& contents)
{
    QSizeF size = AbstractElement::sizeFromContents(contents, m_properties);
    // A vertical bar with a label adds the laid-out Text part's width to the size the rules give.
    if (!m_horizontal && !m_text.isEmpty()) {
        size.rwidth() += m_layout.value(ElementNames::Text).rect.width();
    }
    return size;
}
