/*
 * Tests the style registry from two sides: a parent runs each case as a child process of this same
 * program and judges it by exit code and printed output. Each parent slot creates a temporary XDG
 * tree, points m_xdg at it and writes packages with writePackage. It then calls runChild with a
 * scenario name, a gui or core flag and NAME=value entries. main sees "--isolated" and runs only
 * that slot of tst_StyleRegistryIsolated under a QGuiApplication or QCoreApplication. FlakyInput
 * and UnreadableInput are input types the child cases register, and MessageRecorder captures
 * "quilt.general" output for platformChoice and searchReported.
 */
#include "fallbackplatformplugin_p.h"
#include "inputplugin.h"
#include "packagehandler.h"
#include "platformfixturepaths.h"
#include "platformplugin.h"
#include "style.h"
#include "stylecache_p.h"
#include "stylepackage.h"
#include "styleregistry.h"
#include "testfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>

using namespace Quilt;
using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

// Most of what the registry does happens once per process: the platform
// choice, reading QUILT_STYLE_NAME, the refusal of names not found, the
// cleanup at exit. Each case therefore runs in a child process of this
// program (tst_StyleRegistryIsolated), which the parent (tst_StyleRegistry)
// starts with the environment and the packages of that case.

namespace
{
// Both rules parse, so a style built from these has two rules; styleBeforeAndAfterLoad checks that
// count.
const QByteArray goodRules = "Button layout.width=1\nWindow > Button:hovered background.color=#ff0000\n";
// The second rule names a property that does not exist, so the "bad" style loads with errors,
// keeps one rule and warns with "unknown property".
const QByteArray badRules = "Button layout.width=1\nButton no.such=1\n";

// Turns the QStrings built here into the std::filesystem paths that Style::path() and
// StyleCache::cacheFilePath() work with.
fs::path fsPath(const QString& path)
{
    return fs::path(path.toStdString());
}

// Read in the child, where XDG_DATA_HOME is the dataHome the parent wrote "quilt/styles/<id>"
// packages into.
QString stylesFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + u"/quilt/styles"_s;
}

// Writes a package below XDG_DATA_HOME; its id decides what is in it: "bad"
// has a rule that does not read, "flaky" is of the input type "flaky".
bool writePackage(const QString& dataHome, const QString& relativePath)
{
    // The id is the last path component: "quilt/styles/flaky" gives id "flaky" in "quilt/styles",
    // and "quilt/styles" gives id "styles" in "quilt", a package at the styles folder itself.
    const QFileInfo info(dataHome + u'/' + relativePath);
    const QString id = info.fileName();
    // Only "flaky" and "unreadable" get an input type of their own name; every other id, "bad"
    // included, uses "testinput".
    const QByteArray type = id == "flaky"_L1 || id == "unreadable"_L1 ? id.toLatin1() : "testinput";
    // A non-empty result from QuiltTest::writePackage is taken as success.
    return !QuiltTest::writePackage(info.path(), id, R"({"input-type": ")" + type + R"(", "name": "N"})",
                                    { { u"contents/rules.txt"_s, id == "bad"_L1 ? badRules : goodRules } })
                .isEmpty();
}

// Empty parts are dropped, so "a,,b" gives ["a", "b"] and an unset variable gives an empty list.
QStringList environmentList(const char* name)
{
    return qEnvironmentVariable(name).split(u',', Qt::SkipEmptyParts);
}

// An input type whose styles fail on the first requests: first no style at
// all, then a style whose loader fails, then a style that loads.
class FlakyInput : public InputPlugin
{
public:
    // Its load result is fixed when it is made; the style passed in is not touched.
    class Loader : public StyleLoader
    {
    public:
        explicit Loader(bool succeeds)
            : m_succeeds(succeeds)
        { }
        bool load(std::shared_ptr<Style>) override { return m_succeeds; }

    private:
        bool m_succeeds;
    };

    int validatePackage(const StylePackage&) override { return 0; }
    bool createPackage(StylePackage&, std::error_code&) override { return false; }
    // created counts calls. Call 1 returns no style, call 2 a style whose loader fails, and call 3
    // onward a style whose loader succeeds. failedLoadTriedAgain reads this counter to see how
    // often the registry asked.
    std::shared_ptr<Style> createStyle(const StylePackage& package) override
    {
        ++created;
        if (created == 1) {
            return nullptr;
        }
        return Style::create(package.path(), std::make_unique<Loader>(created > 2));
    }

    // Public so the test can check how many times createStyle ran.
    int created = 0;
};

