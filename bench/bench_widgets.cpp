// What painting costs under the Quilt widget style with halcyon, beside Fusion
// and beside Fusion with a style sheet that draws what halcyon draws
// (fusion-halcyon.qss), also under a palette of the application's own. Every scene runs under the three styles in one
// run; the table at the end gives the times and the ratios against the targets: Quilt within 1.3 times Fusion and at
// most half the style sheet's time.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "elementquery_p.h"
#include "imagecache.h"
#include "paintcounters.h"
#include "style/abstractelement.h"
#include "style/elementcache.h"
#include "style/quiltstyle.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace
{
// The values index Timing::perCall and fill the "style" column of every data table. The enum
// starts at 0, so QuiltKind, Fusion and FusionSheet take slots 0, 1 and 2, the three slots of
// perCall.
enum StyleKind
{
    QuiltKind,
    Fusion,
    FusionSheet,
};

// Gives the style part of row names. Any value other than QuiltKind or Fusion reads as
// "fusion+sheet", not only FusionSheet.
const char* styleName(int kind)
{
    switch (kind) {
    case QuiltKind:
        return "quilt";
    case Fusion:
        return "fusion";
    default:
        return "fusion+sheet";
    }
}

// A 16 by 16 pixmap of one flat colour, so the scenes with an icon paint it without looking up any
// icon theme.
QIcon sampleIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(0x3d, 0x7e, 0xc9));
    return QIcon(pixmap);
}

// The widget of one paint scene, made anew under each style.
using Factory = std::function<QWidget*()>;

// Builds a new map on every call, and each factory returns a new widget with no parent, which the
// caller owns. QMap keeps the keys sorted, so paint_data lists the scenes alphabetically.
QMap<QString, Factory> paintScenes()
{
    QMap<QString, Factory> scenes;
    scenes.insert(QStringLiteral("push button"), [] { return new QPushButton(QStringLiteral("Push button")); });
    scenes.insert(QStringLiteral("push button default"), [] {
        auto* button = new QPushButton(QStringLiteral("Default"));
        button->setDefault(true);
        return button;
    });
    scenes.insert(QStringLiteral("push button menu icon"), [] {
        auto* button = new QPushButton(sampleIcon(), QStringLiteral("With menu"));
        // The menu is a child of the button and is deleted with it. It is never opened and only
        // gives the button a menu to draw.
        button->setMenu(new QMenu(button));
        return button;
    });
    scenes.insert(QStringLiteral("check box"), [] {
        auto* box = new QCheckBox(QStringLiteral("Check box"));
        box->setChecked(true);
        return box;
    });
    scenes.insert(QStringLiteral("radio button"), [] {
        auto* button = new QRadioButton(QStringLiteral("Radio button"));
        button->setChecked(true);
        return button;
    });
    scenes.insert(QStringLiteral("combo box"), [] {
        auto* box = new QComboBox;
        box->addItems({ QStringLiteral("First choice"), QStringLiteral("Second") });
        return box;
    });
    scenes.insert(QStringLiteral("line edit"), [] { return new QLineEdit(QStringLiteral("Some text")); });
    scenes.insert(QStringLiteral("spin box"), [] {
        auto* box = new QSpinBox;
        box->setValue(42);
        return box;
    });
    scenes.insert(QStringLiteral("slider ticks"), [] {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(40);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(10);
        slider->setMinimumWidth(200);
        return slider;
    });
    scenes.insert(QStringLiteral("scroll bar"), [] {
        auto* bar = new QScrollBar(Qt::Horizontal);
        bar->setRange(0, 100);
        bar->setValue(30);
        bar->setMinimumWidth(200);
        return bar;
    });
    scenes.insert(QStringLiteral("progress bar"), [] {
        auto* bar = new QProgressBar;
        bar->setValue(60);
        return bar;
    });
    scenes.insert(QStringLiteral("tab bar 10 tabs"), [] {
        auto* bar = new QTabBar;
        for (int i = 0; i < 10; ++i) {
            bar->addTab(QStringLiteral("Tab %1").arg(i + 1));
        }
        return bar;
    });
    scenes.insert(QStringLiteral("tool button menu"), [] {
        auto* button = new QToolButton;
        button->setIcon(sampleIcon());
        button->setText(QStringLiteral("Tool"));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setMenu(new QMenu(button));
        return button;
    });
    scenes.insert(QStringLiteral("menu 20 items"), [] {
        auto* menu = new QMenu;
        for (int i = 0; i < 20; ++i) {
            // For i from 0 to 19 this holds at i = 6 and 13, so two separators sit before "Menu
            // item 7" and "Menu item 14".
            if (i % 7 == 6) {
                menu->addSeparator();
            }
            auto* action = menu->addAction(QStringLiteral("Menu item %1").arg(i + 1));
            // Items 1, 6, 11 and 16 (i = 0, 5, 10, 15) get Ctrl+0, Ctrl+5, Ctrl+0 and Ctrl+5, so
            // the menu also paints shortcut text.
            if (i % 5 == 0) {
                action->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(i % 10)));
            }
        }
        return menu;
    });
    scenes.insert(QStringLiteral("header view"), [] {
        // No rows and five columns: only the header labels are painted.
        auto* model = new QStandardItemModel(0, 5);
        model->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind"),
                                           QStringLiteral("Date"), QStringLiteral("Tags") });
        auto* header = new QHeaderView(Qt::Horizontal);
        header->setModel(model);
        // A view does not own the model set on it, so the header is made the model's parent and
        // deletes the model with itself.
        model->setParent(header);
        // Column 1 ("Size") carries an ascending sort indicator, so the header also paints an
        // indicator.
        header->setSortIndicator(1, Qt::AscendingOrder);
        header->setSortIndicatorShown(true);
        return header;
    });
    scenes.insert(QStringLiteral("group box"), [] {
        auto* box = new QGroupBox(QStringLiteral("Group box"));
        box->setMinimumSize(200, 80);
        return box;
    });
    return scenes;
}

