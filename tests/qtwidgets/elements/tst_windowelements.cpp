/*
 * Tests the style's window-level elements: title bars, MDI sub-windows, dock widget title areas,
 * splitters, scroll-area corners, rubber bands, size grips and tool tips. The expected rectangles
 * are worked out from the fixture sheet's sizes. Title bars are both painted and measured.
 * paintedTitleBar draws CC_TitleBar, then looks up in the element cache, with the same request,
 * the element that drawing left there, so that its layout and hints can be inspected. init empties
 * that cache before each test, so lookups only find elements the current test made. Colours are
 * matched loosely against fixture colours, the sheet's text colour and theme icon colours.
 */
#include <QAbstractButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRubberBand>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QVBoxLayout>

#include "dispatch/elementdispatch.h"
#include "style/abstractelement.h"
#include "style/elementcache.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::fixtureColor;
using QuiltWidgetTest::iconColor;
using namespace ElementDispatch;

namespace
{
// The same colour as the "color" of the TitleBar and DockWidget rules. Finding it in an image
// shows that title text was drawn there.
const QColor TextColor(0xf0, 0xb0, 0x10);

QByteArray styleSheet()
{
    // Sizes the later tests compute with. Title bars are 24 high, with padding 4 and spacing 2.
    // Their 16 px buttons sit at the end, and the close button's icon is replaced. The dock title
    // has a 2 px border, padding 2 and 14 px buttons. Splitters are 7 wide, and tool tips have 1
    // px borders at the top and bottom only.
    return QuiltWidgetTest::standardStyleSheet() + R"(
ScrollBar { width: 12px; height: 12px; }
TitleBar {
    height: 24px;
    padding: 4px;
    spacing: 2px;
    color: #f0b010;
    icon-size: 16px;
    icon-alignment-horizontal: start;
    icon-alignment-vertical: center;
    icon-alignment-order: -1;
    text-alignment-horizontal: start;
    text-alignment-vertical: center;
}
TitleBar MinimizeButton, TitleBar MaximizeButton, TitleBar CloseButton, TitleBar SystemMenu,
TitleBar HelpButton, TitleBar ShadeButton {
    width: 16px;
    height: 16px;
    layout-alignment-horizontal: end;
    layout-alignment-vertical: center;
}
TitleBar CloseButton { icon-name: pan-up-symbolic; }
TitleBar NormalButton { width: 18.6px; }
DockWidget {
    border: 2px solid #c02080;
    padding: 2px;
    spacing: 2px;
    color: #f0b010;
    text-alignment-horizontal: start;
    text-alignment-vertical: center;
}
DockWidget CloseButton, DockWidget FloatButton {
    width: 14px;
    height: 14px;
    layout-alignment-horizontal: end;
    layout-alignment-vertical: center;
}
Splitter { width: 7px; }
ToolTip { border-top: 1px solid #c02080; border-bottom: 1px solid #c02080; }
SmallIconSize { width: 16px; height: 16px; }
)";
}

// A shorthand for the style the test harness provides.
QuiltStyle* quiltStyle()
{
    return QuiltWidgetTest::style();
}

// The type's colour, or its hovered colour where the pointer happens to be.
bool isColorOf(const QColor& color, const char* type)
{
    const QString name = QString::fromLatin1(type);
    // The hovered colour is also accepted, because a grabbed widget may happen to lie under the
    // pointer.
    return QuiltWidgetTest::fuzzyColor(color, fixtureColor(name))
        || QuiltWidgetTest::fuzzyColor(color, fixtureColor(name + QStringLiteral(":hover")));
}

// A 200 x 24 bar matches the sheet's title bar height. The flags decide which buttons get a place,
// and the states become hints on the element.
QStyleOptionTitleBar titleBarOption(Qt::WindowFlags flags, Qt::WindowStates states = Qt::WindowNoState)
{
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 200, 24);
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("Window");
    option.icon = QIcon::fromTheme(QStringLiteral("pan-down-symbolic"));
    option.titleBarFlags = flags;
    option.titleBarState = int(states);
    return option;
}

