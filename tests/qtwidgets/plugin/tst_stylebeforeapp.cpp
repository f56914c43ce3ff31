// The style chosen by name before the application object exists, as Qt
// allows, and after it: on the first start after an install (no cache of the
// style yet) and on the next one (the cache the first left); and two
// applications made, run and destroyed one after the other in one process, as
// test runners, plug-in hosts and programs that restart themselves do. Each
// start is a program of its own: this test runs itself as the program.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>

#include "style.h"
#include "styleregistry.h"
#include "testfixture.h"

namespace
{
constexpr char BeforeArgument[] = "--start-style-before";
constexpr char AfterArgument[] = "--start-style-after";
constexpr char TwiceArgument[] = "--start-twice";

QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        warnings.append(message);
    }
    previousHandler(type, context, message);
}

// One start of an application: prints what it found on one line, the style's
// id, whether it fell back to another style, the colours of the palette it
// got (the fallback style's are others) and the warnings it gave.
int startApplication(int argc, char** argv, bool styleFirst)
{
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(recordMessage);
    }
    warnings.clear();
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(11);
    if (styleFirst) {
        QApplication::setStyle(QStringLiteral("quilt"));
        QApplication::setFont(font);
    }
    QApplication application(argc, argv);
    if (!styleFirst) {
        QApplication::setStyle(QStringLiteral("quilt"));
        QApplication::setFont(font);
    }
    QPushButton button(QStringLiteral("Start"));
    button.show();
    if (!QTest::qWaitForWindowExposed(&button)) {
        return 2;
    }
    // The plug-in's own copy of the class: known by name.
    const QStyle* style = QApplication::style();
    const auto engineStyle = Quilt::StyleRegistry::instance()->defaultStyle();
    const QPalette palette = button.palette();
    QTextStream out(stdout);
    out << "style=" << (engineStyle ? engineStyle->id() : QStringLiteral("none"))
        << " quilt=" << (style && style->inherits("QuiltStyle") ? 1 : 0)
        << " window=" << palette.color(QPalette::Window).name() << " button=" << palette.color(QPalette::Button).name()
        << " text=" << palette.color(QPalette::ButtonText).name() << " warnings=" << warnings.join(u'|') << '\n';
    return 0;
}

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quilt");
}

// Two applications, one after the other, each reported as a start of its
// own. Between them the cache that the first wrote at its end is taken away,
// so that the second has to write it again at its own.
int startTwice(int argc, char** argv)
{
    for (int round = 0; round < 2; ++round) {
        if (const int result = startApplication(argc, argv, false)) {
            return result;
        }
        QDir cache(cacheFolder());
        const QStringList files = cache.entryList(QDir::Files);
        QTextStream(stdout) << "cache written=" << !files.isEmpty() << '\n';
        for (const QString& file : files) {
            cache.remove(file);
        }
    }
    return 0;
}

struct Start
{
    bool crashed = true;
    int exitCode = -1;
    QString report;
};

Start runStart(const char* argument)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({ QLatin1StringView(argument) });
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    Start start;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return start;
    }
    start.crashed = process.exitStatus() != QProcess::NormalExit;
    start.exitCode = process.exitCode();
    start.report = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (start.crashed || start.exitCode != 0) {
        qWarning().noquote() << process.readAllStandardError();
    }
    return start;
}

Start runStart(bool styleFirst)
{
    return runStart(styleFirst ? BeforeArgument : AfterArgument);
}

bool cacheIsWarm(const QuiltTest::TemporaryXdg& xdg)
{
    return !QDir(xdg.cacheHome() + QStringLiteral("/quilt")).entryList(QDir::Files).isEmpty();
}
} // namespace

class tst_StyleBeforeApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void starts_data();
    void starts();
    void twoApplicationsInOneProcess();

private:
    // What a start that makes the application first and has no cache to
    // read reports, the way most programs start.
    QString m_usual;
};

void tst_StyleBeforeApp::initTestCase()
{
    qunsetenv("QUILT_DISABLE_STYLE_CACHE");
    qunsetenv("QUILT_STYLE_NAME");
    qunsetenv("QUILT_FORCE_PLATFORM");
    QuiltTest::TemporaryXdg xdg;
    QVERIFY(xdg.isValid());
    const Start usual = runStart(false);
    QVERIFY(!usual.crashed);
    QCOMPARE(usual.exitCode, 0);
    QVERIFY2(usual.report.startsWith(QStringLiteral("style=halcyon quilt=1")), qPrintable(usual.report));
    QVERIFY2(usual.report.endsWith(QStringLiteral("warnings=")), qPrintable(usual.report));
    m_usual = usual.report;
}

void tst_StyleBeforeApp::starts_data()
{
    QTest::addColumn<bool>("styleFirst");
    QTest::addColumn<bool>("warm");

    QTest::newRow("style first, no cache") << true << false;
    QTest::newRow("style first, cache of a former start") << true << true;
    QTest::newRow("application first, no cache") << false << false;
    QTest::newRow("application first, cache of a former start") << false << true;
}

void tst_StyleBeforeApp::starts()
{
    QFETCH(bool, styleFirst);
    QFETCH(bool, warm);

    QuiltTest::TemporaryXdg xdg;
    QVERIFY(xdg.isValid());
    if (warm) {
        // The former start may be either kind; the style's order is what
        // the test is about, and a cache is a cache.
        const Start former = runStart(!styleFirst);
        QVERIFY(!former.crashed);
        QVERIFY(cacheIsWarm(xdg));
    } else {
        QVERIFY(!cacheIsWarm(xdg));
    }
    const Start start = runStart(styleFirst);
    QVERIFY(!start.crashed);
    QCOMPARE(start.exitCode, 0);
    QCOMPARE(start.report, m_usual);
    // Every start leaves the cache for the next.
    QVERIFY(cacheIsWarm(xdg));
}

// The second application is styled as the first, reads no stale state of
// it, and writes the cache at its end as the first did.
void tst_StyleBeforeApp::twoApplicationsInOneProcess()
{
    QuiltTest::TemporaryXdg xdg;
    QVERIFY(xdg.isValid());
    const Start start = runStart(TwiceArgument);
    QVERIFY(!start.crashed);
    QCOMPARE(start.exitCode, 0);
    const QStringList lines = start.report.split(u'\n');
    QCOMPARE(lines.size(), 4);
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(lines.at(2 * round), m_usual);
        QCOMPARE(lines.at(2 * round + 1), QStringLiteral("cache written=1"));
    }
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == BeforeArgument || argument == AfterArgument) {
            return startApplication(1, argv, argument == BeforeArgument);
        }
        if (argument == TwiceArgument) {
            return startTwice(1, argv);
        }
    }
    QCoreApplication application(argc, argv);
    tst_StyleBeforeApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stylebeforeapp.moc"
