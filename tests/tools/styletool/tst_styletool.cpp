// quilt-styletool run as a program, command by command: what it prints, what
// it asks, its exit codes and the files it leaves behind.

#include "tarfixture.h"
#include "testfixture.h"
#include "testpluginpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace QuiltTest::Tar;

namespace
{
// Holds what one run of the tool left behind. exitCode stays -1 when the program did not start,
// did not finish within the time limit or crashed, so any row that expects a real exit code then
// fails.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Builds metadata.json text by plain concatenation with no JSON escaping, so name, version and
// inputType must hold no quote or backslash. extra is pasted just before the closing brace and so
// must begin with a comma. For example, metadata("Good", "1.0") gives {"input-type": "testinput",
// "name": "Good", "version": "1.0", "description": "About Good", "license": "MIT", "authors":
// ["Ann", "Bob"]}, which is what inspect later prints field by field.
QByteArray metadata(const QByteArray& name, const QByteArray& version, const QByteArray& inputType = "testinput",
                    const QByteArray& extra = {})
{
    return R"({"input-type": ")" + inputType + R"(", "name": ")" + name + R"(", "version": ")" + version
        + R"(", "description": "About )" + name + R"(", "license": "MIT", "authors": ["Ann", "Bob"])" + extra + "}";
}

// The default file set for writePackage is a single rules file under contents. The norules rows
// show that a testinput package without it is refused as missing required files.
const QMap<QString, QByteArray> Rules { { u"contents/rules.txt"_s, "Button layout.width=4\n" } };

// Gives an empty map when the file cannot be opened, and also when the text is not a JSON object,
// because the null document's object() is empty. A comparison with expected metadata then fails
// rather than crashing.
QVariantMap readMetadata(const QString& package)
{
    QFile file(package + u"/metadata.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

// Gives the C library's text for an errno value. Rows whose exit code is an errno value build
// their expected message from it, because the tool's failure lines end with that text.
QByteArray systemMessage(int number)
{
    return QByteArray(std::strerror(number));
}

// `expected` is compared exactly, or as a prefix when it ends in "...".
bool matches(const QByteArray& actual, const QByteArray& expected)
{
    // A trailing "..." marks a prefix: "Usage: ..." is chopped to "Usage: ", and any output that
    // starts with it matches. Without the marker both sides must be equal byte for byte, so an
    // empty expected value demands empty output.
    if (expected.endsWith("...")) {
        return actual.startsWith(expected.chopped(3));
    }
    return actual == expected;
}

// On failure, prints both texts decoded from UTF-8, so a mismatch in long help output shows what
// came instead.
#define COMPARE_OUTPUT(actual, expected)                                                                               \
    QVERIFY2(                                                                                                          \
        matches(actual, expected),                                                                                     \
        qPrintable(u"\n  actual:   %1\n  expected: %2"_s.arg(QString::fromUtf8(actual), QString::fromUtf8(expected))))
} // namespace

// Every test function gets a fresh temporary XDG tree from init and runs the tool as a child
// process through run. cleanup then checks that the tool left nothing in its TMPDIR or beside the
// tree, and throws the tree away.
class tst_StyleTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once. init and cleanup run around every test function and around every data row of it.
    void initTestCase();
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();

    void createAsks_data();
    void createAsks();
    void createAtEndOfInput_data();
    void createAtEndOfInput();
    void createFailures_data();
    void createFailures();
    void createOutputPathAndInstall_data();
    void createOutputPathAndInstall();
    void createDefaultsToCss();

    void invalidPackages_data();
    void invalidPackages();
    void installListUninstall();
    void installFromPackageFile();
    void update_data();
    void update();
    void inspect_data();
    void inspect();
    void list_data();
    void list();
    void packageMetadataCannotDriveTheTerminal();
    void usageLineNamesTheCommandOnce();

    void packageCommand();
    void packageInstalledIdWins();
    void packageRefusesWhatIsNoFileOrFolder();
    void systemTarReadsOurPackageFile();
    void systemTarPackageFileInstalls();

    void hostilePackageFiles_data();
    void hostilePackageFiles();
    void fileDataThatLooksLikeAHeader();

private:
    // Starts the tool in m_work with a controlled environment, feeds it input and gives it end of
    // input, then collects both streams and the exit code.
    Run run(const QStringList& arguments, const QByteArray& input = {}) const;
    QByteArray expand(QByteArray text) const;
    // Writes a package folder named id under folder and returns its path. Callers treat an empty
    // path as a failure to write it.
    QString writePackage(const QString& folder, const QString& id, const QByteArray& metadata,
                         const QMap<QString, QByteArray>& files = Rules) const
    {
        return QuiltTest::writePackage(folder, id, metadata, files);
    }
    // The user styles folder of the temporary XDG tree, where the tests find what install, update
    // and create --install put down.
    QString installed() const { return m_xdg->stylesFolder(); }
    // Package files go into the tool's working folder, so relative names such as good.quiltstyle
    // resolve there. An empty return means the write failed.
    QString writePackageFile(const QString& name, const QByteArray& contents) const
    {
        const QString path = m_work + u'/' + name;
        return QuiltTest::writeFile(path, contents) ? path : QString();
    }

    // Beside the temporary XDG folders, for what must never be written.
    QTemporaryDir m_outside;
    // Made in init and destroyed in cleanup, so no style or file passes from one row to the next.
    // Runs within a single row share it.
    std::unique_ptr<QuiltTest::TemporaryXdg> m_xdg;
    QString m_work; // the working folder of the tool
    QString m_src; // package folders to install from
    QString m_tmp; // the tool's TMPDIR
    QString m_systemData; // XDG_DATA_DIRS
};

// The folder outside the tree must exist for cleanup's check, and the program path fixed at build
// time must exist because every test runs it.
void tst_StyleTool::initTestCase()
{
    QVERIFY(m_outside.isValid());
    QVERIFY(QFileInfo::exists(QStringLiteral(QUILT_STYLETOOL_PROGRAM)));
}

void tst_StyleTool::init()
{
    // A new tree for each row, so every row starts with no style installed.
    m_xdg = std::make_unique<QuiltTest::TemporaryXdg>();
    QVERIFY(m_xdg->isValid());
    m_work = m_xdg->path() + u"/work"_s;
    m_src = m_xdg->path() + u"/src"_s;
    m_tmp = m_xdg->path() + u"/tmp"_s;
    m_systemData = m_xdg->path() + u"/system"_s;
    // All four folders must exist before the tool runs: it works in m_work, reads system styles
    // below m_systemData, and cleanup lists m_tmp.
    for (const QString& folder : { m_work, m_src, m_tmp, m_systemData }) {
        QVERIFY(QDir().mkpath(folder));
    }
}

void tst_StyleTool::cleanup()
{
    // Whatever a command unpacked went with it.
    const QStringList leftOver = QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(u", "_s)));
    // The tests never write into m_outside themselves. The absolute-name row of
    // hostilePackageFiles aims there, so any entry here means the tool wrote outside the tree.
    QVERIFY(QDir(m_outside.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // Destroying the tree removes every package and file the row wrote.
    m_xdg.reset();
}

Run tst_StyleTool::run(const QStringList& arguments, const QByteArray& input) const
{
    // Starts from the test's own environment minus four variables, so whatever they hold in the
    // calling shell cannot reach the tool and change what is compared.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         { "QUILT_STYLE_NAME", "QUILT_FORCE_PLATFORM", "QUILT_DISABLE_INPUT_PLUGINS", "QT_LOGGING_RULES" }) {
        environment.remove(QString::fromLatin1(name));
    }
    // XDG_DATA_DIRS points at m_systemData, where list finds the system style c-style. TMPDIR
    // sends anything unpacked into m_tmp, where cleanup can see leftovers.
    environment.insert(u"XDG_DATA_DIRS"_s, m_systemData);
    environment.insert(u"TMPDIR"_s, m_tmp);
    // The three fixture library paths, joined with colons, are where the tool looks for plug-ins.
    // They include the testinput and refusinginput input types that the rows name.
    environment.insert(u"QT_PLUGIN_PATH"_s,
                       QStringLiteral("%1:%2:%3")
                           .arg(QString::fromUtf8(QuiltTest::Fixtures::sharedLibraryPath),
                                QString::fromUtf8(QuiltTest::Fixtures::buildLibraryPath),
                                QString::fromUtf8(QuiltTest::Fixtures::refusingLibraryPath)));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_work);
    process.start(QStringLiteral(QUILT_STYLETOOL_PROGRAM), arguments);
    Run result;
    // A failed start returns the default Run, with exitCode -1 and empty output.
    if (!process.waitForStarted()) {
        qWarning() << "quilt-styletool did not start";
        return result;
    }
    // The whole input is written first. closeWriteChannel then gives the tool end of input, which
    // the createAtEndOfInput rows rely on to see the tool stop asking.
    process.write(input);
    // The tool must never wait for more than it is given.
    process.closeWriteChannel();
    // Two minutes at most. A hang or a crash kills the process and returns -1 with empty output,
    // so the caller's checks fail instead of the test blocking.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        qWarning() << "quilt-styletool did not finish:" << process.readAllStandardError();
        process.kill();
        process.waitForFinished();
        return result;
    }
    // Read only after the process has finished, so both streams are complete.
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitCode();
    return result;
}

