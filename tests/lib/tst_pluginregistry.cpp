/*
 * Qt Test suite for Quilt::PluginRegistry<TestPlugin>, which finds plug-ins in the "quilt" folder
 * of each library path by type and metadata criteria, then loads them by name or by path. Before
 * each test, init narrows the library paths to the fixture folders. cleanup restores the paths
 * saved in initTestCase and clears the logging rules, so one test's settings never reach the next.
 * Helpers copy fixtures into temporary folders that serve as private library paths, or rewrite a
 * copied file, so the tests can check that scans and loads see the files as they are now. Whether
 * a library is loaded is asked of the dynamic loader through dlopen.
 */
#include "pluginregistry.h"
#include "testplugin.h"
#include "testpluginpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

using namespace QuiltTest;
using Registry = Quilt::PluginRegistry<TestPlugin>;

namespace
{
// Turns a fixture path constant into a QString by reading it as UTF-8.
QString fixture(const char* path)
{
    return QString::fromUtf8(path);
}

// Gives the std::string form that entry paths use, so a fixture compares directly with
// PluginEntry::path.
std::string stdFixture(const char* path)
{
    return std::string(path);
}

// Wraps text in double quotes, the form the registry's log messages give paths in: /x/p.so becomes
// "/x/p.so".
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Asks the dynamic loader, not Qt, so that a library counts as loaded only
// when code of it has really been mapped into the process.
bool isLoaded(const QString& path)
{
    // RTLD_NOLOAD returns a handle only if the library is already mapped, and never maps it. A
    // handle still counts as a reference, so it is closed at once to leave the loader's count
    // unchanged.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Sorting makes comparisons independent of discovery order, and duplicates stay: two plug-ins
// named twin give {"twin", "twin"}.
QStringList sortedNames(const Registry& registry)
{
    QStringList names;
    for (const Quilt::PluginEntry& entry : registry.entries()) {
        names.append(entry.name);
    }
    names.sort();
    return names;
}

// A literal that fails to parse gives a null document, whose object() is empty, so a typo here
// yields empty criteria silently.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Copies fixture files into `<folder>/quilt`, which makes `folder` a library
// path of its own.
bool copyInto(const QString& folder, const QStringList& files)
{
    const QString target = folder + QStringLiteral("/quilt");
    // mkpath also succeeds when the folder already exists, so calling this twice on one folder is
    // fine.
    if (!QDir().mkpath(target)) {
        return false;
    }
    for (const QString& file : files) {
        // QFile::copy refuses to overwrite, so copying a file of the same name into a folder twice
        // makes this return false.
        if (!QFile::copy(file, target + QLatin1Char('/') + QFileInfo(file).fileName())) {
            return false;
        }
    }
    return true;
}
// Turns the plug-in file at `path` into the "twin" fixture: rewritten in
// place, or removed and replaced by a new file of the same name.
bool becomeTwin(const QString& path, bool inPlace)
{
    if (!inPlace) {
        // Removing first gives a new file of the same name. The && skips the copy when the removal
        // fails.
        return QFile::remove(path) && QFile::copy(fixture(Fixtures::twinA), path);
    }
    QFile twin(fixture(Fixtures::twinA));
    QFile file(path);
    // Truncate keeps the file itself but drops every old byte, so the file can't keep a tail of
    // the longer original.
    if (!twin.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const QByteArray contents = twin.readAll();
    // A short write counts as failure, as does an open that fails.
    return file.write(contents) == contents.size();
}
} // namespace

// Each private slot is one test that QTest runs with init before it and cleanup after it. A slot
// ending in _data supplies the rows that its namesake runs once per row.
class TestPluginRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void scan_data();
    void scan();
    void scanFollowsLibraryPathOrder();
    void scanSeesChangedFiles_data();
    void scanSeesChangedFiles();
    void noEntries_data();
    void noEntries();
    void loadByName();
    void loadByPathFillsTable();
    void loadSeesFileChangedSinceScan_data();
    void loadSeesFileChangedSinceScan();
    void duplicateNames_data();
    void duplicateNames();
    void retryAfterFailedLoad();
    void refusedLoads_data();
    void refusedLoads();
    void castAgainstInterface();
    void matchesCriteria_data();
    void matchesCriteria();

private:
    // The library paths as the application started, captured once so each test can restore them.
    QStringList m_defaultLibraryPaths;
};

void TestPluginRegistry::initTestCase()
{
    // Captured before any init replaces them. scanFollowsLibraryPathOrder needs these original
    // paths.
    m_defaultLibraryPaths = QCoreApplication::libraryPaths();
    // Fails the whole run at once when the fixtures are missing, before every test fails for that
    // one reason.
    QVERIFY(QFileInfo::exists(fixture(Fixtures::alpha)));
    QVERIFY(QFileInfo::exists(fixture(Fixtures::broken)));
}

void TestPluginRegistry::init()
{
    // Only the fixture folders, so that nothing installed on the machine can
    // change what the registry sees.
    QCoreApplication::setLibraryPaths({ fixture(Fixtures::badLibraryPath), fixture(Fixtures::sharedLibraryPath) });
}

void TestPluginRegistry::cleanup()
{
    QCoreApplication::setLibraryPaths(m_defaultLibraryPaths);
    // An empty rule string drops the rules set by a test, such as the debug output that loadByName
    // enables.
    QLoggingCategory::setFilterRules(QString());
}

void TestPluginRegistry::scan_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("criteria");
    QTest::addColumn<QStringList>("names");

