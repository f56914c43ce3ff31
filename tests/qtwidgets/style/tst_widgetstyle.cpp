// The style plug-in and the style class: the factory, member lists, polish,
// the window colour, mnemonics and icons.

#include "elementquery_p.h"
#include "iconpropertygroup.h"
#include "painting/compositing.h"
#include "standins.h"
#include "style/elementcache.h"
#include "style/quiltstyle.h"
#include "stylepropertygroup.h"
#include "widgetfacts.h"
#include "widgettest.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using namespace QuiltWidgetTest;
using namespace Quilt::Properties;

namespace
{
// A top-level widget that counts its paint events and the key presses it gets.
class PaintCounter : public QWidget
{
public:
    // Reset by the test before each step and compared with the number of repaints expected.
    int paints = 0;
    int keyPresses = 0;

protected:
    // Paints nothing and only counts, so the count does not depend on what the style draws.
    void paintEvent(QPaintEvent*) override { ++paints; }
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keyPresses;
        // The press is passed on to the base class after it is counted, so it is still handled as
        // usual.
        QWidget::keyPressEvent(event);
    }
};

// Widgets in the arrangement a member list is asked for: the root owns the
// rest, the probe is the widget asked about.
struct Scene
{
    std::unique_ptr<QWidget> root;
    QWidget* probe = nullptr;
};

// Builds the widgets for one memberLists row. A name that is not listed leaves probe null, and the
// test rejects that.
Scene makeScene(const QString& name)
{
    Scene scene;
    auto single = [&scene](QWidget* widget) {
        scene.root.reset(widget);
        scene.probe = widget;
    };
    if (name == QLatin1String("button in group box in dialog")) {
        auto* dialog = new QDialog;
        scene.root.reset(dialog);
        // The group box is a child of the dialog and the button a child of the group box, so the
        // parent chain runs dialog, group box, button.
        scene.probe = new QPushButton(QStringLiteral("OK"), new QGroupBox(dialog));
    } else if (name == QLatin1String("plain widget")) {
        single(new QWidget);
    } else if (name == QLatin1String("widget in main window")) {
        auto* window = new QMainWindow;
        scene.root.reset(window);
        scene.probe = new QWidget;
        window->setCentralWidget(scene.probe);
    } else if (name == QLatin1String("menu of menu bar")) {
        auto* window = new QMainWindow;
        scene.root.reset(window);
        // The menu shows as a popup window of its own, yet its QObject parent chain still leads
        // through the menu bar to the main window.
        scene.probe = window->menuBar()->addMenu(QStringLiteral("File"));
    } else if (name == QLatin1String("tool button in tool bar")) {
        auto* window = new QMainWindow;
        scene.root.reset(window);
        QToolBar* toolBar = window->addToolBar(QStringLiteral("Tools"));
        // The tool bar creates a tool button for the added action, and widgetForAction returns
        // that button as the probe.
        scene.probe = toolBar->widgetForAction(toolBar->addAction(QStringLiteral("Go")));
    } else if (name == QLatin1String("combo box popup")) {
        auto* combo = new QComboBox;
        combo->addItem(QStringLiteral("one"));
        scene.root.reset(combo);
        // The probe is the popup's view, not the combo box itself. Its expected list starts at the
        // combo box and ends in Popup.
        scene.probe = combo->view();
    } else if (name == QLatin1String("scroll bar of list view")) {
        auto* list = new QListView;
        scene.root.reset(list);
        scene.probe = list->verticalScrollBar();
    } else if (name == QLatin1String("text browser")) {
        single(new QTextBrowser);
    } else if (name == QLatin1String("splitter")) {
        single(new QSplitter);
    } else if (name == QLatin1String("label")) {
        single(new QLabel);
    } else if (name == QLatin1String("command link button")) {
        single(new QCommandLinkButton);
    } else if (name == QLatin1String("tool button")) {
        single(new QToolButton);
    } else if (name == QLatin1String("side tab bar")) {
        single(new LoomSideTabBar);
    } else if (name == QLatin1String("meter bar")) {
        single(new LoomMeterBar);
    } else if (name == QLatin1String("suggest box")) {
        single(new LoomSuggestBox);
    } else if (name == QLatin1String("page list")) {
        single(new VYRPrivate::LoomPageList);
    } else if (name == QLatin1String("page tree")) {
        single(new VYRPrivate::LoomPageTree);
    }
    return scene;
}

