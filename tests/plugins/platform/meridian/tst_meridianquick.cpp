/*
 * Checks that the meridian platform plug-in carries changes of the desktop's settings file, and of
 * a session-bus signal, into running Quick scenes. The changes covered are the default style,
 * palette colours, the animation speed factor (seen by Sashiko's timings, the style hints and the
 * controls' transitions), smooth scrolling, and the framework hints that Sashiko code sets on
 * items. main() first builds a temporary XDG home holding two CSS styles, "first" and "second", a
 * settings file naming "first", and a square icon. It then starts a private session bus, forces
 * the meridian platform and loads the registry before any test runs. Each test rewrites the file
 * and waits with QTRY_ for the change to arrive, and cleanup() restores the baseline before the
 * next test.
 */
#include "desktopsettings.h"
#include "platformplugin.h"
#include "quickelement.h"
#include "quicktestfixture.h"
#include "styleregistry.h"

#include <frameworkhints.h>
#include <themefactory.h>
#include <timings.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPluginLoader>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using QuiltTest::TemporaryXdg;

namespace
{
// Set by main() to its own TemporaryXdg before QTest runs. squareIcon() and rewrite() dereference
// it, so they must not be called earlier.
TemporaryXdg* xdg = nullptr;

// A black square among the icons of no theme.
QString squareIcon()
{
    // main() saves a 16x16 black PNG here, and adds this folder as the fallback icon search path,
    // so the icon name "quilt-test-square" also resolves to this file.
    return xdg->path() + QStringLiteral("/icons/quilt-test-square.png");
}

// A failed write marks the current test as failed, but QVERIFY returns only from this helper, so
// the calling test carries on.
void rewrite(const QByteArray& settings)
{
    QVERIFY(QuiltTest::writeDesktopSettings(*xdg, settings));
}

// One notch of the wheel over the middle of `window`.
void wheel(QQuickWindow* window)
{
    // Logical window coordinates, inside the 100x100 windows that the wheel tests create.
    const QPointF position(50, 50);
    // An angle delta of (0, -120) is one notch downwards, and the pixel delta is empty. The tests
    // expect each notch to move the content by 60.
    QWheelEvent event(position, window->mapToGlobal(position), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered synchronously: when this returns, an unanimated scroll has already moved contentY,
    // which is why the tests can compare it at once.
    QGuiApplication::sendEvent(window, &event);
}

// The settings every test starts from.
constexpr char baseline[] = "[VYR]\nquiltStyle=first\n";

// The Sashiko platform plug-in's factory, loaded as the framework loads it;
// creating it registers the maker of the framework's style hints.
Sashiko::Platform::ThemeFactory* sashikoFactory()
{
    // The loop keeps the last library path that holds the plug-in, so a later path overrides an
    // earlier one.
    QString file;
    for (const QString& path : QCoreApplication::libraryPaths()) {
        if (QFileInfo::exists(path + QStringLiteral("/sashiko/platform/libquilt-sashiko-platform.so"))) {
            file = path + QStringLiteral("/sashiko/platform/libquilt-sashiko-platform.so");
        }
    }
    // When no path matched, `file` is empty, instance() returns null, and the loader's error is
    // printed. Callers QVERIFY the result.
    QPluginLoader loader(file);
    // The loader's destructor does not unload the library, so the factory outlives `loader`.
    auto* factory = qobject_cast<Sashiko::Platform::ThemeFactory*>(loader.instance());
    if (!factory) {
        qWarning().noquote() << loader.errorString();
    }
    // Null when the plug-in could not be loaded or its root object is not a ThemeFactory.
    return factory;
}

// Reads one pixel of the window as currently rendered, which is why callers wrap it in
// QTRY_COMPARE until a frame shows a change.
QColor pixel(QQuickWindow* window, QPointF point)
{
    // The grabbed image is in device pixels.
    const QImage image = window->grabWindow();
    // Logical coordinates are scaled to device pixels: at a ratio of 2, point (20, 15) reads pixel
    // (40, 30).
    return image.pixelColor((point * image.devicePixelRatio()).toPoint());
}

// The centre of the item in scene coordinates. For a window's content these are window
// coordinates, which is what pixel() expects.
QPointF sceneCentre(const QQuickItem* item)
{
    // The centre of the bounding rect is in item coordinates, so it is mapped to the scene before
    // pixel() can use it.
    return item->mapToScene(item->boundingRect().center());
}

// `name` is a property alias on the root document, such as "button". The result is null when the
// property is missing or does not hold an item.
QQuickItem* item(const std::unique_ptr<QObject>& root, const char* name)
{
    return root->property(name).value<QQuickItem*>();
}
} // namespace

// QTest runs these slots in declaration order and calls cleanup() after each test function (and
// after each data row).
class TestMeridianQuick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Confirms that the QUILT_FORCE_PLATFORM set in main() took effect, so that every test
    // exercises the meridian plug-in.
    void initTestCase() { QCOMPARE(Quilt::StyleRegistry::instance()->platform()->name(), QStringLiteral("meridian")); }

