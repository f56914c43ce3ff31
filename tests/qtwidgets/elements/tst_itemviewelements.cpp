/*
 * Checks how the style paints and measures item-view items, the check boxes inside them, and tree
 * branch arrows, against a fixture sheet appended to the standard one. Each test builds either a
 * real list, table or tree widget or a hand-filled QStyleOptionViewItem. It paints through
 * style(), by grabbing a shown viewport or through QuiltWidgetTest::paintImage. It then checks
 * sampled pixel colours, sub-element rectangles, or the attributes and hints of the element
 * ElementDispatch cached for that draw call. Two tests read the paint counters and
 * AbstractElement's chain-element count to check that a repeated paint resolves no new icons and
 * creates no new elements.
 */
#include <QListWidget>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "dispatch/elementdispatch.h"
#include "paintcounters.h"
#include "style/abstractelement.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::containsColor;
using QuiltWidgetTest::fixtureColor;
using QuiltWidgetTest::iconColor;

namespace
{
// These three match the Indicator background colours the sheet sets for unchecked, checked and
// indeterminate check boxes, so a cell's state can be told by which colour it contains.
const QColor Unchecked(0x20, 0x40, 0x80);
const QColor Checked(0x40, 0xa0, 0x20);
const QColor Indeterminate(0xa0, 0x40, 0x20);
// Colours that no rule of the sheet uses.
const QColor PaletteHighlight(0x60, 0x10, 0xa0);
const QColor PaletteAlternate(0x10, 0x60, 0x30);
const QColor ModelBrush(0xb0, 0x60, 0x10);

// The fixture rules give items a 4 px icon-to-text spacing, which decorationOnTop measures. They
// also give 12 px check boxes, a 10 px tree branch indicator and a 24 px tree indentation, which
// branches and indentation expect.
QByteArray styleSheet()
{
    return QuiltWidgetTest::standardStyleSheet() + R"(
ItemViewItem { spacing: 4px; }
ItemViewItem CheckBox { width: 12px; height: 12px; }
CheckBox Indicator { width: 12px; height: 12px; background-color: #204080; }
CheckBox:checked Indicator { background-color: #40a020; }
CheckBox.indeterminate Indicator { background-color: #a04020; }
TreeView TreeViewDelegate Indicator { width: 10px; height: 10px; }
TreeView TreeViewDelegate Indentation { width: 24px; }
)";
}

QuiltStyle* style()
{
    return QuiltWidgetTest::style();
}

// Samples the grabbed viewport 3 px inside the right edge of the row's visual rect, at its
// vertical centre, far from the text at the row's start, so the colour read is the item's
// background.
QColor itemColor(QListWidget& list, int row)
{
    const QImage image = list.viewport()->grab().toImage();
    const QRect rect = list.visualItemRect(list.item(row));
    return colorAt(image, QPoint(rect.right() - 3, rect.center().y()));
}

// Three short rows in a fixed 160 x 120 widget give the same layout in every test that uses it.
std::unique_ptr<QListWidget> makeList()
{
    auto list = std::make_unique<QListWidget>();
    for (const char* text : { "Zero", "One", "Two" }) {
        list->addItem(QString::fromLatin1(text));
    }
    list->setFixedSize(160, 120);
    return list;
}

// Painting first makes the style build and cache the element. The lookup then uses the same option
// object and widget, because elements are keyed by the option's address. A null result means
// nothing was cached, which callers reject with QVERIFY.
std::shared_ptr<AbstractElement> paintItem(const QStyleOptionViewItem& option, const QWidget* widget)
{
    QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
    });
    return ElementDispatch::cachedElement(
        { ElementDispatch::DrawControl, QStyle::CE_ItemViewItem, &option, widget, {} });
}
} // namespace

// Items of list, table and tree views, and tree branches.
class tst_ItemViewElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selection();
    void alternatingRows();
    void modelBackground();
    void checkBoxes();
    void decorationOnTop();
    void decorationBeside_data();
    void decorationBeside();
    void decorationShowsTheOpenState_data();
    void decorationShowsTheOpenState();
    void position_data();
    void position();
    void branches();
    void branchNeverLargerThanItsPlace();
    void branchAsADelegateAsksForIt_data();
    void branchAsADelegateAsksForIt();
    void branchArrowsKeptUntilTheThemeChanges();
    void indentation();
    void repaintMakesNoElements();
};

