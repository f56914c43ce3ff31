/*
 * Tests PackageHandler, which finds, lists, creates, installs, uninstalls and updates style
 * packages in folders supplied by a PlatformPlugin. FolderPlatform lets each test set the package
 * folders and the install folder, and because the handler holds the same shared platform, later
 * edits to those fields change what its next call sees. init gives each test a fresh temporary XDG
 * tree with root/first (also the install folder) and root/second; packages are written with
 * makePackage. Refusals are checked by taking tree() of the folders before the call and comparing
 * it afterwards, so a failed operation must leave the disk byte for byte as it was. Errors come
 * back as std::error_code values of PackageErrorCategory, built for comparison with code().
 */
#include "inputplugin.h"
#include "packagehandler.h"
#include "platformplugin.h"
#include "stylepackage.h"
#include "testfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Quilt;
using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

using Flag = PackageHandler::OperationFlag;
using Flags = PackageHandler::OperationFlags;

namespace QTest
{
// Lets QCOMPARE print an error_code on mismatch as "category:value message"; QTest frees the
// returned string with delete[], which is why it is made with qstrdup.
template<> char* toString(const std::error_code& code)
{
    return qstrdup((code.category().name() + (':' + std::to_string(code.value())) + ' ' + code.message()).c_str());
}
} // namespace QTest

namespace
{
// Package folders and an install folder chosen by the test.
class FolderPlatform : public PlatformPlugin
{
public:
    QString defaultStyleName() const override { return u"none"_s; }
    QList<fs::path> stylePackagePaths() const override { return folders; }
    fs::path stylePackageInstallPath() const override { return installFolder; }

    // Searched in order: when two folders hold the same id, the earlier folder's package is the
    // one found.
    QList<fs::path> folders;
    fs::path installFolder;
};

fs::path fsPath(const QString& path)
{
    return fs::path(path.toStdString());
}

QString text(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// The input type "testinput" is one the handler accepts, unlike "nosuch" in createRefuses. Version
// and hidden are written only when given, so an empty version means the key is absent, not an
// empty string.
QByteArray metadata(const QString& id, const QString& version = QString(), bool hidden = false)
{
    QJsonObject object { { u"input-type"_s, u"testinput"_s }, { u"name"_s, id } };
    if (!version.isEmpty()) {
        object.insert(u"version"_s, version);
    }
    if (hidden) {
        object.insert(u"hidden"_s, true);
    }
    return QJsonDocument(object).toJson();
}

// A valid package of the test input type.
QString makePackage(const QString& folder, const QString& id, const QString& version = QString(), bool hidden = false)
{
    // Returns the folder of the new package; callers treat an empty result as a failure to write
    // it. Folders in these tests that have only contents/ and no metadata stand for incomplete
    // packages.
    return QuiltTest::writePackage(folder, id, metadata(id, version, hidden),
                                   { { u"contents/rules.txt"_s, "Button layout.width=1\n" } });
}

// Gives the full error_code, value and category, so comparisons also fail when the same number
// comes from another category.
std::error_code code(PackageHandler::Error error)
{
    return PackageHandler::PackageErrorCategory::make_package_error(error);
}

// Every file below a folder with its contents, links as "-> target".
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> result;
    std::error_code error;
    // The error_code overloads stop the walk instead of throwing, so a missing folder gives an
    // empty map. Keys are relative to the folder, so trees in two places compare equal when their
    // contents match.
    for (auto it = fs::recursive_directory_iterator(fsPath(folder), error); !error && it != fs::end(it);
         it.increment(error)) {
        const QString relative = text(it->path().lexically_relative(fsPath(folder)));
        // Checked before is_regular_file, which follows links; the iterator does not follow
        // directory links by default, so a link is recorded by its target text and never walked.
        if (it->is_symlink()) {
            result.insert(relative, "-> " + QByteArray::fromStdString(fs::read_symlink(it->path()).string()));
        } else if (it->is_regular_file()) {
            QFile file(text(it->path()));
            // An unreadable file shows as "?" so it still differs from an empty one.
            result.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
        } else {
            result.insert(relative, "<dir>");
        }
    }
    return result;
}

// Paths are made relative to root and sorted, so the result does not depend on the order in which
// the handler scans its folders.
QStringList listing(const QList<StylePackage>& packages, const QString& root)
{
    QStringList result;
    for (const StylePackage& package : packages) {
        result.append(QDir(root).relativeFilePath(text(package.path())));
    }
    result.sort();
    return result;
}

// Makes writes past `bytes` fail, as on a full disk, for the life of the
// object: even root is held to the limit.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that a write past RLIMIT_FSIZE fails with an error instead of killing
    // the test process. Only the soft limit is lowered, which lets the destructor raise it back to
    // the saved value.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the signal disposition, so no write in between can trigger
        // SIGXFSZ with its default action.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};
} // namespace

