/*
 * Tests how the fixture style decides frame widths, frame painting, frame hints and focus
 * rectangles, using the style sheet returned by styleSheet(). frameWidthOfViews places one
 * QTreeView according to a Place value and reads PM_DefaultFrameWidth. The answer depends on the
 * view's layout, its container and two _halcyon_ properties. Other tests paint through paintFrame,
 * or draw through hintsOf and then read the element the dispatch cached for that draw. Several
 * tests compare against the 2px Frame border and a 60 by 40 rect from frameOption.
 */
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <QVBoxLayout>

#include "dispatch/elementdispatch.h"
#include "standins.h"
#include "style/abstractelement.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

#include <memory>

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::fixtureColor;

namespace
{
// BorderColor is the Frame border and LineColor the horizontal-line background, both from the
// style sheet below.
const QColor BorderColor(0xc0, 0x20, 0x80);
const QColor LineColor(0x30, 0x90, 0x40);

// A plain Frame gets a 2px border. A horizontal line swaps the border for a coloured background.
// The focus frame's padding feeds the focus margins checked in focusRect.
QByteArray styleSheet()
{
    return QuiltWidgetTest::standardStyleSheet() + R"(
Frame { border: 2px solid #c02080; }
Frame[shape=horizontal-line] { background-color: #309040; border: none; }
FocusFrame { padding: 2px 6px 2px 4px; }
)";
}

QuiltStyle* style()
{
    return QuiltWidgetTest::style();
}

// A null widget skips initFrom, so the option keeps default state and direction; tests use this to
// ask without any widget. The rect is always 60 by 40, and the shape defaults to a styled panel.
QStyleOptionFrame frameOption(const QWidget* widget, QFrame::Shape shape = QFrame::StyledPanel)
{
    QStyleOptionFrame option;
    if (widget) {
        option.initFrom(widget);
    }
    option.rect = QRect(0, 0, 60, 40);
    option.frameShape = shape;
    return option;
}

// A non-negative control draws that control element. Otherwise primitive is drawn, so callers pass
// -1 as control to reach a primitive.
QImage paintFrame(const QStyleOptionFrame& option, const QWidget* widget, int control, int primitive = -1)
{
    return QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        if (control >= 0) {
            style()->drawControl(QStyle::ControlElement(control), &option, painter, widget);
        } else {
            style()->drawPrimitive(QStyle::PrimitiveElement(primitive), &option, painter, widget);
        }
    });
}

// The draw into a scratch image only fills the dispatch cache; the picture itself is never read. A
// missing element returns a one-item list instead of failing, so comparisons in callers report it.
QStringList hintsOf(const QStyleOptionFrame& option, const QWidget* widget)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, widget);
    const auto element
        = ElementDispatch::cachedElement({ ElementDispatch::DrawControl, QStyle::CE_ShapedFrame, &option, widget, {} });
    return element ? element->elementChain().last()->hints() : QStringList { QStringLiteral("no element") };
}

// Each value is one arrangement built in frameWidthOfViews. ForcedOn, ForcedOff and BordersSides
// reuse the flush layout of Alone, so only their property can change the answer.
enum class Place
{
    Alone,
    AloneWithMargin,
    SpacedWithOther,
    Grid,
    Dock,
    MainWindow,
    Stacked,
    ForcedOn,
    ForcedOff,
    BordersSides,
};
} // namespace

// Frames and their widths, and focus rectangles.
class tst_FrameElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameWidthOfViews_data();
    void frameWidthOfViews();
    void frameWidthOfWidgets();
    void colorDialogCellsFramed();
    void shapedFrames();
    void shapesAndLines();
    void dockAndPageListHints();
    void fieldInDockOfWindowGoingAway();
    void frameContents();
    void focusRect();
};