// An input type whose styles never load, as when their sheets cannot be read.
class UnreadableInput : public InputPlugin
{
public:
    int validatePackage(const StylePackage&) override { return 0; }
    bool createPackage(StylePackage&, std::error_code&) override { return false; }
    // Every package of this input type is found but yields no style; the "found, fails to load"
    // row depends on it.
    std::shared_ptr<Style> createStyle(const StylePackage&) override { return nullptr; }
};

// Collects the messages of "quilt.general" and passes every other on.
class MessageRecorder
{
public:
    // Clearing first makes messages() hold only what arrived while this recorder lived. The list
    // is static, so it can still be read after the recorder is gone.
    MessageRecorder()
    {
        s_messages.clear();
        s_previous = qInstallMessageHandler(&MessageRecorder::handle);
    }
    // Putting the previous handler back lets QTest's own handling, ignoreMessage and
    // failOnWarning, see messages again.
    ~MessageRecorder() { qInstallMessageHandler(s_previous); }

    static QStringList messages() { return s_messages; }

private:
    // "quilt.general" messages stop here and never reach the previous handler, so QTest does not
    // count them. Each is stored as its type name, a space and the text: a warning "X" becomes
    // "warning X".
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "quilt.general") != 0) {
            s_previous(type, context, message);
            return;
        }
        // Indexed by QtMsgType: debug 0, warning 1, critical 2, fatal 3, info 4.
        static const char* const names[] = { "debug", "warning", "critical", "fatal", "info" };
        s_messages.append(QLatin1StringView(names[type]) + u' ' + message);
    }

    static inline QStringList s_messages;
    static inline QtMessageHandler s_previous = nullptr;
};
} // namespace

