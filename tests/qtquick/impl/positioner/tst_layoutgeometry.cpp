/*
 * Tests the layout geometry with a table: each row fills a LayoutPass through a setup function,
 * runs computeLayout over it, and checks each item's rectangle and the pass's implicit size. add()
 * gives each item a consecutive numeric tag, and find() uses that tag to look the item up again in
 * whichever container and bucket it went to. The tag counter s_nextTag is shared state, reset
 * before every row's setup so numbering restarts at 1. near() compares rectangles with a small
 * absolute tolerance.
 */
#include <QTest>

#include <cmath>

#include "positioner/layoutgeometry_p.h"

using namespace Quilt::Quick;

namespace
{
using Setup = void (*)(LayoutPass&);

// Items are told apart by a tag in place of the Qt Quick item: the geometry
// never looks at the item.
QQuickItem* tag(int n)
{
    // The pointer is only compared, never dereferenced, so distinct numbers give distinct items; 0
    // would give a null pointer, which is why tags start at 1.
    return reinterpret_cast<QQuickItem*>(quintptr(n));
}

// After a row's setup, this value minus one is the number of items added.
int s_nextTag = 1;

void add(LayoutPass& pass, LayoutPass::ContainerKind container, LayoutBucket::Kind bucket, QSizeF implicitSize,
         int verticalAlignment = 0, QMarginsF margins = {}, int order = 0)
{
    LayoutItem item;
    item.implicitSize = implicitSize;
    item.verticalAlignment = verticalAlignment;
    item.margins = margins;
    item.order = order;
    item.item = tag(s_nextTag++);
    LayoutBucket& b = pass.container(container).bucket(bucket);
    // The OR keeps the flag set once any item in the bucket asked for it, so later items with
    // other alignments cannot clear it.
    b.stackCenter = b.stackCenter || verticalAlignment == 5;
    b.stackFill = b.stackFill || verticalAlignment == 6;
    b.items.append(item);
}

// Linear search through every container, bucket and item; the pointer points into the pass and is
// null when no item has the tag.
const LayoutItem* find(const LayoutPass& pass, int n)
{
    for (const LayoutContainer& c : pass.containers) {
        for (const LayoutBucket& b : c.buckets) {
            for (const LayoutItem& item : b.items) {
                if (item.item == tag(n)) {
                    return &item;
                }
            }
        }
    }
    return nullptr;
}

bool near(const QRectF& a, const QRectF& b)
{
    const auto close = [](double x, double y) {
        // An absolute tolerance of 1e-9 absorbs floating-point error from divisions such as
        // centring.
        return std::abs(x - y) < 1e-9;
    };
    return close(a.x(), b.x()) && close(a.y(), b.y()) && close(a.width(), b.width()) && close(a.height(), b.height());
}

constexpr auto Item = LayoutPass::ItemContainer;
constexpr auto Content = LayoutPass::ContentContainer;
constexpr auto Background = LayoutPass::BackgroundContainer;
constexpr auto Start = LayoutBucket::Start;
constexpr auto Center = LayoutBucket::Center;
constexpr auto End = LayoutBucket::End;
constexpr auto Fill = LayoutBucket::Fill;
} // namespace

// Lets a plain function pointer be a QTest data column.
Q_DECLARE_METATYPE(Setup)

class tst_LayoutGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void computeLayout_data();
    void computeLayout();
};

