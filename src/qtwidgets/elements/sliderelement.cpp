/*
 * Styles sliders from three rule chains that query fills: the slider itself for the groove, Handle
 * for the handle and TickMark for the ticks, plus the Fill sub-element for the part of the groove
 * up to the value. update reads orientation and direction from the option before querying.
 * subControlRect places groove and handle inside the option's rect. draw paints groove, fill,
 * ticks and handle in that order, so the handle covers the rest. Each tick re-queries its chain
 * with hints that mark it active or not.
 */
#include "elements/sliderelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "painting/styledrectpainter.h"
#include "style/quiltstyle.h"
#include "widgetslogging.h"

#include "stylepropertygroup.h"

#include <QAbstractSlider>
#include <QPainter>
#include <QSlider>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace
{
using Quilt::Properties::StylePropertyGroup;

// A part's layout size, truncated; 6 where unset, 1 x 1 without layout group.
QSizeF partSize(const StylePropertyGroup* properties)
{
    const auto* layout = properties ? properties->layout() : nullptr;
    if (!layout) {
        return QSizeF(1, 1);
    }
    // A width of 7.8 becomes 7, and an unset height becomes 6.
    return QSizeF(std::trunc(layout->width().value_or(6)), std::trunc(layout->height().value_or(6)));
}

// Where `value` lies between the ends of the range, in [0, 1]: 64 bits for the
// difference, so no range overflows, and clamped, so a value outside the range
// (a new progress bar holds minimum - 1) never reaches past an end.
double fraction(qint64 value, qint64 minimum, qint64 maximum)
{
    // An empty or reversed range gives 0, which also keeps the division below away from a zero
    // divisor.
    if (maximum <= minimum) {
        return 0;
    }
    // A value of 30 in 0..200 gives 0.15, and -1 in 0..100 clamps to 0.
    return std::clamp(double(value - minimum) / double(maximum - minimum), 0.0, 1.0);
}
} // namespace

void orientPlainSlider(QStyleOptionSlider& slider, const QStyleOption* given, const QWidget* widget,
                       Qt::Orientation common)
{
    Qt::Orientation orientation = common;
    // A slider or scroll-bar widget decides before the option's state flags do.
    if (const auto* range = qobject_cast<const QAbstractSlider*>(widget)) {
        orientation = range->orientation();
    } else if (given) {
        orientation = (given->state & QStyle::State_Horizontal) ? Qt::Horizontal : Qt::Vertical;
    }
    slider.orientation = orientation;
    // This file reads both the flag and the field: update reads the flag, while hints and
    // pixelMetric read the orientation field.
    slider.state.setFlag(QStyle::State_Horizontal, orientation == Qt::Horizontal);
}

void SliderElement::preparePlainOption(QStyleOptionSlider& slider, const QStyleOption* given, const QWidget* widget)
{
    orientPlainSlider(slider, given, widget, Qt::Horizontal);
}

