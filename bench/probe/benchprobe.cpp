// A Qt generic plug-in that measures a widget program it is loaded into (with
// QT_QPA_GENERIC_PLUGINS=quiltbenchprobe) without touching its code: Qt's own
// examples are measured as users run them. It waits for the first window's
// first paint, reports, optionally does more (QUILT_BENCH_PROBE, a list
// separated by commas), then quits the program as its user would.
//
//   tabs          shows every page of every tab widget and tool box, each
//                 painted, and reports the memory again
//   scheme:FILE   switches the desktop colour scheme in the settings file
//                 of XDG_CONFIG_HOME to FILE's groups and back, times each
//                 switch until the window is painted in it
//   property:FILE the same through the application's VYR_COLOR_SCHEME_PATH
//   palette       the same with a dark palette set in code and back
//
// Figures are "key=value" lines on standard output. Under callgrind each
// stage ends with a dump ("first paint", "tabs"), so that the parent reads
// the instructions from the program's start to its first paint; under
// massif, QUILT_BENCH_PROBE_SNAPSHOT=FILE writes a detailed snapshot of the
// heap once every page was shown.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QMap>
#include <QPointer>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>
#include <QWidget>

#include <malloc.h>
#include <unistd.h>
#include <valgrind/callgrind.h>
#include <valgrind/valgrind.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

void report(const char* key, double value)
{
    std::printf("%s=%.3f\n", key, value);
    std::fflush(stdout);
}

// With QUILT_BENCH_PROBE_SMAPS=1, the resident memory by what is mapped
// (a library's file, "[heap]", anonymous memory), on standard error.
void reportMappings(const QByteArray& stage)
{
    if (!qEnvironmentVariableIsSet("QUILT_BENCH_PROBE_SMAPS")) {
        return;
    }
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) {
        return;
    }
    QMap<QByteArray, qint64> resident;
    QByteArray mapping;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-')) {
            mapping = fields.size() >= 6 ? fields.at(5) : QByteArray("[anonymous]");
        } else if (fields.size() >= 2 && fields.at(0) == "Rss:") {
            resident[mapping] += fields.at(1).toLongLong();
        }
    }
    QList<std::pair<qint64, QByteArray>> sorted;
    for (auto it = resident.cbegin(); it != resident.cend(); ++it) {
        sorted.append({ it.value(), it.key() });
    }
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const auto& [kb, name] : std::as_const(sorted)) {
        if (kb >= 100) {
            std::fprintf(stderr, "%s smaps %8lld KB %s\n", stage.constData(), qlonglong(kb), name.constData());
        }
    }
}

void reportMemory(const QByteArray& stage)
{
    // What the allocator keeps free but mapped would count as resident.
    report(stage + "_rss_kb", double(residentBytes()) / 1024.0);
    report(stage + "_heap_kb", double(heapInUse()) / 1024.0);
    reportMappings(stage);
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x20, 0x23, 0x26));
    palette.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Base, QColor(0x14, 0x16, 0x18));
    palette.setColor(QPalette::AlternateBase, QColor(0x1d, 0x1f, 0x22));
    palette.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Button, QColor(0x29, 0x2c, 0x30));
    palette.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    palette.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    return palette;
}