class tst_PackageHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void errorCategory_data();
    void errorCategory();
    void package_data();
    void package();
    void allPackages_data();
    void allPackages();
    void allPackagesSkipsWhatItCannotRead();

    void createWritesMetadata();
    void createRefuses_data();
    void createRefuses();
    void createReportsFullDisk();

    void install();
    void installRefuses();
    void installCopiesLinksAsLinks();
    void uninstall_data();
    void uninstall();

    void update_data();
    void update();
    void updateFromTheInstalledPackage_data();
    void updateFromTheInstalledPackage();
    void updateKeepsInstalledOnFailure();
    void updateFromAnotherFolder();
    void leftoversOfAnUpdate();
    void transientNames_data();
    void transientNames();
    void unknownNameIsNamed_data();
    void unknownNameIsNamed();

private:
    QString folder(const QString& name) const { return m_root + u'/' + name; }
    // Two package folders, "first" (also the install folder) and "second".
    void useFolders(const QStringList& names = { u"first"_s, u"second"_s });

    std::unique_ptr<QuiltTest::TemporaryXdg> m_xdg;
    QString m_root;
    std::shared_ptr<FolderPlatform> m_platform;
    std::unique_ptr<PackageHandler> m_handler;
};

void tst_PackageHandler::init()
{
    // Each test gets its own temporary tree, so packages and leftovers of one test never reach
    // another.
    m_xdg = std::make_unique<QuiltTest::TemporaryXdg>();
    QVERIFY(m_xdg->isValid());
    m_root = m_xdg->path() + u"/root"_s;
    QVERIFY(QDir().mkpath(m_root));
    m_platform = std::make_shared<FolderPlatform>();
    // The handler gets the shared platform, so tests that change folders or installFolder
    // afterwards affect the handler's next call.
    m_handler = std::make_unique<PackageHandler>(m_platform);
    useFolders();
}

void tst_PackageHandler::cleanup()
{
    // Released in reverse order of creation: the handler first, the temporary tree last.
    m_handler.reset();
    m_platform.reset();
    m_xdg.reset();
}

void tst_PackageHandler::useFolders(const QStringList& names)
{
    m_platform->folders.clear();
    for (const QString& name : names) {
        QDir().mkpath(folder(name));
        m_platform->folders.append(fsPath(folder(name)));
    }
    // The first name's folder becomes the install folder; with an empty list value(0) gives an
    // empty name, and the install folder becomes m_root with a trailing slash.
    m_platform->installFolder = fsPath(folder(names.value(0)));
}

void tst_PackageHandler::errorCategory_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("condition"); // generic, or -1: the value in the category

    QTest::newRow("1") << 1 << "An invalid package was provided" << int(std::errc::invalid_argument);
    QTest::newRow("2") << 2 << "The package is already installed" << int(std::errc::file_exists);
    QTest::newRow("3") << 3 << "The package is not installed" << int(std::errc::no_such_file_or_directory);
    QTest::newRow("4") << 4 << "The package is not an update" << int(std::errc::operation_not_supported);
    QTest::newRow("5") << 5 << "The package already exists" << int(std::errc::file_exists);
    QTest::newRow("6") << 6 << "The package uses an unknown input type" << int(std::errc::protocol_not_supported);
    QTest::newRow("7") << 7 << "Unknown Error" << -1;
    QTest::newRow("0") << 0 << "Unknown Error" << -1;
}

void tst_PackageHandler::errorCategory()
{
    QFETCH(int, value);
    QFETCH(QString, message);
    QFETCH(int, condition);

    const auto& category = PackageHandler::PackageErrorCategory::instance();
    // instance() must return the same object each time: error_code equality compares categories by
    // address, so a second instance would make equal codes unequal.
    QCOMPARE(&category, &PackageHandler::PackageErrorCategory::instance());
    QCOMPARE(QLatin1StringView(category.name()), "package_error"_L1);
    QCOMPARE(QString::fromStdString(category.message(value)), message);

    // Values 1 to 6 map to generic errc conditions; any other value, 0 and 7 here, maps to a
    // condition of the package category itself.
    const std::error_condition expected = condition < 0 ? std::error_condition(value, category)
                                                        : std::error_condition(condition, std::generic_category());
    QVERIFY(category.default_error_condition(value) == expected);
    // Comparing an error_code with an error_condition goes through the category's mapping, so this
    // checks that the mapping above is what comparisons use.
    QVERIFY(std::error_code(value, category) == expected);

    const std::error_code made = code(PackageHandler::Error(value));
    QCOMPARE(made.value(), value);
    QCOMPARE(&made.category(), &category);
}

