// Qt's widget gallery example as its users run it, under the Quilt widget
// style with halcyon against Fusion, the two taking turns: its start until
// the first paint of its window (wall time, and under callgrind the
// instructions of the whole process up to that paint), its heap and resident
// memory then and after every tab and tool box page was shown, and a switch
// of the colour scheme until the window is painted in it. The program is
// Qt's own: a probe loaded into it as a Qt generic plug-in reports what it
// measured and quits it. QUILT_BENCH_GALLERY_PROGRAM starts another widget
// program in the same way. See README.md.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace
{
QString galleryProgram()
{
    const QStringList folders { QLibraryInfo::path(QLibraryInfo::ExamplesPath), u"/usr/lib/qt6/examples"_s,
                                u"/usr/lib/x86_64-linux-gnu/qt6/examples"_s,
                                u"/usr/lib/aarch64-linux-gnu/qt6/examples"_s };
    for (const QString& folder : folders) {
        QDirIterator it(folder + u"/widgets/gallery"_s, QDir::Files | QDir::Executable, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (file.fileName() == u"gallery"_s) {
                return file.filePath();
            }
        }
    }
    return {};
}

double median(QList<double> values)
{
    if (values.isEmpty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

using Samples = std::map<QByteArray, QList<double>>;

double readDumpTotal(const QString& path)
{
    QFile dump(path);
    if (!dump.open(QIODevice::ReadOnly)) {
        return -1;
    }
    double total = -1;
    while (!dump.atEnd()) {
        const QByteArray line = dump.readLine();
        if (line.startsWith("totals:") || line.startsWith("summary:")) {
            total = line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
        }
    }
    return total;
}
} // namespace

class bench_WidgetGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Another program, with its arguments ("/usr/bin/designer", or one
        // that needs a flag to start straight to its main window), started
        // as the gallery is.
        if (const QString command = qEnvironmentVariable("QUILT_BENCH_GALLERY_PROGRAM"); !command.isEmpty()) {
            m_arguments = QProcess::splitCommand(command);
            m_gallery = m_arguments.isEmpty() ? QString() : QStandardPaths::findExecutable(m_arguments.takeFirst());
            if (m_gallery.isEmpty()) {
                QSKIP("QUILT_BENCH_GALLERY_PROGRAM names no program");
            }
        } else {
            m_gallery = galleryProgram();
        }
        if (m_gallery.isEmpty()) {
            QSKIP("Qt's widget gallery example is not installed");
        }
        QVERIFY(m_dir.isValid());
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" }) {
            const QString folder = m_dir.filePath(QString::fromLatin1(name).section(u'_', 1, 1).toLower());
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            m_environment.insert(QString::fromLatin1(name), folder);
        }
        // The build's halcyon and plug-ins, and the system's icon themes as
        // a desktop has them.
        m_environment.insert(u"XDG_DATA_DIRS"_s, dataFolder() + u":/usr/local/share:/usr/share"_s);
        m_environment.insert(u"QT_PLUGIN_PATH"_s,
                             QStringLiteral(QUILT_PLUGIN_PATH) + u':' + QStringLiteral(QUILT_PROBE_PLUGIN_PATH));
        m_environment.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"quiltbenchprobe"_s);
        m_environment.insert(u"QUILT_STYLE_NAME"_s, u"halcyon"_s);
        // A desktop whose icon theme Qt knows (GNOME's is Adwaita): without
        // one Qt takes "hicolor", which holds few icons, and a start that
        // looks icons up costs what it does on no user's desktop.
        // QUILT_BENCH_GALLERY_DESKTOP names another, or none when empty.
        const QString desktop = qEnvironmentVariableIsSet("QUILT_BENCH_GALLERY_DESKTOP")
            ? qEnvironmentVariable("QUILT_BENCH_GALLERY_DESKTOP")
            : u"GNOME"_s;
        m_environment.insert(u"XDG_CURRENT_DESKTOP"_s, desktop);
        m_environment.remove(u"QUILT_DISABLE_STYLE_CACHE"_s);
        m_environment.remove(u"QUILT_FORCE_RECREATE_STYLE_CACHE"_s);
        m_counting = qEnvironmentVariableIntValue("QUILT_BENCH_CALLGRIND") != 0;
        bool ok = false;
        const int runs = qEnvironmentVariableIntValue("QUILT_BENCH_GALLERY_RUNS", &ok);
        m_runs = ok && runs > 0 ? runs : (m_counting ? 3 : 9);
        qInfo().noquote() << "Gallery:" << QStringList(m_gallery) + m_arguments << "runs per style:" << m_runs
                          << (m_counting ? "(instructions counted by callgrind)" : "");
    }

    // The start until the first paint, then every page shown; Fusion, Quilt
    // with its style cache warm and Quilt with it cold take turns.
    void start()
    {
        m_samples.clear();
        const struct
        {
            QByteArray name;
            QString style;
            bool cold;
        } variants[] = {
            { "fusion", u"fusion"_s, false },
            { "quilt, warm", u"quilt"_s, false },
            { "quilt, cold", u"quilt"_s, true },
        };
        for (int i = -1; i < m_runs; ++i) {
            for (const auto& variant : variants) {
                if (variant.cold) {
                    QDir(cacheFolder()).removeRecursively();
                }
                m_cacheCold = variant.cold;
                Samples discarded;
                QVERIFY(run(variant.style, u"tabs"_s, i < 0 ? discarded : m_samples[variant.name]));
            }
        }
        const QList<QByteArray> keys { "wall_ms",     "firstpaint_rss_kb", "firstpaint_heap_kb",
                                       "tabs_rss_kb", "tabs_heap_kb",      "start_minstr" };
        std::printf("\nWidget gallery, medians of %d run(s)\n%-14s", m_runs, "");
        for (const QByteArray& key : keys) {
            std::printf(" %18s", key.constData());
        }
        std::printf("\n");
        for (const auto& variant : variants) {
            std::printf("%-14s", variant.name.constData());
            for (const QByteArray& key : keys) {
                std::printf(" %18.1f", median(m_samples[variant.name][key]));
            }
            std::printf("\n");
        }
        std::printf("quilt, warm / fusion");
        for (const QByteArray& key : keys) {
            const double fusion = median(m_samples["fusion"][key]);
            const double quilt = median(m_samples["quilt, warm"][key]);
            std::printf(" %s %.3f", key.constData(), fusion > 0 ? quilt / fusion : -1.0);
        }
        std::printf("\nGoals: start within 1.1 x Fusion's instructions, resident memory within 1.2 x Fusion's\n");
        std::fflush(stdout);
        QTest::setBenchmarkResult(median(m_samples["quilt, warm"]["wall_ms"]), QTest::WalltimeMilliseconds);
    }

    // A switch of the colour scheme until the window is painted in it: the
    // desktop's settings file rewritten (the provider reads it once it has
    // been left alone for a tenth of a second), the application's property
    // set, and a palette set in code under both styles.
    void schemeSwitch()
    {
        if (m_counting) {
            QSKIP("Times only");
        }
        const QString scheme = QStringLiteral(QUILT_DARK_SCHEME);
        const struct
        {
            QByteArray name;
            QString style;
            QString action;
            QByteArray prefix;
        } variants[] = {
            { "quilt, settings file", u"quilt"_s, u"scheme:"_s + scheme, "scheme" },
            { "quilt, property", u"quilt"_s, u"property:"_s + scheme, "property" },
            { "quilt, palette in code", u"quilt"_s, u"palette"_s, "palette" },
            { "fusion, palette in code", u"fusion"_s, u"palette"_s, "palette" },
        };
        Samples samples;
        const int runs = std::max(1, m_runs / 3);
        for (int i = 0; i < runs; ++i) {
            for (const auto& variant : variants) {
                Samples one;
                QVERIFY(run(variant.style, variant.action, one));
                samples[variant.name + " painted"] += one[variant.prefix + "_painted_ms"];
                samples[variant.name + " changed"] += one[variant.prefix + "_changed_ms"];
            }
        }
        std::printf("\nScheme switch until painted (and until the palette change arrived), medians of %lld switches\n",
                    qlonglong(samples[variants[0].name + " painted"].size()));
        for (const auto& variant : variants) {
            std::printf("%-26s %8.1f ms (%6.1f ms)\n", variant.name.constData(),
                        median(samples[variant.name + " painted"]), median(samples[variant.name + " changed"]));
        }
        std::fflush(stdout);
    }

