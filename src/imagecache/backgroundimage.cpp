/*
 * Turns an image property group into the decision of how its background is drawn; a null group or
 * one without a source yields Use::None.
 */
#include "backgroundimage.h"

#include "imagepropertygroup.h"

using Quilt::Properties::ImageFlag;

BackgroundImageLook backgroundImageLook(const Quilt::Properties::ImagePropertyGroup* image)
{
    BackgroundImageLook look;
    const auto source = image ? image->source() : std::nullopt;
    // A group with a path is never empty: the costlier test only without one.
    if (!source || (source->empty() && image->isEmpty())) {
        return look;
    }
    const auto flags = image->flags();
    if (!flags) {
        look.use = BackgroundImageLook::Use::Picture;
        return look;
    }
    look.use = flags->testFlag(ImageFlag::Mask)    ? BackgroundImageLook::Use::Mask
        : flags->testFlag(ImageFlag::InvertedMask) ? BackgroundImageLook::Use::InvertedMask
                                                   : BackgroundImageLook::Use::Picture;
    // Only a group with flags reads the mask colour; when it has none, a default-constructed
    // Quilt::Color is used.
    look.maskColor = image->maskColor().value_or(Quilt::Color());
    return look;
}