class tst_StyleRegistryIsolated : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case starts strict: any warning not announced with QTest::ignoreMessage fails it.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // Prints the messages of the choice and the platform chosen.
    void platformChoice()
    {
        // Set before the first StyleRegistry::instance(), which makes the platform choice, so the
        // fixture folders from the parent are the ones searched.
        if (qEnvironmentVariableIsSet("QUILT_TEST_LIBRARY_PATHS")) {
            QCoreApplication::setLibraryPaths(environmentList("QUILT_TEST_LIBRARY_PATHS"));
        }
        // Turned on before instance() so the fallback's debug messages are emitted and recorded.
        if (qEnvironmentVariableIsSet("QUILT_TEST_GENERAL_DEBUG")) {
            QLoggingCategory::setFilterRules(u"quilt.general.debug=true"_s);
        }
        std::shared_ptr<StyleRegistry> registry;
        QStringList messages;
        {
            const MessageRecorder recorder;
            registry = StyleRegistry::instance();
            messages = MessageRecorder::messages();
        }
        // A second call hands back the same registry object.
        QCOMPARE(StyleRegistry::instance(), registry);
        const std::shared_ptr<PlatformPlugin> platform = registry->platform();
        QVERIFY(platform);
        QVERIFY(registry->packageHandler());
        // The fallback is told apart by its type, and the next line ties that to an empty name.
        const bool fallback = dynamic_cast<FallbackPlatformPlugin*>(platform.get());
        QCOMPARE(fallback, platform->name().isEmpty());
        // One line per message and one CHOSEN line; the parent picks them out by their prefixes.
        for (const QString& message : std::as_const(messages)) {
            std::printf("MESSAGE %s\n", qPrintable(message));
        }
        std::printf("CHOSEN %s\n", fallback ? "<fallback>" : qPrintable(platform->name()));
    }

    void styleBeforeAndAfterLoad()
    {
        const std::shared_ptr<StyleRegistry> registry = StyleRegistry::instance();
        // These misses come before load() and warn nothing. They are not remembered either:
        // halcyon is found once loaded.
        QVERIFY(!registry->style(u"halcyon"_s));
        QVERIFY(!registry->defaultStyle());

        registry->load();
        const std::shared_ptr<Style> halcyon = registry->style(u"halcyon"_s);
        QVERIFY(halcyon);
        QCOMPARE(halcyon->id(), u"halcyon"_s);
        QCOMPARE(halcyon->path(), fsPath(stylesFolder() + u"/halcyon"_s));
        // The two rules of goodRules.
        QCOMPARE(halcyon->rules().size(), 2);
        QCOMPARE(registry->style(u"halcyon"_s), halcyon);
        // With QUILT_STYLE_NAME removed by runChild, the default is halcyon, the same object
        // style() returned.
        QCOMPARE(registry->defaultStyle(), halcyon);

        // A second load() keeps the style already made instead of replacing it.
        registry->load();
        QCOMPARE(registry->style(u"halcyon"_s), halcyon);
        // Ids are case-sensitive; the warning names the installed one.
        QTest::ignoreMessage(QtWarningMsg,
                             "Could not find style \"HALCYON\"; the installed style \"halcyon\" differs "
                             "from \"HALCYON\" only in case (style ids are case-sensitive)");
        QVERIFY(!registry->style(u"HALCYON"_s));
    }

    void notFoundRefusedForGood()
    {
        const std::shared_ptr<StyleRegistry> registry = StyleRegistry::instance();
        registry->load();
        // Only one warning is announced for two misses: the second lookup must stay silent, or the
        // failOnWarning from init() fails the case.
        QTest::ignoreMessage(QtWarningMsg, "Could not find style \"later\"");
        QVERIFY(!registry->style(u"later"_s));
        QVERIFY(!registry->style(u"later"_s));
        // The package appears after load(), yet the lookup still misses and warns nothing new.
        QVERIFY(writePackage(qEnvironmentVariable("XDG_DATA_HOME"), u"quilt/styles/later"_s));
        QVERIFY(!registry->style(u"later"_s));

        // Names that would lead out of the package folder, or to the folder
        // itself, find nothing.
        const QString outside = QDir::cleanPath(stylesFolder() + u"/../halcyon"_s);
        // Packages are written at exactly the places these names lead to, so a miss shows the name
        // itself was refused, not that nothing was there.
        QVERIFY(writePackage(qEnvironmentVariable("XDG_DATA_HOME"), u"quilt/halcyon"_s));
        QVERIFY(writePackage(qEnvironmentVariable("XDG_DATA_HOME"), u"quilt/styles"_s));
        // The empty name and "." aim at the styles folder itself. Each name warns once, quoted as
        // given.
        for (const QString& name : { u"../halcyon"_s, outside, u""_s, u"."_s }) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(u"Could not find style \"%1\""_s.arg(name)));
            QVERIFY2(!registry->style(name), qPrintable(name));
        }
    }

    void failedLoadTriedAgain()
    {
        const auto flaky = std::make_shared<FlakyInput>();
        // Registered before load(), so the "flaky" package, whose input type is "flaky", is built
        // through this object.
        InputPlugin::addInputType(u"flaky"_s, flaky);
        const std::shared_ptr<StyleRegistry> registry = StyleRegistry::instance();
        registry->load();

        // Attempt 1 gets no style, attempt 2 a failing loader. Each gives the same warning and a
        // fresh createStyle call, so a failed load is not kept.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QTest::ignoreMessage(QtWarningMsg, "Style \"flaky\" failed to load");
            QVERIFY(!registry->style(u"flaky"_s));
            QCOMPARE(flaky->created, attempt);
        }
        // Call 3 succeeds; the next lookup returns the kept style without a fourth createStyle
        // call.
        const std::shared_ptr<Style> style = registry->style(u"flaky"_s);
        QVERIFY(style);
        QCOMPARE(registry->style(u"flaky"_s), style);
        QCOMPARE(flaky->created, 3);

        // A style with errors still loads and is kept.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^testinput: .*unknown property"_s));
        const std::shared_ptr<Style> bad = registry->style(u"bad"_s);
        QVERIFY(bad);
        QVERIFY(bad->hasErrors());
        QCOMPARE(bad->rules().size(), 1);
        // The second lookup returns the kept object and warns no more.
        QCOMPARE(registry->style(u"bad"_s), bad);
    }

    // QUILT_TEST_EXPECTED: the id of the default style, empty for none;
    // QUILT_TEST_WARNING: the one warning expected, if any, "<folders>"
    // standing for the usual style folders; QUILT_TEST_INSTEAD: what the
    // caller says it draws without a style.
    void defaultStyle()
    {
        const std::shared_ptr<StyleRegistry> registry = StyleRegistry::instance();
        registry->load();
        if (qEnvironmentVariableIsSet("QUILT_TEST_INSTEAD")) {
            // Set before the first defaultStyle(), whose warning ends with this text when nothing
            // is found.
            registry->setUnstyledFallback(qEnvironmentVariable("QUILT_TEST_INSTEAD"));
        }
        QString warning = qEnvironmentVariable("QUILT_TEST_WARNING");
        if (!warning.isEmpty()) {
            // With XDG_DATA_HOME=/t/home and XDG_DATA_DIRS=/t/datadirs this gives
            // "\"/t/home/quilt/styles\", \"/t/datadirs/quilt/styles\""; runChild sets
            // XDG_DATA_DIRS to a single folder.
            const QString folders = u"\"%1/quilt/styles\", \"%2/quilt/styles\""_s.arg(
                qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_DIRS"));
            // "<home>" is used by the row where the platform's own package folder is listed as
            // well.
            warning.replace(u"<folders>"_s, folders).replace(u"<home>"_s, qEnvironmentVariable("XDG_DATA_HOME"));
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        }
        // Registered before the first defaultStyle(), where the "unreadable" style is asked for.
        InputPlugin::addInputType(u"unreadable"_s, std::make_shared<UnreadableInput>());
        // One warning, however often the default style is asked for.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        const QString expected = qEnvironmentVariable("QUILT_TEST_EXPECTED");
        const std::shared_ptr<Style> first = registry->defaultStyle();
        // The second call gives the same result, and under failOnWarning it must not warn again.
        QCOMPARE(registry->defaultStyle(), first);
        if (expected.isEmpty()) {
            QVERIFY(!first);
        } else {
            QVERIFY(first);
            QCOMPARE(first->id(), expected);
        }

        // Read once: a new value changes nothing, and nothing is looked for
        // again.
        qputenv("QUILT_STYLE_NAME", expected == "other"_L1 ? "halcyon" : "other");
        QCOMPARE(registry->defaultStyle(), first);
    }

    void addStyle()
    {
        const std::shared_ptr<StyleRegistry> registry = StyleRegistry::instance();
        // The id comes from the last path component, "added"; no loader is given.
        const std::shared_ptr<Style> added = Style::create(fs::path("/somewhere/added"), nullptr);
        registry->addStyle(added);
        QCOMPARE(registry->style(u"added"_s), added);

        QTest::ignoreMessage(QtWarningMsg, "A style with path \"/somewhere/added\" is already registered");
        // Same path, new object: it warns, and the registry keeps returning the first one.
        registry->addStyle(Style::create(fs::path("/somewhere/added"), nullptr));
        QCOMPARE(registry->style(u"added"_s), added);

        // Before load() only added styles are found, the default one too.
        QVERIFY(!registry->defaultStyle());
        const std::shared_ptr<Style> halcyon = Style::create(fs::path("/elsewhere/halcyon"), nullptr);
        registry->addStyle(halcyon);
        QCOMPARE(registry->defaultStyle(), halcyon);
    }

    // With the debug messages on, loading says where styles and input
    // plug-ins were looked for and what was found: the one hint when a
    // style "could not be found" for want of its plug-in.
    void searchReported()
    {
        // Turned on before the first load(), the only one that searches.
        QLoggingCategory::setFilterRules(u"quilt.general.debug=true"_s);
        const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
        QStringList messages;
        {
            const MessageRecorder recorder;
            StyleRegistry::instance()->load();
            messages = MessageRecorder::messages();
        }
        // Only the XDG_DATA_HOME folder is listed as existing, since the packages were written
        // there and the XDG_DATA_DIRS folder has no quilt/styles.
        const QString expectedStyles
            = u"debug Searching for styles in %1/quilt/styles, %2/quilt/styles (existing: %1/quilt/styles)"_s.arg(
                qEnvironmentVariable("XDG_DATA_HOME"), dataDirs);
        QVERIFY2(messages.contains(expectedStyles), qPrintable(messages.join(u'\n')));
        // Input plug-ins are looked for below "<first library path>/quilt".
        const QString libraryPath = QCoreApplication::libraryPaths().constFirst();
        const QStringList inputs = messages.filter(u"debug Input plug-ins found: "_s);
        QCOMPARE(inputs.size(), 1);
        QVERIFY2(inputs.constFirst().contains(u"testinput"_s), qPrintable(inputs.constFirst()));
        QVERIFY2(inputs.constFirst().contains(u"(searched in %1/quilt"_s.arg(libraryPath)),
                 qPrintable(inputs.constFirst()));

        // Only the first load looks.
        const MessageRecorder recorder;
        StyleRegistry::instance()->load();
        QVERIFY(MessageRecorder::messages().filter(u"Searching"_s).isEmpty());
    }

    // QUILT_TEST_CACHED: the styles expected from their cache files.
    void loadStyles()
    {
        QLoggingCategory::setFilterRules(u"quilt.general.debug=true"_s);
        const QStringList cached = environmentList("QUILT_TEST_CACHED");
        const std::shared_ptr<StyleRegistry> registry = StyleRegistry::instance();
        registry->load();
        // With QUILT_TEST_CACHED=halcyon, halcyon must report "from cached data" and bad "from
        // \"<styles folder>/bad\""; with the variable unset, both report their source folders.
        for (const QString& name : { u"halcyon"_s, u"bad"_s }) {
            if (cached.contains(name)) {
                QTest::ignoreMessage(QtDebugMsg, qPrintable(u"Loaded style \"%1\" from cached data"_s.arg(name)));
            } else {
                const QString path = stylesFolder() + u'/' + name;
                QTest::ignoreMessage(QtDebugMsg, qPrintable(u"Loaded style \"%1\" from \"%2\""_s.arg(name, path)));
            }
            if (name == "bad"_L1) {
                // "bad" comes from its source on every run, since no cache is written for it, so
                // its warning comes every time.
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^testinput: .*unknown property"_s));
            }
            QVERIFY(registry->style(name));
        }
    }

    void cleanupReleases()
    {
        const std::shared_ptr<StyleRegistry> registry = StyleRegistry::instance();
        registry->load();
        std::shared_ptr<Style> halcyon = registry->style(u"halcyon"_s);
        QVERIFY(halcyon);
        const fs::path path = halcyon->path();
        // Only a weak reference is kept, so its expiry after cleanup shows the registry let go of
        // its own.
        const std::weak_ptr<Style> weak = halcyon;
        halcyon.reset();
        // The QPointer goes null when the plug-in object is destroyed, which is what the check
        // after cleanup looks for.
        const QPointer<PlatformPlugin> platform = registry->platform().get();
        QCOMPARE(platform->name(), u"testdesktop"_s);

        // Called directly here instead of at exit, so its effects can be checked in-process.
        StyleRegistry::cleanup();
        QVERIFY(weak.expired());
        QVERIFY(platform.isNull());
        QVERIFY(!registry->platform());
        QVERIFY(!registry->packageHandler());
        // cleanup() wrote halcyon's cache file.
        QVERIFY(QFileInfo::exists(QString::fromStdString(StyleCache().cacheFilePath(path).string())));

        // While an application lives, the next caller finds the registry
        // whole again: a platform of its own, and the style restored from
        // the cache that the cleanup wrote.
        QLoggingCategory::setFilterRules(u"quilt.general.debug=true"_s);
        // Announced before instance(), which restores halcyon from that cache.
        QTest::ignoreMessage(QtDebugMsg, "Loaded style \"halcyon\" from cached data");
        QCOMPARE(StyleRegistry::instance(), registry);
        const QPointer<PlatformPlugin> again = registry->platform().get();
        QVERIFY(again);
        QCOMPARE(again->name(), u"testdesktop"_s);
        QVERIFY(registry->packageHandler());
        QVERIFY(registry->style(u"halcyon"_s));
        // The post routine is registered anew and runs at exit.
    }
};