// Mean microseconds per call, over at least 50 ms and 20 calls.
double microseconds(const std::function<void()>& call)
{
    // One untimed call runs first, so one-off costs such as first polishing and cache fills stay
    // out of the mean.
    call();
    QElapsedTimer timer;
    timer.start();
    qint64 calls = 0;
    // The loop stops only when both limits are reached. For example, a 10 µs call runs about 5,000
    // times to fill 50 ms, while a 5 ms call stops after 20 calls and about 100 ms.
    while (calls < 20 || timer.elapsed() < 50) {
        call();
        ++calls;
    }
    // Nanoseconds over the whole loop, turned into microseconds per call.
    return double(timer.nsecsElapsed()) / 1000.0 / double(calls);
}

// The widget style's counters at one moment; a difference of two, divided by
// the paints between them, gives the work per paint.
struct Counters
{
    double cacheHits = 0;
    double cacheMisses = 0;
    // A level rather than a running count: the number of entries in the element cache at this
    // moment.
    double cacheSize = 0;
    double queries = 0;
    double queryMisses = 0;
    double elements = 0;
    double icons = 0;
    double masks = 0;
    double backgroundHits = 0;
    double backgroundMisses = 0;

    // Reads process-wide counters, so a single snapshot includes everything painted before it.
    // Only the difference between two snapshots means anything.
    static Counters now()
    {
        const PaintCounters& paint = paintCounters();
        Counters c;
        c.cacheHits = double(paint.elementCacheHits);
        c.cacheMisses = double(paint.elementCacheMisses);
        c.cacheSize = double(elementCache().size());
        c.queries = double(Quilt::elementQueriesExecuted());
        c.queryMisses = double(Quilt::elementQueriesMatched());
        c.elements = double(AbstractElement::createdChainElements());
        c.icons = double(paint.iconsResolved);
        c.masks = double(builtAlphaMasks());
        c.backgroundHits = double(paint.backgroundCacheHits);
        c.backgroundMisses = double(paint.backgroundCacheMisses);
        return c;
    }

    // Per call between `before` and `after`; the cache size is the one after.
    static Counters perCall(const Counters& before, const Counters& after, double calls)
    {
        Counters c;
        // For example, 120 hits before and 180 after over 20 calls gives 3 hits per call.
        c.cacheHits = (after.cacheHits - before.cacheHits) / calls;
        c.cacheMisses = (after.cacheMisses - before.cacheMisses) / calls;
        // The size is taken as is rather than divided, because it is a level, not a count.
        c.cacheSize = after.cacheSize;
        c.queries = (after.queries - before.queries) / calls;
        c.queryMisses = (after.queryMisses - before.queryMisses) / calls;
        c.elements = (after.elements - before.elements) / calls;
        c.icons = (after.icons - before.icons) / calls;
        c.masks = (after.masks - before.masks) / calls;
        c.backgroundHits = (after.backgroundHits - before.backgroundHits) / calls;
        c.backgroundMisses = (after.backgroundMisses - before.backgroundMisses) / calls;
        return c;
    }
};

