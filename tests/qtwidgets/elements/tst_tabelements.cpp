/*
 * Checks how the Quilt style draws and measures Qt tab bars, tabs, tab bar bases, tab widget
 * frames and close buttons, against a style sheet whose colours match the constants below. Most
 * tests build a QStyleOptionTab with tabOption, paint it through quiltStyle(), then fetch from
 * elementCache() the element that drawing used and inspect its layout, hints, attributes and
 * states. Others show real QTabBar or QTabWidget widgets and sample pixels of the grabbed image.
 * init empties the cache before each test so cachedElement lookups only see elements created by
 * that test.
 */
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "dispatch/elementdispatch.h"
#include "elements/tabelement.h"
#include "standins.h"
#include "style/abstractelement.h"
#include "style/elementcache.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::fixtureColor;
using QuiltWidgetTest::iconColor;
using namespace ElementDispatch;

namespace
{
// Same colours as the style sheet's "#f0b010", "#c02080" and "#20c0b0", so pixel checks can look
// for what each rule paints.
const QColor TextColor(0xf0, 0xb0, 0x10);
const QColor BaseColor(0xc0, 0x20, 0x80);
const QColor SideColor(0x20, 0xc0, 0xb0);

// Appended to the standard fixture sheet; the padding (top 3, right 6, bottom 3, left 5) and
// spacing 4 drive the numbers expected in rotatedFrame, roomForButtons, sizes and metrics.
QByteArray styleSheet()
{
    return QuiltWidgetTest::standardStyleSheet() + R"(
TabButton {
    padding: 3px 6px 3px 5px;
    spacing: 4px;
    color: #f0b010;
    text-alignment-horizontal: center;
    text-alignment-vertical: center;
    icon-size: 16px;
    icon-alignment-horizontal: start;
    icon-alignment-vertical: center;
}
TabBar { border-bottom: 2px solid #c02080; icon-width: 20px; }
TabBar[direction=bottom] { text-elide: middle; layout-alignment-horizontal: center; }
TabBar.LoomSideTabBar[direction=right] { border: 3px solid #20c0b0; }
TabBar TabScrollButton { width: 12.7px; }
SmallIconSize { width: 16px; height: 16px; }
TabBar TabButton CloseButton { width: 16px; height: 16px; }
TabButton[direction=bottom] { border-bottom: 3px solid #c02080; }
TabButton[display=icon-only] { border-top: 3px solid #20c0b0; }
)";
}

QuiltStyle* quiltStyle()
{
    return QuiltWidgetTest::style();
}

// Theme icons are looked up by name, and iconColor gives the colour each one paints, so tests can
// find an icon in an image.
QIcon themeIcon(const char* name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

// Asks for the tab's label, so that its element updates from the option; the
// element as the dispatch keeps it.
std::shared_ptr<AbstractElement> paintedTab(const QStyleOptionTab& option, const QWidget* widget = nullptr)
{
    // The image is thrown away: the draw is only needed so that the style creates and updates the
    // element for this option.
    QuiltWidgetTest::paintImage(QSize(200, 200), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_TabBarTabLabel, &option, painter, widget);
    });
    // The key repeats the draw call's arguments, including the option's address, so the lookup
    // finds the element the draw above used.
    return cachedElement({ DrawControl, QStyle::CE_TabBarTabLabel, &option, widget, {} });
}

// How far along the tab the colour reaches: from its first to its last pixel
// in the direction the text runs.
int extentOf(const QImage& image, const QRect& rect, const QColor& color, bool vertical)
{
    // Stays -1 until a matching pixel is seen; for example matches at x = 10 and x = 40 give 40 -
    // 10 + 1 = 31, and no match at all gives 0.
    int first = -1;
    int last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Tolerance 40 lets anti-aliased text edges still count as the text colour.
            if (QuiltWidgetTest::fuzzyColor(QuiltWidgetTest::colorAt(image, QPoint(x, y)), color, 40)) {
                const int along = vertical ? y : x;
                first = first < 0 ? along : std::min(first, along);
                last = std::max(last, along);
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// A 16 x 16 icon from the theme and the text "Tab" are each set only when asked for, so tests can
// vary what the tab shows.
QStyleOptionTab tabOption(QTabBar::Shape shape, const QRect& rect, bool icon, bool text)
{
    QStyleOptionTab option;
    option.shape = shape;
    option.rect = rect;
    option.state = QStyle::State_Enabled;
    option.iconSize = QSize(16, 16);
    if (icon) {
        option.icon = themeIcon("pan-up-symbolic");
    }
    if (text) {
        option.text = QStringLiteral("Tab");
    }
    return option;
}
} // namespace

// Tabs, tab bar bases, tab widget frames and tab close buttons.
class tst_TabElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void tabBarPaints_data();
    void tabBarPaints();
    void rotatedFrame();
    void roomForButtons_data();
    void roomForButtons();
    void hints_data();
    void hints();
    void immutable_data();
    void immutable();
    void statesAndAttributes_data();
    void statesAndAttributes();
    void sizes_data();
    void sizes();
    void metrics();
    void narrowTabPaintsInside();

    void tabBarBase();
    void tabBarHints();
    void tabWidgetWithCloseButtons();
    void tabWidgetHoldsItsPage_data();
    void tabWidgetHoldsItsPage();
    void sideTabBar();
};

void tst_TabElements::init()
{
    // Elements are keyed by option address, which a new test can reuse, so a stale element from an
    // earlier test could otherwise be returned.
    elementCache().clear();
}

// Every rounded and triangular shape, so each direction of tab is drawn once.
void tst_TabElements::tabBarPaints_data()
{
    QTest::addColumn<QTabBar::Shape>("shape");
    QTest::newRow("RoundedNorth") << QTabBar::RoundedNorth;
    QTest::newRow("RoundedSouth") << QTabBar::RoundedSouth;
    QTest::newRow("RoundedWest") << QTabBar::RoundedWest;
    QTest::newRow("RoundedEast") << QTabBar::RoundedEast;
    QTest::newRow("TriangularNorth") << QTabBar::TriangularNorth;
    QTest::newRow("TriangularSouth") << QTabBar::TriangularSouth;
    QTest::newRow("TriangularWest") << QTabBar::TriangularWest;
    QTest::newRow("TriangularEast") << QTabBar::TriangularEast;
}

void tst_TabElements::tabBarPaints()
{
    QFETCH(QTabBar::Shape, shape);

    QTabBar bar;
    bar.setShape(shape);
    // No base, so the sampled corners of each tab show the tab's own background.
    bar.setDrawBase(false);
    bar.addTab(themeIcon("pan-up-symbolic"), QStringLiteral("First tab"));
    bar.addTab(QStringLiteral("Second tab"));
    // No eliding, so the second test of extents below measures the full text.
    bar.setElideMode(Qt::ElideNone);
    bar.move(0, 0);
    QVERIFY(QuiltWidgetTest::showAndWait(&bar));
    const QImage image = QuiltWidgetTest::grabImage(&bar);

    // Tab 0 is the current one after addTab, so it is expected to use the ":checked" colour.
    const QRect current = bar.tabRect(0);
    const QRect other = bar.tabRect(1);
    // (Hovered where the pointer happens to be: other tests share the screen.)
    const auto isTab = [&](const QRect& rect, const char* selector) {
        // Two pixels in from the corner, past any tab border, where the background shows.
        const QColor color = QuiltWidgetTest::colorAt(image, rect.topLeft() + QPoint(2, 2));
        return QuiltWidgetTest::fuzzyColor(color, fixtureColor(QString::fromLatin1(selector)))
            || QuiltWidgetTest::fuzzyColor(color, fixtureColor(QStringLiteral("TabButton:hover")));
    };
    QVERIFY(isTab(current, "TabButton:checked"));
    QVERIFY(isTab(other, "TabButton"));
    // Icon and text land inside their own tab, in every direction.
    QVERIFY(QuiltWidgetTest::containsColor(image, current, iconColor("pan-up-symbolic")));
    QVERIFY(QuiltWidgetTest::containsColor(image, current, TextColor, 40));
    QVERIFY(QuiltWidgetTest::containsColor(image, other, TextColor, 40));
    QVERIFY(!QuiltWidgetTest::containsColor(image, other, iconColor("pan-up-symbolic")));
    // The whole text, not elided to the tab's thickness.
    const bool vertical = other.height() > other.width();
    const int thickness = vertical ? other.width() : other.height();
    // Text longer than the tab is thick by more than 10 pixels shows it was not cut to the rotated
    // tab's short side.
    QVERIFY(extentOf(image, other, TextColor, vertical) > thickness + 10);
    // Within 4 pixels of the font's advance for "Second tab", the allowance for anti-aliased ends
    // that may not match the colour.
    QVERIFY(extentOf(image, other, TextColor, vertical) >= bar.fontMetrics().horizontalAdvance(bar.tabText(1)) - 4);
}

void tst_TabElements::rotatedFrame()
{
    // A west or east tab 30 wide and 100 tall starting at y = 10; its label is laid out as an
    // upright 100 x 30 frame and mapped back.
    const QRect rect(0, 10, 30, 100);
    // West turns the label so its top-left (0, 0) lands at the tab's bottom-left (0, 110) and its
    // far corner (100, 30) at (30, 10).
    QCOMPARE(TabElement::labelTransform(QTabBar::RoundedWest, rect).map(QPointF(0, 0)), QPointF(0, 110));
    QCOMPARE(TabElement::labelTransform(QTabBar::RoundedWest, rect).map(QPointF(100, 30)), QPointF(30, 10));
    // East is the opposite turn: the label's origin lands at the top-right (30, 10) and its far
    // corner at (0, 110).
    QCOMPARE(TabElement::labelTransform(QTabBar::RoundedEast, rect).map(QPointF(0, 0)), QPointF(30, 10));
    QCOMPARE(TabElement::labelTransform(QTabBar::RoundedEast, rect).map(QPointF(100, 30)), QPointF(0, 110));
    QVERIFY(TabElement::labelTransform(QTabBar::RoundedNorth, rect).isIdentity());

    // The label is laid out in the upright frame (0, 0, 100 x 30).
    const QStyleOptionTab option = tabOption(QTabBar::RoundedWest, rect, true, false);
    const auto element = paintedTab(option);
    QVERIFY(element && element->isValid());
    const QRectF icon = element->subElementLayout().value(QStringLiteral("Icon")).rect;
    // x = 5 is the left padding with the icon at the start; y = 3 + (30 - 3 - 3 - 16) / 2 = 7
    // centres it in the 30-high upright frame.
    QCOMPARE(icon, QRectF(5, 7, 16, 16));
}

void tst_TabElements::roomForButtons_data()
{
    QTest::addColumn<QTabBar::Shape>("shape");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<double>("shift");

    // The text is centred in what the button leaves: half the room it takes.
    QTest::newRow("north, 16 x 16 and spacing 4") << QTabBar::RoundedNorth << QSize(16, 16) << 10.0;
    // On a west tab the button's height runs along the text: 20 + 4 spacing is 24, and half of
    // that is 12.
    QTest::newRow("west, the button's height") << QTabBar::RoundedWest << QSize(16, 20) << 12.0;
}

void tst_TabElements::roomForButtons()
{
    QFETCH(QTabBar::Shape, shape);
    QFETCH(QSize, button);
    QFETCH(double, shift);

    // The same 120-long tab in both directions, lying or standing, so only the button changes
    // between the two layouts.
    const bool vertical = shape == QTabBar::RoundedWest;
    const QRect rect = vertical ? QRect(0, 0, 30, 120) : QRect(0, 0, 120, 30);
    QStyleOptionTab plain = tabOption(shape, rect, false, true);
    const QRectF without = paintedTab(plain)->subElementLayout().value(QStringLiteral("Text")).rect;
    QStyleOptionTab closable = tabOption(shape, rect, false, true);
    closable.rightButtonSize = button;
    const QRectF with = paintedTab(closable)->subElementLayout().value(QStringLiteral("Text")).rect;
    // The text moves left by half of the button plus spacing; for north, (16 + 4) / 2 = 10.
    QCOMPARE(without.x() - with.x(), shift);
}

void tst_TabElements::hints_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    // The first and last tabs get position hints and a middle one none; a lone tab gets only
    // "first".
    QTest::newRow("first of three") << 3 << 0 << QStringList { QStringLiteral("first") };
    QTest::newRow("second of three") << 3 << 1 << QStringList();
    QTest::newRow("last of three") << 3 << 2 << QStringList { QStringLiteral("last") };
    QTest::newRow("alone") << 1 << 0 << QStringList { QStringLiteral("first") };
    // A tabIndex of -1 gives no hints even with a bar of three tabs.
    QTest::newRow("index not set") << 3 << -1 << QStringList();
}

void tst_TabElements::hints()
{
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QStringList, expected);

    QTabBar bar;
    for (int i = 0; i < count; ++i) {
        bar.addTab(QStringLiteral("Tab %1").arg(i));
    }
    QStyleOptionTab option = tabOption(QTabBar::RoundedNorth, QRect(0, 0, 80, 30), false, true);
    option.tabIndex = index;
    // The last entry of elementChain is the tab's own element, whose hints are read from the bar
    // passed as widget.
    QCOMPARE(paintedTab(option, &bar)->elementChain().last()->hints(), expected);

    // Without a tab bar there is nothing to count.
    QCOMPARE(paintedTab(option)->elementChain().last()->hints(), QStringList());
}

void tst_TabElements::immutable_data()
{
    QTest::addColumn<bool>("documentMode");
    QTest::addColumn<bool>("expanding");
    QTest::addColumn<bool>("closable");
    QTest::addColumn<QTabBar::Shape>("shape");
    QTest::addColumn<bool>("immutable");

    // "immutable" appears only for a document-mode bar that is not closable and either expanding
    // or vertical, as the rows below vary one of these at a time.
    QTest::newRow("document, expanding") << true << true << false << QTabBar::RoundedNorth << true;
    QTest::newRow("document, vertical") << true << false << false << QTabBar::RoundedWest << true;
    QTest::newRow("document, not expanding") << true << false << false << QTabBar::RoundedNorth << false;
    QTest::newRow("closable") << true << true << true << QTabBar::RoundedNorth << false;
    QTest::newRow("not document") << false << true << false << QTabBar::RoundedNorth << false;
}

void tst_TabElements::immutable()
{
    QFETCH(bool, documentMode);
    QFETCH(bool, expanding);
    QFETCH(bool, closable);
    QFETCH(QTabBar::Shape, shape);
    QFETCH(bool, immutable);

    QTabBar bar;
    bar.setDocumentMode(documentMode);
    bar.setExpanding(expanding);
    bar.setTabsClosable(closable);
    bar.addTab(QStringLiteral("One"));
    bar.addTab(QStringLiteral("Two"));
    QStyleOptionTab option = tabOption(shape, QRect(0, 0, 80, 30), false, true);
    option.documentMode = documentMode;
    option.tabIndex = 1;
    // Tab 1 of 2 is the last tab, so "last" is the final hint in every row, after "immutable" when
    // that is present.
    const QStringList hints = paintedTab(option, &bar)->elementChain().last()->hints();
    QCOMPARE(hints.contains(QStringLiteral("immutable")), immutable);
    QCOMPARE(hints.last(), QStringLiteral("last"));
}

void tst_TabElements::statesAndAttributes_data()
{
    QTest::addColumn<QTabBar::Shape>("shape");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<bool>("checked");

    // Direction comes from the shape (north top, south bottom, west left, east right); display is
    // "icon-only" or "text-only" when one is missing and absent when both show.
    const int enabled = QStyle::State_Enabled;
    const auto map = [](const char* direction, const char* display) {
        QVariantMap result { { QStringLiteral("direction"), QString::fromLatin1(direction) } };
        if (display) {
            result.insert(QStringLiteral("display"), QString::fromLatin1(display));
        }
        return result;
    };
    // State_Selected maps to Checked, while State_On alone does not.
    QTest::newRow("selected is checked") << QTabBar::RoundedNorth << true << true
                                         << int(enabled | QStyle::State_Selected) << map("top", nullptr) << true;
    QTest::newRow("on is not checked") << QTabBar::TriangularSouth << false << true << int(enabled | QStyle::State_On)
                                       << map("bottom", "text-only") << false;
    QTest::newRow("west, icon only") << QTabBar::RoundedWest << true << false << enabled << map("left", "icon-only")
                                     << false;
    QTest::newRow("east") << QTabBar::TriangularEast << false << true << enabled << map("right", "text-only") << false;
}

void tst_TabElements::statesAndAttributes()
{
    QFETCH(QTabBar::Shape, shape);
    QFETCH(bool, icon);
    QFETCH(bool, text);
    QFETCH(int, state);
    QFETCH(QVariantMap, attributes);
    QFETCH(bool, checked);

    QStyleOptionTab option = tabOption(shape, QRect(0, 0, 80, 30), icon, text);
    option.state = QStyle::State(state);
    const auto element = paintedTab(option);
    const auto own = element->elementChain().last();
    // The innermost element of the chain is the tab itself, of type "TabButton".
    QCOMPARE(own->type(), QStringLiteral("TabButton"));
    QCOMPARE(own->attributes(), attributes);
    QCOMPARE(bool(own->states() & Quilt::Element::State::Checked), checked);
    // No state in these rows produces Highlighted.
    QVERIFY(!(own->states() & Quilt::Element::State::Highlighted));

    // Rules select on them.
    const QImage image = QuiltWidgetTest::paintImage(QSize(80, 30), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_TabBarTabShape, &option, painter, nullptr);
    });
    const auto display = attributes.value(QStringLiteral("display"));
    // The bottom row (y = 29) of an 80 x 30 tab shows the 3px bottom border only when the rule
    // "TabButton[direction=bottom]" matches.
    QCOMPARE(QuiltWidgetTest::fuzzyColor(QuiltWidgetTest::colorAt(image, QPoint(40, 29)), BaseColor),
             attributes.value(QStringLiteral("direction")) == QStringLiteral("bottom"));
    // The top row shows the side colour only for icon-only tabs, from
    // "TabButton[display=icon-only]".
    QCOMPARE(QuiltWidgetTest::fuzzyColor(QuiltWidgetTest::colorAt(image, QPoint(40, 0)), SideColor),
             display == QStringLiteral("icon-only"));
}