void tst_FrameElements::frameWidthOfViews_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<int>("expected");

    // The view is framed only when something around it leaves a gap: a layout margin, spacing next
    // to another item, grid spacing, or a property. Docks, a main window's centre and stacked
    // layouts give 0.
    QTest::newRow("alone and flush in its parent's layout") << Place::Alone << 0;
    QTest::newRow("alone in a layout with a margin") << Place::AloneWithMargin << 2;
    QTest::newRow("in a spaced layout with a second item") << Place::SpacedWithOther << 2;
    QTest::newRow("in a grid with spacing") << Place::Grid << 2;
    QTest::newRow("in a dock widget") << Place::Dock << 0;
    QTest::newRow("central widget of a main window") << Place::MainWindow << 0;
    QTest::newRow("in a stacked layout") << Place::Stacked << 0;
    QTest::newRow("_halcyon_force_frame true") << Place::ForcedOn << 2;
    QTest::newRow("_halcyon_force_frame false") << Place::ForcedOff << 0;
    QTest::newRow("_halcyon_borders_sides") << Place::BordersSides << 2;
}

void tst_FrameElements::frameWidthOfViews()
{
    QFETCH(Place, place);
    QFETCH(int, expected);

    // root owns the view through its layout or window, so resetting root at the end destroys both.
    std::unique_ptr<QWidget> root;
    auto* view = new QTreeView;
    switch (place) {
    case Place::Alone:
    case Place::AloneWithMargin:
    case Place::ForcedOn:
    case Place::ForcedOff:
    case Place::BordersSides: {
        root = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(root.get());
        layout->setSpacing(6);
        // A 9px margin separates the view from the window's edge, which is what AloneWithMargin
        // tests. Every other case of this block lies flush with margin 0.
        const int margin = place == Place::AloneWithMargin ? 9 : 0;
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->addWidget(view);
        break;
    }
    case Place::SpacedWithOther: {
        root = std::make_unique<QWidget>();
        auto* outer = new QVBoxLayout(root.get());
        // Nested, so the holding layout is found below the parent's own.
        auto* inner = new QVBoxLayout;
        outer->addLayout(inner);
        inner->setSpacing(6);
        inner->addWidget(new QLineEdit);
        inner->addWidget(view);
        break;
    }
    // The grid holds a single item, yet its spacing of 4 still yields a frame width of 2.
    case Place::Grid: {
        root = std::make_unique<QWidget>();
        auto* grid = new QGridLayout(root.get());
        grid->setSpacing(4);
        grid->addWidget(view, 0, 0);
        break;
    }
    case Place::Dock: {
        auto window = std::make_unique<QMainWindow>();
        auto* dock = new QDockWidget(QStringLiteral("Dock"), window.get());
        dock->setWidget(view);
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        root = std::move(window);
        break;
    }
    case Place::MainWindow: {
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(view);
        root = std::move(window);
        break;
    }
    // A stacked layout shows one page at a time, so neither its spacing nor its second page gives
    // the view a frame.
    case Place::Stacked: {
        root = std::make_unique<QWidget>();
        auto* stack = new QStackedLayout(root.get());
        stack->setSpacing(6);
        stack->addWidget(view);
        stack->addWidget(new QLineEdit);
        break;
    }
    }
    // The properties are set before the window is shown and measured. Setting _halcyon_force_frame
    // turns an otherwise flush view into 2 or 0 outright.
    if (place == Place::ForcedOn || place == Place::ForcedOff) {
        view->setProperty("_halcyon_force_frame", place == Place::ForcedOn);
    }
    if (place == Place::BordersSides) {
        // Only the top edge is passed, and that is enough for a frame width of 2 in a layout that
        // alone gives 0.
        view->setProperty("_halcyon_borders_sides", QVariant::fromValue(int(Qt::TopEdge)));
    }
    QVERIFY(QuiltWidgetTest::showAndWait(root.get()));

    const QStyleOptionFrame option = frameOption(view);
    QCOMPARE(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, view), expected);
}

