#pragma once

#include "color.h"

namespace Quilt::Properties
{
class ImagePropertyGroup;
}

// How a style's background image is drawn, decided here for both front ends
// so that a widget and a Qt Quick control show the same thing: the image as a
// picture, its opaque shape in one colour (a mask), or everything but its
// shape in that colour (an inverted mask). Its placement, scale and tiling
// are each front end's own.
struct BackgroundImageLook
{
    enum class Use
    {
        // No image to draw: none, no source, or a group that is empty.
        None,
        Picture,
        Mask,
        InvertedMask,
    };

    Use use = Use::None;
    // The colour a mask paints in, the group's own wherever it has flags
    // (a picture draws without it); empty (transparent) otherwise, and a
    // mask without one paints nothing.
    Quilt::Color maskColor;
};

// Mask wins over InvertedMask when a style sets both; an image without flags
// is a picture.
BackgroundImageLook backgroundImageLook(const Quilt::Properties::ImagePropertyGroup* image);
