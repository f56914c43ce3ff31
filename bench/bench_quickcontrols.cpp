// What the Quick controls of org.vyr.quilt (under halcyon) cost against Qt's
// Basic and Fusion styles in the same run: 1,000 of each common control
// created and shown, and a long list of item delegates scrolled. Run on xcb
// with OpenGL, once per render loop (QSG_RENDER_LOOP=basic and =threaded);
// see README.md.

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSurfaceFormat>
#include <QTest>
#include <QTimer>

#include <QtCore/private/qhooks_p.h>

#include <limits>

#include <malloc.h>
#include <unistd.h>
#include <valgrind/callgrind.h>
#include <valgrind/valgrind.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

#include "elementquery_p.h"
#include "quickbench.h"

namespace
{
using namespace QuickBench;

// A count the environment may set lower, for a profile under callgrind;
// the figures are per control, page or opening whatever the count.
int countFromEnvironment(const char* name, int full, int most)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? std::min(n, most) : full;
}

// QUILT_BENCH_CONTROLS scales a scene down (under callgrind 200 keep a row
// to a minute or two).
int controlCount()
{
    static const int count = countFromEnvironment("QUILT_BENCH_CONTROLS", 1000, 1000);
    return count;
}
constexpr int listCount = 10000;
constexpr int samplesPerCase = 5;
// 25 x 40 cells of 50 x 24 px: every control of a scene is on screen.
constexpr int columns = 25;
constexpr int cellWidth = 50;
constexpr int cellHeight = 24;

// Each style module is imported directly, so that one process compares all
// three without Qt Quick Controls' style selection.
struct StyleModule
{
    const char* name;
    const char* module;
};
constexpr std::array<StyleModule, 3> Styles {
    { { "quilt", "org.vyr.quilt" }, { "basic", "QtQuick.Controls.Basic" }, { "fusion", "QtQuick.Controls.Fusion" } }
};
enum StyleIndex
{
    QuiltStyle,
    BasicStyle,
    FusionStyle
};

// The controls with what an application typically sets on them; sizes are
// fixed so that every style draws the same area.
struct ControlType
{
    const char* name;
    const char* properties;
};
constexpr std::array<ControlType, 10> Controls { {
    { "Button", "text: \"Button\"" },
    { "CheckBox", "text: \"Check\"; checked: index % 2 === 0" },
    { "Switch", "text: \"Switch\"; checked: index % 2 === 0" },
    { "TextField", "text: \"Text\"" },
    { "ComboBox", "model: [\"One\", \"Two\", \"Three\"]" },
    { "SpinBox", "value: index % 100" },
    { "Slider", "value: (index % 10) / 10" },
    { "ProgressBar", "value: (index % 10) / 10" },
    { "ItemDelegate", "text: \"Item\"; highlighted: index % 5 === 0" },
    { "Label", "text: \"Label\"" },
} };

QByteArray gridDocument(const StyleModule& style, const ControlType& control)
{
    return QByteArray("import QtQuick\nimport ") + style.module
        + "\nItem {\n Repeater {\n  model: " + QByteArray::number(controlCount()) + "\n  delegate: " + control.name
        + " {\n   required property int index\n   x: (index % " + QByteArray::number(columns) + ") * "
        + QByteArray::number(cellWidth) + "\n   y: Math.floor(index / " + QByteArray::number(columns) + ") * "
        + QByteArray::number(cellHeight) + "\n   width: " + QByteArray::number(cellWidth - 2)
        + "\n   height: " + QByteArray::number(cellHeight - 2) + "\n   " + control.properties + "\n  }\n }\n}\n";
}

QByteArray listDocument(const StyleModule& style)
{
    return QByteArray("import QtQuick\nimport ") + style.module
        + "\nListView {\n anchors.fill: parent\n model: " + QByteArray::number(listCount)
        + "\n delegate: ItemDelegate {\n  required property int index\n  width: ListView.view.width\n"
          "  height: 24\n  text: \"Item \" + index\n  highlighted: index % 5 === 0\n }\n}\n";
}

// The views paged through: a list of 10,000 item delegates and a table of
// 10,000 rows of six cells, each page a view's height further down.
// QUILT_BENCH_PAGES pages fewer times (a profile under callgrind needs a
// few dozen pages, not minutes of them).
int pageCount()
{
    static const int count = countFromEnvironment("QUILT_BENCH_PAGES", 200, 200);
    return count;
}
constexpr int tableColumns = 6;

QByteArray pagedListDocument(const StyleModule& style)
{
    return QByteArray("import QtQuick\nimport ") + style.module
        + "\nListView {\n anchors.fill: parent\n model: " + QByteArray::number(listCount)
        + "\n delegate: ItemDelegate {\n  required property int index\n  width: ListView.view.width\n"
          "  text: \"Item \" + index\n  highlighted: index % 5 === 0\n }\n}\n";
}

QByteArray pagedTableDocument(const StyleModule& style)
{
    return QByteArray("import QtQuick\nimport ") + style.module
        + "\nimport QuiltBench\nTableView {\n anchors.fill: parent\n model: BenchTableModel {}\n"
          " columnWidthProvider: function(column) { return 200 }\n delegate: TableViewDelegate {}\n}\n";
}