    // The bad folder also holds a text file, a library without plug-in
    // metadata and a sub-folder with a plug-in of type "test": none is ever an
    // entry.
    QTest::newRow("type") << "test" << QJsonObject() << QStringList { "alpha", "broken", "twin", "twin", "wrongclass" };
    // The type match is case-sensitive: "Test" finds only the capital fixture, and "TEST" finds
    // nothing.
    QTest::newRow("type with capital") << "Test" << QJsonObject() << QStringList { "capital" };
    QTest::newRow("type in upper case") << "TEST" << QJsonObject() << QStringList();
    // The shared folder's input plug-in belongs to the input registry only.
    // (The CSS plug-in lies with the real plug-ins, a folder the tests'
    // fixtures never share.)
    QTest::newRow("other type") << "input" << QJsonObject() << QStringList { "testinput" };
    // An empty type matches no plug-in, not every plug-in.
    QTest::newRow("empty type") << "" << QJsonObject() << QStringList();
    // Of the test plug-ins, only the two twin files have flavour "sour", so criteria narrow the
    // type's five entries to those two.
    QTest::newRow("criteria") << "test" << json(R"({"quilt-test-flavour": "sour"})") << QStringList { "twin", "twin" };
    // Type and criteria must both hold: the one plug-in of type "Test" is not sour.
    QTest::newRow("criteria and type") << "Test" << json(R"({"quilt-test-flavour": "sour"})") << QStringList();
    QTest::newRow("unmet criteria") << "test" << json(R"({"quilt-test-flavour": "bitter"})") << QStringList();
}

void TestPluginRegistry::scan()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, criteria);
    QFETCH(QStringList, names);

    const Registry registry(type, criteria);
    QCOMPARE(registry.type(), type);
    QCOMPARE(registry.criteria(), criteria);
    QCOMPARE(sortedNames(registry), names);
    for (const Quilt::PluginEntry& entry : registry.entries()) {
        // Each entry must lie directly in a folder named quilt, and its metadata must carry the
        // registry's type and the entry's name.
        const QFileInfo file(QString::fromStdString(entry.path));
        QCOMPARE(file.dir().dirName(), QStringLiteral("quilt"));
        QCOMPARE(entry.metadata.value(QStringLiteral("quilt-plugintype")).toString(), type);
        QCOMPARE(entry.metadata.value(QStringLiteral("quilt-pluginname")).toString(), entry.name);
    }
    // The plug-in in a sub-folder of quilt is never found, so the scan does not descend.
    QVERIFY(!registry.findEntry(QStringLiteral("nested")));
}