void tst_LayoutGeometry::computeLayout_data()
{
    QTest::addColumn<Setup>("setup");
    // The rectangles of the items in the order they were added.
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QSizeF>("implicitSize");

    // The unary plus turns each capture-free lambda into the Setup function pointer.
    QTest::newRow("no items") << Setup(+[](LayoutPass& p) { p.controlSize = { 100, 40 }; }) << QList<QRectF> {}
                              << QSizeF(0, 0);
    // With no items the implicit size is the padding alone, without the inset: 3 + 5 = 8 wide and
    // 2 + 4 = 6 high.
    QTest::newRow("no items, padding and inset") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 40 };
        p.padding = { 3, 2, 5, 4 };
        p.inset = { 1, 1, 1, 1 };
    }) << QList<QRectF> {} << QSizeF(8, 6);

    // The item still sits at the padding offset, and the implicit size is 30 + 2 + 2 by 10 + 2 +
    // 2.
    QTest::newRow("control of size zero") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 0, 0 };
        p.padding = { 2, 2, 2, 2 };
        add(p, Content, Start, { 30, 10 }, 2);
    }) << QList<QRectF> { { 2, 2, 30, 10 } }
                                          << QSizeF(34, 14);

    // The second item starts at 10 + 4 = 14, and the implicit width is 10 + 4 + 20 = 34.
    QTest::newRow("row with spacing") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 20 };
        p.spacing = 4;
        add(p, Content, Start, { 10, 10 });
        add(p, Content, Start, { 20, 20 });
    }) << QList<QRectF> { { 0, 0, 10, 10 }, { 14, 0, 20, 20 } }
                                      << QSizeF(34, 20);

    // Widths of 0 and 1e-13 count as empty: they add no spacing, so the 20-wide item lands at 10 +
    // 4 rather than further right.
    QTest::newRow("empty widths take no column") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 20 };
        p.spacing = 4;
        add(p, Content, Start, { 0, 5 });
        add(p, Content, Start, { 10, 10 });
        add(p, Content, Start, { 1e-13, 5 });
        add(p, Content, Start, { 20, 10 });
    }) << QList<QRectF> { { 0, 0, 0, 5 }, { 0, 0, 10, 10 }, { 0, 0, 1e-13, 5 }, { 14, 0, 20, 10 } }
                                                 << QSizeF(34, 10);

    // A single column gets no spacing, and the fill item takes the full 200 even though its
    // implicit width stays 50.
    QTest::newRow("spacing only between columns") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 200, 30 };
        p.spacing = 6;
        add(p, Content, Fill, { 50, 10 });
    }) << QList<QRectF> { { 0, 0, 200, 10 } } << QSizeF(50, 10);

    // Expected values: centred vertically at (30 - 10) / 2 = 10, centre item at (100 - 20) / 2 =
    // 40, end item at 100 - 10 = 90; the implicit width is 40 of items plus 2 × 5 of spacing.
    QTest::newRow("start, center and end") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 30 };
        p.spacing = 5;
        add(p, Content, Start, { 10, 10 }, 2);
        add(p, Content, Center, { 20, 10 }, 2);
        add(p, Content, End, { 10, 10 }, 2);
    }) << QList<QRectF> { { 0, 10, 10, 10 }, { 40, 10, 20, 10 }, { 90, 10, 10, 10 } }
                                           << QSizeF(50, 10);

    // Each item gets half of 100, and its 5-wide margins on either side leave 40 at x 5 and 55;
    // the implicit width is 2 × (10 + 5 + 5).
    QTest::newRow("fill shares the width") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 20 };
        add(p, Content, Fill, { 10, 10 }, 0, { 5, 0, 5, 0 });
        add(p, Content, Fill, { 10, 10 }, 0, { 5, 0, 5, 0 });
    }) << QList<QRectF> { { 5, 0, 40, 10 }, { 55, 0, 40, 10 } }
                                           << QSizeF(40, 10);

    // Expected: the first item is at 40 - 2 - 10 = 28, and the second spans 40 - 3 - 1 = 36 from y
    // 3; the implicit height is the larger of 10 + 2 and 10 + 3 + 1.
    QTest::newRow("end and fill vertically") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 40 };
        add(p, Content, Start, { 10, 10 }, 3, { 0, 0, 0, 2 });
        add(p, Content, Start, { 10, 10 }, 4, { 0, 3, 0, 1 });
    }) << QList<QRectF> { { 0, 28, 10, 10 }, { 10, 3, 10, 36 } }
                                             << QSizeF(20, 14);

    // The three items split the 90 height into 30 each, while the implicit height is the sum of
    // their heights, 3 × 10.
    QTest::newRow("stack fill") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 90 };
        for (int i = 0; i < 3; ++i) {
            add(p, Content, Start, { 20, 10 }, 6);
        }
    }) << QList<QRectF> { { 0, 0, 20, 30 }, { 0, 30, 20, 30 }, { 0, 60, 20, 30 } }
                                << QSizeF(20, 30);

    // Each 30-high slot loses its 2 top and 2 bottom margin, giving 26 from slot + 2; the implicit
    // height is 3 × (10 + 4) = 42.
    QTest::newRow("stack fill with margins") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 90 };
        for (int i = 0; i < 3; ++i) {
            add(p, Content, Start, { 20, 10 }, 6, { 0, 2, 0, 2 });
        }
    }) << QList<QRectF> { { 0, 2, 20, 26 }, { 0, 32, 20, 26 }, { 0, 62, 20, 26 } }
                                             << QSizeF(20, 42);

    // The stack of 30 total height is centred in 50, so it starts at y 10, and the narrower item
    // is centred on the widest: (30 - 10) / 2 = 10.
    QTest::newRow("stack center") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 50 };
        add(p, Content, Start, { 10, 10 }, 5);
        add(p, Content, Start, { 30, 20 }, 5);
    }) << QList<QRectF> { { 10, 10, 10, 10 }, { 0, 20, 30, 20 } }
                                  << QSizeF(30, 30);

    // Order -1 puts the third item first at x 0, while the two order-0 items keep their addition
    // order at 5 and 15.
    QTest::newRow("stable order") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 10 };
        add(p, Content, Start, { 10, 10 }, 0, {}, 0);
        add(p, Content, Start, { 20, 10 }, 0, {}, 0);
        add(p, Content, Start, { 5, 10 }, 0, {}, -1);
    }) << QList<QRectF> { { 5, 0, 10, 10 }, { 15, 0, 20, 10 }, { 0, 0, 5, 10 } }
                                  << QSizeF(35, 10);

    // The item container ignores padding and starts at 0,0; the content starts at y 5 from the top
    // padding, and the implicit width is 16 + 4 + 30 + 5 + 5 = 60.
    QTest::newRow("item container start beside the content") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 30 };
        p.spacing = 4;
        p.padding = { 5, 5, 5, 5 };
        add(p, Item, Start, { 16, 16 });
        add(p, Content, Start, { 30, 10 });
    }) << QList<QRectF> { { 0, 0, 16, 16 }, { 21, 5, 30, 10 } }
                                                             << QSizeF(60, 20);

    // Both item-container items are held to the 20 control height; centring gives (100 - 50) / 2 =
    // 25, and the implicit height is the taller item's 40 while the width is padding only.
    QTest::newRow("item container center and fill") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 100, 20 };
        p.padding = { 2, 2, 2, 2 };
        add(p, Item, Center, { 50, 30 });
        add(p, Item, Fill, { 60, 40 });
    }) << QList<QRectF> { { 25, 0, 50, 20 }, { 0, 0, 100, 20 } }
                                                    << QSizeF(4, 40);

    // Columns wider than the control: the start column ends at the container,
    // giving way to the end column, which keeps its size.
    QTest::newRow("start row past the container") << Setup(+[](LayoutPass& p) {
        // The 80-wide column is cut to end at the container edge: 60 - 20 = 40; the implicit width
        // still counts 16 + 4 + 80.
        p.controlSize = { 60, 20 };
        p.spacing = 4;
        add(p, Content, Start, { 16, 16 });
        add(p, Content, Start, { 80, 10 });
    }) << QList<QRectF> { { 0, 0, 16, 16 }, { 20, 0, 40, 10 } }
                                                  << QSizeF(100, 16);

    // The start item shrinks to 60 - 16 - 4 = 40 so that the end item keeps its 16 at x 44.
    QTest::newRow("start gives way to end") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 60, 20 };
        p.spacing = 4;
        add(p, Content, Start, { 80, 10 });
        add(p, Content, End, { 16, 16 });
    }) << QList<QRectF> { { 0, 0, 40, 10 }, { 44, 0, 16, 16 } }
                                            << QSizeF(100, 16);

    // Taller than the control: centred items stand out evenly above and below.
    QTest::newRow("taller than the container") << Setup(+[](LayoutPass& p) {
        // Centring gives (10 - 16) / 2 = -3 and (10 - 12) / 2 = -1.
        p.controlSize = { 60, 10 };
        add(p, Content, Start, { 16, 16 }, 2);
        add(p, Content, End, { 10, 12 }, 2);
    }) << QList<QRectF> { { 0, -3, 16, 16 }, { 50, -1, 10, 12 } }
                                               << QSizeF(26, 16);

    // The rectangle is the control less the inset: 50 - 6 by 20 - 2 at (3, 1); the implicit size
    // adds the inset to the item, 10 + 6 by 10 + 2.
    QTest::newRow("background follows the inset") << Setup(+[](LayoutPass& p) {
        p.controlSize = { 50, 20 };
        p.inset = { 3, 1, 3, 1 };
        p.padding = { 1, 1, 1, 1 };
        add(p, Background, Fill, { 10, 10 }, 4);
    }) << QList<QRectF> { { 3, 1, 44, 18 } } << QSizeF(16, 12);

    // Paddings and insets are the control's left and right edges in either
    // direction: right to left, the item column at the end goes to the left
    // edge and the content's start to the right padding's inner edge.
    QTest::newRow("right to left keeps the paddings on their sides") << Setup(+[](LayoutPass& p) {
        // Expected: the content start ends at 300 - 40 = 260, the content end starts after 10 +
        // 20, the background spans 2 to 294, and the implicit width is 20 + 50 + 16 + 10 + 40 =
        // 136.
        p.controlSize = { 300, 20 };
        p.rightToLeft = true;
        p.padding = { 10, 0, 40, 0 };
        p.inset = { 2, 0, 6, 0 };
        add(p, Item, End, { 20, 20 });
        add(p, Content, Start, { 50, 10 });
        add(p, Content, End, { 16, 16 });
        add(p, Background, Fill, { 10, 10 }, 4);
    }) << QList<QRectF> { { 0, 0, 20, 20 }, { 210, 0, 50, 10 }, { 30, 0, 16, 16 }, { 22, 0, 272, 20 } }
                                                                     << QSizeF(136, 20);
}