// A window's menu of twelve items, two of them checkable and one with a
// separator before it, as an application's context menu has them.
int menuOpenings()
{
    static const int count = countFromEnvironment("QUILT_BENCH_MENU_OPENINGS", 50, std::numeric_limits<int>::max());
    return count;
}

QByteArray menuDocument(const StyleModule& style)
{
    QByteArray items;
    for (int i = 0; i < 12; ++i) {
        if (i == 8)
            items += "  MenuSeparator {}\n";
        items += "  MenuItem { text: \"Item " + QByteArray::number(i) + "\""
            + (i == 3 || i == 4 ? QByteArray("; checkable: true; checked: true") : QByteArray()) + " }\n";
    }
    return QByteArray("import QtQuick\nimport ") + style.module
        + "\nItem {\n anchors.fill: parent\n property alias menu: menu\n Menu {\n  id: menu\n  x: 40\n  y: 40\n" + items
        + " }\n}\n";
}

// A table whose every cell displays its row and column.
class BenchTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : listCount; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : tableColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QStringLiteral("Cell %1, %2").arg(index.row()).arg(index.column());
    }
};

// QObjects alive in the process, and made since it started, counted
// through Qt's object hooks.
std::atomic<qint64> liveObjects { 0 };
std::atomic<qint64> madeObjects { 0 };

// With QUILT_BENCH_OBJECT_CLASSES=1, the QObjects that one measured creation
// made and that are still alive at its first frame, by class: where a
// control's object count comes from.
class ObjectClasses
{
public:
    static bool wanted()
    {
        static const bool on = qEnvironmentVariableIntValue("QUILT_BENCH_OBJECT_CLASSES") != 0;
        return on;
    }
    static void start()
    {
        const QMutexLocker lock(&s_mutex);
        s_objects.clear();
        s_tracking = true;
    }
    static void added(QObject* object)
    {
        const QMutexLocker lock(&s_mutex);
        if (s_tracking)
            s_objects.insert(object);
    }
    static void removed(QObject* object)
    {
        const QMutexLocker lock(&s_mutex);
        s_objects.remove(object);
    }
    // Stops tracking and prints the classes, the most frequent first.
    static void print(int controls)
    {
        QMap<QByteArray, int> counts;
        {
            const QMutexLocker lock(&s_mutex);
            s_tracking = false;
            for (QObject* object : std::as_const(s_objects))
                ++counts[object->metaObject()->className()];
            s_objects.clear();
        }
        QList<std::pair<int, QByteArray>> sorted;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            sorted.append({ it.value(), it.key() });
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        for (const auto& [count, name] : std::as_const(sorted))
            qInfo("  %8.3f %s", double(count) / controls, name.constData());
    }

private:
    static inline QMutex s_mutex;
    static inline QSet<QObject*> s_objects;
    static inline bool s_tracking = false;
};

void countObjects()
{
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(+[](QObject* object) {
        ++liveObjects;
        ++madeObjects;
        if (ObjectClasses::wanted())
            ObjectClasses::added(object);
    });
    qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(+[](QObject* object) {
        --liveObjects;
        if (ObjectClasses::wanted())
            ObjectClasses::removed(object);
    });
}

// The batches the renderer drew, read from its QSG_RENDERER_DEBUG=render
// output (one summary of opaque and alpha batches per render pass), which
// would otherwise flood the log. The render thread writes it on the threaded
// loop, hence the lock.
class BatchCounter
{
public:
    static void install()
    {
        s_previous = qInstallMessageHandler(&BatchCounter::handle);
        s_passThrough = qEnvironmentVariableIntValue("QUILT_BENCH_RENDERER_LOG") != 0;
    }

    static void reset()
    {
        const QMutexLocker lock(&s_mutex);
        s_batches = 0;
        s_passes = 0;
    }
    static int batches()
    {
        const QMutexLocker lock(&s_mutex);
        return s_batches;
    }
    static int passes()
    {
        const QMutexLocker lock(&s_mutex);
        return s_passes;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        static const QRegularExpression summary(QStringLiteral(R"(-> (Opaque|Alpha): \d+ nodes in (\d+) batches)"));
        if (type == QtDebugMsg && message.contains(QLatin1String("Rendering:"))) {
            int batches = 0;
            for (auto it = summary.globalMatch(message); it.hasNext();)
                batches += it.next().captured(2).toInt();
            {
                const QMutexLocker lock(&s_mutex);
                s_batches += batches;
                ++s_passes;
            }
            if (!s_passThrough)
                return;
        } else if (type == QtDebugMsg && !s_passThrough && isRendererChatter(message)) {
            return;
        }
        s_previous(type, context, message);
    }