void TestPluginRegistry::scanFollowsLibraryPathOrder()
{
    // The default paths come from QT_PLUGIN_PATH, where the shared fixtures
    // live; a path added later goes in front of them.
    QCoreApplication::setLibraryPaths(m_defaultLibraryPaths);
    QCoreApplication::addLibraryPath(fixture(Fixtures::badLibraryPath));

    const Registry registry(QStringLiteral("test"), QJsonObject());
    const QList<Quilt::PluginEntry>& entries = registry.entries();
    // Five test plug-ins: broken, twin, twin and wrongclass from the bad folder come first, and
    // alpha from the shared folder comes last.
    QCOMPARE(entries.size(), 5);
    for (qsizetype i = 0; i < 4; ++i) {
        QVERIFY(entries.at(i).path.starts_with(Fixtures::badLibraryPath));
    }
    QCOMPARE(entries.last().path, stdFixture(Fixtures::alpha));
    QCOMPARE(entries.last().name, QStringLiteral("alpha"));
}

void TestPluginRegistry::scanSeesChangedFiles_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("replaced by another file") << false;
    QTest::newRow("rewritten in place") << true;
}

// Every registry reads the folders as they are when it is made: a file that
// changed since an earlier registry's scan is read anew.
void TestPluginRegistry::scanSeesChangedFiles()
{
    QFETCH(bool, inPlace);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(copyInto(folder.path(), { fixture(Fixtures::alpha) }));
    const QString path = folder.filePath(QStringLiteral("quilt/") + QFileInfo(fixture(Fixtures::alpha)).fileName());
    QCoreApplication::setLibraryPaths({ folder.path() });
    // Two scans of an unchanged file must agree before the change makes the third one differ.
    QCOMPARE(sortedNames(Registry(QStringLiteral("test"), QJsonObject())), QStringList { QStringLiteral("alpha") });
    // Unchanged, the file gives the same entry.
    QCOMPARE(sortedNames(Registry(QStringLiteral("test"), QJsonObject())), QStringList { QStringLiteral("alpha") });

    // Both ways of changing the file are tried, so a cache keyed on the file's identity alone, or
    // on its name alone, would fail one row.
    QVERIFY(becomeTwin(path, inPlace));
    const Registry registry(QStringLiteral("test"), QJsonObject());
    QCOMPARE(sortedNames(registry), QStringList { QStringLiteral("twin") });
    QCOMPARE(registry.entries().first().metadata.value(QStringLiteral("quilt-test-flavour")).toString(),
             QStringLiteral("sour"));

    QVERIFY(QFile::remove(path));
    // Once the file is gone, a new registry has no entries, so no result outlives the file.
    QVERIFY(Registry(QStringLiteral("test"), QJsonObject()).entries().isEmpty());
}

void TestPluginRegistry::noEntries_data()
{
    QTest::addColumn<QStringList>("libraryPaths");
    QTest::addColumn<QString>("quiltFile"); // created as a plain file, not a folder

    QTest::newRow("no library paths") << QStringList() << QString();
    QTest::newRow("missing library path") << QStringList { QStringLiteral("/nonexistent/quilt-test") } << QString();
    // A path that is itself a quilt folder has no quilt folder inside it, so it holds no plug-ins.
    QTest::newRow("no quilt folder") << QStringList { fixture(Fixtures::badLibraryPath) + QStringLiteral("/quilt") }
                                     << QString();
    QTest::newRow("quilt is a file") << QStringList() << QStringLiteral("quilt");
}

