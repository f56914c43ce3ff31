#pragma once

#include "quickimplglobal.h"

#include <memory>

namespace Quilt
{
class Style;
}

namespace Quilt::Quick
{
// The style the items take when they name none: the registry's default
// style, or, when no style can be had at all, a plain built-in one that
// draws the controls in the application palette's colours (text, fields and
// buttons framed, indicators, grooves and handles visible), so that an
// application stays usable until its style is found again.
QUILT_QUICK_EXPORT std::shared_ptr<Quilt::Style> defaultStyle();

// The built-in style alone, made on first use.
QUILT_QUICK_EXPORT std::shared_ptr<Quilt::Style> plainStyle();

// What the items draw without a style, as the registry's warning says it.
QUILT_QUICK_EXPORT void describeUnstyledFallback();
} // namespace Quilt::Quick