void tst_LayoutGeometry::computeLayout()
{
    QFETCH(Setup, setup);
    QFETCH(QList<QRectF>, rects);
    QFETCH(QSizeF, implicitSize);

    // Without this reset, tags would carry on from the previous row and find() would miss every
    // item.
    s_nextTag = 1;
    LayoutPass pass;
    setup(pass);
    // Guards against a row whose expected list does not match the number of items it added.
    QCOMPARE(s_nextTag - 1, rects.size());
    Quilt::Quick::computeLayout(pass);

    for (int i = 0; i < rects.size(); ++i) {
        // Tags start at 1, so the item at index i has tag i + 1.
        const LayoutItem* item = find(pass, i + 1);
        QVERIFY(item);
        // A tolerant comparison is used in place of QCOMPARE; the warning names the item and both
        // rectangles before failing.
        if (!near(item->geometry, rects.at(i))) {
            qWarning() << "item" << i + 1 << "is at" << item->geometry << "expected" << rects.at(i);
            QFAIL("wrong item geometry");
        }
    }
    QCOMPARE(pass.implicitSize, implicitSize);
}

// No application object is created, since the geometry never touches a real Qt Quick item.
QTEST_APPLESS_MAIN(tst_LayoutGeometry)
#include "tst_layoutgeometry.moc"
