#pragma once

#include "quickimplglobal.h"

namespace Quilt::Quick
{
// While the Quick Controls style in use is this library's own, QML items see
// in their `palette` the colours the style draws with, made from the default
// style's rules and made again when the application palette changes (as
// when the desktop's colour scheme changes). An application that set a
// palette of its own keeps it. Called when the library's QML module is first
// imported; does nothing under any other Quick Controls style, and nothing
// on a second call.
QUILT_QUICK_EXPORT void installStylePalette();
} // namespace Quilt::Quick