// Builds a property group that holds only an icon group. An invalid name or colour leaves that
// field unset, which is how the rows tell "not given" from "given". The colour is copied channel
// by channel into the library's colour type, alpha included.
std::unique_ptr<StylePropertyGroup> iconProperties(const QVariant& name, const QColor& color)
{
    auto icon = std::make_unique<IconPropertyGroup>();
    if (name.isValid()) {
        icon->setName(name.toString());
    }
    if (color.isValid()) {
        icon->setColor(Quilt::Color::rgba(color.red(), color.green(), color.blue(), color.alpha()));
    }
    auto properties = std::make_unique<StylePropertyGroup>();
    properties->setIcon(std::move(icon));
    return properties;
}

// The lowest row with a dark pixel; -1 when there is none.
int lowestDarkRow(const QImage& image, const QRect& rect)
{
    // Scans from the bottom row upwards and returns the first row with any pixel whose grey level
    // is under 128. For black text on white, this is the lowest row with ink.
    for (int y = rect.bottom(); y >= rect.top(); --y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                return y;
            }
        }
    }
    return -1;
}
} // namespace

class tst_WidgetStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void factory_data();
    void factory();
    void pluginRefusesOtherKeys();
    void hoverOnlyWhereDrawn_data();
    void hoverOnlyWhereDrawn();
    void memberLists_data();
    void memberLists();
    void polishAttributes();
    void windowColor();
    void mnemonicsFollowAlt();
    void mnemonicFlags_data();
    void mnemonicFlags();
    void mnemonicUnderline();
    void resolveIcon_data();
    void resolveIcon();
    void factoryStyleInApplication();
    void ownPaletteChangeNotFollowed();
    void destructionClearsElementCache();
};

void tst_WidgetStyle::initTestCase()
{
    // The harness must already have installed the style as the application's style.
    QVERIFY(style());
    QCOMPARE(QApplication::style(), style());
    // The test platform plug-in must be the one loaded, because resolveIcon reads back the icon
    // name and colour it records.
    QCOMPARE(platform()->metaObject()->className(), "TestPlatformPlugin");
}

void tst_WidgetStyle::factory_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("QUILT") << QStringLiteral("QUILT");
    QTest::newRow("quilt") << QStringLiteral("quilt");
    QTest::newRow("Quilt") << QStringLiteral("Quilt");
}

// Every spelling of the key must reach the same class, and each create call must return a new
// instance.
void tst_WidgetStyle::factory()
{
    QFETCH(QString, key);
    QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Quilt")));

    // The plug-in carries its own copy of the class, so compare by name.
    std::unique_ptr<QStyle> first(QStyleFactory::create(key));
    std::unique_ptr<QStyle> second(QStyleFactory::create(key));
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(first.get() != second.get());
    const QMetaObject* meta = first->metaObject();
    QCOMPARE(meta->className(), "QuiltStyle");
    QVERIFY(first->inherits("QCommonStyle"));
    // The class info must be present and must read "false".
    const int info = meta->indexOfClassInfo("X-VYR-CustomElements");
    QVERIFY(info >= 0);
    QCOMPARE(meta->classInfo(info).value(), "false");
}