private:
    // The build's data folder as an installed Quilt has it: a system's icon
    // folders hold the icon cache that its packages keep up to date, and
    // without one Qt looks for every name it is asked for in each of the
    // 650 folders of "hicolor", under both styles (the build tree's
    // "hicolor" has none). QUILT_BENCH_ICON_CACHE=0 takes the build's own.
    QString dataFolder()
    {
        const QString build = QStringLiteral(QUILT_DATA_PATH);
        const QString updater = QStandardPaths::findExecutable(u"gtk-update-icon-cache"_s);
        if (qEnvironmentVariableIsSet("QUILT_BENCH_ICON_CACHE")
            && qEnvironmentVariableIntValue("QUILT_BENCH_ICON_CACHE") == 0) {
            return build;
        }
        if (updater.isEmpty()) {
            qInfo("No gtk-update-icon-cache: the build's icons are measured without an icon cache");
            return build;
        }
        const QString share = m_dir.filePath(u"share"_s);
        QDir().mkpath(share);
        QFile::link(build + u"/quilt"_s, share + u"/quilt"_s);
        const QString hicolor = share + u"/icons/hicolor/scalable/actions"_s;
        QDir().mkpath(hicolor);
        const QDir icons(build + u"/icons/hicolor/scalable/actions"_s);
        for (const QString& name : icons.entryList(QDir::Files)) {
            QFile::copy(icons.filePath(name), hicolor + u'/' + name);
        }
        QProcess::execute(updater,
                          { u"--quiet"_s, u"--ignore-theme-index"_s, u"--force"_s, share + u"/icons/hicolor"_s });
        return share;
    }

    QString cacheFolder() const { return m_environment.value(u"XDG_CACHE_HOME"_s) + u"/quilt"_s; }

    bool run(const QString& style, const QString& actions, Samples& samples)
    {
        QProcessEnvironment environment = m_environment;
        environment.insert(u"QT_STYLE_OVERRIDE"_s, style);
        environment.insert(u"QUILT_BENCH_PROBE"_s, actions);
        QString program = m_gallery;
        QStringList arguments = m_arguments;
        const QString dumps = m_dir.filePath(u"callgrind.out"_s);
        if (m_counting) {
            // More of callgrind's options, as --toggle-collect=<function> to
            // see what one function's calls cost within the start.
            const QStringList more
                = qEnvironmentVariable("QUILT_BENCH_CALLGRIND_OPTIONS").split(u' ', Qt::SkipEmptyParts);
            arguments = QStringList { u"--tool=callgrind"_s, u"--callgrind-out-file="_s + dumps } + more
                + QStringList { m_gallery } + m_arguments;
            program = u"valgrind"_s;
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(program, arguments);
        QByteArray output;
        double firstPaint = -1;
        while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
            if (clock.elapsed() > (m_counting ? 600000 : 60000)) {
                child.kill();
                child.waitForFinished();
                qWarning("The gallery did not end");
                return false;
            }
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
            if (firstPaint < 0 && output.contains("firstpaint_ms=")) {
                firstPaint = double(clock.nsecsElapsed()) / 1e6;
            }
            if (child.state() == QProcess::NotRunning) {
                output += child.readAllStandardOutput();
                break;
            }
        }
        if (child.exitCode() != 0 || !output.contains("probe=done")) {
            qWarning().noquote() << "The gallery failed:" << child.readAllStandardError().right(2000);
            return false;
        }
        samples["wall_ms"].append(firstPaint);
        for (const QByteArray& line : output.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0) {
                samples[line.left(equals)].append(line.mid(equals + 1).toDouble());
            }
        }
        if (m_counting) {
            samples["start_minstr"].append(readDumpTotal(dumps + u".1"_s) / 1e6);
            // QUILT_BENCH_CALLGRIND_KEEP names a folder that keeps each
            // run's dump of the start, for callgrind_annotate.
            const QString keep = qEnvironmentVariable("QUILT_BENCH_CALLGRIND_KEEP");
            if (!keep.isEmpty() && QDir().mkpath(keep)) {
                const QString name
                    = u"%1-%2.callgrind"_s.arg(m_cacheCold ? style + u"-cold"_s : style, QString::number(++m_kept));
                QFile::copy(dumps + u".1"_s, QDir(keep).filePath(name));
            }
            const QStringList leftovers = QDir(m_dir.path()).entryList({ u"callgrind.out*"_s }, QDir::Files);
            for (const QString& name : leftovers) {
                QFile::remove(m_dir.filePath(name));
            }
        }
        return true;
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QString m_gallery;
    QStringList m_arguments;
    int m_runs = 9;
    bool m_counting = false;
    bool m_cacheCold = false;
    int m_kept = 0;
    std::map<QByteArray, Samples> m_samples;
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    }
    QCoreApplication application(argc, argv);
    bench_WidgetGallery bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_widgetgallery.moc"