class Probe : public QObject
{
public:
    Probe()
    {
        const QString actions = qEnvironmentVariable("QUILT_BENCH_PROBE");
        for (const QString& action : actions.split(u',', Qt::SkipEmptyParts)) {
            m_actions.append(action.trimmed());
        }
        qApp->installEventFilter(this);
        m_clock.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
                windowPainted(widget);
            }
            break;
        case QEvent::ApplicationPaletteChange:
            if (watched == qApp && m_switchStarted.isValid() && m_paletteChanged < 0) {
                m_paletteChanged = double(m_switchStarted.nsecsElapsed()) / 1e6;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Runs once the paint under way is over: a window is painted whole in
    // one event.
    void windowPainted(QWidget* window)
    {
        if (!m_window) {
            m_window = window;
            QTimer::singleShot(0, this, [this] { firstPaint(); });
            return;
        }
        if (window == m_window && m_waitingForPaint && m_paletteChanged >= 0) {
            m_waitingForPaint = false;
            QTimer::singleShot(0, this, [this] { switchPainted(); });
        }
    }

    void firstPaint()
    {
        CALLGRIND_DUMP_STATS_AT("first paint");
        report("firstpaint_ms", double(m_clock.nsecsElapsed()) / 1e6);
        reportMemory("firstpaint");
        next();
    }

    // The next action, or the end of the program.
    void next()
    {
        if (m_actions.isEmpty()) {
            std::printf("probe=done\n");
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        const QString action = m_actions.takeFirst();
        if (action == u"tabs") {
            visitTabs();
        } else if (action.startsWith(u"scheme:")) {
            startSwitches(action.mid(7), Switch::SettingsFile);
        } else if (action.startsWith(u"property:")) {
            startSwitches(action.mid(9), Switch::Property);
        } else if (action == u"palette") {
            startSwitches(QString(), Switch::Palette);
        } else {
            std::fprintf(stderr, "Unknown probe action %s\n", qPrintable(action));
            next();
        }
    }

    void visitTabs()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (!window->isVisible()) {
                continue;
            }
            for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
                const int current = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    window->repaint();
                }
                tabs->setCurrentIndex(current);
            }
            for (QToolBox* box : window->findChildren<QToolBox*>()) {
                const int current = box->currentIndex();
                for (int i = 0; i < box->count(); ++i) {
                    box->setCurrentIndex(i);
                    window->repaint();
                }
                box->setCurrentIndex(current);
            }
            window->repaint();
        }
        CALLGRIND_DUMP_STATS_AT("tabs");
        reportMemory("tabs");
        // Under massif, where the heap is now, by allocation site.
        if (qEnvironmentVariableIsSet("QUILT_BENCH_PROBE_SNAPSHOT")) {
            const QByteArray command = "detailed_snapshot " + qgetenv("QUILT_BENCH_PROBE_SNAPSHOT");
            VALGRIND_MONITOR_COMMAND(command.constData());
        }
        next();
    }

    enum class Switch
    {
        SettingsFile,
        Property,
        Palette,
    };

    void startSwitches(const QString& file, Switch kind)
    {
        m_switchKind = kind;
        m_schemeFile = file;
        m_switchesLeft = qEnvironmentVariableIsSet("QUILT_BENCH_PROBE_SWITCHES")
            ? qEnvironmentVariableIntValue("QUILT_BENCH_PROBE_SWITCHES")
            : 10;
        m_dark = false;
        m_switchTimes.clear();
        m_paletteTimes.clear();
        m_originalPalette = QApplication::palette();
        // Settle first: the first paint may still have left work behind.
        QTimer::singleShot(300, this, [this] { nextSwitch(); });
    }

    void nextSwitch()
    {
        if (m_switchesLeft-- <= 0) {
            const QByteArray prefix = m_switchKind == Switch::SettingsFile ? "scheme"
                : m_switchKind == Switch::Property                         ? "property"
                                                                           : "palette";
            for (int i = 0; i < m_switchTimes.size(); ++i) {
                report(prefix + "_painted_ms", m_switchTimes.at(i));
                report(prefix + "_changed_ms", m_paletteTimes.at(i));
            }
            next();
            return;
        }
        m_dark = !m_dark;
        m_paletteChanged = -1;
        m_waitingForPaint = true;
        m_switchStarted.start();
        switch (m_switchKind) {
        case Switch::SettingsFile:
            writeSettings(m_dark);
            break;
        case Switch::Property:
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", m_dark ? m_schemeFile : QString());
            break;
        case Switch::Palette:
            QApplication::setPalette(m_dark ? darkPalette() : m_originalPalette);
            break;
        }
    }

    void writeSettings(bool dark)
    {
        QByteArray contents;
        if (dark) {
            QFile scheme(m_schemeFile);
            if (scheme.open(QIODevice::ReadOnly)) {
                contents = scheme.readAll();
            }
        }
        const QString path
            = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/loomglobals");
        QFile settings(path);
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return;
        }
        settings.write(contents.isEmpty() ? QByteArray("[Colors:Window]\n") : contents);
    }

    void switchPainted()
    {
        m_switchTimes.append(double(m_switchStarted.nsecsElapsed()) / 1e6);
        m_paletteTimes.append(m_paletteChanged);
        m_switchStarted.invalidate();
        // Apart enough that the settings watcher's settle time has passed.
        QTimer::singleShot(400, this, [this] { nextSwitch(); });
    }

    QStringList m_actions;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_window;

    Switch m_switchKind = Switch::Palette;
    QString m_schemeFile;
    int m_switchesLeft = 0;
    bool m_dark = false;
    bool m_waitingForPaint = false;
    double m_paletteChanged = -1;
    QElapsedTimer m_switchStarted;
    QList<double> m_switchTimes;
    QList<double> m_paletteTimes;
    QPalette m_originalPalette;
};
} // namespace

class BenchProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "benchprobe.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1StringView("quiltbenchprobe"), Qt::CaseInsensitive) != 0) {
            return nullptr;
        }
        return new Probe;
    }
};

#include "benchprobe.moc"