    static bool isRendererChatter(const QString& message)
    {
        return message.startsWith(QLatin1String(" - ")) || message.startsWith(QLatin1String(" -> "))
            || message.startsWith(QLatin1String("Renderer::")) || message.startsWith(QLatin1String("Batch "));
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline bool s_passThrough = false;
    static inline QMutex s_mutex;
    static inline int s_batches = 0;
    static inline int s_passes = 0;
};

// Instructions of a stretch of work, counted by callgrind when the program
// runs under it (valgrind --tool=callgrind --instr-atstart=no, see README.md):
// each stretch ends with a dump of the counters, which callgrind zeroes
// after dumping. The dumps are read once counting has stopped: reading one
// inside the next stretch would count the reading there, and a style whose
// work touches more functions writes a longer dump.
class InstructionCounter
{
public:
    // QUILT_BENCH_INSTRUCTIONS=0 leaves the counters alone, for a profile
    // of one's own; so do heap snapshots (below), which run under massif.
    static bool available()
    {
        static const bool counting = RUNNING_ON_VALGRIND != 0
            && qEnvironmentVariable("QUILT_BENCH_INSTRUCTIONS", QStringLiteral("1")) != u"0"
            && !qEnvironmentVariableIsSet("QUILT_BENCH_HEAP_SNAPSHOTS");
        return counting;
    }

    static void start()
    {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
    // Ends a stretch; returns the dump that holds it, for read().
    static int lap()
    {
        CALLGRIND_DUMP_STATS;
        return ++s_dumps;
    }
    static void stop() { CALLGRIND_STOP_INSTRUMENTATION; }

    // The instructions of the stretch that lap() numbered `part`.
    // Callgrind writes dump N beside its output file as "<file>.N"; the
    // output file is callgrind.out.<pid> in the working directory unless
    // QUILT_BENCH_CALLGRIND_OUT names the one given with
    // --callgrind-out-file.
    static double read(int part)
    {
        const QString base = qEnvironmentVariableIsSet("QUILT_BENCH_CALLGRIND_OUT")
            ? qEnvironmentVariable("QUILT_BENCH_CALLGRIND_OUT")
            : QStringLiteral("callgrind.out.%1").arg(QCoreApplication::applicationPid());
        QFile dump(base + u'.' + QString::number(part));
        if (!dump.open(QIODevice::ReadOnly)) {
            qWarning("Cannot read the callgrind dump %s: set QUILT_BENCH_CALLGRIND_OUT to --callgrind-out-file",
                     qPrintable(dump.fileName()));
            return 0;
        }
        // "totals:", the sum of the dump's own costs, closes the file; the
        // "summary:" above it comes from a counter that zeroing the
        // statistics leaves wrong.
        double total = 0;
        while (!dump.atEnd()) {
            const QByteArray line = dump.readLine();
            if (line.startsWith("totals:")) {
                total = line.mid(line.indexOf(':') + 1).trimmed().toDouble();
            }
        }
        dump.close();
        // QUILT_BENCH_KEEP_DUMPS=1 keeps them for callgrind_annotate; the
        // first frame's part holds the render threads' work too.
        if (!qEnvironmentVariableIntValue("QUILT_BENCH_KEEP_DUMPS"))
            dump.remove();
        return total;
    }

private:
    static inline int s_dumps = 0;
};

// With QUILT_BENCH_HEAP_SNAPSHOTS=prefix under valgrind's massif, detailed
// snapshots of the heap before the measured creation and at its first frame
// ("<prefix>-<row>.before" and ".after"): where a row's heap goes, by
// allocation site, is the difference of the two.
class HeapSnapshots
{
public:
    static bool wanted()
    {
        static const bool on = RUNNING_ON_VALGRIND != 0 && qEnvironmentVariableIsSet("QUILT_BENCH_HEAP_SNAPSHOTS");
        return on;
    }
    static void take(const char* row, const char* when)
    {
        QByteArray name = QByteArray(row).replace(' ', "").replace(':', '-');
        const QByteArray command
            = "detailed_snapshot " + qgetenv("QUILT_BENCH_HEAP_SNAPSHOTS") + '-' + name + '.' + when;
        VALGRIND_MONITOR_COMMAND(command.constData());
    }
};

// Queries asked of the engine and, of those, the ones that missed the result
// cache and ran the matching.
struct QueryCounts
{
    quint64 executed = 0;
    quint64 matched = 0;

