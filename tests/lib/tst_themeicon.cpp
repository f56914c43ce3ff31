// The style's own symbols, found in the "hicolor" theme, are drawn from their
// shape: a window's first arrow loads no SVG engine, and looks as the file
// does. A user's theme and a file that is not the style's keep their own.

#include "fallbackplatformplugin_p.h"
#include "iconnames_p.h"
#include "testfixture.h"
#include "themeicon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace QuiltTest;

namespace
{
const QByteArray HicolorIndex = "[Icon Theme]\nName=Hicolor\nDirectories=scalable/actions\n\n"
                                "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n";
const QByteArray Square
    = R"(<svg width="16" height="16" viewBox="0 0 16 16"><path fill="#4d5054" d="M2 2h12v12H2z"/></svg>)";

QString shippedFile(const QString& name)
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("icons/hicolor/scalable/actions/%1.svg").arg(name));
}

bool svgEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/iconengines/");
}

// A theme folder of its own per case: Qt and the icons alike forget what they
// found when the search paths change.
void useThemes(const QTemporaryDir& themes, const QString& theme)
{
    QIcon::setThemeSearchPaths({ themes.path() });
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

bool withShippedSymbols(const QTemporaryDir& themes)
{
    if (!writeFile(themes.filePath(QStringLiteral("hicolor/index.theme")), HicolorIndex)
        || !QDir().mkpath(themes.filePath(QStringLiteral("hicolor/scalable/actions")))) {
        return false;
    }
    for (const QString& name : ownSymbolNames()) {
        const QString target = themes.filePath(QStringLiteral("hicolor/scalable/actions/%1.svg").arg(name));
        if (!QFile::copy(shippedFile(name), target)) {
            return false;
        }
    }
    return true;
}

QImage pixels(const QIcon& icon, QSize size, qreal ratio, QIcon::Mode mode)
{
    return icon.pixmap(size, ratio, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return 256;
    }
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}
} // namespace