// %W the working folder, %S the source folder, %I the install folder.
QByteArray tst_StyleTool::expand(QByteArray text) const
{
    // text is taken by value and changed in place. Each token becomes its folder in the local
    // 8-bit encoding, the form in which the tool prints paths; "%S/good" becomes m_src followed by
    // /good.
    return text.replace("%W", QFile::encodeName(m_work))
        .replace("%S", QFile::encodeName(m_src))
        .replace("%I", QFile::encodeName(installed()));
}

// ---------------------------------------------------------------------------
// The front end

void tst_StyleTool::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QByteArrayList>("helpHolds"); // fragments of the help shown, wherever it goes

    // With only and the hidden secret installed, a list run prints just this line. Rows expecting
    // it prove that list really ran, with default options.
    const QByteArray listed = "- only: Only\n";
    // Fragments of the top-level help. The command lines are matched with their trailing newline,
    // so a description must end its line.
    const QByteArrayList topHelp { "[options] <command>", "   create     Create a new style.\n",
                                   "   package    Package a style to a single shareable file.\n" };

    // No arguments prints the help on standard output yet still exits with 1.
    QTest::newRow("no arguments") << QStringList() << 1 << QByteArray("Usage: ...") << QByteArray() << topHelp;
    QTest::newRow("help") << QStringList { u"--help"_s } << 0 << QByteArray("Usage: ...") << QByteArray() << topHelp;
    QTest::newRow("version") << QStringList { u"--version"_s } << 0 << QByteArray("quilt-styletool 6.8.3\n")
                             << QByteArray() << QByteArrayList();
    // --version answers, and the command after it is not run: only the version line comes out,
    // with exit code 0.
    QTest::newRow("version before a command")
        << QStringList { u"--version"_s, u"list"_s } << 0 << QByteArray("quilt-styletool 6.8.3\n") << QByteArray()
        << QByteArrayList();
    QTest::newRow("unknown command") << QStringList { u"lists"_s } << 1 << QByteArray()
                                     << QByteArray("Unknown command: lists\n") << QByteArrayList();
    // The command word is matched without regard to case, so LIST runs list.
    QTest::newRow("command word in capitals")
        << QStringList { u"LIST"_s } << 0 << listed << QByteArray() << QByteArrayList();
    // An unknown option before the command is ignored rather than handed to list, so the hidden
    // secret style stays out of the listing.
    QTest::newRow("unknown option before the command")
        << QStringList { u"--hidden"_s, u"list"_s } << 0 << listed << QByteArray() << QByteArrayList();
    // Surplus arguments print the reason on standard error, followed by the command's own usage.
    QTest::newRow("list with an argument") << QStringList { u"list"_s, u"extra"_s } << 1 << QByteArray()
                                           << QByteArray("Invalid arguments for command \"list\"\nUsage: ...")
                                           << QByteArrayList { "quilt-styletool list [options]\n" };
    QTest::newRow("list with two arguments") << QStringList { u"list"_s, u"a"_s, u"b"_s } << 1 << QByteArray()
                                             << QByteArray("Invalid arguments for command \"list\"\nUsage: ...")
                                             << QByteArrayList { "quilt-styletool list [options]\n" };
    QTest::newRow("command help") << QStringList { u"list"_s, u"--help"_s } << 0 << QByteArray("Usage: ...")
                                  << QByteArray()
                                  << QByteArrayList { "quilt-styletool list [options]\n",
                                                      "List all the installed Quilt styles.",
                                                      "--details  Show details information about each package." };
    QTest::newRow("unknown command option") << QStringList { u"list"_s, u"--bogus"_s } << 1 << QByteArray()
                                            << QByteArray("Unknown option for command list: bogus\nUsage: ...")
                                            << QByteArrayList { "quilt-styletool list [options]\n" };
    // A missing option value prints the create help on standard output, not standard error, and
    // exits with 1.
    QTest::newRow("option without its value")
        << QStringList { u"create"_s, u"--name"_s } << 1 << QByteArray("Usage: ...") << QByteArray()
        << QByteArrayList { "quilt-styletool create [options]\n", "--output-path <output-path>" };

    // Every command's own description, as its help shows it.
    const std::pair<const char*, const char*> descriptions[] = {
        { "create", "Create a new style. Any missing information will be requested interactively." },
        { "inspect", "Inspect details of an installed Quilt style." },
        { "install", "Install a new style." },
        { "update", "Update a style." },
        { "uninstall", "Uninstall an installed style." },
        { "package", "Package a style for easy sharing." },
    };
    // One row per command, checking its usage line and the description line that follows in its
    // help.
    for (const auto& [command, description] : descriptions) {
        QTest::addRow("help of %s", command)
            << QStringList { QString::fromLatin1(command), u"--help"_s } << 0 << QByteArray("Usage: ...")
            << QByteArray()
            << QByteArrayList { "quilt-styletool " + QByteArray(command) + " [options]",
                                QByteArray(description) + '\n' };
    }

    // Counts each command refuses: none for install, update and package, two for inspect and
    // uninstall.
    const QList<QStringList> wrongCounts { { u"install"_s },
                                           { u"inspect"_s, u"a"_s, u"b"_s },
                                           { u"update"_s },
                                           { u"uninstall"_s, u"a"_s, u"b"_s },
                                           { u"package"_s } };
    // Paired with wrongCounts by index: row i's usage ends in syntax[i]. For i = 1, inspect, the
    // line is "quilt-styletool inspect [options] <path or id>" plus a newline.
    const char* const syntax[] = { "<path>", "<path or id>", "<path>", "<style>", "<style>" };
    for (qsizetype i = 0; i < wrongCounts.size(); ++i) {
        const QByteArray command = wrongCounts[i].constFirst().toUtf8();
        QTest::addRow("wrong argument count for %s", command.constData())
            << wrongCounts[i] << 1 << QByteArray()
            << QByteArray("Invalid arguments for command \"" + command + "\"\nUsage: ...")
            << QByteArrayList { "quilt-styletool " + command + " [options] " + syntax[i] + '\n' };
    }
}

void tst_StyleTool::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QByteArrayList, helpHolds);

    // Written before each row, so that list has one visible and one hidden style to choose
    // between.
    QVERIFY(!writePackage(installed(), u"only"_s, metadata("Only", "1.0")).isEmpty());
    QVERIFY(!writePackage(installed(), u"secret"_s, metadata("Secret", "1.0", "testinput", R"(, "hidden": true)"))
                 .isEmpty());

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    COMPARE_OUTPUT(result.out, out);
    COMPARE_OUTPUT(result.err, err);
    // Depending on the case, help lands on either stream, so each fragment is looked for in both
    // joined.
    for (const QByteArray& fragment : std::as_const(helpHolds)) {
        QVERIFY2((result.out + result.err).contains(fragment), fragment.constData());
    }
}

// ---------------------------------------------------------------------------
// create

