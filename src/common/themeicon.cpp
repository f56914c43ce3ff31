#include "themeicon.h"

#include "pixmapiconengine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <optional>

namespace
{
// The grey the files are drawn in.
constexpr QRgb FileGrey = 0xff4d5054;

// One symbol: the file it stands for, known by the digest of its bytes, and
// its shape drawn on a 16-unit square, as the file's view box has it.
struct OwnSymbol
{
    QLatin1StringView name;
    QLatin1StringView sha1;
    void (*draw)(QPainter*);
};

void fillPolygon(QPainter* painter, std::initializer_list<QPointF> points, Qt::FillRule rule = Qt::WindingFill)
{
    QPainterPath path;
    path.setFillRule(rule);
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    painter->fillPath(path, QColor::fromRgba(FileGrey));
}

void strokePath(QPainter* painter, const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::FlatCap)
{
    QPen pen(QColor::fromRgba(FileGrey), width, Qt::SolidLine, cap, Qt::MiterJoin);
    pen.setMiterLimit(4);
    painter->strokePath(path, pen);
}

QPainterPath closedPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A circle as the files draw it: from its top, down its left half, then
// back up its right half.
QPainterPath circleFromTop(QPointF centre, double radius)
{
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.moveTo(centre.x(), bounds.top());
    path.arcTo(bounds, 90, 180);
    path.arcTo(bounds, 270, 180);
    path.closeSubpath();
    return path;
}

constexpr OwnSymbol OwnSymbols[] = {
    { QLatin1StringView("pan-down-symbolic"), QLatin1StringView("99778aede8ccc152dfbd37f6eefa1340ca5bab91"),
      [](QPainter* p) { fillPolygon(p, { { 3.5, 5.5 }, { 12.5, 5.5 }, { 8, 11 } }); } },
    { QLatin1StringView("pan-up-symbolic"), QLatin1StringView("b5aedad487fef441e0a7eb58db11dcf8d8fe842e"),
      [](QPainter* p) { fillPolygon(p, { { 3.5, 10.5 }, { 12.5, 10.5 }, { 8, 5 } }); } },
    { QLatin1StringView("pan-end-symbolic"), QLatin1StringView("121136abdd675131ce0b829629040d57193decb4"),
      [](QPainter* p) { fillPolygon(p, { { 5.5, 3.5 }, { 5.5, 12.5 }, { 11, 8 } }); } },
    { QLatin1StringView("pan-start-symbolic"), QLatin1StringView("bd985db015922f47ddea977f6db7caf2b57d7d61"),
      [](QPainter* p) { fillPolygon(p, { { 10.5, 3.5 }, { 10.5, 12.5 }, { 5, 8 } }); } },
    { QLatin1StringView("list-add-symbolic"), QLatin1StringView("19fedf34739b77515f02fbb65fad386dec14f5b7"),
      [](QPainter* p) {
          fillPolygon(p,
                      { { 7, 3 },
                        { 9, 3 },
                        { 9, 7 },
                        { 13, 7 },
                        { 13, 9 },
                        { 9, 9 },
                        { 9, 13 },
                        { 7, 13 },
                        { 7, 9 },
                        { 3, 9 },
                        { 3, 7 },
                        { 7, 7 } });
      } },
    { QLatin1StringView("list-remove-symbolic"), QLatin1StringView("f5f2118646c3a2e2ffa1dc5e173ca5b4842df23e"),
      [](QPainter* p) { fillPolygon(p, { { 3, 7 }, { 13, 7 }, { 13, 9 }, { 3, 9 } }); } },
    { QLatin1StringView("window-minimize-symbolic"), QLatin1StringView("4b6fe5726fd7bd8ba32195fc50d423e86674a501"),
      [](QPainter* p) { fillPolygon(p, { { 4, 10 }, { 12, 10 }, { 12, 11.5 }, { 4, 11.5 } }); } },
    { QLatin1StringView("window-maximize-symbolic"), QLatin1StringView("936af59d99b192f324642ed5d76d5a558ac7bd7a"),
      [](QPainter* p) {
          strokePath(p, closedPolygon({ { 4.25, 4.25 }, { 11.75, 4.25 }, { 11.75, 11.75 }, { 4.25, 11.75 } }), 1.5);
      } },
    { QLatin1StringView("window-restore"), QLatin1StringView("2ccc399de3b9dffd7b227fdeb7f441d8be3a129b"),
      [](QPainter* p) {
          QPainterPath path = closedPolygon({ { 3.75, 6.25 }, { 9.75, 6.25 }, { 9.75, 12.25 }, { 3.75, 12.25 } });
          path.moveTo(6.25, 6.25);
          path.lineTo(6.25, 3.75);
          path.lineTo(12.25, 3.75);
          path.lineTo(12.25, 9.75);
          path.lineTo(9.75, 9.75);
          strokePath(p, path, 1.5);
      } },
    { QLatin1StringView("edit-clear-symbolic"), QLatin1StringView("495e9edb70f152fa41a4bb5e6f1f5ebb213a60a8"),
      [](QPainter* p) {
          QPainterPath path = circleFromTop({ 8, 8 }, 6.5);
          path.setFillRule(Qt::OddEvenFill);
          path.addPolygon(QPolygonF({ { 5.2, 4.1 },
                                      { 8, 6.9 },
                                      { 10.8, 4.1 },
                                      { 11.9, 5.2 },
                                      { 9.1, 8 },
                                      { 11.9, 10.8 },
                                      { 10.8, 11.9 },
                                      { 8, 9.1 },
                                      { 5.2, 11.9 },
                                      { 4.1, 10.8 },
                                      { 6.9, 8 },
                                      { 4.1, 5.2 } }));
          path.closeSubpath();
          p->fillPath(path, QColor::fromRgba(FileGrey));
      } },
    { QLatin1StringView("window-close-symbolic"), QLatin1StringView("ebcd9714c59e7bb7c8e848152a04eabc94d868f9"),
      [](QPainter* p) {
          QPainterPath path;
          path.moveTo(4.5, 4.5);
          path.lineTo(11.5, 11.5);
          path.moveTo(11.5, 4.5);
          path.lineTo(4.5, 11.5);
          strokePath(p, path, 1.6, Qt::RoundCap);
      } },
};

const OwnSymbol* ownSymbol(QStringView name)
{
    for (const OwnSymbol& symbol : OwnSymbols) {
        if (name == symbol.name) {
            return &symbol;
        }
    }
    return nullptr;
}

class OwnSymbolEngine final : public PixmapIconEngine
{
public:
    OwnSymbolEngine(const OwnSymbol* symbol, const QString& name)
        : m_symbol(symbol)
        , m_name(name)
    { }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Square, as the files are, and as large as fits.
        const QSize pixels = (QSizeF(actualSize(size, mode, state)) * scale).toSize();
        if (pixels.isEmpty()) {
            return QPixmap();
        }
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(pixels.width() / 16.0, pixels.height() / 16.0);
        m_symbol->draw(&painter);
        painter.end();
        QPixmap shape = QPixmap::fromImage(std::move(image));
        shape.setDevicePixelRatio(scale);
        if (mode == QIcon::Normal) {
            return shape;
        }
        // The other modes as Qt derives them for any icon: greyed out when
        // disabled, as the file's icon is.
        return QIcon(shape).pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return QSize(16, 16).scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return { QSize(16, 16) }; }
    QString iconName() override { return m_name; }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("QuiltOwnSymbol"); }
    QIconEngine* clone() const override { return new OwnSymbolEngine(m_symbol, m_name); }