// The plug-in lists exactly one key. Its create refuses other styles' keys, a longer name, a
// leading space and the empty string, but accepts a mixed-case spelling.
void tst_WidgetStyle::pluginRefusesOtherKeys()
{
    QPluginLoader loader(QStringLiteral(QUILT_TEST_STYLE_PLUGIN_FILE));
    auto* plugin = qobject_cast<QStylePlugin*>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(plugin->metaObject()->className(), "StylePlugin");
    QCOMPARE(loader.metaData().value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray(),
             QJsonArray { QStringLiteral("Quilt") });

    for (const QString& key : { QStringLiteral("Fusion"), QStringLiteral("Windows"), QStringLiteral("quilt2"),
                                QStringLiteral(" quilt"), QString() }) {
        QVERIFY2(!plugin->create(key), qPrintable(key));
    }
    std::unique_ptr<QStyle> style(plugin->create(QStringLiteral("qUiLt")));
    QVERIFY(style);
}

// Each row lists the element types along the probe's parent chain, outermost first. A widget with
// no type of its own adds nothing, so a plain widget gives an empty list.
void tst_WidgetStyle::memberLists_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QStringList>("members");

    auto row = [](const char* name, const QStringList& members) {
        QTest::newRow(name) << QString::fromLatin1(name) << members;
    };
    row("button in group box in dialog", { "Dialog", "GroupBox", "Button" });
    row("plain widget", {});
    row("widget in main window", { "ApplicationWindow" });
    // The walk follows QObject parents across window boundaries.
    row("menu of menu bar", { "ApplicationWindow", "MenuBar", "Menu" });
    row("tool button in tool bar", { "ApplicationWindow", "ToolBar", "ToolButton" });
    row("combo box popup", { "ComboBox", "Frame", "Popup" });
    row("scroll bar of list view", { "ListView", "ScrollBar" });
    row("text browser", { "TextArea" });
    row("splitter", { "Frame" });
    row("label", { "Label" });
    row("command link button", { "Button" });
    row("tool button", { "ToolButton" });
    row("side tab bar", { "TabBar" });
    row("meter bar", { "ProgressBar" });
    row("suggest box", { "Frame" });
    row("page list", { "ListView" });
    row("page tree", { "TreeView" });
}

void tst_WidgetStyle::memberLists()
{
    QFETCH(QString, scene);
    QFETCH(QStringList, members);

    const Scene widgets = makeScene(scene);
    QVERIFY(widgets.probe);
    // The list is computed directly, before any polish has stored one.
    QCOMPARE(memberListForWidget(widgets.probe), members);

    // Polishing stores the list, replacing what was there.
    widgets.probe->setProperty(MemberListProperty, QStringList { QStringLiteral("Stale") });
    // Polish must overwrite the "Stale" entry with the computed list, even when that list is
    // empty.
    style()->polish(widgets.probe);
    QCOMPARE(widgets.probe->property(MemberListProperty).toStringList(), members);

    // A null widget gives an empty list.
    QCOMPARE(memberListForWidget(nullptr), QStringList());
}