    static QueryCounts now() { return { Quilt::elementQueriesExecuted(), Quilt::elementQueriesMatched() }; }
    QueryCounts operator-(const QueryCounts& other) const
    {
        return { executed - other.executed, matched - other.matched };
    }
};

// What one control costs under one style.
struct ControlFigures
{
    double createMs = 0;
    double firstFrameMs = 0;
    double heapBytes = 0;
    double residentBytes = 0;
    // Minor page faults: fresh heap pages the kernel hands out and clears,
    // which cost time that no instruction count shows.
    double pageFaults = 0;
    double objects = 0;
    double batches = 0;
    double queries = 0;
    double queriesMatched = 0;
    // Thousands of instructions per control (under callgrind only).
    double createKInstr = 0;
    double firstFrameKInstr = 0;
    double totalKInstr = 0;
};

// A view paged through: the time from setting its position to the frame
// that shows the new page, and under callgrind the instructions of a page.
struct PagingFigures
{
    double medianMs = 0;
    // The slowest tenth starts here.
    double p90Ms = 0;
    double kInstrPerPage = 0;
    double queriesPerPage = 0;
    double matchedPerPage = 0;
    double objectsMadePerPage = 0;
    int pages = 0;
};

// A menu opened again and again: from open() to the first frame that shows
// it, and under callgrind the instructions of that stretch.
struct MenuFigures
{
    double medianMs = 0;
    double kInstrPerOpening = 0;
    double queriesPerOpening = 0;
    double objectsMadePerOpening = 0;
    int openings = 0;
};

struct ScrollFigures
{
    double medianMs = 0;
    double p95Ms = 0;
    int frames = 0;
    double queriesPerFrame = 0;
    double matchedPerFrame = 0;
};
} // namespace

class BenchQuickControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void scrolling_data();
    void scrolling();
    void paging_data();
    void paging();
    void menu_data();
    void menu();

private:
    std::unique_ptr<QQuickItem> create(const QByteArray& document, double* milliseconds = nullptr);
    // One creation of a scene until its first frame, measured for heap,
    // resident memory, QObjects, queries and batches. A function of its own,
    // so that callgrind can count its instructions alone (see README.md).
    [[gnu::noinline]] void measureCreation(const QByteArray& document, ControlFigures& figures);
    void printControlTable() const;
    void printScrollTable() const;
    void printPagingTable() const;
    void printMenuTable() const;
    // Opens the menu and waits for the frame that shows it; a function of
    // its own, so that callgrind can count its instructions alone.
    [[gnu::noinline]] Clock::time_point openMenu(QObject* menu);
    // Pages through `view` from its top; a function of its own, so that
    // callgrind can count its instructions alone.
    [[gnu::noinline]] void pageThrough(QQuickItem* view, PagingFigures& figures);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QMap<QString, std::array<ControlFigures, Styles.size()>> m_controls;
    std::array<ScrollFigures, Styles.size()> m_scrolling;
    // By view ("list", "table"), per style.
    QMap<QString, std::array<PagingFigures, Styles.size()>> m_paging;
    std::array<MenuFigures, Styles.size()> m_menu;
};

void BenchQuickControls::initTestCase()
{
    // Qt Test installs its own message handler when it starts: ours goes on
    // top of it.
    BatchCounter::install();
    qInfo() << "Platform" << QGuiApplication::platformName() << "render loop"
            << (qEnvironmentVariableIsSet("QSG_RENDER_LOOP") ? qgetenv("QSG_RENDER_LOOP") : QByteArray("(default)"))
            << "graphics API" << QQuickWindow::graphicsApi();
}

void BenchQuickControls::init()
{
    // A fresh engine per row: no style's types are warm from another row.
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral(QUILT_QML_PATH));
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(columns * cellWidth + 10, 40 * cellHeight + 10);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    settle(m_window.get());
}

void BenchQuickControls::cleanup()
{
    m_window.reset();
    m_engine.reset();
}

std::unique_ptr<QQuickItem> BenchQuickControls::create(const QByteArray& document, double* milliseconds)
{
    return createInWindow(m_engine.get(), m_window.get(), document, milliseconds);
}

void BenchQuickControls::controls_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("style");
    for (int c = 0; c < int(Controls.size()); ++c) {
        for (int s = 0; s < int(Styles.size()); ++s)
            QTest::addRow("%s: %s", Controls[c].name, Styles[s].name) << c << s;
    }
}

// 1,000 controls of one type: heap, resident memory, QObjects, queries and
// first-frame batches of one creation after a warm one, then the median time
// of create() and until the first frame is swapped.
void BenchQuickControls::controls()
{
    QFETCH(int, control);
    QFETCH(int, style);
    const QByteArray document = gridDocument(Styles[style], Controls[control]);
    ControlFigures figures;

    // A first round compiles the documents and warms the style's caches.
    {
        auto warm = create(document);
        QVERIFY(warm);
        QVERIFY(waitForFrame(m_window.get()) != Clock::time_point {});
        if (qEnvironmentVariableIsSet("QUILT_BENCH_GRAB")) {
            m_window->grabWindow().save(qEnvironmentVariable("QUILT_BENCH_GRAB") + u'/'
                                        + QLatin1String(Controls[control].name) + u'-'
                                        + QLatin1String(Styles[style].name) + u".png");
        }
    }
    settle(m_window.get());
    malloc_trim(0);

    measureCreation(document, figures);
    if (QTest::currentTestFailed())
        return;
    settle(m_window.get());

    QList<double> createTimes;
    QList<double> totalTimes;
    // Under callgrind the times say nothing; the instructions stand for them.
    const int samples = InstructionCounter::available() || HeapSnapshots::wanted() ? 0 : samplesPerCase;
    for (int i = 0; i < samples; ++i) {
        double createMs = 0;
        const auto start = Clock::now();
        auto root = create(document, &createMs);
        QVERIFY(root);
        const auto swapped = waitForFrame(m_window.get());
        QVERIFY(swapped != Clock::time_point {});
        createTimes.append(createMs);
        totalTimes.append(millisecondsBetween(start, swapped));
        root.reset();
        settle(m_window.get());
    }
    figures.createMs = median(createTimes);
    figures.firstFrameMs = median(totalTimes);
    qInfo() << "create() ms" << figures.createMs << "to first frame ms" << figures.firstFrameMs << "heap B/control"
            << figures.heapBytes << "resident B/control" << figures.residentBytes << "page faults/control"
            << figures.pageFaults << "QObjects/control" << figures.objects << "batches" << figures.batches
            << "queries/control" << figures.queries << "matched/control" << figures.queriesMatched;
    if (InstructionCounter::available()) {
        qInfo() << "k instr./control create" << figures.createKInstr << "first frame" << figures.firstFrameKInstr;
    }
    m_controls[QLatin1String(Controls[control].name)][style] = figures;
    QTest::setBenchmarkResult(figures.firstFrameMs, QTest::WalltimeMilliseconds);
}