void tst_ItemViewElements::selection()
{
    auto list = makeList();
    // Only row 1 is selected, so rows 0 and 1 compare the plain and highlighted sheet colours side
    // by side.
    list->item(1)->setSelected(true);
    QVERIFY(QuiltWidgetTest::showAndWait(list.get()));
    QUILT_COMPARE_COLOR(itemColor(*list, 0), fixtureColor("ItemViewItem"));
    QUILT_COMPARE_COLOR(itemColor(*list, 1), fixtureColor("ItemViewItem:highlighted"));

    // A palette that sets the selection colour has it.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Highlight, PaletteHighlight);
    list->setPalette(palette);
    QUILT_COMPARE_COLOR(itemColor(*list, 1), PaletteHighlight);
    // The unselected row keeps the sheet's colour, so the palette's Highlight reaches only
    // selected items.
    QUILT_COMPARE_COLOR(itemColor(*list, 0), fixtureColor("ItemViewItem"));
}

void tst_ItemViewElements::alternatingRows()
{
    auto list = makeList();
    list->setAlternatingRowColors(true);
    QPalette palette = list->palette();
    palette.setColor(QPalette::AlternateBase, PaletteAlternate);
    list->setPalette(palette);
    QVERIFY(QuiltWidgetTest::showAndWait(list.get()));

    // Only the alternate rows take the palette's alternate colour.
    QUILT_COMPARE_COLOR(itemColor(*list, 0), fixtureColor("ItemViewItem"));
    // Rows 0 and 2 keep the sheet colour while row 1 takes AlternateBase, so alternation starts at
    // the second row. AlternateBase uses a colour no sheet rule has, so its presence proves the
    // palette supplied it.
    QUILT_COMPARE_COLOR(itemColor(*list, 1), PaletteAlternate);
    QUILT_COMPARE_COLOR(itemColor(*list, 2), fixtureColor("ItemViewItem"));
}

void tst_ItemViewElements::modelBackground()
{
    auto list = makeList();
    // Rows 0 and 2 both get the model brush, but only row 2 is selected, so the pair separates the
    // brush's effect from the selection's.
    list->item(0)->setBackground(ModelBrush);
    list->item(2)->setBackground(ModelBrush);
    list->item(2)->setSelected(true);
    QVERIFY(QuiltWidgetTest::showAndWait(list.get()));
    QUILT_COMPARE_COLOR(itemColor(*list, 0), ModelBrush);
    QUILT_COMPARE_COLOR(itemColor(*list, 1), fixtureColor("ItemViewItem"));
    // Selected, the item shows the selection, not the brush.
    QUILT_COMPARE_COLOR(itemColor(*list, 2), fixtureColor("ItemViewItem:highlighted"));
}

void tst_ItemViewElements::checkBoxes()
{
    QTableWidget table(3, 1);
    // The states here and the expected colours below run in the same order, so row i must show
    // exactly the colour at index i.
    const Qt::CheckState states[] = { Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked };
    for (int row = 0; row < 3; ++row) {
        auto* item = new QTableWidgetItem(QStringLiteral("Row"));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(states[row]);
        table.setItem(row, 0, item);
    }
    table.setFixedSize(200, 150);
    QVERIFY(QuiltWidgetTest::showAndWait(&table));
    const QImage image = table.viewport()->grab().toImage();
    const QColor expected[] = { Unchecked, Checked, Indeterminate };
    for (int row = 0; row < 3; ++row) {
        const QRect rect = table.visualItemRect(table.item(row, 0));
        // All three colours are checked in each row: present only for the row's own state and
        // absent for the other two. A cell that drew the wrong indicator, or two of them, fails.
        for (int other = 0; other < 3; ++other) {
            QCOMPARE(containsColor(image, rect, expected[other]), other == row);
        }
    }
}