void tst_StyleTool::createAsks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariantMap>("metadata");

    // %1 is used twice, for the ID line and for the last folder of the path. %W is left for expand
    // to fill in, because arg replaces only numbered markers.
    const QByteArray summary = "Creating style:\n"
                               "  Input Type:  testinput\n"
                               "  ID:          %1\n"
                               "  Path:        %W/%1\n"
                               "  Name:        %2\n"
                               "  Description: %3\n"
                               "  Author:      %4\n"
                               "  License:     %5\n"
                               "  Version:     %6\n"
                               "Created style \"%W/%1\"\n";
    // Fills the six numbered markers in order, so id comes first and version last, though version
    // is asked before license.
    const auto expectedSummary = [&](const QString& id, const QString& name, const QString& description,
                                     const QString& author, const QString& license, const QString& version) {
        return QString::fromUtf8(summary).arg(id, name, description, author, license, version).toUtf8();
    };
    // authors is always a one-element list, since create takes a single author.
    const auto expectedMetadata = [](const QString& name, const QString& description, const QString& author,
                                     const QString& license, const QString& version) {
        return QVariantMap { { u"input-type"_s, u"testinput"_s }, { u"name"_s, name },
                             { u"description"_s, description },   { u"authors"_s, QVariantList { author } },
                             { u"license"_s, license },           { u"version"_s, version } };
    };

    // Questions come in the order name, id, description, author, version, license, one answer per
    // line, and an empty line takes the offered default. The offered id my-style comes from My
    // Style, lowercased, with the space turned into a dash.
    QTest::newRow("everything asked, defaults taken")
        << QStringList { u"--input-type"_s, u"testinput"_s } << QByteArray("My Style\n\nA description\n\n\n\n")
        << "Enter the name of the style:\n"
           "Enter the ID of the style: [Enter to use: my-style]\n"
           "Enter the description of the style:\n"
           "Enter the name of the author of the style: [Enter to use: Unknown Author]\n"
           "Enter the version of the style: [Enter to use: 0.1]\n"
           "Enter the license of the style: [Enter to use: BSD-2-Clause]\n"
            + expectedSummary(u"my-style"_s, u"My Style"_s, u"A description"_s, u"Unknown Author"_s, u"BSD-2-Clause"_s,
                              u"0.1"_s)
        << u"my-style"_s
        << expectedMetadata(u"My Style"_s, u"A description"_s, u"Unknown Author"_s, u"BSD-2-Clause"_s, u"0.1"_s);

    // Answers keep quotes and backslashes as typed. The offer shows the mapping: Dark "Night"
    // lowercases to dark, and the space and both quotes each become a dash, giving dark--night-.
    // The answer dark_night-2 replaces the offer.
    QTest::newRow("everything asked, answers given")
        << QStringList { u"--input-type"_s, u"testinput"_s }
        << QByteArray("Dark \"Night\"\ndark_night-2\nShades \\ of grey\nEve\n2.0\nGPL-3.0\n")
        << "Enter the name of the style:\n"
           "Enter the ID of the style: [Enter to use: dark--night-]\n"
           "Enter the description of the style:\n"
           "Enter the name of the author of the style: [Enter to use: Unknown Author]\n"
           "Enter the version of the style: [Enter to use: 0.1]\n"
           "Enter the license of the style: [Enter to use: BSD-2-Clause]\n"
            + expectedSummary(u"dark_night-2"_s, u"Dark \"Night\""_s, u"Shades \\ of grey"_s, u"Eve"_s, u"GPL-3.0"_s,
                              u"2.0"_s)
        << u"dark_night-2"_s
        << expectedMetadata(u"Dark \"Night\""_s, u"Shades \\ of grey"_s, u"Eve"_s, u"GPL-3.0"_s, u"2.0"_s);

    // Every field but the id is given on the command line, so these rows exercise only the id
    // question.
    const QStringList allGiven { u"--input-type"_s,  u"testinput"_s, u"--name"_s,    u"Given"_s,
                                 u"--description"_s, u"Told"_s,      u"--author"_s,  u"Ann"_s,
                                 u"--version"_s,     u"3"_s,         u"--license"_s, u"MIT"_s };
    QTest::newRow("nothing asked") << (allGiven + QStringList { u"--id"_s, u"given"_s }) << QByteArray()
                                   << expectedSummary(u"given"_s, u"Given"_s, u"Told"_s, u"Ann"_s, u"MIT"_s, u"3"_s)
                                   << u"given"_s << expectedMetadata(u"Given"_s, u"Told"_s, u"Ann"_s, u"MIT"_s, u"3"_s);

    const QByteArray idRule = "The ID can only contain the characters a-z A-Z 0-9 - _\n";
    // The given id with a space is refused before any prompt, with the rule printed first. The
    // answer still wrong! gets the rule again, and right is taken. The offer, given, comes from
    // the name Given.
    QTest::newRow("invalid id given and answered")
        << (allGiven + QStringList { u"--id"_s, u"my style"_s }) << QByteArray("still wrong!\nright\n")
        << idRule + "Enter the ID of the style: [Enter to use: given]\n" + idRule
            + "Enter the ID of the style: [Enter to use: given]\n"
            + expectedSummary(u"right"_s, u"Given"_s, u"Told"_s, u"Ann"_s, u"MIT"_s, u"3"_s)
        << u"right"_s << expectedMetadata(u"Given"_s, u"Told"_s, u"Ann"_s, u"MIT"_s, u"3"_s);

    // An offered id never begins with '-', which the tool's own command
    // line would read as an option; when nothing is left, none is offered.
    const QStringList allButNameAndId { u"--input-type"_s,  u"testinput"_s, u"--author"_s,  u"A"_s,
                                        u"--version"_s,     u"1"_s,         u"--license"_s, u"L"_s,
                                        u"--description"_s, u"D"_s };
    // Ü becomes a dash just as the space does, giving -nder-way, and the leading dash is then
    // dropped, leaving nder-way.
    QTest::newRow("leading dashes dropped from the offered id")
        << (allButNameAndId + QStringList { u"--name"_s, u"Ünder Way"_s }) << QByteArray("\n")
        << "Enter the ID of the style: [Enter to use: nder-way]\n"
            + expectedSummary(u"nder-way"_s, u"Ünder Way"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s)
        << u"nder-way"_s << expectedMetadata(u"Ünder Way"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s);
    // ÄÖ maps to two dashes, which are both dropped. The prompt therefore offers nothing, and an
    // empty line simply asks again until ao arrives.
    QTest::newRow("nothing left to offer")
        << (allButNameAndId + QStringList { u"--name"_s, u"ÄÖ"_s }) << QByteArray("\nao\n")
        << "Enter the ID of the style:\nEnter the ID of the style:\n"
            + expectedSummary(u"ao"_s, u"ÄÖ"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s)
        << u"ao"_s << expectedMetadata(u"ÄÖ"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s);
    // An overlong answer is refused whole: its rest must not answer the
    // next question.
    QTest::newRow("overlong answer asked again")
        << (allButNameAndId + QStringList { u"--id"_s, u"x"_s }) << QByteArray(1500, 'n') + "\nShort\n"
        << "Enter the name of the style:\nThe answer is too long: at most 1024 characters.\n"
           "Enter the name of the style:\n"
            + expectedSummary(u"x"_s, u"Short"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s)
        << u"x"_s << expectedMetadata(u"Short"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s);
    // Exactly 1024 characters is accepted whole. That is the bound the row above names when it
    // refuses 1500 characters and discards the rest of that line.
    QTest::newRow("answer of the longest length")
        << (allButNameAndId + QStringList { u"--id"_s, u"x"_s }) << QByteArray(1024, 'n') + "\n"
        << "Enter the name of the style:\n"
            + expectedSummary(u"x"_s, QString(1024, u'n'), u"D"_s, u"A"_s, u"L"_s, u"1"_s)
        << u"x"_s << expectedMetadata(QString(1024, u'n'), u"D"_s, u"A"_s, u"L"_s, u"1"_s);

    // With a name to type and nothing on offer, an empty answer is not accepted and the question
    // repeats.
    QTest::newRow("empty answer without default asks again")
        << QStringList { u"--input-type"_s, u"testinput"_s, u"--id"_s,      u"x"_s, u"--author"_s,      u"A"_s,
                         u"--version"_s,    u"1"_s,         u"--license"_s, u"L"_s, u"--description"_s, u"D"_s }
        << QByteArray("\nNamed\n")
        << "Enter the name of the style:\nEnter the name of the style:\n"
            + expectedSummary(u"x"_s, u"Named"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s)
        << u"x"_s << expectedMetadata(u"Named"_s, u"D"_s, u"A"_s, u"L"_s, u"1"_s);
}