class tst_ThemeIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: any test that draws a file's icon loads the engine for good.
    void drawsOwnSymbolsWithoutTheSvgEngine()
    {
        QVERIFY(!svgEngineLoaded());
        QTemporaryDir themes;
        QVERIFY(withShippedSymbols(themes));
        useThemes(themes, QStringLiteral("hicolor"));
        const Quilt::FallbackPlatformPlugin plain;
        // The combo box's arrow, asked by the name the style gives it.
        const QIcon arrow = Quilt::platformSymbolOrTwin(&plain, QStringLiteral("arrow-down-symbolic"), QColor(),
                                                        QColor(0x20, 0x40, 0xd0));
        QCOMPARE(pixels(arrow, QSize(12, 12), 1.0, QIcon::Normal).pixelColor(6, 5), QColor(0x20, 0x40, 0xd0));
        for (const QString& name : ownSymbolNames()) {
            QVERIFY2(!pixels(themeIcon(name), QSize(16, 16), 1.0, QIcon::Disabled).isNull(), qPrintable(name));
        }
        QVERIFY(!svgEngineLoaded());
    }

    void ownSymbolsLookAsTheirFiles_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : ownSymbolNames()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void ownSymbolsLookAsTheirFiles()
    {
        QFETCH(QString, name);
        const QString file = shippedFile(name);
        QVERIFY2(!file.isEmpty(), "the symbol is no longer shipped");
        QVERIFY2(isOwnSymbolFile(name, file), "the file changed: draw its new shape and take its new digest");
        QTemporaryDir themes;
        QVERIFY(withShippedSymbols(themes));
        useThemes(themes, QStringLiteral("hicolor"));
        const QIcon own = themeIcon(name);
        // As the theme drew the file before.
        const QIcon drawn = QIcon::fromTheme(name);
        QCOMPARE(own.name(), name);
        for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled }) {
            // Spin boxes ask for flat places.
            for (const QSize size : { QSize(12, 12), QSize(16, 16), QSize(22, 22), QSize(16, 8), QSize(9, 20) }) {
                for (const qreal ratio : { 1.0, 2.0 }) {
                    const int difference
                        = largestDifference(pixels(own, size, ratio, mode), pixels(drawn, size, ratio, mode));
                    QVERIFY2(difference <= 2,
                             qPrintable(QStringLiteral("%1x%2 px, ratio %3, mode %4: %5")
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(ratio)
                                            .arg(int(mode))
                                            .arg(difference)));
                }
            }
        }
        // A copy found by its path alone draws alike.
        QCOMPARE(pixels(fileIcon(file), QSize(16, 16), 1.0, QIcon::Normal),
                 pixels(QIcon(file), QSize(16, 16), 1.0, QIcon::Normal));
    }

    void leavesOtherFilesToTheTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("squareFile"); // below the themes' folder
        QTest::newRow("a user's theme has the name") << "desktop"
                                                     << "desktop/scalable/actions/pan-down-symbolic.svg";
        QTest::newRow("hicolor's file is another package's") << "hicolor"
                                                             << "hicolor/scalable/actions/pan-down-symbolic.svg";
    }

    void leavesOtherFilesToTheTheme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, squareFile);
        QTemporaryDir themes;
        QVERIFY(withShippedSymbols(themes));
        QVERIFY(writeFile(themes.filePath(QStringLiteral("desktop/index.theme")),
                          "[Icon Theme]\nName=desktop\nInherits=hicolor\nDirectories=scalable/actions\n\n"
                          "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n"));
        QFile::remove(themes.filePath(squareFile));
        QVERIFY(writeFile(themes.filePath(squareFile), Square));
        useThemes(themes, theme);
        // The square's corner, where the arrow has nothing.
        QVERIFY(pixels(themeIcon(QStringLiteral("pan-down-symbolic")), QSize(16, 16), 1.0, QIcon::Normal)
                    .pixelColor(3, 12)
                    .alpha()
                > 200);
        QVERIFY(!isOwnSymbolFile(QStringLiteral("pan-down-symbolic"), themes.filePath(squareFile)));
        QCOMPARE(
            pixels(fileIcon(themes.filePath(squareFile)), QSize(16, 16), 1.0, QIcon::Normal).pixelColor(3, 12).alpha(),
            255);
    }

    // The build tree's icons come first on the data paths, as the
    // development tools put them; Qt reads only the first "hicolor" index it
    // finds, so the system's index, which lists every program's folders,
    // must still be the one read. Without a system theme the build tree's
    // own index, last on the paths, finds the style's symbols.
    void buildTreeKeepsTheSystemsHicolorIcons_data()
    {
        QTest::addColumn<bool>("systemTheme");
        QTest::newRow("a system hicolor theme") << true;
        QTest::newRow("none") << false;
    }

    void buildTreeKeepsTheSystemsHicolorIcons()
    {
        QFETCH(bool, systemTheme);
        const QString shipped = shippedFile(QStringLiteral("window-close-symbolic"));
        const QString index
            = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("icons/hicolor/index.theme"));
        QVERIFY(!shipped.isEmpty() && !index.isEmpty());
        const QString buildIcons = QDir::cleanPath(QFileInfo(shipped).absolutePath() + QStringLiteral("/../../.."));
        const QString indexIcons = QDir::cleanPath(QFileInfo(index).absolutePath() + QStringLiteral("/.."));
        QTemporaryDir system;
        if (systemTheme) {
            QVERIFY(writeFile(system.filePath(QStringLiteral("hicolor/index.theme")),
                              "[Icon Theme]\nName=Hicolor\nDirectories=22x22/apps,scalable/actions\n\n"
                              "[22x22/apps]\nSize=22\nType=Threshold\n\n"
                              "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n"));
            QImage image(22, 22, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QVERIFY(QDir().mkpath(system.filePath(QStringLiteral("hicolor/22x22/apps"))));
            QVERIFY(image.save(system.filePath(QStringLiteral("hicolor/22x22/apps/quilt-test-program.png"))));
        }
        QIcon::setThemeSearchPaths({ buildIcons, system.path(), indexIcons });
        QIcon::setThemeName(QStringLiteral("hicolor"));
        QCOMPARE(!QIcon::fromTheme(QStringLiteral("quilt-test-program")).isNull(), systemTheme);
        QVERIFY(!QIcon::fromTheme(QStringLiteral("window-close-symbolic")).isNull());
    }
};

QTEST_MAIN(tst_ThemeIcon)
#include "tst_themeicon.moc"