void tst_TabElements::sizes_data()
{
    QTest::addColumn<QTabBar::Shape>("shape");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("button");
    QTest::addColumn<QSize>("expected");

    // Contents 50 x 20 hold what the bar added for the padding, the space
    // metrics (5 along the text, 3 across it): that comes off, the padding
    // (5, 6 and 3, 3) goes on; a gap is a spacing of 4. A vertical tab's
    // contents come as thickness and length, and it is padded upright.
    QTest::newRow("icon only") << QTabBar::RoundedNorth << true << false << false << QSize(52, 23);
    // Icon with text adds one spacing of 4 over the contents, and a close button adds another 4,
    // giving 60 and then 64.
    QTest::newRow("icon and text") << QTabBar::RoundedNorth << true << true << false << QSize(60, 23);
    QTest::newRow("icon, text, button") << QTabBar::RoundedNorth << true << true << true << QSize(64, 23);
    QTest::newRow("west, icon and text") << QTabBar::RoundedWest << true << true << false << QSize(53, 30);
    // A tab that shows only a widget of its own keeps its padding.
    QTest::newRow("neither") << QTabBar::RoundedNorth << false << false << false << QSize(56, 23);
}

void tst_TabElements::sizes()
{
    QFETCH(QTabBar::Shape, shape);
    QFETCH(bool, icon);
    QFETCH(bool, text);
    QFETCH(bool, button);
    QFETCH(QSize, expected);

    QStyleOptionTab option = tabOption(shape, QRect(0, 0, 80, 30), icon, text);
    if (button) {
        option.rightButtonSize = QSize(16, 16);
    }
    // The 80 x 30 rect is unused here; the size comes from the option's contents and the given 50
    // x 20.
    QCOMPARE(quiltStyle()->sizeFromContents(QStyle::CT_TabBarTab, &option, QSize(50, 20)), expected);
}

