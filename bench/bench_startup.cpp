// What the style costs an application's start: the widget style created
// (QStyleFactory::create("quilt") against "Fusion"), a small widget window
// shown and painted, a QML window of a few controls at its first frame under
// org.vyr.quilt against Basic, and Qt's Quick Controls gallery at its first
// frame when the development root has it. Start-up happens once per process,
// so every figure comes from a fresh child process of this program, with the
// style cache warm (written by an earlier run) or cold (its folder emptied).
// See README.md.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <valgrind/callgrind.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>

#include "elementquery_p.h"

using namespace Qt::StringLiterals;

namespace
{
QElapsedTimer& processClock()
{
    static QElapsedTimer clock;
    return clock;
}

double millisecondsSinceStart()
{
    return double(processClock().nsecsElapsed()) / 1e6;
}

// The shared objects mapped into the process: a plug-in loaded shows up as
// its library and whatever it pulls in.
int librariesMapped()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly)) {
        return 0;
    }
    QSet<QByteArray> libraries;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0 && line.indexOf(".so", slash) > 0) {
            libraries.insert(line.mid(slash));
        }
    }
    return int(libraries.size());
}

// Bytes the process read through read calls so far (files, sockets, pipes).
qint64 bytesRead()
{
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> lines = io.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("rchar:")) {
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return 0;
}

// Page faults of the process so far: a library mapped, relocated and run
// for the first time costs faults that its instructions do not show.
qint64 pageFaults()
{
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return qint64(usage.ru_minflt) + qint64(usage.ru_majflt);
}

// What a child measured at the boundary of two stretches. Reading the
// libraries mapped (the whole of /proc/self/maps, parsed) takes a millisecond
// or more, so the time, faults and bytes are taken on both sides of it: the
// stretch that ends here stops before it and the next one starts after it,
// and neither counts the measuring itself. Nor do the instructions.
struct Snapshot
{
    struct Side
    {
        double milliseconds = 0;
        qint64 faults = 0;
        qint64 bytes = 0;

        static Side now() { return { millisecondsSinceStart(), pageFaults(), bytesRead() }; }
    };
    Side before; // where the stretch that ends here stops
    Side after; // where the next one starts
    quint64 queries = 0;
    int libraries = 0;

    static Snapshot now()
    {
        Snapshot snapshot;
        CALLGRIND_TOGGLE_COLLECT;
        snapshot.before = Side::now();
        snapshot.queries = Quilt::elementQueriesExecuted();
        snapshot.libraries = librariesMapped();
        snapshot.after = Side::now();
        CALLGRIND_TOGGLE_COLLECT;
        return snapshot;
    }
};

// The child's figures, one "key=value" pair each on its standard output.
void report(const char* key, double value)
{
    std::printf("%s=%.3f\n", key, value);
}

// A stretch from the first snapshot to the last; one that spans several
// adds up the stretches between them, without the measuring at each.
void reportStretch(const char* name, std::initializer_list<const Snapshot*> snapshots)
{
    double milliseconds = 0;
    qint64 faults = 0;
    qint64 bytes = 0;
    const Snapshot* from = nullptr;
    for (const Snapshot* to : snapshots) {
        if (from) {
            milliseconds += to->before.milliseconds - from->after.milliseconds;
            faults += to->before.faults - from->after.faults;
            bytes += to->before.bytes - from->after.bytes;
        }
        from = to;
    }
    const Snapshot& first = **snapshots.begin();
    const QByteArray prefix(name);
    report(prefix + "_ms", milliseconds);
    report(prefix + "_faults", double(faults));
    report(prefix + "_queries", double(from->queries - first.queries));
    report(prefix + "_libraries", double(from->libraries - first.libraries));
    report(prefix + "_kb", double(bytes) / 1024.0);
}

// Under callgrind (the parent starts the child with --instr-atstart=no),
// each stretch ends with a dump that the parent reads back.
void startCounting()
{
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
}

void endStretch()
{
    CALLGRIND_DUMP_STATS;
}

// Runs the application's events until `done` is set, or for 30 s at most.
void waitFor(const bool& done)
{
    QElapsedTimer timeout;
    timeout.start();
    while (!done && timeout.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
}

// The last widget of the window paints last: once it has, the window's first
// paint is done, and the flush follows in the same call.
class LastPainted : public QLabel
{
public:
    using QLabel::QLabel;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        painted = true;
    }
};