// Paints first, so that the style builds and caches the element. It then asks the cache with the
// same request that drawing used, including the option's address and no widget, so callers must
// pass the option object that was painted.
std::shared_ptr<AbstractElement> paintedTitleBar(const QStyleOptionTitleBar& option, QImage* image = nullptr)
{
    const QImage painted = QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        quiltStyle()->drawComplexControl(QStyle::CC_TitleBar, &option, painter, nullptr);
    });
    if (image) {
        *image = painted;
    }
    return cachedElement({ DrawComplexControl, QStyle::CC_TitleBar, &option, nullptr, {} });
}

QRect titleBarRect(const QStyleOptionTitleBar& option, QStyle::SubControl control)
{
    return quiltStyle()->subControlRect(QStyle::CC_TitleBar, &option, control, nullptr);
}

// These flags give a title bar with an icon, a title and the system menu, minimize, maximize and
// close buttons.
const Qt::WindowFlags UsualFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
    | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
} // namespace

// Title bars, dock widgets, rubber bands, scroll-area corners, size grips,
// splitters and tool tips.
class tst_WindowElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void titleBarPlaces_data();
    void titleBarPlaces();
    void titleBarWithoutTitle();
    void titleBarIcons();
    void titleBarMetrics();
    void mdiSubWindow();

    void dockWidget_data();
    void dockWidget();
    void dockWidgetRequests();

    void smallWidgets();
    void toolTip();

    void application();
};

void tst_WindowElements::init()
{
    // Empties the cache before each test, so a lookup cannot return an element left by an earlier
    // test.
    elementCache().clear();
}

void tst_WindowElements::titleBarPlaces_data()
{
    QTest::addColumn<int>("states");
    QTest::addColumn<QStringList>("hints");

    // The last element in the chain must carry exactly these hints: none for a normal window, one
    // naming the state otherwise.
    QTest::newRow("normal") << int(Qt::WindowNoState) << QStringList();
    QTest::newRow("maximized") << int(Qt::WindowMaximized) << QStringList { QStringLiteral("maximized") };
    QTest::newRow("minimized") << int(Qt::WindowMinimized) << QStringList { QStringLiteral("minimized") };
}

void tst_WindowElements::titleBarPlaces()
{
    QFETCH(int, states);
    QFETCH(QStringList, hints);

    const QStyleOptionTitleBar option = titleBarOption(UsualFlags, Qt::WindowStates(states));
    const auto element = paintedTitleBar(option);
    QVERIFY(element);
    QCOMPARE(element->elementChain().last()->hints(), hints);
    // UsualFlags produce six places in the layout.
    QCOMPARE(element->subElementLayout().keys().size(), 6);

    // The buttons in their order at the end, the title after the icon at
    // the start.
    const QRect icon = element->subElementLayout().value(QStringLiteral("Icon")).rect.toRect();
    const QRect label = titleBarRect(option, QStyle::SC_TitleBarLabel);
    const QRect minimize = titleBarRect(option, QStyle::SC_TitleBarMinButton);
    const QRect maximize = titleBarRect(option, QStyle::SC_TitleBarMaxButton);
    const QRect close = titleBarRect(option, QStyle::SC_TitleBarCloseButton);
    const QRect menu = titleBarRect(option, QStyle::SC_TitleBarSysMenu);
    // The 4 px padding puts the icon at (4, 4). Centring 16 px in 24 also gives (24 - 16) / 2 = 4.
    QCOMPARE(icon, QRect(4, 4, 16, 16));
    // The title starts after the padding, the icon and one spacing: 4 + 16 + 2 = 22.
    QCOMPARE(label.left(), 4 + 16 + 2);
    // The title is measured: its place ends where the text does.
    QVERIFY(label.width() > 20);
    QVERIFY(label.right() < minimize.left());
    // (The end group counts a spacing after each of its items.)
    QCOMPARE(menu, QRect(200 - 4 - 2 - 16, 4, 16, 16));
    // right() + 1 is the exclusive edge, so each pair of neighbours is exactly one spacing of 2
    // apart.
    QCOMPARE(close.right() + 1 + 2, menu.left());
    QCOMPARE(maximize.right() + 1 + 2, close.left());
    QCOMPARE(minimize.right() + 1 + 2, maximize.left());
    // Neither the normal button nor the help button gets a place, in any of the three states.
    QCOMPARE(titleBarRect(option, QStyle::SC_TitleBarNormalButton), QRect());
    QCOMPARE(titleBarRect(option, QStyle::SC_TitleBarContextHelpButton), QRect());

    // The shade hint adds a shade button, and the unshade control is given the same rect.
    const QStyleOptionTitleBar shaded = titleBarOption(UsualFlags | Qt::WindowShadeButtonHint);
    QVERIFY(!titleBarRect(shaded, QStyle::SC_TitleBarShadeButton).isEmpty());
    QCOMPARE(titleBarRect(shaded, QStyle::SC_TitleBarUnshadeButton),
             titleBarRect(shaded, QStyle::SC_TitleBarShadeButton));
}