void tst_TabElements::metrics()
{
    QStyleOptionTab option = tabOption(QTabBar::RoundedNorth, QRect(0, 0, 80, 30), false, true);
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option), 5); // (5 + 6) / 2
    // Top and bottom padding are both 3, so half their sum is 3.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option), 3);
    // A tab with neither icon nor text is a tab all the same.
    QStyleOptionTab empty = tabOption(QTabBar::RoundedNorth, QRect(0, 0, 80, 30), false, false);
    // Asked with no icon and no text, the metric still comes from the TabButton rules.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabBarTabVSpace, &empty), 3);
    QVERIFY(paintedTab(empty)->isValid());
    // The spacing is read from the rules alone: the element that answers it
    // lays nothing out, while the one that paints the same option does.
    const auto spacing = cachedElement({ PixelMetric, QStyle::PM_TabBarTabHSpace, &option, nullptr, {} });
    // An element answering only a metric is built from rules alone and never runs a layout.
    QVERIFY(spacing && spacing->rulesOnly());
    QVERIFY(spacing->subElementLayout().isEmpty());
    const auto painted = paintedTab(option);
    QVERIFY(painted && !painted->rulesOnly());
    QVERIFY(painted->subElementLayout().contains(QStringLiteral("Text")));
}

void tst_TabElements::narrowTabPaintsInside()
{
    // Buttons wider than the tab leave its layout a negative width: nothing
    // may be painted outside the tab, and nothing breaks.
    QStyleOptionTab option = tabOption(QTabBar::RoundedNorth, QRect(20, 20, 24, 30), true, true);
    // Two 16px buttons take 32 of the tab's 24 pixels, leaving the content a negative width.
    option.leftButtonSize = QSize(16, 16);
    option.rightButtonSize = QSize(16, 16);
    // CE_TabBarTab draws both the shape and the label, so anything leaking from either would
    // appear outside.
    const QImage image = QuiltWidgetTest::paintImage(QSize(80, 80), [&](QPainter* painter) {
        quiltStyle()->drawControl(QStyle::CE_TabBarTab, &option, painter, nullptr);
    });
    QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(image, QPoint(22, 22)), fixtureColor("TabButton"));
    // These four bands cover the whole 80 x 80 image except the tab rect (20, 20) to (43, 49),
    // where text and icon may appear.
    for (const QRect& outside :
         { QRect(0, 0, 80, 20), QRect(0, 50, 80, 30), QRect(0, 0, 20, 80), QRect(44, 0, 36, 80) }) {
        QVERIFY(!QuiltWidgetTest::containsColor(image, outside, TextColor, 40));
        QVERIFY(!QuiltWidgetTest::containsColor(image, outside, iconColor("pan-up-symbolic")));
    }
}

