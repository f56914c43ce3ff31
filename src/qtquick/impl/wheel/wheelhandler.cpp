/*
 * Scrolls a Flickable target by wheel and keys from an event filter installed on the flickable,
 * its scroll bars, a ScrollView parent and an overlay item stacked above the flickable's content.
 * Each wheel event is handed to QML through the wheel signal in one reused WheelEvent; only if QML
 * leaves it unaccepted does m_scroller try to move the flickable. A wheel event that scrolls
 * starts a wheel-scrolling state that enables the overlay and holds the bars active. Touch, mouse
 * and hover events toggle the bars' interactivity, and the bars may be found again when the
 * flickable's parent or a bar changes.
 */
#include "wheel/wheelhandler_p.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlInfo>
#include <QStyleHints>
#include <QWheelEvent>

#include <cmath>

namespace
{
// How long the wheel-scrolling state lasts after the last wheel event that scrolled; each such
// event restarts the single-shot timer.
constexpr int wheelScrollingInterval = 400; // ms
// The default step is the desktop's lines per wheel notch times this: 3 lines give 60 pixels.
constexpr double pixelsPerWheelLine = 20.0;

// Covers the target's content while the wheel scrolls: wheel events then
// reach the handler before any item of the content, and the items under it
// show no hover. It takes no mouse buttons, so it never swallows a click.
class WheelFilterItem : public QQuickItem
{
public:
    WheelFilterItem()
    {
        // Starts disabled; only setWheelScrolling enables it, for the length of the
        // wheel-scrolling state.
        setEnabled(false);
        setAcceptHoverEvents(true);
        setAcceptedMouseButtons(Qt::NoButton);
    }

protected:
    void hoverEnterEvent(QHoverEvent* event) override { event->accept(); }
    void hoverMoveEvent(QHoverEvent* event) override { event->accept(); }
};

// The bars of the first ScrollBar attached object among the object's children.
void firstScrollBarAttached(const QObject* object, QQuickItem** vertical, QQuickItem** horizontal, QObject** attached)
{
    *vertical = nullptr;
    *horizontal = nullptr;
    *attached = nullptr;
    if (!object)
        return;
    for (QObject* child : object->children()) {
        // Matched by class name; the bars are then read through the attached object's vertical and
        // horizontal properties, either of which may be null.
        if (child->inherits("QQuickScrollBarAttached")) {
            *attached = child;
            *vertical = child->property("vertical").value<QQuickItem*>();
            *horizontal = child->property("horizontal").value<QQuickItem*>();
            break;
        }
    }
}

// True for any mouse event that did not come from a real mouse, such as one Qt made from a touch.
bool isSynthesized(const QMouseEvent* event)
{
    return event->source() != Qt::MouseEventNotSynthesized;
}
} // namespace

WheelHandler::WheelHandler(QObject* parent)
    : QObject(parent)
    , m_filterItem(new WheelFilterItem)
{
    m_filterItem->installEventFilter(this);

    // Both axes start on the desktop default; the connection below keeps an axis on the default
    // only while no step was set for it explicitly.
    updateDefaultStepSize(QGuiApplication::styleHints()->wheelScrollLines());
    m_scroller.verticalStepSize = m_defaultStepSize;
    m_scroller.horizontalStepSize = m_defaultStepSize;
    // Example: the desktop going from 3 to 5 lines moves unset axes from 60 to 100 pixels and
    // emits their change signals, while an axis set to 30 keeps 30.
    connect(QGuiApplication::styleHints(), &QStyleHints::wheelScrollLinesChanged, this, [this](int lines) {
        updateDefaultStepSize(lines);
        if (!m_explicitVerticalStep)
            storeStepSize(Axis::Vertical, m_defaultStepSize);
        if (!m_explicitHorizontalStep)
            storeStepSize(Axis::Horizontal, m_defaultStepSize);
    });

    m_wheelScrollingTimer.setSingleShot(true);
    m_wheelScrollingTimer.setInterval(wheelScrollingInterval);
    connect(&m_wheelScrollingTimer, &QTimer::timeout, this, [this] { setWheelScrolling(false); });
}