// The child of the widgets scene: the style created and set, then a small
// dialog-like window shown until its first paint.
int widgetsChild(int argc, char** argv, const QString& styleName)
{
    const Snapshot start = Snapshot::now();
    QApplication application(argc, argv);
    const Snapshot applicationMade = Snapshot::now();
    endStretch();

    QStyle* style = QStyleFactory::create(styleName);
    if (!style) {
        std::fprintf(stderr, "No style %s\n", qPrintable(styleName));
        return 1;
    }
    const Snapshot created = Snapshot::now();
    QApplication::setStyle(style);
    const Snapshot styled = Snapshot::now();
    endStretch();

    QWidget window;
    window.setWindowTitle(u"Start-up"_s);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(u"Name:"_s));
    layout->addWidget(new QLineEdit(u"Ann Author"_s));
    auto* combo = new QComboBox;
    combo->addItems({ u"Light"_s, u"Dark"_s });
    layout->addWidget(combo);
    layout->addWidget(new QCheckBox(u"Remember me"_s));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton(u"OK"_s));
    buttons->addWidget(new QPushButton(u"Cancel"_s));
    layout->addLayout(buttons);
    auto* last = new LastPainted(u"Ready"_s);
    layout->addWidget(last);
    window.show();
    waitFor(last->painted);
    const Snapshot shown = Snapshot::now();
    endStretch();
    CALLGRIND_STOP_INSTRUMENTATION;
    if (!last->painted) {
        std::fprintf(stderr, "The window was never painted\n");
        return 1;
    }

    reportStretch("application", { &start, &applicationMade });
    reportStretch("create", { &applicationMade, &created });
    reportStretch("polish", { &created, &styled });
    reportStretch("style", { &applicationMade, &created, &styled });
    reportStretch("window", { &styled, &shown });
    reportStretch("total", { &start, &applicationMade, &created, &styled, &shown });
    std::fflush(stdout);
    return 0;
}

// A few controls in an application window, as a small tool's main window
// or a dialog would have them.
constexpr char QuickDocument[] = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
ApplicationWindow {
    width: 360
    height: 280
    visible: true
    title: "Start-up"
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        Label { text: "Name:" }
        TextField { text: "Ann Author"; Layout.fillWidth: true }
        ComboBox { model: ["Light", "Dark"]; Layout.fillWidth: true }
        CheckBox { text: "Remember me" }
        Slider { value: 0.4; Layout.fillWidth: true }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button { text: "OK" }
            Button { text: "Cancel" }
        }
    }
}
)";

// The child of the Quick scene: the style comes from
// QT_QUICK_CONTROLS_STYLE, which the parent sets.
int quickChild(int argc, char** argv)
{
    const Snapshot start = Snapshot::now();
    QGuiApplication application(argc, argv);
    const Snapshot applicationMade = Snapshot::now();
    endStretch();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(QUILT_QML_PATH));
    QQmlComponent component(&engine);
    component.setData(QuickDocument, QUrl(u"qrc:/startup.qml"_s));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    const Snapshot created = Snapshot::now();
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&swapped] { swapped = true; });
    waitFor(swapped);
    const Snapshot framed = Snapshot::now();
    endStretch();
    CALLGRIND_STOP_INSTRUMENTATION;
    if (!swapped) {
        std::fprintf(stderr, "No frame was swapped\n");
        return 1;
    }

    reportStretch("application", { &start, &applicationMade });
    reportStretch("create", { &applicationMade, &created });
    reportStretch("frame", { &created, &framed });
    reportStretch("window", { &applicationMade, &created, &framed });
    reportStretch("total", { &start, &applicationMade, &created, &framed });
    std::fflush(stdout);
    return 0;
}

// Qt's Quick Controls gallery, wherever this Qt's examples were installed.
QString galleryProgram()
{
    const QStringList folders { QLibraryInfo::path(QLibraryInfo::ExamplesPath), u"/usr/lib/qt6/examples"_s,
                                u"/usr/lib/x86_64-linux-gnu/qt6/examples"_s,
                                u"/usr/lib/aarch64-linux-gnu/qt6/examples"_s };
    for (const QString& folder : folders) {
        QDirIterator it(folder + u"/quickcontrols/gallery"_s, QDir::Files | QDir::Executable,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (file.fileName().startsWith(u"gallery"_s) && !file.fileName().contains(u'.')) {
                return file.filePath();
            }
        }
    }
    return {};
}

