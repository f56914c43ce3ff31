#pragma once

#include <QLoggingCategory>

namespace Quilt::Css
{
// "quilt.css": everything the CSS plug-in reports; info and above by default.
Q_DECLARE_LOGGING_CATEGORY(lcCss)
// "quilt.css.declarations": every declaration that the plug-in drops or cannot
// read as meant, with its place, at debug level; off by default, since the
// language lets such declarations pass without a word.
Q_DECLARE_LOGGING_CATEGORY(lcCssDeclarations)
} // namespace Quilt::Css