void tst_StyleTool::createAsks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QString, id);
    QFETCH(QVariantMap, metadata);

    // create is always the first argument, followed by the row's options.
    const Run result = run(QStringList { u"create"_s } + arguments, input);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, expand(out));
    QCOMPARE(result.exitCode, 0);

    // The package folder is named by the id inside the working folder, matching the summary's Path
    // line.
    const QString package = m_work + u'/' + id;
    QCOMPARE(readMetadata(package), metadata);
    QVERIFY(QFileInfo(package + u"/contents/rules.txt"_s).isFile());
    // The working folder must hold the new package folder and nothing else, and nothing may be
    // installed.
    QCOMPARE(QDir(m_work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { id });
    // Created, not installed.
    QVERIFY(QDir(installed()).isEmpty());
}

void tst_StyleTool::createAtEndOfInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");

    QTest::newRow("no input at all") << QStringList { u"--input-type"_s, u"testinput"_s } << QByteArray();
    QTest::newRow("input ends early") << QStringList { u"--input-type"_s, u"testinput"_s } << QByteArray("Name\n\n");
    // The given id is refused, and the only answer, which has no newline, is refused too. The next
    // read then finds that the input has ended.
    QTest::newRow("last answer refused") << QStringList { u"--name"_s, u"N"_s, u"--id"_s, u"bad id"_s }
                                         << QByteArray("also bad!");
}

void tst_StyleTool::createAtEndOfInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);

    const Run result = run(QStringList { u"create"_s } + arguments, input);
    // Running out of answers fails with 1 before the summary is printed, and nothing is written to
    // the working folder.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QByteArray("No answer given: the input has ended.\n"));
    QVERIFY(!result.out.contains("Creating style:"));
    QVERIFY(QDir(m_work).isEmpty());
}

void tst_StyleTool::createFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    // The id given and the output path name a folder that exists.
    QTest::newRow("package exists") << QStringList { u"--output-path"_s, u"."_s, u"--id"_s, u"taken"_s } << 5
                                    << QByteArray(
                                           "Operation on package \"taken\" failed: The package already exists\n");
    // The later --input-type nope overrides the testinput in the fixed arguments. The message
    // names the folder that would have been made, %W/fresh.
    QTest::newRow("unknown input type") << QStringList {
        u"--input-type"_s, u"nope"_s
    } << 6 << QByteArray("Operation on package \"%W/fresh\" failed: The package uses an unknown input type\n");
    // The input plug-in's failure reaches the caller as its errno value, both in the exit code and
    // in the text of the message.
    QTest::newRow("input plug-in fails") << QStringList { u"--input-type"_s, u"refusinginput"_s } << int(EOPNOTSUPP)
                                         << "Operation on package \"%W/fresh\" failed: " + systemMessage(EOPNOTSUPP)
            + '\n';
}

void tst_StyleTool::createFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);

    // A taken folder holding one file, to prove that a failing create leaves an existing folder
    // exactly as it was.
    QVERIFY(QuiltTest::writeFile(m_work + u"/taken/keep"_s, "mine"));
    const QStringList given { u"create"_s, u"--name"_s,        u"Fresh"_s,    u"--id"_s,
                              u"fresh"_s,  u"--description"_s, u"D"_s,        u"--author"_s,
                              u"A"_s,      u"--version"_s,     u"1"_s,        u"--license"_s,
                              u"L"_s,      u"--input-type"_s,  u"testinput"_s };
    // The last --input-type wins.
    const Run result = run(given + arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, expand(err));
    // The summary is printed before each failure, but never the Created line.
    QVERIFY(result.out.startsWith("Creating style:\n"));
    QVERIFY(!result.out.contains("Created style"));
    // snapshot maps each relative path to "folder" or to "file:" followed by the contents, so the
    // folder must still hold only keep, with the text mine.
    QCOMPARE(QuiltTest::Tar::snapshot(m_work + u"/taken"_s),
             (QMap<QString, QByteArray> { { u"keep"_s, "file:mine" } }));
}

void tst_StyleTool::createOutputPathAndInstall_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder"); // below the working folder
    QTest::addColumn<QByteArray>("shown"); // the summary's path

    // The output path alone is the package folder, and its name the id; a
    // trailing separator still names the folder.
    QTest::newRow("output path names the folder")
        << QStringList { u"--output-path"_s, u"styles/fresh/"_s } << u"styles/fresh"_s << QByteArray("styles/fresh");
    // With an id, the output path is where the package folder is made.
    QTest::newRow("id and output path") << QStringList { u"--output-path"_s, u"styles/"_s, u"--id"_s, u"fresh"_s }
                                        << u"styles/fresh"_s << QByteArray("styles/fresh");
    // An id given before the output path still counts. An absolute output path is used as given,
    // and the summary shows it whole.
    QTest::newRow("id before an absolute output path")
        << QStringList { u"--id"_s, u"fresh"_s, u"--output-path"_s, u"%W/abs"_s } << u"abs/fresh"_s
        << QByteArray("%W/abs/fresh");
}

void tst_StyleTool::createOutputPathAndInstall()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(QByteArray, shown);

    const QStringList given { u"create"_s,    u"--name"_s,    u"Fresh"_s, u"--description"_s, u"D"_s, u"--author"_s,
                              u"A"_s,         u"--version"_s, u"1"_s,     u"--license"_s,     u"L"_s, u"--input-type"_s,
                              u"testinput"_s, u"--install"_s };
    // %W in an argument becomes the absolute working folder before the tool sees it.
    for (QString& argument : arguments) {
        argument = QString::fromUtf8(expand(argument.toUtf8()));
    }
    Run result = run(given + arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("  ID:          fresh\n  Path:        " + expand(shown) + '\n'),
             result.out.constData());
    QVERIFY2(result.out.endsWith("Created style \"" + expand(shown) + "\"\nInstalled style fresh\n"),
             result.out.constData());
    // --install copies the created folder, so the installed tree equals the one made below the
    // working folder.
    QCOMPARE(QuiltTest::Tar::snapshot(installed() + u"/fresh"_s), QuiltTest::Tar::snapshot(m_work + u'/' + folder));
    QCOMPARE(readMetadata(installed() + u"/fresh"_s).value(u"name"_s), u"Fresh"_s);

    // The exit code is the install step's.
    result = run(given + QStringList { u"--output-path"_s, m_work + u"/again/fresh"_s });
    // The id fresh was installed by the first run in this function, so create succeeds but the
    // install step fails with 2. The folder again/fresh is still made.
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.out.endsWith("Created style \"" + QFile::encodeName(m_work) + "/again/fresh\"\n"));
    QCOMPARE(result.err,
             "Operation on package \"" + QFile::encodeName(m_work)
                 + "/again/fresh\" failed: The package is already installed\n");
}

// The input type is never asked for. Whether the style sheet plug-in is
// there decides the outcome; either way nothing else is used in its place.
void tst_StyleTool::createDefaultsToCss()
{
    // No --input-type and no --id are given, so the one input line takes the offered id sheet.
    const Run result = run({ u"create"_s, u"--name"_s, u"Sheet"_s, u"--description"_s, u"D"_s, u"--author"_s, u"A"_s,
                             u"--version"_s, u"1"_s, u"--license"_s, u"L"_s },
                           "\n");
    QVERIFY(result.out.contains("Enter the ID of the style: [Enter to use: sheet]\n"));
    QVERIFY(result.out.contains("  Input Type:  css\n"));
    // Exit code 0 means the css plug-in was found and wrote its style sheet. Otherwise the only
    // accepted outcome is the unknown-input-type failure.
    if (result.exitCode == 0) {
        QVERIFY(QFileInfo(m_work + u"/sheet/contents/css/style.css"_s).isFile());
    } else {
        QCOMPARE(result.exitCode, 6);
        QCOMPARE(result.err,
                 "Operation on package \"" + QFile::encodeName(m_work)
                     + "/sheet\" failed: The package uses an unknown input type\n");
    }
    // When no metadata was written, the default css lets this pass. When metadata was written, its
    // input-type must be css.
    QCOMPARE(readMetadata(m_work + u"/sheet"_s).value(u"input-type"_s, u"css"_s), u"css"_s);
}

// ---------------------------------------------------------------------------
// install, update, uninstall, inspect, list