private:
    const OwnSymbol* m_symbol;
    QString m_name;
};

bool holdsSymbol(const OwnSymbol& symbol, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4096) {
        return false;
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex() == symbol.sha1;
}

// A theme the lookup goes through before "hicolor": one that is named and
// found in a search path may have a file of its own for any name.
bool themeFound(const QString& theme, const QStringList& paths)
{
    if (theme.isEmpty() || theme == QLatin1StringView("hicolor")) {
        return false;
    }
    for (const QString& path : paths) {
        if (QFileInfo::exists(path + u'/' + theme + QLatin1StringView("/index.theme"))) {
            return true;
        }
    }
    return false;
}

// The "hicolor" folders of the search paths and the size and context
// folders in each: listed once for every name looked up while the icon
// theme stays.
struct Hicolor
{
    QDir root;
    QStringList folders; // "size/context", relative to the root
};

QList<Hicolor> hicolorFolders(const QStringList& paths)
{
    QList<Hicolor> found;
    const auto folders = QDir::Dirs | QDir::NoDotAndDotDot;
    for (const QString& path : paths) {
        Hicolor hicolor { QDir(path + QLatin1StringView("/hicolor")), {} };
        if (!hicolor.root.exists()) {
            continue;
        }
        for (const QString& size : hicolor.root.entryList(folders)) {
            const QDir sized(hicolor.root.filePath(size));
            for (const QString& context : sized.entryList(folders)) {
                hicolor.folders.append(size + u'/' + context);
            }
        }
        found.append(std::move(hicolor));
    }
    return found;
}