void tst_WidgetStyle::polishAttributes()
{
    QMenu menu;
    style()->polish(&menu);
    // Translucent only where something blends it; the tests' X server has no
    // compositing manager.
    QCOMPARE(menu.testAttribute(Qt::WA_TranslucentBackground), platformComposites());

    QComboBox combo;
    combo.addItem(QStringLiteral("one"));
    QWidget* container = combo.view()->parentWidget();
    // The container is a private Qt class. Checking it by name makes the test fail plainly if the
    // view's parent turns out to be something else.
    QVERIFY(container && container->inherits("QComboBoxPrivateContainer"));
    style()->polish(container);
    QCOMPARE(container->testAttribute(Qt::WA_TranslucentBackground), platformComposites());
    QWidget* viewport = combo.view()->viewport();
    // Auto-fill is turned on first, so the check shows polish switching it off rather than it
    // never having been on. The viewport must be translucent whether or not the platform
    // composites.
    viewport->setAutoFillBackground(true);
    style()->polish(viewport);
    QVERIFY(viewport->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!viewport->autoFillBackground());

    QSpinBox spinBox;
    // The same check as for the viewport, except that a spin box must not become translucent.
    spinBox.setAutoFillBackground(true);
    style()->polish(&spinBox);
    QVERIFY(!spinBox.autoFillBackground());
    QVERIFY(!spinBox.testAttribute(Qt::WA_TranslucentBackground));

    QScrollBar scrollBar;
    // The attribute is set first so the check shows that polish clears it.
    scrollBar.setAttribute(Qt::WA_OpaquePaintEvent);
    style()->polish(&scrollBar);
    QVERIFY(!scrollBar.testAttribute(Qt::WA_OpaquePaintEvent));

    QWidget plain;
    // A plain widget is the control case: polish must leave both its auto-fill and its opacity as
    // they were.
    plain.setAutoFillBackground(true);
    style()->polish(&plain);
    QVERIFY(plain.autoFillBackground());
    QVERIFY(!plain.testAttribute(Qt::WA_TranslucentBackground));

    // A real tool tip: Qt polishes its label when it shows it.
    QWidget anchor;
    QVERIFY(showAndWait(&anchor));
    QToolTip::showText(anchor.mapToGlobal(QPoint(5, 5)), QStringLiteral("Tip"), &anchor);
    QWidget* tip = nullptr;
    // The search is retried until the tip label appears among the top-level widgets, or until the
    // wait times out.
    QTRY_VERIFY((tip = [] {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget* widget : widgets) {
            if (widget->inherits("QTipLabel")) {
                return widget;
            }
        }
        return static_cast<QWidget*>(nullptr);
    }()));
    QCOMPARE(tip->testAttribute(Qt::WA_TranslucentBackground), platformComposites());
    QToolTip::hideText();
}

void tst_WidgetStyle::windowColor()
{
    // The Active and Inactive groups both carry the ApplicationWindow colour from the fixture, and
    // the Window brushes must be solid rather than patterned.
    const QColor window = fixtureColor(QStringLiteral("ApplicationWindow"));
    const QPalette palette = QApplication::palette();
    QUILT_COMPARE_COLOR(palette.color(QPalette::Active, QPalette::Window), window);
    QUILT_COMPARE_COLOR(palette.color(QPalette::Inactive, QPalette::Window), window);
    // A disabled window's own colour, as disabled parts drawn in it take the
    // application's Window from this group.
    QUILT_COMPARE_COLOR(palette.color(QPalette::Disabled, QPalette::Window),
                        fixtureColor(QStringLiteral("ApplicationWindow:disabled")));
    QCOMPARE(palette.brush(QPalette::Window).style(), Qt::SolidPattern);
    QCOMPARE(palette.brush(QPalette::Disabled, QPalette::Window).style(), Qt::SolidPattern);

    QWidget widget;
    // A new widget gets the colour through the application palette.
    QUILT_COMPARE_COLOR(widget.palette().color(QPalette::Window), window);
}

void tst_WidgetStyle::mnemonicsFollowAlt()
{
    PaintCounter widget;
    widget.resize(60, 40);
    QVERIFY(showAndWait(&widget));
    // Key events go to the active window, so the test waits until the widget is active.
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    // Starts from hidden mnemonics. The short wait lets any repaint caused by this change pass
    // before the paints are counted.
    style()->setMnemonicsVisible(false);
    QTest::qWait(50);
    QVERIFY(!style()->mnemonicsVisible());

    // Counting starts here, so each later compare counts only repaints caused by the state
    // changes.
    widget.paints = 0;
    QTest::keyPress(&widget, Qt::Key_Alt);
    QVERIFY(style()->mnemonicsVisible());
    // Exactly one repaint follows the change.
    QTRY_COMPARE(widget.paints, 1);
    // The filter consumes nothing.
    QCOMPARE(widget.keyPresses, 1);

    // Held down, Alt repeats: no further repaint.
    QTest::keyPress(&widget, Qt::Key_Alt);
    QTest::qWait(50);
    QVERIFY(style()->mnemonicsVisible());
    QCOMPARE(widget.paints, 1);

    QTest::keyRelease(&widget, Qt::Key_Alt);
    QVERIFY(!style()->mnemonicsVisible());
    QTRY_COMPARE(widget.paints, 2);
    // A second release while the mnemonics are already hidden changes nothing and causes no
    // repaint.
    QTest::keyRelease(&widget, Qt::Key_Alt);
    QTest::qWait(50);
    QCOMPARE(widget.paints, 2);

    // Other keys leave the state alone.
    QTest::keyClick(&widget, Qt::Key_A);
    QTest::keyClick(&widget, Qt::Key_Control);
    QVERIFY(!style()->mnemonicsVisible());

    // Switching to another application while Alt is held hides them.
    QTest::keyPress(&widget, Qt::Key_Alt);
    QVERIFY(style()->mnemonicsVisible());
    QTRY_COMPARE(widget.paints, 3);
    // Sent straight to the application object, as when another application takes focus. The
    // mnemonics must be hidden without any Alt release, and one repaint must follow.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    QVERIFY(!style()->mnemonicsVisible());
    QTRY_COMPARE(widget.paints, 4);
}

