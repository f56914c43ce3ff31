// Real widgets under the default style "halcyon" on a bare X server without an
// icon theme or a compositing manager, as a new user meets them: menu rows hold
// their text, arrows and buttons show without icons, keyboard focus shows,
// popups stay opaque, the palette follows the style and item views keep the
// look their data asks for.

#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDial>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "contrast.h"
#include "directionrows.h"
#include "noicontheme.h"
#include "ownpalette.h"
#include "painting/compositing.h"
#include "style/quiltstyle.h"
#include "styleregistry.h"
#include "testfixture.h"
#include "widgettest.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using QuiltTest::contrast;
using QuiltTest::luminance;

// Pixels in `rect` at 3:1 or more against `ground`: the ink of a symbol or of
// text drawn on it.
int inkIn(const QImage& image, const QRect& rect, const QColor& ground)
{
    // Counts pixels instead of reporting whether any exist, so callers can compare amounts of ink
    // between two areas (bold against plain text, a tight button against a roomy one) as well as
    // test for presence.
    int count = 0;
    // Clipping to the image first keeps pixelColor inside the grab when a caller's rect runs past
    // it, as a strip built from actionGeometry or a fixed 24 or 40 px width can; an empty
    // intersection makes both loops run zero times and the count is 0.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The threshold of 3:1 counts the solid body of glyphs and symbols; faint anti-aliased
            // edge pixels fall below it, so a count is smaller than the area the text covers.
            if (contrast(image.pixelColor(x, y), ground) >= 3.0) {
                ++count;
            }
        }
    }
    return count;
}

// Returns whether the window was exposed so callers can wrap it in QVERIFY; grabbing before
// exposure could capture a widget that has not yet been laid out and painted.
bool showAndWait(QWidget* widget)
{
    widget->show();
    // qWaitForWindowExposed waits on the top-level window of the widget, so the same call serves a
    // menu, a dialog or a bare widget.
    return QTest::qWaitForWindowExposed(widget);
}

// Converting to ARGB32 gives every grab the same pixel format, so two grabs compare pixel for
// pixel with != and pixelColor returns alpha the same way whatever format the backing store used.
QImage grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The date editor of a spreadsheet: a calendar popup instead of arrows.
class PopupDateDelegate : public QStyledItemDelegate
{
public:
    // The editor is a QDateTimeEdit with a calendar popup, which the style draws as a combo box
    // instead of a spin box; it is created with the view's parent, which owns and deletes it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QDateTimeEdit(parent);
        // The display format fixes the text the editor shows, which cellEditorsFitTheirText
        // measures against the room inside the editor's line edit.
        editor->setDisplayFormat(QStringLiteral("d/M/yyyy"));
        editor->setCalendarPopup(true);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The static_cast holds because createEditor above always makes a QDateTimeEdit; the
        // EditRole value is the QDate the test stores on its item.
        static_cast<QDateTimeEdit*>(editor)->setDate(index.data(Qt::EditRole).toDate());
    }
};

// A window of its own that shows keyboard focus, as after a Tab press.
struct FocusWindow
{
    // Declared before layout and other, so it is constructed first: the layout's initialiser takes
    // its address as parent, and every widget added later belongs to it and is deleted with it.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    // A second focus target: keyboardFocusShows tabs from it onto the widget under test and back,
    // so that widget can be grabbed with keyboard focus and without it.
    QPushButton* other = new QPushButton(QStringLiteral("Elsewhere"));

    // Adding this button before the test adds its widget puts it first in the window's default tab
    // chain, so one Tab from it lands on the widget under test.
    FocusWindow() { layout->addWidget(other); }

    bool show()
    {
        window.show();
        // Exposure alone is not enough here: keyboard focus and key presses reach a widget only in
        // the active window, so the window is activated and waited on until active.
        window.activateWindow();
        // A false return lets the caller fail through QVERIFY instead of sending Tab presses to a
        // window that would not take them.
        if (!QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        return true;
    }
};
} // namespace

