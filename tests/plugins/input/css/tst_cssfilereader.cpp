// Style sheets on disk, read as the plug-in reads them: imports relative to
// the importing file, the default sheets, paths(), and files that must not be
// read.

#include "cssfilereader.h"
#include "cssweavedump.h"
#include "testfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using cssweavetest::dump;

namespace
{
// One dumped string per rule, in the order the sheet holds them, so rule order is part of each
// comparison.
QStringList rulesOf(const cssparser::StyleSheet& sheet)
{
    QStringList out;
    for (const auto& rule : sheet.rules()) {
        out << QString::fromStdString(dump(rule));
    }
    return out;
}

// Errors are joined with newlines so a test can compare the whole report as one string.
QString errorsOf(const cssparser::StyleSheet& sheet)
{
    QStringList out;
    for (const auto& error : sheet.errors()) {
        out << QString::fromStdString(dump(error));
    }
    return out.join(u'\n');
}

cssparser::StyleSheet sheetAt(const QString& path)
{
    return cssparser::StyleSheet(path.toStdString(), std::make_unique<Quilt::Css::CssFileReader>());
}

// Lists the files the sheet actually read, as stored, without normalising.
QStringList pathsOf(const cssparser::StyleSheet& sheet)
{
    QStringList out;
    for (const auto& path : sheet.paths()) {
        out << QString::fromStdString(path.string());
    }
    return out;
}
} // namespace

class TestCssFileReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importsAndDefaults();
    void parseAgainGivesTheSameResult();
    void importCycleThroughSymlink();
    void unreadableFiles_data();
    void unreadableFiles();

private:
    // One temporary folder is shared by all tests; each test works in its own subfolder.
    QTemporaryDir m_dir;
};

void TestCssFileReader::importsAndDefaults()
{
    const QString root = m_dir.path() + "/imports";
    const QString css = root + "/pkg/contents/css";
    QVERIFY(QuiltTest::writeFile(css + "/style.css", "@import \"parts/buttons.css\";\n@import 'nope.css';\nmain {}"));
    // The url resolves against the parts folder, so it names css/colors.css.
    QVERIFY(QuiltTest::writeFile(css + "/parts/buttons.css", "@import url(../colors.css);\nbuttons {}"));
    QVERIFY(QuiltTest::writeFile(css + "/colors.css", "colors { c: red }"));
    QVERIFY(QuiltTest::writeFile(root + "/defaults/default.css", "default {}"));

    cssparser::StyleSheet sheet = sheetAt(css + "/style.css");
    // An empty import name adds nothing: it brings no rule, path or error in the results below.
    sheet.import(std::string());
    sheet.import((root + "/defaults/default.css").toStdString());
    sheet.parse();

    QCOMPARE(errorsOf(sheet),
             css + "/style.css:2:1: cannot read the style sheet \"" + css + "/nope.css\": the file does not exist");
    // Defaults come first, and each imported file's rules come before the rules of the file that
    // imports it.
    QCOMPARE(rulesOf(sheet),
             QStringList(
                 { "type(default) {}", "type(colors) { c: rgba(255,0,0,255) }", "type(buttons) {}", "type(main) {}" }));
    // Paths are kept as written, "parts/../colors.css" included, and the missing nope.css is not
    // listed.
    QCOMPARE(pathsOf(sheet),
             QStringList({ root + "/defaults/default.css", css + "/style.css", css + "/parts/buttons.css",
                           css + "/parts/../colors.css" }));
}

void TestCssFileReader::parseAgainGivesTheSameResult()
{
    const QString main = m_dir.path() + "/again/style.css";
    QVERIFY(QuiltTest::writeFile(main, "a { x: 1 } b { y: ; }"));
    cssparser::StyleSheet sheet = sheetAt(main);
    sheet.parse();
    const QStringList rules = rulesOf(sheet);
    const QString errors = errorsOf(sheet);
    // A second parse must replace the earlier results rather than add to them, so rules, errors
    // and paths come out the same.
    sheet.parse();
    QCOMPARE(rulesOf(sheet), rules);
    QCOMPARE(errorsOf(sheet), errors);
    QCOMPARE(pathsOf(sheet), QStringList { main });
}