class tst_StyleRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void platformChoice_data();
    void platformChoice();
    void isolated_data();
    void isolated();
    void cleanupWritesCaches();

private:
    // Runs one case of tst_StyleRegistryIsolated; `environment` holds
    // NAME=value entries on top of a clean environment.
    QByteArray runChild(const QString& scenario, bool gui, const QStringList& environment, bool& passed);

    // Each slot points this at its own TemporaryXdg before calling runChild, which reads it; it is
    // not valid after that slot returns.
    QuiltTest::TemporaryXdg* m_xdg = nullptr;
};

QByteArray tst_StyleRegistry::runChild(const QString& scenario, bool gui, const QStringList& environment, bool& passed)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Variables that steer the platform, the default style and the cache are cleared so the
    // caller's shell does not leak in; `environment` entries may set them again.
    for (const char* name : { "QUILT_STYLE_NAME", "QUILT_FORCE_PLATFORM", "XDG_CURRENT_DESKTOP",
                              "QUILT_DISABLE_STYLE_CACHE", "QUILT_FORCE_RECREATE_STYLE_CACHE" }) {
        env.remove(QLatin1StringView(name));
    }
    // Nothing of the system's data folders.
    const QString dataDirs = m_xdg->path() + u"/datadirs"_s;
    QDir().mkpath(dataDirs);
    env.insert(u"XDG_DATA_DIRS"_s, dataDirs);
    for (const QString& entry : environment) {
        // Split at the first '=' only, so "QUILT_TEST_WARNING=a=b" keeps "a=b", and
        // "QUILT_STYLE_NAME=" sets the variable to an empty value instead of leaving it unset.
        const qsizetype equals = entry.indexOf(u'=');
        env.insert(entry.left(equals), entry.mid(equals + 1));
    }

    QProcess child;
    child.setProcessEnvironment(env);
    // Merged so the printed lines and QTest's log arrive together in one output.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Three arguments after the program name, which is what main checks for with argc == 4.
    child.start(QCoreApplication::applicationFilePath(), { u"--isolated"_s, scenario, gui ? u"gui"_s : u"core"_s });
    // The case passes only if the child ends within 120 seconds, exits normally and returns 0,
    // which qExec does when nothing failed.
    passed = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // Returned for the failure message and, in platformChoice, parsed for MESSAGE and CHOSEN
    // lines.
    return child.readAll();
}