void tst_ItemViewElements::decorationOnTop()
{
    QListWidget list;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    option.rect = QRect(0, 0, 80, 60);
    option.text = QStringLiteral("Below");
    option.icon = QIcon::fromTheme(QStringLiteral("window-close-symbolic"));
    option.decorationSize = QSize(16, 16);
    // A Top decoration with centred alignments is the case whose element reports display
    // "text-below-icon".
    option.decorationPosition = QStyleOptionViewItem::Top;
    option.displayAlignment = Qt::AlignCenter;
    option.decorationAlignment = Qt::AlignCenter;
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.state = QStyle::State_Enabled;

    const auto element = paintItem(option, &list);
    QVERIFY(element);
    // The attribute is read from the last element of the cached chain, the one built for the item.
    QCOMPARE(element->elementChain().last()->attributes().value(QStringLiteral("display")).toString(),
             QStringLiteral("text-below-icon"));

    const QRect icon = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, &list);
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
    QCOMPARE(icon.size(), QSize(16, 16));
    // QRect::bottom() is top + height - 1, so with a 16 px icon at top t the text must start at t
    // + 16 + 4, the 4 being the sheet's spacing.
    QCOMPARE(text.top(), icon.bottom() + 1 + 4);

    // The icon is painted in its place.
    const QImage image = QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, &list);
    });
    // The image and option.rect share the origin (0, 0), so the icon rect's centre can be sampled
    // directly. The theme icon's colour there shows the icon was drawn in its computed place.
    QUILT_COMPARE_COLOR(colorAt(image, icon.center()), iconColor("window-close-symbolic"));
}

void tst_ItemViewElements::decorationBeside_data()
{
    QTest::addColumn<int>("direction");
    // The direction is stored as an int and cast back to Qt::LayoutDirection in the test.
    QTest::newRow("left to right") << int(Qt::LeftToRight);
    QTest::newRow("right to left") << int(Qt::RightToLeft);
}

void tst_ItemViewElements::decorationBeside()
{
    // The text stays inside the item, on the far side of the icon; right to
    // left, that is the icon's left.
    QFETCH(int, direction);
    QListWidget list;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    // Set after initFrom, so it overrides the direction copied from the list.
    option.direction = Qt::LayoutDirection(direction);
    option.rect = QRect(0, 0, 120, 20);
    option.text = QStringLiteral("Beside");
    option.icon = QIcon::fromTheme(QStringLiteral("window-close-symbolic"));
    option.decorationSize = QSize(16, 16);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.state = QStyle::State_Enabled;

    QVERIFY(paintItem(option, &list));
    const QRect icon = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, &list);
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
    // Containment and non-overlap are required in both directions; only the side the text takes
    // differs.
    QVERIFY(option.rect.contains(text));
    QVERIFY(!text.intersects(icon));
    if (option.direction == Qt::RightToLeft) {
        QVERIFY(text.right() < icon.left());
    } else {
        QVERIFY(text.left() > icon.right());
    }
}

void tst_ItemViewElements::decorationShowsTheOpenState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("on");
    // The third row adds State_Selected, so the Selected-mode pixmaps must also follow the open
    // flag.
    QTest::newRow("closed") << int(QStyle::State_Enabled) << false;
    QTest::newRow("open") << int(QStyle::State_Enabled | QStyle::State_Open) << true;
    QTest::newRow("open and selected") << int(QStyle::State_Enabled | QStyle::State_Open | QStyle::State_Selected)
                                       << true;
}