struct Timing
{
    // Indexed by StyleKind. A slot stays 0 when its style was not measured, and cleanupTestCase
    // then prints 0 as the ratio.
    double perCall[3] = { 0, 0, 0 };
    // Names what one call is (paint, frame, build or step) and is printed after the scene name.
    QString unit = QStringLiteral("paint");
    // Under the Quilt style only.
    std::optional<Counters> counters;
};

// Runs `call` a fixed number of times after a warm-up and keeps what the
// widget style counted per call.
Counters countPerCall(const std::function<void()>& call, int calls)
{
    // The warm-up call runs before the first snapshot, so the first call's misses are not counted.
    call();
    const Counters before = Counters::now();
    for (int i = 0; i < calls; ++i) {
        call();
    }
    // For example, paint scenes pass 20, so each counter is divided by 20.
    return Counters::perCall(before, Counters::now(), calls);
}

// Results by scene name: each test function fills the slot for its style, and cleanupTestCase
// prints them all. Because QMap is sorted, the table is printed in key order.
QMap<QString, Timing> timings;
// The style sheet text, read in initTestCase or, in the cold child, by coldPaint. It is applied
// only for FusionSheet.
QString sheet;
// -1 matches no kind, so the first useStyle always installs a style.
int currentStyle = -1;

void useStyle(int kind)
{
    // Returns early when the kind is already installed. paint_data orders its rows by style, so
    // rows of one style keep the same style object and its caches.
    if (kind == currentStyle) {
        return;
    }
    // The sheet is cleared first, so Quilt and plain Fusion run with no sheet. For FusionSheet it
    // is set again once the new Fusion style is in place.
    qApp->setStyleSheet(QString());
    // The application owns its style and deletes the one it replaces.
    QApplication::setStyle(kind == QuiltKind ? static_cast<QStyle*>(new QuiltStyle)
                                             : QStyleFactory::create(QStringLiteral("Fusion")));
    // The sheet goes on top of the Fusion style just created.
    if (kind == FusionSheet) {
        qApp->setStyleSheet(sheet);
    }
    currentStyle = kind;
}

// A dark palette of an application's own (Fusion's dark colours).
QPalette darkPalette()
{
    // The one-colour constructor takes this as the button colour and derives the other roles from
    // it. The lines below then override the text, base and highlight roles.
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// One widget of a paint scene painted warm with QWidget::render into an
// image, timed under `key`.
void paintScene(const QString& scene, int style, const QString& key)
{
    // paint_data takes its rows from paintScenes' keys, so the scene always has a factory. The
    // widget is owned here and deleted when the function returns.
    std::unique_ptr<QWidget> widget(paintScenes().value(scene)());
    widget->ensurePolished();
    // The size is at least 40 by 16, so a widget with a small or empty size hint still paints into
    // a non-empty image. For example, a hint of 30x24 becomes 40x24.
    widget->resize(widget->sizeHint().expandedTo(QSize(40, 16)));
    // The image is made once and reused by every timed, counted and benchmarked call.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    const auto render = [&] {
        // Cleared before each render, so every call paints onto the same transparent pixels.
        image.fill(Qt::transparent);
        // An empty region renders the whole widget. The flags give only DrawChildren, without
        // DrawWindowBackground, so the window background is not painted.
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    // render runs three times over: first the timed mean, then the counted calls under Quilt, then
    // QBENCHMARK. The table uses only the first.
    timings[key].perCall[style] = microseconds(render);
    if (style == QuiltKind) {
        // Counted only under Quilt, because these counters belong to the Quilt style.
        timings[key].counters = countPerCall(render, 20);
    }
    // QBENCHMARK gives QTest's own result for the row. The printed table does not read it.
    QBENCHMARK
    {
        render();
    }
}

QAbstractItemModel* tableModel(QObject* parent)
{
    // 10,000 rows by 5 columns gives 50,000 cells, each set by its own setData call. The model's
    // parent is the view, so it is deleted with the view.
    auto* model = new QStandardItemModel(10000, 5, parent);
    for (int row = 0; row < 10000; ++row) {
        for (int column = 0; column < 5; ++column) {
            model->setData(model->index(row, column), QStringLiteral("Cell %1, %2").arg(row).arg(column));
        }
    }
    return model;
}

QAbstractItemModel* deepTreeModel(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    // The lambda calls itself through the std::function it captures by reference. Depths 0 to 5
    // each add four children per item, giving 4 + 16 + 64 + 256 + 1024 + 4096 = 5,460 items.
    std::function<void(QStandardItem*, int)> fill = [&](QStandardItem* item, int depth) {
        for (int i = 0; i < 4; ++i) {
            auto* child = new QStandardItem(QStringLiteral("Level %1, item %2").arg(depth).arg(i));
            item->appendRow(child);
            if (depth < 5) {
                fill(child, depth + 1);
            }
        }
    };
    fill(model->invisibleRootItem(), 0);
    return model;
}
} // namespace