WheelHandler::~WheelHandler()
{
    // Nothing may reach the filter of a half-destroyed handler while the
    // filter item leaves its target.
    for (QQuickItem* watched : { m_target.data(), m_verticalScrollBar.data(), m_horizontalScrollBar.data(),
                                 m_scrollView.data(), m_filterItem.data() }) {
        if (watched)
            watched->removeEventFilter(this);
    }
    // The overlay was made with new and no QObject parent, only a parent item, so the handler
    // deletes it itself.
    delete m_filterItem.data();
}

void WheelHandler::classBegin()
{ }

void WheelHandler::componentComplete()
{ }

QQuickItem* WheelHandler::target() const
{
    return m_target;
}

void WheelHandler::setTarget(QQuickItem* target)
{
    if (target == m_target)
        return;
    // A non-flickable leaves the old target and all its bindings in place.
    if (target && !target->inherits("QQuickFlickable")) {
        qmlWarning(this) << "target must be a QQuickFlickable";
        return;
    }

    if (QQuickItem* old = m_target) {
        old->removeEventFilter(this);
        // Drops the size-following lambdas, whose context object is the overlay, along with the
        // rebinding on parent change.
        if (m_filterItem)
            disconnect(old, nullptr, m_filterItem, nullptr);
        disconnect(old, &QQuickItem::parentChanged, this, &WheelHandler::_v_rebindScrollBars);
    }

    m_target = target;
    // A null target also takes the overlay out of the scene, as it loses its parent item.
    if (m_filterItem)
        m_filterItem->setParentItem(target);
    m_scroller.setTarget(target);

    if (target) {
        target->installEventFilter(this);
        if (m_filterItem) {
            // stackAfter places the overlay above the content item among the flickable's children;
            // without a content item it keeps its place in the stacking order.
            if (auto* content = target->property("contentItem").value<QQuickItem*>())
                m_filterItem->stackAfter(content);
            // The overlay covers the whole flickable and follows its width and height from here
            // on.
            m_filterItem->setSize(target->size());
            QQuickItem* filter = m_filterItem;
            connect(target, &QQuickItem::widthChanged, filter, [filter, target] { filter->setWidth(target->width()); });
            connect(target, &QQuickItem::heightChanged, filter,
                    [filter, target] { filter->setHeight(target->height()); });
        }
    }

    _v_rebindScrollBars();
    Q_EMIT targetChanged();
}

// Picks each axis's bar: the flickable's own ScrollBar attached bar first, else that of a
// ScrollView that is the flickable's direct parent. Example: a flickable with only its own
// vertical bar inside a ScrollView takes its vertical bar from itself and its horizontal bar from
// the view.
void WheelHandler::_v_rebindScrollBars()
{
    QQuickItem* ownVertical = nullptr;
    QQuickItem* ownHorizontal = nullptr;
    QObject* ownAttached = nullptr;
    QQuickItem* viewVertical = nullptr;
    QQuickItem* viewHorizontal = nullptr;
    QObject* viewAttached = nullptr;

    if (QQuickItem* target = m_target) {
        firstScrollBarAttached(target, &ownVertical, &ownHorizontal, &ownAttached);

        QQuickItem* parent = target->parentItem();
        if (m_scrollView && m_scrollView != parent) {
            m_scrollView->removeEventFilter(this);
            m_scrollView = nullptr;
        }
        // The scroll view is watched for key events only; eventFilter lets its other events pass.
        if (parent && parent->inherits("QQuickScrollView")) {
            if (m_scrollView != parent) {
                m_scrollView = parent;
                parent->installEventFilter(this);
            }
            firstScrollBarAttached(parent, &viewVertical, &viewHorizontal, &viewAttached);
        }

        // Only bars of the flickable's own make a later scroll view
        // irrelevant; otherwise watch for the flickable being moved into one.
        if (ownVertical && ownHorizontal)
            disconnect(target, &QQuickItem::parentChanged, this, &WheelHandler::_v_rebindScrollBars);
        else
            connect(target, &QQuickItem::parentChanged, this, &WheelHandler::_v_rebindScrollBars, Qt::UniqueConnection);
    } else if (m_scrollView) {
        m_scrollView->removeEventFilter(this);
        m_scrollView = nullptr;
    }

    QQuickItem* vertical = ownVertical ? ownVertical : viewVertical;
    // Each change signal is taken from the attached object that supplied the bar, so a later
    // change of that bar rebinds.
    QObject* verticalSource = ownVertical ? ownAttached : viewAttached;
    QQuickItem* horizontal = ownHorizontal ? ownHorizontal : viewHorizontal;
    QObject* horizontalSource = ownHorizontal ? ownAttached : viewAttached;

    rebindScrollBar(m_verticalScrollBar, m_verticalSourceConnection, vertical, verticalSource,
                    SIGNAL(verticalChanged()));
    rebindScrollBar(m_horizontalScrollBar, m_horizontalSourceConnection, horizontal, horizontalSource,
                    SIGNAL(horizontalChanged()));
}

