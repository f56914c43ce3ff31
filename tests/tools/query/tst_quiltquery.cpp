#include "testfixture.h"
#include "widgetparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{
// Package metadata shared by the two rule-text styles that init writes.
const QByteArray Metadata = R"({"input-type": "testinput", "name": "Fixture"})";

// Three rules for the fixture style. A hovered and pressed Button in a Window matches all three,
// as HoveredPressedButton shows: width 10 from the pressed rule, padding 4 on every side and the
// red background from the hovered rule, and green text from the rule for any Button.
const QByteArray FixtureRules = "Window > Button:hovered background.color=#ff0000 layout.padding=4\n"
                                "Button text.color=#00ff00\n"
                                "Button:pressed layout.width=10\n";

// The default style of the platform plug-in on offscreen: one rule for every
// element.
const QByteArray HalcyonRules = "layout.width=1\n";

const QByteArray HoveredPressedButton = "Matched properties:\n"
                                        "\n"
                                        "display: (empty)\n"
                                        "layout: \n"
                                        "  alignment: (empty)\n"
                                        "  width: 10\n"
                                        "  height: (empty)\n"
                                        "  spacing: (empty)\n"
                                        "  padding: \n"
                                        "    left: 4\n"
                                        "    right: 4\n"
                                        "    top: 4\n"
                                        "    bottom: 4\n"
                                        "\n"
                                        "  inset: (empty)\n"
                                        "  margins: (empty)\n"
                                        "\n"
                                        "text: \n"
                                        "  alignment: (empty)\n"
                                        "  font: (empty)\n"
                                        "  color: Color(RGBA, 0, 255, 0, 255)\n"
                                        "  wrapMode: (empty)\n"
                                        "  elide: (empty)\n"
                                        "\n"
                                        "icon: (empty)\n"
                                        "background: \n"
                                        "  color: Color(RGBA, 255, 0, 0, 255)\n"
                                        "  image: (empty)\n"
                                        "\n"
                                        "border: (empty)\n"
                                        "outline: (empty)\n"
                                        "corners: (empty)\n"
                                        "shadow: (empty)\n"
                                        "\n";

// A Button with no state matches only the text rule, so every other group prints "(empty)".
const QByteArray PlainButton = "Matched properties:\n"
                               "\n"
                               "display: (empty)\n"
                               "layout: (empty)\n"
                               "text: \n"
                               "  alignment: (empty)\n"
                               "  font: (empty)\n"
                               "  color: Color(RGBA, 0, 255, 0, 255)\n"
                               "  wrapMode: (empty)\n"
                               "  elide: (empty)\n"
                               "\n"
                               "icon: (empty)\n"
                               "background: (empty)\n"
                               "border: (empty)\n"
                               "outline: (empty)\n"
                               "corners: (empty)\n"
                               "shadow: (empty)\n"
                               "\n";

const QByteArray AnyElement = "Matched properties:\n"
                              "\n"
                              "display: (empty)\n"
                              "layout: \n"
                              "  alignment: (empty)\n"
                              "  width: 1\n"
                              "  height: (empty)\n"
                              "  spacing: (empty)\n"
                              "  padding: (empty)\n"
                              "  inset: (empty)\n"
                              "  margins: (empty)\n"
                              "\n"
                              "text: (empty)\n"
                              "icon: (empty)\n"
                              "background: (empty)\n"
                              "border: (empty)\n"
                              "outline: (empty)\n"
                              "corners: (empty)\n"
                              "shadow: (empty)\n"
                              "\n";

// Printed when no rule matches the query; every row below that expects it also expects exit code
// 2.
const QByteArray NoResult = "Query had no result!\n";