SliderElement::SliderElement(const QStyleOptionSlider* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_sliderOption(option)
{
    // Queries at construction, so the geometry and the metrics are ready before the first request.
    update();
}

SliderElement::~SliderElement() = default;

QString SliderElement::elementType(const QStyleOption*) const
{
    return ElementNames::Slider;
}

QStringList SliderElement::hints() const
{
    // A missing option counts as vertical.
    return orientationHints(m_sliderOption && m_sliderOption->orientation == Qt::Horizontal);
}

void SliderElement::updateSubElementNames()
{
    // The sub-chain is exactly Fill. The list is replaced only when it differs, so repeated
    // updates leave a correct list as it is.
    if (m_subElementNames.size() != 1 || m_subElementNames.first() != ElementNames::Fill) {
        m_subElementNames = QStringList { ElementNames::Fill };
    }
}

void SliderElement::update()
{
    if (!m_sliderOption) {
        return;
    }
    m_horizontal = m_sliderOption->state & QStyle::State_Horizontal;
    m_upsideDown = m_sliderOption->upsideDown;
    // The fill starts from the far end when exactly one of upside-down and right-to-left
    // horizontal holds. An upside-down, right-to-left horizontal slider therefore fills from the
    // left again.
    m_inverted = m_upsideDown != (m_horizontal && m_sliderOption->direction == Qt::RightToLeft);
    updateSubElementNames();
    query();
}

void SliderElement::query()
{
    m_elements = elementList(m_option, m_widget, {});
    // An empty chain leaves the properties of an earlier query in place.
    if (!m_elements.isEmpty()) {
        m_properties = queryAndKeep(m_elements, m_propertiesHold);
    }
    m_secondaryElements = elementList(m_option, m_widget, { ElementNames::Handle });
    if (!m_secondaryElements.isEmpty()) {
        m_secondaryProperties = queryAndKeep(m_secondaryElements, m_secondaryPropertiesHold);
    }
    m_tickElements = elementList(m_option, m_widget, { ElementNames::TickMark });
    if (!m_tickElements.isEmpty()) {
        m_tickProperties = queryAndKeep(m_tickElements, m_tickPropertiesHold);
        // Both hint lists come from the chain's last element and are built here, once per query;
        // drawTicks only switches between them.
        m_tickHints = m_tickElements.last()->hints();
        QStringList active = m_tickHints;
        active.append(QStringLiteral("active"));
        m_activeTickHints = active;
    }
    querySubChain(m_subElementNames);
}

QRectF SliderElement::subControlRect(QStyle::SubControl control)
{
    if (!m_valid || !m_sliderOption) {
        qCWarning(lcQtWidgets) << "subControlRect for " << control << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    // The option's rectangle, not the visible part of the widget: groove and
    // handle must not move while the slider is scrolled partly out of sight.
    const QStyleOptionSlider& o = *m_sliderOption;
    const QRectF r(o.rect);
    // The groove is inset by the frame width at both ends along the slider's axis only.
    const int frame = m_style->proxy()->pixelMetric(QStyle::PM_DefaultFrameWidth, m_option, m_widget);
    QRectF result;
    switch (control) {
    case QStyle::SC_SliderGroove: {
        const QSizeF size = partSize(m_properties);
        // For a horizontal rect 200 wide, a frame of 2 and a groove height of 6, centeredRect is
        // asked for 196 x 6.
        result = m_horizontal ? centeredRect(r, r.width() - 2 * frame, size.height())
                              : centeredRect(r, size.width(), r.height() - 2 * frame);
        break;
    }
    case QStyle::SC_SliderHandle: {
        const QSizeF size = partSize(m_secondaryProperties);
        result = centeredRect(r, size.width(), size.height());
        // span is how far the handle can travel. With a width of 200 and a handle 20 wide it is
        // 180, so value 50 in 0..100 puts the handle's left edge at r.left() + 90.
        const int span = int(m_horizontal ? r.width() - size.width() : r.height() - size.height());
        const int pos = QStyle::sliderPositionFromValue(o.minimum, o.maximum, o.sliderPosition, span, o.upsideDown);
        if (m_horizontal) {
            result.moveLeft(r.left() + pos);
        } else {
            result.moveTop(r.top() + pos);
        }
        break;
    }
    default:
        return QRectF(0, 0, 0, 0);
    }
    // Positions are worked out left to right; visualRect mirrors them inside the option's rect for
    // right-to-left layouts.
    return QRectF(QStyle::visualRect(o.direction, o.rect, result.toRect()));
}

void SliderElement::drawBackgroundAndBorder(QPainter* painter)
{
    // The groove's rect is painted, not the whole option rect.
    paintStyledRect(painter, subControlRect(QStyle::SC_SliderGroove), m_properties, StyledRectMode::BackgroundAndBorder,
                    QColor());
}

void SliderElement::draw(QPainter* painter, int, int, int)
{
    if (!m_valid || !m_sliderOption) {
        return;
    }
    const QStyleOptionSlider& o = *m_sliderOption;
    drawBackgroundAndBorder(painter);

    const QRectF groove = subControlRect(QStyle::SC_SliderGroove);
    // The fill follows sliderValue while the handle follows sliderPosition. The two differ during
    // a drag when tracking is off.
    const double t = fraction(o.sliderValue, o.minimum, o.maximum);
    QRectF fill = groove;
    if (m_horizontal) {
        // With t = 0.25 and a groove 196 wide the fill is 49 wide; inverted, it is moved to start
        // 147 past the groove's left edge.
        fill.setWidth(t * groove.width());
        if (m_inverted) {
            fill.moveLeft(groove.x() + groove.width() - fill.width());
        }
    } else {
        fill.setHeight(t * groove.height());
        if (m_inverted) {
            fill.moveTop(groove.y() + groove.height() - fill.height());
        }
    }
    paintStyledRect(painter, fill, m_subProperties, StyledRectMode::BackgroundAndBorder, QColor());

    drawTicks(painter);

    // Painted last so that it overlaps the fill and the ticks.
    paintStyledRect(painter, subControlRect(QStyle::SC_SliderHandle), m_secondaryProperties,
                    StyledRectMode::BackgroundAndBorder, QColor());
}

// Fills at most two rects, one per side of the handle's path, placed at the slider's start;
// drawTicks shifts them for each tick. The array must hold two, and the option must be set.
int SliderElement::tickRects(QRectF* rects)
{
    const QStyleOptionSlider& o = *m_sliderOption;
    const auto* layout = m_tickProperties ? m_tickProperties->layout() : nullptr;
    const double tw = layout ? layout->width().value_or(0) : 0;
    const double th = layout ? layout->height().value_or(0) : 0;
    const QMarginsF m = layout && layout->margins() ? layout->margins()->toMargins() : QMarginsF();
    const QRectF r(o.rect);
    // Beside the handle's path, not over the groove that the handle covers.
    const QRectF g = subControlRect(QStyle::SC_SliderGroove).united(subControlRect(QStyle::SC_SliderHandle));

    int count = 0;
    if (m_horizontal) {
        if (o.tickPosition & QSlider::TicksAbove) {
            // The tick sits above g with the whole vertical margin, top plus bottom, between them.
            // Its x of r.left() - 1 is the base that the per-tick offset is added to.
            rects[count++] = QRectF(r.left() - 1, g.y() - (m.top() + m.bottom()) - th, tw, th);
        }
        if (o.tickPosition & QSlider::TicksBelow) {
            rects[count++] = QRectF(r.left() - 1, g.y() + g.height() + m.top() + m.bottom(), tw, th);
        }
    } else {
        if (o.tickPosition & QSlider::TicksLeft) {
            rects[count++] = QRectF(g.x() - (m.left() + m.right()) - tw, r.top() - 1, tw, th);
        }
        if (o.tickPosition & QSlider::TicksRight) {
            rects[count++] = QRectF(g.x() + g.width() + m.left() + m.right(), r.top() - 1, tw, th);
        }
    }
    return count;
}

void SliderElement::drawTicks(QPainter* painter)
{
    const QStyleOptionSlider& o = *m_sliderOption;
    // Nothing is drawn unless the option asks for the tick-mark sub-control and a TickMark rule
    // matched.
    if (!(o.subControls & QStyle::SC_SliderTickmarks) || !m_tickProperties || m_tickElements.isEmpty()) {
        return;
    }
    // A tickInterval of 0 falls back to pageStep. If both are non-positive there are no ticks, and
    // the loop below cannot stall on a zero step.
    const qint64 step = o.tickInterval > 0 ? o.tickInterval : o.pageStep;
    if (step <= 0) {
        return;
    }
    QRectF rects[2];
    const int count = tickRects(rects);
    if (count == 0) {
        return;
    }
    const int available = m_style->proxy()->pixelMetric(QStyle::PM_SliderSpaceAvailable, m_option, m_widget);
    // Adding half the metric to each position moves the tick from the handle's leading edge
    // towards its centre.
    const int half = int(pixelMetric(QStyle::PM_SliderLength) * 0.5);
    const QRect r = o.rect;
    const std::shared_ptr<Quilt::Element>& tick = m_tickElements.last();

    // In 64 bits: stepping past a maximum near INT_MAX must end the loop.
    for (qint64 v = o.minimum; v <= o.maximum; v += step) {
        // Exactly one "active" or none: each state is one key of the engine's
        // result cache.
        tick->setHints(v <= o.sliderPosition ? m_activeTickHints : m_tickHints);
        // Queried again after the hint change, so active and inactive ticks each get their own
        // properties.
        const StylePropertyGroup* properties = queryProperties(m_tickElements);
        const int pos = QStyle::sliderPositionFromValue(o.minimum, o.maximum, int(v), available, o.upsideDown);
        QPointF offset;
        if (m_horizontal) {
            // Right to left, the offset is the width minus (pos + half). With a width of 200, pos
            // 90 and half 10 that is 100; pos 0 gives 190.
            offset = o.direction == Qt::RightToLeft ? QPointF(r.right() - (r.left() + pos + half) + 1, 0)
                                                    : QPointF(pos + half, 0);
        } else {
            offset = QPointF(0, pos + half);
        }
        for (int i = 0; i < count; ++i) {
            paintStyledRect(painter, rects[i].translated(offset), properties, StyledRectMode::BackgroundAndBorder,
                            QColor());
        }
    }
}

// All three metrics return one value: the handle's size across the groove, less its padding on
// that axis. A horizontal handle 20 high with padding 2 and 2 gives 16. Other metrics return 0.
double SliderElement::pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderControlThickness:
    case QStyle::PM_SliderLength:
        break;
    default:
        return 0;
    }
    if (!m_valid || !m_secondaryProperties) {
        return 0;
    }
    const auto* layout = m_secondaryProperties->layout();
    const QMarginsF padding = layout && layout->padding() ? layout->padding()->toMargins() : QMarginsF();
    const bool horizontal = m_sliderOption && m_sliderOption->orientation == Qt::Horizontal;
    if (horizontal) {
        return (layout ? layout->height().value_or(0) : 0) - padding.top() - padding.bottom();
    }
    return (layout ? layout->width().value_or(0) : 0) - padding.left() - padding.right();
}

QSizeF SliderElement::sizeFromContents(const QSizeF& contents)
{
    QSizeF size = contents;
    if (m_sliderOption && m_sliderOption->tickPosition != QSlider::NoTicks && m_tickProperties) {
        const auto* layout = m_tickProperties->layout();
        const double tw = layout ? layout->width().value_or(0) : 0;
        const double th = layout ? layout->height().value_or(0) : 0;
        const bool horizontal = m_sliderOption->orientation == Qt::Horizontal;
        // TicksLeft and TicksRight share the values of TicksAbove and TicksBelow, so one loop
        // serves both orientations. Horizontal ticks on both sides that are 4 high add 8.
        for (const auto side : { QSlider::TicksAbove, QSlider::TicksBelow }) {
            if (m_sliderOption->tickPosition & side) {
                if (horizontal) {
                    size.rheight() += th;
                } else {
                    size.rwidth() += tw;
                }
            }
        }
    }
    // The slider's own rules then grow the size that already includes the ticks.
    return AbstractElement::sizeFromContents(size, m_properties);
}