    // Every test leaves the desktop's settings as it found them.
    void cleanup()
    {
        // The baseline has no speed or smooth-scroll keys, and the next lines show that their
        // absence means 1.0 and on.
        rewrite(baseline);
        const auto platform = Quilt::StyleRegistry::instance()->platform();
        // The platform notices the file change asynchronously, so each value is waited for. This
        // keeps a test's settings from leaking into the next test.
        QTRY_COMPARE(platform->defaultStyleName(), QStringLiteral("first"));
        QTRY_COMPARE(platform->animationSpeedMultiplier(), 1.0);
        QTRY_VERIFY(platform->smoothScroll());
    }

    // In "first" a Box has background #ff0000, and in "second" it has #0000ff. Both the outer Box
    // and the nested one read the current style.
    void runningSceneRestyles()
    {
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
Item {
    property color colour: Quilt.Style.properties.background.color
    Quilt.Element.type: "Box"
    Item {
        objectName: "inner"
        property color colour: Quilt.Style.properties.background.color
        Quilt.Element.type: "Box"
        Quilt.StyledRectangle { width: 10; height: 10 }
    }
})");
        QVERIFY(root);
        auto* inner = root->findChild<QObject*>(QStringLiteral("inner"));
        // With the baseline, "first" is the default style.
        QCOMPARE(root->property("colour").value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(inner->property("colour").value<QColor>(), QColor(255, 0, 0));

        rewrite("[VYR]\nquiltStyle=second\n");
        // The wait is on the outer item. The inner one is then compared at once, so the same
        // restyle must already have reached it.
        QTRY_COMPARE(root->property("colour").value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(inner->property("colour").value<QColor>(), QColor(0, 0, 255));

        rewrite("[VYR]\nquiltStyle=first\n");
        // Switching back also works on a scene that has already restyled once.
        QTRY_COMPARE(inner->property("colour").value<QColor>(), QColor(255, 0, 0));
    }

    // The scheme rewritten in the settings file recolours items on its own.
    // On a palette change, the provider's filter on the application,
    // installed after the style's (the usual order), drops its colours
    // before the style reads them again.
    void paletteChangeRecolours()
    {
        // In "first", Desktop's background is the palette colour custom(loompalette, active,
        // window, background, normal), so it follows the [Colors:Window] group of the settings
        // file.
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
Item {
    property color colour: Quilt.Style.properties.background.color
    Quilt.Element.type: "Desktop"
})");
        QVERIFY(root);
        // With no [Colors:Window] group in the file, the value is #eff0f1.
        QCOMPARE(root->property("colour").value<QColor>(), QColor(0xef, 0xf0, 0xf1));
        rewrite("[VYR]\nquiltStyle=first\n[Colors:Window]\nBackgroundNormal=#202326\n");
        // Only the file changed, with no palette call, yet the item recolours.
        QTRY_COMPARE(root->property("colour").value<QColor>(), QColor(0x20, 0x23, 0x26));
        // The file is rewritten, and then the palette change comes before the platform may have
        // noticed the new file.
        rewrite("[VYR]\nquiltStyle=first\n[Colors:Window]\nBackgroundNormal=#303336\n");
        QGuiApplication::setPalette(QPalette(Qt::darkGray));
        // setPalette delivers its change event synchronously, so this plain QCOMPARE checks that
        // the style's re-read during that event already gets #303336, and not the stale #202326 or
        // the dark grey palette.
        QCOMPARE(root->property("colour").value<QColor>(), QColor(0x30, 0x33, 0x36));
    }