void tst_WindowElements::titleBarWithoutTitle()
{
    // Without WindowTitleHint there is no text place, no text colour is painted, and the label
    // rect is empty.
    const QStyleOptionTitleBar option = titleBarOption(Qt::WindowCloseButtonHint);
    QImage image;
    const auto element = paintedTitleBar(option, &image);
    QVERIFY(!element->subElementLayout().contains(QStringLiteral("Text")));
    QVERIFY(!QuiltWidgetTest::containsColor(image, option.rect, TextColor, 40));
    QCOMPARE(titleBarRect(option, QStyle::SC_TitleBarLabel), QRect());
}

void tst_WindowElements::titleBarIcons()
{
    const QStyleOptionTitleBar option = titleBarOption(UsualFlags);
    QImage image;
    paintedTitleBar(option, &image);
    // (1, 1) lies inside the padding, so it shows the title bar's own background.
    QVERIFY(isColorOf(colorAt(image, QPoint(1, 1)), "TitleBar"));
    QVERIFY(QuiltWidgetTest::containsColor(image, titleBarRect(option, QStyle::SC_TitleBarLabel), TextColor, 40));
    QVERIFY(QuiltWidgetTest::containsColor(image, QRect(4, 4, 16, 16), iconColor("pan-down-symbolic")));

    // The rule on "TitleBar CloseButton" changes the close button only.
    const auto iconIn = [&](QStyle::SubControl control, const char* name) {
        return QuiltWidgetTest::containsColor(image, titleBarRect(option, control), iconColor(name));
    };
    // The close button shows the icon from the sheet's rule, and the standard close icon does not
    // appear there.
    QVERIFY(iconIn(QStyle::SC_TitleBarCloseButton, "pan-up-symbolic"));
    QVERIFY(!iconIn(QStyle::SC_TitleBarCloseButton, "window-close-symbolic"));
    // The minimize, maximize and menu buttons keep their standard icons.
    QVERIFY(iconIn(QStyle::SC_TitleBarMinButton, "window-minimize-symbolic"));
    QVERIFY(iconIn(QStyle::SC_TitleBarMaxButton, "window-maximize-symbolic"));
    QVERIFY(iconIn(QStyle::SC_TitleBarSysMenu, "application-menu-symbolic"));
}

void tst_WindowElements::titleBarMetrics()
{
    const QStyleOptionTitleBar option = titleBarOption(UsualFlags);
    // The height and the button icon size match the sheet's 24 and 16.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TitleBarHeight, &option), 24);
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TitleBarButtonIconSize, &option), 16);
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TitleBarButtonSize, &option), 18);
}

void tst_WindowElements::mdiSubWindow()
{
    QMdiArea area;
    QMdiSubWindow* window = area.addSubWindow(new QWidget);
    window->setWindowTitle(QStringLiteral("Sub-window"));
    window->setGeometry(10, 10, 220, 120);
    area.resize(300, 200);
    QVERIFY(QuiltWidgetTest::showAndWait(&area));
    // Only the sub-window is grabbed. Its title bar is the top 24 rows, at the sheet's height.
    const QImage image = QuiltWidgetTest::grabImage(window);

    const QRect bar(0, 0, window->width(), 24);
    QVERIFY(QuiltWidgetTest::containsColor(image, bar, TextColor, 40));
    QVERIFY(QuiltWidgetTest::containsColor(image, bar, iconColor("pan-up-symbolic")));
    QVERIFY(QuiltWidgetTest::containsColor(image, bar, iconColor("window-minimize-symbolic")));
    // The sub-window's close button follows the sheet's rule too, so the standard close icon is
    // absent.
    QVERIFY(!QuiltWidgetTest::containsColor(image, bar, iconColor("window-close-symbolic")));
}