void tst_WidgetStyle::mnemonicFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("expected");

    // mnemonicTextFlags keeps exactly one of the two bits whenever either was set: show when
    // visible, otherwise hide, whatever the input had. Flags with neither bit pass through
    // unchanged, and other bits are kept. For example, show|hide with visible false gives hide.
    const int show = Qt::TextShowMnemonic;
    const int hide = Qt::TextHideMnemonic;
    const int other = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
    QTest::newRow("show, hidden") << show << false << hide;
    QTest::newRow("hide, shown") << hide << true << show;
    QTest::newRow("show, shown") << show << true << show;
    QTest::newRow("hide, hidden") << hide << false << hide;
    QTest::newRow("both, shown") << (show | hide) << true << show;
    QTest::newRow("both, hidden") << (show | hide) << false << hide;
    QTest::newRow("neither, shown") << other << true << other;
    QTest::newRow("neither, hidden") << other << false << other;
    QTest::newRow("other bits kept") << (other | show) << false << (other | hide);
}

void tst_WidgetStyle::mnemonicFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, visible);
    QFETCH(int, expected);
    QCOMPARE(mnemonicTextFlags(flags, visible), expected);
}

void tst_WidgetStyle::mnemonicUnderline()
{
    QFont font = QApplication::font();
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    // The four pixels beyond the font height leave room below the baseline for the underline.
    const QRect rect(0, 0, 60, metrics.height() + 4);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);

    // "W" has no descender: whatever is painted below its baseline is the underline.
    auto lowestRow = [&](bool visible) {
        style()->setMnemonicsVisible(visible);
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        style()->drawItemText(&painter, rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette, true,
                              QStringLiteral("&W"), QPalette::WindowText);
        painter.end();
        return lowestDarkRow(image, rect);
    };
    const int hidden = lowestRow(false);
    const int shown = lowestRow(true);
    // Set back to hidden for the tests that follow.
    style()->setMnemonicsVisible(false);
    QVERIFY(hidden > 0);
    // With AlignTop, the ascent is the baseline row. Hidden mnemonics leave no ink below it, and
    // shown ones put the underline below it.
    QVERIFY2(hidden <= metrics.ascent(), qPrintable(QString::number(hidden)));
    QVERIFY2(shown > metrics.ascent(), qPrintable(QString::number(shown)));
}