void tst_StyleRegistry::platformChoice_data()
{
    QTest::addColumn<bool>("gui");
    QTest::addColumn<QStringList>("fixtures"); // the library paths, in order
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("messages"); // a trailing '*' matches any rest

    using namespace QuiltTest::PlatformFixtures;
    // The trailing '*' stands for the plug-in path, which depends on where the fixtures live.
    const QString failed = u"warning Failed loading plugin \"brokenplatform\" from *"_s;
    // The two debug lines that go with choosing the fallback; sessions are shown as a list, so an
    // unset XDG_CURRENT_DESKTOP shows as QList("").
    const auto notFound = [](const QString& platform, const QString& sessions) {
        return QStringList { u"debug Could not find a supported platform plugin for platform \"%1\" and session "
                             "names QList(%2)"_s.arg(platform, sessions),
                             u"debug Creating a default fallback platform plugin"_s };
    };
    const QString minimal = u"QT_QPA_PLATFORM=minimal"_s;
    // The fallback's messages are debug output: shown only with debug turned on.
    const QString debug = u"QUILT_TEST_GENERAL_DEBUG=1"_s;

    QTest::newRow("platform name in capitals")
        << true << QStringList { capsplatform } << QStringList { minimal } << "capsplatform" << QStringList();
    QTest::newRow("first in discovery order") << true << QStringList { capsplatform, secondplatform }
                                              << QStringList { minimal } << "capsplatform" << QStringList();
    QTest::newRow("first in discovery order, swapped") << true << QStringList { secondplatform, capsplatform }
                                                       << QStringList { minimal } << "secondplatform" << QStringList();
    QTest::newRow("candidate that does not load")
        << true << QStringList { brokenplatform, secondplatform } << QStringList { minimal } << "secondplatform"
        << QStringList { failed };
    QTest::newRow("session, second part, capitals")
        << true << QStringList { sessionplatform } << QStringList { minimal, u"XDG_CURRENT_DESKTOP=other:VYR"_s }
        << "sessionplatform" << QStringList();
    QTest::newRow("session not listed") << true << QStringList { sessionplatform }
                                        << QStringList { minimal, debug, u"XDG_CURRENT_DESKTOP=other:vyrx"_s }
                                        << "<fallback>" << notFound(u"minimal"_s, u"\"other\", \"vyrx\""_s);
    QTest::newRow("session unset") << true << QStringList { sessionplatform } << QStringList { minimal, debug }
                                   << "<fallback>" << notFound(u"minimal"_s, u"\"\""_s);
    QTest::newRow("empty parts kept") << true << QStringList { offplatform }
                                      << QStringList { minimal, debug, u"XDG_CURRENT_DESKTOP=a::b"_s } << "<fallback>"
                                      << notFound(u"minimal"_s, u"\"a\", \"\", \"b\""_s);
    QTest::newRow("no candidate on offscreen")
        << true << QStringList { capsplatform, secondplatform } << QStringList { u"QT_QPA_PLATFORM=offscreen"_s, debug }
        << "<fallback>" << notFound(u"offscreen"_s, u"\"\""_s);
    QTest::newRow("offscreen") << true << QStringList { capsplatform, offplatform }
                               << QStringList { u"QT_QPA_PLATFORM=offscreen"_s } << "offplatform" << QStringList();
    QTest::newRow("no plug-ins at all") << true << QStringList() << QStringList { minimal, debug } << "<fallback>"
                                        << notFound(u"minimal"_s, u"\"\""_s);

    // Without the debug flag, the fallback's messages are filtered out and none are recorded.
    QTest::newRow("fallback, silent by default")
        << true << QStringList { sessionplatform } << QStringList { minimal } << "<fallback>" << QStringList();

    QTest::newRow("forced beats the platform")
        << true << QStringList { capsplatform, offplatform }
        << QStringList { minimal, u"QUILT_FORCE_PLATFORM=offplatform"_s } << "offplatform" << QStringList();
    // A forced name that does not exist, or a forced plug-in that fails to load, gives way to the
    // ordinary choice; only the load failure warns.
    QTest::newRow("forced unknown") << true << QStringList { capsplatform }
                                    << QStringList { minimal, u"QUILT_FORCE_PLATFORM=nosuch"_s } << "capsplatform"
                                    << QStringList();
    QTest::newRow("forced, does not load") << true << QStringList { capsplatform, brokenplatform }
                                           << QStringList { minimal, u"QUILT_FORCE_PLATFORM=brokenplatform"_s }
                                           << "capsplatform" << QStringList { failed };

    // A process without a GUI application has no platform name.
    QTest::newRow("no platform name") << false << QStringList { capsplatform, offplatform } << QStringList()
                                      << "<fallback>" << QStringList();
    // A forced platform is used even where a core application has no platform name.
    QTest::newRow("no platform name, forced")
        << false << QStringList { offplatform } << QStringList { u"QUILT_FORCE_PLATFORM=offplatform"_s }
        << "offplatform" << QStringList();
}