void tst_WindowElements::dockWidget_data()
{
    QTest::addColumn<bool>("features");
    QTest::addColumn<bool>("floating");

    QTest::newRow("docked") << true << false;
    QTest::newRow("floating") << true << true;
    QTest::newRow("no features") << false << false;
}

void tst_WindowElements::dockWidget()
{
    QFETCH(bool, features);
    QFETCH(bool, floating);

    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto* dock = new QDockWidget(QStringLiteral("Dock"));
    dock->setWidget(new QWidget);
    // Either all three features or none. The close and float buttons exist in both cases, but only
    // show with the features.
    dock->setFeatures(features ? QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable
                              | QDockWidget::DockWidgetMovable
                               : QDockWidget::NoDockWidgetFeatures);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(400, 240);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    if (floating) {
        // Floating happens after the window is shown; the dock then becomes a window of its own
        // and is waited for separately.
        dock->setFloating(true);
        QVERIFY(QTest::qWaitForWindowExposed(dock));
    }
    const QImage image = QuiltWidgetTest::grabImage(dock);

    // Builds an option like the dock's own title option, to ask the style where the title text
    // goes.
    QStyleOptionDockWidget option;
    option.initFrom(dock);
    option.rect = QRect(0, 0, dock->width(), 24);
    option.title = dock->windowTitle();
    option.closable = features;
    option.floatable = features;
    const QRect text = quiltStyle()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, dock);
    QVERIFY(!text.isEmpty());
    QVERIFY(QuiltWidgetTest::containsColor(image, text, TextColor, 40));

    // QDockWidget creates its close and float buttons as children with these object names.
    auto* close = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    auto* floatButton = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
    QVERIFY(close && floatButton);
    QCOMPARE(close->isVisible(), features);
    QCOMPARE(floatButton->isVisible(), features);
    if (!features) {
        // A dock that is not closable gets no close rect.
        QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_DockWidgetCloseButton, &option, dock), QRect());
        return;
    }
    // Close, then float, at the end; each shows the standard icon the style
    // names for it.
    QVERIFY(close->x() < floatButton->x());
    // The two buttons do not overlap.
    QVERIFY(close->geometry().right() < floatButton->geometry().left());
    QVERIFY(QuiltWidgetTest::containsColor(image, close->geometry(), iconColor("window-close-symbolic")));
    // The float button shows the same icon that standardIcon gives for SP_TitleBarNormalButton
    // below.
    QVERIFY(QuiltWidgetTest::containsColor(image, floatButton->geometry(), iconColor("window-restore")));
    if (!floating) {
        // Row 3 is inside the top strip, past the 2 px border and within the 2 px padding, so it
        // shows the dock title's background. This is checked only while docked.
        QVERIFY(isColorOf(colorAt(image, QPoint(text.left(), 3)), "DockWidget"));
    }
}

