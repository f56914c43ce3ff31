/*
 * Turns wheel steps into content moves axis by axis. axisDelta gives a signed delta, axisTarget
 * gives a bounded, pixel-rounded position, and scrollAxis either writes contentX/contentY directly
 * or runs an animation whose length wheelAnimationDuration picks. Geometry is read by property
 * name from the target on every call, so any item exposing Flickable's properties can be scrolled.
 * Touchpad gestures feed takeSample, a sliding window of recent pixel deltas; a gesture end with
 * enough samples calls startFling, which turns the window into a velocity and runs a decelerating
 * animation per axis. Without a target the scroll calls return false and a fling moves nothing.
 */
#include "wheel/wheelscroller_p.h"

#include "platformplugin.h"
#include "styleregistry.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>
#include <limits>

namespace Quilt::Quick
{
namespace
{
// The window keeps at most 7 samples: the oldest is dropped before a new one is added.
constexpr qsizetype maximumSamples = 7;
// A gesture end with fewer than 3 stored samples is stored as an ordinary sample instead of
// flinging.
constexpr qsizetype samplesForFling = 3;
// Pixels per second squared by which a fling slows down.
constexpr double flingDeceleration = 10000.0;

// A property the item lacks gives an invalid QVariant, which reads as 0.
double readReal(const QQuickItem* item, const char* name)
{
    return item->property(name).toReal();
}

// The animation has no target object yet; setTarget supplies it. Ownership stays with the
// unique_ptr, not a QObject parent.
std::unique_ptr<QPropertyAnimation> makeAnimation(const char* property, QEasingCurve::Type easing)
{
    auto animation = std::make_unique<QPropertyAnimation>();
    animation->setPropertyName(property);
    animation->setEasingCurve(easing);
    return animation;
}

// Where one axis goes: from its current position (or the end of the move
// still under way) by `delta`, kept in range and on whole device pixels.
double axisTarget(double property, double contentLength, double viewportLength, double minimum, double maximum,
                  double delta, const QPropertyAnimation* animation, double ratio)
{
    // The whole content fits, so the position is returned unchanged, even if it lies out of range.
    if (viewportLength >= contentLength)
        return property;
    // Starting from a running animation's end value lets fast notches add up: two notches of 60
    // during one move aim 120 from the start, not 60 from wherever the animation happens to be.
    // The delta is subtracted, so a positive wheel delta lowers the position.
    const double current
        = animation->state() == QAbstractAnimation::Running ? animation->endValue().toReal() : property;
    double target = boundToRange(current - delta, minimum, maximum);
    // Rounds to device pixels: at ratio 2, a target of 10.3 becomes round(20.6) / 2 = 10.5. A
    // non-positive or non-finite ratio skips rounding.
    if (ratio > 0 && std::isfinite(ratio))
        target = std::round(target * ratio) / ratio;
    return target;
}

double axisDelta(double pixel, double angle, double stepSize, double viewportLength, bool page)
{
    // Angle deltas come in eighths of a degree, 120 per standard notch, so an angle of 240 is two
    // notches.
    const double notches = angle / 120.0;
    // Outside page mode a non-zero pixel delta wins; otherwise an angle of 120 with step 60 gives
    // 60. In page mode, a viewport of 400 with two notches gives min(800, 400) = 400.
    double delta;
    if (page)
        // One notch scrolls a page at most. Margins larger than the item make
        // the viewport negative: bound without assuming ordered ends.
        delta = std::max(std::min(notches * viewportLength, viewportLength), -viewportLength);
    else
        delta = pixel == 0 ? notches * stepSize : pixel;
    // A NaN step from QML would otherwise end up in contentX/contentY.
    return std::isnan(delta) ? 0.0 : delta;
}
} // namespace

bool altSwapsWheelAxes(QStringView platformName)
{
    // The comparison is exact and case-sensitive: only the name xcb turns the swap off.
    return platformName != u"xcb";
}

ScrollEnvironment ScrollEnvironment::forItem(const QQuickItem* item)
{
    ScrollEnvironment environment;
    // Without a window, whether the item is null or not yet shown, the application's ratio is used
    // and the refresh rate stays 0, which makes every move jump.
    if (const QQuickWindow* window = item ? item->window() : nullptr) {
        environment.devicePixelRatio = window->devicePixelRatio();
        const QScreen* screen = window->screen();
        environment.refreshRate = screen ? screen->refreshRate() : 0.0;
    } else {
        environment.devicePixelRatio = qGuiApp->devicePixelRatio();
        environment.refreshRate = 0.0;
    }
    const auto platform = StyleRegistry::instance()->platform();
    // Smooth scrolling stays off when no platform plug-in is registered.
    environment.smoothScroll = platform && platform->smoothScroll();
    environment.swapAxesWithAlt = altSwapsWheelAxes(QGuiApplication::platformName());
    return environment;
}

FlickableGeometry FlickableGeometry::read(const QQuickItem* item)
{
    FlickableGeometry g;
    // A null item gives all-zero geometry; its viewport of 0 fits content of 0, so axisTarget
    // leaves both positions alone.
    if (!item)
        return g;
    g.width = item->width();
    g.height = item->height();
    g.contentWidth = readReal(item, "contentWidth");
    g.contentHeight = readReal(item, "contentHeight");
    g.contentX = readReal(item, "contentX");
    g.contentY = readReal(item, "contentY");
    g.topMargin = readReal(item, "topMargin");
    g.bottomMargin = readReal(item, "bottomMargin");
    g.leftMargin = readReal(item, "leftMargin");
    g.rightMargin = readReal(item, "rightMargin");
    g.originX = readReal(item, "originX");
    g.originY = readReal(item, "originY");
    return g;
}

int wheelAnimationDuration(double from, double to, double stepSize, const ScrollEnvironment& environment)
{
    // Written as a negated comparison so that a NaN refresh rate also disables animation.
    if (!environment.smoothScroll || !(environment.refreshRate > 0))
        return 0;
    const double distance = std::abs(to - from);
    // Moves of two device pixels or less jump: at ratio 2, one logical pixel is two device pixels
    // and is not animated.
    if (!(environment.devicePixelRatio * distance > 2))
        return 0;
    // Kept in floating point until bounded: a zero or tiny step gives an
    // infinite quotient, which no integer can hold.
    double duration = distance * 200.0 / stepSize;
    // With step 60, a distance of 60 gives 200 ms, 120 gives 400 bounded to 200, and 6 gives 20
    // raised to 50. A NaN step falls back to 200.
    duration = std::isnan(duration) ? 200.0 : boundToRange(duration, 50.0, 200.0);
    const int milliseconds = int(std::round(duration));
    // A move shorter than two frames would show no motion; jump instead.
    const double twoFrames = std::ceil(2 * 1000.0 / environment.refreshRate);
    return milliseconds > twoFrames ? milliseconds : 0;
}

// Wheel moves ease out cubically, flings quadratically, matching motion under constant
// deceleration.
WheelScroller::WheelScroller()
    : m_wheelX(makeAnimation("contentX", QEasingCurve::OutCubic))
    , m_wheelY(makeAnimation("contentY", QEasingCurve::OutCubic))
    , m_flingX(makeAnimation("contentX", QEasingCurve::OutQuad))
    , m_flingY(makeAnimation("contentY", QEasingCurve::OutQuad))
{ }

WheelScroller::~WheelScroller() = default;

QQuickItem* WheelScroller::target() const
{
    return m_target;
}

void WheelScroller::setTarget(QQuickItem* target)
{
    m_target = target;
    // Each animation is stopped so it no longer writes to the old item, then all four get the new
    // target, which may be null.
    for (QPropertyAnimation* animation : { m_wheelX.get(), m_wheelY.get(), m_flingX.get(), m_flingY.get() }) {
        if (animation->targetObject())
            animation->stop();
        animation->setTargetObject(target);
    }
}

bool WheelScroller::scrollFlickable(QPointF pixelDelta, QPointF angleDelta, Qt::KeyboardModifiers modifiers)
{
    if (!m_target)
        return false;
    return scrollFlickable(pixelDelta, angleDelta, modifiers, ScrollEnvironment::forItem(m_target));
}

bool WheelScroller::scrollFlickable(QPointF pixelDelta, QPointF angleDelta, Qt::KeyboardModifiers modifiers,
                                    const ScrollEnvironment& environment)
{
    if (!m_target)
        return false;
    // All-zero deltas report no movement without reading any geometry.
    if (pixelDelta.x() == 0 && pixelDelta.y() == 0 && angleDelta.x() == 0 && angleDelta.y() == 0)
        return false;

    const FlickableGeometry g = FlickableGeometry::read(m_target);

    double pixelX = pixelDelta.x();
    double angleX = angleDelta.x();
    double pixelY = pixelDelta.y();
    double angleY = angleDelta.y();
    // With Alt, a vertical angle of (0, 120) becomes (120, 0) and scrolls horizontally.
    if (modifiers.testFlag(Qt::AltModifier) && environment.swapAxesWithAlt) {
        std::swap(pixelX, pixelY);
        std::swap(angleX, angleY);
    }

    // Any one of the page modifiers is enough; by default Ctrl or Shift.
    const bool page = (modifiers & pageScrollModifiers) != 0;
    const double deltaX = axisDelta(pixelX, angleX, horizontalStepSize, g.viewportWidth(), page);
    const double deltaY = axisDelta(pixelY, angleY, verticalStepSize, g.viewportHeight(), page);

    const double ratio = environment.devicePixelRatio;
    const double newX = axisTarget(g.contentX, g.contentWidth, g.viewportWidth(), g.minimumX(), g.maximumX(), deltaX,
                                   m_wheelX.get(), ratio);
    const double newY = axisTarget(g.contentY, g.contentHeight, g.viewportHeight(), g.minimumY(), g.maximumY(), deltaY,
                                   m_wheelY.get(), ratio);

    // Both axes are computed before combining, so the || below cannot skip scrolling the vertical
    // axis.
    const bool movedX = scrollAxis("contentX", m_wheelX.get(), g.contentX, newX, horizontalStepSize, environment);
    const bool movedY = scrollAxis("contentY", m_wheelY.get(), g.contentY, newY, verticalStepSize, environment);
    return movedX || movedY;
}

bool WheelScroller::scrollAxis(const char* property, QPropertyAnimation* animation, double from, double to,
                               double stepSize, const ScrollEnvironment& environment)
{
    // axisTarget has already read the running end value, so stopping here loses no pending
    // distance and keeps the old animation from overwriting the new position.
    animation->stop();
    if (from == to)
        return false;
    animation->setDuration(wheelAnimationDuration(from, to, stepSize, environment));
    if (animation->duration() == 0) {
        // A zero duration writes the property at once instead of starting an empty animation.
        m_target->setProperty(property, to);
    } else {
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->start();
    }
    return true;
}

void WheelScroller::takeSample(QPoint pixelDelta, qint64 timestamp, bool endsGesture)
{
    if (m_sampleDeltas.size() >= maximumSamples) {
        m_sampleDeltas.removeFirst();
        m_sampleTimes.removeFirst();
    }
    // The count is checked after the drop, and the ending delta itself is not added to the fling.
    if (m_sampleDeltas.size() >= samplesForFling && endsGesture) {
        startFling();
        return;
    }
    m_sampleDeltas.append(pixelDelta);
    m_sampleTimes.append(timestamp);
}

qsizetype WheelScroller::sampleCount() const
{
    return m_sampleDeltas.size();
}

void WheelScroller::startFling()
{
    const FlickableGeometry g = FlickableGeometry::read(m_target);
    double velocityX = 0;
    double velocityY = 0;
    if (!m_sampleDeltas.isEmpty()) {
        double sumX = 0;
        double sumY = 0;
        for (const QPoint& delta : std::as_const(m_sampleDeltas)) {
            sumX += delta.x();
            sumY += delta.y();
        }
        // Velocity comes from the summed deltas over the span between the first and last stored
        // times, inverted to match axisTarget's subtraction. Three deltas of -20 over 40 give
        // -1000 * -60 / 40 * 2.5 = 3750.
        double dt = double(m_sampleTimes.last() - m_sampleTimes.first());
        // Samples sharing one timestamp would divide by zero; a span of 1 is used instead.
        if (dt == 0)
            dt = 1;
        velocityX = -1000.0 * sumX / dt * 2.5;
        velocityY = -1000.0 * sumY / dt * 2.5;
    }
    // The samples are cleared before the target check, so a fling without a target still ends the
    // gesture.
    m_sampleDeltas.clear();
    m_sampleTimes.clear();
    // Wheel animations are stopped so they do not write the same properties as the fling.
    m_wheelX->stop();
    m_wheelY->stop();
    if (!m_target)
        return;

    const auto flingAxis = [](QPropertyAnimation* animation, double velocity, double current, double minimum,
                              double maximum) {
        // The stopping distance v²/(2a) keeps the sign of v: at 3750 it is 703.125.
        const double distance = 0.5 * velocity * std::abs(velocity) / flingDeceleration;
        const double target = boundToRange(current + distance, minimum, maximum);
        // The fraction of the distance left before the range end; the
        // decelerating motion reaches it after this part of its time.
        const double fraction = (target - current) / distance;
        // Under constant deceleration, fraction f of the path is reached after T(1 - sqrt(1 - f))
        // of the stopping time T = |v|/a. At 3750, T is 375 ms; f = 0.75 gives half of that.
        const double duration = 1000.0 * (std::abs(velocity) / flingDeceleration) * (1.0 - std::sqrt(1.0 - fraction));
        // A target already at the range end gives fraction 0 and duration 0; zero velocity gives
        // 0/0 and so NaN.
        if (!(duration > 0)) // also NaN: no distance
            return;
        animation->stop();
        animation->setStartValue(current);
        animation->setEndValue(target);
        // A huge velocity can give a duration beyond int, so it is capped first.
        animation->setDuration(int(std::min(duration, double(std::numeric_limits<int>::max()))));
        animation->start();
    };
    flingAxis(m_flingX.get(), velocityX, g.contentX, g.minimumX(), g.maximumX());
    flingAxis(m_flingY.get(), velocityY, g.contentY, g.minimumY(), g.maximumY());
}

QPropertyAnimation* WheelScroller::wheelAnimation(Qt::Orientation orientation) const
{
    // Any orientation other than Horizontal gives the vertical animation.
    return orientation == Qt::Horizontal ? m_wheelX.get() : m_wheelY.get();
}

QPropertyAnimation* WheelScroller::flingAnimation(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_flingX.get() : m_flingY.get();
}
} // namespace Quilt::Quick