    // The four Sashiko durations are 50, 100, 200 and 400 at factor 1, and scale with
    // AnimationDurationFactor: at 0.5 they are 25, 50, 100 and 200.
    void animationSpeedReachesSashiko()
    {
        auto* factory = sashikoFactory();
        QVERIFY(factory);
        QObject object;
        // The timings are parented to the local `object`, so they are deleted when the test
        // returns.
        auto* timings = factory->createTimings(&object);
        auto durations = [timings] {
            return QList<int> { timings->veryShortDuration(), timings->shortDuration(), timings->longDuration(),
                                timings->veryLongDuration() };
        };
        QCOMPARE(durations(), QList<int>({ 50, 100, 200, 400 }));
        rewrite("[VYR]\nquiltStyle=first\nAnimationDurationFactor=0\n");
        // A factor of 0 turns every duration to 0.
        QTRY_COMPARE(durations(), QList<int>({ 0, 0, 0, 0 }));
        rewrite("[VYR]\nquiltStyle=first\nAnimationDurationFactor=0.5\n");
        QTRY_COMPARE(durations(), QList<int>({ 25, 50, 100, 200 }));
        rewrite("[VYR]\nquiltStyle=first\n");
        // Removing the key restores factor 1.
        QTRY_COMPARE(durations(), QList<int>({ 50, 100, 200, 400 }));
    }

