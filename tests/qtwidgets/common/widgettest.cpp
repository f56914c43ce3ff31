/*
 * Sets up the environment that widget tests run in and gives them the helpers they probe pixels
 * with. runTests first writes a fixture style package (or hides the build's styles), a fixture
 * icon theme and the environment variables, then creates the QApplication and installs a
 * QuiltStyle that style() hands back later. runUnderHalcyon does the same with the build's halcyon
 * in place of a fixture. Fixture colours all come from one base-seven palette: selectors count up
 * from 1 in standardSelectors() order and icons count down from 341, so no sheet colour equals an
 * icon colour. The other helpers compare colours within a tolerance, scaling logical points to the
 * grab's pixel ratio.
 */
#include "widgettest.h"

#include "platformplugin.h"
#include "style/quiltstyle.h"
#include "styleregistry.h"
#include "testfixture.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace QuiltWidgetTest
{
namespace
{
const QString styleName = QStringLiteral("widgettest");
const QString themeName = QStringLiteral("quilt-test");

// A guarded pointer: it turns null once the application deletes the style, so style() never
// returns a dangling pointer.
QPointer<QuiltStyle> installedStyle;

// Element types and the states the standard sheet colours each of them in.
const QStringList standardTypes {
    QStringLiteral("ApplicationWindow"),
    QStringLiteral("Button"),
    QStringLiteral("CheckBox"),
    QStringLiteral("ComboBox"),
    QStringLiteral("DockWidget"),
    QStringLiteral("FocusFrame"),
    QStringLiteral("Frame"),
    QStringLiteral("GroupBox"),
    QStringLiteral("HeaderViewDelegate"),
    QStringLiteral("ItemViewItem"),
    QStringLiteral("TextField"),
    QStringLiteral("MenuBar"),
    QStringLiteral("MenuBarItem"),
    QStringLiteral("Menu"),
    QStringLiteral("MenuItem"),
    QStringLiteral("ProgressBar"),
    QStringLiteral("RadioButton"),
    QStringLiteral("RubberBand"),
    QStringLiteral("ScrollAreaCorner"),
    QStringLiteral("ScrollBar"),
    QStringLiteral("SizeGrip"),
    QStringLiteral("Slider"),
    QStringLiteral("SpinBox"),
    QStringLiteral("Splitter"),
    QStringLiteral("StatusBar"),
    QStringLiteral("TabButton"),
    QStringLiteral("TabBar"),
    QStringLiteral("TabWidget"),
    QStringLiteral("TitleBar"),
    QStringLiteral("ToolBar"),
    QStringLiteral("ToolButton"),
    QStringLiteral("ToolBox"),
    QStringLiteral("ToolTip"),
    QStringLiteral("TreeView"),
    QStringLiteral("Widget"),
};
// Every type is listed once on its own and once with each of these states, so the 35 types give
// 210 selectors.
const QStringList standardStates {
    QStringLiteral(":hover"),    QStringLiteral(":pressed"),     QStringLiteral(":checked"),
    QStringLiteral(":disabled"), QStringLiteral(":highlighted"),
};

const QStringList iconNames {
    QStringLiteral("pan-down-symbolic"),        QStringLiteral("pan-up-symbolic"),
    QStringLiteral("pan-start-symbolic"),       QStringLiteral("pan-end-symbolic"),
    QStringLiteral("list-add-symbolic"),        QStringLiteral("list-remove-symbolic"),
    QStringLiteral("window-close-symbolic"),    QStringLiteral("window-minimize-symbolic"),
    QStringLiteral("window-maximize-symbolic"), QStringLiteral("window-shade-symbolic"),
    QStringLiteral("help-contextual-symbolic"), QStringLiteral("application-menu-symbolic"),
    QStringLiteral("window-restore"),
};

// Seven levels per channel, about 42 apart: index 0 (black) and 342 (white)
// are not handed out.
QColor paletteColor(int index)
{
    Q_ASSERT(index > 0 && index < 342);
    const auto level = [](int step) {
        return step * 255 / 6;
    };
    // The index is read as three base-seven digits for red, green and blue, and each digit maps to
    // 0, 42, 85, 127, 170, 212 or 255. For example 50 = 1·49 + 0·7 + 1 gives (42, 0, 42), and 342
    // would be all sixes, which is white.
    return QColor(level(index / 49 % 7), level(index / 7 % 7), level(index % 7));
}

bool writeIconTheme(const QString& folder)
{
    // There is one scalable directory, so a single 16-pixel PNG serves every requested size from 8
    // to 256.
    QString index = QStringLiteral("[Icon Theme]\nName=Quilt test\nComment=Fixture\nDirectories=icons\n\n"
                                   "[icons]\nSize=16\nMinSize=8\nMaxSize=256\nType=Scalable\n");
    if (!QuiltTest::writeFile(folder + QStringLiteral("/index.theme"), index.toUtf8())) {
        return false;
    }
    QDir().mkpath(folder + QStringLiteral("/icons"));
    for (const QString& name : iconNames) {
        QImage image(16, 16, QImage::Format_ARGB32);
        // Each icon is one solid fill, so any pixel of it tells through iconColor() which name was
        // loaded.
        image.fill(iconColor(name));
        if (!image.save(folder + QStringLiteral("/icons/") + name + QStringLiteral(".png"))) {
            return false;
        }
    }
    return true;
}
} // namespace

QStringList standardSelectors()
{
    QStringList selectors;
    for (const QString& type : standardTypes) {
        selectors.append(type);
        for (const QString& state : standardStates) {
            selectors.append(type + state);
        }
    }
    return selectors;
}

QColor fixtureColor(const QString& selector)
{
    // The list is built once. A selector's position in it fixes its colour, so reordering
    // standardTypes or standardStates shifts every colour after the change.
    static const QStringList selectors = standardSelectors();
    const int index = selectors.indexOf(selector);
    Q_ASSERT_X(index >= 0, "fixtureColor", qPrintable(selector));
    // Keeps the sheet's colours below the icons' colours, which count down from 341. With 13
    // icons, 1 + index must stay under 328.
    Q_ASSERT(1 + index < 341 - iconNames.size());
    return paletteColor(1 + index);
}

QByteArray standardStyleSheet()
{
    QByteArray sheet;
    for (const QString& selector : standardSelectors()) {
        // The first selector gives "ApplicationWindow { background-color: #00002a; }", because
        // paletteColor(1) is (0, 0, 42).
        sheet += selector.toUtf8() + " { background-color: " + fixtureColor(selector).name().toUtf8() + "; }\n";
    }
    return sheet;
}

QStringList fixtureIconNames()
{
    return iconNames;
}

QColor iconColor(const QString& name)
{
    const int index = iconNames.indexOf(name);
    Q_ASSERT_X(index >= 0, "iconColor", qPrintable(name));
    // From the other end of the palette than the style sheet's colours.
    return paletteColor(341 - index);
}

QuiltStyle* style()
{
    return installedStyle.data();
}

QObject* platform()
{
    return Quilt::StyleRegistry::instance()->platform().get();
}

int runUnderHalcyon(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                    const std::function<QStyle*()>& makeStyle)
{
    // The build's data folder (XDG_DATA_DIRS of the test) holds halcyon.
    QuiltTest::TemporaryXdg xdg;
    qputenv("QUILT_STYLE_NAME", "halcyon");
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    qputenv("QUILT_FORCE_PLATFORM", "testplain");
    QApplication application(argc, argv);
    // The application takes ownership of the style, whichever one is used.
    QApplication::setStyle(makeStyle ? makeStyle() : new QuiltStyle);
    // The test object is made only once the application exists. Being declared after it, it is
    // also destroyed before it.
    const std::unique_ptr<QObject> test = makeTest();
    return QTest::qExec(test.get(), argc, argv);
}

int runTests(int argc, char** argv, QObject* test, const Fixture& fixture)
{
    QuiltTest::TemporaryXdg xdg;
    if (!xdg.isValid()) {
        qCritical("Could not create the temporary XDG folders");
        return 1;
    }
    // An empty sheet, as the "" argument gives, still counts as present and writes a package.
    if (fixture.styleSheet) {
        const QByteArray metadata = R"({ "input-type": "css", "name": "Widget test" })";
        if (QuiltTest::writePackage(xdg.stylesFolder(), styleName, metadata,
                                    { { QStringLiteral("contents/css/style.css"), *fixture.styleSheet } })
                .isEmpty()) {
            qCritical("Could not write the fixture style");
            return 1;
        }
    } else {
        // Hide the build's styles, "halcyon" among them, which would otherwise
        // serve as the fallback default style.
        const QString empty = xdg.path() + QStringLiteral("/no-data");
        QDir().mkpath(empty);
        // Data directories that point at an empty folder leave no style for the registry to find.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(empty));
    }
    // These variables are all set before the QApplication below is constructed.
    qputenv("QUILT_STYLE_NAME", styleName.toUtf8());
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    qputenv("QUILT_FORCE_PLATFORM", "testplain");

    const QString themes = xdg.path() + QStringLiteral("/icons");
    if (!writeIconTheme(themes + QLatin1Char('/') + themeName)) {
        qCritical("Could not write the fixture icon theme");
        return 1;
    }

    QApplication application(argc, argv);
    // The fixture folder is the only search path, so the fixture theme is the one that resolves.
    QIcon::setThemeSearchPaths({ themes });
    QIcon::setThemeName(themeName);
    // The application owns the style, and installedStyle only watches it.
    installedStyle = new QuiltStyle;
    QApplication::setStyle(installedStyle);
    return QTest::qExec(test, argc, argv);
}

bool showAndWait(QWidget* widget)
{
    widget->show();
    // Returns false if the window is not exposed within QTest's default timeout.
    return QTest::qWaitForWindowExposed(widget);
}

QImage grabImage(QWidget* widget)
{
    return widget->grab().toImage();
}

bool fuzzyColor(const QColor& actual, const QColor& expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance && qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}

QColor colorAt(const QImage& image, const QPoint& point)
{
    // Grabs of a widget come at the screen's pixel ratio; points are logical.
    const QPoint device = (QPointF(point) * image.devicePixelRatio()).toPoint();
    return image.pixelColor(device);
}

bool containsColor(const QImage& image, const QRect& rect, const QColor& color, int tolerance)
{
    // At a ratio of 2, the rect (1, 1, 4, 2) covers the device pixels (2, 2, 8, 4). Parts outside
    // the image are dropped, and a rect lying wholly outside finds nothing, so the function
    // returns false.
    const QRect device = QRect(rect.topLeft() * image.devicePixelRatio(), rect.size() * image.devicePixelRatio())
                             .intersected(image.rect());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (fuzzyColor(image.pixelColor(x, y), color, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

QString describe(const QColor& color)
{
    // The text includes alpha (#AARRGGBB) because fuzzyColor compares alpha as well.
    return color.name(QColor::HexArgb);
}

QImage paintImage(const QSize& size, const std::function<void(QPainter*)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint(&painter);
    // Painting is ended before the image is handed back, so every stroke is already in it.
    painter.end();
    return image;
}
} // namespace QuiltWidgetTest
