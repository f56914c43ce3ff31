#include "iconnames_p.h"

#include "platformplugin.h"
#include "themeicon.h"
#include "tintedicon.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Quilt
{
namespace
{
struct Found
{
    QIcon icon;
    QString name;
};

Found lookupOrTwin(const PlatformPlugin* platform, const QString& name, const QColor& color)
{
    const auto lookup = [&](const QString& candidate) {
        return platform ? platform->platformIcon(candidate, color) : themeIcon(candidate);
    };
    Found found { lookup(name), name };
    if (found.icon.isNull()) {
        if (const QString common = commonIconName(name); !common.isEmpty()) {
            found = { lookup(common), common };
        }
    }
    return found;
}

QImage plainPixels(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Drawn in one colour, as a symbol is, whatever its name says: the style's
// "window-restore" is one as much as its "window-close-symbolic".
bool oneColour(const QImage& image)
{
    // Edges blend into the ground: only the body's pixels count, and those
    // within rounding of each other.
    std::optional<QColor> colour;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 128) {
                continue;
            }
            if (!colour) {
                colour = pixel;
            } else if (std::abs(pixel.red() - colour->red()) > 8 || std::abs(pixel.green() - colour->green()) > 8
                       || std::abs(pixel.blue() - colour->blue()) > 8) {
                return false;
            }
        }
    }
    return colour.has_value();
}

// The folders of the icon theme that Qt looks a name up in first, as its
// index files list them. Its parents are not listed: Qt may visit "hicolor"
// before some of them.
QStringList themeFolders(const QString& theme, const QStringList& paths)
{
    QStringList folders;
    if (theme.isEmpty() || theme == QLatin1StringView("hicolor")) {
        return folders;
    }
    for (const QString& path : paths) {
        const QString root = path + u'/' + theme;
        QFile index(root + QLatin1StringView("/index.theme"));
        if (!index.open(QIODevice::ReadOnly | QIODevice::Text)) {
            continue;
        }
        bool main = false;
        while (!index.atEnd()) {
            const QString line = QString::fromUtf8(index.readLine()).trimmed();
            if (line.startsWith(u'[')) {
                main = line == QLatin1StringView("[Icon Theme]");
                continue;
            }
            const qsizetype equals = line.indexOf(u'=');
            if (!main || equals < 0) {
                continue;
            }
            const QString key = line.left(equals).trimmed();
            if (key == QLatin1StringView("Directories") || key == QLatin1StringView("ScaledDirectories")) {
                for (const QString& folder : line.mid(equals + 1).split(u',', Qt::SkipEmptyParts)) {
                    folders.append(root + u'/' + folder.trimmed());
                }
            }
        }
    }
    folders.removeDuplicates();
    return folders;
}

// Whether the icon theme itself has a file of the name: the lookup ends
// there, before "hicolor", the icon found is that theme's, and no picture
// of it need be drawn to tell it from the style's own file. The folders are
// listed while the icon theme and its search paths stay (under the caller's
// lock).
bool themeHoldsName(const QString& name, const QString& theme, const QStringList& paths)
{
    static QString knownTheme;
    static QStringList knownPaths;
    static QStringList folders;
    static bool listed = false;
    if (!listed || theme != knownTheme || paths != knownPaths) {
        folders = themeFolders(theme, paths);
        // Themes keep their symbols in folders of their own: a symbol's
        // name is looked for there first.
        std::stable_partition(folders.begin(), folders.end(),
                              [](const QString& folder) { return folder.contains(QLatin1StringView("symbolic")); });
        knownTheme = theme;
        knownPaths = paths;
        listed = true;
    }
    const bool symbol = name.endsWith(QLatin1StringView("-symbolic"));
    const QString files[] = { u'/' + name + QLatin1StringView(".svg"), u'/' + name + QLatin1StringView(".png"),
                              u'/' + name + QLatin1StringView(".xpm") };
    const auto holds = [&files](const QString& folder) {
        return std::any_of(std::begin(files), std::end(files),
                           [&folder](const QString& file) { return QFileInfo::exists(folder + file); });
    };
    // Any other name in the other folders first.
    if (symbol) {
        return std::any_of(folders.cbegin(), folders.cend(), holds);
    }
    return std::any_of(folders.crbegin(), folders.crend(), holds);
}