    // The style hints expose the same factor as it stands: 0, then 0.5, then 1.0 again once the
    // key is gone.
    void animationSpeedReachesStyleHints()
    {
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
QtObject {
    property real speed: Quilt.StyleHints.animationSpeedMultiplier
})");
        QVERIFY(root);
        QCOMPARE(root->property("speed").toDouble(), 1.0);
        rewrite("[VYR]\nquiltStyle=first\nAnimationDurationFactor=0\n");
        QTRY_COMPARE(root->property("speed").toDouble(), 0.0);
        rewrite("[VYR]\nquiltStyle=first\nAnimationDurationFactor=0.5\n");
        QTRY_COMPARE(root->property("speed").toDouble(), 0.5);
        rewrite("[VYR]\nquiltStyle=first\n");
        QTRY_COMPARE(root->property("speed").toDouble(), 1.0);
    }

    // One notch moves the content by 60. The test tells a smooth scroll from an immediate one by
    // checking right after the event whether contentY has already reached its target.
    void smoothScrollingFollowsSettingsAndBus()
    {
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
Window {
    width: 100; height: 100
    visible: true
    property alias flickable: flickable
    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: 10000
        Quilt.WheelHandler { target: flickable }
    }
})");
        QVERIFY(root);
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* flickable = root->property("flickable").value<QObject*>();
        auto contentY = [flickable] {
            return flickable->property("contentY").toDouble();
        };

        // Smooth: the move is animated.
        wheel(window);
        // Straight after the event, an animated scroll has not yet reached 60. QTRY then waits for
        // it to settle there.
        QVERIFY(contentY() < 60);
        QTRY_COMPARE(contentY(), 60.0);

        // Off in the settings: the move is immediate.
        const auto platform = Quilt::StyleRegistry::instance()->platform();
        // The spy counts the platform's changes. A change only shows on the next wheel event, so
        // the spy is the way to know the new setting has been applied.
        QSignalSpy spy(platform.get(), &Quilt::PlatformPlugin::smoothScrollChanged);
        rewrite("[VYR]\nquiltStyle=first\nSmoothScroll=false\n");
        // One emission means that the file's SmoothScroll=false has been read.
        QTRY_COMPARE(spy.size(), 1);
        wheel(window);
        // No wait: with smooth scrolling off, the move from 60 to 120 happens while the event is
        // delivered.
        QCOMPARE(contentY(), 120.0);

        // On again from the bus.
        QDBusMessage message = QDBusMessage::createSignal(
            QStringLiteral("/SmoothScroll"), QStringLiteral("org.vyr.SmoothScroll"), QStringLiteral("notifyChange"));
        // The bool argument of the bus signal is the new setting.
        message << true;
        // Sent on the private session bus that main() started, which the platform listens to.
        QVERIFY(QDBusConnection::sessionBus().send(message));
        QTRY_COMPARE(spy.size(), 2);
        wheel(window);
        // Animated again: the move from 120 to 180 is still under way straight after the event.
        QVERIFY(contentY() < 180);
        QTRY_COMPARE(contentY(), 180.0);
    }

    // Controls on screen take the new style's sizes and colours when the
    // desktop names another style, and the old ones when it names it again.
    void runningControlsRestyle()
    {
        // In "first", a Button is 60 px wide with 5 px side padding and red. In "second", it is 70
        // px wide with 15 px padding and blue.
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
import org.vyr.quilt
Window {
    width: 100; height: 100
    visible: true
    color: "white"
    property alias button: button
    Button { id: button }
})");
        QVERIFY(root);
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* button = item(root, "button");
        // A point inside the 60x30 button at the window's top-left corner, away from its edges.
        const QPointF inside(20, 15);
        QCOMPARE(button->property("leftPadding").toDouble(), 5.0);
        // QTRY, because the first frame with the button may not have been rendered yet.
        QTRY_COMPARE(pixel(window, inside), QColor(255, 0, 0));

        rewrite("[VYR]\nquiltStyle=second\n");
        QTRY_COMPARE(button->property("leftPadding").toDouble(), 15.0);
        // A plain compare: the width comes with the same restyle that has just changed the
        // padding.
        QCOMPARE(button->width(), 70.0);
        QTRY_COMPARE(pixel(window, inside), QColor(0, 0, 255));

        rewrite(baseline);
        QTRY_COMPARE(button->property("leftPadding").toDouble(), 5.0);
        // Back to "first": width, padding and colour all return.
        QCOMPARE(button->width(), 60.0);
        QTRY_COMPARE(pixel(window, inside), QColor(255, 0, 0));
    }

    // The speed factor of each row is written as it stands into the file. The expected values are
    // the durations after the change.
    void animationSpeedReachesControls_data()
    {
        QTest::addColumn<QByteArray>("factor");
        QTest::addColumn<int>("stackDuration");
        QTest::addColumn<int>("drawerDuration");
        QTest::addColumn<QList<int>>("sashikoDurations");
        // The drawer's slide keeps its velocity at every speed but 0, where
        // it takes no time.
        QTest::newRow("off") << QByteArray("0") << 0 << 0 << QList<int> { 0, 0, 0, 0 };
        // Stack 400 x 0.5 = 200, while the drawer stays at -1. Sashiko's durations are halved.
        QTest::newRow("half") << QByteArray("0.5") << 200 << -1 << QList<int> { 25, 50, 100, 200 };
        // 400 x 1.25 = 500 for the stack. Sashiko's 50 x 1.25 = 62.5 comes out as 62.
        QTest::newRow("slower") << QByteArray("1.25") << 500 << -1 << QList<int> { 62, 125, 250, 500 };
        // An infinite factor gives the same durations as 0.
        QTest::newRow("infinite") << QByteArray("inf") << 0 << 0 << QList<int> { 0, 0, 0, 0 };
    }

    // One change of the file reaches the stack view's transitions, the
    // drawer's and Sashiko's durations of the same scene, and both controls
    // still end their transitions where they belong.
    void animationSpeedReachesControls()
    {
        // One row of the data table above.
        QFETCH(QByteArray, factor);
        QFETCH(int, stackDuration);
        QFETCH(int, drawerDuration);
        QFETCH(QList<int>, sashikoDurations);

        auto* factory = sashikoFactory();
        QVERIFY(factory);
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
import org.vyr.quilt
Window {
    width: 200; height: 200
    visible: true
    property alias stack: stack
    property alias drawer: drawer
    function pushPage() { stack.push(page) }
    Component { id: page; Rectangle { color: "green" } }
    StackView { id: stack; anchors.fill: parent; initialItem: Item {} }
    Drawer { id: drawer; width: 50; height: 200 }
})");
        QVERIFY(root);
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* stack = item(root, "stack");
        QObject* drawer = root->property("drawer").value<QObject*>();
        // The timings are parented to the stack, so they go with the scene.
        auto* timings = factory->createTimings(stack);
        auto sashiko = [timings] {
            return QList<int> { timings->veryShortDuration(), timings->shortDuration(), timings->longDuration(),
                                timings->veryLongDuration() };
        };
        // The first animation of each transition; a transition makes its
        // animations when it first runs.
        auto animation = [](QObject* owner, const char* transition) -> QObject* {
            // The transition named by `transition`, as a property of the StackView or Drawer. It
            // is null when the property is unset.
            auto* object = owner->property(transition).value<QObject*>();
            if (!object) {
                return nullptr;
            }
            // Creates the transition's deferred animations now, so the list below is not empty
            // before the transition first runs.
            qmlExecuteDeferred(object);
            const QQmlListReference list(object, "animations");
            // Null when the transition has no animations. The QVERIFY below then fails the test.
            return list.count() > 0 ? list.at(0) : nullptr;
        };
        QObject* pushEnter = animation(stack, "pushEnter");
        QObject* popExit = animation(stack, "popExit");
        QObject* enter = animation(drawer, "enter");
        QObject* exit = animation(drawer, "exit");
        QVERIFY(pushEnter && popExit && enter && exit);
        // The durations at the baseline factor of 1.
        QCOMPARE(pushEnter->property("duration").toInt(), 400);
        QCOMPARE(enter->property("duration").toInt(), -1);
        QCOMPARE(sashiko(), QList<int>({ 50, 100, 200, 400 }));

        // For the "half" row the file reads AnimationDurationFactor=0.5.
        rewrite("[VYR]\nquiltStyle=first\nAnimationDurationFactor=" + factor + "\n");
        // The wait is on Sashiko's durations, which mark that the platform has read the file.
        // After that, all the controls' durations are compared at once.
        QTRY_COMPARE(sashiko(), sashikoDurations);
        QCOMPARE(pushEnter->property("duration").toInt(), stackDuration);
        QCOMPARE(popExit->property("duration").toInt(), stackDuration);
        QCOMPARE(enter->property("duration").toInt(), drawerDuration);
        QCOMPARE(exit->property("duration").toInt(), drawerDuration);

        QVERIFY(QMetaObject::invokeMethod(root.get(), "pushPage"));
        // Waits for the push transition to end, whatever its duration.
        QTRY_VERIFY(!stack->property("busy").toBool());
        auto* current = stack->property("currentItem").value<QQuickItem*>();
        QVERIFY(current);
        // Even with zero durations, the pushed page ends fully in place and opaque.
        QCOMPARE(current->x(), 0.0);
        QCOMPARE(current->opacity(), 1.0);

        QVERIFY(QMetaObject::invokeMethod(drawer, "open"));
        // The drawer must reach its open state.
        QTRY_VERIFY(drawer->property("opened").toBool());
        QCOMPARE(drawer->property("position").toDouble(), 1.0);
        // The 50 px drawer opens fully, from the left edge.
        QCOMPARE(drawer->property("x").toDouble(), 0.0);
        QVERIFY(QMetaObject::invokeMethod(drawer, "close"));
        // Closing ends with the drawer hidden, at position 0.
        QTRY_VERIFY(!drawer->property("visible").toBool());
        QCOMPARE(drawer->property("position").toDouble(), 0.0);
    }

    // Wheel scrolling of a scroll view, switched by the bus and then by the
    // file, which overrides what the bus set.
    void smoothScrollingOfScrollView()
    {
        // A ScrollView with the style module, in place of a bare Flickable. Its content item is
        // the Flickable that scrolls.
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
import org.vyr.quilt
Window {
    width: 100; height: 100
    visible: true
    property alias view: view
    ScrollView {
        id: view
        anchors.fill: parent
        Item { implicitWidth: 50; implicitHeight: 10000 }
    }
})");
        QVERIFY(root);
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The ScrollView's contentItem is the Flickable whose contentY moves.
        auto* flickable = item(root, "view")->property("contentItem").value<QObject*>();
        QVERIFY(flickable);
        auto contentY = [flickable] {
            return flickable->property("contentY").toDouble();
        };
        const auto platform = Quilt::StyleRegistry::instance()->platform();
        // Each change of the setting, whether from the bus or the file, adds one emission. The
        // counts 1, 2 and 3 below mark the steps.
        QSignalSpy spy(platform.get(), &Quilt::PlatformPlugin::smoothScrollChanged);
        // Sends the same bus signal as the previous test, with `smooth` as its argument. Returns
        // false when the message could not be sent.
        auto notifyChange = [](bool smooth) {
            QDBusMessage message
                = QDBusMessage::createSignal(QStringLiteral("/SmoothScroll"), QStringLiteral("org.vyr.SmoothScroll"),
                                             QStringLiteral("notifyChange"));
            message << smooth;
            return QDBusConnection::sessionBus().send(message);
        };

        wheel(window);
        // The smooth baseline animates the first notch.
        QVERIFY(contentY() < 60);
        QTRY_COMPARE(contentY(), 60.0);

        QVERIFY(notifyChange(false));
        QTRY_COMPARE(spy.size(), 1);
        wheel(window);
        // Turned off by the bus, the next notch is immediate: 60 + 60 = 120.
        QCOMPARE(contentY(), 120.0);

        // The bus wrote nothing to the file: a change of the key there wins.
        rewrite("[VYR]\nquiltStyle=first\nSmoothScroll=true\n");
        // The file's SmoothScroll=true takes effect although the bus last said false.
        QTRY_COMPARE(spy.size(), 2);
        wheel(window);
        // Animated again, from 120 towards 180.
        QVERIFY(contentY() < 180);
        QTRY_COMPARE(contentY(), 180.0);

        rewrite("[VYR]\nquiltStyle=first\nSmoothScroll=false\n");
        QTRY_COMPARE(spy.size(), 3);
        wheel(window);
        // Turned off by the file, the notch lands at once on 240.
        QCOMPARE(contentY(), 240.0);
    }

    // What Sashiko code sets as an item's style hints shows on the control:
    // tick marks under a slider, the alternate colour on odd rows, a scroll
    // view's frame and a combo box's icon, themed and tinted by the desktop.
    void sashikoHintsReachControls()
    {
        // Loading the factory registers the maker of FrameworkHints, which hintsFor() below relies
        // on.
        QVERIFY(sashikoFactory());
        QQmlEngine engine;
        auto root = QuiltQuickTest::createObject(&engine, R"(
import org.vyr.quilt
Window {
    width: 200; height: 200
    visible: true
    color: "white"
    property alias slider: slider
    property alias list: list
    property alias view: view
    property alias combo: combo
    Slider { id: slider; width: 200; height: 40; to: 100 }
    ListView {
        id: list
        y: 50; width: 200; height: 40
        model: 2
        delegate: ItemDelegate { width: 200; height: 20 }
    }
    ScrollView { id: view; y: 100; width: 100; height: 50 }
    ComboBox { id: combo; y: 160; width: 200; height: 30; model: ["one"] }
})");
        QVERIFY(root);
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* slider = item(root, "slider");
        auto* list = item(root, "list");
        auto* view = item(root, "view");
        auto* combo = item(root, "combo");
        QList<QQuickItem*> rows;
        for (int index : { 0, 1 }) {
            QQuickItem* row = nullptr;
            // Both delegates exist, since the list is 40 high and each row is 20.
            QVERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index)));
            QVERIFY(row);
            rows << row;
        }
        QQuickItem* icon = nullptr;
        // The icon is the Icon child of the combo box that is not its indicator. If there are
        // several, the last one wins.
        for (auto* child : combo->childItems()) {
            if (child->inherits("Quilt::Quick::Icon") && child != combo->property("indicator").value<QQuickItem*>()) {
                icon = child;
            }
        }
        QVERIFY(icon);

        // The second of three tick marks (step 50 over 0 to 100), below the
        // groove and clear of the handle.
        const QPointF tick(100, 25);
        // Points inside the first row (y 50 to 70), the second row (70 to 90) and the scroll view
        // (y 100 to 150).
        const QPointF firstRow(100, 60);
        const QPointF secondRow(100, 80);
        const QPointF frame(50, 125);
        const QColor white(255, 255, 255);
        // QTRY waits for a frame in which the rows are drawn. Before any hint is set, every point
        // shows white: the window, ItemDelegate and ScrollView are all white.
        QTRY_COMPARE(pixel(window, secondRow), white);
        QCOMPARE(pixel(window, tick), white);
        QCOMPARE(pixel(window, frame), white);
        // With no icon name or source, the combo box's icon is hidden.
        QVERIFY(!icon->isVisible());

        using Sashiko::Platform::FrameworkHints;
        // A step of 50 over the range 0 to 100 gives ticks at 0, 50 and 100, and `tick` lies on
        // the middle one.
        FrameworkHints::hintsFor(slider)->setTickMarkStepSize(50);
        for (auto* row : rows) {
            // Both rows get the hint, but only the second (odd) row turns green. The first row
            // stays white, as checked below.
            FrameworkHints::hintsFor(row)->setUseAlternateBackgroundColor(true);
        }
        // The frame hint selects the ScrollView.framed-background rule, whose background is
        // #0000ff.
        FrameworkHints::hintsFor(view)->setShowFramedBackground(true);
        // The name is found through the fallback search path, and the black square is drawn in the
        // combo box's icon-color, #ff00ff.
        FrameworkHints::hintsFor(combo)->setIconName(QStringLiteral("quilt-test-square"));

        // #ff00ff is the colour of the "Slider TickMark" rule.
        QTRY_COMPARE(pixel(window, tick), QColor(255, 0, 255));
        QCOMPARE(pixel(window, secondRow), QColor(0, 255, 0));
        QCOMPARE(pixel(window, firstRow), white);
        QCOMPARE(pixel(window, frame), QColor(0, 0, 255));
        QVERIFY(icon->isVisible());
        // Black square, tinted by icon-color, so the centre reads magenta.
        QTRY_COMPARE(pixel(window, sceneCentre(icon)), QColor(255, 0, 255));
        // A file is shown as it is.
        FrameworkHints::hintsFor(combo)->setIconName(QString());
        // The name is cleared first, so that only the file names the icon. An icon given by source
        // keeps its own black colour.
        FrameworkHints::hintsFor(combo)->setIconSource(QUrl::fromLocalFile(squareIcon()));
        QVERIFY(icon->isVisible());
        QTRY_COMPARE(pixel(window, sceneCentre(icon)), QColor(0, 0, 0));

        // And back.
        FrameworkHints::hintsFor(slider)->setTickMarkStepSize(0);
        // Only the second row is reset, and the first shows white either way.
        FrameworkHints::hintsFor(rows.at(1))->setUseAlternateBackgroundColor(false);
        FrameworkHints::hintsFor(view)->setShowFramedBackground(false);
        // With both name and source empty, the icon hides again.
        FrameworkHints::hintsFor(combo)->setIconSource(QUrl());
        QTRY_COMPARE(pixel(window, tick), white);
        QCOMPARE(pixel(window, secondRow), white);
        QCOMPARE(pixel(window, frame), white);
        QVERIFY(!icon->isVisible());
    }
};