void tst_WindowElements::dockWidgetRequests()
{
    QStyleOptionDockWidget option;
    option.rect = QRect(0, 0, 200, 24);
    option.state = QStyle::State_Enabled;
    option.title = QStringLiteral("Dock");
    option.closable = true;
    option.floatable = true;
    // The frame width is the sheet's 2 px border.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, &option), 2);
    QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_DockWidgetIcon, &option), QRect());
    // Close, then float, at the end: the padding leaves 198, and the end group
    // counts a spacing of 2 after each item.
    QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_DockWidgetFloatButton, &option), QRect(198 - 2 - 14, 5, 14, 14));
    // The close button comes one button and one spacing earlier: 182 - 2 - 14 = 166.
    QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_DockWidgetCloseButton, &option),
             QRect(198 - 2 - 14 - 2 - 14, 5, 14, 14));
    // Right to left, the same places mirrored: the buttons at the left end,
    // the title at the right.
    const QRect title = quiltStyle()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option);
    option.direction = Qt::RightToLeft;
    // Mirrored, the float button is first from the left, at 2 + 2 = 4, and the close button
    // follows at 4 + 14 + 2 = 20.
    QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_DockWidgetFloatButton, &option), QRect(2 + 2, 5, 14, 14));
    QCOMPARE(quiltStyle()->subElementRect(QStyle::SE_DockWidgetCloseButton, &option), QRect(2 + 2 + 14 + 2, 5, 14, 14));
    const QRect mirroredTitle = quiltStyle()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option);
    QCOMPARE(mirroredTitle.size(), title.size());
    // Mirroring across a width of 200 maps a left edge x to a right edge 199 - x.
    QCOMPARE(mirroredTitle.right(), 199 - title.left());
    // Direction is restored, so the icon queries below use left to right.
    option.direction = Qt::LeftToRight;

    const auto nameOf = [&](QStyle::StandardPixmap pixmap) {
        return quiltStyle()->standardIcon(pixmap, &option).name();
    };
    QCOMPARE(nameOf(QStyle::SP_TitleBarCloseButton), QStringLiteral("window-close-symbolic"));
    QCOMPARE(nameOf(QStyle::SP_DockWidgetCloseButton), QStringLiteral("window-close-symbolic"));
    QCOMPARE(nameOf(QStyle::SP_TitleBarNormalButton), QStringLiteral("window-restore"));
}

void tst_WindowElements::smallWidgets()
{
    QMainWindow window;
    auto* splitter = new QSplitter;
    auto* scrollArea = new QScrollArea;
    // Both scroll bars are forced on, so the area has a corner between them to sample.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    splitter->addWidget(scrollArea);
    splitter->addWidget(new QWidget);
    window.setCentralWidget(splitter);
    auto* left = new QDockWidget(QStringLiteral("Left"));
    left->setWidget(new QWidget);
    window.addDockWidget(Qt::LeftDockWidgetArea, left);
    auto* band = new QRubberBand(QRubberBand::Rectangle, &window);
    band->setGeometry(300, 150, 40, 30);
    band->show();
    window.resize(480, 240);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    const QImage image = QuiltWidgetTest::grabImage(&window);

    // The handle width is the sheet's Splitter width of 7.
    QCOMPARE(splitter->handleWidth(), 7);
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint handleCentre = handle->mapTo(&window, handle->rect().center());
    QVERIFY(isColorOf(colorAt(image, handleCentre), "Splitter"));

    // The separator between the dock and the centre is a splitter too.
    const int separator = left->geometry().right() + 1 + 3;
    QVERIFY(isColorOf(colorAt(image, QPoint(separator, left->geometry().center().y())), "Splitter"));

    // Three pixels in from the bottom-right lands inside the square between the two 12 px scroll
    // bars.
    const QPoint corner = scrollArea->mapTo(&window, scrollArea->rect().bottomRight() - QPoint(3, 3));
    QVERIFY(isColorOf(colorAt(image, corner), "ScrollAreaCorner"));
    QVERIFY(isColorOf(colorAt(image, band->geometry().topLeft()), "RubberBand"));

    // Asked without an option, the splitter's width still comes from the style.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, nullptr), 7);
    // The dock separator uses the same 7 px Splitter width, also without option or widget.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, nullptr), 7);

    // A plain option is no size grip's: the common style draws it.
    QStyleOption plain;
    plain.rect = QRect(0, 0, 16, 16);
    QuiltWidgetTest::paintImage(QSize(16, 16), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_SizeGrip, &plain, painter, nullptr);
    });
    // No element was cached for the plain option, so the style did not draw it with one of its own
    // elements.
    QVERIFY(!cachedElement({ DrawControl, QStyle::CE_SizeGrip, &plain, nullptr, {} }));
    QStyleOptionSizeGrip grip;
    grip.rect = QRect(0, 0, 16, 16);
    grip.state = QStyle::State_Enabled;
    const QImage gripImage = QuiltWidgetTest::paintImage(QSize(16, 16), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_SizeGrip, &grip, painter, nullptr);
    });
    // With a real size grip option the style draws the grip, and its centre shows the SizeGrip
    // colour.
    QUILT_COMPARE_COLOR(colorAt(gripImage, QPoint(8, 8)), fixtureColor("SizeGrip"));
}