void tst_FrameElements::frameWidthOfWidgets()
{
    QLineEdit edit;
    QMenu menu;
    QComboBox combo;
    QTabWidget tabs;
    QTextBrowser browser;
    LoomSuggestBox suggest;
    QStackedWidget pages;
    QFrame plain;
    const QList<std::pair<QWidget*, int>> cases {
        { &edit, 2 },    { &menu, 2 },    { &combo, 2 }, { &tabs, 2 },
        { &browser, 2 }, { &suggest, 2 }, { &pages, 2 }, { &plain, 0 },
    };
    // The class name in the failure message tells which widget gave the wrong width. A plain
    // QFrame is the only case expected to give 0.
    for (const auto& [widget, expected] : cases) {
        const QStyleOptionFrame option = frameOption(widget);
        QVERIFY2(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget) == expected,
                 widget->metaObject()->className());
    }
    // Without a widget there is nothing to frame.
    const QStyleOptionFrame option = frameOption(nullptr);
    QCOMPARE(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, nullptr), 0);
}

// The colour dialog frames its cells by the frame width it asks without an
// option: without one an empty custom colour (white) is not seen at all.
void tst_FrameElements::colorDialogCellsFramed()
{
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    int wells = 0;
    const auto children = dialog.findChildren<QWidget*>();
    for (const QWidget* child : children) {
        if (child->inherits("QWellArray")) {
            ++wells;
            // The question is asked without any option, only the widget, as the dialog itself
            // does.
            QCOMPARE(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, child), 2);
        }
    }
    QCOMPARE(wells, 2);

    // An empty custom cell stands apart from the dialog around it.
    QWidget* custom = nullptr;
    // Of the two well arrays, the one lowest in the dialog (largest y) is picked as the custom
    // colour cells.
    for (QWidget* child : children) {
        if (child->inherits("QWellArray") && (!custom || child->y() > custom->y())) {
            custom = child;
        }
    }
    QVERIFY(custom);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = QuiltWidgetTest::grabImage(custom);
    int framed = 0;
    // The scan covers at most 40 by 30 pixels at the top left and counts those close to neither
    // white nor the dialog's window colour. Any such pixel belongs to a frame.
    for (int x = 0; x < std::min(image.width(), 40); ++x) {
        for (int y = 0; y < std::min(image.height(), 30); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (!QuiltWidgetTest::fuzzyColor(c, Qt::white, 10)
                && !QuiltWidgetTest::fuzzyColor(c, dialog.palette().color(QPalette::Window), 10)) {
                ++framed;
            }
        }
    }
    QVERIFY2(framed > 0, "the empty cell has no frame");
}

void tst_FrameElements::shapedFrames()
{
    QFrame plain;
    // edge lies inside the 2px left border; middle is the centre of the 60 by 40 rect.
    const QPoint edge(1, 20);
    const QPoint middle(30, 20);

    // A box is painted whatever its width.
    QImage image = paintFrame(frameOption(&plain, QFrame::Box), &plain, QStyle::CE_ShapedFrame);
    QUILT_COMPARE_COLOR(colorAt(image, edge), BorderColor);
    QUILT_COMPARE_COLOR(colorAt(image, middle), fixtureColor("Frame"));

    // A styled panel only with a frame width: none for a plain frame...
    image = paintFrame(frameOption(&plain), &plain, QStyle::CE_ShapedFrame);
    QUILT_COMPARE_COLOR(colorAt(image, edge), QColor(Qt::transparent));

    // ... until a property asks for one.
    plain.setProperty("_halcyon_force_frame", true);
    image = paintFrame(frameOption(&plain), &plain, QStyle::CE_ShapedFrame);
    QUILT_COMPARE_COLOR(colorAt(image, edge), BorderColor);

    // Asked to be frameless, nothing is painted, not even a box.
    plain.setProperty("_halcyon_force_frame", false);
    image = paintFrame(frameOption(&plain, QFrame::Box), &plain, QStyle::CE_ShapedFrame);
    QUILT_COMPARE_COLOR(colorAt(image, middle), QColor(Qt::transparent));

    // The frame primitives paint the border of a panel.
    QTreeView view;
    // PE_Frame for a tree view draws the panel border, like CE_ShapedFrame does for a framed
    // QFrame.
    image = paintFrame(frameOption(&view), &view, -1, QStyle::PE_Frame);
    QUILT_COMPARE_COLOR(colorAt(image, edge), BorderColor);
}