void tst_StyleTool::invalidPackages_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    // Adds one row: the name, the command and argument to run, and the expected exit code and
    // standard error.
    const auto row
        = [](const char* name, const char* command, const char* argument, int exitCode, const QByteArray& err) {
              QTest::newRow(name) << QString::fromUtf8(command) << QString::fromUtf8(argument) << exitCode << err;
          };
    // Exit codes by cause: 1 for a path that does not exist, 2 for missing required files, 3 for
    // unreadable metadata, 4 for an unknown input type.
    row("missing folder", "install", "%S/missing", 1, "\"%S/missing\" does not exist.\n");
    row("no contents", "install", "%S/incomplete", 2,
        "\"%S/incomplete\" is an invalid style because it is missing required files.\n");
    row("input plug-in misses files", "install", "%S/norules", 2,
        "\"%S/norules\" is an invalid style because it is missing required files.\n");
    row("broken metadata", "install", "%S/badmeta", 3,
        "\"%S/badmeta\" is an invalid style because its metadata could not be read.\n");
    row("unknown input type", "install", "%S/unknown", 4,
        "\"%S/unknown\" is an invalid style because it uses an unknown input type.\n");
    // An input plug-in's own code is a refusal too, never a success.
    const QByteArray refused = "\"%S/refused\" is an invalid style because its input plug-in refused it (error 7).\n";
    // The plug-in's refusal code, 7 here, becomes the exit code of each command that reads a
    // package.
    row("refused by its plug-in: install", "install", "%S/refused", 7, refused);
    row("refused by its plug-in: update", "update", "%S/refused", 7, refused);
    row("refused by its plug-in: inspect", "inspect", "%S/refused", 7, refused);
    row("refused by its plug-in: package", "package", "%S/refused", 7, refused);
    // The extension is compared exactly: this is taken for a folder.
    row("package file in capitals", "install", "%S/good.QUILTSTYLE", 2,
        "\"%S/good.QUILTSTYLE\" is an invalid style because it is missing required files.\n");
    // A package file that is absent fails with ENOENT and the matching system text.
    row("package file missing", "install", "%S/none.quiltstyle", ENOENT,
        "Operation on package \"%S/none.quiltstyle\" failed: " + systemMessage(ENOENT) + '\n');
    // Errors about a package file name the file given, not the temporary
    // folder it was unpacked to.
    for (const char* command : { "install", "update", "inspect" }) {
        // The same package file is refused by all three commands, each naming the .quiltstyle
        // path.
        row(qPrintable(u"package file without contents: "_s + QLatin1StringView(command)), command,
            "%S/incomplete.quiltstyle", 2,
            "\"%S/incomplete.quiltstyle\" is an invalid style because it is missing required files.\n");
    }
    // A FIFO would block the reader for ever: only a regular file is read.
    for (const char* command : { "install", "update", "inspect" }) {
        // A FIFO named like a package file is refused with EINVAL before anything reads from it.
        row(qPrintable(u"FIFO as package file: "_s + QLatin1StringView(command)), command, "%S/fifo.quiltstyle", EINVAL,
            "Operation on package \"%S/fifo.quiltstyle\" failed: " + systemMessage(EINVAL) + '\n');
    }
    // Neither a path nor an installed id: the message keeps the name typed.
    row("inspect of nothing", "inspect", "nothing-here", 1, "\"nothing-here\" does not exist.\n");
    // package turns the name into a path below the working folder before reporting it, while
    // inspect keeps the name as typed.
    row("package of nothing", "package", "nothing-here", 1, "\"%W/nothing-here\" does not exist.\n");
}

void tst_StyleTool::invalidPackages()
{
    QFETCH(QString, command);
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);

    // Metadata only, with no contents folder.
    QVERIFY(QuiltTest::writeFile(m_src + u"/incomplete/metadata.json"_s, metadata("Incomplete", "1")));
    // An empty file map, so there is no rules file.
    QVERIFY(!writePackage(m_src, u"norules"_s, metadata("No rules", "1"), {}).isEmpty());
    // Text that is not JSON.
    QVERIFY(!writePackage(m_src, u"badmeta"_s, "{ nope").isEmpty());
    QVERIFY(!writePackage(m_src, u"unknown"_s, metadata("Unknown", "1", "nope")).isEmpty());
    QVERIFY(!writePackage(m_src, u"refused"_s, metadata("Refused", "1", "refusinginput")).isEmpty());
    // A valid archive under an upper-case extension, which the tool treats as a folder path.
    QVERIFY(QuiltTest::writeFile(m_src + u"/good.QUILTSTYLE"_s,
                                 gzip(tarFolder("good/") + tarFile("good/metadata.json", metadata("Good", "1"))
                                      + tarFolder("good/contents/") + tarFile("good/contents/rules.txt", {})
                                      + endOfArchive)));
    // An archive that unpacks to metadata without a contents folder.
    QVERIFY(QuiltTest::writeFile(
        m_src + u"/incomplete.quiltstyle"_s,
        gzip(tarFolder("incomplete/") + tarFile("incomplete/metadata.json", metadata("I", "1")) + endOfArchive)));
    // mkfifo returns 0 on success. The mode 0600 leaves the FIFO to the test user alone.
    QCOMPARE(mkfifo(QFile::encodeName(m_src + u"/fifo.quiltstyle"_s).constData(), 0600), 0);
    // An installed package of the id, for update to find.
    QVERIFY(!writePackage(installed(), u"refused"_s, metadata("Installed", "0")).isEmpty());
    // The whole tree, work and src included, must be the same after a failing command, so no row
    // may write anything.
    const auto before = QuiltTest::Tar::snapshot(m_xdg->path());

    // Only the argument is expanded, since the command is a plain word.
    const Run result = run({ command, QString::fromUtf8(expand(argument.toUtf8())) });
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, expand(err));
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QuiltTest::Tar::snapshot(m_xdg->path()), before);
}

void tst_StyleTool::installListUninstall()
{
    const QString source = writePackage(m_src, u"good"_s, metadata("Good", "1.0"));

    // What tab completion types: the trailing separator still names "good".
    Run result = run({ u"install"_s, u"../src/good/"_s });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("Installed style good\n"));
    QCOMPARE(result.exitCode, 0);
    // The installed copy has the same files and contents as the source.
    QCOMPARE(QuiltTest::Tar::snapshot(installed() + u"/good"_s), QuiltTest::Tar::snapshot(source));

    // Installing the same id again fails with 2, and the message shows the absolute path that was
    // given.
    result = run({ u"install"_s, source });
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, expand("Operation on package \"%S/good\" failed: The package is already installed\n"));

    result = run({ u"list"_s });
    QCOMPARE(result.out, QByteArray("- good: Good\n"));
    QCOMPARE(result.exitCode, 0);

    // uninstall takes the id, not a path.
    result = run({ u"uninstall"_s, u"good"_s });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("Uninstalled style good\n"));
    QCOMPARE(result.exitCode, 0);
    QVERIFY(QDir(installed()).isEmpty());

    // A second uninstall finds nothing, exits with 1 and writes only to standard error.
    result = run({ u"uninstall"_s, u"good"_s });
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, QByteArray("good was not found.\n"));

    // An empty list is an error on standard error, not silent empty output.
    result = run({ u"list"_s });
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, QByteArray("No styles could be found.\n"));
}

void tst_StyleTool::installFromPackageFile()
{
    const QByteArray rules = "Button layout.width=4\n";
    // The archive's top folder, fromfile, becomes the id, not the file name shared.
    const QString file = writePackageFile(
        u"shared.quiltstyle"_s,
        gzip(tarFolder("fromfile/") + tarFile("fromfile/metadata.json", metadata("From file", "1.0"))
             + tarFolder("fromfile/contents/") + tarFile("fromfile/contents/rules.txt", rules) + endOfArchive));

    // A relative file name resolves in the working folder.
    const Run result = run({ u"install"_s, u"shared.quiltstyle"_s });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("Installed style fromfile\n"));
    QCOMPARE(result.exitCode, 0);
    // Exactly these four entries: nothing from the archive or from its unpacking lands anywhere
    // else in the styles folder.
    QCOMPARE(QuiltTest::Tar::snapshot(installed()),
             (QMap<QString, QByteArray> { { u"fromfile"_s, "folder" },
                                          { u"fromfile/metadata.json"_s, "file:" + metadata("From file", "1.0") },
                                          { u"fromfile/contents"_s, "folder" },
                                          { u"fromfile/contents/rules.txt"_s, "file:" + rules } }));
}