void TestPluginRegistry::noEntries()
{
    QFETCH(QStringList, libraryPaths);
    QFETCH(QString, quiltFile);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // An empty file named quilt takes the folder's place, and the temporary folder joins the
    // library paths for that row only.
    if (!quiltFile.isEmpty()) {
        QFile file(folder.filePath(quiltFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        libraryPaths.append(folder.path());
    }
    QCoreApplication::setLibraryPaths(libraryPaths);

    // With no argument, any warning fails the test: an empty result must come silently.
    QTest::failOnWarning();
    Registry registry(QStringLiteral("test"), QJsonObject());
    QVERIFY(registry.entries().isEmpty());
    // Asking for a name that has no entry gives null, with no load attempted.
    QCOMPARE(registry.plugin(QStringLiteral("alpha")), nullptr);
}

void TestPluginRegistry::loadByName()
{
    // A private copy, so that no earlier test can have loaded this library
    // and the copy can be deleted once it is loaded.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(copyInto(folder.path(), { fixture(Fixtures::alpha) }));
    const QString path = folder.filePath(QStringLiteral("quilt/") + QFileInfo(fixture(Fixtures::alpha)).fileName());
    QCoreApplication::setLibraryPaths({ folder.path() });

    Registry registry(QStringLiteral("test"), QJsonObject());
    QCOMPARE(registry.entries().size(), 1);
    // The scan read the metadata without mapping the library.
    QVERIFY(!isLoaded(path));

    QTest::failOnWarning();
    // The debug category must be on for the load message to be printed. QTest fails if an ignored
    // message never arrives, so this also checks that the message is sent.
    QLoggingCategory::setFilterRules(QStringLiteral("quilt.general.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Loaded test plugin \"alpha\" from ") + quoted(path)));
    TestPlugin* plugin = registry.plugin(QStringLiteral("alpha"));
    QVERIFY(plugin);
    QVERIFY(isLoaded(path));
    QCOMPARE(plugin->identity(), QStringLiteral("alpha"));
    // path() returns a std::filesystem::path, whose string must equal the copy's path exactly.
    QCOMPARE(QString::fromStdString(plugin->path().string()), path);
    QCOMPARE(plugin->type(), QStringLiteral("test"));
    QCOMPARE(plugin->name(), QStringLiteral("alpha"));
    // The loaded plug-in carries the same metadata that the scan stored for its entry.
    QCOMPARE(plugin->metadata(), registry.entries().constFirst().metadata);
    QCOMPARE(plugin->metadata().value(QStringLiteral("quilt-test-flavour")).toString(), QStringLiteral("sweet"));

    // Later requests never go back to the file.
    QVERIFY(QFile::remove(path));
    // Deleting the file after loading must not matter: the registry returns the object it already
    // holds.
    QCOMPARE(registry.plugin(QStringLiteral("alpha")), plugin);

    // Unknown names, and names only a sub-folder holds, give null silently.
    QCOMPARE(registry.plugin(QStringLiteral("Alpha")), nullptr);
    QCOMPARE(registry.plugin(QStringLiteral("nested")), nullptr);
}

void TestPluginRegistry::loadByPathFillsTable()
{
    // With no library paths the scan finds nothing, so the later name lookup can come only from
    // the load.
    QCoreApplication::setLibraryPaths({});
    Registry registry(QStringLiteral("test"), QJsonObject());
    QVERIFY(registry.entries().isEmpty());

    // Loading by path works for a file outside every library path.
    TestPlugin* plugin = registry.load(stdFixture(Fixtures::alpha));
    QVERIFY(plugin);
    QCOMPARE(plugin->path(), std::filesystem::path(Fixtures::alpha));
    // Without any entry, the name is now served from what was loaded.
    QCOMPARE(registry.plugin(QStringLiteral("alpha")), plugin);
}

void TestPluginRegistry::loadSeesFileChangedSinceScan_data()
{
    // The same two ways of changing the file as in scanSeesChangedFiles.
    scanSeesChangedFiles_data();
}

// The load reuses what the scan read only while the file is as it was then:
// a file replaced or rewritten meanwhile is loaded as what it is now.
void TestPluginRegistry::loadSeesFileChangedSinceScan()
{
    QFETCH(bool, inPlace);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(copyInto(folder.path(), { fixture(Fixtures::alpha) }));
    const QString path = folder.filePath(QStringLiteral("quilt/") + QFileInfo(fixture(Fixtures::alpha)).fileName());
    QCoreApplication::setLibraryPaths({ folder.path() });
    Registry registry(QStringLiteral("test"), QJsonObject());
    QCOMPARE(sortedNames(registry), QStringList { QStringLiteral("alpha") });

    QVERIFY(becomeTwin(path, inPlace));
    // The scan saw alpha at this path. The load must return twin, showing that it read the changed
    // file.
    TestPlugin* plugin = registry.load(path.toStdString());
    QVERIFY(plugin);
    QCOMPARE(plugin->name(), QStringLiteral("twin"));
    QCOMPARE(plugin->metadata().value(QStringLiteral("quilt-test-flavour")).toString(), QStringLiteral("sour"));
}

void TestPluginRegistry::duplicateNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // Both orders are run, so the winner follows discovery order, not anything about the files
    // themselves.
    QTest::newRow("a before b") << fixture(Fixtures::twinA) << fixture(Fixtures::twinB);
    QTest::newRow("b before a") << fixture(Fixtures::twinB) << fixture(Fixtures::twinA);
}