void TestCssFileReader::importCycleThroughSymlink()
{
    // Two names of one file are one sheet: the cycle is found although the
    // import names another path.
    const QString dir = m_dir.path() + "/symlink";
    QVERIFY(QuiltTest::writeFile(dir + "/a.css", "@import \"b.css\"; a {}"));
    // b.css is a symlink to a.css, so importing b.css reads a.css again.
    QVERIFY(QFile::link(dir + "/a.css", dir + "/b.css"));
    cssparser::StyleSheet sheet = sheetAt(dir + "/a.css");
    sheet.parse();
    // The cycle is reported at the import inside a.css, and a's rule appears only once.
    QCOMPARE(errorsOf(sheet), dir + "/a.css:1:1: import cycle: \"" + dir + "/b.css\" is already being read");
    QCOMPARE(rulesOf(sheet), QStringList { "type(a) {}" });
}

void TestCssFileReader::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // The kind chooses how unreadableFiles builds style.css; an empty reason means the file must
    // be read normally.
    QTest::newRow("missing") << "missing"
                             << "the file does not exist";
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a file";
    QTest::newRow("fifo") << "fifo"
                          << "it is not a regular file";
    QTest::newRow("too large") << "large"
                               << "the file is larger than 4 MiB";
    QTest::newRow("largest allowed") << "largest" << QString();
    QTest::newRow("symlink to a file") << "symlink" << QString();
    QTest::newRow("dangling symlink") << "dangling"
                                      << "the file does not exist";
}

void TestCssFileReader::unreadableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString dir = m_dir.path() + "/unreadable-" + kind;
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + "/style.css";
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        // A named pipe is not a regular file, so it is refused with its own reason.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "large" || kind == "largest") {
        // Exactly 4 MiB is accepted and one byte more is refused; "a {}" padded with spaces
        // reaches the size.
        const qsizetype size = 4 * 1024 * 1024 + (kind == "large" ? 1 : 0);
        QVERIFY(QuiltTest::writeFile(path, "a {}" + QByteArray(size - 4, ' ')));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(dir + "/gone.css", path));
    } else if (kind == "symlink") {
        QVERIFY(QuiltTest::writeFile(dir + "/real.css", "a {}"));
        QVERIFY(QFile::link(dir + "/real.css", path));
    }

    // The path is also imported, so that both kinds of report are seen.
    QVERIFY(QuiltTest::writeFile(dir + "/importer.css", "\n @import \"style.css\";"));
    cssparser::StyleSheet sheet = sheetAt(path);
    // The importer is imported before the main sheet is parsed, so it comes first in paths and
    // errors.
    sheet.import((dir + "/importer.css").toStdString());
    sheet.parse();
    if (reason.isEmpty()) {
        QCOMPARE(errorsOf(sheet), QString());
        // The file is read twice, once through the importer and once as the main sheet, so its
        // rule appears twice while paths lists it once.
        QCOMPARE(rulesOf(sheet), QStringList({ "type(a) {}", "type(a) {}" }));
        QCOMPARE(pathsOf(sheet), QStringList({ dir + "/importer.css", path }));
        return;
    }
    const QString message = "cannot read the style sheet \"" + path + "\": " + reason;
    // Both reports carry the same message: one at the import in importer.css and one at 1:1 of the
    // main sheet.
    QCOMPARE(errorsOf(sheet), dir + "/importer.css:2:2: " + message + "\n" + path + ":1:1: " + message);
    QCOMPARE(rulesOf(sheet), QStringList());
    // Only the importer counts as read, since the target itself could not be.
    QCOMPARE(pathsOf(sheet), QStringList { dir + "/importer.css" });
}

QTEST_GUILESS_MAIN(TestCssFileReader)
#include "tst_cssfilereader.moc"