void tst_ItemViewElements::decorationShowsTheOpenState()
{
    // A delegate that shows its rows' open state through the item's icon (a
    // property browser's group rows draw their arrows this way) gives an icon
    // with on and off pixmaps: an open item shows the on pixmap.
    QFETCH(int, state);
    QFETCH(bool, on);
    // Flat fills over whole pixmaps mean one sample at the decoration centre tells which pixmap
    // was drawn.
    const QColor offColor(0x30, 0x90, 0xc0);
    const QColor onColor(0xc0, 0x30, 0x90);
    QPixmap offPixmap(16, 16);
    offPixmap.fill(offColor);
    QPixmap onPixmap(16, 16);
    onPixmap.fill(onColor);
    QIcon icon;
    // Both Normal and Selected modes get their own off and on pixmaps, so the sampled colour
    // depends only on State_Open.
    icon.addPixmap(offPixmap, QIcon::Normal, QIcon::Off);
    icon.addPixmap(offPixmap, QIcon::Selected, QIcon::Off);
    icon.addPixmap(onPixmap, QIcon::Normal, QIcon::On);
    icon.addPixmap(onPixmap, QIcon::Selected, QIcon::On);

    QTreeWidget tree;
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.widget = &tree;
    option.rect = QRect(0, 0, 120, 20);
    option.text = QStringLiteral("Group");
    option.icon = icon;
    option.decorationSize = QSize(16, 16);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.state = QStyle::State(state);

    // The decoration rect is measured from the same option that is painted; the image origin
    // matches option.rect, so its centre is an image point.
    const QRect place = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, &tree);
    const QImage image = QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, &tree);
    });
    QUILT_COMPARE_COLOR(colorAt(image, place.center()), on ? onColor : offColor);
}

void tst_ItemViewElements::position_data()
{
    QTest::addColumn<int>("behavior");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    // With SelectItems each cell stands alone, so even a Middle position reports "onlyone". With
    // SelectRows the option's viewItemPosition maps to beginning, middle or end.
    QTest::newRow("items") << int(QAbstractItemView::SelectItems) << int(QStyleOptionViewItem::Middle) << "onlyone";
    QTest::newRow("rows, beginning") << int(QAbstractItemView::SelectRows) << int(QStyleOptionViewItem::Beginning)
                                     << "beginning";
    QTest::newRow("rows, middle") << int(QAbstractItemView::SelectRows) << int(QStyleOptionViewItem::Middle)
                                  << "middle";
    QTest::newRow("rows, end") << int(QAbstractItemView::SelectRows) << int(QStyleOptionViewItem::End) << "end";
}

void tst_ItemViewElements::position()
{
    QFETCH(int, behavior);
    QFETCH(int, position);
    QFETCH(QString, expected);

    QTableWidget table(2, 3);
    table.setSelectionBehavior(QAbstractItemView::SelectionBehavior(behavior));
    QStyleOptionViewItem option;
    // The option takes its state from the viewport but names the table as its widget. The draw
    // call also receives the viewport, and the hints must still report a table.
    option.initFrom(table.viewport());
    option.widget = &table;
    option.rect = QRect(0, 0, 60, 20);
    option.text = QStringLiteral("Cell");
    option.viewItemPosition = QStyleOptionViewItem::ViewItemPosition(position);

    const auto element = paintItem(option, table.viewport());
    QVERIFY(element);
    const auto item = element->elementChain().last();
    QCOMPARE(item->attributes().value(QStringLiteral("position")).toString(), expected);
    QVERIFY(item->hints().contains(QStringLiteral("inside-table")));
    QVERIFY(item->hints().contains(QStringLiteral("hover-enabled")));
}

void tst_ItemViewElements::branches()
{
    QTreeWidget tree;
    tree.setColumnCount(1);
    auto* open = new QTreeWidgetItem(&tree, { QStringLiteral("Open") });
    new QTreeWidgetItem(open, { QStringLiteral("Child") });
    auto* closed = new QTreeWidgetItem(&tree, { QStringLiteral("Closed") });
    new QTreeWidgetItem(closed, { QStringLiteral("Child") });
    auto* leaf = new QTreeWidgetItem(&tree, { QStringLiteral("Leaf") });
    open->setExpanded(true);
    tree.setFixedSize(200, 150);
    QVERIFY(QuiltWidgetTest::showAndWait(&tree));
    // The sheet's 24 px Indentation rule reaches the view's own indentation property, which
    // branch() below relies on.
    QCOMPARE(tree.indentation(), 24);

    const QImage image = tree.viewport()->grab().toImage();
    auto branch = [&](QTreeWidgetItem* item) {
        const QRect rect = tree.visualItemRect(item);
        // A top-level item's branch strip runs from x 0 across one indentation (24 px) at the
        // item's row height.
        return QRect(0, rect.top(), tree.indentation(), rect.height());
    };
    // The expanded item must show only the down arrow, the collapsed one the end arrow, and the
    // childless leaf neither.
    QVERIFY(containsColor(image, branch(open), iconColor("pan-down-symbolic")));
    QVERIFY(!containsColor(image, branch(open), iconColor("pan-end-symbolic")));
    QVERIFY(containsColor(image, branch(closed), iconColor("pan-end-symbolic")));
    QVERIFY(!containsColor(image, branch(leaf), iconColor("pan-end-symbolic")));
    QVERIFY(!containsColor(image, branch(leaf), iconColor("pan-down-symbolic")));
}