void BenchQuickControls::measureCreation(const QByteArray& document, ControlFigures& figures)
{
    const qint64 heapBefore = heapInUse();
    const qint64 residentBefore = residentBytes();
    const qint64 faultsBefore = minorPageFaults();
    const qint64 objectsBefore = liveObjects;
    const QueryCounts queriesBefore = QueryCounts::now();
    BatchCounter::reset();
    if (ObjectClasses::wanted())
        ObjectClasses::start();
    const bool countInstructions = InstructionCounter::available();
    if (countInstructions)
        InstructionCounter::start();
    if (HeapSnapshots::wanted())
        HeapSnapshots::take(QTest::currentDataTag(), "before");
    auto root = create(document);
    const int createDump = countInstructions ? InstructionCounter::lap() : 0;
    QVERIFY(root);
    const bool swapped = waitForFrame(m_window.get()) != Clock::time_point {};
    const int frameDump = countInstructions ? InstructionCounter::lap() : 0;
    if (HeapSnapshots::wanted())
        HeapSnapshots::take(QTest::currentDataTag(), "after");
    if (countInstructions)
        InstructionCounter::stop();
    QVERIFY(swapped);
    const double createInstructions = countInstructions ? InstructionCounter::read(createDump) : 0;
    const double frameInstructions = countInstructions ? InstructionCounter::read(frameDump) : 0;
    figures.createKInstr = createInstructions / controlCount() / 1000;
    figures.firstFrameKInstr = frameInstructions / controlCount() / 1000;
    figures.totalKInstr = figures.createKInstr + figures.firstFrameKInstr;
    figures.batches = BatchCounter::batches();
    const QueryCounts queries = QueryCounts::now() - queriesBefore;
    figures.heapBytes = double(heapInUse() - heapBefore) / controlCount();
    figures.residentBytes = double(residentBytes() - residentBefore) / controlCount();
    figures.pageFaults = double(minorPageFaults() - faultsBefore) / controlCount();
    figures.objects = double(liveObjects - objectsBefore) / controlCount();
    if (ObjectClasses::wanted()) {
        qInfo("QObjects per control by class:");
        ObjectClasses::print(controlCount());
    }
    figures.queries = double(queries.executed) / controlCount();
    figures.queriesMatched = double(queries.matched) / controlCount();
    if (BatchCounter::passes() == 0)
        qWarning("The renderer reported no batches: is QSG_RENDERER_DEBUG honoured?");
}

void BenchQuickControls::scrolling_data()
{
    QTest::addColumn<int>("style");
    for (int s = 0; s < int(Styles.size()); ++s)
        QTest::addRow("%s", Styles[s].name) << s;
}

// A list of 10,000 item delegates scrolled at a constant 1,200 px/s for three
// seconds: frame preparation time, median and 95th percentile.
void BenchQuickControls::scrolling()
{
    QFETCH(int, style);
    auto list = create(listDocument(Styles[style]));
    QVERIFY(list);
    QVERIFY(waitForFrame(m_window.get()) != Clock::time_point {});

    const QueryCounts queriesBefore = QueryCounts::now();
    FrameTimer frames(m_window.get());
    QPropertyAnimation scroll(list.get(), "contentY");
    scroll.setStartValue(0.0);
    scroll.setEndValue(3600.0);
    scroll.setDuration(3000);
    scroll.setEasingCurve(QEasingCurve::Linear);
    scroll.start();
    QTRY_COMPARE_WITH_TIMEOUT(scroll.state(), QAbstractAnimation::Stopped, 20000);
    settle(m_window.get());
    const QueryCounts queries = QueryCounts::now() - queriesBefore;

    const QList<double> durations = frames.durations();
    QVERIFY2(durations.size() > 30, "too few frames");
    ScrollFigures& figures = m_scrolling[style];
    figures.medianMs = median(durations);
    figures.p95Ms = percentile95(durations);
    figures.frames = int(durations.size());
    figures.queriesPerFrame = double(queries.executed) / durations.size();
    figures.matchedPerFrame = double(queries.matched) / durations.size();
    qInfo() << "frames" << figures.frames << "median ms" << figures.medianMs << "95th percentile ms" << figures.p95Ms
            << "queries/frame" << figures.queriesPerFrame << "matched/frame" << figures.matchedPerFrame;
    QTest::setBenchmarkResult(figures.medianMs, QTest::WalltimeMilliseconds);
}