// Whether the theme's lookup of `name` ends at the style's own file: no
// other theme comes first, and "hicolor" holds no other file of that name
// in any of its folders, which the lookup could prefer for a size. The
// caller has made sure that no other theme comes first.
bool lookupEndsAtOwnFile(const OwnSymbol& symbol, const QString& name, const QList<Hicolor>& hicolors)
{
    const QString own = QLatin1StringView("scalable/actions/") + name + QLatin1StringView(".svg");
    bool found = false;
    for (const Hicolor& hicolor : hicolors) {
        if (!found && hicolor.root.exists(own)) {
            if (!holdsSymbol(symbol, hicolor.root.filePath(own))) {
                return false;
            }
            found = true;
        }
        for (const QString& folder : hicolor.folders) {
            const QString base = folder + u'/' + name;
            for (const char* suffix : { ".svg", ".svgz", ".png", ".xpm" }) {
                const QString file = base + QLatin1StringView(suffix);
                if (file != own && hicolor.root.exists(file)) {
                    return false;
                }
            }
        }
    }
    return found;
}

// Decided once per name while the icon theme stays.
std::optional<QIcon> ownSymbolIcon(const QString& name)
{
    const OwnSymbol* symbol = ownSymbol(name);
    if (!symbol) {
        return std::nullopt;
    }
    static QMutex mutex;
    static QHash<QString, bool> known;
    static QString knownTheme;
    static QString knownFallback;
    static QStringList knownPaths;
    // Whether a theme that comes before "hicolor" is found: the desktop's
    // theme then decides every name, and "hicolor" need not be listed.
    static bool otherThemeFirst = false;
    static std::optional<QList<Hicolor>> knownHicolors;

    const QMutexLocker lock(&mutex);
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    const QStringList paths = QIcon::themeSearchPaths();
    if (theme != knownTheme || fallback != knownFallback || paths != knownPaths) {
        known.clear();
        knownTheme = theme;
        knownFallback = fallback;
        knownPaths = paths;
        otherThemeFirst = themeFound(theme, paths) || themeFound(fallback, paths);
        knownHicolors.reset();
    }
    auto entry = known.find(name);
    if (entry == known.end()) {
        bool ends = false;
        if (!otherThemeFirst) {
            if (!knownHicolors) {
                knownHicolors = hicolorFolders(paths);
            }
            ends = lookupEndsAtOwnFile(*symbol, name, *knownHicolors);
        }
        entry = known.insert(name, ends);
    }
    if (!*entry) {
        return std::nullopt;
    }
    return QIcon(new OwnSymbolEngine(symbol, name));
}
} // namespace

QIcon themeIcon(const QString& name)
{
    if (std::optional<QIcon> own = ownSymbolIcon(name)) {
        return *own;
    }
    // The same few symbols are asked for in every colour a style gives them:
    // each name is looked up once while the icon theme stays, and the icon
    // found (or the null one) is shared, with the pictures its engine has
    // drawn and keeps.
    static QMutex mutex;
    static QHash<QString, QIcon> known;
    static QString knownTheme;
    static QString knownFallback;
    static QStringList knownPaths;
    static QStringList knownFallbackPaths;

    const QMutexLocker lock(&mutex);
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    const QStringList paths = QIcon::themeSearchPaths();
    const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
    if (theme != knownTheme || fallback != knownFallback || paths != knownPaths || fallbackPaths != knownFallbackPaths
        || known.size() >= 256) {
        known.clear();
        knownTheme = theme;
        knownFallback = fallback;
        knownPaths = paths;
        knownFallbackPaths = fallbackPaths;
    }
    if (const auto entry = known.constFind(name); entry != known.cend()) {
        return *entry;
    }
    const QIcon icon = QIcon::fromTheme(name);
    known.insert(name, icon);
    return icon;
}

QIcon fileIcon(const QString& path)
{
    const QFileInfo info(path);
    if (info.suffix() == QLatin1StringView("svg")) {
        const QString name = info.completeBaseName();
        if (const OwnSymbol* symbol = ownSymbol(name); symbol && holdsSymbol(*symbol, path)) {
            return QIcon(new OwnSymbolEngine(symbol, QString()));
        }
    }
    return QIcon(path);
}

QStringList ownSymbolNames()
{
    QStringList names;
    for (const OwnSymbol& symbol : OwnSymbols) {
        names.append(QString(symbol.name));
    }
    return names;
}

bool isOwnSymbolFile(const QString& name, const QString& path)
{
    const OwnSymbol* symbol = ownSymbol(name);
    return symbol && holdsSymbol(*symbol, path);
}