void tst_StyleRegistry::platformChoice()
{
    QFETCH(bool, gui);
    QFETCH(QStringList, fixtures);
    QFETCH(QStringList, environment);
    QFETCH(QString, chosen);
    QFETCH(QStringList, messages);

    QuiltTest::TemporaryXdg xdg;
    m_xdg = &xdg;
    // Passed as one comma-separated value, which the child splits with environmentList.
    environment.append(u"QUILT_TEST_LIBRARY_PATHS="_s + fixtures.join(u','));
    bool passed = false;
    const QByteArray output = runChild(u"platformChoice"_s, gui, environment, passed);
    QVERIFY2(passed, output.constData());

    QStringList seen;
    QString seenChoice;
    // "MESSAGE " is 8 characters and "CHOSEN " 7, hence the offsets.
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("MESSAGE ")) {
            seen.append(QString::fromUtf8(line.mid(8)));
        } else if (line.startsWith("CHOSEN ")) {
            seenChoice = QString::fromUtf8(line.mid(7));
        }
    }
    QCOMPARE(seenChoice, chosen);
    // Counts must match before the pairwise check, which is in order; an expected entry ending in
    // '*' is matched as a prefix.
    QCOMPARE(seen.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const QString& expected = messages[i];
        const bool matches = expected.endsWith(u'*') ? seen[i].startsWith(expected.chopped(1)) : seen[i] == expected;
        QVERIFY2(matches, qPrintable(seen[i]));
    }
}

