/*
 * Answers every QStyle request by handing it, arguments unchanged, to the owner's current proxy.
 * The QProxyStyle base makes this route the held style's proxy, so a request that style makes of
 * its own proxy arrives here. From here it goes on to QuiltStyle, or to whatever proxy wraps it.
 * The owner is not owned and must outlive the route; the held style belongs to the QProxyStyle
 * base and goes with it.
 */
#include "style/fallbackroute.h"

// QProxyStyle(base) takes ownership of base and makes this route base's proxy; that reassignment
// is what turns base's calls on itself toward the owner.
FallbackRoute::FallbackRoute(const QStyle* owner, QStyle* base)
    : QProxyStyle(base)
    , m_owner(owner)
{ }

// The QProxyStyle destructor deletes the held style, so nothing else may delete it.
FallbackRoute::~FallbackRoute() = default;

// The held style itself, which QuiltStyle must call instead of this route: a call into the route
// goes to the owner and would come straight back.
QStyle* FallbackRoute::base() const
{
    return baseStyle();
}

// Looked up at each call rather than stored, so a proxy put over the owner after the route was
// made is followed; with no proxy set, proxy() is the owner itself.
const QStyle* FallbackRoute::target() const
{
    return m_owner->proxy();
}

void FallbackRoute::drawPrimitive(PrimitiveElement primitive, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    target()->drawPrimitive(primitive, option, painter, widget);
}

void FallbackRoute::drawControl(ControlElement control, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    target()->drawControl(control, option, painter, widget);
}

void FallbackRoute::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    target()->drawComplexControl(control, option, painter, widget);
}

void FallbackRoute::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                 const QString& text, QPalette::ColorRole textRole) const
{
    target()->drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

void FallbackRoute::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const
{
    target()->drawItemPixmap(painter, rect, alignment, pixmap);
}

QSize FallbackRoute::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const
{
    return target()->sizeFromContents(type, option, size, widget);
}

QRect FallbackRoute::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    return target()->subElementRect(element, option, widget);
}

QRect FallbackRoute::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                    const QWidget* widget) const
{
    return target()->subControlRect(control, option, subControl, widget);
}

QRect FallbackRoute::itemTextRect(const QFontMetrics& metrics, const QRect& rect, int flags, bool enabled,
                                  const QString& text) const
{
    return target()->itemTextRect(metrics, rect, flags, enabled, text);
}

QRect FallbackRoute::itemPixmapRect(const QRect& rect, int flags, const QPixmap& pixmap) const
{
    return target()->itemPixmapRect(rect, flags, pixmap);
}

QStyle::SubControl FallbackRoute::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                        const QPoint& position, const QWidget* widget) const
{
    return target()->hitTestComplexControl(control, option, position, widget);
}

int FallbackRoute::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    // returnData is passed through, so the target fills the caller's structure.
    return target()->styleHint(hint, option, widget, returnData);
}

int FallbackRoute::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    return target()->pixelMetric(metric, option, widget);
}

int FallbackRoute::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                                 Qt::Orientation orientation, const QStyleOption* option, const QWidget* widget) const
{
    return target()->layoutSpacing(control1, control2, orientation, option, widget);
}

QIcon FallbackRoute::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    return target()->standardIcon(icon, option, widget);
}

QPixmap FallbackRoute::standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    return target()->standardPixmap(pixmap, option, widget);
}

QPixmap FallbackRoute::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
    return target()->generatedIconPixmap(mode, pixmap, option);
}

QPalette FallbackRoute::standardPalette() const
{
    // Even the palette is the target's, so QuiltStyle or its proxy decides it.
    return target()->standardPalette();
}