void tst_TabElements::tabBarBase()
{
    QStyleOptionTabBarBase option;
    // A 60 x 10 base with the 2px bottom border of "TabBar", so row 9 is border and row 3 would be
    // background.
    option.rect = QRect(0, 0, 60, 10);
    option.state = QStyle::State_Enabled;
    const QImage image = QuiltWidgetTest::paintImage(QSize(60, 10), [&](QPainter* painter) {
        quiltStyle()->drawPrimitive(QStyle::PE_FrameTabBarBase, &option, painter, nullptr);
    });
    // The border line, and no background although "TabBar" has one.
    QUILT_COMPARE_COLOR(QuiltWidgetTest::colorAt(image, QPoint(30, 9)), BaseColor);
    // Alpha 0 shows the base paints no background even though "TabBar" may carry one from the
    // standard sheet.
    QCOMPARE(QuiltWidgetTest::colorAt(image, QPoint(30, 3)).alpha(), 0);
    // The "TabScrollButton" width of 12.7px comes back as 12.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, &option), 12);
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabBarIconSize, &option), 20);
    // The base reports no height of its own.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabBarBaseHeight, &option), 0);
    // Tab bars ask for their icon size without an option: the common style
    // answers, from the small icon size.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr), 16);

    // Same option address as the draw above, so this is the element that drew the base.
    const auto element = cachedElement({ DrawPrimitive, QStyle::PE_FrameTabBarBase, &option, nullptr, {} });
    QCOMPARE(element->elementChain().last()->attributes().value(QStringLiteral("direction")), QStringLiteral("top"));
    // Reshaping and repainting the same option updates this cached element in place, which the
    // check below relies on.
    option.shape = QTabBar::TriangularSouth;
    QuiltWidgetTest::paintImage(QSize(60, 10), [&](QPainter* painter) {
        quiltStyle()->drawPrimitive(QStyle::PE_FrameTabBarBase, &option, painter, nullptr);
    });
    QCOMPARE(element->elementChain().last()->attributes().value(QStringLiteral("direction")), QStringLiteral("bottom"));
}

