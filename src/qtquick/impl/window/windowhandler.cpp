/*
 * Keeps a QuickElement attached to each registered QQuickWindow and gives it an inactive hint that
 * follows the window's active state. A registrar installed when the library loads routes each
 * window to the process-wide handler. addWindow skips duplicates and widget-hosted scenes, creates
 * and completes an element when the window had none, and forgets the window once it is destroyed.
 * Hints and system moves use the window the platform shows, which for a redirected scene is the
 * render control's window.
 */
#include "windowhandler.h"

#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickRenderControl>
#include <QtQuick/QQuickWindow>

#include "element/quickattached_p.h"
#include "element/windowregistrar_p.h"
#include "quickelement.h"
#include "window/windowinactivehint_p.h"

namespace Quilt::Quick
{
namespace
{
QWindow* renderWindow(QQuickWindow* window)
{
    // renderWindowFor returns null when no render control redirects this window, and then the
    // window itself is used.
    QWindow* render = QQuickRenderControl::renderWindowFor(window);
    return render ? render : window;
}

// The Elements hand over their windows from the moment the library is loaded,
// before anybody asks for the handler.
void registerWindow(QQuickWindow* window)
{
    WindowHandler::instance()->addWindow(window);
}

void installWindowRegistrar()
{
    detail::setWindowRegistrar(&registerWindow);
}
} // namespace
// Q_CONSTRUCTOR_FUNCTION runs the installer during static initialization, when the library is
// loaded.
Q_CONSTRUCTOR_FUNCTION(installWindowRegistrar)

WindowInactiveHint::WindowInactiveHint(QWindow* window, QObject* parent)
    : ElementHint(parent)
    , m_window(window)
{
    setName(QStringLiteral("inactive"));
    if (window) {
        window->installEventFilter(this);
        // The filter only reacts to later focus changes, so the initial state is taken here.
        setWhen(!window->isActive());
    }
}

WindowInactiveHint::~WindowInactiveHint() = default;

bool WindowInactiveHint::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && m_window) {
        setWhen(!m_window->isActive());
    }
    return ElementHint::eventFilter(watched, event);
}

WindowHandler::WindowHandler() = default;

WindowHandler::~WindowHandler() = default;

std::shared_ptr<WindowHandler> WindowHandler::instance()
{
    // A function-local static: built on first call, then the same shared pointer for the program's
    // lifetime.
    static const std::shared_ptr<WindowHandler> handler = std::make_shared<WindowHandler>();
    return handler;
}

void WindowHandler::initialize()
{ }

void WindowHandler::addWindow(QQuickWindow* window)
{
    if (!window || m_windows.contains(window)) {
        return;
    }
    // A scene that a widget shows: the widget's own window carries the
    // elements. The render window names that window only once it exists, so
    // ask the scene's window itself.
    if (window->inherits("QQuickWidgetOffscreenWindow")) {
        return;
    }
    QWindow* render = renderWindow(window);

    auto* element = detail::attachedObject<QuickElement>(window, false);
    // Only an element created here is completed here, after the hint is appended, so completion
    // already sees the hint.
    const bool created = !element;
    if (created) {
        element = detail::attachedObject<QuickElement>(window, true);
    }
    // If attaching fails, the window is not recorded, so a later call tries again.
    if (!element) {
        return;
    }

    // The hint is parented to the element and goes away with it.
    auto* hint = new WindowInactiveHint(render, element);
    QQmlListReference hints(element, "hints");
    hints.append(hint);
    if (created) {
        element->componentComplete();
    }

    // Destruction removes the entry by QObject pointer, so the dying window is never used as a
    // QQuickWindow.
    connect(window, &QObject::destroyed, this, &WindowHandler::removeWindow);
    m_windows.insert(window, Entry { window, render, hint });
}

void WindowHandler::removeWindow(QObject* window)
{
    m_windows.remove(window);
}

void WindowHandler::startSystemMove(QQuickItem* item)
{
    if (!item || !item->window()) {
        return;
    }
    renderWindow(item->window())->startSystemMove();
}
} // namespace Quilt::Quick