void tst_PackageHandler::package_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // below the root; empty: error 1

    QTest::newRow("in the first folder") << "one"
                                         << "first/one";
    QTest::newRow("earlier folder wins") << "both"
                                         << "first/both";
    QTest::newRow("invalid one does not hide a valid one") << "later"
                                                           << "second/later";
    QTest::newRow("incomplete only") << "incomplete"
                                     << "";
    QTest::newRow("unknown") << "nosuch"
                             << "";
    QTest::newRow("case matters") << "ONE"
                                  << "";
    // Names that are no single plain folder name reach outside the package
    // folders, or the package folder itself, each a valid package here.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("dot dot") << ".."
                             << "";
    QTest::newRow("parent's sibling") << "../outside"
                                      << "";
    QTest::newRow("absolute") << "/outside"
                              << "";
    QTest::newRow("nested") << "nest/inner"
                            << "";
    QTest::newRow("trailing slash") << "one/"
                                    << "";
    // The _s literal keeps the embedded NUL, so the name is "one", a NUL and "x"; it must not be
    // taken as "one".
    QTest::newRow("NUL") << u"one\0x"_s << "";
}

// The setup plants a valid package wherever an escaping name could lead: inside first/nest, at
// root/outside, at root itself and at root/first. A name that is not rejected would then find
// something valid and fail the "expected empty" rows.
void tst_PackageHandler::package()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QVERIFY(!makePackage(folder(u"first"_s), u"one"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"first"_s), u"both"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"second"_s), u"both"_s).isEmpty());
    // first/later exists but is incomplete, so the lookup must go on to the valid second/later
    // instead of stopping at the first folder with that name.
    QVERIFY(QDir().mkpath(folder(u"first/later/contents"_s)));
    QVERIFY(!makePackage(folder(u"second"_s), u"later"_s).isEmpty());
    QVERIFY(QDir().mkpath(folder(u"first/incomplete/contents"_s)));
    QVERIFY(!makePackage(folder(u"first/nest"_s), u"inner"_s).isEmpty());
    QVERIFY(!makePackage(m_root, u"outside"_s).isEmpty());
    // The root, parent of both folders, and the first folder are packages too.
    QVERIFY(!makePackage(m_xdg->path(), u"root"_s).isEmpty());
    QVERIFY(!makePackage(m_root, u"first"_s).isEmpty());
    // Absolute names are put below m_root, so "/outside" points at the real package at
    // root/outside and not at the filesystem root.
    if (name.startsWith(u'/')) {
        name = m_root + name;
    }

    const StylePackage found = m_handler->package(name);
    if (expected.isEmpty()) {
        // Every refused or unknown name is reported as error 1, the value that errorCategory ties
        // to an invalid package.
        QCOMPARE(found.error(), 1);
        QVERIFY(!found.isValid());
    } else {
        QVERIFY(found.isValid());
        QCOMPARE(found.path(), fsPath(folder(expected)));
    }
}

void tst_PackageHandler::allPackages_data()
{
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<QStringList>("expected");

    // Without IncludeHidden, first/shadowed and first/hiddenonly are dropped, so second/shadowed
    // is the one listed for its id.
    QTest::newRow("visible") << Flags()
                             << QStringList { "first/both", "first/plain", "second/shadowed", "second/solo" };
    // With IncludeHidden, the hidden first/shadowed comes back and, being in the earlier folder,
    // wins over second/shadowed.
    QTest::newRow("hidden too") << Flags(Flag::IncludeHidden)
                                << QStringList { "first/both", "first/hiddenonly", "first/plain", "first/shadowed",
                                                 "second/solo" };
}

void tst_PackageHandler::allPackages()
{
    QFETCH(Flags, flags);
    QFETCH(QStringList, expected);

    QVERIFY(!makePackage(folder(u"first"_s), u"plain"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"first"_s), u"both"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"second"_s), u"both"_s).isEmpty());
    // A hidden package gives way to a visible one of its id further on.
    QVERIFY(!makePackage(folder(u"first"_s), u"shadowed"_s, QString(), true).isEmpty());
    QVERIFY(!makePackage(folder(u"second"_s), u"shadowed"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"first"_s), u"hiddenonly"_s, QString(), true).isEmpty());
    QVERIFY(!makePackage(folder(u"second"_s), u"solo"_s).isEmpty());
    // An incomplete folder is never listed, whatever the flags.
    QVERIFY(QDir().mkpath(folder(u"first/incomplete/contents"_s)));

    QCOMPARE(listing(m_handler->allPackages(flags), m_root), expected);
}

void tst_PackageHandler::allPackagesSkipsWhatItCannotRead()
{
    // A file where a folder is expected, a folder that does not exist, and in
    // a readable folder a file, a dangling link and a link to a package.
    QVERIFY(QuiltTest::writeFile(folder(u"file"_s), "not a folder"));
    // The unreadable entries come first, so the listing must go past them and still read the first
    // folder.
    m_platform->folders = { fsPath(folder(u"file"_s)), fsPath(folder(u"missing"_s)), fsPath(folder(u"first"_s)) };
    QVERIFY(QuiltTest::writeFile(folder(u"first/stray.txt"_s), "x"));
    QVERIFY(QFile::link(folder(u"nowhere"_s), folder(u"first/dangling"_s)));
    QVERIFY(!makePackage(m_root, u"elsewhere"_s).isEmpty());
    QVERIFY(QFile::link(folder(u"elsewhere"_s), folder(u"first/linked"_s)));
    QVERIFY(!makePackage(folder(u"first"_s), u"real"_s).isEmpty());

    // The link to a package is listed under the link's path, not its target; the stray file and
    // the dangling link are skipped.
    QCOMPARE(listing(m_handler->allPackages(), m_root), (QStringList { "first/linked", "first/real" }));
}