void tst_StyleRegistry::isolated_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("packages"); // below XDG_DATA_HOME
    QTest::addColumn<QStringList>("environment");

    const QStringList usual { u"quilt/styles/halcyon"_s, u"quilt/styles/other"_s, u"quilt/styles/bad"_s,
                              u"quilt/styles/flaky"_s };

    QTest::newRow("before and after load") << "styleBeforeAndAfterLoad" << usual << QStringList();
    QTest::newRow("not found, for good") << "notFoundRefusedForGood" << usual << QStringList();
    QTest::newRow("failed load tried again") << "failedLoadTriedAgain" << usual << QStringList();
    QTest::newRow("added styles") << "addStyle" << usual << QStringList();
    QTest::newRow("search reported") << "searchReported" << usual << QStringList();
    // The package goes to the platform's own folder, and the platform is forced so that folder is
    // searched.
    QTest::newRow("cleanup releases") << "cleanupReleases" << QStringList { u"testdesktop/styles/halcyon"_s }
                                      << QStringList { u"QUILT_FORCE_PLATFORM=testdesktop"_s };

    QTest::newRow("default from the environment")
        << "defaultStyle" << usual << QStringList { u"QUILT_STYLE_NAME=other"_s, u"QUILT_TEST_EXPECTED=other"_s };
    QTest::newRow("default from the environment, not found")
        << "defaultStyle" << usual
        << QStringList {
               u"QUILT_STYLE_NAME=missing"_s, u"QUILT_TEST_EXPECTED=halcyon"_s,
               u"QUILT_TEST_WARNING=Could not find style \"missing\" in <folders>; using \"halcyon\" instead"_s
           };
    QTest::newRow("default from the environment, another case")
        << "defaultStyle" << usual
        << QStringList {
               u"QUILT_STYLE_NAME=Other"_s, u"QUILT_TEST_EXPECTED=halcyon"_s,
               u"QUILT_TEST_WARNING=Could not find style \"Other\" in <folders>; the installed style \"other\" differs from \"Other\" only in case (style ids are case-sensitive); using \"halcyon\" instead"_s
           };
    QTest::newRow("default from the environment, leads outside")
        << "defaultStyle" << QStringList { u"quilt/styles/halcyon"_s, u"quilt/other"_s }
        << QStringList {
               u"QUILT_STYLE_NAME=../other"_s, u"QUILT_TEST_EXPECTED=halcyon"_s,
               u"QUILT_TEST_WARNING=Could not find style \"../other\" in <folders>; using \"halcyon\" instead"_s
           };
    // An empty QUILT_STYLE_NAME leads to the platform's own style, "testdesktop-style", rather
    // than halcyon.
    QTest::newRow("empty environment value: the platform's")
        << "defaultStyle" << QStringList { u"testdesktop/styles/halcyon"_s, u"testdesktop/styles/testdesktop-style"_s }
        << QStringList { u"QUILT_STYLE_NAME="_s, u"QUILT_FORCE_PLATFORM=testdesktop"_s,
                         u"QUILT_TEST_EXPECTED=testdesktop-style"_s };
    // The platform's own package folder is named with the usual ones.
    QTest::newRow("the platform's not found")
        << "defaultStyle" << QStringList { u"testdesktop/styles/halcyon"_s }
        << QStringList {
               u"QUILT_FORCE_PLATFORM=testdesktop"_s, u"QUILT_TEST_EXPECTED=halcyon"_s,
               u"QUILT_TEST_WARNING=Could not find style \"testdesktop-style\" in <folders>, \"<home>/testdesktop/styles\"; using \"halcyon\" instead"_s
           };
    QTest::newRow("none at all")
        << "defaultStyle" << QStringList()
        << QStringList { u"QUILT_TEST_EXPECTED="_s,
                         u"QUILT_TEST_WARNING=Could not find style \"halcyon\" in <folders>; nothing is styled"_s };
    // Both the asked-for and the default name are in one warning, which ends with the text given
    // to setUnstyledFallback.
    QTest::newRow("none at all, the caller's fallback named")
        << "defaultStyle" << QStringList()
        << QStringList {
               u"QUILT_STYLE_NAME=halcyn"_s, u"QUILT_TEST_EXPECTED="_s, u"QUILT_TEST_INSTEAD=drawing plainly instead"_s,
               u"QUILT_TEST_WARNING=Could not find style \"halcyn\" nor \"halcyon\" in <folders>; drawing plainly instead"_s
           };
    // The package is found but UnreadableInput yields no style, and there is no halcyon to fall
    // back on.
    QTest::newRow("found, fails to load, no fallback")
        << "defaultStyle" << QStringList { u"quilt/styles/unreadable"_s }
        << QStringList {
               u"QUILT_STYLE_NAME=unreadable"_s, u"QUILT_TEST_EXPECTED="_s,
               u"QUILT_TEST_WARNING=Style \"unreadable\" failed to load, and could not find style \"halcyon\" in <folders>; nothing is styled"_s
           };
}