void tst_ItemViewElements::branchNeverLargerThanItsPlace()
{
    QTreeView tree;
    QStyleOption option;
    option.initFrom(&tree);
    // A 6 x 6 branch square at (6, 6) in a 20 x 20 image leaves margins on all sides, so any
    // overflow lands where it can be seen.
    option.rect = QRect(6, 6, 6, 6);
    option.state = QStyle::State_Enabled | QStyle::State_Item | QStyle::State_Children;
    const QImage image = QuiltWidgetTest::paintImage(QSize(20, 20), [&](QPainter* painter) {
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, &tree);
    });
    // The style's 10 x 10 arrow is cut down to four thirds of the branch's
    // 6 x 6 square, which keeps a symbolic arrow's glyph inside it.
    QVERIFY(containsColor(image, QRect(5, 5, 8, 8), iconColor("pan-end-symbolic")));
    // Four thirds of 6 is 8, centred on the square, giving (5, 5, 8, 8) over pixels 5 to 12. These
    // four strips cover everything else: y 0 to 4, y 13 to 19, x 0 to 4 and x 13 to 19.
    QVERIFY(!containsColor(image, QRect(0, 0, 20, 5), iconColor("pan-end-symbolic")));
    QVERIFY(!containsColor(image, QRect(0, 13, 20, 7), iconColor("pan-end-symbolic")));
    QVERIFY(!containsColor(image, QRect(0, 0, 5, 20), iconColor("pan-end-symbolic")));
    QVERIFY(!containsColor(image, QRect(13, 0, 7, 20), iconColor("pan-end-symbolic")));
}

void tst_ItemViewElements::branchAsADelegateAsksForIt_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("arrow");

    // A delegate that draws the arrows of its own rows, as a property
    // browser does: a plain option, the common style's 9 px box in a 14 px
    // pixmap, no item or enabled flag, both arrows from one option object.
    QTest::newRow("closed") << int(QStyle::State_Children) << QStringLiteral("pan-end-symbolic");
    QTest::newRow("open") << int(QStyle::State_Children | QStyle::State_Open) << QStringLiteral("pan-down-symbolic");
    // Repeating the closed row after the open one, with the shared static option, catches an arrow
    // carried over from the previous state.
    QTest::newRow("closed again") << int(QStyle::State_Children) << QStringLiteral("pan-end-symbolic");
}

void tst_ItemViewElements::branchAsADelegateAsksForIt()
{
    QFETCH(int, state);
    QFETCH(QString, arrow);

    // One option for every row, so that an arrow left from the row before
    // would show.
    static QStyleOption option;
    // Rect and state are reset for every row while the static object keeps its address. The widget
    // is null, so no view palette or state applies.
    option.rect = QRect(2, 2, 9, 9);
    option.state = QStyle::State(state);
    const QImage image = QuiltWidgetTest::paintImage(QSize(14, 14), [&](QPainter* painter) {
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, nullptr);
    });
    // The style's own size (10 px), not shrunk to the box, in full colour.
    const QColor ink = iconColor(arrow);
    // The box spans pixels 2 to 10 (2 + 9 - 1), so ink at (11, 11) means the arrow kept its 10 px
    // size rather than shrinking to the box.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(2, 2)), ink);
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(11, 11)), ink);
    const QString other = arrow == QLatin1String("pan-end-symbolic") ? QStringLiteral("pan-down-symbolic")
                                                                     : QStringLiteral("pan-end-symbolic");
    // The other arrow's colour must not appear anywhere in the image.
    QVERIFY(!containsColor(image, image.rect(), iconColor(other)));

    // A disabled view dims its arrows.
    QTreeView tree;
    tree.setEnabled(false);
    QStyleOption disabled;
    // initFrom copies the disabled tree's state and palette, and the undimmed ink colour must then
    // be absent everywhere.
    disabled.initFrom(&tree);
    disabled.rect = option.rect;
    disabled.state = QStyle::State(state);
    const QImage dimmed = QuiltWidgetTest::paintImage(QSize(14, 14), [&](QPainter* painter) {
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &disabled, painter, &tree);
    });
    QVERIFY(!containsColor(dimmed, dimmed.rect(), ink));
}

