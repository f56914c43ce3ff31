#pragma once

#include <QColor>
#include <QIcon>

// An icon drawn as its shape alone, in one colour: every pixel takes `color`
// and keeps its own alpha, scaled by the colour's. Each pixmap is tinted on a
// copy in a format with alpha, never on the pixmap the icon (or Qt's pixmap
// cache) keeps. A null icon, and an invalid or fully transparent colour,
// leave the icon as it is: a tint never makes an icon vanish.
QIcon tintedIcon(const QIcon& icon, const QColor& color);