// Every slot builds its widgets on the stack, shows them, grabs them to an image and judges pixels
// against a sampled ground, a colour the test names, or the same widget under Fusion; slots that
// change global state (palette, icon theme) restore it before they return.
class tst_HalcyonWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all slots: fails the run early when no default style is registered, and
    // clears the icon theme so that every arrow and symbol must come from the style's own drawing.
    void initTestCase()
    {
        QVERIFY(Quilt::StyleRegistry::instance()->defaultStyle());
        QuiltTest::clearIconTheme();
    }

    // Checks that menu rows are tall enough for text plus padding, that an icon is drawn whole,
    // that a separator spans the row and that a submenu row shows an arrow.
    void menuRowsHoldTheirText()
    {
        QMenu menu;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        QAction* plain = menu.addAction(QStringLiteral("Quit"));
        // The shortcut, made visible in the context menu, gives the plain row a second text column
        // whose row height is checked along with the others.
        plain->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
        plain->setShortcutVisibleInContextMenu(true);
        // A solid red 16 px pixmap gives the icon a colour that the check below can recognise from
        // its channels alone.
        QAction* withIcon = menu.addAction(QIcon(pixmap), QStringLiteral("Open"));
        QAction* separator = menu.addSeparator();
        QMenu* sub = menu.addMenu(QStringLiteral("Recent"));
        sub->addAction(QStringLiteral("One"));
        QVERIFY(showAndWait(&menu));

        // One line of the menu's font: every measured row must be at least 8 px taller, e.g. a 17
        // px line needs rows of 25 px or more.
        const int line = QFontMetrics(menu.font()).height();
        for (QAction* action : { plain, withIcon, sub->menuAction() }) {
            // The line plus halcyon's padding of 4 px above and below.
            QVERIFY2(menu.actionGeometry(action).height() >= line + 8,
                     qPrintable(QStringLiteral("%1: row %2, line %3")
                                    .arg(action->text())
                                    .arg(menu.actionGeometry(action).height())
                                    .arg(line)));
        }
        const QImage image = grab(&menu);
        // The ground is sampled in the menu's middle column one pixel below the first row's top,
        // where the test expects neither text, icon nor shortcut.
        const QColor ground = image.pixelColor(menu.width() / 2, menu.actionGeometry(plain).top() + 1);

        // The icon whole: its bottom row is still red.
        const QRect iconRow = menu.actionGeometry(withIcon);
        // Scans 7 px below the icon row's centre over its first 60 px: a 16 px icon centred on the
        // row reaches about 8 px below the centre, so a clipped icon leaves no strongly red pixel
        // there.
        bool bottomRowRed = false;
        for (int x = iconRow.left(); x < iconRow.left() + 60; ++x) {
            const QColor c = image.pixelColor(x, iconRow.center().y() + 7);
            // Red above 200 with green below 60 accepts the icon's pixels even where they are
            // blended slightly with the row's background.
            bottomRowRed = bottomRowRed || (c.red() > 200 && c.green() < 60);
        }
        QVERIFY(bottomRowRed);

        // The separator is a line across the row, not a dot.
        const QRect bar = menu.actionGeometry(separator);
        // For each pixel row of the separator's geometry, counts the pixels that differ from the
        // ground by more than 1.2:1, and keeps the largest count over all rows.
        int longest = 0;
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            int run = 0;
            for (int x = bar.left(); x <= bar.right(); ++x) {
                run += contrast(image.pixelColor(x, y), ground) > 1.2 ? 1 : 0;
            }
            longest = std::max(longest, run);
        }
        // More than half the row's width of differing pixels in one pixel row means a line across
        // the row; a dot or short mark gives a count of a few pixels.
        QVERIFY2(longest > bar.width() / 2, qPrintable(QString::number(longest)));

        // The submenu shows its arrow at the row's end.
        const QRect subRow = menu.actionGeometry(sub->menuAction());
        // The last 24 px of the submenu's row must hold more than 4 pixels at 3:1 against the
        // ground: the arrow's body.
        QVERIFY(inkIn(image, QRect(subRow.right() - 24, subRow.top(), 24, subRow.height()), ground) > 4);
    }

    // The icons and check boxes of a menu's rows stand on the rows' centre
    // lines, as their text does, and rows with and without icons are equally
    // tall: a checkable row's box and an icon row's icon line up with each
    // other and with the text beside them.
    void menuRowsCentred()
    {
        QMenu menu;
        // A distinctive red unlikely to appear elsewhere in the menu, so centreOf can find the
        // icon by colour with a small tolerance.
        QPixmap red(16, 16);
        red.fill(QColor(0xe0, 0x10, 0x10));
        QAction* withIcon = menu.addAction(QIcon(red), QStringLiteral("With icon"));
        QAction* plain = menu.addAction(QStringLiteral("Plain"));
        QAction* checkable = menu.addAction(QStringLiteral("Checkable"));
        // A checked checkable row draws its indicator in the accent colour, which centreOf below
        // locates the same way as the icon.
        checkable->setCheckable(true);
        checkable->setChecked(true);
        QAction* both = menu.addAction(QIcon(red), QStringLiteral("Checkable with icon"));
        both->setCheckable(true);
        both->setChecked(true);
        QVERIFY(showAndWait(&menu));
        const QImage image = grab(&menu);
        // Grabs carry the screen's device pixel ratio, so image pixels and the logical pixels of
        // actionGeometry differ by this factor; centreOf converts into image pixels and back.
        const qreal ratio = image.devicePixelRatio();
        // The vertical centre of the pixels of one colour in a row, in
        // logical pixels.
        const auto centreOf = [&](const QRect& row, const QColor& color) {
            QRect found;
            // The row's logical rect scaled into image pixels; e.g. at ratio 2 a row at y 30, 24
            // tall, covers image rows 60 to 107.
            const QRect area((QPointF(row.topLeft()) * ratio).toPoint(), (QSizeF(row.size()) * ratio).toSize());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // A tolerance of 12 lets anti-aliased shades of the colour count; the union of
                    // matching single pixels grows to their bounding box.
                    if (QuiltWidgetTest::fuzzyColor(image.pixelColor(x, y), color, 12)) {
                        found |= QRect(x, y, 1, 1);
                    }
                }
            }
            // The box's vertical midpoint back in logical pixels, e.g. image rows 70 to 101 at
            // ratio 2 give (70 + 101 + 1) / 2 / 2 = 43; -100 when nothing matched puts the centre
            // far off so the check fails with that value shown.
            return found.isEmpty() ? -100.0 : (found.top() + found.bottom() + 1) / 2.0 / ratio;
        };
        // Rows with and without an icon are equally tall.
        QCOMPARE(menu.actionGeometry(plain).height(), menu.actionGeometry(withIcon).height());
        // Checkable rows with and without an icon must match too, so a checked box and an icon in
        // neighbouring rows line up.
        QCOMPARE(menu.actionGeometry(checkable).height(), menu.actionGeometry(both).height());
        // The default scheme's accent, the colour the checked indicator is expected in, as in
        // menuItemsOfTheirOwn.
        const QColor accent(0x3d, 0xae, 0xe9);
        // The plain row is left out, having neither icon nor indicator to locate.
        for (QAction* action : { withIcon, checkable, both }) {
            const QRect row = menu.actionGeometry(action);
            // The row's exact centre as a fraction, e.g. a 26 px row at y 40 centres at 53.0; icon
            // and box centres may differ from it by at most one logical pixel.
            const double centre = row.top() + row.height() / 2.0;
            // Only rows with an icon are searched for red and only checked rows for the accent, so
            // the row with both is checked twice.
            if (!action->icon().isNull()) {
                const double icon = centreOf(row, QColor(0xe0, 0x10, 0x10));
                QVERIFY2(
                    std::abs(icon - centre) <= 1,
                    qPrintable(QStringLiteral("%1: icon at %2, row at %3").arg(action->text()).arg(icon).arg(centre)));
            }
            if (action->isChecked()) {
                const double box = centreOf(row, accent);
                QVERIFY2(
                    std::abs(box - centre) <= 1,
                    qPrintable(QStringLiteral("%1: box at %2, row at %3").arg(action->text()).arg(box).arg(centre)));
            }
        }
    }

    // An action in a font of its own is drawn whole in it; a section's
    // title stands before its line, not on it; the items of an exclusive
    // group are round.
    void menuItemsOfTheirOwn()
    {
        QMenu menu;
        QAction* bold = menu.addAction(QStringLiteral("Emphasised"));
        QFont font = menu.font();
        font.setBold(true);
        // The font is set on the action alone; the menu keeps its plain font, and the row's ink
        // span is measured against the bold font's advance below.
        bold->setFont(font);
        // addSection adds a separator action that carries text, drawn as a title with a line in
        // the same row.
        QAction* section = menu.addSection(QStringLiteral("Alignment"));
        // A QActionGroup is exclusive by default, so the style draws its checkable items with the
        // round indicator the disc check below looks for.
        auto* group = new QActionGroup(&menu);
        QAction* left = menu.addAction(QStringLiteral("Left Align"));
        left->setCheckable(true);
        left->setChecked(true);
        group->addAction(left);
        // addAction on the group returns the action it was given, so setCheckable applies to the
        // Right Align item.
        group->addAction(menu.addAction(QStringLiteral("Right Align")))->setCheckable(true);
        QVERIFY(showAndWait(&menu));
        const QImage image = grab(&menu);
        // The ground is sampled in the menu's middle column one pixel below the bold row's top.
        const QColor ground = image.pixelColor(menu.width() / 2, menu.actionGeometry(bold).top() + 1);

        // The ink of a row's text from its first column to its last.
        const auto inkSpan = [&](const QRect& row) {
            // Scans the row column by column and records the first and last column holding any ink
            // at 3:1; both stay -1 for a blank row.
            int first = -1;
            int last = -1;
            for (int x = row.left(); x <= row.right(); ++x) {
                if (inkIn(image, QRect(x, row.top(), 1, row.height()), ground) > 0) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            return std::pair(first, last);
        };
        const QRect boldRow = menu.actionGeometry(bold);
        const auto [boldFirst, boldLast] = inkSpan(boldRow);
        // The bold text's advance in the bold font: if the row were drawn in another font the span
        // would differ, and 3 px of slack covers side bearings at either end.
        const int advance = QFontMetrics(font).horizontalAdvance(bold->text());
        QVERIFY2(boldLast - boldFirst >= advance - 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(boldLast - boldFirst).arg(advance)));

        // The line runs from after the title to the row's end.
        const QRect sectionRow = menu.actionGeometry(section);
        // A point 10 px in from the row's right end, which the test expects to lie on the
        // section's line and past any title.
        const int lineX = sectionRow.right() - 10;
        int lineY = -1;
        // Stops at the first pixel row whose colour differs from the ground by more than 1.1:1 at
        // that column, a low threshold since a separator line can be faint; lineY stays -1 when
        // none does.
        for (int y = sectionRow.top(); y <= sectionRow.bottom() && lineY < 0; ++y) {
            lineY = contrast(image.pixelColor(lineX, y), ground) > 1.1 ? y : -1;
        }
        QVERIFY(lineY >= 0);
        // Walks left along that pixel row while pixels still differ from the ground, so lineStart
        // ends at the line's first column.
        int lineStart = lineX;
        while (lineStart > sectionRow.left() && contrast(image.pixelColor(lineStart - 1, lineY), ground) > 1.1) {
            --lineStart;
        }
        // The title is measured in a bold copy of the menu's font, the font the test expects
        // section titles in.
        QFont titleFont = menu.font();
        titleFont.setBold(true);
        const int titleFirst = inkSpan(sectionRow).first;
        // The line must begin after the title's ink, with 3 px of slack: a line drawn under or
        // through the title would start at or near the row's left.
        QVERIFY2(lineStart > titleFirst + QFontMetrics(titleFont).horizontalAdvance(section->text()) - 3,
                 qPrintable(QStringLiteral("line from %1, title from %2").arg(lineStart).arg(titleFirst)));

        // The checked item's indicator is a disc in the accent colour: the
        // corner of the box around it shows the menu.
        const QRect leftRow = menu.actionGeometry(left);
        // The accent of the default scheme: the palette's highlight is the
        // deeper colour of selected text.
        const QColor accent(0x3d, 0xae, 0xe9);
        // Collects every pixel within 40 px of the row's start that lies within 1.2:1 of the
        // accent, so disc becomes the indicator's bounding box.
        QRect disc;
        for (int y = leftRow.top(); y <= leftRow.bottom(); ++y) {
            for (int x = leftRow.left(); x < leftRow.left() + 40; ++x) {
                if (contrast(image.pixelColor(x, y), accent) < 1.2) {
                    disc |= QRect(x, y, 1, 1);
                }
            }
        }
        // At least 10 px each way: an indicator drawn smaller, or in a colour other than the
        // accent, fails here.
        QVERIFY2(disc.width() >= 10 && disc.height() >= 10,
                 qPrintable(QStringLiteral("%1 x %2").arg(disc.width()).arg(disc.height())));
        // One pixel inside the bounding box's top-left corner lies outside a disc but inside a
        // square, so there the menu's ground must show, not the accent.
        QVERIFY2(contrast(image.pixelColor(disc.topLeft() + QPoint(1, 1)), ground) < 1.2,
                 qPrintable(image.pixelColor(disc.topLeft() + QPoint(1, 1)).name()));
    }

    // A closed branch points along the reading direction, whatever name the
    // style gives its arrow: the arrow's broad side faces the start of the
    // line, its tip the end.
    void treeBranchPointsAlongReading_data() { QuiltTest::directionRows(); }

    void treeBranchPointsAlongReading()
    {
        // One row per layout direction, from the shared direction rows.
        QFETCH(Qt::LayoutDirection, direction);
        // A theme whose closed arrow points right, as every theme draws it.
        QTemporaryDir themes;
        // A minimal freedesktop icon theme: index.theme names one scalable directory, enough for
        // QIcon to find the PNG written below.
        const QString folder = themes.path() + QStringLiteral("/arrows");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/icons")));
        QFile index(folder + QStringLiteral("/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Arrows\nDirectories=icons\n\n[icons]\nSize=16\nType=Scalable\n");
        index.close();
        // A black triangle with its broad side at x 5 and its tip at x 12: it points right, as the
        // test expects a closed branch arrow in a theme to.
        QImage arrow(16, 16, QImage::Format_ARGB32_Premultiplied);
        arrow.fill(Qt::transparent);
        {
            QPainter painter(&arrow);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(QPolygon({ QPoint(5, 3), QPoint(12, 8), QPoint(5, 13) }));
        }
        // Saved under the name that the lookup below checks, so the theme supplies that arrow.
        QVERIFY(arrow.save(folder + QStringLiteral("/icons/pan-end-symbolic.png")));
        // Icon theme name and search paths are global to the process; the guard restores them when
        // the slot returns, passing or failing, so later slots again run without an icon theme.
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({ themes.path() });
        QIcon::setThemeName(QStringLiteral("arrows"));
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(searchPaths);
            QIcon::setThemeName(themeName);
        });
        // Confirms the theme is in effect before any branch is judged, so a failure below is about
        // the drawing, not the lookup.
        QVERIFY(!QIcon::fromTheme(QStringLiteral("pan-end-symbolic")).isNull());

        QTreeWidget tree;
        tree.setLayoutDirection(direction);
        tree.setHeaderHidden(true);
        auto* parent = new QTreeWidgetItem(&tree, { QStringLiteral("Parent") });
        new QTreeWidgetItem(parent, { QStringLiteral("Child") });
        tree.resize(200, 100);
        QVERIFY(showAndWait(&tree));
        const QRect row = tree.visualItemRect(parent);
        // The branch area is the strip of one indentation at the row's start; visualRect mirrors
        // it to the viewport's right edge in right-to-left layout.
        const QRect branch = QStyle::visualRect(direction, tree.viewport()->rect(),
                                                QRect(0, row.top(), tree.indentation(), row.height()));
        const QImage image = grab(tree.viewport());
        // The branch area's top-left pixel is taken as ground, a corner the arrow is not expected
        // to reach.
        const QColor ground = image.pixelColor(branch.topLeft());
        // Ink per column of the branch, then the columns where ink starts and
        // ends: a right-pointing arrow is tallest at its first column.
        QList<int> heights;
        // heights[i] counts the pixels of column i that differ from the ground beyond a tolerance
        // of 40.
        for (int x = branch.left(); x <= branch.right(); ++x) {
            int ink = 0;
            for (int y = branch.top(); y <= branch.bottom(); ++y) {
                ink += QuiltWidgetTest::fuzzyColor(image.pixelColor(x, y), ground, 40) ? 0 : 1;
            }
            heights.append(ink);
        }
        // The first and last columns holding any ink; for a right-pointing triangle the first is
        // the tallest, e.g. 10 pixels against 1 at the tip.
        const auto first = std::find_if(heights.cbegin(), heights.cend(), [](int h) { return h > 0; });
        const auto last = std::find_if(heights.crbegin(), heights.crend(), [](int h) { return h > 0; });
        QVERIFY(first != heights.cend());
        // A right-pointing arrow is taller at its first inked column than at its last; a
        // left-pointing one is the reverse.
        const bool pointsRight = *first > *last;
        // Left to right wants the arrow pointing right, right to left wants it pointing left.
        QVERIFY2(pointsRight == (direction == Qt::LeftToRight),
                 qPrintable(QStringLiteral("first column %1, last %2").arg(*first).arg(*last)));
    }

    // Without any icon theme every arrow and button still shows.
    void symbolsWithoutIconTheme_data()
    {
        // kind is the index of a name below and selects the case of the switch in
        // symbolsWithoutIconTheme.
        QTest::addColumn<int>("kind");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        // The position of each name is the kind the test switches on, so this order must match the
        // cases 0 to 7 there.
        const char* names[]
            = { "combo box",        "spin box",         "spin box, plus and minus", "tree branch",
                "tab close button", "tool button menu", "push button menu",         "header sort arrow" };
        for (int i = 0; i < int(std::size(names)); ++i) {
            // Each kind gets one row per direction, the right-to-left row named after the
            // left-to-right one.
            QTest::newRow(names[i]) << i << Qt::LeftToRight;
            QTest::newRow(qPrintable(QStringLiteral("%1, right to left").arg(QLatin1StringView(names[i]))))
                << i << Qt::RightToLeft;
        }
    }

    void symbolsWithoutIconTheme()
    {
        QFETCH(int, kind);
        QFETCH(Qt::LayoutDirection, direction);

        QWidget window;
        window.setLayoutDirection(direction);
        auto* layout = new QVBoxLayout(&window);
        // Each case sets target, the widget grabbed, and place, which returns the symbol's rect in
        // the target's coordinates.
        QWidget* target = nullptr;
        // Where the symbol must be, in the target's coordinates.
        std::function<QRect()> place;
        // Declared outside the switch so the model given to the table view in case 7 lives until
        // the slot's end.
        QStandardItemModel model(2, 1);
        switch (kind) {
        case 0: {
            auto* combo = new QComboBox;
            combo->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
            target = combo;
            // place is evaluated only after the window is shown, so subControlRect sees the
            // widget's final size; SC_All makes the option describe every subcontrol, the arrow
            // included.
            place = [combo] {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.subControls = QStyle::SC_All;
                return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
            };
            break;
        }
        case 1:
        case 2: {
            auto* spin = new QSpinBox;
            // Kinds 1 and 2 share the spin box; only kind 2 switches its buttons to plus and
            // minus.
            if (kind == 2) {
                spin->setButtonSymbols(QAbstractSpinBox::PlusMinus);
            }
            spin->setValue(5);
            target = spin;
            place = [spin] {
                QStyleOptionSpinBox option;
                option.initFrom(spin);
                option.subControls = QStyle::SC_All;
                // Only the up button is checked; with PlusMinus it holds the plus sign.
                return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
            };
            break;
        }
        case 3: {
            auto* tree = new QTreeWidget;
            tree->setHeaderHidden(true);
            auto* parent = new QTreeWidgetItem(tree, { QStringLiteral("Parent") });
            new QTreeWidgetItem(parent, { QStringLiteral("Child") });
            // The viewport is grabbed because visualItemRect is in viewport coordinates; the tree
            // is added to the layout here since the viewport already has a parent.
            target = tree->viewport();
            layout->addWidget(tree);
            place = [tree, parent] {
                const QRect row = tree->visualItemRect(parent);
                const int indent = tree->indentation();
                return QStyle::visualRect(tree->layoutDirection(), tree->viewport()->rect(),
                                          QRect(0, row.top(), indent, row.height()));
            };
            break;
        }
        case 4: {
            auto* bar = new QTabBar;
            bar->setTabsClosable(true);
            bar->addTab(QStringLiteral("Table"));
            bar->addTab(QStringLiteral("Chart"));
            // The style tells on which side of a tab its close button sits; tabButton returns the
            // button widget on that side, whose whole rect is checked.
            const QTabBar::ButtonPosition side = static_cast<QTabBar::ButtonPosition>(
                bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
            layout->addWidget(bar);
            target = bar->tabButton(0, side);
            place = [target] {
                return target->rect();
            };
            break;
        }
        case 5: {
            auto* button = new QToolButton;
            button->setText(QStringLiteral("Tool"));
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setMenu(new QMenu(button));
            target = button;
            place = [button] {
                QStyleOptionToolButton option;
                option.initFrom(button);
                option.subControls = QStyle::SC_All;
                // MenuButtonPopup with HasMenu gives the separate menu-arrow section whose rect is
                // checked.
                option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
                return button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu,
                                                       button);
            };
            break;
        }
        case 6: {
            auto* button = new QPushButton(QStringLiteral("Menu"));
            button->setMenu(new QMenu(button));
            target = button;
            place = [button] {
                // The arrow sits at the end of the button.
                const QRect end(button->width() - 24, 0, 24, button->height());
                // The last 24 px of the button, mirrored to its start in right-to-left; e.g. a 100
                // px button gives x 76 to 99, or 0 to 23.
                return QStyle::visualRect(button->layoutDirection(), button->rect(), end);
            };
            break;
        }
        case 7: {
            auto* view = new QTableView;
            view->setModel(&model);
            model.setHorizontalHeaderLabels({ QStringLiteral("Name") });
            // A stretched section spans the whole header, so its end lies at the header's end,
            // where the sort indicator is looked for.
            view->horizontalHeader()->setStretchLastSection(true);
            view->setSortingEnabled(true);
            // Sorting makes the header draw a sort indicator on column 0.
            view->sortByColumn(0, Qt::AscendingOrder);
            layout->addWidget(view);
            target = view->horizontalHeader();
            place = [view] {
                QHeaderView* header = view->horizontalHeader();
                // The last 30 px of the header, mirrored to its start in right-to-left layout.
                const QRect end(header->width() - 30, 0, 30, header->height());
                return QStyle::visualRect(view->layoutDirection(), header->rect(), end);
            };
            break;
        }
        }
        // Widgets with no parent yet join the layout here; the tree, tab bar and table were added
        // in their cases because their targets are children (viewport, close button, header) that
        // already have a parent.
        if (!target->parentWidget()) {
            layout->addWidget(target);
        }
        // The tree and the table need height for their rows; the other widgets are one line tall.
        window.resize(260, kind == 3 || kind == 7 ? 160 : 80);
        QVERIFY(showAndWait(&window));

        const QImage image = grab(target);
        const QRect where = place();
        // An empty rect means the style gave the symbol no room at all, which fails before any
        // pixel is read.
        QVERIFY(!where.isEmpty());
        // Ground: the symbol's place at its corner, inside any frame.
        const QColor ground
            = image.pixelColor(where.center().x(), where.top() + 1 < image.height() ? where.top() + 1 : 0);
        // The rect is shrunk by a pixel on each side to leave out frame edges; 3 pixels at 3:1
        // count as a drawn symbol.
        QVERIFY2(inkIn(image, where.adjusted(1, 1, -1, -1), ground) >= 3,
                 qPrintable(QStringLiteral("nothing drawn in (%1, %2, %3 x %4)")
                                .arg(where.x())
                                .arg(where.y())
                                .arg(where.width())
                                .arg(where.height())));
    }

    // Each focusable widget looks different with keyboard focus than without,
    // and than under the mouse.
    void keyboardFocusShows_data()
    {
        // kind selects the case of the switch in keyboardFocusShows.
        QTest::addColumn<int>("kind");
        QTest::newRow("push button") << 0;
        QTest::newRow("check box") << 1;
        QTest::newRow("checked check box") << 2;
        QTest::newRow("radio button") << 3;
        QTest::newRow("tool button") << 4;
        QTest::newRow("menu button") << 5;
        QTest::newRow("checked toggle button") << 6;
        QTest::newRow("checkable group box") << 7;
    }

    void keyboardFocusShows()
    {
        QFETCH(int, kind);
        FocusWindow focus;
        QWidget* widget = nullptr;
        switch (kind) {
        case 0:
            widget = new QPushButton(QStringLiteral("Push"));
            break;
        case 1:
        case 2: {
            auto* box = new QCheckBox(QStringLiteral("Check"));
            box->setChecked(kind == 2);
            widget = box;
            break;
        }
        case 3:
            widget = new QRadioButton(QStringLiteral("Radio"));
            break;
        case 4: {
            auto* tool = new QToolButton;
            tool->setText(QStringLiteral("Tool"));
            // StrongFocus makes sure the tool button takes focus from Tab like the other widgets.
            tool->setFocusPolicy(Qt::StrongFocus);
            widget = tool;
            break;
        }
        case 5: {
            auto* button = new QPushButton(QStringLiteral("Menu"));
            button->setMenu(new QMenu(button));
            widget = button;
            break;
        }
        case 6: {
            auto* button = new QPushButton(QStringLiteral("Toggle"));
            button->setCheckable(true);
            button->setChecked(true);
            widget = button;
            break;
        }
        case 7: {
            auto* group = new QGroupBox(QStringLiteral("Group"));
            group->setCheckable(true);
            // A minimum size gives the checkable group box room for its title and check box.
            group->setMinimumSize(120, 60);
            widget = group;
            break;
        }
        }
        // Added after the other button, so it follows it in the tab chain.
        focus.layout->addWidget(widget);
        QVERIFY(focus.show());
        // Focus starts on the other button; QTRY_VERIFY polls until the focus change has been
        // processed.
        focus.other->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(focus.other->hasFocus());
        // Tab onto the widget and back, as a user does.
        QTest::keyClick(focus.other, Qt::Key_Tab);
        QTRY_VERIFY(widget->hasFocus());
        const QImage focused = grab(widget);
        // Backtab returns focus to the other button, leaving the widget in the same state as
        // before except for focus.
        QTest::keyClick(widget, Qt::Key_Backtab);
        QTRY_VERIFY(focus.other->hasFocus());
        const QImage plain = grab(widget);
        // Whole images are compared, so any pixel that focus changes is enough.
        QVERIFY2(plain != focused, "keyboard focus changed no pixel");

        // Hover without focus is another look.
        widget->setAttribute(Qt::WA_UnderMouse, true);
        QStyleOption probe;
        probe.initFrom(widget);
        // Confirms that the style option built from the widget now carries the hover state, so the
        // grab below shows hover.
        QVERIFY(probe.state & QStyle::State_MouseOver);
        const QImage hovered = grab(widget);
        // Cleared again so the widget is left without hover.
        widget->setAttribute(Qt::WA_UnderMouse, false);
        QVERIFY2(hovered != focused, "keyboard focus looks like hover");
    }

    void popupsOpaqueWithoutCompositor()
    {
        // The test means something only without a compositor, so it fails outright when one is
        // running.
        QVERIFY2(!platformComposites(), "this test wants an X server without a compositing manager");
        QMenu menu;
        menu.addAction(QStringLiteral("One"));
        menu.addAction(QStringLiteral("Two"));
        QVERIFY(showAndWait(&menu));
        // Without a compositor nothing can blend a translucent popup with what lies behind it, so
        // the menu must not ask for a translucent background.
        QVERIFY(!menu.testAttribute(Qt::WA_TranslucentBackground));
        const QImage image = grab(&menu);
        // The window colour is what a rounded corner would show if the popup let the window behind
        // it through.
        const QColor window = qApp->palette().color(QPalette::Window);
        for (const QPoint corner : { QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                     QPoint(image.width() - 1, image.height() - 1) }) {
            const QColor c = image.pixelColor(corner);
            // Every corner pixel must be fully opaque.
            QCOMPARE(c.alpha(), 255);
            // Square: the corner pixel is the frame, never the dark or the
            // window colour behind a rounded corner.
            QVERIFY2(luminance(c) > 0.2 && c != window, qPrintable(c.name()));
        }

        QComboBox combo;
        combo.addItems({ QStringLiteral("One"), QStringLiteral("Two") });
        QVERIFY(showAndWait(&combo));
        combo.showPopup();
        // A combo box's list sits in a container widget, the view's parent, which is the popup
        // window.
        QWidget* container = combo.view()->parentWidget();
        QTRY_VERIFY(container->isVisible());
        QVERIFY(!container->testAttribute(Qt::WA_TranslucentBackground));
        // Closes the popup before the combo box goes out of scope.
        combo.hidePopup();
    }

    // The plain arrow icons (a calendar's month buttons) and a dialog's close
    // icon are the style's symbols in their colours, which follow the scheme,
    // not black ones that vanish on a dark surface.
    void symbolIconsAreTheStyles()
    {
        QPushButton button;
        // The most opaque pixel: the ink.
        const auto ink = [](const QImage& image) {
            QColor result;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (!result.isValid() || c.alpha() > result.alpha()) {
                        result = c;
                    }
                }
            }
            return result;
        };
        // Each standard pixmap paired with the primitive the style draws for the same symbol, so
        // icon and primitive can be compared.
        const std::pair<QStyle::StandardPixmap, QStyle::PrimitiveElement> arrows[] = {
            { QStyle::SP_ArrowLeft, QStyle::PE_IndicatorArrowLeft },
            { QStyle::SP_ArrowRight, QStyle::PE_IndicatorArrowRight },
            { QStyle::SP_ArrowUp, QStyle::PE_IndicatorArrowUp },
            { QStyle::SP_ArrowDown, QStyle::PE_IndicatorArrowDown },
            { QStyle::SP_DialogCloseButton, QStyle::PE_IndicatorTabClose },
        };
        for (const auto& [pixmap, primitive] : arrows) {
            // The icon asked for with the button as widget, so it is drawn for that widget's
            // palette and state.
            const QColor icon = ink(button.style()->standardIcon(pixmap, nullptr, &button).pixmap(16, 16).toImage());
            // The primitive is drawn into a transparent 16 px image with the button's option, so
            // its ink can be read the same way as the icon's.
            QImage drawn(16, 16, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            {
                QPainter painter(&drawn);
                QStyleOption option;
                option.initFrom(&button);
                option.rect = drawn.rect();
                button.style()->drawPrimitive(primitive, &option, &painter, &button);
            }
            const QColor arrow = ink(drawn);
            // The icon must be nearly opaque somewhere and its ink within 1.1:1 of the primitive's
            // ink; a black icon beside a palette-coloured primitive fails here.
            QVERIFY2(icon.alpha() > 200 && contrast(icon, arrow) < 1.1,
                     qPrintable(icon.name(QColor::HexArgb) + QStringLiteral(" vs ") + arrow.name(QColor::HexArgb)));
        }

        // Asked again for the same widget as it was, the style hands back the
        // icon it drew; a widget changed is drawn for anew.
        QStyle* style = button.style();
        // Equal cache keys mean the same icon comes back; disabling the button or mirroring it
        // changes what the icon is drawn for, so the key must change.
        const qint64 first = style->standardIcon(QStyle::SP_ArrowLeft, nullptr, &button).cacheKey();
        QCOMPARE(style->standardIcon(QStyle::SP_ArrowLeft, nullptr, &button).cacheKey(), first);
        button.setEnabled(false);
        QVERIFY(style->standardIcon(QStyle::SP_ArrowLeft, nullptr, &button).cacheKey() != first);
        // Re-enabled so the next request differs from the first in layout direction alone.
        button.setEnabled(true);
        button.setLayoutDirection(Qt::RightToLeft);
        QVERIFY(style->standardIcon(QStyle::SP_ArrowLeft, nullptr, &button).cacheKey() != first);
    }

    // A symbol icon draws each of its four sizes only when a request takes
    // it, and answers every request as the icon of all four drawn at once.
    void symbolIconsAnswerAsIfAllDrawn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("scale");
        // The sizes fall below, between and above the four drawn sizes, with one wide size and two
        // fractional scales.
        QTest::newRow("8") << QSize(8, 8) << 1.0;
        QTest::newRow("16") << QSize(16, 16) << 1.0;
        QTest::newRow("20") << QSize(20, 20) << 1.0;
        QTest::newRow("24 x 16") << QSize(24, 16) << 1.0;
        QTest::newRow("40") << QSize(40, 40) << 1.0;
        QTest::newRow("64") << QSize(64, 64) << 1.0;
        QTest::newRow("16 at twice") << QSize(16, 16) << 2.0;
        QTest::newRow("20 at one and a half") << QSize(20, 20) << 1.5;
    }

    void symbolIconsAnswerAsIfAllDrawn()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, scale);
        QPushButton button;
        QStyle* style = button.style();
        QIcon all;
        // The four sizes the test expects the style's icon to hold, each drawn as the right-arrow
        // primitive into a pixmap of its own.
        for (const int side : { 16, 22, 32, 48 }) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            QStyleOption option;
            option.initFrom(&button);
            option.rect = QRect(0, 0, side, side);
            style->drawPrimitive(QStyle::PE_IndicatorArrowRight, &option, &painter, &button);
            // The painter ends before addPixmap, so the icon takes the finished drawing.
            painter.end();
            all.addPixmap(pixmap);
        }
        const QIcon measured = style->standardIcon(QStyle::SP_ArrowRight, nullptr, &button);
        // The style's icon must report the same actual size as the icon holding all four pixmaps,
        // which QIcon picks from those four sizes.
        QCOMPARE(measured.actualSize(size), all.actualSize(size));
        // A fresh request for the same icon: its pixmap at the row's size and scale must match,
        // pixel for pixel, the one the all-drawn icon gives.
        const QIcon painted = style->standardIcon(QStyle::SP_ArrowRight, nullptr, &button);
        const QImage expected = all.pixmap(size, scale).toImage();
        const QImage image = painted.pixmap(size, scale).toImage();
        // Sizes are compared first, so a mismatch reports sizes rather than a bare image
        // difference.
        QCOMPARE(image.size(), expected.size());
        // The format is matched before comparing, since QImage equality also depends on the
        // format.
        QCOMPARE(image.convertToFormat(expected.format()), expected);
    }

    // A tool tip keeps its text off its frame by the frame and the padding.
    void toolTipTextOffItsFrame()
    {
        QWidget anchor;
        QVERIFY(showAndWait(&anchor));
        // The wide letters give the tip enough ink to bound its text clearly.
        QToolTip::showText(anchor.mapToGlobal(QPoint(10, 10)), QStringLiteral("MMMM tip"), &anchor);
        QWidget* tip = nullptr;
        // Each retry scans the visible top-level widgets for one of Qt's tool tip class and
        // assigns it to tip; QTRY_VERIFY polls until one shows.
        QTRY_VERIFY((tip = [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->inherits("QTipLabel") && widget->isVisible()) {
                    return widget;
                }
            }
            return static_cast<QWidget*>(nullptr);
        }()));
        const QImage image = grab(tip);
        // Hidden right after the grab so the tip does not stay open into later slots.
        QToolTip::hideText();
        // The tool tip's base colour is the ground, so the ink found is the text.
        const QColor ground = qApp->palette().color(QPalette::ToolTipBase);
        QRect ink;
        // Bounds every pixel at 3:1 against the base, the text's extent inside the tip.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (contrast(image.pixelColor(x, y), ground) >= 3.0) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        // Halcyon's border of 1 and padding of 4 by 6.
        QVERIFY2(ink.left() >= 5 && ink.top() >= 4 && image.width() - 1 - ink.right() >= 5,
                 qPrintable(QStringLiteral("text at %1, %2 .. %3 in %4 x %5")
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(image.width())
                                .arg(image.height())));
    }

    // Translucent under a compositor, a combo box's list has no ground but
    // the one its frame paints: the frame fills it.
    void comboListFrameFillsItsGround()
    {
        QComboBox combo;
        combo.addItems({ QStringLiteral("One"), QStringLiteral("Two") });
        QVERIFY(showAndWait(&combo));
        combo.showPopup();
        // The container is expected to be a QFrame; qobject_cast returns null otherwise and the
        // next line fails.
        auto* container = qobject_cast<QFrame*>(combo.view()->parentWidget());
        QVERIFY(container);
        QTRY_VERIFY(container->isVisible());
        // The option is filled the way QFrame fills it for painting, so drawControl paints only
        // the frame into the image below.
        QStyleOptionFrame option;
        option.initFrom(container);
        option.rect = container->rect();
        option.frameShape = container->frameShape();
        option.lineWidth = container->lineWidth();
        option.midLineWidth = container->midLineWidth();
        // A transparent image: whatever is opaque at its centre was painted by the frame.
        QImage image(container->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            container->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, container);
        }
        combo.hidePopup();
        const QColor centre = image.pixelColor(image.rect().center());
        // The centre must be fully opaque and within 1.1:1 of Base: the frame fills the list's
        // ground.
        QCOMPARE(centre.alpha(), 255);
        QVERIFY2(contrast(centre, qApp->palette().color(QPalette::Base)) < 1.1, qPrintable(centre.name()));
    }

    // Under a dark desktop palette the application's palette comes from the
    // style: every text role stays legible on its own surface.
    void paletteFollowsTheStyle_data()
    {
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::addColumn<QPalette::ColorRole>("text");
        QTest::addColumn<QPalette::ColorRole>("surface");
        // Active and inactive groups both get the seven rows; disabled text is left out.
        for (const auto group : { QPalette::Active, QPalette::Inactive }) {
            const QString name = group == QPalette::Active ? QStringLiteral("active") : QStringLiteral("inactive");
            // Adds one row named after the group and the role pair.
            const auto row = [&](const char* what, QPalette::ColorRole text, QPalette::ColorRole surface) {
                QTest::newRow(qPrintable(name + u' ' + QLatin1StringView(what))) << group << text << surface;
            };
            row("window text", QPalette::WindowText, QPalette::Window);
            row("field text", QPalette::Text, QPalette::Base);
            row("alternate row text", QPalette::Text, QPalette::AlternateBase);
            row("button text", QPalette::ButtonText, QPalette::Button);
            row("selected text", QPalette::HighlightedText, QPalette::Highlight);
            row("tool tip text", QPalette::ToolTipText, QPalette::ToolTipBase);
            row("link", QPalette::Link, QPalette::Base);
        }
    }

    void paletteFollowsTheStyle()
    {
        QFETCH(QPalette::ColorGroup, group);
        QFETCH(QPalette::ColorRole, text);
        QFETCH(QPalette::ColorRole, surface);

        // A dark desktop palette: every surface role in all three groups set to one dark grey,
        // every text role to one light grey; roles not listed keep QPalette's defaults.
        QPalette dark;
        for (const auto g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            for (const auto role : { QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                                     QPalette::ToolTipBase, QPalette::Highlight }) {
                dark.setColor(g, role, QColor(0x20, 0x22, 0x24));
            }
            for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                                     QPalette::HighlightedText, QPalette::PlaceholderText }) {
                dark.setColor(g, role, QColor(0xee, 0xee, 0xee));
            }
        }
        QApplication::setPalette(dark);
        // Polishing the application lets the style put its palette over the dark one just set; the
        // result is read back from QApplication.
        qApp->style()->polish(qApp);
        const QPalette palette = QApplication::palette();
        // 4.5:1 is required for every text role on its own surface.
        const double ratio = contrast(palette.color(group, text), palette.color(group, surface));
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3:1")
                                .arg(palette.color(group, text).name(), palette.color(group, surface).name())
                                .arg(ratio, 0, 'f', 2)));

        // And a label, a field and a view item drawn on the style's surfaces.
        QWidget window;
        // A real label as well, drawn on the window's surface in the palette read back above.
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("Label text MMMM"));
        layout->addWidget(label);
        QVERIFY(showAndWait(&window));
        const QImage image = grab(label);
        // More than 20 pixels at 3:1 against the window colour: the label's text shows.
        QVERIFY(inkIn(image, image.rect(), palette.color(QPalette::Active, QPalette::Window)) > 20);
    }

    // Fields whose palette the application sets, beside Fusion: a red base
    // (the usual mark of invalid input), a black base with green text (a
    // transport's time and tempo). The field shows its base, and its text
    // reads as well as under Fusion.
    void fieldsOfTheirOwnPalette_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        // An invalid text colour leaves the field's text role untouched, and the test then checks
        // only the base.
        QTest::newRow("line edit, red base") << QStringLiteral("line edit") << QColor(0xe0, 0x1b, 0x24) << QColor();
        QTest::newRow("line edit, green on black")
            << QStringLiteral("line edit") << QColor(Qt::black) << QColor(Qt::green);
        QTest::newRow("spin box, green on black")
            << QStringLiteral("spin box") << QColor(Qt::black) << QColor(Qt::green);
        QTest::newRow("combo box, green on black")
            << QStringLiteral("combo box") << QColor(Qt::black) << QColor(Qt::green);
    }

    void fieldsOfTheirOwnPalette()
    {
        QFETCH(QString, kind);
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        // Fusion serves as reference and is deleted at the slot's end with the unique_ptr.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        // Builds the same field twice, once for each style, each with the row's base and, when
        // given, text colour.
        const auto make = [&]() -> std::unique_ptr<QWidget> {
            std::unique_ptr<QWidget> field;
            if (kind == QStringLiteral("spin box")) {
                auto* box = new QDoubleSpinBox;
                box->setRange(0, 999);
                box->setValue(120);
                field.reset(box);
            } else if (kind == QStringLiteral("combo box")) {
                auto* combo = new QComboBox;
                combo->setEditable(true);
                combo->addItem(QStringLiteral("00:01:23.456"));
                field.reset(combo);
            } else {
                // Without a text colour the line edit is left empty, so all of its inside can show
                // the base.
                field = std::make_unique<QLineEdit>(text.isValid() ? QStringLiteral("00:01:23.456") : QString());
            }
            OwnPalette::setOwnRole(field.get(), QPalette::Base, base);
            if (text.isValid()) {
                OwnPalette::setOwnRole(field.get(), QPalette::Text, text);
            }
            // The height comes from the size hint so both fields have the height their style asks
            // for.
            field->resize(200, field->sizeHint().height());
            return field;
        };
        const std::unique_ptr<QWidget> ours = make();
        const std::unique_ptr<QWidget> theirs = make();
        // The second field is drawn by Fusion through the helper; the first keeps the
        // application's style.
        OwnPalette::setStyleBelow(theirs.get(), fusion.get());
        QVERIFY(showAndWait(ours.get()));
        QVERIFY(showAndWait(theirs.get()));

        // Pixels near the base colour, within a tolerance of 8, in each grab.
        const int ourBase = OwnPalette::pixelsOf(grab(ours.get()), base, 8);
        const int theirBase = OwnPalette::pixelsOf(grab(theirs.get()), base, 8);
        // Ours must show more than half as many base pixels as Fusion, e.g. 1000 under Fusion
        // needs over 500.
        QVERIFY2(ourBase * 2 > theirBase,
                 qPrintable(QStringLiteral("%1 pixels of the base, %2 under Fusion").arg(ourBase).arg(theirBase)));
        if (!text.isValid()) {
            return;
        }
        // Text contrast of each field, measured by the helper with the test's grab function.
        const std::optional<double> theirText = OwnPalette::textContrast(theirs.get(), grab);
        const std::optional<double> ourText = OwnPalette::textContrast(ours.get(), grab);
        QVERIFY(theirText && ourText);
        // Ours must reach Fusion's contrast or 4.5:1, whichever is lower, with 0.01 of slack:
        // Fusion at 7:1 asks 4.5, Fusion at 3:1 asks 3.
        QVERIFY2(*ourText + 0.01 >= std::min(*theirText, 4.5),
                 qPrintable(QStringLiteral("%1:1, %2:1 under Fusion").arg(*ourText).arg(*theirText)));
    }

    void stepSymbolsFollowTheirText_data()
    {
        QTest::addColumn<int>("symbols");
        // Stored as int and cast back to ButtonSymbols in the test.
        QTest::newRow("arrows") << int(QAbstractSpinBox::UpDownArrows);
        QTest::newRow("plus and minus") << int(QAbstractSpinBox::PlusMinus);
    }

    // A spin box whose text colour changes while it is shown (input marked
    // invalid, then valid again): its step symbols, drawn in the text's
    // colour, change with it.
    void stepSymbolsFollowTheirText()
    {
        QFETCH(int, symbols);
        QSpinBox box;
        box.setButtonSymbols(QAbstractSpinBox::ButtonSymbols(symbols));
        box.resize(120, box.sizeHint().height());
        // The text role is set to a marker colour, the colour the step symbols are expected in.
        OwnPalette::setOwnRole(&box, QPalette::Text, OwnPalette::Marker);
        QVERIFY(showAndWait(&box));
        // The option describes the box as it is shown, so the up and down rects match what was
        // painted.
        QStyleOptionSpinBox option;
        option.initFrom(&box);
        option.rect = box.rect();
        option.buttonSymbols = box.buttonSymbols();
        const QRect up = box.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &box);
        const QRect down = box.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &box);
        // The grab is cut to the two buttons, so text in the field does not count.
        const QImage before = grab(&box).copy(up.united(down));
        QVERIFY(OwnPalette::pixelsOf(before, OwnPalette::Marker) > 0);
        // The text colour changes while the box is shown; the next grab must show no pixel of the
        // old marker in the buttons and some of the new one.
        OwnPalette::setOwnRole(&box, QPalette::Text, OwnPalette::OtherMarker);
        const QImage after = grab(&box).copy(up.united(down));
        QCOMPARE(OwnPalette::pixelsOf(after, OwnPalette::Marker), 0);
        QVERIFY(OwnPalette::pixelsOf(after, OwnPalette::OtherMarker) > 0);
    }

    // An application's own accent, which Fusion does not draw disabled parts
    // in, stays off them here too: a disabled bar or slider is tinted with
    // the disabled Highlight, on the disabled window's colour.
    void disabledPartsOffTheAccent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("progress bar") << QStringLiteral("progress bar");
        QTest::newRow("slider") << QStringLiteral("slider");
    }

    void disabledPartsOffTheAccent()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        // Builds a disabled slider or progress bar at 60, in the given style or in the
        // application's when style is null, with the given accent, and returns the helper's
        // painting of it.
        const auto painted = [&](QStyle* style, const QColor& accent) {
            std::unique_ptr<QWidget> widget;
            if (kind == QStringLiteral("slider")) {
                auto* slider = new QSlider(Qt::Horizontal);
                slider->setValue(60);
                widget.reset(slider);
            } else {
                auto* bar = new QProgressBar;
                bar->setValue(60);
                widget.reset(bar);
            }
            if (style) {
                widget->setStyle(style);
            }
            OwnPalette::setOwnRole(widget.get(), QPalette::Accent, accent);
            widget->setEnabled(false);
            widget->resize(160, widget->sizeHint().height());
            return OwnPalette::painted(widget.get());
        };
        // The same disabled widget painted with two accents; changedPixels counts the pixels that
        // differ, so 0 means the accent reaches no pixel of a disabled part.
        const int theirs = OwnPalette::changedPixels(painted(fusion.get(), OwnPalette::Marker),
                                                     painted(fusion.get(), OwnPalette::OtherMarker));
        const int ours = OwnPalette::changedPixels(painted(nullptr, OwnPalette::Marker),
                                                   painted(nullptr, OwnPalette::OtherMarker));
        // Fusion showing no change confirms the premise the test compares against.
        QCOMPARE(theirs, 0);
        QCOMPARE(ours, 0);
    }

    // A program that sets a dark palette of its own: a menu's submenu arrow
    // and check mark stand out from the menu as under Fusion.
    void menuUnderTheApplicationsDarkPalette()
    {
        const QPalette before = QApplication::palette();
        // The guard restores the previous application palette when the slot returns, passing or
        // failing.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QApplication::setPalette(OwnPalette::darkPalette());
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        // Returns the best contrast of the submenu arrow and of the check mark against the menu,
        // for the given style or the application's when null.
        const auto inkOf = [](QStyle* style) {
            QMenu menu;
            if (style) {
                menu.setStyle(style);
            }
            menu.addAction(QStringLiteral("Plain"));
            QMenu* sub = menu.addMenu(QStringLiteral("Recent"));
            sub->addAction(QStringLiteral("One"));
            QAction* check = menu.addAction(QStringLiteral("Checked"));
            check->setCheckable(true);
            check->setChecked(true);
            // A menu that does not show yields contrasts of 0, which fail the comparison below.
            if (!showAndWait(&menu)) {
                return std::pair(0.0, 0.0);
            }
            const QImage image = grab(&menu);
            // The highest contrast of any pixel in the area against a ground sampled in the menu's
            // middle column one pixel below the area's top; it starts at 1, the contrast of a
            // colour with itself.
            const auto best = [&](const QRect& area) {
                const QColor ground = image.pixelColor(menu.width() / 2, area.top() + 1);
                double most = 1;
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    for (int x = area.left(); x <= area.right(); ++x) {
                        most = std::max(most, contrast(image.pixelColor(x, y), ground));
                    }
                }
                return most;
            };
            const QRect subRow = menu.actionGeometry(sub->menuAction());
            const QRect checkRow = menu.actionGeometry(check);
            // The arrow is looked for in the submenu row's last 24 px, the check mark in the
            // checkable row's first 28 px.
            return std::pair(best(QRect(subRow.right() - 24, subRow.top(), 24, subRow.height())),
                             best(QRect(checkRow.left(), checkRow.top(), 28, checkRow.height())));
        };
        const auto [theirArrow, theirCheck] = inkOf(fusion.get());
        const auto [ourArrow, ourCheck] = inkOf(nullptr);
        // Ours must reach Fusion's contrast or 4.5:1, whichever is lower.
        QVERIFY2(ourArrow >= std::min(theirArrow, 4.5),
                 qPrintable(QStringLiteral("arrow at %1:1, %2:1 under Fusion").arg(ourArrow).arg(theirArrow)));
        QVERIFY2(ourCheck >= std::min(theirCheck, 4.5),
                 qPrintable(QStringLiteral("check at %1:1, %2:1 under Fusion").arg(ourCheck).arg(theirCheck)));
    }

    // An application that sets Highlight but leaves the accent to Qt, which
    // then keeps its own default there: the selected row takes the
    // application's Highlight, as under Fusion.
    void selectedRowTakesTheApplicationsHighlight_data()
    {
        QTest::addColumn<QColor>("accent");
        QTest::newRow("highlight alone") << QColor();
        // Qt's styles draw a selected row in Highlight whatever the accent.
        QTest::newRow("accent set too") << QColor(0x20, 0xa0, 0x40);
    }

    void selectedRowTakesTheApplicationsHighlight()
    {
        QFETCH(QColor, accent);
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QPalette own;
        own.setColor(QPalette::Highlight, OwnPalette::Marker);
        // Only the second row sets an accent of its own; the first leaves Accent to Qt.
        if (accent.isValid()) {
            own.setColor(QPalette::Accent, accent);
        }
        QApplication::setPalette(own);
        // Confirms the premise: Accent is not the Highlight marker, so a selected row drawn in
        // Accent would fail.
        QVERIFY(QApplication::palette().color(QPalette::Accent) != OwnPalette::Marker);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        const auto selected = [](QStyle* style) {
            QListWidget list;
            if (style) {
                list.setStyle(style);
            }
            list.addItems({ QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") });
            // Row 1 becomes current and, in a single-selection list, selected.
            list.setCurrentRow(1);
            list.resize(160, 100);
            if (!showAndWait(&list)) {
                return -1;
            }
            // visualItemRect is in viewport coordinates; shifting by the viewport's position maps
            // it into the list's grab.
            const QRect row = list.visualItemRect(list.item(1)).translated(list.viewport()->pos());
            // Pixels within 8 of the Highlight marker in the selected row; -1 when the list does
            // not show.
            return OwnPalette::pixelsOf(grab(&list).copy(row), OwnPalette::Marker, 8);
        };
        const int theirs = selected(fusion.get());
        const int ours = selected(nullptr);
        // Over 100 marker pixels under Fusion confirms that Fusion fills the selected row with
        // Highlight.
        QVERIFY(theirs > 100);
        // Ours must show more than half as many marker pixels as Fusion.
        QVERIFY2(ours * 2 > theirs,
                 qPrintable(QStringLiteral("%1 pixels of the highlight, %2 under Fusion").arg(ours).arg(theirs)));
    }

    void defaultButtonOnly()
    {
        // Inside a dialog, which makes every button an automatic default; the
        // focus in a field, so that no button stands in as the default.
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* field = new QLineEdit;
        layout->addWidget(field);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(box);
        QPushButton* ok = box->button(QDialogButtonBox::Ok);
        QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
        ok->setDefault(true);
        // In a dialog every push button is an automatic default, which Cancel confirms.
        QVERIFY(cancel->autoDefault());
        QVERIFY(showAndWait(&dialog));
        // With focus in the field no button has focus, so only the explicit default may look
        // different.
        field->setFocus();
        // 4 px in from the left edge at mid height: a point on the button's face clear of its
        // text.
        const QPoint face(4, ok->height() / 2);
        // Polls until the repaint after the focus change shows the default OK button unlike Cancel
        // at that point.
        QTRY_VERIFY2(grab(ok).pixelColor(face) != grab(cancel).pixelColor(face), "the default button is not marked");
        // An automatic default without focus looks like a plain button.
        QPushButton plain(QStringLiteral("Plain"));
        layout->addWidget(&plain);
        // The plain button is no automatic default; Cancel, an automatic default without focus,
        // must look the same at the same point once it has been laid out and painted.
        plain.setAutoDefault(false);
        QTRY_COMPARE(grab(cancel).pixelColor(face), grab(&plain).pixelColor(face));
    }

    // A push button at its size shows its text whole in either direction
    // ("Close" read "Clo..." right to left once): the same ink as a button
    // with room to spare.
    void buttonTextWholeAtItsSize_data() { QuiltTest::directionRows(); }

    void buttonTextWholeAtItsSize()
    {
        QFETCH(Qt::LayoutDirection, direction);
        // Short button texts, one with a mnemonic, each tried in both directions.
        for (const QString& text : { QStringLiteral("Close"), QStringLiteral("Cancel"), QStringLiteral("Help"),
                                     QStringLiteral("Apply"), QStringLiteral("&Open"), QStringLiteral("Reset") }) {
            QWidget window;
            window.setLayoutDirection(direction);
            // The tight button gets exactly its size hint; the roomy one 60 px more, placed 40 px
            // lower so the two do not overlap.
            auto* tight = new QPushButton(text, &window);
            auto* roomy = new QPushButton(text, &window);
            tight->setAutoDefault(false);
            roomy->setAutoDefault(false);
            tight->setGeometry(QRect(QPoint(0, 0), tight->sizeHint()));
            roomy->setGeometry(QRect(QPoint(0, 40), tight->sizeHint() + QSize(60, 0)));
            QVERIFY(showAndWait(&window));
            const QImage image = grab(&window);
            // The ground is sampled 3 px inside the tight button's corner.
            const QColor ground = image.pixelColor(tight->geometry().left() + 3, tight->geometry().top() + 3);
            const int whole = inkIn(image, roomy->geometry().adjusted(2, 2, -2, -2), ground);
            const int shown = inkIn(image, tight->geometry().adjusted(2, 2, -2, -2), ground);
            // Ink within 2 px of each button's edges must match to 5%, e.g. 400 pixels whole
            // allows 381 to 419 shown; an elided "Clo..." loses far more.
            QVERIFY2(whole > 0 && std::abs(whole - shown) * 20 < whole,
                     qPrintable(QStringLiteral("%1: %2 vs %3").arg(text).arg(shown).arg(whole)));
        }
    }

    // A check box whose label ends in a tab (as a settings page's may) shows
    // it whole in a wide group box: only a menu item's tab parts its label
    // from a shortcut ("Show 'Close' buttons on tabs" read "... on ta..."
    // once).
    void checkBoxLabelWithTabWhole()
    {
        QGroupBox group(QStringLiteral("Window"));
        auto* form = new QFormLayout(&group);
        auto* plain = new QCheckBox(QStringLiteral("Show 'Close' buttons on tabs"));
        // The same label with a trailing tab character.
        auto* tabbed = new QCheckBox(QStringLiteral("Show 'Close' buttons on tabs\t"));
        form->addRow(plain);
        form->addRow(tabbed);
        group.resize(480, group.sizeHint().height());
        QVERIFY(showAndWait(&group));
        // Confirms the premise that the check box has far more room than its text needs.
        QVERIFY(tabbed->width() > tabbed->sizeHint().width() + 100);
        const QImage image = grab(&group);
        // The ground is sampled 20 px in from the group box's right edge at the first check box's
        // height, past both labels.
        const QColor ground = image.pixelColor(group.width() - 20, plain->geometry().center().y());
        const int whole = inkIn(image, plain->geometry(), ground);
        const int shown = inkIn(image, tabbed->geometry(), ground);
        // The tabbed label's ink must match the plain one's to within 5%.
        QVERIFY2(whole > 0 && std::abs(whole - shown) * 20 < whole,
                 qPrintable(QStringLiteral("%1 vs %2").arg(shown).arg(whole)));
    }

    // A sub-window's title bar as Qt's styles lay it out: the window icon
    // before the title, the buttons at the end; the active sub-window's bar
    // unlike the others.
    void subWindowTitleBar()
    {
        QWidget host;
        QStyleOptionTitleBar option;
        option.initFrom(&host);
        // A hand-built 300 by 26 title bar with an icon, a title and every title bar button, so
        // each subcontrol has a rect.
        option.rect = QRect(0, 0, 300, 26);
        option.text = QStringLiteral("Form - untitled");
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkGreen);
        option.icon = QIcon(pixmap);
        option.titleBarFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        option.subControls = QStyle::SC_All;
        QStyle* style = host.style();
        const QRect label = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &host);
        const QRect close = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &host);
        const QRect minimize = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarMinButton, &host);
        // The label must start after a 16 px icon and a 4 px gap.
        QVERIFY2(label.left() >= 16 + 4, qPrintable(QString::number(label.left())));
        QVERIFY(minimize.left() > label.right());
        // The close button must end within the bar's last 60 px.
        QVERIFY2(close.right() > option.rect.width() - 60, qPrintable(QString::number(close.right())));

        // Draws the title bar active or inactive into a transparent image and samples its ground 4
        // px past the label's end at mid height.
        const auto ground = [&](bool active) {
            QStyleOptionTitleBar bar = option;
            bar.state.setFlag(QStyle::State_Active, active);
            bar.titleBarState = active ? QStyle::State_Active : QStyle::State_None;
            QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, &host);
            painter.end();
            return image.pixelColor(label.right() + 4, option.rect.height() / 2);
        };
        // Told apart by its tint rather than by its lightness.
        const QColor active = ground(true);
        const QColor inactive = ground(false);
        // The largest difference of any one channel; 16 of 255 is required, e.g. active (200, 210,
        // 230) against inactive (200, 205, 210) differ by 20 in blue.
        const int apart
            = std::max({ std::abs(active.red() - inactive.red()), std::abs(active.green() - inactive.green()),
                         std::abs(active.blue() - inactive.blue()) });
        QVERIFY2(apart >= 16, qPrintable(active.name() + QStringLiteral(" vs ") + inactive.name()));
    }

    // A dock widget's title bar: the close button outermost, and a title too
    // long for a narrow dock cut before the buttons.
    void dockTitleBar()
    {
        QWidget host;
        QStyleOptionDockWidget option;
        option.initFrom(&host);
        // A dock title bar only 90 px wide, too narrow for the title beside both buttons.
        option.rect = QRect(0, 0, 90, 22);
        option.title = QStringLiteral("Property Editor");
        option.closable = true;
        option.floatable = true;
        QStyle* style = host.style();
        const QRect close = style->subElementRect(QStyle::SE_DockWidgetCloseButton, &option, &host);
        const QRect floating = style->subElementRect(QStyle::SE_DockWidgetFloatButton, &option, &host);
        const QRect title = style->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, &host);
        QVERIFY(!close.isEmpty() && !floating.isEmpty());
        // The close button lies to the right of the float button, the outermost of the two.
        QVERIFY(close.left() > floating.right());
        // The title's rect must end before the float button starts, so a long title is cut short
        // of the buttons.
        QVERIFY2(title.right() < floating.left(),
                 qPrintable(QStringLiteral("%1 %2").arg(title.right()).arg(floating.left())));
    }

    // A tab sized for its text shows it whole, a mnemonic inside the word
    // included ("Tab&le" read "Ta..." once).
    void tabTextWhole()
    {
        QTabBar bar;
        // Elision to the right makes a tab too narrow for its text show an ellipsis.
        bar.setElideMode(Qt::ElideRight);
        bar.addTab(QStringLiteral("Table"));
        // The mnemonic's ampersand is not drawn, so this tab shows the same word as the first.
        bar.addTab(QStringLiteral("Tab&le"));
        QVERIFY(showAndWait(&bar));
        const QImage image = grab(&bar);
        // The ground is sampled 3 px inside the second tab's left edge at its centre height.
        const QColor ground = image.pixelColor(bar.tabRect(1).left() + 3, bar.tabRect(1).center().y());
        const int plain = inkIn(image, bar.tabRect(0).adjusted(2, 2, -2, -2), ground);
        const int mnemonic = inkIn(image, bar.tabRect(1).adjusted(2, 2, -2, -2), ground);
        // Both tabs are sized for the same visible text.
        QCOMPARE(bar.tabRect(0).width(), bar.tabRect(1).width());
        // Both tabs' ink must match to within 10%.
        QVERIFY2(std::abs(plain - mnemonic) * 10 < plain,
                 qPrintable(QStringLiteral("%1 vs %2").arg(plain).arg(mnemonic)));
    }

    // Tabs keep their padding around the text on both axes, upright or
    // along a side: the text's line never touches the tab's edges.
    void tabsRoomAroundText_data()
    {
        QTest::addColumn<QTabBar::Shape>("shape");
        QTest::newRow("north") << QTabBar::RoundedNorth;
        QTest::newRow("west") << QTabBar::RoundedWest;
    }

    void tabsRoomAroundText()
    {
        QFETCH(QTabBar::Shape, shape);
        QTabBar bar;
        bar.setShape(shape);
        bar.addTab(QStringLiteral("Tree View"));
        QVERIFY(showAndWait(&bar));
        // The west shape runs text along the tab's height, so thickness and length swap.
        const bool vertical = shape == QTabBar::RoundedWest;
        const QRect tab = bar.tabRect(0);
        const int thickness = vertical ? tab.width() : tab.height();
        const int length = vertical ? tab.height() : tab.width();
        const QFontMetrics metrics = bar.fontMetrics();
        // At least a line's height plus 8 across the text, 4 px on each side.
        QVERIFY2(thickness >= metrics.height() + 8, qPrintable(QString::number(thickness)));
        // At least the text's advance plus 16 along it, 8 px at each end.
        QVERIFY2(length >= metrics.horizontalAdvance(QStringLiteral("Tree View")) + 16,
                 qPrintable(QString::number(length)));
    }

    // A dial shows a face and a handle that follows the value to where the
    // pointer set it.
    void dialFaceAndHandle_data()
    {
        QTest::addColumn<QPointF>("click");
        QTest::newRow("top") << QPointF(0.5, 0.1);
        QTest::newRow("right") << QPointF(0.9, 0.5);
        QTest::newRow("left") << QPointF(0.1, 0.5);
    }

    void dialFaceAndHandle()
    {
        QFETCH(QPointF, click);
        QDial dial;
        dial.setRange(0, 100);
        dial.setNotchesVisible(true);
        dial.setFixedSize(100, 100);
        QVERIFY(showAndWait(&dial));
        // The row's fractions of the dial's size, e.g. (0.9, 0.5) on 100 px gives (90, 50).
        const QPoint point(int(click.x() * dial.width()), int(click.y() * dial.height()));
        QTest::mouseClick(&dial, Qt::LeftButton, {}, point);
        const QImage image = grab(&dial);
        // Colours named in the code: the handle is expected in the first, the face at the centre
        // in the second.
        const QColor accent(QStringLiteral("#3daee9"));
        const QColor face(QStringLiteral("#fcfcfc"));
        QVERIFY(QuiltWidgetTest::fuzzyColor(image.pixelColor(50, 50), face));
        // The handle lies between the centre and the clicked point, not
        // across from it.
        const QPoint centre(50, 50);
        // Four fifths of the way from the centre toward the click, and the mirror point across: a
        // click at (90, 50) gives (82, 50) and (18, 50).
        const QPoint toward = centre + (point - centre) * 4 / 5;
        const QPoint across = centre - (point - centre) * 4 / 5;
        // A 17 px box centred on each point; the accent must appear near the click's side and not
        // across from it.
        QVERIFY2(QuiltWidgetTest::containsColor(image, QRect(toward - QPoint(8, 8), QSize(17, 17)), accent),
                 qPrintable(QStringLiteral("value %1").arg(dial.value())));
        QVERIFY(!QuiltWidgetTest::containsColor(image, QRect(across - QPoint(8, 8), QSize(17, 17)), accent));
    }

    // The calendar draws its selected day selected, and its header cells hold
    // their whole text at the calendar's smallest size.
    void calendar()
    {
        QCalendarWidget calendar;
        // Selecting a date gives the view exactly one selected cell.
        calendar.setSelectedDate(QDate(2026, 12, 10));
        // The calendar at its smallest size, where its header text has the least room.
        calendar.resize(calendar.minimumSizeHint());
        QVERIFY(showAndWait(&calendar));
        // The calendar's internal table view, found by its object name.
        auto* view = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(view);
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 1);
        const QImage image = grab(view->viewport());
        const QRect cell = view->visualRect(selected.first());
        // The selected cell, 2 px in from its corner, must show the colour the test expects for a
        // selected day.
        QVERIFY(QuiltWidgetTest::fuzzyColor(image.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(0xaf, 0xdc, 0xf4)));
        // A neighbour in the same row, column 2 when the selected cell is in column 1 and column 1
        // otherwise, must not show that colour.
        const QRect other = view->visualRect(selected.first().siblingAtColumn(selected.first().column() == 1 ? 2 : 1));
        QVERIFY(
            !QuiltWidgetTest::fuzzyColor(image.pixelColor(other.topLeft() + QPoint(2, 2)), QColor(0xaf, 0xdc, 0xf4)));

        const QAbstractItemModel* model = view->model();
        // Row 0 holds the day-name headers; empty cells are skipped.
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(0, column);
            const QString text = index.data().toString();
            if (text.isEmpty()) {
                continue;
            }
            // The option is filled as an item delegate would fill it, with the cell's own font
            // when the model gives one.
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.rect = view->visualRect(index);
            option.text = text;
            option.features = QStyleOptionViewItem::HasDisplay;
            const QVariant font = index.data(Qt::FontRole);
            option.font = font.isValid() ? font.value<QFont>() : view->font();
            option.fontMetrics = QFontMetrics(option.font);
            // The style's text rect for the header cell must be at least as wide as the text's
            // advance, so the name shows whole.
            const QRect place = calendar.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
            QVERIFY2(place.width() >= option.fontMetrics.horizontalAdvance(text),
                     qPrintable(QStringLiteral("\"%1\" needs %2, has %3")
                                    .arg(text)
                                    .arg(option.fontMetrics.horizontalAdvance(text))
                                    .arg(place.width())));
        }
    }

    // The month and year on the calendar's navigation bar read as text
    // (4.5:1) on the bar, in the colour the calendar gives its buttons there,
    // not in the text colour of a field.
    void calendarNavigationReads()
    {
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 12, 10));
        QVERIFY(showAndWait(&calendar));
        const QImage image = grab(&calendar);
        for (const char* name : { "qt_calendar_monthbutton", "qt_calendar_yearbutton" }) {
            const auto* button = calendar.findChild<QToolButton*>(QLatin1StringView(name));
            QVERIFY(button);
            const QRect rect(button->mapTo(&calendar, QPoint(0, 0)), button->size());
            // Counts how often each colour occurs in the button's area of the grab.
            QHash<QRgb, int> counts;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    ++counts[image.pixel(x, y)];
                }
            }
            // The most frequent colour is taken as the bar's ground; max_element compares the
            // counts, and key() gives the colour.
            const QColor bar = QColor::fromRgb(
                std::max_element(counts.cbegin(), counts.cend(), [](int a, int b) { return a < b; }).key());
            double best = 0;
            // The best contrast of any colour in the button against that ground, which must reach
            // 4.5:1.
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                best = std::max(best, contrast(QColor::fromRgb(it.key()), bar));
            }
            QVERIFY2(best >= 4.5,
                     qPrintable(QStringLiteral("%1: %2:1 on %3")
                                    .arg(QLatin1StringView(name))
                                    .arg(best, 0, 'f', 2)
                                    .arg(bar.name())));
        }
    }

    // A combo box's current icon stands before its text, also in an editable
    // box (a file dialog's "Look in"), whose field starts after the icon.
    void comboIconBeforeText_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("plain") << false;
        QTest::newRow("editable") << true;
    }

    void comboIconBeforeText()
    {
        QFETCH(bool, editable);

        QComboBox box;
        box.setEditable(editable);
        QPixmap folder(16, 16);
        folder.fill(QColor(0xe0, 0x10, 0x10));
        box.addItem(QIcon(folder), QStringLiteral("/usr/share/doc"));
        // A fixed width keeps the layout the same in both rows.
        box.setFixedWidth(260);
        QVERIFY(showAndWait(&box));
        const QImage image = grab(&box);
        // The text colour is looked for with a tolerance of 40 to include anti-aliased glyph
        // pixels.
        const QColor text = box.palette().color(QPalette::Text);
        int iconLast = -1;
        int textFirst = -1;
        // The last 30 px are left out, keeping the drop-down arrow out of the text search.
        for (int x = 0; x < image.width() - 30; ++x) {
            const QRect column(x, 0, 1, image.height());
            // The last column holding the icon's red, within a tolerance of 10.
            if (QuiltWidgetTest::containsColor(image, column, QColor(0xe0, 0x10, 0x10), 10)) {
                iconLast = x;
            }
            // The first column holding the text colour.
            if (textFirst < 0 && QuiltWidgetTest::containsColor(image, column, text, 40)) {
                textFirst = x;
            }
        }
        QVERIFY(iconLast >= 0);
        QVERIFY(textFirst >= 0);
        QVERIFY2(iconLast < textFirst,
                 qPrintable(QStringLiteral("icon to %1, text from %2").arg(iconLast).arg(textFirst)));
        if (editable) {
            // An editable box must place its line edit after the icon.
            QVERIFY(iconLast < box.lineEdit()->geometry().left());
        }
    }

    // The arrows on the calendar's month bar (previous and next month, the
    // month menu's) stand out from the bar as its text does.
    void calendarArrowsShow()
    {
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 12, 10));
        QVERIFY(showAndWait(&calendar));
        const QImage image = grab(&calendar);
        const qreal ratio = image.devicePixelRatio();
        // The button's rect in the calendar, scaled into image pixels; with fromRight above 0 only
        // its last fromRight + 1 columns are kept, e.g. 13 px for 12.
        const auto area = [&](const QWidget* button, int fromRight) {
            QRect rect(button->mapTo(&calendar, QPoint(0, 0)), button->size());
            if (fromRight > 0) {
                rect.setLeft(rect.right() - fromRight);
            }
            return QRect((QPointF(rect.topLeft()) * ratio).toPoint(), (QSizeF(rect.size()) * ratio).toSize());
        };
        const auto* bar = calendar.findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
        QVERIFY(bar);
        // The bar's background role colour is the ground the arrows must stand out from.
        const QColor ground = bar->palette().color(bar->backgroundRole());
        for (const char* name : { "qt_calendar_prevmonth", "qt_calendar_nextmonth", "qt_calendar_monthbutton" }) {
            const auto* button = calendar.findChild<QToolButton*>(QLatin1StringView(name));
            QVERIFY(button);
            // The month button's arrow stands at its end, after the name.
            const bool month = qstrcmp(name, "qt_calendar_monthbutton") == 0;
            const int ink = inkIn(image, area(button, month ? 12 : 0), ground);
            // 8 logical pixels at 3:1, scaled by the ratio squared since area grows with both
            // axes: 32 at ratio 2.
            QVERIFY2(ink >= 8 * ratio * ratio,
                     qPrintable(QStringLiteral("%1: %2 pixels at 3:1 on %3")
                                    .arg(QLatin1StringView(name))
                                    .arg(ink)
                                    .arg(ground.name())));
        }
    }

    // A label and a stack of pages (a settings dialog's pages beside their
    // list) that ask for a styled panel get their frame, as under Qt's own
    // styles; a plain frame keeps none unless asked.
    void styledPanelFrames()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("Sunken"));
        auto* pages = new QStackedWidget;
        pages->addWidget(new QWidget);
        auto* plain = new QFrame;
        // All three frames get the same styled, sunken frame style and fixed size.
        for (QFrame* frame : { static_cast<QFrame*>(label), static_cast<QFrame*>(pages), plain }) {
            frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            frame->setFixedSize(120, 40);
            layout->addWidget(frame);
        }
        QVERIFY(showAndWait(&window));
        // The colour the test takes as the frame's line.
        const QColor line(0xc8, 0xca, 0xcc);
        for (QFrame* framed : { static_cast<QFrame*>(label), static_cast<QFrame*>(pages) }) {
            // Each framed widget must report a nonzero frame width.
            QVERIFY2(framed->frameWidth() > 0, framed->metaObject()->className());
            // The line's colour must appear in the leftmost 2 px, from y 10 down 20 px.
            QVERIFY2(QuiltWidgetTest::containsColor(grab(framed), QRect(0, 10, 2, 20), line, 20),
                     framed->metaObject()->className());
        }
        // The bare QFrame, with the same frame style, must show no pixel of that colour in the
        // same strip.
        QVERIFY(!QuiltWidgetTest::containsColor(grab(plain), QRect(0, 10, 2, 20), line, 20));
    }

    // The Quick group box takes room for its title in its top padding; the
    // widget box lays its title out below the padding and must not move.
    // The rects are those from before the Quick boxes took that room.
    void groupBoxContentsStay_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<QRect>("contents");
        QTest::addColumn<QRect>("label");

        // Expected rects for a box resized to 200 by 100, in its own coordinates.
        QTest::newRow("titled") << QStringLiteral("Group") << false << false << QRect(6, 18, 188, 78)
                                << QRect(6, 4, 42, 14);
        QTest::newRow("untitled") << QString() << false << false << QRect(6, 18, 188, 78) << QRect();
        // A checkable box moves its label right for the check box and its contents down.
        QTest::newRow("checkable") << QStringLiteral("Group") << true << false << QRect(6, 31, 188, 65)
                                   << QRect(28, 4, 42, 14);
        QTest::newRow("flat") << QStringLiteral("Group") << false << true << QRect(6, 18, 188, 78)
                              << QRect(6, 4, 42, 14);
    }

    void groupBoxContentsStay()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, flat);
        QFETCH(QRect, contents);
        QFETCH(QRect, label);

        // A local subclass makes the protected initStyleOption callable, so the option matches
        // what the box paints with.
        struct Box : QGroupBox
        {
            using QGroupBox::initStyleOption;
        } box;
        box.setTitle(title);
        box.setCheckable(checkable);
        box.setFlat(flat);
        auto* layout = new QVBoxLayout(&box);
        layout->addWidget(new QLabel(QStringLiteral("Contents")));
        // The size the expected rects were taken at.
        box.resize(200, 100);
        QVERIFY(showAndWait(&box));

        QStyleOptionGroupBox option;
        box.initStyleOption(&option);
        QStyle* style = box.style();
        // The box's contents rect and the style's contents subcontrol must both match, and the
        // label must match too.
        QCOMPARE(box.contentsRect(), contents);
        QCOMPARE(style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &box), contents);
        QCOMPARE(style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box), label);
    }

    // A field that the application gives a frame keeps it in a cell, where
    // an empty one would not look editable; the item delegate's own editor
    // has none and draws none.
    void fieldsInCellsKeepTheirFrame_data()
    {
        QTest::addColumn<bool>("table");
        QTest::newRow("table cell widget") << true;
        QTest::newRow("tree item widget") << false;
    }

    void fieldsInCellsKeepTheirFrame()
    {
        QFETCH(bool, table);

        QLineEdit alone;
        alone.resize(100, 30);
        QVERIFY(showAndWait(&alone));
        // The leftmost pixel at mid height is the frame; the centre is the field.
        const QColor border = grab(&alone).pixelColor(0, 15);
        const QColor field = grab(&alone).pixelColor(50, 15);
        // The two must differ beyond a tolerance of 20, confirming that a lone field shows a
        // frame.
        QVERIFY(!QuiltWidgetTest::fuzzyColor(border, field, 20));

        std::unique_ptr<QAbstractItemView> view;
        // The field goes into a cell, where the view takes ownership of it.
        auto* edit = new QLineEdit;
        if (table) {
            auto* widget = new QTableWidget(2, 2);
            widget->setItem(1, 0, new QTableWidgetItem(QStringLiteral("text")));
            widget->setCellWidget(0, 0, edit);
            view.reset(widget);
        } else {
            auto* widget = new QTreeWidget;
            widget->setColumnCount(2);
            auto* item = new QTreeWidgetItem(widget, { QString(), QString() });
            widget->setItemWidget(item, 1, edit);
            view.reset(widget);
        }
        view->resize(300, 200);
        QVERIFY(showAndWait(view.get()));
        const QImage image = grab(edit);
        // In the cell the field's left edge must still show the lone field's border colour.
        QVERIFY2(QuiltWidgetTest::fuzzyColor(image.pixelColor(0, image.height() / 2), border, 12),
                 qPrintable(QuiltWidgetTest::describe(image.pixelColor(0, image.height() / 2))));

        if (table) {
            auto* widget = static_cast<QTableWidget*>(view.get());
            // Opens the delegate's own editor on the text cell.
            widget->editItem(widget->item(1, 0));
            QLineEdit* editor = nullptr;
            // Keeps the last QLineEdit in the viewport other than the cell widget: the delegate's
            // editor.
            for (QLineEdit* candidate : widget->viewport()->findChildren<QLineEdit*>()) {
                editor = candidate != edit ? candidate : editor;
            }
            QVERIFY(editor);
            // The delegate's editor has no frame, and its left edge must not show the border
            // colour.
            QVERIFY(!editor->hasFrame());
            const QImage opened = grab(editor);
            QVERIFY(!QuiltWidgetTest::fuzzyColor(opened.pixelColor(0, opened.height() / 2), border, 12));
        }
    }

    // An editor opened on a cell takes the cell's room, and a date in a
    // column of the usual width shows whole, in a spin box or in a date
    // editor with a calendar popup (drawn as a combo box).
    void cellEditorsFitTheirText_data()
    {
        QTest::addColumn<bool>("calendarPopup");
        QTest::newRow("spin box") << false;
        QTest::newRow("calendar popup") << true;
    }

    void cellEditorsFitTheirText()
    {
        QFETCH(bool, calendarPopup);
        QTableWidget table(2, 2);
        PopupDateDelegate delegate;
        if (calendarPopup) {
            // With the calendar popup the custom delegate supplies the editor; otherwise the
            // view's default delegate does, and findChild finds that editor as a QDateTimeEdit
            // too.
            table.setItemDelegate(&delegate);
        }
        // Columns of 100 px, the width the editor and its date must fit.
        table.horizontalHeader()->setDefaultSectionSize(100);
        auto* item = new QTableWidgetItem;
        item->setData(Qt::EditRole, QDate(2006, 6, 15));
        table.setItem(0, 0, item);
        table.resize(320, 160);
        QVERIFY(showAndWait(&table));
        table.editItem(item);
        auto* editor = table.viewport()->findChild<QDateTimeEdit*>();
        QVERIFY(editor);
        const QRect cell = table.visualRect(table.model()->index(0, 0));
        // The editor fills the cell, with a pixel of slack.
        QVERIFY2(editor->geometry().width() >= cell.width() - 1,
                 qPrintable(QStringLiteral("%1 in %2").arg(editor->width()).arg(cell.width())));
        // Its size hint must not ask for more than the cell.
        QVERIFY(editor->sizeHint().width() <= cell.width());

        // The line edit inside the editor that shows the date.
        auto* field = editor->findChild<QLineEdit*>();
        QVERIFY(field);
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        // The line edit's contents rect must hold the date's advance plus 2.
        const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        const int needed = field->fontMetrics().horizontalAdvance(field->text()) + 2;
        QVERIFY2(contents.width() >= needed,
                 qPrintable(QStringLiteral("%1 for %2 of %3").arg(contents.width()).arg(needed).arg(field->text())));
    }

    // A row header is as wide as its label needs, and the headers of the
    // current cell's row and column are bold.
    void headersOfTheCurrentCell()
    {
        QTableWidget table(12, 3);
        table.resize(400, 420);
        table.setCurrentCell(5, 0);
        QVERIFY(showAndWait(&table));
        QHeaderView* rows = table.verticalHeader();
        // "12" is the widest label of 12 rows.
        const int labelWidth = rows->fontMetrics().horizontalAdvance(QStringLiteral("12"));
        // The row header must be no wider than its widest label plus 24.
        QVERIFY2(rows->width() <= labelWidth + 24,
                 qPrintable(QStringLiteral("%1 for a label of %2").arg(rows->width()).arg(labelWidth)));

        // The header section of row index 2, in the header viewport's coordinates.
        const QRect section(0, rows->sectionViewportPosition(2), rows->width(), rows->sectionSize(2));
        const QColor ground = grab(rows->viewport()).pixelColor(section.topLeft() + QPoint(1, 1));
        // Ink of that section while row 5 holds the current cell.
        const int plain = inkIn(grab(rows->viewport()), section, ground);
        table.setCurrentCell(2, 0);
        // A short wait lets the header repaint after the current cell moves to row 2.
        QTest::qWait(20);
        const int bold = inkIn(grab(rows->viewport()), section, ground);
        // The bold label must have over 15% more ink than the plain one.
        QVERIFY2(bold > plain * 1.15, qPrintable(QStringLiteral("%1 vs %2").arg(bold).arg(plain)));
    }

    // A view that a layout's margin or a splitter's handle keeps apart from
    // the window shows its edge as a line, unless the application asks for
    // no frame; a view flush with its parent needs none.
    void viewsApartAreFramed_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("splitter");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<bool>("noFrame");
        QTest::addColumn<bool>("framed");
        // Columns: layout margin, splitter around the pane, stack around the view, NoFrame asked,
        // and whether a frame line is expected.
        QTest::newRow("alone in a page") << 9 << false << false << false << true;
        QTest::newRow("asked for no frame") << 9 << false << false << true << false;
        QTest::newRow("flush") << 0 << false << false << false << false;
        QTest::newRow("pane of a splitter") << 0 << true << false << false << true;
        QTest::newRow("page of a stack in a splitter") << 0 << true << true << false << true;
        QTest::newRow("page of a stack") << 9 << false << true << false << false;
    }

    void viewsApartAreFramed()
    {
        QFETCH(int, margin);
        QFETCH(bool, splitter);
        QFETCH(bool, stacked);
        QFETCH(bool, noFrame);
        QFETCH(bool, framed);

        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(margin, margin, margin, margin);
        auto* view = new QTreeView;
        if (noFrame) {
            view->setFrameShape(QFrame::NoFrame);
        }
        QWidget* pane = view;
        // With stacked the view is one page of a stack, and the stack is what goes into the layout
        // or splitter.
        if (stacked) {
            auto* stack = new QStackedWidget;
            stack->addWidget(view);
            stack->addWidget(new QListView);
            pane = stack;
        }
        if (splitter) {
            auto* panes = new QSplitter;
            panes->addWidget(new QListView);
            panes->addWidget(pane);
            layout->addWidget(panes);
        } else {
            layout->addWidget(pane);
        }
        page.resize(240, 160);
        QVERIFY(showAndWait(&page));
        const QImage image = grab(view);
        const QColor line(0xc8, 0xca, 0xcc);
        // Whether the line's colour appears in the view's leftmost pixel column, from y 40 down 40
        // px, must equal the row's expectation.
        QCOMPARE(QuiltWidgetTest::containsColor(image, QRect(0, 40, 1, 40), line, 20), framed);
    }

    // A file manager's folder view: a page under a tab bar, wrapped twice
    // with a hidden filter bar, in a splitter beside the side pane. The
    // splitter's handle parts it from the side pane: it is framed.
    void folderViewUnderTabsFramed()
    {
        QSplitter panes;
        panes.addWidget(new QListView);
        auto* viewFrame = new QWidget;
        auto* frameLayout = new QVBoxLayout(viewFrame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        auto* tabs = new QTabBar;
        tabs->addTab(QStringLiteral("home"));
        auto* stack = new QStackedWidget;
        frameLayout->addWidget(tabs);
        frameLayout->addWidget(stack);
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* folder = new QWidget;
        auto* folderLayout = new QVBoxLayout(folder);
        folderLayout->setContentsMargins(0, 0, 0, 0);
        auto* view = new QListView;
        folderLayout->addWidget(view);
        auto* filter = new QLineEdit;
        pageLayout->addWidget(folder);
        pageLayout->addWidget(filter);
        // The hidden filter bar leaves the folder view alone in its page.
        filter->hide();
        stack->addWidget(page);
        panes.addWidget(viewFrame);
        panes.resize(400, 200);
        QVERIFY(showAndWait(&panes));
        const QImage image = grab(view);
        const QColor line(0xc8, 0xca, 0xcc);
        // The view, nested in widgets without margins, must still show the frame line at its left
        // edge.
        QVERIFY(QuiltWidgetTest::containsColor(image, QRect(0, 40, 1, 40), line, 20));
    }

    // Text too long for its cell is elided inside the cell's padding: two
    // such neighbours keep a gap between them.
    void elidedNeighboursKeepApart()
    {
        QTableWidget table(1, 2);
        auto* size = new QTableWidgetItem(QStringLiteral("480 bytes"));
        // Right alignment puts the first cell's text against the cell's right edge, next to the
        // second cell.
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table.setItem(0, 0, size);
        table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Plain text document")));
        table.setShowGrid(false);
        // No grid and 50 px columns: both texts are too long and are elided.
        table.horizontalHeader()->setDefaultSectionSize(50);
        table.resize(300, 120);
        QVERIFY(showAndWait(&table));
        const QImage image = grab(table.viewport());
        const QRect first = table.visualRect(table.model()->index(0, 0));
        const QRect second = table.visualRect(table.model()->index(0, 1));
        const QColor ground = image.pixelColor(first.left() + 1, first.top() + 1);
        // The first cell must show text at all.
        QVERIFY(inkIn(image, first, ground) > 0);
        // The last 3 px of the first cell and the first 3 px of the second must hold no ink, the
        // gap between the two elided texts.
        QCOMPARE(inkIn(image, QRect(first.right() - 2, first.top(), 3, first.height()), ground), 0);
        QCOMPARE(inkIn(image, QRect(second.left(), second.top(), 3, second.height()), ground), 0);
    }

    // Text in a narrow column is elided beside its icon: never drawn over
    // the icon or into the next column, and the ellipsis shows wherever it
    // fits.
    void narrowCellsElide()
    {
        QPixmap red(16, 16);
        red.fill(QColor(0xd0, 0x20, 0x20));
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.setIconSize(QSize(16, 16));
        auto* top = new QTreeWidgetItem(&tree, { QStringLiteral("Folder") });
        auto* child = new QTreeWidgetItem(top, { QStringLiteral("A child with a long name") });
        child->setIcon(0, QIcon(red));
        top->setExpanded(true);
        tree.resize(400, 200);
        QVERIFY(showAndWait(&tree));

        // The child item's index: row 0 under row 0.
        const QModelIndex index = tree.model()->index(0, 0, tree.model()->index(0, 0));
        // The ellipsis's advance, used below to tell whether it fits.
        const int ellipsis = tree.fontMetrics().horizontalAdvance(QChar(0x2026));
        // Column widths from 30 to 108 px in steps of 3.
        for (int width = 30; width <= 110; width += 3) {
            tree.setColumnWidth(0, width);
            // A short wait lets the view repaint after the column width changes.
            QTest::qWait(10);
            const QImage image = grab(tree.viewport());
            const QRect cell = tree.visualRect(index);
            QRect icon;
            int iconPixels = 0;
            // Bounds and counts the icon's red pixels in the cell.
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    if (QuiltWidgetTest::fuzzyColor(image.pixelColor(x, y), QColor(0xd0, 0x20, 0x20), 8)) {
                        icon |= QRect(x, y, 1, 1);
                        ++iconPixels;
                    }
                }
            }
            // Widths at which the column cuts into the icon itself are skipped.
            if (icon.isEmpty() || icon.right() >= cell.right() - 1) {
                continue; // the column cuts the icon itself
            }
            const QString at = QStringLiteral("at %1").arg(width);
            const QColor ground = image.pixelColor(cell.right() - 1, cell.top() + 1);
            // Nothing over the icon, nothing past the column.
            QVERIFY2(iconPixels == 16 * 16, qPrintable(at + QStringLiteral(": %1 of the icon").arg(iconPixels)));
            // A 40 px strip just past the column must hold no ink.
            const QRect next(cell.right() + 1, cell.top(), 40, cell.height());
            QVERIFY2(inkIn(image, next, ground) == 0, qPrintable(at));
            // After the icon, where the ellipsis fits, it shows.
            const QRect after(icon.right() + 1, cell.top(), cell.right() - icon.right(), cell.height());
            // Where the room after the icon is at least the ellipsis plus 8 px, some ink must show
            // there.
            if (after.width() >= ellipsis + 8) {
                QVERIFY2(inkIn(image, after, ground) > 0, qPrintable(at));
            }
        }
    }

    // A settings dialog's page list, icons above their labels, as tall as
    // Fusion's rows need: every page shows, with no scroll bar. An icon
    // beside its text makes a row no taller than text alone.
    void pageListsShowEveryPage()
    {
        QPixmap icon(32, 32);
        icon.fill(Qt::darkCyan);
        const QStringList pages { QStringLiteral("General"),          QStringLiteral("Appearance"),
                                  QStringLiteral("Fonts and Colors"), QStringLiteral("Editing"),
                                  QStringLiteral("Open/Save"),        QStringLiteral("Plugins"),
                                  QStringLiteral("Terminal"),         QStringLiteral("Advanced") };
        // Builds a page list as settings dialogs use it: icon mode, one column top to bottom, no
        // spacing, 32 px icons.
        const auto makeList = [&](QListWidget& list) {
            list.setViewMode(QListView::IconMode);
            list.setFlow(QListView::TopToBottom);
            list.setWrapping(false);
            list.setMovement(QListView::Static);
            list.setSpacing(0);
            list.setIconSize(QSize(32, 32));
            for (const QString& page : pages) {
                list.addItem(new QListWidgetItem(QIcon(icon), page));
            }
        };
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);
        QListWidget reference;
        reference.setStyle(fusion.get());
        makeList(reference);
        QListWidget list;
        makeList(list);
        QVERIFY(showAndWait(&list));
        // Room for all pages at Fusion's row height, e.g. 8 pages of 60 px give 480.
        const int room = int(pages.size()) * reference.sizeHintForRow(0);
        // Sized to its widest column and that room, plus the frame on both sides.
        list.setFixedSize(list.sizeHintForColumn(0) + 2 * list.frameWidth(), room + 2 * list.frameWidth());
        // A short wait lets the list lay out at its new size.
        QTest::qWait(20);
        const int last = list.visualItemRect(list.item(int(pages.size()) - 1)).bottom();
        // The last page must end inside the viewport, and neither scroll bar may show.
        QVERIFY2(last < list.viewport()->height(), qPrintable(QStringLiteral("%1 in %2").arg(last).arg(room)));
        QVERIFY(!list.verticalScrollBar()->isVisible());
        QVERIFY(!list.horizontalScrollBar()->isVisible());

        QListWidget rows;
        QPixmap small(16, 16);
        small.fill(Qt::darkCyan);
        rows.addItem(new QListWidgetItem(QStringLiteral("Text")));
        rows.addItem(new QListWidgetItem(QIcon(small), QStringLiteral("Text")));
        // A row with a 16 px icon must not ask for more height than one with text alone.
        QVERIFY(rows.sizeHintForRow(1) <= rows.sizeHintForRow(0));
    }

    // A model's alignment and font hold where halcyon sets none.
    void viewsKeepTheirDataLook()
    {
        QStandardItemModel model(2, 2);
        auto* right = new QStandardItem(QStringLiteral("42"));
        right->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model.setItem(0, 0, right);
        auto* plain = new QStandardItem(QStringLiteral("MMMM"));
        model.setItem(1, 0, plain);
        auto* bold = new QStandardItem(QStringLiteral("MMMM"));
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
        model.setItem(1, 1, bold);
        QTableView view;
        view.setModel(&model);
        view.horizontalHeader()->setDefaultSectionSize(120);
        view.resize(320, 160);
        QVERIFY(showAndWait(&view));
        const QImage image = grab(view.viewport());
        // An empty cell's centre gives the view's base colour.
        const QColor base = image.pixelColor(view.visualRect(model.index(0, 1)).center());

        const QRect cell = view.visualRect(model.index(0, 0));
        // The right-aligned cell must leave its left half without ink and put ink in its right
        // half.
        const QRect leftHalf(cell.left(), cell.top(), cell.width() / 2, cell.height());
        const QRect rightHalf(cell.center().x(), cell.top(), cell.width() / 2, cell.height());
        QCOMPARE(inkIn(image, leftHalf, base), 0);
        QVERIFY(inkIn(image, rightHalf, base) > 0);

        const int plainInk = inkIn(image, view.visualRect(model.index(1, 0)), base);
        const int boldInk = inkIn(image, view.visualRect(model.index(1, 1)), base);
        // The bold cell must have over 15% more ink than the plain one.
        QVERIFY2(boldInk > plainInk * 1.15, qPrintable(QStringLiteral("%1 vs %2").arg(boldInk).arg(plainInk)));
    }
};

QUILT_HALCYON_TEST_MAIN(tst_HalcyonWidgets)

#include "tst_halcyon_widgets.moc"
