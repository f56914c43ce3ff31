#pragma once

class QQuickWindow;

namespace Quilt::Quick::detail
{
// What an Element does with its item's window once it completes. The window
// handler builds on the Elements and hooks itself in here when the library
// loads, so that the Elements need not know it.
using WindowRegistrar = void (*)(QQuickWindow* window);
void setWindowRegistrar(WindowRegistrar registrar);
} // namespace Quilt::Quick::detail