void tst_StyleRegistry::isolated()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, packages);
    QFETCH(QStringList, environment);

    QuiltTest::TemporaryXdg xdg;
    m_xdg = &xdg;
    for (const QString& package : std::as_const(packages)) {
        QVERIFY(writePackage(xdg.dataHome(), package));
    }
    bool passed = false;
    // These cases all run under a core application.
    const QByteArray output = runChild(scenario, false, environment, passed);
    QVERIFY2(passed, output.constData());
}

void tst_StyleRegistry::cleanupWritesCaches()
{
    QuiltTest::TemporaryXdg xdg;
    m_xdg = &xdg;
    QVERIFY(writePackage(xdg.dataHome(), u"quilt/styles/halcyon"_s));
    QVERIFY(writePackage(xdg.dataHome(), u"quilt/styles/bad"_s));
    // Built in the parent from the same source folders the child loads from, so the paths match
    // the cache files the child writes.
    const StyleCache cache;
    const QString good
        = QString::fromStdString(cache.cacheFilePath(fsPath(xdg.stylesFolder() + u"/halcyon"_s)).string());
    const QString bad = QString::fromStdString(cache.cacheFilePath(fsPath(xdg.stylesFolder() + u"/bad"_s)).string());

    // The first run loads both from their sources and, at exit, writes the
    // cache of the style without errors only.
    bool passed = false;
    QByteArray output = runChild(u"loadStyles"_s, false, {}, passed);
    QVERIFY2(passed, output.constData());
    QVERIFY(QFileInfo(good).isFile());
    // The style with errors gets no cache file.
    QVERIFY(!QFileInfo::exists(bad));
    // The inode is recorded so the second run can be checked for leaving this same file in place.
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(good).constData(), &before), 0);

    // The second restores it, and does not write it again.
    output = runChild(u"loadStyles"_s, false, { u"QUILT_TEST_CACHED=halcyon"_s }, passed);
    QVERIFY2(passed, output.constData());
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(good).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QVERIFY(!QFileInfo::exists(bad));
}

int main(int argc, char** argv)
{
    // Child mode: "--isolated", the slot name, and "gui" or "core".
    if (argc == 4 && qstrcmp(argv[1], "--isolated") == 0) {
        // The application goes before main returns, which runs the
        // registry's cleanup as it would in an application.
        std::unique_ptr<QCoreApplication> app;
        if (qstrcmp(argv[3], "gui") == 0) {
            // Only the gui mode has a platform name; the core mode is the "no platform name" rows.
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        tst_StyleRegistryIsolated isolated;
        // Passing only the program name and the slot name makes qExec run that one slot, with
        // init() before it.
        const int result
            = QTest::qExec(&isolated, { QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[2]) });
        // stdout to a pipe is buffered; flushing puts the printed lines out before the application
        // is destroyed and the registry's cleanup runs.
        std::fflush(stdout);
        return result;
    }
    // Parent mode: runs the tst_StyleRegistry slots, which start the children.
    QCoreApplication app(argc, argv);
    tst_StyleRegistry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_styleregistry.moc"
