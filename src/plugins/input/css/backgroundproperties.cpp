/*
 * Turns a rule's background declarations into the background group of a style.
 * parseBackgroundProperty opens that group through a GroupGuard built from the style's getter and
 * setter, copies the main style sheet path from the loader, and hands the declaration to the case
 * whose exact name it has. The image cases resolve the url against the sheet's folder and record
 * the path with the loader whether or not the file exists. They report a missing image and leave
 * the image group alone; a found image gets its source, an optional mask mode and an optional mask
 * colour.
 */
#include "cssloader.h"
#include "csslogging_p.h"
#include "propertyhandlers.h"
#include "propertyhelpers.h"

#include "backgroundpropertygroup.h"
#include "imagepropertygroup.h"
#include "stylepropertygroup.h"

#include <QByteArray>
#include <QDebug>

#include <filesystem>
#include <system_error>

namespace Quilt::Css
{
using Properties::BackgroundPropertyGroup;
using Properties::ImageFlag;
using Properties::ImagePropertyGroup;
using Properties::StylePropertyGroup;

namespace
{
// The image path as a style sheet names it: absolute as written, otherwise
// relative to the folder of the main style sheet. Purely lexical: the file
// need not exist, and nothing is resolved through links.
std::filesystem::path resolveImagePath(const std::filesystem::path& mainStyleSheetPath, const std::string& url)
{
    // For example, with the main sheet at /pkg/contents/css/style.css, "img/bg.png" gives
    // /pkg/contents/css/img/bg.png and "/usr/share/bg.png" stays as it is.
    const std::filesystem::path image(url);
    if (image.is_absolute()) {
        return image;
    }
    return mainStyleSheetPath.parent_path() / image;
}

// The url is tested as well as the path, because an empty url resolves to the sheet's own folder,
// such as /pkg/contents/css/, which exists but is no image.
bool pathExists(const std::filesystem::path& path, const std::string& url)
{
    // A byte 0 would cut the name short at the system call, so the test would
    // be made on another file than the one stored.
    if (url.empty() || url.find('\0') != std::string::npos) {
        return false;
    }
    // The error_code overload does not throw; a failed check, such as on a folder that cannot be
    // searched, counts as a missing file.
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    return exists && !error;
}

void parseBackgroundImage(const CssLoader& loader, BackgroundPropertyGroup& background,
                          const std::filesystem::path& mainStyleSheetPath, const cssparser::Property& property)
{
    const cssparser::Value* first = valueAt(property, 0);
    if (!first) {
        return;
    }
    // A first value that is not a url, as in "background-image: red", gives an empty url, so the
    // declaration is reported as a missing image.
    const std::string url
        = first->kind() == cssparser::ValueKind::Url && first->text() ? *first->text() : std::string();
    const std::filesystem::path path = resolveImagePath(mainStyleSheetPath, url);
    const bool found = pathExists(path, url);
    // The same guard as in pathExists keeps an empty or cut-short url from recording the sheet's
    // folder as an image path.
    if (!url.empty() && url.find('\0') == std::string::npos) {
        loader.recordImage(path, found);
    }
    if (!found) {
        loader.reportMissingImage(property, path);
        return;
    }

    // Only the image group is touched here; the background colour stays as earlier declarations
    // set it.
    GroupGuard image(background, &BackgroundPropertyGroup::image, &BackgroundPropertyGroup::setImage);
    image->setSource(path);
    if (property.values.size() < 2) {
        return;
    }
    // The second value picks the mask mode; any word other than "mask" or "inverted-mask" sets no
    // flag.
    const cssparser::Value& mode = property.values[1];
    if (isKeyword(mode, QStringLiteral("mask"))) {
        image->setFlags(ImageFlag::Mask);
    } else if (isKeyword(mode, QStringLiteral("inverted-mask"))) {
        image->setFlags(ImageFlag::InvertedMask);
    }
    // The third value is read as the mask colour even when the second value set no mask mode.
    if (const cssparser::Value* maskColor = valueAt(property, 2)) {
        image->setMaskColor(colorFromValue(*maskColor));
    }
}

// Holds references only, so it must not outlive the call that builds it; mainStyleSheetPath refers
// to the local copy made in parseBackgroundProperty.
struct BackgroundContext
{
    const CssLoader& loader;
    BackgroundPropertyGroup& background;
    const std::filesystem::path& mainStyleSheetPath;
};

using BackgroundCase = PropertyCase<const BackgroundContext&, const cssparser::Property&>;

const std::array<BackgroundCase, 4>& backgroundCases()
{
    // Built once, on the first call; the four names are matched exactly.
    static const std::array<BackgroundCase, 4> cases { {
        { PropertyMatcher::exact(QStringLiteral("background")),
          [](const BackgroundContext& context, const cssparser::Property& property) {
              const cssparser::Value* first = valueAt(property, 0);
              if (!first) {
                  return;
              }
              if (isKeyword(*first, QStringLiteral("none"))) {
                  // Set, not absent: switches off what rules later in the
                  // merge order would draw.
                  context.background.setColor(Color());
                  context.background.setImage(ImagePropertyGroup::empty());
              } else if (first->kind() == cssparser::ValueKind::Url) {
                  parseBackgroundImage(context.loader, context.background, context.mainStyleSheetPath, property);
              } else if (first->kind() == cssparser::ValueKind::Color) {
                  context.background.setColor(colorFromValue(*first));
              }
          } },
        { PropertyMatcher::exact(QStringLiteral("background-color")),
          [](const BackgroundContext& context, const cssparser::Property& property) {
              if (const cssparser::Value* first = valueAt(property, 0)) {
                  context.background.setColor(colorFromValue(*first));
              }
          } },
        { PropertyMatcher::exact(QStringLiteral("background-image")),
          [](const BackgroundContext& context, const cssparser::Property& property) {
              const cssparser::Value* first = valueAt(property, 0);
              if (!first) {
                  return;
              }
              if (isKeyword(*first, QStringLiteral("none"))) {
                  context.background.setImage(ImagePropertyGroup::empty());
              } else {
                  parseBackgroundImage(context.loader, context.background, context.mainStyleSheetPath, property);
              }
          } },
        { PropertyMatcher::exact(QStringLiteral("background-image-mask-color")),
          [](const BackgroundContext& context, const cssparser::Property& property) {
              const cssparser::Value* first = valueAt(property, 0);
              if (!first) {
                  return;
              }
              // Sets the mask colour on its own, without a source, so it can be combined with an
              // image declared elsewhere.
              GroupGuard image(context.background, &BackgroundPropertyGroup::image, &BackgroundPropertyGroup::setImage);
              image->setMaskColor(colorFromValue(*first));
          } },
    } };
    return cases;
}
} // namespace

void parseBackgroundProperty(const CssLoader& loader, StylePropertyGroup& style, const cssparser::Property& property)
{
    GroupGuard background(style, &StylePropertyGroup::background, &StylePropertyGroup::setBackground);
    // Copied into a local so that the reference in BackgroundContext stays valid while the cases
    // run.
    const std::filesystem::path mainStyleSheetPath = loader.mainStyleSheetPath();
    runFirstCase(backgroundCases(), propertyName(property),
                 BackgroundContext { loader, *background, mainStyleSheetPath }, property);
}

} // namespace Quilt::Css