void tst_TabElements::tabBarHints()
{
    // Tab bars ask these without an option: the common style answers them.
    QStyleOptionTabBarBase top;
    // A default QStyleOptionTabBarBase has the north shape, so the "direction=bottom" rule does
    // not apply and the first answers come back.
    QCOMPARE(quiltStyle()->styleHint(QStyle::SH_TabBar_ElideMode, &top), int(Qt::ElideRight));
    QCOMPARE(quiltStyle()->styleHint(QStyle::SH_TabBar_Alignment, &top), int(Qt::AlignLeft));
    QStyleOptionTabBarBase bottom;
    bottom.shape = QTabBar::RoundedSouth;
    // A south bar matches "TabBar[direction=bottom]", whose "text-elide: middle" and centred
    // alignment become the hints.
    QCOMPARE(quiltStyle()->styleHint(QStyle::SH_TabBar_ElideMode, &bottom), int(Qt::ElideMiddle));
    QCOMPARE(quiltStyle()->styleHint(QStyle::SH_TabBar_Alignment, &bottom), int(Qt::AlignHCenter));
    // With no option the answer must equal plain QCommonStyle's.
    QCOMPARE(quiltStyle()->styleHint(QStyle::SH_TabBar_ElideMode, nullptr),
             QCommonStyle().styleHint(QStyle::SH_TabBar_ElideMode, nullptr));
}