int main(int argc, char** argv)
{
    // Lives until main() returns, so the temporary home outlasts every test. `xdg` points at it
    // for the helpers.
    TemporaryXdg temporary;
    xdg = &temporary;
    QuiltTest::isolateSystemSettings(temporary);
    // A private bus, so the signals the tests send reach only this process's platform. The run is
    // fatal without it.
    QuiltTest::PrivateSessionBus bus;
    if (!bus.isRunning()) {
        qFatal("dbus-daemon did not start");
    }
    // "first" has a rule for every element the tests draw. "second" has rules only for Box and
    // Button, which are the elements the restyle tests switch.
    const QByteArray first = R"(
Box { background-color: #ff0000; }
Desktop { background-color: custom(loompalette, active, window, background, normal); }
Button { width: 60px; height: 30px; padding: 0px 5px; background-color: #ff0000; }
Slider { height: 4px; background-color: #c0c0c0; }
Slider Handle { width: 10px; height: 10px; background-color: #404040; }
Slider TickMark { width: 4px; height: 6px; background-color: #ff00ff; }
ItemDelegate { background-color: #ffffff; }
ItemDelegate.alternating-colors { background-color: #00ff00; }
ScrollView { background-color: #ffffff; }
ScrollView.framed-background { background-color: #0000ff; }
ComboBox { icon-size: 16px; icon-color: #ff00ff; }
)";
    const QByteArray second = R"(
Box { background-color: #0000ff; }
Button { width: 70px; height: 30px; padding: 0px 15px; background-color: #0000ff; }
)";
    const QString icons = QFileInfo(squareIcon()).path();
    // 16x16, the icon-size that "first" gives the combo box.
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::black);
    // Every fixture file must exist before the application and the registry start. Any failure
    // ends the run.
    if (!QuiltQuickTest::writeCssStyle(temporary, QStringLiteral("first"), first)
        || !QuiltQuickTest::writeCssStyle(temporary, QStringLiteral("second"), second)
        || !QuiltTest::writeDesktopSettings(temporary, baseline) || !QDir().mkpath(icons)
        || !square.save(squareIcon())) {
        qFatal("Could not write the fixture");
    }
    // These variables are set before QGuiApplication and the registry load, which are when they
    // are read.
    qputenv("QUILT_FORCE_PLATFORM", "meridian");
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    // With no QUILT_STYLE_NAME, the settings file's quiltStyle chooses the default style, which is
    // what the restyle tests rewrite.
    qunsetenv("QUILT_STYLE_NAME");
    // Only the fixture's styles and no installed default sheet.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(temporary.path() + QStringLiteral("/no-data-dirs")));

    QGuiApplication app(argc, argv);
    // This lets the themed name "quilt-test-square" resolve without any icon theme installed.
    QIcon::setFallbackSearchPaths({ icons });
    // Loaded once the application exists and before any test runs, so that initTestCase can ask
    // for the platform.
    Quilt::StyleRegistry::instance()->load();
    TestMeridianQuick test;
    const int result = QTest::qExec(&test, argc, argv);
    // Called after the tests, before the application and the libraries are torn down.
    QuiltQuickTest::pinLoadedLibraries();
    return result;
}
#include "tst_meridianquick.moc"