void tst_WidgetStyle::resolveIcon_data()
{
    QTest::addColumn<bool>("withProperties");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("fallback");
    // Empty when the platform is not asked.
    QTest::addColumn<QString>("platformName");
    QTest::addColumn<QColor>("platformColor");
    // Invalid for a null icon.
    QTest::addColumn<QColor>("iconColor");

    const QColor none;
    const QColor transparent(Qt::transparent);
    const QColor red(Qt::red);
    const QString down = QStringLiteral("pan-down-symbolic");
    const QString close = QStringLiteral("window-close-symbolic");
    const QString left = QStringLiteral("pan-start-symbolic");
    const QString increase = QStringLiteral("list-add-symbolic");

    // The platform is asked for the properties' name when one is set, otherwise for the fallback
    // name. With no colour given, it is asked with transparent.
    QTest::newRow("no properties") << false << QVariant() << none << down << down << transparent << iconColor(down);
    QTest::newRow("name and colour") << true << QVariant(close) << red << down << close << red << iconColor(close);
    QTest::newRow("colour only") << true << QVariant() << red << increase << increase << red << iconColor(increase);
    QTest::newRow("name without colour") << true << QVariant(close) << none << QString() << close << transparent
                                         << iconColor(close);
    // Set, but empty: the fallback's theme icon, without the platform.
    QTest::newRow("empty name") << true << QVariant(QString()) << red << left << QString() << none << iconColor(left);
    QTest::newRow("nothing at all") << true << QVariant() << none << QString() << QString() << none << none;
    QTest::newRow("unknown name") << true << QVariant(QStringLiteral("no-such-icon")) << none << down
                                  << QStringLiteral("no-such-icon") << transparent << none;
}

void tst_WidgetStyle::resolveIcon()
{
    QFETCH(bool, withProperties);
    QFETCH(QVariant, name);
    QFETCH(QColor, color);
    QFETCH(QString, fallback);
    QFETCH(QString, platformName);
    QFETCH(QColor, platformColor);
    QFETCH(QColor, iconColor);

    const auto properties = iconProperties(name, color);
    // Clears what the test platform recorded, so a row where the platform is not asked reads back
    // an empty name and an invalid colour.
    platform()->setProperty("lastIconName", QString());
    platform()->setProperty("lastIconColor", QColor());

    // A row without properties passes null, so only the fallback decides the result.
    const QIcon icon = style()->resolveIcon(withProperties ? properties.get() : nullptr, fallback);

    QCOMPARE(platform()->property("lastIconName").toString(), platformName);
    QCOMPARE(platform()->property("lastIconColor").value<QColor>(), platformColor);
    // An invalid expected colour stands for a null icon.
    QCOMPARE(icon.isNull(), !iconColor.isValid());
    if (iconColor.isValid()) {
        // The centre pixel of a 16 by 16 rendering is taken as the icon's colour.
        QUILT_COMPARE_COLOR(icon.pixmap(16, 16).toImage().pixelColor(8, 8), iconColor);
    }
}

void tst_WidgetStyle::factoryStyleInApplication()
{
    const QColor window = fixtureColor(QStringLiteral("ApplicationWindow"));
    // The magenta palette is set first, so the check shows the style replacing the application
    // palette with its own when it is installed.
    QApplication::setPalette(QPalette(Qt::magenta));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Quilt")));
    QCOMPARE(QApplication::style()->metaObject()->className(), "QuiltStyle");
    // The style is a new instance from the plug-in, not the harness's own.
    QVERIFY(QApplication::style() != style());
    QUILT_COMPARE_COLOR(QApplication::palette().color(QPalette::Window), window);

    // The plug-in's style shows the mnemonic of a button's label while Alt is held.
    QPushButton button(QStringLiteral("&Wide"));
    QFont font = button.font();
    font.setPixelSize(20);
    button.setFont(font);
    button.resize(200, 60);
    QVERIFY(showAndWait(&button));
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button));

    // Where the label lies is the button's business: count the pixels in the
    // text colour, which the underline adds to.
    const QColor textColor = button.palette().color(QPalette::ButtonText);
    // Counts the pixels within a tolerance of 20 of the text colour. The underline adds to this
    // count wherever the label happens to lie.
    auto inkPixels = [&] {
        const QImage image = grabImage(&button);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += fuzzyColor(image.pixelColor(x, y), textColor, 20) ? 1 : 0;
            }
        }
        return count;
    };

    const int hidden = inkPixels();
    QVERIFY(hidden > 0);
    QTest::keyPress(&button, Qt::Key_Alt);
    QTRY_VERIFY(inkPixels() > hidden);
    QTest::keyRelease(&button, Qt::Key_Alt);
    // After release, the count must return exactly to its value with the mnemonics hidden.
    QTRY_COMPARE(inkPixels(), hidden);

    // Back to the harness's style for the rest of the program.
    auto* own = new QuiltStyle;
    // The application takes ownership of the new style. Its window colour and mnemonic state are
    // those the following tests rely on.
    QApplication::setStyle(own);
}