void tst_TabElements::tabWidgetHoldsItsPage_data()
{
    QTest::addColumn<QTabWidget::TabPosition>("position");
    QTest::newRow("north") << QTabWidget::North;
    QTest::newRow("west") << QTabWidget::West;
}

// A tab widget at its size hint gives its page the size the page asks for:
// a check box in a group box on a settings page shows whole.
void tst_TabElements::tabWidgetHoldsItsPage()
{
    QFETCH(QTabWidget::TabPosition, position);

    // Page is a layout around a fixed 180 x 60 widget, so its size hint is at least that large.
    QTabWidget tabs;
    tabs.setTabPosition(position);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* content = new QWidget;
    content->setFixedSize(180, 60);
    layout->addWidget(content);
    tabs.addTab(page, QStringLiteral("Page"));
    QVERIFY(QuiltWidgetTest::showAndWait(&tabs));
    // Resizing after show and waiting with QTRY_COMPARE lets the window settle at the hint before
    // the page is measured.
    tabs.resize(tabs.sizeHint());
    QTRY_COMPARE(tabs.size(), tabs.sizeHint());
    // The message prints the page's actual and wanted sizes when the check fails.
    QVERIFY2(page->width() >= page->sizeHint().width() && page->height() >= page->sizeHint().height(),
             qPrintable(QStringLiteral("%1 x %2 for %3 x %4")
                            .arg(page->width())
                            .arg(page->height())
                            .arg(page->sizeHint().width())
                            .arg(page->sizeHint().height())));
}