// The value of one slot in the tool's multi-line output, found by the names of
// the groups above it and its own, as in {"border", "left", "size"}: each level
// is indented by two more spaces than the one above. Null when absent.
QString slotValue(const QByteArray& output, const QStringList& path)
{
    const QStringList lines = QString::fromLocal8Bit(output).split(u'\n');
    qsizetype begin = 0;
    qsizetype end = lines.size();
    // Example: for {"layout", "padding", "left"} in HoveredPressedButton, "layout: " is found and
    // its group runs up to the line before "text: ". Inside it, "  padding: " is found, its group
    // holds the four sides, and "    left: " yields "4". Because every head ends in ": ", the last
    // name can also match a line such as "text: (empty)" and return "(empty)".
    for (qsizetype depth = 0; depth < path.size(); ++depth) {
        // The indentation is part of the head, so a name is found only at its own depth: "
        // left: " does not start with "  left: ".
        const QString head = QString(depth * 2, u' ') + path.at(depth) + u": "_s;
        qsizetype found = -1;
        for (qsizetype i = begin; i < end && found < 0; ++i) {
            if (lines.at(i).startsWith(head)) {
                found = i;
            }
        }
        // A missing level ends the search with a null string, and so does a group printed as
        // "(empty)", because no lines sit under it.
        if (found < 0) {
            return QString();
        }
        if (depth == path.size() - 1) {
            return lines.at(found).mid(head.size());
        }
        // The group's lines run until the next line indented no deeper.
        begin = found + 1;
        qsizetype next = begin;
        // Blank lines inside a group, such as the one after "    bottom: 4", do not end it; only a
        // line indented less than the group's children does.
        while (next < end && (lines.at(next).isEmpty() || lines.at(next).startsWith(QString((depth + 1) * 2, u' ')))) {
            ++next;
        }
        end = next;
    }
    // Reached only with an empty path.
    return QString();
}

// Slot paths as "border/left/size", and the values expected there.
using SlotValues = QMap<QString, QString>;

// One finished run of the tool. exitCode stays -1, with both outputs empty, when the tool did not
// finish in time or did not exit normally.
struct Run
{
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
};
} // namespace

class tst_QuiltQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void output_data();
    void output();
    void secondRunFromCacheFile();
    void withoutDisplay();
    void strayArgument();
    void version();
    void halcyonButton_data();
    void halcyonButton();
    void verboseTellsRulesApart();
    void typeThatNoRuleNames();
    void shippedStylesQuiet_data();
    void shippedStylesQuiet();
    void unpaintedParts();
    void documentedParts();

private:
    // Runs the tool in the temporary XDG folders on the offscreen platform,
    // where the test platform plug-in names "halcyon" the default style.
    // `unset` names variables removed after the test's own settings.
    Run run(const QStringList& arguments, const QString& loggingRules = QString(), const QStringList& unset = {}) const;
    QStringList cacheFiles() const;

    // Recreated before each test function and destroyed after it, so every function starts with
    // only the two packages init writes and no cache file.
    std::unique_ptr<QuiltTest::TemporaryXdg> m_xdg;
};

// Writes the fixture and a halcyon package of the same rule-text kind; the tests that need the
// real halcyon delete this one first.
void tst_QuiltQuery::init()
{
    m_xdg = std::make_unique<QuiltTest::TemporaryXdg>();
    QVERIFY(m_xdg->isValid());
    const QString styles = m_xdg->stylesFolder();
    QVERIFY(!QuiltTest::writePackage(styles, u"fixture"_s, Metadata, { { u"contents/rules.txt"_s, FixtureRules } })
                 .isEmpty());
    QVERIFY(!QuiltTest::writePackage(styles, u"halcyon"_s, Metadata, { { u"contents/rules.txt"_s, HalcyonRules } })
                 .isEmpty());
}

void tst_QuiltQuery::cleanup()
{
    m_xdg.reset();
}

Run tst_QuiltQuery::run(const QStringList& arguments, const QString& loggingRules, const QStringList& unset) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes variables that would choose a style or platform, turn the cache off, force it to be
    // rebuilt or change logging, so only the arguments and the temporary folders decide what the
    // tool does.
    for (const char* name : { "QUILT_STYLE_NAME", "QUILT_FORCE_PLATFORM", "QUILT_DISABLE_STYLE_CACHE",
                              "QUILT_FORCE_RECREATE_STYLE_CACHE", "XDG_CURRENT_DESKTOP", "QT_LOGGING_RULES" }) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Lets a test tell the tool's messages apart by category and level.
    environment.insert(u"QT_MESSAGE_PATTERN"_s, u"%{category} %{type}: %{message}"_s);
    if (!loggingRules.isEmpty()) {
        environment.insert(u"QT_LOGGING_RULES"_s, loggingRules);
    }
    // `unset` is applied last, so it can remove even QT_QPA_PLATFORM, which this function has just
    // set.
    for (const QString& name : unset) {
        environment.remove(name);
    }

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILT_QUERY_PROGRAM), arguments);
    Run result;
    // Two minutes at most. A hang or crash returns the default Run, whose exit code of -1 fails
    // the caller's comparison.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        qWarning() << "quilt-query did not finish:" << process.readAllStandardError();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitCode();
    return result;
}