// Moves the filter from the current bar to the new one and connects the source's change signal to
// rebinding. A bar equal to the current one returns early and keeps the existing connection; with
// no bar nothing is connected.
void WheelHandler::rebindScrollBar(QPointer<QQuickItem>& current, QMetaObject::Connection& connection, QQuickItem* bar,
                                   QObject* source, const char* changeSignal)
{
    if (current == bar)
        return;
    if (current)
        current->removeEventFilter(this);
    disconnect(connection);
    connection = {};
    current = bar;
    if (bar) {
        bar->installEventFilter(this);
        if (source)
            connection = connect(source, changeSignal, this, SLOT(_v_rebindScrollBars()));
    }
}

double WheelHandler::verticalStepSize() const
{
    return m_scroller.verticalStepSize;
}

void WheelHandler::setVerticalStepSize(double stepSize)
{
    // No step means no scrolling at all: 0 (or no number) returns to the
    // desktop's step instead.
    if (stepSize == 0 || !std::isfinite(stepSize)) {
        resetVerticalStepSize();
        return;
    }
    // An explicit step survives later desktop changes until reset; a negative finite value is
    // stored as given.
    m_explicitVerticalStep = true;
    storeStepSize(Axis::Vertical, stepSize);
}

void WheelHandler::resetVerticalStepSize()
{
    m_explicitVerticalStep = false;
    storeStepSize(Axis::Vertical, m_defaultStepSize);
}

double WheelHandler::horizontalStepSize() const
{
    return m_scroller.horizontalStepSize;
}

void WheelHandler::setHorizontalStepSize(double stepSize)
{
    if (stepSize == 0 || !std::isfinite(stepSize)) {
        resetHorizontalStepSize();
        return;
    }
    m_explicitHorizontalStep = true;
    storeStepSize(Axis::Horizontal, stepSize);
}

void WheelHandler::resetHorizontalStepSize()
{
    m_explicitHorizontalStep = false;
    storeStepSize(Axis::Horizontal, m_defaultStepSize);
}

void WheelHandler::storeStepSize(Axis axis, double stepSize)
{
    double& stored = axis == Axis::Vertical ? m_scroller.verticalStepSize : m_scroller.horizontalStepSize;
    // Emits only on a change as judged by qFuzzyCompare, so setting an equal value stays silent.
    if (qFuzzyCompare(stored, stepSize))
        return;
    stored = stepSize;
    if (axis == Axis::Vertical)
        Q_EMIT verticalStepSizeChanged();
    else
        Q_EMIT horizontalStepSizeChanged();
}

void WheelHandler::updateDefaultStepSize(int wheelScrollLines)
{
    m_defaultStepSize = wheelScrollLines * pixelsPerWheelLine;
}

