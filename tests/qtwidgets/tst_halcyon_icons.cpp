// Application icons on tool bars and tool buttons under the default style
// "halcyon": an icon made of one Normal pixmap and one found by name in an
// icon theme both show, greyed where their button is disabled, and a checked
// button shows its icon's On image; a menu's rows make room for its icons.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "style/quiltstyle.h"
#include "testfixture.h"
#include "tintedicon.h"
#include "widgettest.h"

using QuiltWidgetTest::grabImage;

namespace
{
const QColor IconColor(0xd0, 0x20, 0x20);
const QColor OnColor(0x20, 0x90, 0x20);
const QString ThemedName = QStringLiteral("quilt-test-document");

QPixmap solid(int size, const QColor& color)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return pixmap;
}

// An icon made as programs make theirs from a resource: one pixmap, for the
// Normal mode alone.
QIcon normalOnly()
{
    QIcon icon;
    icon.addPixmap(solid(32, IconColor));
    return icon;
}

// An icon theme with one icon in the colour, at a few fixed sizes.
bool writeTheme(const QString& folder)
{
    QString index
        = QStringLiteral("[Icon Theme]\nName=Fixture\nDirectories=16x16/actions,22x22/actions,32x32/actions\n");
    for (const int size : { 16, 22, 32 }) {
        index += QStringLiteral("\n[%1x%1/actions]\nSize=%1\nType=Fixed\n").arg(size);
        const QString path = folder + QStringLiteral("/%1x%1/actions/").arg(size);
        QDir().mkpath(path);
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(IconColor);
        if (!image.save(path + ThemedName + QStringLiteral(".png"))) {
            return false;
        }
    }
    return QuiltTest::writeFile(folder + QStringLiteral("/index.theme"), index.toUtf8());
}

// The pixel nearest to the icon colour within the rectangle of `widget`.
int iconDistance(const QImage& image, const QRect& rect, const QColor& color)
{
    int best = 1000;
    const qreal ratio = image.devicePixelRatio();
    const QRect device = QRect(rect.topLeft() * ratio, rect.size() * ratio).intersected(image.rect());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            best = std::min(best,
                            std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                                + std::abs(c.blue() - color.blue()));
        }
    }
    return best;
}

// Whether the rectangle holds a grey that the disabled mode makes of the
// icon colour: darker than white, and no red left in it.
bool holdsGreyedIcon(const QImage& image, const QRect& rect, const QColor& background)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect device = QRect(rect.topLeft() * ratio, rect.size() * ratio).intersected(image.rect());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int spread = std::max({ c.red(), c.green(), c.blue() }) - std::min({ c.red(), c.green(), c.blue() });
            const int away = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                + std::abs(c.blue() - background.blue());
            if (spread < 24 && away > 24) {
                return true;
            }
        }
    }
    return false;
}
} // namespace

class tst_HalcyonIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void toolBarIcons_data();
    void toolBarIcons();
    void checkedButtonShowsOnImage();
    void menuRowsBesideIcons();
    void tintedIconsGreyWhenDisabled();

private:
    QTemporaryDir m_themes;
};

void tst_HalcyonIcons::initTestCase()
{
    QVERIFY(m_themes.isValid());
    QVERIFY(writeTheme(m_themes.path() + QStringLiteral("/fixture")));
    QIcon::setThemeSearchPaths({ m_themes.path() });
    QIcon::setThemeName(QStringLiteral("fixture"));
    QVERIFY(!QIcon::fromTheme(ThemedName).isNull());
}