QStringList tst_QuiltQuery::cacheFiles() const
{
    // File names only, without their folder; tests count them or join the first one to
    // cacheHome()/quilt.
    return QDir(m_xdg->cacheHome() + u"/quilt"_s).entryList(QDir::Files);
}

// Exit codes as these rows use them: 0 when properties matched, 2 when the query had no result,
// and 1 for an unusable style or a bad command line. Complaints about states and attributes go to
// standard output, ahead of the result.
void tst_QuiltQuery::output_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("window with a hovered and pressed button")
        << QStringList { u"--style"_s, u"fixture"_s, u"--type"_s,  u"Window"_s,  u"--child"_s, u"--type"_s,
                         u"Button"_s,  u"--state"_s, u"Hovered"_s, u"--state"_s, u"Pressed"_s }
        << HoveredPressedButton << 0;
    QTest::newRow("chain that matches nothing")
        << QStringList { u"--style"_s, u"fixture"_s, u"--type"_s, u"Label"_s } << NoResult << 2;
    // A trailing --child opens an element with no type, which no fixture rule matches.
    QTest::newRow("child as the last option: the empty element is queried")
        << QStringList { u"--style"_s, u"fixture"_s, u"--type"_s, u"Button"_s, u"--child"_s } << NoResult << 2;
    QTest::newRow("unknown style") << QStringList { u"--style"_s, u"nosuch"_s, u"--type"_s, u"Button"_s }
                                   << QByteArray("No usable style found!\n") << 1;
    QTest::newRow("no options: the default style, one empty element") << QStringList {} << AnyElement << 0;

    // The last style given counts, wherever it stands; both option forms.
    QTest::newRow("style after the element, given twice")
        << QStringList { u"--style"_s, u"nosuch"_s, u"--type"_s, u"Button"_s, u"--style=fixture"_s } << PlainButton
        << 0;
    QTest::newRow("verbose takes no value")
        << QStringList { u"--style"_s, u"fixture"_s, u"--verbose"_s, u"--type"_s, u"Button"_s } << PlainButton << 0;

    // An unknown state name sets no flag: the pressed rule stays out.
    QTest::newRow("unknown state") << QStringList { u"--style"_s, u"fixture"_s, u"--type"_s,
                                                    u"Button"_s,  u"--state"_s, u"Bogus"_s }
                                   << "Ignoring unknown state Bogus\n" + PlainButton << 0;
    QTest::newRow("state names are exact")
        << QStringList { u"--style"_s, u"fixture"_s, u"--type"_s, u"Button"_s, u"--state"_s, u"pressed"_s }
        << "Ignoring unknown state pressed\n" + PlainButton << 0;
    // "abc" has no '=' and "a=b=c" has two; "key=", with an empty value, draws no complaint. The
    // type Label still matches nothing.
    QTest::newRow("invalid attributes") << QStringList { u"--style"_s,     u"fixture"_s, u"--type"_s,      u"Label"_s,
                                                         u"--attribute"_s, u"abc"_s,     u"--attribute"_s, u"a=b=c"_s,
                                                         u"--attribute"_s, u"key="_s }
                                        << "Ignoring invalid attribute abc\nIgnoring invalid attribute a=b=c\n"
            + NoResult << 2;

    // Command-line errors print nothing on standard output.
    QTest::newRow("unknown option") << QStringList { u"--bogus"_s } << QByteArray() << 1;
    QTest::newRow("option without its value") << QStringList { u"--type"_s } << QByteArray() << 1;
    QTest::newRow("style without its value") << QStringList { u"--style"_s } << QByteArray() << 1;
}