void BenchQuickControls::paging_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<int>("style");
    for (const bool table : { false, true }) {
        for (int s = 0; s < int(Styles.size()); ++s)
            QTest::addRow("%s: %s", table ? "table" : "list", Styles[s].name) << table << s;
    }
}

// A view paged through 200 times, a page per frame: every page makes the
// rows or cells that come into sight (the list makes each anew and destroys
// the old; the table reuses its cells, as both views do by default).
void BenchQuickControls::paging()
{
    QFETCH(bool, table);
    QFETCH(int, style);
    const QByteArray document = table ? pagedTableDocument(Styles[style]) : pagedListDocument(Styles[style]);
    auto view = create(document);
    QVERIFY(view);
    QVERIFY(waitForFrame(m_window.get()) != Clock::time_point {});
    settle(m_window.get());
    PagingFigures& figures = m_paging[QLatin1String(table ? "table" : "list")][style];
    pageThrough(view.get(), figures);
    if (QTest::currentTestFailed())
        return;
    qInfo() << "pages" << figures.pages << "median ms" << figures.medianMs << "slowest tenth from ms" << figures.p90Ms
            << "k instr./page" << figures.kInstrPerPage << "queries/page" << figures.queriesPerPage
            << "QObjects made/page" << figures.objectsMadePerPage;
    QTest::setBenchmarkResult(figures.medianMs, QTest::WalltimeMilliseconds);
}

void BenchQuickControls::pageThrough(QQuickItem* view, PagingFigures& figures)
{
    const QueryCounts queriesBefore = QueryCounts::now();
    const qint64 madeBefore = madeObjects;
    if (ObjectClasses::wanted())
        ObjectClasses::start();
    const bool countInstructions = InstructionCounter::available();
    if (countInstructions)
        InstructionCounter::start();
    QList<double> times;
    const double step = view->height();
    const int pages = pageCount();
    for (int page = 1; page <= pages; ++page) {
        const auto start = Clock::now();
        view->setProperty("contentY", page * step);
        const auto swapped = waitForFrame(m_window.get());
        QVERIFY(swapped != Clock::time_point {});
        times.append(millisecondsBetween(start, swapped));
    }
    const int dump = countInstructions ? InstructionCounter::lap() : 0;
    if (countInstructions)
        InstructionCounter::stop();
    const QueryCounts queries = QueryCounts::now() - queriesBefore;
    figures.pages = pages;
    figures.medianMs = median(times);
    std::sort(times.begin(), times.end());
    figures.p90Ms = times.at(times.size() * 9 / 10);
    figures.kInstrPerPage = countInstructions ? InstructionCounter::read(dump) / pages / 1000 : 0;
    figures.queriesPerPage = double(queries.executed) / pages;
    figures.matchedPerPage = double(queries.matched) / pages;
    figures.objectsMadePerPage = double(madeObjects - madeBefore) / pages;
    if (ObjectClasses::wanted()) {
        // The rows or cells in sight: what the paging made and kept.
        qInfo("QObjects made while paging and alive on the last page, by class:");
        ObjectClasses::print(1);
    }
}

void BenchQuickControls::menu_data()
{
    QTest::addColumn<int>("style");
    for (int s = 0; s < int(Styles.size()); ++s)
        QTest::addRow("%s", Styles[s].name) << s;
}

// The same menu opened 50 times, each time closed again and its closing
// left to finish: the time from open() to the first frame that shows it.
void BenchQuickControls::menu()
{
    QFETCH(int, style);
    auto root = create(menuDocument(Styles[style]));
    QVERIFY(root);
    QObject* menu = root->property("menu").value<QObject*>();
    QVERIFY(menu);
    QVERIFY(waitForFrame(m_window.get()) != Clock::time_point {});
    // A first opening makes what the menu makes once.
    openMenu(menu);
    QMetaObject::invokeMethod(menu, "close");
    QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 5000);
    settle(m_window.get());

    const QueryCounts queriesBefore = QueryCounts::now();
    const qint64 madeBefore = madeObjects;
    const bool countInstructions = InstructionCounter::available();
    QList<double> times;
    QList<int> dumps;
    for (int i = 0; i < menuOpenings(); ++i) {
        if (countInstructions)
            InstructionCounter::start();
        const auto start = Clock::now();
        const auto swapped = openMenu(menu);
        if (countInstructions) {
            dumps.append(InstructionCounter::lap());
            InstructionCounter::stop();
        }
        QVERIFY(swapped != Clock::time_point {});
        times.append(millisecondsBetween(start, swapped));
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 5000);
        waitForFrame(m_window.get(), 200);
    }
    const QueryCounts queries = QueryCounts::now() - queriesBefore;
    MenuFigures& figures = m_menu[style];
    figures.openings = menuOpenings();
    figures.medianMs = median(times);
    double instructions = 0;
    for (const int dump : std::as_const(dumps))
        instructions += InstructionCounter::read(dump);
    figures.kInstrPerOpening = instructions / menuOpenings() / 1000;
    figures.queriesPerOpening = double(queries.executed) / menuOpenings();
    figures.objectsMadePerOpening = double(madeObjects - madeBefore) / menuOpenings();
    qInfo() << "openings" << figures.openings << "median ms to first frame" << figures.medianMs << "k instr./opening"
            << figures.kInstrPerOpening << "queries/opening" << figures.queriesPerOpening << "QObjects made/opening"
            << figures.objectsMadePerOpening;
    QTest::setBenchmarkResult(figures.medianMs, QTest::WalltimeMilliseconds);
}