void tst_WidgetStyle::ownPaletteChangeNotFollowed()
{
    // Setting the style installs its palette, whose change goes out to the
    // application: making the palette again for it would only find it
    // unchanged, after every query of the palette once more.
    QApplication::setPalette(QPalette(Qt::magenta));
    QApplication::setStyle(new QuiltStyle);
    QVERIFY(QApplication::palette() != QPalette(Qt::magenta));
    // Two rounds of event processing let the palette change sent out by installation be delivered.
    // That change must run no element queries.
    const quint64 installed = Quilt::elementQueriesExecuted();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(Quilt::elementQueriesExecuted(), installed);

    // A change that a colour provider announces is followed.
    QEvent change(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    // An ApplicationPaletteChange sent directly stands for a provider's announcement. The style
    // must rebuild its palette, which runs queries, possibly later, hence the retrying check.
    QTRY_VERIFY(Quilt::elementQueriesExecuted() > installed);
}

void tst_WidgetStyle::destructionClearsElementCache()
{
    // The cache is shared by every style of the process: any style's end
    // empties it, since its elements may point at that style.
    elementCache().put(1, {});
    elementCache().put(2, {});
    // The style is made after the entries are added, and the entries survive its construction.
    // Only its destruction must clear them.
    auto other = std::make_unique<QuiltStyle>();
    QVERIFY(elementCache().contains(1));
    other.reset();
    QVERIFY(!elementCache().contains(1));
    QVERIFY(!elementCache().contains(2));
    // Clearing removes every entry, not only those that were checked.
    QCOMPARE(elementCache().size(), 0u);
}

void tst_WidgetStyle::hoverOnlyWhereDrawn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("applicationHover");
    QTest::addColumn<bool>("expected");
    // A canvas keeps whatever hover setting the application chose. A label gets no hover from the
    // style, while a button, a scroll bar and a list's viewport get it from the style alone.
    QTest::newRow("an application's canvas") << QStringLiteral("canvas") << false << false;
    QTest::newRow("a canvas the application wants hovered") << QStringLiteral("canvas") << true << true;
    QTest::newRow("a label") << QStringLiteral("label") << false << false;
    QTest::newRow("a push button") << QStringLiteral("button") << false << true;
    QTest::newRow("a scroll bar") << QStringLiteral("scrollbar") << false << true;
    QTest::newRow("a list's items") << QStringLiteral("viewport") << false << true;
}

// Hover events repaint a widget whole as the pointer enters and leaves it:
// only the widgets that the style draws differently under the pointer get
// them, and the application's own keep what it set.
void tst_WidgetStyle::hoverOnlyWhereDrawn()
{
    QFETCH(QString, kind);
    QFETCH(bool, applicationHover);
    QFETCH(bool, expected);

    QWidget window;
    QWidget* widget = nullptr;
    if (kind == QLatin1StringView("canvas")) {
        widget = new QWidget(&window);
    } else if (kind == QLatin1StringView("label")) {
        widget = new QLabel(QStringLiteral("Label"), &window);
    } else if (kind == QLatin1StringView("button")) {
        widget = new QPushButton(QStringLiteral("Button"), &window);
    } else if (kind == QLatin1StringView("scrollbar")) {
        widget = new QScrollBar(&window);
    } else {
        // The probe is the list's viewport, the widget that items are drawn in.
        widget = (new QListView(&window))->viewport();
    }
    // The attribute is set before showing, because polish during the show decides the final value.
    widget->setAttribute(Qt::WA_Hover, applicationHover);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    QCOMPARE(widget->testAttribute(Qt::WA_Hover), expected);
}

QUILT_WIDGET_TEST_MAIN(tst_WidgetStyle, standardStyleSheet())
#include "tst_widgetstyle.moc"