// The arrows are resolved once, not on every paint of a branch; a new icon
// theme is seen at the next paint, in either direction.
void tst_ItemViewElements::branchArrowsKeptUntilTheThemeChanges()
{
    QTreeWidget tree;
    auto* closed = new QTreeWidgetItem(&tree, { QStringLiteral("Closed") });
    new QTreeWidgetItem(closed, { QStringLiteral("Child") });
    tree.setFixedSize(200, 150);
    QVERIFY(QuiltWidgetTest::showAndWait(&tree));
    const auto branch = [&] {
        const QRect rect = tree.visualItemRect(closed);
        // visualRect mirrors the strip, so in right to left it sits at the viewport's right edge
        // where the branch is drawn.
        return QStyle::visualRect(tree.layoutDirection(), tree.viewport()->rect(),
                                  QRect(0, rect.top(), tree.indentation(), rect.height()));
    };
    const QColor arrow = iconColor("pan-end-symbolic");
    const QString theme = QIcon::themeName();
    // The guard puts the original theme back even when a failed check leaves the function early.
    const auto restore = qScopeGuard([&] { QIcon::setThemeName(theme); });

    for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        tree.setLayoutDirection(direction);
        // Restoring the theme at the start of each pass undoes the previous pass's unknown theme,
        // so the first grab tests a change back to the real theme.
        QIcon::setThemeName(theme);
        QVERIFY(containsColor(tree.viewport()->grab().toImage(), branch(), arrow));
        // The count is taken after one paint; a second paint must not change it, showing the
        // arrows were reused, not resolved again.
        const quint64 resolved = paintCounters().iconsResolved;
        QVERIFY(containsColor(tree.viewport()->grab().toImage(), branch(), arrow));
        QCOMPARE(paintCounters().iconsResolved, resolved);

        // Without the theme the style draws its own arrow, in another colour.
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        const QImage image = tree.viewport()->grab().toImage();
        // Right after the switch, the next grab must lose the themed colour, so the kept arrows
        // were dropped on the change.
        QVERIFY(!containsColor(image, branch(), arrow));
    }
}

void tst_ItemViewElements::indentation()
{
    // Even with no option and no widget the metric comes from the sheet's 24 px Indentation rule.
    QCOMPARE(style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, nullptr), 24);
}

void tst_ItemViewElements::repaintMakesNoElements()
{
    // One element serves every item of a view; once warm, painting the items
    // again reuses its chains. Elements are found by the addresses of Qt's
    // options on the stack, which the address sanitizer moves around.
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("Stack addresses vary from call to call under the address sanitizer");
#endif
    QTreeWidget tree;
    for (int row = 0; row < 20; ++row) {
        auto* item = new QTreeWidgetItem(&tree, { QStringLiteral("Row %1").arg(row) });
        // Every row gets a check box, alternately checked, and a child, so the paint covers check
        // indicators in both states and branch arrows.
        item->setCheckState(0, row % 2 ? Qt::Checked : Qt::Unchecked);
        new QTreeWidgetItem(item, { QStringLiteral("Child") });
    }
    tree.setFixedSize(200, 300);
    QVERIFY(QuiltWidgetTest::showAndWait(&tree));
    // The first grab after showing warms every cache; only the second grab must create no chain
    // elements.
    tree.viewport()->grab();
    const quint64 warm = AbstractElement::createdChainElements();
    tree.viewport()->grab();
    QCOMPARE(AbstractElement::createdChainElements(), warm);
}

QUILT_WIDGET_TEST_MAIN(tst_ItemViewElements, styleSheet())

#include "tst_itemviewelements.moc"