void tst_PackageHandler::createWritesMetadata()
{
    PackageHandler::CreateInfo info;
    info.path = fsPath(folder(u"new/deeper/made"_s));
    info.inputType = u"testinput"_s;
    info.name = u"Say \"hi\" \\ bye"_s;
    info.description = u"line\nbreak\ttab"_s;
    info.version = u"1.2"_s;
    info.url = QUrl(u"https://example.org/style?q=1"_s);
    info.authors = { u"Ann \"A\""_s, u"B\\ob"_s };

    StylePackage package;
    // Set to an error first, so the check below shows that create clears it on success.
    std::error_code error = std::make_error_code(std::errc::io_error);
    QVERIFY(m_handler->create(package, info, error));
    QVERIFY(!error);
    QCOMPARE(package.path(), info.path);
    QVERIFY(package.isValid());
    QVERIFY(QFileInfo(folder(u"new/deeper/made/contents/rules.txt"_s)).isFile());

    QFile file(folder(u"new/deeper/made/metadata.json"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(written,
             "{\n"
             "    \"input-type\": \"testinput\",\n"
             "    \"name\": \"Say \\\"hi\\\" \\\\ bye\",\n"
             "    \"description\": \"line\\nbreak\\u0009tab\",\n"
             "    \"version\": \"1.2\",\n"
             "    \"url\": \"https://example.org/style?q=1\",\n"
             "    \"authors\": [\n"
             "        \"Ann \\\"A\\\"\",\n"
             "        \"B\\\\ob\"\n"
             "    ]\n"
             "}\n");
    QCOMPARE(package.name(), info.name);
    QCOMPARE(package.description(), info.description);
    QCOMPARE(package.authors(), info.authors);
    QCOMPARE(package.url(), info.url);

    // The bare minimum: an empty name is still written, nothing else is.
    PackageHandler::CreateInfo bare;
    bare.path = fsPath(folder(u"bare"_s));
    bare.inputType = u"testinput"_s;
    // The same package and error are reused: a successful create overwrites both.
    QVERIFY(m_handler->create(package, bare, error));
    QFile bareFile(folder(u"bare/metadata.json"_s));
    QVERIFY(bareFile.open(QIODevice::ReadOnly));
    QCOMPARE(bareFile.readAll(), "{\n    \"input-type\": \"testinput\",\n    \"name\": \"\"\n}\n");
}

void tst_PackageHandler::createRefuses_data()
{
    // An empty occupant means nothing is at the path, which is the only way to reach the
    // input-type check.
    QTest::addColumn<QString>("occupant"); // what lies at the path: "", "folder", "file", "dangling"
    QTest::addColumn<QString>("inputType");
    QTest::addColumn<int>("error");

    QTest::newRow("existing folder") << "folder"
                                     << "testinput" << int(PackageHandler::AlreadyExists);
    QTest::newRow("existing file") << "file"
                                   << "testinput" << int(PackageHandler::AlreadyExists);
    QTest::newRow("dangling link") << "dangling"
                                   << "testinput" << int(PackageHandler::AlreadyExists);
    QTest::newRow("unknown input type") << ""
                                        << "nosuch" << int(PackageHandler::UnknownInputType);
}

void tst_PackageHandler::createRefuses()
{
    QFETCH(QString, occupant);
    QFETCH(QString, inputType);
    QFETCH(int, error);

    const QString path = folder(u"target"_s);
    if (occupant == "folder"_L1) {
        QVERIFY(QuiltTest::writeFile(path + u"/keep.txt"_s, "kept"));
    } else if (occupant == "file"_L1) {
        QVERIFY(QuiltTest::writeFile(path, "kept"));
    } else if (occupant == "dangling"_L1) {
        QVERIFY(QFile::link(folder(u"nowhere"_s), path));
    }
    // Taken after placing the occupant, so the comparison below checks that create added nothing
    // and changed nothing.
    const QMap<QString, QByteArray> before = tree(m_root);

    PackageHandler::CreateInfo info;
    info.path = fsPath(path);
    info.inputType = inputType;
    StylePackage package;
    std::error_code result;
    QVERIFY(!m_handler->create(package, info, result));
    QCOMPARE(result, code(PackageHandler::Error(error)));
    QCOMPARE(QString::fromStdString(result.message()),
             error == PackageHandler::AlreadyExists ? u"The package already exists"_s
                                                    : u"The package uses an unknown input type"_s);
    // On failure the output package is left without a path.
    QVERIFY(package.path().empty());

    // The input type is checked only after contents/ was made, so that folder stays; an existing
    // occupant, even a dangling link whose target does not exist, stops create before it writes
    // anything.
    if (occupant.isEmpty()) {
        // The folders made before the input type was asked for stay.
        QCOMPARE(tree(path), (QMap<QString, QByteArray> { { u"contents"_s, "<dir>" } }));
    } else {
        QCOMPARE(tree(m_root), before);
    }
}

void tst_PackageHandler::createReportsFullDisk()
{
    PackageHandler::CreateInfo info;
    info.inputType = u"testinput"_s;
    info.name = u"A name long enough to pass the limit"_s;
    StylePackage package;
    std::error_code error;

    // A file where a parent folder is expected.
    QVERIFY(QuiltTest::writeFile(folder(u"blocker"_s), "x"));
    info.path = fsPath(folder(u"blocker/made"_s));
    QVERIFY(!m_handler->create(package, info, error));
    // Compared with the generic condition, since the exact value comes from the operating system.
    QVERIFY(error == std::errc::not_a_directory);

    info.path = fsPath(folder(u"made"_s));
    {
        // 16 bytes is less than the metadata, which holds the long name, so the write fails part
        // way; the limit ends with the scope, before the result is checked.
        const FileSizeLimit limit(16);
        QVERIFY(!m_handler->create(package, info, error));
    }
    // The failed write is reported as io_error.
    QCOMPARE(error, std::make_error_code(std::errc::io_error));
    QVERIFY(package.path().empty());
}

void tst_PackageHandler::install()
{
    const QString source = makePackage(m_root, u"fresh"_s, u"1"_s);
    QVERIFY(QuiltTest::writeFile(source + u"/contents/deep/er/file.txt"_s, "deep"));
    // Set beforehand so the check below shows that a successful install clears it.
    std::error_code error = std::make_error_code(std::errc::io_error);
    QVERIFY(m_handler->install(StylePackage(fsPath(source)), error));
    QVERIFY(!error);
    // The package is copied into the install folder under its source folder's name, with every
    // file and its contents the same.
    QCOMPARE(tree(folder(u"first/fresh"_s)), tree(source));
    QCOMPARE(m_handler->package(u"fresh"_s).path(), fsPath(folder(u"first/fresh"_s)));

    // The install folder and its parents are made when missing.
    m_platform->installFolder = fsPath(folder(u"new/install"_s));
    QVERIFY(m_handler->install(StylePackage(fsPath(source)), error));
    QCOMPARE(tree(folder(u"new/install/fresh"_s)), tree(source));

    // The package folder may be reached through a link; its contents are
    // copied, not the link.
    QVERIFY(QFile::link(source, folder(u"alias"_s)));
    m_platform->installFolder = fsPath(folder(u"third"_s));
    QVERIFY(m_handler->install(StylePackage(fsPath(folder(u"alias"_s))), error));
    // The package is copied under the link's name as a real folder.
    QVERIFY(!QFileInfo(folder(u"third/alias"_s)).isSymLink());
    QCOMPARE(tree(folder(u"third/alias"_s)), tree(source));
}

void tst_PackageHandler::installRefuses()
{
    std::error_code error;
    // A path with no package is refused as invalid before anything is copied.
    QVERIFY(!m_handler->install(StylePackage(fsPath(folder(u"nowhere"_s))), error));
    QCOMPARE(error, code(PackageHandler::InvalidPackage));

    const QString installed = makePackage(folder(u"first"_s), u"there"_s);
    // The source already lies in a package folder, so it counts as installed.
    QVERIFY(!m_handler->install(StylePackage(fsPath(installed)), error));
    QCOMPARE(error, code(PackageHandler::AlreadyInstalled));
    QCOMPARE(QString::fromStdString(error.message()), u"The package is already installed"_s);

    // A trailing separator leaves no folder name to install under.
    const QString source = makePackage(m_root, u"source"_s);
    QVERIFY(!m_handler->install(StylePackage(fsPath(source + u'/')), error));
    QCOMPARE(error, code(PackageHandler::InvalidPackage));

    // An install folder inside the package would be copied into itself.
    m_platform->installFolder = fsPath(source + u"/contents/styles"_s);
    QVERIFY(!m_handler->install(StylePackage(fsPath(source)), error));
    QCOMPARE(error, code(PackageHandler::InvalidPackage));
    // The refusal comes before any folder is made: the install folder inside the package was never
    // created.
    QVERIFY(!QFileInfo::exists(source + u"/contents/styles"_s));

    // A file where the install folder is expected.
    QVERIFY(QuiltTest::writeFile(folder(u"blocked"_s), "x"));
    m_platform->installFolder = fsPath(folder(u"blocked/styles"_s));
    QVERIFY(!m_handler->install(StylePackage(fsPath(source)), error));
    // Checked against the generic condition, whose exact value comes from the operating system.
    QVERIFY(error == std::errc::not_a_directory);
}

void tst_PackageHandler::installCopiesLinksAsLinks()
{
    const QString source = makePackage(m_root, u"linked"_s);
    QVERIFY(QuiltTest::writeFile(folder(u"secret/data.txt"_s), "outside"));
    // A link to an ancestor would recurse without end; a link outside would
    // pull in foreign content.
    fs::create_directory_symlink("..", fsPath(source + u"/contents/loop"_s));
    fs::create_directory_symlink(fsPath(folder(u"secret"_s)), fsPath(source + u"/contents/outside"_s));
    fs::create_symlink("rules.txt", fsPath(source + u"/contents/alias.txt"_s));

    std::error_code error;
    QVERIFY(m_handler->install(StylePackage(fsPath(source)), error));
    QVERIFY(!error);
    const QString target = folder(u"first/linked/contents/"_s);
    QVERIFY(QFileInfo(target + u"loop"_s).isSymLink());
    QVERIFY(QFileInfo(target + u"outside"_s).isSymLink());
    QVERIFY(QFileInfo(target + u"alias.txt"_s).isSymLink());
    // tree records link targets as text, so equal trees show each link was copied as the same
    // link, relative target included.
    QCOMPARE(tree(folder(u"first/linked"_s)), tree(source));
}

void tst_PackageHandler::uninstall_data()
{
    QTest::addColumn<QString>("path"); // below the root
    QTest::addColumn<int>("error"); // 0: removed

    QTest::newRow("installed") << "first/gone" << 0;
    QTest::newRow("in the second folder") << "second/gone" << 0;
    // root/gone has the same id as first/gone but is not in a package folder, so it is not the
    // installed package and must not cause first/gone to be removed.
    QTest::newRow("outside, same id installed") << "gone" << int(PackageHandler::NotInstalled);
    QTest::newRow("invalid") << "first/nosuch" << int(PackageHandler::InvalidPackage);
    // "first/." has the package folder "first" as its parent and names that
    // folder itself, here a valid package.
    QTest::newRow("package folder itself") << "first/." << int(PackageHandler::InvalidPackage);
    // A trailing separator leaves no folder name, as in installRefuses.
    QTest::newRow("trailing separator") << "first/gone/" << int(PackageHandler::InvalidPackage);
}

void tst_PackageHandler::uninstall()
{
    QFETCH(QString, path);
    QFETCH(int, error);

    QVERIFY(!makePackage(folder(u"first"_s), u"gone"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"second"_s), u"gone"_s).isEmpty());
    QVERIFY(!makePackage(m_root, u"gone"_s).isEmpty());
    // root/first is a valid package, so "first/." really names a package and must be refused for
    // where it is, not for being invalid.
    QVERIFY(!makePackage(m_root, u"first"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"first"_s), u"bystander"_s).isEmpty());
    const QMap<QString, QByteArray> before = tree(m_root);

    // Preset so a successful uninstall must clear it.
    std::error_code result = std::make_error_code(std::errc::io_error);
    const bool removed = m_handler->uninstall(StylePackage(fsPath(folder(path))), result);
    QCOMPARE(removed, error == 0);
    if (error == 0) {
        QVERIFY(!result);
        QVERIFY(!QFileInfo::exists(folder(path)));
        // Removing one package leaves the others in the same folder alone.
        QVERIFY(QFileInfo::exists(folder(u"first/bystander/metadata.json"_s)));
    } else {
        QCOMPARE(result, code(PackageHandler::Error(error)));
        QCOMPARE(tree(m_root), before);
    }
}