Qt::KeyboardModifiers WheelHandler::pageScrollModifiers() const
{
    return m_scroller.pageScrollModifiers;
}

void WheelHandler::setPageScrollModifiers(Qt::KeyboardModifiers modifiers)
{
    if (m_scroller.pageScrollModifiers == modifiers)
        return;
    m_scroller.pageScrollModifiers = modifiers;
    Q_EMIT pageScrollModifiersChanged();
}

void WheelHandler::resetPageScrollModifiers()
{
    setPageScrollModifiers(Qt::ControlModifier | Qt::ShiftModifier);
}

bool WheelHandler::filterMouseEvents() const
{
    return m_filterMouseEvents;
}

void WheelHandler::setFilterMouseEvents(bool enabled)
{
    if (m_filterMouseEvents == enabled)
        return;
    m_filterMouseEvents = enabled;
    Q_EMIT filterMouseEventsChanged();
}

bool WheelHandler::keyNavigationEnabled() const
{
    return m_keyNavigationEnabled;
}

void WheelHandler::setKeyNavigationEnabled(bool enabled)
{
    if (m_keyNavigationEnabled == enabled)
        return;
    m_keyNavigationEnabled = enabled;
    Q_EMIT keyNavigationEnabledChanged();
}

bool WheelHandler::blockTargetWheel() const
{
    return m_blockTargetWheel;
}

void WheelHandler::setBlockTargetWheel(bool block)
{
    if (m_blockTargetWheel == block)
        return;
    m_blockTargetWheel = block;
    Q_EMIT blockTargetWheelChanged();
}

bool WheelHandler::scrollFlickableTarget() const
{
    return m_scrollFlickableTarget;
}

void WheelHandler::setScrollFlickableTarget(bool enabled)
{
    if (m_scrollFlickableTarget == enabled)
        return;
    m_scrollFlickableTarget = enabled;
    Q_EMIT scrollFlickableTargetChanged();
}

// A step within 1e-12 of zero does nothing and returns false, so the zero sizes left when there is
// no target scroll nothing; a negative step stands for the stored vertical step. scrollUp and
// scrollDown pass it with opposite signs.
bool WheelHandler::scrollUp(double stepSize)
{
    if (std::abs(stepSize) <= 1e-12)
        return false;
    const double step = stepSize < 0 ? m_scroller.verticalStepSize : stepSize;
    return m_scroller.scrollFlickable(QPointF(0, step), QPointF(), Qt::NoModifier);
}

bool WheelHandler::scrollDown(double stepSize)
{
    if (std::abs(stepSize) <= 1e-12)
        return false;
    const double step = stepSize < 0 ? m_scroller.verticalStepSize : stepSize;
    return m_scroller.scrollFlickable(QPointF(0, -step), QPointF(), Qt::NoModifier);
}

bool WheelHandler::scrollLeft(double stepSize)
{
    if (std::abs(stepSize) <= 1e-12)
        return false;
    // Horizontal steps are truncated toward zero: 20.7 becomes 20, while vertical steps keep their
    // fraction.
    const double step = std::trunc(stepSize < 0 ? m_scroller.horizontalStepSize : stepSize);
    return m_scroller.scrollFlickable(QPointF(step, 0), QPointF(), Qt::NoModifier);
}

bool WheelHandler::scrollRight(double stepSize)
{
    if (std::abs(stepSize) <= 1e-12)
        return false;
    const double step = std::trunc(stepSize < 0 ? m_scroller.horizontalStepSize : stepSize);
    return m_scroller.scrollFlickable(QPointF(-step, 0), QPointF(), Qt::NoModifier);
}

// A change of state toggles the overlay and the bars' active flag once; every call with true
// restarts the timer, even while already scrolling.
void WheelHandler::setWheelScrolling(bool scrolling)
{
    if (scrolling != m_wheelScrolling) {
        m_wheelScrolling = scrolling;
        if (m_filterItem)
            m_filterItem->setEnabled(scrolling);
        setScrollBarsActive(scrolling);
    }
    if (scrolling)
        m_wheelScrollingTimer.start();
}

