// Check boxes of items in trees, lists and tables under the default style
// "halcyon", drawn by the style's own item painting and by a delegate that
// paints them itself: the room the item keeps for the box, the box drawn and
// the text agree, and a checked box shows its mark.

#include <QApplication>
#include <QItemDelegate>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "style/quiltstyle.h"
#include "widgettest.h"

namespace
{
enum class ViewKind
{
    Tree,
    List,
    Table,
};

// A view with one checkable item "Wrap" in the check state.
std::unique_ptr<QAbstractItemView> makeView(ViewKind kind, Qt::CheckState state)
{
    constexpr Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    switch (kind) {
    case ViewKind::Tree: {
        auto view = std::make_unique<QTreeWidget>();
        view->setHeaderHidden(true);
        auto* item = new QTreeWidgetItem(view.get(), { QStringLiteral("Wrap") });
        item->setFlags(flags);
        item->setCheckState(0, state);
        return view;
    }
    case ViewKind::List: {
        auto view = std::make_unique<QListWidget>();
        auto* item = new QListWidgetItem(QStringLiteral("Wrap"), view.get());
        item->setFlags(flags);
        item->setCheckState(state);
        return view;
    }
    case ViewKind::Table: {
        auto view = std::make_unique<QTableWidget>(1, 1);
        auto* item = new QTableWidgetItem(QStringLiteral("Wrap"));
        item->setFlags(flags);
        item->setCheckState(state);
        view->setItem(0, 0, item);
        view->setColumnWidth(0, 160);
        return view;
    }
    }
    return {};
}

// The smallest rectangle that holds every pixel of `image` with ink.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 40) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Paints the item's check indicator as a delegate does, with `option`, in a
// transparent image of the item's size.
QImage paintCheck(const QStyleOption& option, const QSize& size, const QWidget* widget)
{
    return QuiltWidgetTest::paintImage(size, [&](QPainter* painter) {
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, painter, widget);
    });
}
} // namespace

class tst_HalcyonItemChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemChecks_data();
    void itemChecks();
};

void tst_HalcyonItemChecks::itemChecks_data()
{
    QTest::addColumn<ViewKind>("kind");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    for (const auto& [name, kind] : { std::pair { "tree", ViewKind::Tree }, std::pair { "list", ViewKind::List },
                                      std::pair { "table", ViewKind::Table } }) {
        QTest::addRow("%s", name) << kind << Qt::LeftToRight;
        QTest::addRow("%s, right to left", name) << kind << Qt::RightToLeft;
    }
}

void tst_HalcyonItemChecks::itemChecks()
{
    QFETCH(ViewKind, kind);
    QFETCH(Qt::LayoutDirection, direction);

    const auto view = makeView(kind, Qt::Checked);
    view->setLayoutDirection(direction);
    view->resize(240, 120);
    QVERIFY(QuiltWidgetTest::showAndWait(view.get()));
    const QModelIndex index = view->model()->index(0, 0);
    const QRect cell = view->visualRect(index);
    QVERIFY(!cell.isEmpty());

    // The style's own painting of the item: the box fills the room kept for
    // it, stays inside the cell and clear of the text.
    struct : QStyledItemDelegate
    {
        using QStyledItemDelegate::initStyleOption;
    } styled;
    QStyleOptionViewItem item;
    item.initFrom(view.get());
    item.rect = cell;
    item.state |= QStyle::State_Enabled;
    styled.initStyleOption(&item, index);
    QStyle* style = view->style();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, view.get());
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view.get());
    QVERIFY2(cell.contains(room), qPrintable(QStringLiteral("%1 outside the cell").arg(room.width())));
    QVERIFY(!room.intersects(text));
    QCOMPARE(room.width(), style->pixelMetric(QStyle::PM_IndicatorWidth, &item, view.get()));
    QCOMPARE(room.height(), style->pixelMetric(QStyle::PM_IndicatorHeight, &item, view.get()));

    const QSize canvas(cell.right() + 1, cell.bottom() + 1);
    QStyleOptionViewItem whole = item;
    whole.state &= ~QStyle::State_HasFocus;
    const QImage painted = QuiltWidgetTest::paintImage(
        canvas, [&](QPainter* painter) { style->drawControl(QStyle::CE_ItemViewItem, &whole, painter, view.get()); });
    QStyleOptionViewItem unchecked = whole;
    unchecked.checkState = Qt::Unchecked;
    const QImage plain = QuiltWidgetTest::paintImage(canvas, [&](QPainter* painter) {
        style->drawControl(QStyle::CE_ItemViewItem, &unchecked, painter, view.get());
    });
    // Where checked and unchecked differ is the mark: inside the room, and
    // more than a corner of it.
    QRect mark;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (painted.pixel(x, y) != plain.pixel(x, y)) {
                mark |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(!mark.isEmpty(), "a checked item shows no mark");
    QVERIFY(room.contains(mark));
    QVERIFY(mark.width() * 2 >= room.width() && mark.height() * 2 >= room.height());

    // A delegate that paints the box itself (QItemDelegate) asks for its
    // place with a button's option and paints with the item's: the box
    // fills the place, whole, and shows the mark.
    QStyleOptionButton asked;
    static_cast<QStyleOption&>(asked) = static_cast<const QStyleOption&>(item);
    asked.rect = cell;
    const QRect place = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &asked, view.get());
    QCOMPARE(place.size(), room.size());
    QStyleOptionViewItem own = item;
    own.rect = place;
    own.state = (own.state & ~QStyle::State_HasFocus) | QStyle::State_On;
    const QImage box = paintCheck(own, canvas, view.get());
    QCOMPARE(inkBounds(box), place);
    own.state = (own.state & ~QStyle::State_On) | QStyle::State_Off;
    QVERIFY(paintCheck(own, canvas, view.get()) != box);
}

QUILT_HALCYON_TEST_MAIN(tst_HalcyonItemChecks)

#include "tst_halcyon_itemchecks.moc"