enum Scene
{
    Widgets,
    Quick,
    Gallery,
};

enum class Cache
{
    None,
    Warm,
    Cold,
};

struct Figures
{
    std::map<QByteArray, QList<double>> samples;

    double median(const QByteArray& key) const
    {
        const auto found = samples.find(key);
        if (found == samples.end() || found->second.isEmpty()) {
            return -1;
        }
        QList<double> values = found->second;
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    }
};
} // namespace

class bench_Startup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" }) {
            const QString folder = m_dir.filePath(QString::fromLatin1(name).section(u'_', 1, 1).toLower());
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            m_environment.insert(QString::fromLatin1(name), folder);
        }
        // The build's halcyon, CSS plug-in and modules, as an installed Quilt
        // finds its own.
        m_environment.insert(u"XDG_DATA_DIRS"_s, QStringLiteral(QUILT_DATA_PATH));
        m_environment.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(QUILT_PLUGIN_PATH));
        m_environment.insert(u"QML_IMPORT_PATH"_s, QStringLiteral(QUILT_QML_PATH));
        m_environment.insert(u"QUILT_STYLE_NAME"_s, u"halcyon"_s);
        m_environment.remove(u"QUILT_DISABLE_STYLE_CACHE"_s);
        m_environment.remove(u"QUILT_FORCE_RECREATE_STYLE_CACHE"_s);
        m_environment.remove(u"QT_STYLE_OVERRIDE"_s);
        // One render loop, on the GUI thread: the instructions of a frame
        // are then counted, and frames compare alike.
        if (!m_environment.contains(u"QSG_RENDER_LOOP"_s)) {
            m_environment.insert(u"QSG_RENDER_LOOP"_s, u"basic"_s);
        }
        if (!m_environment.contains(u"QSG_RHI_BACKEND"_s)) {
            m_environment.insert(u"QSG_RHI_BACKEND"_s, u"opengl"_s);
        }
        bool ok = false;
        const int runs = qEnvironmentVariableIntValue("QUILT_BENCH_STARTUP_RUNS", &ok);
        m_counting = qEnvironmentVariableIntValue("QUILT_BENCH_CALLGRIND") != 0;
        m_runs = m_counting ? 1 : (ok && runs > 0 ? runs : 11);
        m_gallery = galleryProgram();
        qInfo().noquote() << "Runs per row:" << m_runs << (m_counting ? "(instructions counted by callgrind)" : "");
    }

    // One row per scene; within it the reference style and Quilt with a
    // warm and a cold cache take turns, so that a busy machine weighs on
    // all three alike.
    void startup_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("quilt");
        QTest::newRow("widgets") << int(Widgets) << u"Fusion"_s << u"quilt"_s;
        QTest::newRow("quick") << int(Quick) << u"Basic"_s << u"org.vyr.quilt"_s;
        QTest::newRow("gallery") << int(Gallery) << u"Basic"_s << u"org.vyr.quilt"_s;
    }

    void startup()
    {
        QFETCH(int, scene);
        QFETCH(QString, reference);
        QFETCH(QString, quilt);
        if (scene == Gallery && m_gallery.isEmpty()) {
            QSKIP("Qt's Quick Controls gallery is not installed");
        }
        if (scene == Gallery && m_counting) {
            QSKIP("The gallery's instructions cannot be told from its running on");
        }
        const QByteArray tag = QTest::currentDataTag();
        const struct
        {
            QString style;
            Cache cache;
            QByteArray name;
        } variants[] = {
            { reference, Cache::None, tag + ": " + reference.toUtf8() },
            { quilt, Cache::Warm, tag + ": quilt, warm" },
            { quilt, Cache::Cold, tag + ": quilt, cold" },
        };
        // A first round that is not counted: what the driver and Qt keep
        // of compiled shaders and pipelines in the cache folder (llvmpipe
        // compiles each shader once per cache) is then there for every
        // variant, and only the style cache differs.
        for (int i = -1; i < m_runs; ++i) {
            for (const auto& variant : variants) {
                if (variant.cache == Cache::Cold) {
                    clearStyleCache();
                } else if (variant.cache == Cache::Warm) {
                    QVERIFY(warmStyleCache());
                }
                Figures discarded;
                QVERIFY(run(Scene(scene), variant.style, i < 0 ? discarded : m_figures[variant.name]));
            }
        }
        const QByteArray key = scene == Gallery ? "frame_ms" : "total_ms";
        QTest::setBenchmarkResult(m_figures[tag + ": quilt, warm"].median(key), QTest::WalltimeMilliseconds);
    }

    void cleanupTestCase() { printTable(); }