void tst_StyleTool::update_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QString>("installedVersion"); // afterwards; empty: none installed

    // The same version without --force is refused with 4, and the installed package is kept.
    QTest::newRow("same version") << QStringList { u"%S/good"_s } << 4 << QByteArray()
                                  << QByteArray(
                                         "Operation on package \"%S/good\" failed: The package is not an update\n")
                                  << u"1.0"_s;
    // "1.0 new" means version 1.0 with the rules taken from the source copy, whose content is new.
    QTest::newRow("same version, forced")
        << QStringList { u"--force"_s, u"%S/good"_s } << 0 << QByteArray("Updated style good to version 1.0\n")
        << QByteArray() << u"1.0 new"_s;
    QTest::newRow("newer version from a package file")
        << QStringList { u"%W/good.quiltstyle"_s } << 0 << QByteArray("Updated style good to version 2.0\n")
        << QByteArray() << u"2.0"_s;
    // An older version is taken without --force.
    QTest::newRow("older version") << QStringList { u"%S/old/good"_s } << 0
                                   << QByteArray("Updated style good to version 0.5\n") << QByteArray() << u"0.5"_s;
    // A package whose id is not installed fails with 3, leaving the installed good untouched.
    QTest::newRow("not installed") << QStringList { u"%S/other"_s } << 3 << QByteArray()
                                   << QByteArray(
                                          "Operation on package \"%S/other\" failed: The package is not installed\n")
                                   << u"1.0"_s;
}

void tst_StyleTool::update()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QString, installedVersion);

    // The installed good 1.0 has the default rules. The source copy has the same version but rules
    // reading new, so only a forced update changes the content.
    QVERIFY(!writePackage(installed(), u"good"_s, metadata("Good", "1.0")).isEmpty());
    QVERIFY(
        !writePackage(m_src, u"good"_s, metadata("Good", "1.0"), { { u"contents/rules.txt"_s, "new\n" } }).isEmpty());
    QVERIFY(!writePackage(m_src + u"/old"_s, u"good"_s, metadata("Good", "0.5")).isEmpty());
    QVERIFY(!writePackage(m_src, u"other"_s, metadata("Other", "1.0")).isEmpty());
    // Version 2.0 with an empty rules file, so this row's rules never read new.
    QVERIFY(
        !writePackageFile(u"good.quiltstyle"_s,
                          gzip(tarFolder("good/") + tarFile("good/metadata.json", metadata("Good", "2.0"))
                               + tarFolder("good/contents/") + tarFile("good/contents/rules.txt", {}) + endOfArchive))
             .isEmpty());

    QStringList expanded;
    for (const QString& argument : std::as_const(arguments)) {
        expanded.append(QString::fromUtf8(expand(argument.toUtf8())));
    }
    const Run result = run(QStringList { u"update"_s } + expanded);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, expand(err));

    // "1.0 new" splits into the version 1.0 and a marker. With two parts the installed rules must
    // read new; with one part they must not.
    const QStringList version = installedVersion.split(u' ');
    QCOMPARE(readMetadata(installed() + u"/good"_s).value(u"version"_s).toString(), version.constFirst());
    QFile rules(installed() + u"/good/contents/rules.txt"_s);
    QVERIFY(rules.open(QIODevice::ReadOnly));
    // Compares two booleans, so the check holds both ways.
    QCOMPARE(rules.readAll() == "new\n", version.size() > 1);
    // Update replaces in place, without leaving a copy or backup beside it, so the styles folder
    // still holds only good.
    QCOMPARE(QDir(installed()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList { u"good"_s });
}

void tst_StyleTool::inspect_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("path"); // shown on the first line

    // The id resolves to the installed copy, since the working folder has no folder of that name.
    QTest::newRow("installed id") << u"good"_s << QByteArray("%I/good");
    QTest::newRow("folder") << u"../src/good/"_s << QByteArray("%S/good");
    // The package file, not the folder it was unpacked into.
    QTest::newRow("package file") << u"good.quiltstyle"_s << QByteArray("%W/good.quiltstyle");
}

void tst_StyleTool::inspect()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, path);

    // The same metadata in all three places, so only the Path line differs between rows.
    const QByteArray meta = metadata("Good", "1.0");
    QVERIFY(!writePackage(installed(), u"good"_s, meta).isEmpty());
    QVERIFY(!writePackage(m_src, u"good"_s, meta).isEmpty());
    QVERIFY(
        !writePackageFile(u"good.quiltstyle"_s,
                          gzip(tarFolder("good/") + tarFile("good/metadata.json", meta) + tarFolder("good/contents/")
                               + tarFile("good/contents/rules.txt", {}) + endOfArchive))
             .isEmpty());

    const Run result = run({ u"inspect"_s, argument });
    QCOMPARE(result.err, QByteArray());
    // Labels are padded to one width, and authors are joined with a comma and a space.
    QCOMPARE(result.out,
             expand("Path:        " + path
                    + "\n"
                      "Input Type:  testinput\n"
                      "Name:        Good\n"
                      "Description: About Good\n"
                      "Version:     1.0\n"
                      "License:     MIT\n"
                      "Authors:     Ann, Bob\n"));
    QCOMPARE(result.exitCode, 0);
}

void tst_StyleTool::list_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");

    // Ids and names sort in opposite orders; the list goes by id.
    QTest::newRow("plain") << QStringList() << QByteArray("- a-style: Zulu\n- b-style: Alpha\n- c-style: Middle\n");
    // --hidden adds d-style, but the package with empty metadata stays out.
    QTest::newRow("hidden") << QStringList { u"--hidden"_s }
                            << QByteArray("- a-style: Zulu\n- b-style: Alpha\n- c-style: Middle\n- d-style: Hidden\n");
    // --details leaves the hidden one out too and prints one block per style, each ending in an
    // empty line. c-style's path lies in the system data folder, marked %D for list to fill in.
    QTest::newRow("details") << QStringList { u"--details"_s }
                             << QByteArray("- ID:          a-style\n"
                                           "  Path:        %I/a-style\n"
                                           "  Input Type:  testinput\n"
                                           "  Name:        Zulu\n"
                                           "  Description: About Zulu\n"
                                           "  Version:     1\n"
                                           "  License:     MIT\n"
                                           "  Authors:     Ann, Bob\n"
                                           "\n"
                                           "- ID:          b-style\n"
                                           "  Path:        %I/b-style\n"
                                           "  Input Type:  testinput\n"
                                           "  Name:        Alpha\n"
                                           "  Description: About Alpha\n"
                                           "  Version:     2\n"
                                           "  License:     MIT\n"
                                           "  Authors:     Ann, Bob\n"
                                           "\n"
                                           "- ID:          c-style\n"
                                           "  Path:        %D/c-style\n"
                                           "  Input Type:  testinput\n"
                                           "  Name:        Middle\n"
                                           "  Description: About Middle\n"
                                           "  Version:     3\n"
                                           "  License:     MIT\n"
                                           "  Authors:     Ann, Bob\n"
                                           "\n");
}

void tst_StyleTool::list()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);

    // The system styles folder is quilt/styles below XDG_DATA_DIRS.
    const QString systemStyles = m_systemData + u"/quilt/styles"_s;
    // Written out of order, so any sorting is the tool's own.
    QVERIFY(!writePackage(installed(), u"b-style"_s, metadata("Alpha", "2")).isEmpty());
    QVERIFY(!writePackage(systemStyles, u"c-style"_s, metadata("Middle", "3")).isEmpty());
    QVERIFY(!writePackage(installed(), u"a-style"_s, metadata("Zulu", "1")).isEmpty());
    QVERIFY(!writePackage(installed(), u"d-style"_s, metadata("Hidden", "4", "testinput", R"(, "hidden": true)"))
                 .isEmpty());
    // Metadata {} parses but holds no fields. Every row expects it left out.
    QVERIFY(!writePackage(installed(), u"invalid"_s, "{}").isEmpty());

    const Run result = run(QStringList { u"list"_s } + arguments);
    QCOMPARE(result.err, QByteArray());
    // expand returns a temporary, which replace then changes in place for %D.
    QCOMPARE(result.out, expand(out).replace("%D", QFile::encodeName(systemStyles)));
    QCOMPARE(result.exitCode, 0);
}