// Whether the icon found is the style's own symbol, the file that Quilt
// installs into the "hicolor" theme, still in that file's colours: neither
// the desktop's icon theme has one of its own for the name nor did the
// platform colour it. A theme's own symbols are the theme's business.
// Decided once per name, colour and platform while the icon theme stays.
bool ownSymbolAsFiled(const PlatformPlugin* platform, const Found& found, const QColor& color)
{
    // Asked of the platform and, for a style that names no icon, of the
    // icon theme alone: both kinds of answer are kept side by side.
    using Key = std::pair<QString, std::pair<QRgb, quintptr>>;
    static QMutex mutex;
    static QHash<Key, bool> known;
    static QString knownTheme;
    static QStringList knownPaths;

    const QMutexLocker lock(&mutex);
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    if (theme != knownTheme || paths != knownPaths || known.size() > 256) {
        known.clear();
        knownTheme = theme;
        knownPaths = paths;
    }
    const Key key { found.name, { color.isValid() ? color.rgba() : 0, quintptr(platform) } };
    if (const auto entry = known.constFind(key); entry != known.constEnd()) {
        return *entry;
    }
    bool own = false;
    const QString file = QStringLiteral("/hicolor/scalable/actions/%1.svg").arg(found.name);
    for (const QString& path : paths) {
        if (QFileInfo::exists(path + file)) {
            if (themeHoldsName(found.name, theme, paths)) {
                break;
            }
            const QImage shown = plainPixels(found.icon);
            own = shown == plainPixels(fileIcon(path + file))
                && (found.name.endsWith(QLatin1StringView("-symbolic")) || oneColour(shown));
            break;
        }
    }
    known.insert(key, own);
    return own;
}
} // namespace

QString commonIconName(const QString& name)
{
    // The sideways arrows name literal directions: "start" and "end" as
    // themes draw them left to right.
    static const struct
    {
        QLatin1StringView own;
        QLatin1StringView common;
    } twins[] = {
        { QLatin1StringView("arrow-up-symbolic"), QLatin1StringView("pan-up-symbolic") },
        { QLatin1StringView("arrow-down-symbolic"), QLatin1StringView("pan-down-symbolic") },
        { QLatin1StringView("arrow-left-symbolic"), QLatin1StringView("pan-start-symbolic") },
        { QLatin1StringView("arrow-right-symbolic"), QLatin1StringView("pan-end-symbolic") },
        { QLatin1StringView("spinbox-increase"), QLatin1StringView("list-add-symbolic") },
        { QLatin1StringView("spinbox-decrease"), QLatin1StringView("list-remove-symbolic") },
    };
    for (const auto& twin : twins) {
        if (name == twin.own) {
            return QString(twin.common);
        }
    }
    return {};
}

QIcon platformIconOrTwin(const PlatformPlugin* platform, const QString& name, const QColor& color)
{
    return lookupOrTwin(platform, name, color).icon;
}

QIcon platformSymbolOrTwin(const PlatformPlugin* platform, const QString& name, const QColor& color, const QColor& tint)
{
    Found found = lookupOrTwin(platform, name, color);
    if (found.icon.isNull() || !tint.isValid() || tint.alpha() == 0) {
        return found.icon;
    }
    if (!ownSymbolAsFiled(platform, found, color)) {
        return found.icon;
    }
    // Its shape alone: the file's fixed grey, meant to be recoloured, would
    // vanish on a dark surface.
    return tintedIcon(found.icon, tint);
}
} // namespace Quilt