Clock::time_point BenchQuickControls::openMenu(QObject* menu)
{
    QMetaObject::invokeMethod(menu, "open");
    return waitForFrame(m_window.get());
}

void BenchQuickControls::cleanupTestCase()
{
    printControlTable();
    printScrollTable();
    printPagingTable();
    printMenuTable();
    std::fflush(stdout);
}

// Quilt against Basic and Fusion per control. The goals, all against Fusion
// in the same run: time, heap and instructions no more than Fusion's (times
// with 5 % for noise), QObjects and first-frame batches no more than
// Fusion's. "<" marks a miss.
void BenchQuickControls::printControlTable() const
{
    if (m_controls.isEmpty())
        return;
    std::printf("\n%-13s %-22s %10s %10s %10s %6s %6s %s\n", "control", "measure", "quilt", "basic", "fusion", "q/b",
                "q/f", "goal");
    struct Measure
    {
        const char* name;
        double ControlFigures::* field;
        // The largest ratio to Fusion that meets the goal; none where the
        // measure has no goal.
        std::optional<double> toFusion;
    };
    constexpr double timeNoise = 1.05;
    const Measure measures[] = {
        { "create() ms", &ControlFigures::createMs, timeNoise },
        { "to first frame ms", &ControlFigures::firstFrameMs, timeNoise },
        { "heap B/control", &ControlFigures::heapBytes, 1.0 },
        { "resident B/control", &ControlFigures::residentBytes, std::nullopt },
        { "page faults/control", &ControlFigures::pageFaults, std::nullopt },
        { "QObjects/control", &ControlFigures::objects, 1.0 },
        { "k instr. create", &ControlFigures::createKInstr, std::nullopt },
        { "k instr. first frame", &ControlFigures::firstFrameKInstr, std::nullopt },
        { "k instr. both", &ControlFigures::totalKInstr, 1.0 },
        { "first-frame batches", &ControlFigures::batches, 1.0 },
    };
    int misses = 0;
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const auto& f = it.value();
        for (const Measure& m : measures) {
            // Instructions are counted under callgrind only, and there the
            // times are not taken.
            const bool isTime = m.field == &ControlFigures::createMs || m.field == &ControlFigures::firstFrameMs;
            const bool isInstructions = m.field == &ControlFigures::createKInstr
                || m.field == &ControlFigures::firstFrameKInstr || m.field == &ControlFigures::totalKInstr;
            if (InstructionCounter::available() ? isTime : isInstructions)
                continue;
            const double quilt = f[QuiltStyle].*m.field;
            const double basic = f[BasicStyle].*m.field;
            const double fusion = f[FusionStyle].*m.field;
            const double toBasic = basic > 0 ? quilt / basic : 0;
            const double toFusion = fusion > 0 ? quilt / fusion : 0;
            const bool miss = m.toFusion && fusion > 0 && toFusion > *m.toFusion;
            const char* mark = !m.toFusion ? "" : miss ? "< fusion" : "met";
            misses += miss;
            std::printf("%-13s %-22s %10.3f %10.3f %10.3f %6.2f %6.2f %s\n", qPrintable(it.key()), m.name, quilt, basic,
                        fusion, toBasic, toFusion, mark);
        }
        std::printf("%-13s %-22s %10.2f (of them %.2f missed the result cache)\n", qPrintable(it.key()),
                    "quilt queries/control", f[QuiltStyle].queries, f[QuiltStyle].queriesMatched);
    }
    std::printf("%d of the control measures miss the goal\n", misses);
}

// The goal: a frame no longer than Basic's, at the median and at the 95th
// percentile (each new row costs an item delegate's creation). "<" marks a
// miss; times take 5 % for noise.
void BenchQuickControls::printScrollTable() const
{
    if (m_scrolling[QuiltStyle].frames == 0)
        return;
    std::printf("\n%-36s %10s %10s %10s %6s %6s %s\n", "list of 10,000 item delegates", "quilt", "basic", "fusion",
                "q/b", "q/f", "goal");
    int misses = 0;
    const auto row = [&](const char* name, double ScrollFigures::* field) {
        const double quilt = m_scrolling[QuiltStyle].*field;
        const double basic = m_scrolling[BasicStyle].*field;
        const double fusion = m_scrolling[FusionStyle].*field;
        const double toBasic = basic > 0 ? quilt / basic : 0.0;
        const bool miss = basic > 0 && toBasic > 1.05;
        misses += miss;
        std::printf("%-36s %10.3f %10.3f %10.3f %6.2f %6.2f %s\n", name, quilt, basic, fusion, toBasic,
                    fusion > 0 ? quilt / fusion : 0.0, miss ? "< basic" : "met");
    };
    row("frame median ms", &ScrollFigures::medianMs);
    row("frame 95th percentile ms", &ScrollFigures::p95Ms);
    std::printf("%-36s %10.2f (of them %.2f missed the result cache)\n", "quilt queries/frame",
                m_scrolling[QuiltStyle].queriesPerFrame, m_scrolling[QuiltStyle].matchedPerFrame);
    std::printf("%d of the scrolling measures miss the goal\n", misses);
}