void tst_TabElements::tabWidgetWithCloseButtons()
{
    QTabWidget tabs;
    // Closable tabs on the west side, so both the close buttons and a rotated frame are drawn.
    tabs.setTabsClosable(true);
    tabs.setTabPosition(QTabWidget::West);
    tabs.addTab(new QWidget, QStringLiteral("One"));
    tabs.addTab(new QWidget, QStringLiteral("Two"));
    tabs.resize(240, 160);
    QVERIFY(QuiltWidgetTest::showAndWait(&tabs));
    const QImage image = QuiltWidgetTest::grabImage(&tabs);

    // The frame around the pages, from "TabWidget".
    const QRect page = tabs.currentWidget()->geometry();
    // (Hovered where the pointer happens to be.)
    const QColor pane = QuiltWidgetTest::colorAt(image, page.center());
    QVERIFY2(QuiltWidgetTest::fuzzyColor(pane, fixtureColor("TabWidget"))
                 || QuiltWidgetTest::fuzzyColor(pane, fixtureColor("TabWidget:hover")),
             qPrintable(QuiltWidgetTest::describe(pane)));

    // Close buttons sized by the style and showing the close icon.
    QTabBar* bar = tabs.tabBar();
    // The close button's side depends on the style, so both sides are tried before requiring one.
    QWidget* close = bar->tabButton(0, QTabBar::LeftSide);
    if (!close) {
        close = bar->tabButton(0, QTabBar::RightSide);
    }
    QVERIFY(close);
    // 16 x 16 comes from the "TabBar TabButton CloseButton" rule.
    QCOMPARE(close->size(), QSize(16, 16));
    const QRect closeRect(close->mapTo(&tabs, QPoint(0, 0)), close->size());
    QVERIFY(QuiltWidgetTest::containsColor(image, closeRect, iconColor("window-close-symbolic")));

    // No size in the style and no option: nothing to measure.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, nullptr), 0);
    // With the tab bar as widget the rule applies and the height is 16.
    QCOMPARE(quiltStyle()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, bar), 16);

    // The frame's "direction".
    QStyleOptionTabWidgetFrame frame;
    // Only shape and rect are set; the frame's direction attribute is taken from the shape.
    frame.rect = QRect(0, 0, 40, 40);
    frame.shape = QTabBar::RoundedWest;
    QuiltWidgetTest::paintImage(QSize(40, 40), [&](QPainter* painter) {
        quiltStyle()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, painter, nullptr);
    });
    const auto element = cachedElement({ DrawPrimitive, QStyle::PE_FrameTabWidget, &frame, nullptr, {} });
    // A west shape gives direction "left", matching the tab direction for RoundedWest.
    QCOMPARE(element->elementChain().last()->attributes().value(QStringLiteral("direction")), QStringLiteral("left"));
}

void tst_TabElements::sideTabBar()
{
    // Two values of the bar's "position" property; only 1 is expected to draw the side colour at
    // the left edge.
    for (int position : { 1, 7 }) {
        LoomSideTabBar bar;
        // The property is set before show so the first paint already uses it.
        bar.setProperty("position", position);
        bar.resize(60, 40);
        QVERIFY(QuiltWidgetTest::showAndWait(&bar));
        const QImage image = QuiltWidgetTest::grabImage(&bar);
        // Drawn as a right-hand base that carries the side tab bar's hint.
        QCOMPARE(QuiltWidgetTest::fuzzyColor(QuiltWidgetTest::colorAt(image, QPoint(1, 20)), SideColor), position == 1);
    }
}

// Runs the tests with this file's style sheet applied.
QUILT_WIDGET_TEST_MAIN(tst_TabElements, styleSheet())

#include "tst_tabelements.moc"