void tst_StyleTool::usageLineNamesTheCommandOnce()
{
    // The program's path holds its name twice: only the usage line's program
    // is followed by the command, and the path stays whole.
    const QString folder = m_xdg->path() + u"/quilt-styletool-1"_s;
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + u"/quilt-styletool"_s;
    // A symbolic link, so the program's path ends in quilt-styletool inside a folder whose name
    // begins the same way.
    QVERIFY(QFile::link(QStringLiteral(QUILT_STYLETOOL_PROGRAM), program));
    // Started directly, not through run, because only the usage line's wording matters here.
    QProcess process;
    process.start(program, { u"list"_s, u"--help"_s });
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    const QByteArray out = process.readAllStandardOutput();
    // The path must appear whole, followed by list exactly once.
    QVERIFY2(out.startsWith("Usage: " + QFile::encodeName(program) + " list [options]\n"), out.constData());
}

void tst_StyleTool::packageMetadataCannotDriveTheTerminal()
{
    const QByteArray hostile = R"({"input-type": "testinput", "name": "Evil\u001b]0;owned\u0007", )"
                               R"("description": "Line\nbreak\u009b2J", "authors": ["\u001b[31mRed"]})";
    // The id holds a 0x1b character of its own, as part of a folder name.
    QVERIFY(!writePackage(installed(), QString::fromUtf8("evil\x1b[2J"), hostile).isEmpty());

    Run result = run({ u"list"_s });
    // Each control character prints as \x and two hex digits, so 0x1b shows as \x1b and 0x07 as
    // \x07.
    QCOMPARE(result.out, QByteArray("- evil\\x1b[2J: Evil\\x1b]0;owned\\x07\n"));

    result = run({ u"inspect"_s, QString::fromUtf8("evil\x1b[2J") });
    QCOMPARE(result.err, QByteArray());
    // Missing version and license print as empty. The description's line break prints as \x0a, so
    // one field stays on one line.
    QCOMPARE(result.out,
             expand("Path:        %I/evil\\x1b[2J\n"
                    "Input Type:  testinput\n"
                    "Name:        Evil\\x1b]0;owned\\x07\n"
                    "Description: Line\\x0abreak\\x9b2J\n"
                    "Version:     \n"
                    "License:     \n"
                    "Authors:     \\x1b[31mRed\n"));

    // Bidirectional overrides would reorder the line around them.
    QVERIFY(!writePackage(m_src, u"bidi"_s,
                          R"({"input-type": "testinput", "name": "a\u202eb\u2066c\u2069", "version": "1"})")
                 .isEmpty());
    result = run({ u"inspect"_s, m_src + u"/bidi"_s });
    QVERIFY2(result.out.contains("Name:        a\\u202eb\\u2066c\\u2069\n"), result.out.constData());

    // A message that quotes the path escapes it too.
    result = run({ u"install"_s, installed() + QString::fromUtf8("/evil\x1b[2J") });
    // Installing the installed folder itself fails with 2, and the quoted path is escaped the same
    // way.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, expand("Operation on package \"%I/evil\\x1b[2J\" failed: The package is already installed\n"));
}

// ---------------------------------------------------------------------------
// package