// The flickable does not count the handler's scrolling as a movement, which
// is what makes its bars active: while the wheel scrolls, the handler makes
// them active itself, and afterwards leaves them as their own use has them.
void WheelHandler::setScrollBarsActive(bool active)
{
    for (QQuickItem* bar : { m_verticalScrollBar.data(), m_horizontalScrollBar.data() }) {
        if (!bar)
            continue;
        // A bar counts as in use while pressed, or while hovered if interactive. Example: when
        // wheel scrolling ends with the pointer over an interactive bar, that bar stays active.
        const bool inUse = bar->property("pressed").toBool()
            || (bar->property("interactive").toBool() && bar->property("hovered").toBool());
        bar->setProperty("active", active || inUse);
    }
}

// Switched off by a touch begin and back on by a real mouse press, a wheel event or a hover over a
// bar after a touch, each only while mouse events are filtered.
void WheelHandler::setScrollBarsInteractive(bool interactive)
{
    if (m_verticalScrollBar)
        m_verticalScrollBar->setProperty("interactive", interactive);
    if (m_horizontalScrollBar)
        m_horizontalScrollBar->setProperty("interactive", interactive);
}

bool WheelHandler::eventFilter(QObject* watched, QEvent* event)
{
    auto* item = qobject_cast<QQuickItem*>(watched);
    // Events of disabled items pass untouched, so the overlay's events are handled only during
    // wheel scrolling.
    if (!item || !item->isEnabled())
        return false;
    const QEvent::Type type = event->type();
    // From the scroll view only key presses and releases go on; releases then fall through to the
    // default case.
    if (item == m_scrollView && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;

    double contentWidth = 0;
    double contentHeight = 0;
    double viewportWidth = 0;
    double viewportHeight = 0;
    // Geometry is read afresh for each event; without a target all four stay 0.
    if (m_target) {
        const auto g = Quilt::Quick::FlickableGeometry::read(m_target);
        contentWidth = g.contentWidth;
        contentHeight = g.contentHeight;
        viewportWidth = g.viewportWidth();
        viewportHeight = g.viewportHeight();
    }

    switch (type) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A touch-made press marks the pointer as touch; a real mouse press clears the mark.
        m_wasTouch = isSynthesized(mouse);
        if (m_filterMouseEvents && !isSynthesized(mouse))
            setScrollBarsInteractive(true);
        return false;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        // Any mouse move or release over a watched item ends wheel scrolling at once, without
        // waiting for the timer.
        if (m_wheelScrolling)
            setWheelScrolling(false);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // While filtering, real mouse moves and releases on the flickable itself are consumed, so
        // the mouse cannot drag it although its press still gets through; touch-made ones pass.
        return m_filterMouseEvents && !isSynthesized(mouse) && item == m_target;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Hovers elsewhere, or with no touch before, change nothing and are never consumed.
        if (m_filterMouseEvents && m_wasTouch && (item == m_verticalScrollBar || item == m_horizontalScrollBar))
            setScrollBarsInteractive(true);
        return false;
    case QEvent::TouchBegin:
        m_wasTouch = true;
        if (m_filterMouseEvents)
            setScrollBarsInteractive(false);
        return false;
    // wasTouch stays set after the touch ends: it tells the next hover over a
    // bar that the bars were switched off by a touch and a mouse is back.
    case QEvent::KeyPress:
        // With key navigation off, keys reach the flickable or scroll view untouched.
        if (!m_keyNavigationEnabled)
            return false;
        return filterKeyEvent(static_cast<QKeyEvent*>(event), contentWidth, contentHeight, viewportWidth,
                              viewportHeight);
    case QEvent::Wheel:
        // A scroll view that takes no wheel events hands them on itself.
        if (m_scrollView && !m_scrollView->property("wheelEnabled").toBool())
            return false;
        return filterWheelEvent(static_cast<QWheelEvent*>(event));
    default:
        return false;
    }
}