void tst_QuiltQuery::output()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);

    // Only standard output and the exit code are compared here; error output is not checked.
    const Run result = run(arguments);
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exitCode);
}

void tst_QuiltQuery::withoutDisplay()
{
    // No platform named and no display to reach: the tool runs offscreen.
    const Run result = run({ u"--style"_s, u"fixture"_s, u"--type"_s, u"Button"_s }, QString(),
                           { u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s });
    // With QT_QPA_PLATFORM and both display variables removed, the tool chooses a platform itself
    // and must still print the plain Button.
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, PlainButton);
}

void tst_QuiltQuery::strayArgument()
{
    const Run result = run({ u"--style"_s, u"fixture"_s, u"--type"_s, u"Button"_s, u"Label"_s });
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    // The stray argument is named first, and the usage text follows on error output; the
    // --attribute line identifies it.
    QVERIFY2(result.err.startsWith("Unexpected argument: Label\n\nUsage: "), result.err.constData());
    QVERIFY(result.err.contains("--attribute <attribute>"));
}

void tst_QuiltQuery::version()
{
    const Run result = run({ u"--version"_s });
    QCOMPARE(result.exitCode, 0);
    // The preprocessor pastes QUILT_VERSION into the expected literal.
    QCOMPARE(result.out, QByteArray("quilt-query " QUILT_VERSION "\n"));
}

void tst_QuiltQuery::secondRunFromCacheFile()
{
    const QStringList arguments { u"--style"_s, u"fixture"_s, u"--type"_s,  u"Window"_s,  u"--child"_s, u"--type"_s,
                                  u"Button"_s,  u"--state"_s, u"Hovered"_s, u"--state"_s, u"Pressed"_s };
    const QString debug = u"quilt.general.debug=true"_s;
    const QByteArray fromSources = "Loaded style \"fixture\" from \"";
    const QByteArray fromCache = "Loaded style \"fixture\" from cached data";

    // The cache file is written when the tool's application object goes.
    Run first = run(arguments, debug);
    // The four runs depend on each other through one cache file and must stay in this order. The
    // first loads from sources and writes the file, the second loads from the file, the third
    // finds the file overwritten and loads from sources again, and the fourth reads the file the
    // third run wrote. Debug logging of quilt.general makes the tool say where it loaded the style
    // from.
    QCOMPARE(first.out, HoveredPressedButton);
    QVERIFY2(first.err.contains(fromSources), first.err.constData());
    // Exactly one cache file exists after the first run, so constFirst below names it.
    QCOMPARE(cacheFiles().size(), 1);

    Run second = run(arguments, debug);
    QCOMPARE(second.out, HoveredPressedButton);
    QVERIFY2(second.err.contains(fromCache), second.err.constData());

    // A damaged file is ignored: the style loads from its sources and the
    // file is written anew.
    const QString file = m_xdg->cacheHome() + u"/quilt/"_s + cacheFiles().constFirst();
    QVERIFY(QuiltTest::writeFile(file, "not a cache file"));
    Run third = run(arguments, debug);
    QCOMPARE(third.out, HoveredPressedButton);
    QVERIFY2(third.err.contains("invalid magic value"), third.err.constData());
    QVERIFY2(third.err.contains(fromSources), third.err.constData());

    Run fourth = run(arguments, debug);
    QCOMPARE(fourth.out, HoveredPressedButton);
    QVERIFY2(fourth.err.contains(fromCache), fourth.err.constData());
}