// The goal: a page no dearer than Fusion's, in time (median and slowest
// tenth, 5 % for noise) and, under callgrind, in instructions.
void BenchQuickControls::printPagingTable() const
{
    if (m_paging.isEmpty())
        return;
    std::printf("\n%-8s %-26s %10s %10s %10s %6s %6s %s\n", "paged", "measure", "quilt", "basic", "fusion", "q/b",
                "q/f", "goal");
    int misses = 0;
    for (auto it = m_paging.cbegin(); it != m_paging.cend(); ++it) {
        const auto& f = it.value();
        const auto row = [&](const char* name, double PagingFigures::* field, std::optional<double> goal) {
            const double quilt = f[QuiltStyle].*field;
            const double basic = f[BasicStyle].*field;
            const double fusion = f[FusionStyle].*field;
            const bool miss = goal && fusion > 0 && quilt / fusion > *goal;
            misses += miss;
            std::printf("%-8s %-26s %10.3f %10.3f %10.3f %6.2f %6.2f %s\n", qPrintable(it.key()), name, quilt, basic,
                        fusion, basic > 0 ? quilt / basic : 0.0, fusion > 0 ? quilt / fusion : 0.0,
                        !goal      ? ""
                            : miss ? "< fusion"
                                   : "met");
        };
        if (InstructionCounter::available()) {
            row("k instr./page", &PagingFigures::kInstrPerPage, 1.0);
        } else {
            row("page median ms", &PagingFigures::medianMs, 1.05);
            row("slowest tenth from ms", &PagingFigures::p90Ms, 1.05);
        }
        row("QObjects made/page", &PagingFigures::objectsMadePerPage, std::nullopt);
        std::printf("%-8s %-26s %10.2f (of them %.2f missed the result cache)\n", qPrintable(it.key()),
                    "quilt queries/page", f[QuiltStyle].queriesPerPage, f[QuiltStyle].matchedPerPage);
    }
    std::printf("%d of the paging measures miss the goal\n", misses);
}

// The goal: an opening no dearer than Fusion's, in time (5 % for noise)
// and, under callgrind, in instructions.
void BenchQuickControls::printMenuTable() const
{
    if (m_menu[QuiltStyle].openings == 0)
        return;
    std::printf("\n%-36s %10s %10s %10s %6s %6s %s\n", "menu of 12 items opened 50 times", "quilt", "basic", "fusion",
                "q/b", "q/f", "goal");
    int misses = 0;
    const auto row = [&](const char* name, double MenuFigures::* field, std::optional<double> goal) {
        const double quilt = m_menu[QuiltStyle].*field;
        const double basic = m_menu[BasicStyle].*field;
        const double fusion = m_menu[FusionStyle].*field;
        const bool miss = goal && fusion > 0 && quilt / fusion > *goal;
        misses += miss;
        std::printf("%-36s %10.3f %10.3f %10.3f %6.2f %6.2f %s\n", name, quilt, basic, fusion,
                    basic > 0 ? quilt / basic : 0.0, fusion > 0 ? quilt / fusion : 0.0,
                    !goal      ? ""
                        : miss ? "< fusion"
                               : "met");
    };
    if (InstructionCounter::available())
        row("k instr. to first frame", &MenuFigures::kInstrPerOpening, 1.0);
    else
        row("median ms to first frame", &MenuFigures::medianMs, 1.05);
    row("QObjects made/opening", &MenuFigures::objectsMadePerOpening, std::nullopt);
    std::printf("%-36s %10.2f\n", "quilt queries/opening", m_menu[QuiltStyle].queriesPerOpening);
    std::printf("%d of the menu measures miss the goal\n", misses);
}

int main(int argc, char** argv)
{
    // xcb with OpenGL unless the caller chose otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        qputenv("QSG_RHI_BACKEND", "opengl");
    // The build's halcyon, CSS plug-in and modules, as an installed Quilt
    // finds its own.
    qputenv("XDG_DATA_DIRS", QUILT_DATA_PATH);
    qputenv("QUILT_STYLE_NAME", "halcyon");
    qputenv("QSG_RENDERER_DEBUG", "render");
    // Frames are timed from the start of their work until their swap: a swap
    // that waits for the vertical blank would count the wait as work.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    countObjects();
    qmlRegisterType<BenchTableModel>("QuiltBench", 1, 0, "BenchTableModel");
    QGuiApplication app(argc, argv);
    QCoreApplication::addLibraryPath(QStringLiteral(QUILT_PLUGIN_PATH));
    BenchQuickControls bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_quickcontrols.moc"
