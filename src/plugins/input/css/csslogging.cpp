/*
 * Defines the two CSS logging categories and their default thresholds.
 */
#include "csslogging_p.h"

namespace Quilt::Css
{
Q_LOGGING_CATEGORY(lcCss, "quilt.css", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCssDeclarations, "quilt.css.declarations", QtWarningMsg)
} // namespace Quilt::Css