void tst_QuiltQuery::halcyonButton_data()
{
    // Expected values are keyed by slot path, in the form slotValue reads. Background, text,
    // padding and corners are the same in every row; only the border colour changes.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<SlotValues>("expected");

    // What the button sheet sets for every button, whatever its state: the
    // desktop's colours, as the tool shows them unresolved.
    SlotValues button {
        { u"background/color"_s,
          u"Color(Custom, source: loompalette, arguments: active, button, background, normal)"_s },
        { u"text/color"_s, u"Color(Custom, source: loompalette, arguments: active, button, foreground, text)"_s },
        { u"layout/padding/left"_s, u"8"_s },
        { u"layout/padding/top"_s, u"4"_s },
    };
    // Radius 3 at each of the four corners.
    for (const QString& corner : { u"topLeft"_s, u"topRight"_s, u"bottomLeft"_s, u"bottomRight"_s }) {
        button.insert(u"corners/%1/radius"_s.arg(corner), u"3"_s);
    }
    // Copies the shared values and adds, for each of the four sides, a 1-pixel solid border in
    // `color`, twelve entries in all.
    const auto withBorder = [&button](const QString& color) {
        SlotValues values = button;
        for (const QString& side : { u"left"_s, u"right"_s, u"top"_s, u"bottom"_s }) {
            values.insert(u"border/%1/size"_s.arg(side), u"1"_s);
            values.insert(u"border/%1/color"_s.arg(side), color);
            values.insert(u"border/%1/style"_s.arg(side), u"Solid"_s);
        }
        return values;
    };

    // Without a style option the default style is queried, which is halcyon.
    QTest::newRow("button in a window, default style")
        << QStringList { u"--type"_s, u"Window"_s, u"--child"_s, u"--type"_s, u"Button"_s }
        << withBorder(
               u"Color(Mix, color: Color(Custom, source: loompalette, arguments: active, button, background, normal), "
               "other: Color(Custom, source: loompalette, arguments: active, button, foreground, text), amount: 0.54)"_s);
    // In the row above, the frame is the button background mixed 0.54 of the way towards its text
    // colour; in this row, hovering replaces that mix with the view's focus decoration colour.
    QTest::newRow("hovered button in a window")
        << QStringList { u"--style"_s, u"halcyon"_s, u"--type"_s,  u"Window"_s, u"--child"_s,
                         u"--type"_s,  u"Button"_s,  u"--state"_s, u"Hovered"_s }
        << withBorder(u"Color(Custom, source: loompalette, arguments: active, view, decoration, focus)"_s);
}

void tst_QuiltQuery::halcyonButton()
{
    QFETCH(QStringList, arguments);
    QFETCH(SlotValues, expected);

    // The installed halcyon, read from the build's data folder, rather than
    // the fixture that stands in for it elsewhere in this test.
    QVERIFY(QDir(m_xdg->stylesFolder() + u"/halcyon"_s).removeRecursively());

    // Debug logging is on so the load message can be checked below.
    const Run result = run(arguments, u"quilt.general.debug=true"_s);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith("Matched properties:\n\n"), result.out.constData());
    // Only the listed slots are checked; anything else the tool prints may change without failing
    // the test.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // The path goes into both sides, so that a failure names the slot.
        QCOMPARE(it.key() + u" = "_s + slotValue(result.out, it.key().split(u'/')), it.key() + u" = "_s + it.value());
    }

    // Parsed from its style sheets, not taken from a cache file, and without
    // a single complaint from the CSS plug-in.
    QVERIFY2(result.err.contains("quilt.general debug: Loaded style \"halcyon\" from \""), result.err.constData());
    // Any warning or critical line of the quilt.css category fails the test, with that line as the
    // message; the category and level start each line because of the message pattern set in run.
    for (const QByteArray& line : result.err.split('\n')) {
        QVERIFY2(!line.startsWith("quilt.css warning") && !line.startsWith("quilt.css critical"), line.constData());
    }
}