void tst_WindowElements::toolTip()
{
    QObject styleObject;
    // The style object's property restricts the borders to the top edge. The last element in the
    // chain then carries the "top-edge" hint.
    styleObject.setProperty("_halcyon_borders_sides", QVariant::fromValue(Qt::Edges(Qt::TopEdge)));
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Enabled;
    option.styleObject = &styleObject;
    const QImage image = QuiltWidgetTest::paintImage(QSize(40, 20), [&](QPainter* painter) {
        quiltStyle()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, painter, nullptr);
    });
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(20, 10)), fixtureColor("ToolTip"));
    const auto element = cachedElement({ DrawPrimitive, QStyle::PE_PanelTipLabel, &option, nullptr, {} });
    QCOMPARE(element->elementChain().last()->hints(), QStringList { QStringLiteral("top-edge") });
    // A border of 1 on two sides is half a pixel on average: none.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, &option), 0);
}

void tst_WindowElements::application()
{
    // Everything at once, drawn and sized from the fixture style.
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    QList<QTabWidget*> tabWidgets;
    // One tab widget per tab position, each in its own sub-window. Only the North one has closable
    // tabs.
    for (QTabWidget::TabPosition position :
         { QTabWidget::North, QTabWidget::South, QTabWidget::West, QTabWidget::East }) {
        auto* tabs = new QTabWidget;
        tabs->setTabPosition(position);
        tabs->setTabsClosable(position == QTabWidget::North);
        tabs->addTab(new QLabel(QStringLiteral("Page")), QIcon::fromTheme(QStringLiteral("pan-up-symbolic")),
                     QStringLiteral("First"));
        tabs->addTab(new QWidget, QStringLiteral("Second"));
        QMdiSubWindow* sub = area->addSubWindow(tabs);
        sub->setWindowTitle(QStringLiteral("Tabs %1").arg(int(position)));
        sub->resize(220, 150);
        tabWidgets.append(tabs);
    }
    // Tiling lays out the four sub-windows side by side, without overlap, so each current tab can
    // be sampled.
    area->tileSubWindows();

    auto* dock = new QDockWidget(QStringLiteral("Panels"));
    auto* panels = new QWidget;
    auto* layout = new QVBoxLayout(panels);
    auto* group = new QGroupBox(QStringLiteral("Group"));
    // A checkable group box, so its title draws with a check box.
    group->setCheckable(true);
    (new QVBoxLayout(group))->addWidget(new QLabel(QStringLiteral("Inside")));
    layout->addWidget(group);
    auto* toolBox = new QToolBox;
    toolBox->addItem(new QLabel(QStringLiteral("One")), QStringLiteral("First page"));
    toolBox->addItem(new QLabel(QStringLiteral("Two")), QStringLiteral("Second page"));
    layout->addWidget(toolBox);
    dock->setWidget(panels);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Ready")));
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Permanent")));
    window.resize(900, 600);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    const QImage image = QuiltWidgetTest::grabImage(&window);

    for (QTabWidget* tabs : tabWidgets) {
        const QRect current = tabs->tabBar()->tabRect(tabs->currentIndex());
        const QRect inWindow(tabs->tabBar()->mapTo(&window, current.topLeft()), current.size());
        // Each current tab must show the checked colour, or the hovered colour if the pointer
        // happens to lie over it.
        QVERIFY(QuiltWidgetTest::containsColor(image, inWindow, fixtureColor("TabButton:checked"))
                || QuiltWidgetTest::containsColor(image, inWindow, fixtureColor("TabButton:hover")));
    }
    // Title bars of the style's height, the dock separator of its width.
    QMdiSubWindow* first = area->subWindowList().first();
    // The sub-window's content starts at least 24 rows down, below a title bar of the sheet's
    // height.
    QCOMPARE(first->widget()->mapTo(first, QPoint(0, 0)).y() >= 24, true);
    // Asked through the window, the dock separator is again the Splitter width of 7.
    QCOMPARE(window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window), 7);
}

// Runs the tests with this file's sheet.
QUILT_WIDGET_TEST_MAIN(tst_WindowElements, styleSheet())

#include "tst_windowelements.moc"