void tst_HalcyonIcons::toolBarIcons_data()
{
    QTest::addColumn<bool>("themed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("statusBar");
    for (const bool themed : { false, true }) {
        for (const bool enabled : { true, false }) {
            for (const bool statusBar : { false, true }) {
                QTest::addRow("%s, %s, %s", themed ? "themed" : "one pixmap", enabled ? "enabled" : "disabled",
                              statusBar ? "button in a status bar" : "tool bar")
                    << themed << enabled << statusBar;
            }
        }
    }
}

void tst_HalcyonIcons::toolBarIcons()
{
    QFETCH(bool, themed);
    QFETCH(bool, enabled);
    QFETCH(bool, statusBar);

    QMainWindow window;
    const QIcon icon = themed ? QIcon::fromTheme(ThemedName) : normalOnly();
    QWidget* button = nullptr;
    if (statusBar) {
        auto* tool = new QToolButton;
        tool->setIcon(icon);
        tool->setEnabled(enabled);
        tool->setIconSize(QSize(16, 16));
        window.statusBar()->addPermanentWidget(tool);
        button = tool;
    } else {
        QToolBar* bar = window.addToolBar(QStringLiteral("Main"));
        bar->setIconSize(QSize(24, 24));
        QAction* action = bar->addAction(icon, QStringLiteral("Open"));
        action->setEnabled(enabled);
        bar->addAction(QIcon(), QStringLiteral("Plain"));
        button = bar->widgetForAction(action);
    }
    window.setCentralWidget(new QWidget);
    window.resize(320, 200);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    QVERIFY(button);

    const QImage image = grabImage(&window);
    const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
    if (const QByteArray folder = qgetenv("QUILT_TEST_IMAGES"); !folder.isEmpty()) {
        image.save(QString::fromLocal8Bit(folder) + QStringLiteral("/icons-%1.png").arg(QTest::currentDataTag()));
    }
    if (enabled) {
        QVERIFY2(iconDistance(image, place, IconColor) < 24, "the icon is missing");
    } else {
        QVERIFY2(iconDistance(image, place, IconColor) > 60, "the disabled icon keeps its colour");
        const QColor background = image.pixelColor((place.topLeft() + QPoint(1, 1)) * image.devicePixelRatio());
        QVERIFY2(holdsGreyedIcon(image, place, background), "the disabled icon is missing");
    }
}

void tst_HalcyonIcons::checkedButtonShowsOnImage()
{
    QIcon icon = normalOnly();
    icon.addPixmap(solid(32, OnColor), QIcon::Normal, QIcon::On);
    QToolButton button;
    button.setIcon(icon);
    button.setIconSize(QSize(24, 24));
    button.setCheckable(true);
    button.setAutoRaise(true);
    QVERIFY(QuiltWidgetTest::showAndWait(&button));
    const QRect all(QPoint(0, 0), button.size());
    QVERIFY(iconDistance(grabImage(&button), all, IconColor) < 24);
    button.setChecked(true);
    const QImage checked = grabImage(&button);
    QVERIFY2(iconDistance(checked, all, OnColor) < 24, "the checked button shows the Off image");
    QVERIFY(iconDistance(checked, all, IconColor) > 60);
}

// A menu with icons keeps their column on every row: a row without an icon
// still gets room for its whole text beside that column.
void tst_HalcyonIcons::menuRowsBesideIcons()
{
    const QString longest = QStringLiteral("Restore Default Settings...");
    const auto textInk = [&](int minimumWidth) {
        QMenu menu;
        menu.addAction(normalOnly(), QStringLiteral("Open"));
        QAction* row = menu.addAction(longest);
        menu.setMinimumWidth(minimumWidth);
        menu.popup(QPoint(10, 10));
        if (!QTest::qWaitForWindowExposed(&menu)) {
            return -1;
        }
        const QRect place = menu.actionGeometry(row);
        const QImage image = grabImage(&menu);
        const QColor ground = image.pixelColor(place.topLeft() * image.devicePixelRatio() + QPoint(1, 1));
        // The right end of the row's ink: the text's last dot.
        int right = -1;
        const qreal ratio = image.devicePixelRatio();
        for (int y = int(place.top() * ratio); y <= int(place.bottom() * ratio); ++y) {
            for (int x = int(place.left() * ratio); x <= int(place.right() * ratio); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                        + std::abs(c.blue() - ground.blue())
                    > 120) {
                    right = std::max(right, x);
                }
            }
        }
        menu.close();
        return right < 0 ? -1 : right - int(place.left() * ratio);
    };
    const int natural = textInk(0);
    const int roomy = textInk(600);
    QVERIFY(roomy > 0);
    QCOMPARE(natural, roomy);
}

// A symbol the desktop tints to the text colour (a field's clear button)
// greys out where its widget is disabled, as any other icon does under the
// style: the tint must not paint the disabled look back in the full colour.
void tst_HalcyonIcons::tintedIconsGreyWhenDisabled()
{
    const QColor text(0x20, 0x20, 0x20);
    const QIcon tinted = tintedIcon(normalOnly(), text);
    const QPixmap normal = tinted.pixmap(QSize(16, 16), 1.0, QIcon::Normal);
    QCOMPARE(normal.toImage().pixelColor(4, 4), text);
    for (const QIcon::Mode mode : { QIcon::Disabled, QIcon::Selected }) {
        const QColor expected = QIcon(normal).pixmap(QSize(16, 16), 1.0, mode).toImage().pixelColor(4, 4);
        QCOMPARE(tinted.pixmap(QSize(16, 16), 1.0, mode).toImage().pixelColor(4, 4), expected);
    }
    QVERIFY(tinted.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage().pixelColor(4, 4) != text);
}

QUILT_HALCYON_TEST_MAIN(tst_HalcyonIcons)

#include "tst_halcyon_icons.moc"