void tst_QuiltQuery::verboseTellsRulesApart()
{
    const QString styles = m_xdg->stylesFolder();
    const QString package = QuiltTest::writePackage(styles, u"sheet"_s, R"({"input-type": "css", "name": "Sheet"})",
                                                    { { u"contents/css/style.css"_s, "@import \"buttons.css\";\n" },
                                                      { u"contents/css/buttons.css"_s,
                                                        "Button { background-color: #ff0000 }\n"
                                                        "\n"
                                                        "Button:hover {\n"
                                                        "  padding: 4px;\n"
                                                        "  backgorund-color: #00ff00;\n"
                                                        "}\n" } });
    QVERIFY(!package.isEmpty());
    // The closing quote is part of the pattern, so a match ends exactly at the file name.
    const QByteArray sheet = QFile::encodeName(package) + "/contents/css/buttons.css\"";
    const QStringList arguments { u"--style"_s, u"sheet"_s,   u"--verbose"_s, u"--type"_s,
                                  u"Button"_s,  u"--state"_s, u"Hovered"_s };

    // Read from the sheets: each listed rule says where it was written and
    // what it sets, and the misspelt declaration is named with its place.
    const Run first = run(arguments);
    QCOMPARE(first.exitCode, 0);
    const QList<QByteArray> lines = first.err.split('\n');
    // True when a single line of error output holds both pieces, whatever text lies between them,
    // such as the folder path.
    const auto lineWith = [&lines](const QByteArray& a, const QByteArray& b) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QByteArray& line) { return line.contains(a) && line.contains(b); });
    };
    // Each with its weight, which decides before the order does.
    QVERIFY2(lineWith("quilt.query info: StyleRule(\"SelectorList(Type(Button))\") weight 1 in \"",
                      sheet + " line 1 sets background.color: Color(RGBA, 255, 0, 0, 255)"),
             first.err.constData());
    // Expected weights: 1 for the type alone, 11 for the type together with a hover state.
    QVERIFY2(lineWith("quilt.query info: StyleRule(\"SelectorList(Type(Button), State(Hovered))\") weight 11 in \"",
                      sheet + " line 3 sets layout.padding.left: 4; "),
             first.err.constData());
    QVERIFY2(first.err.contains("quilt.css.declarations debug: In file \"" + sheet
                                + " on line 5 column 3: backgorund-color: no property has this name; it is ignored"),
             first.err.constData());
    // The first run reads the sheets, so nothing is restored from a cache file.
    QVERIFY2(!first.err.contains("restored from its cache file"), first.err.constData());

    // Without --verbose the places and the dropped declaration stay quiet,
    // and the style goes into its cache file.
    QVERIFY(cacheFiles().isEmpty());
    // This quiet run must write the cache file; the verbose run before it left none.
    const Run quiet = run({ u"--style"_s, u"sheet"_s, u"--type"_s, u"Button"_s });
    QCOMPARE(quiet.exitCode, 0);
    QVERIFY2(!quiet.err.contains("StyleRule(") && !quiet.err.contains("backgorund"), quiet.err.constData());
    QCOMPARE(cacheFiles().size(), 1);

    // With the cache warm, --verbose still reads the sheets and explains
    // them as the first time.
    const Run second = run(arguments);
    QCOMPARE(second.exitCode, 0);
    // Even with a cache file present, a verbose run must report the misspelt declaration, which it
    // can only find by parsing the sheets.
    QVERIFY2(!second.err.contains("from the style cache"), second.err.constData());
    QVERIFY2(second.err.contains(" on line 5 column 3: backgorund-color: no property has this name"),
             second.err.constData());
    QVERIFY2(lineWith("quilt.query info: StyleRule(", sheet + " line 3 sets layout.padding.left: 4; "),
             second.err.constData());
}

void tst_QuiltQuery::typeThatNoRuleNames()
{
    // The fixture names Window and Button only.
    const Run result = run({ u"--style"_s, u"fixture"_s, u"--type"_s, u"Window"_s, u"--child"_s, u"--type"_s,
                             u"PushButton"_s, u"--child"_s, u"--type"_s, u"PushButton"_s });
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, NoResult);
    // PushButton appears twice in the chain, but the message must be printed once; the whole error
    // output is compared, so a second line would fail.
    QCOMPARE(result.err, QByteArray("No rule of the style names the element type \"PushButton\"\n"));
    // A type that a rule names says nothing.
    QCOMPARE(run({ u"--style"_s, u"fixture"_s, u"--type"_s, u"Button"_s }).err, QByteArray());
}

void tst_QuiltQuery::shippedStylesQuiet_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("arguments");

    // The styles that come with Quilt, and one built on halcyon as the
    // style sheet guide builds one.
    for (const QString& style : { u"halcyon"_s, u"halcyon-rtl"_s, u"halcyon-mobile"_s, u"accented"_s }) {
        // Two rows per style, eight in all; the second row asks for a flat button with an id.
        QTest::addRow("%s, verbose", qPrintable(style)) << style << QStringList { u"--verbose"_s };
        QTest::addRow("%s, flat button with an id", qPrintable(style))
            << style << QStringList { u"--type"_s, u"Button"_s, u"--hint"_s, u"flat"_s, u"--id"_s, u"ok"_s };
    }
}