void tst_FrameElements::shapesAndLines()
{
    QFrame line;
    line.setFrameShape(QFrame::HLine);
    // The HLine shape selects the Frame[shape=horizontal-line] rule, so the middle shows its
    // background colour and no border.
    QImage image = paintFrame(frameOption(&line, QFrame::HLine), &line, -1, QStyle::PE_Frame);
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(30, 20)), LineColor);

    // A frameless frame paints its background only when it fills it.
    QFrame bare;
    // With NoFrame and no autofill, the whole rect stays transparent.
    image = paintFrame(frameOption(&bare, QFrame::NoFrame), &bare, -1, QStyle::PE_Frame);
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(30, 20)), QColor(Qt::transparent));
    bare.setAutoFillBackground(true);
    image = paintFrame(frameOption(&bare, QFrame::NoFrame), &bare, -1, QStyle::PE_Frame);
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(30, 20)), fixtureColor("Frame"));
    // The background only: no border.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(1, 20)), QColor(Qt::transparent));

    // A shape outside the enumeration carries no attribute.
    QStyleOptionFrame odd = frameOption(&bare, QFrame::Shape(7));
    // hintsOf is called only for its draw, which fills the cache read just below.
    hintsOf(odd, &bare);
    const auto element
        = ElementDispatch::cachedElement({ ElementDispatch::DrawControl, QStyle::CE_ShapedFrame, &odd, &bare, {} });
    QVERIFY(element);
    QVERIFY(element->elementChain().last()->attributes().isEmpty());
}

void tst_FrameElements::dockAndPageListHints()
{
    QMainWindow window;
    auto* dock = new QDockWidget(QStringLiteral("Dock"), &window);
    auto* content = new QTreeView;
    dock->setWidget(content);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    QVERIFY(QuiltWidgetTest::showAndWait(&window));
    // The hint names the dock area the content sits in, and it changes when the dock moves.
    QVERIFY(hintsOf(frameOption(content), content).contains(QStringLiteral("dock-bottom")));
    // Moved to another side, the hint follows.
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    QVERIFY(hintsOf(frameOption(content), content).contains(QStringLiteral("dock-left")));
    // A dock polished before it is added learns its side when it is added.
    auto* early = new QDockWidget(QStringLiteral("Early"));
    auto* earlyContent = new QTreeView;
    early->setWidget(earlyContent);
    // Polishing before the dock has a main window means its side is unknown at that point. The
    // dock-top hint must still appear once it is added.
    early->ensurePolished();
    window.addDockWidget(Qt::TopDockWidgetArea, early);
    QVERIFY(hintsOf(frameOption(earlyContent), earlyContent).contains(QStringLiteral("dock-top")));

    // A floating dock with no features sits in no area, so none of its hints may start with dock-.
    // The failure message prints the offending hint.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setFloating(true);
    for (const QString& hint : hintsOf(frameOption(content), content)) {
        QVERIFY2(!hint.startsWith(QStringLiteral("dock-")), qPrintable(hint));
    }

    VYRPrivate::LoomPageList pages;
    QCOMPARE(hintsOf(frameOption(&pages), &pages), QStringList { QStringLiteral("panel-left") });
    // initFrom takes the application's direction, so it is switched only while building the option
    // and restored at once so later tests stay left to right. The direction check confirms the
    // option really is mirrored.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QStyleOptionFrame mirrored = frameOption(&pages);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(mirrored.direction, Qt::RightToLeft);
    QCOMPARE(hintsOf(mirrored, &pages), QStringList { QStringLiteral("panel-right") });
}

