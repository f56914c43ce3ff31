#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

// Where a tint puts its colour: on the shape (where the picture is opaque),
// or around it (where the picture is clear, as a stencil cut from a fill).
enum class TintArea { Shape, AroundShape };

// The one tint: a picture's shape in one colour. Each pixel takes `color`,
// its alpha scaled by the picture's (or, around the shape, by what the picture
// leaves clear), so that antialiased edges stay smooth at any size. The result
// is premultiplied ARGB with the picture's device pixel ratio; a null picture
// gives a null image.
QImage tintedImage(const QImage& picture, const QColor& color, TintArea area = TintArea::Shape);

// An icon drawn as its shape alone, in one colour: every pixel takes `color`
// and keeps its own alpha, scaled by the colour's. Each pixmap is tinted on a
// copy in a format with alpha, never on the pixmap the icon (or Qt's pixmap
// cache) keeps. A null icon, and an invalid or fully transparent colour,
// leave the icon as it is: a tint never makes an icon vanish.
QIcon tintedIcon(const QIcon& icon, const QColor& color);