void tst_QuiltQuery::shippedStylesQuiet()
{
    QFETCH(QString, style);
    QFETCH(QStringList, arguments);

    // The installed styles, read from the build's data folder.
    QVERIFY(QDir(m_xdg->stylesFolder() + u"/halcyon"_s).removeRecursively());
    // accented is written here from the halcyon found in the standard data locations, with two
    // accent colours; the other styles need nothing written.
    if (style == u"accented"_s) {
        const QString halcyon = QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"quilt/styles/halcyon"_s,
                                                       QStandardPaths::LocateDirectory);
        QVERIFY(!halcyon.isEmpty());
        QVERIFY(
            !QuiltTest::writeAccentedHalcyon(m_xdg->stylesFolder(), style, halcyon, "#e06020", "#a04010").isEmpty());
    }

    // Every value the tool prints, the image flags of a background that sets
    // none among them, goes out without a complaint of Qt's.
    const Run result = run(QStringList { u"--style"_s, style } + arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith("Matched properties:\n\n"), result.out.constData());
    // Any line of error output that mentions QMetaEnum fails the row.
    for (const QByteArray& line : result.err.split('\n')) {
        QVERIFY2(!line.contains("QMetaEnum"), line.constData());
    }
}

void tst_QuiltQuery::unpaintedParts()
{
    const QString package
        = QuiltTest::writePackage(m_xdg->stylesFolder(), u"parts"_s, R"({"input-type": "css", "name": "Parts"})",
                                  { { u"contents/css/style.css"_s,
                                      "ProgressBar Chunk { background-color: #ffa500; }\n"
                                      "ProgressBar Track { background-color: #0000ff; }\n"
                                      "Button:hover Text { color: #ff0000; }\n"
                                      "GroupBox > Header { padding: 2px; }\n"
                                      "Window Menu Frame { padding: 1px; }\n"
                                      "GroupBox CheckBox Indicator, MenuItem CheckBox Indicator,\n"
                                      "Menu MenuItem ShortcutText { width: 10px; }\n"
                                      "Slider Handle, Button IndicatorArrowDown { width: 4px; }\n"
                                      "Switch Indicator Handle, .inactive ToolBar Handle,\n"
                                      "TreeView TreeViewDelegate Indicator { width: 4px; }\n"
                                      "progressbar chunk { width: 8px; }\n" } });
    QVERIFY(!package.isEmpty());
    const QString sheet = package + u"/contents/css/style.css"_s;
    const QStringList arguments { u"--style"_s, u"parts"_s,  u"--type"_s, u"ProgressBar"_s,
                                  u"--child"_s, u"--type"_s, u"Chunk"_s };

    // The rule wins the query all the same; what it names is not drawn.
    const Run verbose = run(QStringList { u"--verbose"_s } + arguments);
    QCOMPARE(verbose.exitCode, 0);
    // #ffa500 comes back as 255, 165, 0.
    QCOMPARE(slotValue(verbose.out, { u"background"_s, u"color"_s }), u"Color(RGBA, 255, 165, 0, 255)"_s);

    QStringList notes;
    for (const QByteArray& line : verbose.err.split('\n')) {
        // Keeps whole lines of the quilt.query.parts category, including their category and level
        // prefix.
        if (line.startsWith("quilt.query.parts")) {
            notes.append(QString::fromLocal8Bit(line));
        }
    }
    // The file path fills %1 here; %2 is left for each note's line number.
    const QString prefix = u"quilt.query.parts info: In file \"%1\" on line %2: "_s.arg(sheet);
    const QStringList expected {
        prefix.arg(1)
            + u"\"ProgressBar Chunk\": the widget style draws nothing from Chunk after ProgressBar: it sizes the "
              u"chunks Qt asks "
              "for (PM_ProgressBarChunkWidth) and draws only a chunk that an application draws itself "
              "(PE_IndicatorProgressChunk); a progress bar's fill is its Track"_s,
        prefix.arg(3)
            + u"\"Button Text\": the widget style draws the text of Button with the text properties of the Button "
              "rule itself"_s,
        prefix.arg(4)
            + u"\"GroupBox Header\": the widget style draws nothing from Header after GroupBox; GroupBox has no "
              "parts"_s,
        prefix.arg(5)
            + u"\"Menu Frame\": the widget style draws nothing from Frame after Menu: a menu's frame is the border of "
              u"the Menu "
              "rule itself"_s,
        // Types are matched without regard to case.
        prefix.arg(11)
            + u"\"progressbar chunk\": the widget style draws nothing from chunk after progressbar: it sizes the "
              u"chunks Qt "
              "asks for (PM_ProgressBarChunkWidth) and draws only a chunk that an application draws itself "
              "(PE_IndicatorProgressChunk); a progress bar's fill is its Track"_s,
    };
    // Must match in order and in count. Each note names its selector by its last two types, with
    // states and combinators dropped: "Button:hover Text" becomes "Button Text" and "Window Menu
    // Frame" becomes "Menu Frame".
    QCOMPARE(notes, expected);

    // Only when asked for.
    const Run quiet = run(arguments);
    QCOMPARE(quiet.exitCode, 0);
    // Without --verbose, no line of that category appears.
    QVERIFY2(!quiet.err.contains("quilt.query.parts"), quiet.err.constData());
}