class bench_Widgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Fusion and FusionSheet both create Fusion through QStyleFactory, so the test case stops
        // here if Fusion is not available.
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Fusion")));
        QFile file(QStringLiteral(QUILT_BENCH_STYLE_SHEET));
        QVERIFY(file.open(QIODevice::ReadOnly));
        sheet = QString::fromUtf8(file.readAll());
    }

    void cleanupTestCase()
    {
        // Runs after every row, so each entry of timings holds the slots of every style measured
        // by then.
        std::printf("\n%-26s %10s %10s %13s %8s %8s  %s\n", "scene", "quilt us", "fusion us", "fusion+qss us", "q/f",
                    "q/qss", "targets (q/f <= 1.3, q/qss <= 0.5)");
        for (auto it = timings.cbegin(); it != timings.cend(); ++it) {
            const Timing& t = it.value();
            // A ratio is 0 when its divisor was not measured. For example, Quilt at 13 µs against
            // Fusion at 10 µs gives 1.30, which meets the target, while 13.1 µs gives 1.31 and a
            // "MISS fusion".
            const double toFusion = t.perCall[Fusion] > 0 ? t.perCall[QuiltKind] / t.perCall[Fusion] : 0;
            const double toSheet = t.perCall[FusionSheet] > 0 ? t.perCall[QuiltKind] / t.perCall[FusionSheet] : 0;
            QStringList misses;
            if (toFusion > 1.3) {
                misses.append(QStringLiteral("MISS fusion"));
            }
            if (toSheet > 0.5) {
                misses.append(QStringLiteral("MISS sheet"));
            }
            // The first column is the key plus " /" and the unit, for example "push button
            // /paint".
            std::printf("%-26s %10.1f %10.1f %13.1f %8.2f %8.2f  %s\n",
                        qPrintable(it.key() + QStringLiteral(" /") + t.unit), t.perCall[QuiltKind], t.perCall[Fusion],
                        t.perCall[FusionSheet], toFusion, toSheet,
                        misses.isEmpty() ? "met" : qPrintable(misses.join(QStringLiteral(", "))));
        }

        std::printf("\nquilt, per call: element cache hits, misses, size; queries run, of them result-cache misses;\n"
                    "chain elements created; icons resolved; alpha masks built; rendered backgrounds reused, "
                    "rendered afresh\n");
        std::printf("%-26s %7s %7s %5s %8s %7s %7s %6s %6s %7s %7s\n", "scene", "hits", "misses", "size", "queries",
                    "q.miss", "elems", "icons", "masks", "bg.hit", "bg.new");
        for (auto it = timings.cbegin(); it != timings.cend(); ++it) {
            // Only entries measured under Quilt have counters. Cold entries never have any.
            if (!it->counters) {
                continue;
            }
            const Counters& c = *it->counters;
            std::printf("%-26s %7.1f %7.1f %5.0f %8.1f %7.1f %7.1f %6.1f %6.1f %7.1f %7.1f\n",
                        qPrintable(it.key() + QStringLiteral(" /") + it->unit), c.cacheHits, c.cacheMisses, c.cacheSize,
                        c.queries, c.queryMisses, c.elements, c.icons, c.masks, c.backgroundHits, c.backgroundMisses);
        }
        std::fflush(stdout);
        // Leaves Fusion as the application's style once the last test has run.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void paint_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("style");
        // Rows are ordered by style: every scene under Quilt, then under Fusion, then with the
        // sheet. useStyle therefore switches styles only twice per test function.
        for (int style : { QuiltKind, Fusion, FusionSheet }) {
            for (const QString& scene : paintScenes().keys()) {
                // Row names look like "check box/quilt".
                QTest::newRow(qPrintable(scene + u'/' + QLatin1StringView(styleName(style)))) << scene << style;
            }
        }
    }

    // One widget painted warm with QWidget::render into an image.
    void paint()
    {
        QFETCH(QString, scene);
        QFETCH(int, style);
        useStyle(style);
        paintScene(scene, style, scene);
    }

    // The same rows as paint.
    void ownPalettePaint_data() { paint_data(); }

    // The same under a dark palette that the application set for itself,
    // in whose colours the style draws what it takes from the scheme.
    void ownPalettePaint()
    {
        QFETCH(QString, scene);
        QFETCH(int, style);
        useStyle(style);
        // The palette in place before is set back afterwards, so later rows paint under it again.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(darkPalette());
        // Its own key, so these timings sit beside the default palette's rows in the table.
        paintScene(scene, style, scene + QStringLiteral(" (own palette)"));
        QApplication::setPalette(before);
    }

    void coldPaint_data() { paint_data(); }

    // The first paint of a widget in a fresh process: nothing cached yet, not
    // the style's elements, queries or images, nor Qt's own.
    void coldPaint()
    {
        QFETCH(QString, scene);
        QFETCH(int, style);
        QProcess child;
        // Starts this same program with --cold. main sends that to coldPaint, which prints one
        // number.
        child.start(QCoreApplication::applicationFilePath(),
                    { QStringLiteral("--cold"), scene, QString::number(style) });
        QVERIFY(child.waitForFinished(60000));
        bool ok = false;
        // The child's standard output must be one number. If it is not, its standard error becomes
        // the failure message.
        const double value = QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble(&ok);
        QVERIFY2(ok, child.readAllStandardError().constData());
        // One first paint, not a mean, and with no counters.
        timings[scene + QStringLiteral(" (cold)")].perCall[style] = value;
    }

    void scroll_data()
    {
        QTest::addColumn<bool>("tree");
        QTest::addColumn<int>("style");
        for (int style : { QuiltKind, Fusion, FusionSheet }) {
            QTest::newRow(qPrintable(QStringLiteral("table/%1").arg(QLatin1StringView(styleName(style)))))
                << false << style;
            QTest::newRow(qPrintable(QStringLiteral("tree/%1").arg(QLatin1StringView(styleName(style)))))
                << true << style;
        }
    }

    // A 10,000 x 5 table or a deep tree scrolled by one page per frame.
    void scroll()
    {
        QFETCH(bool, tree);
        QFETCH(int, style);
        useStyle(style);
        std::unique_ptr<QAbstractItemView> view;
        if (tree) {
            auto* treeView = new QTreeView;
            // The model's parent is the view, so unique_ptr deletes both together.
            treeView->setModel(deepTreeModel(treeView));
            treeView->expandAll();
            view.reset(treeView);
        } else {
            auto* table = new QTableView;
            table->setModel(tableModel(table));
            // Alternating colours add a row background for the style to paint on each row.
            table->setAlternatingRowColors(true);
            view.reset(table);
        }
        view->resize(600, 400);
        view->ensurePolished();
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        QScrollBar* bar = view->verticalScrollBar();
        // Lay out once, so that the scroll range is known.
        view->render(&image);
        const auto frame = [&] {
            // Steps one page down per frame and goes back to the top once the next step would pass
            // the maximum. For example, at value 900 with page step 100 and maximum 950, 1000 is
            // past 950, so the value becomes 0.
            bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
            view->render(&image);
        };
        const QString scene = tree ? QStringLiteral("scroll deep tree") : QStringLiteral("scroll table");
        timings[scene].unit = QStringLiteral("frame");
        timings[scene].perCall[style] = microseconds(frame);
        if (style == QuiltKind) {
            // Ten counted frames, fewer than the paint scenes' 20.
            timings[scene].counters = countPerCall(frame, 10);
        }
        QBENCHMARK
        {
            frame();
        }
    }

    void form_data()
    {
        QTest::addColumn<int>("style");
        for (int style : { QuiltKind, Fusion, FusionSheet }) {
            QTest::newRow(styleName(style)) << style;
        }
    }

    // Building a form of 500 widgets and its first layout.
    void form()
    {
        QFETCH(int, style);
        useStyle(style);
        // Each call builds the form on the stack and destroys it, so the time covers creating,
        // polishing, laying out and deleting 125 × 2 rows of 2 widgets, which is 500.
        const auto build = [] {
            QWidget form;
            auto* layout = new QFormLayout(&form);
            for (int i = 0; i < 125; ++i) {
                layout->addRow(new QLabel(QStringLiteral("Field %1").arg(i)), new QLineEdit);
                auto* box = new QComboBox;
                box->addItem(QStringLiteral("Choice"));
                layout->addRow(new QCheckBox(QStringLiteral("Option %1").arg(i)), box);
            }
            form.ensurePolished();
            // The layout is activated and the size adjusted without showing the form, so its first
            // layout falls within the timed call.
            layout->activate();
            form.adjustSize();
        };
        timings[QStringLiteral("form of 500 widgets")].unit = QStringLiteral("build");
        timings[QStringLiteral("form of 500 widgets")].perCall[style] = microseconds(build);
        if (style == QuiltKind) {
            // Only two counted builds, since each one makes 500 widgets.
            timings[QStringLiteral("form of 500 widgets")].counters = countPerCall(build, 2);
        }
        QBENCHMARK
        {
            build();
        }
    }

    void hover_data() { form_data(); }

    // The mouse moved over a list row by row, the list repainted each time.
    void hover()
    {
        QFETCH(int, style);
        useStyle(style);
        QListWidget list;
        for (int i = 0; i < 200; ++i) {
            list.addItem(QStringLiteral("List item %1").arg(i));
        }
        list.resize(300, 400);
        // Shown and waited for, so the mouse moves reach an exposed window and the list sees them.
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QImage image(list.size(), QImage::Format_ARGB32_Premultiplied);
        int row = 0;
        const auto step = [&] {
            // The mouse goes to the centre of the row's rectangle.
            const QRect rect = list.visualItemRect(list.item(row));
            QTest::mouseMove(list.viewport(), rect.center());
            list.render(&image);
            // Cycles through rows 0 to 14. Fifteen steps make one sweep, the count that
            // countPerCall is given.
            row = (row + 1) % 15;
        };
        timings[QStringLiteral("hover sweep list")].unit = QStringLiteral("step");
        timings[QStringLiteral("hover sweep list")].perCall[style] = microseconds(step);
        if (style == QuiltKind) {
            timings[QStringLiteral("hover sweep list")].counters = countPerCall(step, 15);
        }
        QBENCHMARK
        {
            step();
        }
    }
};