void tst_StyleTool::packageCommand()
{
    const QString source = writePackage(m_src, u"good"_s, metadata("Good", "1.0"));

    Run result = run({ u"package"_s, u"../src/good/"_s });
    QCOMPARE(result.err, QByteArray());
    // The file is named id.quiltstyle in the working folder. The source shows resolved, without
    // the trailing separator.
    QCOMPARE(result.out, expand("Packaged style \"%S/good\" to \"%W/good.quiltstyle\"\n"));
    QCOMPARE(result.exitCode, 0);
    QFile file(m_work + u"/good.quiltstyle"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Kept to prove that the second run leaves the file alone.
    const QByteArray written = file.readAll();

    // Never overwritten.
    result = run({ u"package"_s, source });
    // The existing good.quiltstyle makes the command fail with EEXIST as its exit code.
    QCOMPARE(result.exitCode, EEXIST);
    QCOMPARE(result.err, expand("Operation on package \"%S/good\" failed: " + systemMessage(EEXIST) + '\n'));
    // Rewound because the first read left the position at the end of the file.
    QVERIFY(file.seek(0));
    QCOMPARE(file.readAll(), written);

    // It installs to the same files.
    result = run({ u"install"_s, u"good.quiltstyle"_s });
    QCOMPARE(result.out, QByteArray("Installed style good\n"));
    QCOMPARE(QuiltTest::Tar::snapshot(installed() + u"/good"_s), QuiltTest::Tar::snapshot(source));
}

void tst_StyleTool::packageInstalledIdWins()
{
    QVERIFY(!writePackage(installed(), u"good"_s, metadata("Installed", "1.0")).isEmpty());
    QVERIFY(!writePackage(m_work, u"good"_s, metadata("Local", "9.0")).isEmpty());

    // good is both an installed id and a folder in the working folder, and the installed one is
    // packaged.
    Run result = run({ u"package"_s, u"good"_s });
    QCOMPARE(result.out, expand("Packaged style \"%I/good\" to \"%W/good.quiltstyle\"\n"));
    QCOMPARE(result.exitCode, 0);

    result = run({ u"inspect"_s, u"good.quiltstyle"_s });
    QVERIFY(result.out.contains("Name:        Installed\n"));
}

// Links would pack whatever they point at, or loop; FIFOs would block.
void tst_StyleTool::packageRefusesWhatIsNoFileOrFolder()
{
    const QString source = writePackage(m_src, u"linked"_s, metadata("Linked", "1.0"));
    const QString secret = m_xdg->path() + u"/secret"_s;
    QVERIFY(QuiltTest::writeFile(secret, "private"));
    const QString link = source + u"/contents/secret"_s;
    // A link inside contents that points outside the package.
    QVERIFY(QFile::link(secret, link));

    const Run result = run({ u"package"_s, source });
    // Refused with EOPNOTSUPP. The warning before the failure line names the link.
    QCOMPARE(result.exitCode, EOPNOTSUPP);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(result.err.contains(QFile::encodeName(link)) && result.err.contains("symbolic link"), result.err);
    QVERIFY(
        result.err.endsWith(expand("Operation on package \"%S/linked\" failed: " + systemMessage(EOPNOTSUPP) + '\n')));
    // No partly written package file is left behind.
    QVERIFY(QDir(m_work).isEmpty());
}

void tst_StyleTool::systemTarReadsOurPackageFile()
{
    const QString source = writePackage(m_src, u"good"_s, metadata("Good", "1.0"));
    // 700 bytes need two 512-byte tar blocks, so a file that ends in padding is covered.
    QVERIFY(QuiltTest::writeFile(source + u"/contents/images/README"_s, QByteArray(700, 'x')));
    QCOMPARE(run({ u"package"_s, source }).exitCode, 0);

    QProcess tar;
    tar.setWorkingDirectory(m_work);
    // tar -tzf lists the entry names. The list is sorted because their order is not part of what
    // is checked.
    tar.start(u"tar"_s, { u"-tzf"_s, u"good.quiltstyle"_s });
    QVERIFY(tar.waitForFinished());
    QCOMPARE(tar.exitCode(), 0);
    QStringList listed = QString::fromUtf8(tar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    listed.sort();
    // Folders appear with a trailing slash, as tar lists them.
    QCOMPARE(listed,
             QStringList({ u"good/"_s, u"good/contents/"_s, u"good/contents/images/"_s,
                           u"good/contents/images/README"_s, u"good/contents/rules.txt"_s, u"good/metadata.json"_s }));

    QVERIFY(QDir().mkpath(m_work + u"/out"_s));
    tar.setWorkingDirectory(m_work + u"/out"_s);
    tar.start(u"tar"_s, { u"-xzf"_s, m_work + u"/good.quiltstyle"_s });
    QVERIFY(tar.waitForFinished());
    QCOMPARE(tar.exitCode(), 0);
    QCOMPARE(QuiltTest::Tar::snapshot(m_work + u"/out/good"_s), QuiltTest::Tar::snapshot(source));
}

void tst_StyleTool::systemTarPackageFileInstalls()
{
    const QString source = writePackage(m_src, u"good"_s, metadata("Good", "1.0"));
    QVERIFY(QuiltTest::writeFile(source + u"/contents/images/README"_s, QByteArray(700, 'x')));

    QProcess tar;
    // ustar format, with -C so that every name begins with good/.
    tar.start(u"tar"_s, { u"--format=ustar"_s, u"-czf"_s, m_work + u"/good.quiltstyle"_s, u"-C"_s, m_src, u"good"_s });
    QVERIFY(tar.waitForFinished());
    QCOMPARE(tar.exitCode(), 0);

    const Run result = run({ u"install"_s, u"good.quiltstyle"_s });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("Installed style good\n"));
    QCOMPARE(QuiltTest::Tar::snapshot(installed() + u"/good"_s), QuiltTest::Tar::snapshot(source));

    // What "tar -czf x.quiltstyle ./my-style" writes: names that begin with "./".
    const QString dotted = writePackage(m_src, u"dotted"_s, metadata("Dotted", "1.0"));
    tar.setWorkingDirectory(m_src);
    // Names beginning with ./ must still give the id dotted and install the same tree.
    tar.start(u"tar"_s, { u"--format=ustar"_s, u"-czf"_s, m_work + u"/dotted.quiltstyle"_s, u"./dotted"_s });
    QVERIFY(tar.waitForFinished());
    QCOMPARE(tar.exitCode(), 0);
    const Run dottedResult = run({ u"install"_s, u"dotted.quiltstyle"_s });
    QCOMPARE(dottedResult.err, QByteArray());
    QCOMPARE(dottedResult.out, QByteArray("Installed style dotted\n"));
    QCOMPARE(QuiltTest::Tar::snapshot(installed() + u"/dotted"_s), QuiltTest::Tar::snapshot(dotted));
}

// ---------------------------------------------------------------------------
// Package files from elsewhere

void tst_StyleTool::hostilePackageFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message"); // after "Operation on package <file> failed: "
    QTest::addColumn<QByteArray>("reason"); // in the warning before it; empty: none

    // A valid package prefix. Each row appends one bad entry after it.
    const QByteArray folder = tarFolder("pkg/") + tarFile("pkg/metadata.json", metadata("Hostile", "9"))
        + tarFolder("pkg/contents/") + tarFile("pkg/contents/rules.txt", {});
    const QByteArray data("data");
    // message defaults to the system text for exitCode, filled in when the row gives none.
    const auto row = [](const char* name, const QByteArray& file, int exitCode, const QByteArray& reason,
                        const QByteArray& message = {}) {
        QTest::newRow(name) << file << exitCode << (message.isEmpty() ? systemMessage(exitCode) : message) << reason;
    };

    // An absolute name aimed at m_outside, which cleanup requires to stay empty.
    const QByteArray outside = QFile::encodeName(m_outside.filePath(u"escaped"_s));
    // pkg/../../../escaped climbs out of the package folder, and the reason mentions a name
    // component.
    row("path traversal", gzip(folder + tarFile("pkg/../../../escaped", data) + endOfArchive), EPERM, "component");
    row("absolute name", gzip(folder + tarFile(outside, data) + endOfArchive), EPERM, "the name is absolute");
    // Type flags '2' and '3' are the tar codes for a symbolic link and a character device, and
    // both are refused with EOPNOTSUPP.
    row("symbolic link", gzip(folder + tarHeader("pkg/contents/link", '2', octal(0, 11)) + endOfArchive), EOPNOTSUPP,
        "only regular files and folders");
    row("device", gzip(folder + tarHeader("pkg/contents/dev", '3', octal(0, 11)) + endOfArchive), EOPNOTSUPP,
        "only regular files and folders");
    // The size field is not an octal number.
    row("negative size", gzip(folder + tarHeader("pkg/a", '0', "-0000000001") + padded(data) + endOfArchive), EBADMSG,
        "has no valid size");
    // The header claims 8192 bytes, but only the padded four bytes of data come before the end of
    // the archive.
    row("size beyond the data", gzip(folder + tarHeader("pkg/a", '0', octal(8192, 11)) + padded(data) + endOfArchive),
        EBADMSG, "end-of-archive");
    // 77777777777 is the largest 11-digit octal value, 8589934591 bytes, which is refused with
    // EFBIG.
    row("size beyond the limit", gzip(folder + tarHeader("pkg/a", '0', "77777777777") + padded(data) + endOfArchive),
        EFBIG, "larger than a package may be");
    // Changing the first name byte from p to q leaves the stored checksum wrong for the header.
    QByteArray badChecksum = tarFile("pkg/a", data);
    badChecksum[0] = 'q';
    row("bad checksum", gzip(folder + badChecksum + endOfArchive), EBADMSG, "wrong checksum");
    // 30000 bytes of one letter compress well. Cutting the gzip stream in half gives EIO and no
    // reason line.
    const QByteArray valid = gzip(folder + tarFile("pkg/big", QByteArray(30000, 'x')) + endOfArchive);
    row("truncated gzip", valid.left(valid.size() / 2), EIO, {});
    // A header claiming 200 MiB, that is 209715200 bytes, inside the stream zeroBomb builds. It is
    // refused with EFBIG.
    row("bomb", zeroBomb(folder + tarHeader("pkg/big", '0', octal(200 * 1024 * 1024, 11)), 264), EFBIG, {});
    row("duplicate names", gzip(folder + tarFile("pkg/contents/rules.txt", data) + endOfArchive), EEXIST,
        "holds it twice");
    const QByteArray invalid = "The package is an invalid Quilt style package.";
    // Both rows fail with EIO and the general invalid-package message. The reason is empty, and
    // every standard error contains an empty text.
    row("two top-level folders", gzip(folder + tarFolder("other/") + endOfArchive), EIO, {}, invalid);
    row("no entries", gzip(endOfArchive), EIO, {}, invalid);
}

// Each is refused with a message, nothing is written anywhere, and the
// installed package of the same id stays as it was, whatever the command.
void tst_StyleTool::hostilePackageFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, reason);

    // An installed package with the same id, pkg, which each command must leave alone.
    QVERIFY(!writePackage(installed(), u"pkg"_s, metadata("Installed", "1")).isEmpty());
    const QString path = writePackageFile(u"hostile.quiltstyle"_s, file);
    const auto before = QuiltTest::Tar::snapshot(m_xdg->path());

    // update is forced, so that the version check cannot decide the outcome in place of the
    // archive check.
    const QList<QStringList> commands { { u"install"_s, path },
                                        { u"update"_s, u"--force"_s, path },
                                        { u"inspect"_s, path } };
    for (const QStringList& command : commands) {
        const Run result = run(command);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, QByteArray());
        // The message quotes the package file path exactly as it was given.
        QVERIFY2(
            result.err.endsWith("Operation on package \"" + QFile::encodeName(path) + "\" failed: " + message + '\n'),
            result.err);
        QVERIFY2(result.err.contains(reason), result.err);
        // Checked after each command, not only at the end, so the failing command is known.
        QCOMPARE(QuiltTest::Tar::snapshot(m_xdg->path()), before);
    }
}

// File data that holds a header of its own is data: it is installed as it
// is, and the header in it is never followed.
void tst_StyleTool::fileDataThatLooksLikeAHeader()
{
    // A tar stream naming ../../escaped, stored as the contents of inner.tar.
    const QByteArray inner = tarFile("../../escaped", "payload") + endOfArchive;
    const QString path = writePackageFile(u"inner.quiltstyle"_s,
                                          gzip(tarFolder("pkg/") + tarFile("pkg/metadata.json", metadata("Inner", "1"))
                                               + tarFolder("pkg/contents/") + tarFile("pkg/contents/rules.txt", {})
                                               + tarFile("pkg/contents/inner.tar", inner) + endOfArchive));

    const Run result = run({ u"install"_s, path });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("Installed style pkg\n"));
    QFile installedInner(installed() + u"/pkg/contents/inner.tar"_s);
    QVERIFY(installedInner.open(QIODevice::ReadOnly));
    // The bytes are kept exactly as they were.
    QCOMPARE(installedInner.readAll(), inner);
    // The name in the inner header was never followed up to the tree's root.
    QVERIFY(!QFileInfo::exists(m_xdg->path() + u"/escaped"_s));
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_StyleTool)

#include "tst_styletool.moc"