void TestPluginRegistry::duplicateNames()
{
    QFETCH(QString, first);
    QFETCH(QString, second);

    // One library path per file, so that discovery order is known.
    QTemporaryDir firstFolder;
    QTemporaryDir secondFolder;
    QVERIFY(firstFolder.isValid() && secondFolder.isValid());
    QVERIFY(copyInto(firstFolder.path(), { first }));
    QVERIFY(copyInto(secondFolder.path(), { second }));
    QCoreApplication::setLibraryPaths({ firstFolder.path(), secondFolder.path() });

    Registry registry(QStringLiteral("test"), QJsonObject());
    QCOMPARE(sortedNames(registry), (QStringList { "twin", "twin" }));
    // The first entry in discovery order wins: findEntry returns the first folder's file.
    const std::optional<Quilt::PluginEntry> entry = registry.findEntry(QStringLiteral("twin"));
    QVERIFY(entry);
    QCOMPARE(entry->path, registry.entries().constFirst().path);

    TestPlugin* plugin = registry.plugin(QStringLiteral("twin"));
    QVERIFY(plugin);
    // identity is the file's complete base name less the prefix's length: a base name
    // libquilt-test-x gives x, so each twin file is told apart.
    QCOMPARE(plugin->identity(), QFileInfo(first).completeBaseName().mid(QStringLiteral("libquilt-test-").size()));
    QCOMPARE(plugin->path().string(), entry->path);
    // A second request returns the same object, so the name's first load is kept.
    QCOMPARE(registry.plugin(QStringLiteral("twin")), plugin);
}

void TestPluginRegistry::retryAfterFailedLoad()
{
    Registry registry(QStringLiteral("test"), QJsonObject());
    const std::optional<Quilt::PluginEntry> entry = registry.findEntry(QStringLiteral("broken"));
    QVERIFY(entry); // its metadata reads although its library cannot load
    QCOMPARE(entry->path, stdFixture(Fixtures::broken));

    // The whole line must match: the quoted fixture path, escaped for the pattern, then a loader
    // error that names libquilt-test-missing.
    const QRegularExpression warning(QStringLiteral("^Failed loading plugin \"broken\" from ")
                                     + QRegularExpression::escape(quoted(fixture(Fixtures::broken)))
                                     + QStringLiteral(": \".*libquilt-test-missing.*\"$"));
    // Each ignoreMessage absorbs one warning, so three rounds prove that each request tries to
    // load again and warns again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTest::ignoreMessage(QtWarningMsg, warning);
        QCOMPARE(registry.plugin(QStringLiteral("broken")), nullptr);
    }
}

void TestPluginRegistry::refusedLoads_data()
{
    QTest::addColumn<QJsonObject>("criteria");
    QTest::addColumn<QString>("name"); // requested by name when set, else `path` by path
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("warning");

    const QString from = QStringLiteral(" from ");
    QTest::newRow("type with capital") << QJsonObject() << QString() << fixture(Fixtures::capital)
                                       << "Tried to load plugin \"capital\" from " + quoted(fixture(Fixtures::capital))
            + " which does not match type test";
    // A file that isn't a library has no metadata, so the warning gives its name as "".
    QTest::newRow("no plug-in") << QJsonObject() << QString() << fixture(Fixtures::notes)
                                << "Tried to load plugin \"\" from " + quoted(fixture(Fixtures::notes))
            + " which does not match type test";
    QTest::newRow("library without metadata") << QJsonObject() << QString() << fixture(Fixtures::plainLibrary)
                                              << "Tried to load plugin \"\" from "
            + quoted(fixture(Fixtures::plainLibrary)) + " which does not match type test";
    // twin's flavour is sour, so criteria asking for sweet refuse it even when it is loaded by
    // path.
    QTest::newRow("unmet criteria") << json(R"({"quilt-test-flavour": "sweet"})") << QString()
                                    << fixture(Fixtures::twinA)
                                    << "Tried to load plugin \"twin\" from " + quoted(fixture(Fixtures::twinA))
            + " which does not match metadata criteria: "
              "QJsonObject({\"quilt-test-flavour\":\"sweet\"})";
    // Loading by path and by name give the same refusal for a plug-in whose object is not a
    // TestPlugin.
    QTest::newRow("wrong class by path") << QJsonObject() << QString() << fixture(Fixtures::wrongClass)
                                         << "Tried to load plugin \"wrongclass\" from "
            + quoted(fixture(Fixtures::wrongClass)) + " which does not implement QuiltTest::TestPlugin";
    QTest::newRow("wrong class by name") << QJsonObject() << QStringLiteral("wrongclass")
                                         << fixture(Fixtures::wrongClass)
                                         << "Tried to load plugin \"wrongclass\" from "
            + quoted(fixture(Fixtures::wrongClass)) + " which does not implement QuiltTest::TestPlugin";
}