// The child of coldPaint: prints the microseconds of one first paint.
int coldPaint(const QString& scene, int style)
{
    // The child is a new process where initTestCase never runs, so it reads the sheet itself.
    if (style == FusionSheet) {
        QFile file(QStringLiteral(QUILT_BENCH_STYLE_SHEET));
        if (!file.open(QIODevice::ReadOnly)) {
            return 1;
        }
        sheet = QString::fromUtf8(file.readAll());
    }
    const Factory factory = paintScenes().value(scene);
    // An unknown scene exits with 1 and prints nothing, so the parent's number parse fails.
    if (!factory) {
        return 1;
    }
    // The style is set first: its own start (loading the style package) is
    // not part of painting.
    useStyle(style);
    QElapsedTimer timer;
    timer.start();
    // The timer covers creating the widget, polishing it, sizing it and its first render.
    std::unique_ptr<QWidget> widget(factory());
    widget->ensurePolished();
    widget->resize(widget->sizeHint().expandedTo(QSize(40, 16)));
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Microseconds on standard output, the one line the parent parses.
    std::printf("%.1f\n", double(timer.nsecsElapsed()) / 1000.0);
    return 0;
}

int main(int argc, char** argv)
{
    // The build's halcyon and CSS plug-in, as the tests find them.
    qputenv("XDG_DATA_DIRS", QUILT_BENCH_DATA_PATH);
    // Set before QApplication exists. As with XDG_DATA_DIRS above, it is in place from the start
    // and is inherited by the cold children QProcess starts.
    qputenv("QUILT_STYLE_NAME", "halcyon");
    QApplication application(argc, argv);
    // Added once the application exists. The cold child runs main too, so it gets the same path.
    QCoreApplication::addLibraryPath(QStringLiteral(QUILT_BENCH_PLUGIN_PATH));
    // Exactly four arguments: the program, --cold, the scene and the style number.
    if (argc == 4 && qstrcmp(argv[1], "--cold") == 0) {
        // The style arrives as a StyleKind number.
        return coldPaint(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    bench_Widgets bench;
    // Any other arguments go to QTest, for example to choose test functions or rows.
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_widgets.moc"