// A field of a dock keeps focus until its main window is half destroyed; its
// last repaint measures its frame then, and must not ask the window where
// the dock is.
void tst_FrameElements::fieldInDockOfWindowGoingAway()
{
    // Ownership is manual here so the window can be deleted while the field inside its dock still
    // has focus.
    auto* window = new QMainWindow;
    auto* dock = new QDockWidget(QStringLiteral("Find"), window);
    auto* field = new QLineEdit;
    dock->setWidget(field);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    window->setCentralWidget(new QTreeView);
    QVERIFY(QuiltWidgetTest::showAndWait(window));
    window->activateWindow();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // The measure with focus, before deletion, must give the field's usual width of 2.
    QCOMPARE(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field), 2);
    // Deleting the window and then processing pending events runs the field's last repaint. The
    // test passes if this finishes without crashing.
    delete window;
    QCoreApplication::processEvents();
}

void tst_FrameElements::frameContents()
{
    // Without a widget the frame width is 0: only the border is taken off.
    QStyleOptionFrame option = frameOption(nullptr);
    option.rect = QRect(0, 0, 100, 50);
    // 100 by 50 less the 2px border on each side gives (2, 2, 96, 46).
    QCOMPARE(style()->subElementRect(QStyle::SE_FrameContents, &option, nullptr), QRect(2, 2, 96, 46));

    // A line edit's frame width is its border: taken off once.
    QLineEdit edit;
    option = frameOption(&edit);
    option.rect = QRect(0, 0, 100, 50);
    // The line edit's frame width of 2 is its border, so only 2px per side come off, not 4.
    QCOMPARE(style()->subElementRect(QStyle::SE_FrameContents, &option, &edit), QRect(2, 2, 96, 46));

    // Frames taking turns each get their own answer again.
    option = frameOption(nullptr);
    option.rect = QRect(0, 0, 100, 50);
    QCOMPARE(style()->subElementRect(QStyle::SE_FrameContents, &option, nullptr), QRect(2, 2, 96, 46));
    option = frameOption(&edit);
    option.rect = QRect(0, 0, 100, 50);
    QCOMPARE(style()->subElementRect(QStyle::SE_FrameContents, &option, &edit), QRect(2, 2, 96, 46));
}

void tst_FrameElements::focusRect()
{
    QStyleOptionFocusRect option;
    option.rect = QRect(0, 0, 30, 20);
    // State_FocusAtBorder is what produces the focus-at-border hint checked below.
    option.state = QStyle::State_Enabled | QStyle::State_FocusAtBorder;
    const QImage image = QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, nullptr);
    });
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(15, 10)), fixtureColor("FocusFrame"));
    const auto element = ElementDispatch::cachedElement(
        { ElementDispatch::DrawPrimitive, QStyle::PE_FrameFocusRect, &option, nullptr, {} });
    QVERIFY(element);
    QCOMPARE(element->elementChain().last()->hints(), QStringList { QStringLiteral("focus-at-border") });

    // The FocusFrame padding is 4 left and 6 right, whose mean is 5. Top and bottom are both 2.
    QCOMPARE(style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, nullptr), 5);
    QCOMPARE(style()->pixelMetric(QStyle::PM_FocusFrameVMargin, &option, nullptr), 2);
    // QFocusFrame asks with a plain option: the common style answers.
    QStyleOption plain;
    // A plain QStyleOption is not a focus rect option, so the answer must equal QCommonStyle's.
    QCOMPARE(style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &plain, nullptr),
             style()->QCommonStyle::pixelMetric(QStyle::PM_FocusFrameHMargin, &plain, nullptr));
}

// The frame rules are appended to the standard fixture sheet for every test here.
QUILT_WIDGET_TEST_MAIN(tst_FrameElements, styleSheet())

#include "tst_frameelements.moc"
