#pragma once

#include <QIcon>
#include <QString>

// Icons of the icon theme, for libQuilt's default platform and the desktop
// framework alike. The style ships its own symbols (arrows, the window
// buttons, the search and clear marks) as one-path SVG files in the "hicolor"
// theme; drawing such a file through Qt loads the SVG icon engine and its
// libraries, which costs a widget window's first paint more than the rest of
// the style. Where the theme's lookup would end at one of those files, the
// icon draws the same shape itself; any other file, a user's theme or one of
// another package, is left to the icon theme.

// The icon theme's icon of `name`, as `QIcon::fromTheme` gives it.
QIcon themeIcon(const QString& name);

// The icon of a file, as `QIcon(path)` gives it.
QIcon fileIcon(const QString& path);

// The names of the style's own symbols that are drawn from their shape, and
// whether the file at `path` is the one shipped for `name`.
QStringList ownSymbolNames();
bool isOwnSymbolFile(const QString& name, const QString& path);