void TestPluginRegistry::refusedLoads()
{
    QFETCH(QJsonObject, criteria);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, warning);

    Registry registry(QStringLiteral("test"), criteria);
    // A refusal is not remembered: every attempt is refused again, aloud.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // An empty name means loading by path, and a set name means asking by name.
        TestPlugin* plugin = name.isEmpty() ? registry.load(path.toStdString()) : registry.plugin(name);
        QCOMPARE(plugin, nullptr);
    }
}

void TestPluginRegistry::castAgainstInterface()
{
    // The object that the test interface refuses is a sound plug-in of the
    // base class: the check is against the registry's interface alone.
    Quilt::PluginRegistry<Quilt::Plugin> registry(QStringLiteral("test"), QJsonObject());
    // With the base interface, wrongclass loads, so the refusal elsewhere comes from the cast to
    // TestPlugin alone.
    Quilt::Plugin* plugin = registry.plugin(QStringLiteral("wrongclass"));
    QVERIFY(plugin);
    // qobject_cast gives null because the object does not inherit TestPlugin.
    QVERIFY(!qobject_cast<TestPlugin*>(plugin));
    QCOMPARE(plugin->name(), QStringLiteral("wrongclass"));
    QCOMPARE(plugin->path(), std::filesystem::path(Fixtures::wrongClass));
}

void TestPluginRegistry::matchesCriteria_data()
{
    QTest::addColumn<QJsonObject>("criteria");
    QTest::addColumn<QJsonObject>("metadata");
    QTest::addColumn<bool>("matches");

    const QJsonObject plugin = json(R"({"quilt-plugintype": "test", "size": 1, "tags": ["a", "b"]})");
    // Empty metadata never matches, even empty criteria, so an entry without metadata is never
    // accepted.
    QTest::newRow("empty metadata, empty criteria") << QJsonObject() << QJsonObject() << false;
    QTest::newRow("empty metadata") << json(R"({"size": 1})") << QJsonObject() << false;
    // Empty criteria accept any non-empty metadata.
    QTest::newRow("empty criteria") << QJsonObject() << plugin << true;
    QTest::newRow("equal values") << json(R"({"size": 1, "tags": ["a", "b"]})") << plugin << true;
    QTest::newRow("missing key") << json(R"({"colour": "red"})") << plugin << false;
    QTest::newRow("different value") << json(R"({"size": 2})") << plugin << false;
    // Values must be equal in type as well as in value: the number 1 does not match the string
    // "1".
    QTest::newRow("number against string") << json(R"({"size": "1"})") << plugin << false;
    // Arrays compare element by element in order, so [b, a] does not match [a, b].
    QTest::newRow("array order") << json(R"({"tags": ["b", "a"]})") << plugin << false;
    // A null criterion does not match a missing key: the key itself must be present.
    QTest::newRow("null against missing") << json(R"({"colour": null})") << plugin << false;
}

void TestPluginRegistry::matchesCriteria()
{
    QFETCH(QJsonObject, criteria);
    QFETCH(QJsonObject, metadata);
    QFETCH(bool, matches);

    // No library paths, so building the registry scans nothing and matchesCriteria is tested on
    // its own.
    QCoreApplication::setLibraryPaths({});
    const Registry registry(QStringLiteral("test"), criteria);
    QCOMPARE(registry.matchesCriteria(metadata), matches);
}

// Starts a QCoreApplication without a GUI and runs every private slot.
QTEST_GUILESS_MAIN(TestPluginRegistry)
#include "tst_pluginregistry.moc"
