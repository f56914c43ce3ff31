// The QStyle requests that QuiltStyle answers through its elements and fixed
// answers, or hands to its fallback style; the rest of the class is in
// quiltstyle.cpp. Until the style has started (see QuiltStyle::start()) the
// common style answers.

#include "style/quiltstyle.h"

#include "dispatch/elementdispatch.h"
#include "painting/resolvedcolors.h"

#include <QStyleOption>

// Each request in this file takes the same three steps in the same order. The started() check
// comes first, so before start the common style answers even when a fallback is set. Next, a set
// m_fallback gets the whole request with the caller's arguments unchanged. Only then does
// ElementDispatch answer. The QCommonStyle:: qualification calls the base implementation directly
// rather than through the virtual table, so it cannot come back into this override.
void QuiltStyle::drawPrimitive(PrimitiveElement primitive, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (!started()) {
        QCommonStyle::drawPrimitive(primitive, option, painter, widget);
        return;
    }
    if (m_fallback) {
        m_fallback->drawPrimitive(primitive, option, painter, widget);
        return;
    }
    // The PaletteInEffect object is built from the option just before dispatch and lives until the
    // function returns, so it spans the whole ElementDispatch call. It is never built on the two
    // earlier paths, where the common or fallback style answers instead.
    const PaletteInEffect palette(option);
    ElementDispatch::drawPrimitive(this, primitive, option, painter, widget);
}

void QuiltStyle::drawControl(ControlElement control, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (!started()) {
        QCommonStyle::drawControl(control, option, painter, widget);
        return;
    }
    if (m_fallback) {
        m_fallback->drawControl(control, option, painter, widget);
        return;
    }
    const PaletteInEffect palette(option);
    ElementDispatch::drawControl(this, control, option, painter, widget);
}

// Whichever of the three sources answers, its rectangle is returned as it comes. Nothing on any
// path here adjusts or clips it.
QRect QuiltStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (!started()) {
        return QCommonStyle::subElementRect(element, option, widget);
    }
    if (m_fallback) {
        return m_fallback->subElementRect(element, option, widget);
    }
    const PaletteInEffect palette(option);
    return ElementDispatch::subElementRect(this, element, option, widget);
}

// Same order as drawPrimitive: a complex control is painted wholly by one source, never split
// between the fallback and the elements.
void QuiltStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!started()) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (m_fallback) {
        m_fallback->drawComplexControl(control, option, painter, widget);
        return;
    }
    const PaletteInEffect palette(option);
    ElementDispatch::drawComplexControl(this, control, option, painter, widget);
}

// The position is handed on untouched to whichever source answers, and the SubControl that source
// returns is passed back as it is.
QStyle::SubControl QuiltStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                     const QPoint& position, const QWidget* widget) const
{
    if (!started()) {
        return QCommonStyle::hitTestComplexControl(control, option, position, widget);
    }
    if (m_fallback) {
        return m_fallback->hitTestComplexControl(control, option, position, widget);
    }
    const PaletteInEffect palette(option);
    return ElementDispatch::hitTestComplexControl(this, control, option, position, widget);
}

// The requested subControl goes to the same source that would draw the control, so a fallback
// style lays out and paints the control alike.
QRect QuiltStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                 const QWidget* widget) const
{
    if (!started()) {
        return QCommonStyle::subControlRect(control, option, subControl, widget);
    }
    if (m_fallback) {
        return m_fallback->subControlRect(control, option, subControl, widget);
    }
    const PaletteInEffect palette(option);
    return ElementDispatch::subControlRect(this, control, option, subControl, widget);
}

// QStyle callers may pass a null option or widget for a metric. Both are handed on unchanged to
// whichever source answers.
int QuiltStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (!started()) {
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
    if (m_fallback) {
        return m_fallback->pixelMetric(metric, option, widget);
    }
    const PaletteInEffect palette(option);
    return ElementDispatch::pixelMetric(this, metric, option, widget);
}

QSize QuiltStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                   const QWidget* widget) const
{
    if (!started()) {
        return QCommonStyle::sizeFromContents(type, option, contents, widget);
    }
    if (m_fallback) {
        return m_fallback->sizeFromContents(type, option, contents, widget);
    }
    const PaletteInEffect palette(option);
    return ElementDispatch::sizeFromContents(this, type, option, contents, widget);
}

// returnData goes to the same source as the hint, so only the answering style can fill it. The int
// result comes back unchanged.
int QuiltStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    if (!started()) {
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    }
    if (m_fallback) {
        return m_fallback->styleHint(hint, option, widget, returnData);
    }
    const PaletteInEffect palette(option);
    return ElementDispatch::styleHint(this, hint, option, widget, returnData);
}

// Standard icons follow the same order, so until start() every icon comes from QCommonStyle even
// when a fallback is set.
QIcon QuiltStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    if (!started()) {
        return QCommonStyle::standardIcon(pixmap, option, widget);
    }
    if (m_fallback) {
        return m_fallback->standardIcon(pixmap, option, widget);
    }
    const PaletteInEffect palette(option);
    return ElementDispatch::standardIcon(this, pixmap, option, widget);
}