void tst_PackageHandler::update_data()
{
    QTest::addColumn<QString>("installedVersion"); // empty: none installed
    QTest::addColumn<QString>("newVersion");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<int>("error"); // 0: replaced

    QTest::newRow("newer") << "1.0"
                           << "1.1" << Flags() << 0;
    // Any differing version is accepted, older as well as newer.
    QTest::newRow("older") << "2.0"
                           << "1.0" << Flags() << 0;
    QTest::newRow("same") << "1.0"
                          << "1.0" << Flags() << int(PackageHandler::NotAnUpdate);
    QTest::newRow("both without version") << ""
                                          << "" << Flags() << int(PackageHandler::NotAnUpdate);
    // Versions are compared with case, so "1.0a" and "1.0A" differ.
    QTest::newRow("case differs") << "1.0a"
                                  << "1.0A" << Flags() << 0;
    QTest::newRow("same, forced") << "1.0"
                                  << "1.0" << Flags(Flag::SkipVersionCheck) << 0;
    // "-" means no package of this id is installed at all.
    QTest::newRow("not installed") << "-"
                                   << "1.0" << Flags() << int(PackageHandler::NotInstalled);
}

void tst_PackageHandler::update()
{
    QFETCH(QString, installedVersion);
    QFETCH(QString, newVersion);
    QFETCH(Flags, flags);
    QFETCH(int, error);

    if (installedVersion != "-"_L1) {
        const QString installed = makePackage(folder(u"first"_s), u"style"_s, installedVersion);
        QVERIFY(QuiltTest::writeFile(installed + u"/contents/old-only.txt"_s, "old"));
    }
    const QString source = makePackage(m_root, u"style"_s, newVersion);
    // The new contents differ from the installed ones, so the tree comparison shows the files
    // really were replaced.
    QVERIFY(QuiltTest::writeFile(source + u"/contents/rules.txt"_s, "Window layout.width=2\n"));
    // Snapshot of the whole install folder, including old-only.txt, which must survive a refused
    // update.
    const QMap<QString, QByteArray> before = tree(folder(u"first"_s));

    std::error_code result = std::make_error_code(std::errc::io_error);
    const bool updated = m_handler->update(StylePackage(fsPath(source)), result, flags);
    QCOMPARE(updated, error == 0);
    if (error == 0) {
        QVERIFY(!result);
        QCOMPARE(tree(folder(u"first/style"_s)), tree(source));
        QCOMPARE(m_handler->package(u"style"_s).version(), newVersion);
        // Nothing left over beside the package.
        QCOMPARE(QDir(folder(u"first"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList { u"style"_s });
    } else {
        QCOMPARE(result, code(PackageHandler::Error(error)));
        QCOMPARE(tree(folder(u"first"_s)), before);
    }
}

void tst_PackageHandler::updateFromTheInstalledPackage_data()
{
    QTest::addColumn<QString>("source"); // below the installed package
    QTest::addColumn<int>("error");

    QTest::newRow("itself") << "" << int(PackageHandler::AlreadyInstalled);
    QTest::newRow("inside it") << "/contents/copy/style" << int(PackageHandler::InvalidPackage);
}

void tst_PackageHandler::updateFromTheInstalledPackage()
{
    QFETCH(QString, source);
    QFETCH(int, error);

    const QString installed = makePackage(folder(u"first"_s), u"style"_s, u"1"_s);
    if (!source.isEmpty()) {
        // QFileInfo::path gives the parent folder, so the version 2 package is written at
        // contents/copy/style inside the installed package.
        QVERIFY(!makePackage(QFileInfo(installed + source).path(), u"style"_s, u"2"_s).isEmpty());
    }
    const QMap<QString, QByteArray> before = tree(folder(u"first"_s));

    // Also through a link of the same name, which names the same folder
    // differently.
    QVERIFY(QDir().mkpath(folder(u"alias"_s)));
    QVERIFY(QFile::link(installed, folder(u"alias/style"_s)));
    // Each source is tried both directly and through a link named like the package, so the check
    // must compare the folders, not the path text.
    for (const QString& path : { installed + source, folder(u"alias/style"_s) + source }) {
        std::error_code result;
        // SkipVersionCheck makes sure these updates are refused for where the source lies, not for
        // its version.
        QVERIFY2(!m_handler->update(StylePackage(fsPath(path)), result, Flag::SkipVersionCheck), qPrintable(path));
        QCOMPARE(result, code(PackageHandler::Error(error)));
        QCOMPARE(tree(folder(u"first"_s)), before);
    }
}

void tst_PackageHandler::updateKeepsInstalledOnFailure()
{
    const QString installed = makePackage(folder(u"first"_s), u"style"_s, u"1"_s);
    const QMap<QString, QByteArray> before = tree(folder(u"first"_s));

    // A FIFO cannot be copied: the copy fails half-way.
    const QString source = makePackage(m_root, u"style"_s, u"2"_s);
    QVERIFY(QuiltTest::writeFile(source + u"/contents/a.txt"_s, "a"));
    // copy cannot copy a FIFO, so the update fails after a.txt may already have been copied.
    QCOMPARE(mkfifo(QFile::encodeName(source + u"/contents/pipe"_s).constData(), 0600), 0);

    std::error_code error;
    QVERIFY(!m_handler->update(StylePackage(fsPath(source)), error));
    QVERIFY(error);
    // The installed package and its folder are exactly as before: the partial copy was not left
    // next to them.
    QCOMPARE(tree(folder(u"first"_s)), before);
    QCOMPARE(m_handler->package(u"style"_s).version(), u"1"_s);
}

void tst_PackageHandler::updateFromAnotherFolder()
{
    // Installed in the second folder: removed from there, installed into the
    // install folder.
    QVERIFY(!makePackage(folder(u"second"_s), u"style"_s, u"1"_s).isEmpty());
    const QString source = makePackage(m_root, u"style"_s, u"2"_s);
    std::error_code error;
    QVERIFY(m_handler->update(StylePackage(fsPath(source)), error));
    QVERIFY(!error);
    QVERIFY(!QFileInfo::exists(folder(u"second/style"_s)));
    // The second folder is left empty, with no leftovers of the update.
    QCOMPARE(QDir(folder(u"second"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(m_handler->package(u"style"_s).path(), fsPath(folder(u"first/style"_s)));

    // An incomplete folder of that name in the install folder is in the way:
    // nothing changes.
    QVERIFY(QDir().mkpath(folder(u"first/other/contents"_s)));
    QVERIFY(!makePackage(folder(u"second"_s), u"other"_s, u"1"_s).isEmpty());
    const QString next = makePackage(m_root, u"other"_s, u"2"_s);
    const QMap<QString, QByteArray> before = tree(m_root);
    QVERIFY(!m_handler->update(StylePackage(fsPath(next)), error));
    // Reported as already installed; the package in the second folder is kept.
    QCOMPARE(error, code(PackageHandler::AlreadyInstalled));
    QCOMPARE(tree(m_root), before);
}

void tst_PackageHandler::leftoversOfAnUpdate()
{
    // What an update that was cut off leaves: a copy on its way in and the
    // old package set aside, both complete packages. Neither is listed or
    // found by name; the next update of that id clears them, and only them.
    QVERIFY(!makePackage(folder(u"first"_s), u"style"_s, u"1"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"first"_s), u".style.new-1a2b"_s, u"2"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"first"_s), u".style.old-3c4d"_s, u"0"_s).isEmpty());
    QVERIFY(!makePackage(folder(u"first"_s), u".other.new-5e6f"_s, u"2"_s).isEmpty());
    // Transient folders are not listed, even with hidden packages included.
    QCOMPARE(listing(m_handler->allPackages(Flag::IncludeHidden), m_root), QStringList { u"first/style"_s });
    // Nor can one be found by its folder name: the lookup gives error 1.
    QCOMPARE(m_handler->package(u".style.new-1a2b"_s).error(), 1);

    const QString source = makePackage(m_root, u"style"_s, u"3"_s);
    std::error_code error;
    QVERIFY(m_handler->update(StylePackage(fsPath(source)), error));
    QVERIFY(!error);
    QCOMPARE(QDir(folder(u"first"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList { u".other.new-5e6f"_s, u"style"_s }));
    QCOMPARE(m_handler->package(u"style"_s).version(), u"3"_s);
}

void tst_PackageHandler::transientNames_data()
{
    // Per the rows: a leading dot, an id that is not empty and may hold dots, then ".new-" or
    // ".old-" and at least one lowercase letter or digit; where several suffixes follow each
    // other, the last one decides.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("transient");
    QTest::newRow("on its way in") << u".style.new-1a2b"_s << true;
    QTest::newRow("set aside") << u".style.old-9"_s << true;
    QTest::newRow("id with dots") << u".a.b.new-x0"_s << true;
    QTest::newRow("last suffix counts") << u".style.new-1a.old-2"_s << true;
    QTest::newRow("no id") << u".new-1a"_s << false;
    QTest::newRow("empty id") << u"..new-1a"_s << false;
    QTest::newRow("no suffix") << u".style.new-"_s << false;
    QTest::newRow("capital in suffix") << u".style.new-1A"_s << false;
    QTest::newRow("no leading dot") << u"style.new-1a"_s << false;
    QTest::newRow("other word") << u".style.newer-1a"_s << false;
    QTest::newRow("no dash") << u".style.new"_s << false;
}

// A folder named as an update's transient copy is no package; any other
// name is one.
void tst_PackageHandler::transientNames()
{
    QFETCH(QString, name);
    QFETCH(bool, transient);
    QVERIFY(!makePackage(folder(u"first"_s), name, u"1"_s).isEmpty());
    // Since each row's folder is a complete package, being transient is the only reason it is not
    // found.
    QCOMPARE(m_handler->package(name).isValid(), !transient);
    // A transient folder is left out of the listing, even with IncludeHidden.
    QCOMPARE(listing(m_handler->allPackages(Flag::IncludeHidden), m_root).size(), transient ? 0 : 1);
}

void tst_PackageHandler::unknownNameIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown") << u"nosuch"_s;
    QTest::newRow("refused") << u"styles/."_s;
}

void tst_PackageHandler::unknownNameIsNamed()
{
    QFETCH(QString, name);
    // Static because the handler must be a captureless lambda turned into a plain function
    // pointer, which can reach it only as a variable with static storage.
    static QStringList messages;
    messages.clear();
    // Turns on the debug category where the "not found" message is logged, so the handler sees it.
    QLoggingCategory::setFilterRules(u"quilt.general.debug=true"_s);
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { messages.append(message); });
    const StylePackage found = m_handler->package(name);
    // The previous handler and filter rules are restored before the checks, so a failing QCOMPARE
    // still prints its output.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(found.error(), 1);
    // The message names the package exactly as asked for, including a name that is refused.
    QCOMPARE(messages, QStringList { u"Package \""_s + name + u"\" was not found"_s });
}

QTEST_GUILESS_MAIN(tst_PackageHandler)

#include "tst_packagehandler.moc"