// Home and End scroll by the whole content size, Page Up and Page Down by the viewport size,
// vertically unless Alt turns them horizontal. Example: content 2000 high and viewport 400 high,
// Page Down passes 400 and Home passes 2000. A key is consumed only when the scroller reports it
// scrolled.
bool WheelHandler::filterKeyEvent(QKeyEvent* event, double contentWidth, double contentHeight, double viewportWidth,
                                  double viewportHeight)
{
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Home:
        return alt ? scrollLeft(contentWidth) : scrollUp(contentHeight);
    case Qt::Key_End:
        return alt ? scrollRight(contentWidth) : scrollDown(contentHeight);
    case Qt::Key_PageUp:
        return alt ? scrollLeft(viewportWidth) : scrollUp(viewportHeight);
    case Qt::Key_PageDown:
        return alt ? scrollRight(viewportWidth) : scrollDown(viewportHeight);
    case Qt::Key_Up:
        // Up and Down use the stored vertical step directly and ignore Alt; Left and Right pass -1
        // to take the stored, truncated horizontal step.
        return m_scroller.scrollFlickable(QPointF(0, m_scroller.verticalStepSize), QPointF(), Qt::NoModifier);
    case Qt::Key_Down:
        return m_scroller.scrollFlickable(QPointF(0, -m_scroller.verticalStepSize), QPointF(), Qt::NoModifier);
    case Qt::Key_Left:
        return scrollLeft(-1);
    case Qt::Key_Right:
        return scrollRight(-1);
    default:
        return false;
    }
}

bool WheelHandler::filterWheelEvent(QWheelEvent* event)
{
    // Any wheel event makes the bars interactive again while mouse events are filtered, even one
    // QML then accepts.
    if (m_filterMouseEvents)
        setScrollBarsInteractive(true);

    // Some drivers report the angle as a pixel delta as well; that is no
    // touchpad.
    if (event->pixelDelta() == event->angleDelta()) {
        // Copied with a null pixel delta, so QML sees only the angle delta.
        const QWheelEvent withoutPixels(event->position(), event->globalPosition(), QPoint(), event->angleDelta(),
                                        event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                                        event->source(), event->pointingDevice());
        m_wheelEvent.initializeFromEvent(withoutPixels);
    } else {
        m_wheelEvent.initializeFromEvent(*event);
    }
    // Connected QML code runs during this emit and may set accepted.
    Q_EMIT wheel(&m_wheelEvent);

    // Every event is sampled, accepted or not, with its own pixel delta and whether its phase ends
    // the scroll.
    m_scroller.takeSample(event->pixelDelta(), qint64(event->timestamp()), event->phase() == Qt::ScrollEnd);

    // An event QML accepted is consumed without scrolling, and the wheel-scrolling state stays as
    // it was.
    if (m_wheelEvent.isAccepted())
        return true;

    bool scrolled = false;
    if (m_scrollFlickableTarget) {
        const QPointF angle = m_wheelEvent.angleDelta();
        // Pixels are used only when the angle delta is null, so an event carrying both scrolls by
        // angle; the event's modifiers go to the scroller too.
        const QPointF pixels = angle.isNull() ? m_wheelEvent.pixelDelta() : QPointF();
        scrolled = m_scroller.scrollFlickable(pixels, angle, Qt::KeyboardModifiers(m_wheelEvent.modifiers()));
    }
    // A wheel event that did not scroll, including while scrolling of the target is off, ends the
    // wheel-scrolling state at once.
    setWheelScrolling(scrolled);

    if (scrolled)
        return true;
    // blockTargetWheel consumes every unscrolled event, so the flickable never handles the wheel
    // itself.
    if (m_blockTargetWheel)
        return true;
    // A touchpad's synthesized pixel scrolling never reaches the flickable,
    // which would scroll a second time by its own rules.
    return event->source() != Qt::MouseEventNotSynthesized && !event->pixelDelta().isNull();
}