void tst_QuiltQuery::documentedParts()
{
    // Reads a documentation file while the test runs; the test fails if the file or the section
    // heading is missing.
    QFile file(QStringLiteral(QUILT_SOURCE_DIR "/docs/widgets.md"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype section = text.indexOf(u"\n## Elements and what their parts draw\n"_s);
    QVERIFY(section >= 0);
    // If no heading follows, indexOf returns -1, the length below turns negative, and mid takes
    // the rest of the file.
    const qsizetype end = text.indexOf(u"\n## "_s, section + 1);
    const QStringList lines = text.mid(section, end - section).split(u'\n');

    // Only names in backticks made of letters count, so other text in the cells is skipped.
    static const QRegularExpression name(u"`([A-Za-z]+)`"_s);
    const auto names = [](const QString& cell) {
        QStringList found;
        for (const QRegularExpressionMatch& match : name.globalMatch(cell)) {
            found.append(match.captured(1));
        }
        return found;
    };

    // The table's rows: the element, left blank for more parts of the one
    // above, and its parts.
    QStringList documented;
    QStringList elements;
    for (const QString& line : lines) {
        const QStringList cells = line.split(u'|');
        // Splitting "| `Button` | `Text` |" gives four cells: an empty one before the first bar,
        // the element, the parts, and an empty one after the last bar. Header and separator rows
        // have no backticked part and are skipped.
        if (!line.startsWith(u'|') || cells.size() < 4 || names(cells.at(2)).isEmpty()) {
            continue;
        }
        // A blank element cell keeps the elements of the row above; when a cell names several
        // elements, each gets every part of the row.
        if (!cells.at(1).trimmed().isEmpty()) {
            elements = names(cells.at(1));
        }
        for (const QString& element : std::as_const(elements)) {
            for (const QString& part : names(cells.at(2))) {
                documented.append(element + u' ' + part);
            }
        }
    }
    // The sentence that names the elements without parts.
    const QString all = lines.join(u' ');
    const qsizetype from = all.indexOf(u"Elements not listed here"_s);
    const qsizetype to = all.indexOf(u"have no parts"_s, from);
    QVERIFY(from >= 0 && to > from);
    for (const QString& element : names(all.mid(from, to - from))) {
        documented.append(element);
    }

    QStringList table;
    // An entry with an empty part stands for an element without parts, matching the bare names
    // taken from the sentence.
    for (const WidgetParts::Part& part : WidgetParts::parts) {
        const QString element = QString::fromLatin1(part.element.data(), qsizetype(part.element.size()));
        table.append(part.part.empty()
                         ? element
                         : element + u' ' + QString::fromLatin1(part.part.data(), qsizetype(part.part.size())));
    }
    // Both lists are sorted so order in the document and in the table does not matter; a name
    // listed twice on one side and once on the other still fails.
    documented.sort();
    table.sort();
    QCOMPARE(documented, table);
}

QTEST_GUILESS_MAIN(tst_QuiltQuery)
#include "tst_quiltquery.moc"