private:
    QString styleCacheFolder() const { return m_environment.value(u"XDG_CACHE_HOME"_s) + u"/quilt"_s; }

    void clearStyleCache() const { QDir(styleCacheFolder()).removeRecursively(); }

    // A child that ends normally writes the cache file; the gallery, stopped
    // at its first frame, writes none, and a cold run before left none: then
    // a QML window, unmeasured, writes the same style's file.
    bool warmStyleCache()
    {
        if (!QDir(styleCacheFolder()).entryList(QDir::Files).isEmpty()) {
            return true;
        }
        Figures discarded;
        const bool counting = std::exchange(m_counting, false);
        const bool ran = run(Quick, u"org.vyr.quilt"_s, discarded);
        m_counting = counting;
        if (ran && QDir(styleCacheFolder()).entryList(QDir::Files).isEmpty()) {
            qWarning("No style cache file was written");
            return false;
        }
        return ran;
    }

    bool run(Scene scene, const QString& style, Figures& figures)
    {
        QProcessEnvironment environment = m_environment;
        QString program = QCoreApplication::applicationFilePath();
        QStringList arguments;
        if (scene == Widgets) {
            arguments = { u"--child"_s, u"widgets"_s, style };
        } else {
            environment.insert(u"QT_QUICK_CONTROLS_STYLE"_s, style);
            if (scene == Quick) {
                arguments = { u"--child"_s, u"quick"_s };
            } else {
                return runGallery(environment, figures);
            }
        }
        const QString dumps = m_dir.filePath(u"callgrind.out"_s);
        if (m_counting) {
            arguments.prepend(program);
            arguments
                = QStringList { u"--tool=callgrind"_s, u"--instr-atstart=no"_s, u"--callgrind-out-file="_s + dumps }
                + arguments;
            program = u"valgrind"_s;
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(program, arguments);
        if (!child.waitForFinished(m_counting ? 600000 : 60000) || child.exitCode() != 0) {
            qWarning().noquote() << "The child failed:" << child.readAllStandardError();
            return false;
        }
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0) {
                figures.samples[line.left(equals)].append(line.mid(equals + 1).toDouble());
            }
        }
        if (m_counting) {
            // The stretches in the order the child ended them.
            const QList<QByteArray> stretches = scene == Widgets
                ? QList<QByteArray> { "application", "style", "window" }
                : QList<QByteArray> { "application", "window" };
            double total = 0;
            for (int part = 1; part <= stretches.size(); ++part) {
                const double instructions = readDump(dumps + u'.' + QString::number(part));
                figures.samples[stretches.at(part - 1) + "_minstr"].append(instructions / 1e6);
                total += instructions;
            }
            figures.samples["total_minstr"].append(total / 1e6);
            const QStringList leftovers = QDir(m_dir.path()).entryList({ u"callgrind.out*"_s }, QDir::Files);
            for (const QString& name : leftovers) {
                QFile::remove(m_dir.filePath(name));
            }
        }
        return true;
    }

    // From the gallery's start until the scene graph reports its first
    // frame: the program is Qt's own, so its log says when.
    bool runGallery(QProcessEnvironment environment, Figures& figures)
    {
        environment.insert(u"QT_LOGGING_RULES"_s, u"qt.scenegraph.time.renderloop.debug=true"_s);
        environment.insert(u"QT_MESSAGE_PATTERN"_s, u"%{category}: %{message}"_s);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(m_gallery, {});
        QByteArray log;
        double frame = -1;
        while (frame < 0 && clock.elapsed() < 60000) {
            if (!child.waitForReadyRead(1000) && child.state() == QProcess::NotRunning) {
                break;
            }
            log += child.readAll();
            if (log.contains("qt.scenegraph.time.renderloop") && log.contains("rendered")) {
                frame = double(clock.nsecsElapsed()) / 1e6;
            }
        }
        child.kill();
        child.waitForFinished(10000);
        if (frame < 0) {
            qWarning().noquote() << "The gallery showed no frame:" << log.left(2000);
            return false;
        }
        figures.samples["frame_ms"].append(frame);
        return true;
    }

    static double readDump(const QString& path)
    {
        QFile dump(path);
        if (!dump.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "Cannot read the callgrind dump" << path;
            return 0;
        }
        // "totals:" closes the file with the sum of the dump's own costs.
        double total = 0;
        while (!dump.atEnd()) {
            const QByteArray line = dump.readLine();
            if (line.startsWith("totals:")) {
                total = line.mid(line.indexOf(':') + 1).trimmed().toDouble();
            }
        }
        return total;
    }

    void printTable() const
    {
        const QList<QByteArray> widgetKeys { "create", "polish", "style", "window", "total" };
        const QList<QByteArray> quickKeys { "create", "frame", "window", "total" };
        std::printf("\nMedians of %d run(s); ms, page faults, queries run, libraries mapped, KB read per stretch%s\n", m_runs,
                    m_counting ? ", millions of instructions" : "");
        for (const auto& [tag, figures] : m_figures) {
            const QList<QByteArray>& keys = tag.startsWith("widgets") ? widgetKeys : quickKeys;
            std::printf("%-24s", tag.constData());
            if (tag.startsWith("gallery")) {
                std::printf(" first frame %8.1f ms\n", figures.median("frame_ms"));
                continue;
            }
            for (const QByteArray& key : keys) {
                std::printf(" %s %6.1f ms %5.0f flt %4.0f q %3.0f lib %6.0f KB", key.constData(),
                            figures.median(key + "_ms"), figures.median(key + "_faults"),
                            figures.median(key + "_queries"), figures.median(key + "_libraries"),
                            figures.median(key + "_kb"));
                if (m_counting) {
                    const double instructions = figures.median(key + "_minstr");
                    if (instructions >= 0) {
                        std::printf(" %7.1f Minstr", instructions);
                    }
                }
                std::printf(" |");
            }
            std::printf("\n");
        }
        const auto ratio = [this](const char* quilt, const char* reference, const QByteArray& key) {
            const auto q = m_figures.find(quilt);
            const auto r = m_figures.find(reference);
            if (q == m_figures.end() || r == m_figures.end() || r->second.median(key) <= 0) {
                return -1.0;
            }
            return q->second.median(key) / r->second.median(key);
        };
        const QByteArray measure = m_counting ? "total_minstr" : "total_ms";
        std::printf("\nGoals (warm cache):\n");
        if (const auto it = m_figures.find("widgets: quilt, warm"); it != m_figures.end()) {
            const double share = it->second.median("style_ms");
            std::printf("  widget style created and set: %.1f ms (goal at most 5 ms)%s\n", share,
                        share > 5 ? "  MISSED" : "");
        }
        const double widgets = ratio("widgets: quilt, warm", "widgets: Fusion", measure);
        if (widgets > 0) {
            std::printf("  small window shown: %.3f x Fusion (goal at most 1.1)%s\n", widgets,
                        widgets > 1.1 ? "  MISSED" : "");
        }
        const double quick = ratio("quick: quilt, warm", "quick: Basic", measure);
        if (quick > 0) {
            std::printf("  QML window's first frame: %.3f x Basic\n", quick);
        }
        const double gallery = ratio("gallery: quilt, warm", "gallery: Basic", "frame_ms");
        if (gallery > 0) {
            std::printf("  Quick gallery's first frame: %.3f x Basic (goal at most 1.05)%s\n", gallery,
                        gallery > 1.05 ? "  MISSED" : "");
        }
        std::fflush(stdout);
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QString m_gallery;
    int m_runs = 11;
    bool m_counting = false;
    std::map<QByteArray, Figures> m_figures;
};

int main(int argc, char** argv)
{
    processClock().start();
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        startCounting();
        if (qstrcmp(argv[2], "widgets") == 0 && argc >= 4) {
            const QString style = QString::fromLocal8Bit(argv[3]);
            int childArgc = 1;
            return widgetsChild(childArgc, argv, style);
        }
        if (qstrcmp(argv[2], "quick") == 0) {
            int childArgc = 1;
            return quickChild(childArgc, argv);
        }
        return 2;
    }
    // Under callgrind a row of QML windows takes longer than Qt Test's
    // five minutes.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    }
    QCoreApplication application(argc, argv);
    bench_Startup bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_startup.moc"
