#include "cssloader.h"

#include "layoutpropertygroup.h"
#include "stylecache_p.h"

#include "style_p.h"
#include "stylepropertygroup.h"
#include "stylerule.h"
#include "testfixture.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using namespace Quilt;
using namespace Quilt::Css;
using namespace Qt::StringLiterals;

namespace
{
const QByteArray metadata = R"({ "input-type": "css", "name": "Test" })";

QString path(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

QStringList cachePaths(const Style& style)
{
    QStringList result;
    for (const std::filesystem::path& p : StylePrivate::get(style).cachePaths) {
        result << path(p);
    }
    return result;
}

// The messages of one logging category (and, if asked, of those below it),
// while it lives.
class CategoryRecorder
{
public:
    explicit CategoryRecorder(const char* category, bool withSubcategories = false)
    {
        s_category = category;
        s_withSubcategories = withSubcategories;
        s_messages.clear();
        m_previous = qInstallMessageHandler(&CategoryRecorder::handle);
    }
    ~CategoryRecorder() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return s_messages; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (!context.category) {
            return;
        }
        const QByteArrayView category(context.category);
        if (category == s_category || (s_withSubcategories && category.startsWith(QByteArray(s_category) + '.'))) {
            s_messages.append(message);
        }
    }

    static inline const char* s_category = nullptr;
    static inline bool s_withSubcategories = false;
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

QStringList selectorTexts(const Style& style)
{
    QStringList result;
    for (const auto& rule : style.rules()) {
        result << rule->selectors().toString();
    }
    return result;
}
} // namespace

class TestCssLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ruleConversion();
    void rulesWithoutProperties();
    void sheetsAndTheirOrder_data();
    void sheetsAndTheirOrder();
    void parseErrorsAreReported();
    void parseErrorsWithWarningsOff();
    void missingMainStyleSheet();
    void loadingAgainAppends();
    void separatorRefusesDeclaration();
    void cacheFollowsWhatTheLoadLookedFor_data();
    void cacheFollowsWhatTheLoadLookedFor();
    void rulesKnowWhereTheyWereWritten();
    void droppedDeclarationsAreReported_data();
    void droppedDeclarationsAreReported();
    void droppedDeclarationsAreQuietByDefault();
    void missingImageIsReportedOnce();
    void selectorsThatNeverApply_data();
    void selectorsThatNeverApply();

private:
    // A style over a package with these files below contents/css, loaded.
    std::shared_ptr<Style> load(const QMap<QString, QByteArray>& sheets);
    // A default style sheet in the test's data home, found before the build's.
    void installDefaultSheet(const QByteArray& text);
    // What the declarations category says while one sheet loads into
    // `style`, each message without the sheet's name that starts it; one
    // that names another place is kept whole, so that a comparison shows it.
    QStringList declarationMessages(const QByteArray& sheet, std::shared_ptr<Style>& style);

    std::unique_ptr<QuiltTest::TemporaryXdg> m_xdg;
    QByteArray m_savedDataDirs;
    QString m_packagePath;
};

void TestCssLoader::init()
{
    m_savedDataDirs = qgetenv("XDG_DATA_DIRS");
    m_xdg = std::make_unique<QuiltTest::TemporaryXdg>();
    QVERIFY(m_xdg->isValid());
    // No data folder but the test's own: no default style sheet unless a test
    // installs one.
    const QString emptyDataDir = m_xdg->path() + QStringLiteral("/system-data");
    QVERIFY(QDir().mkpath(emptyDataDir));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(emptyDataDir));
}

void TestCssLoader::cleanup()
{
    m_xdg.reset();
    qputenv("XDG_DATA_DIRS", m_savedDataDirs);
    QLoggingCategory::setFilterRules(QString());
}

std::shared_ptr<Style> TestCssLoader::load(const QMap<QString, QByteArray>& sheets)
{
    QMap<QString, QByteArray> files;
    for (auto it = sheets.constBegin(); it != sheets.constEnd(); ++it) {
        files.insert(QStringLiteral("contents/css/") + it.key(), it.value());
    }
    m_packagePath = QuiltTest::writePackage(m_xdg->stylesFolder(), QStringLiteral("teststyle"), metadata, files);
    if (m_packagePath.isEmpty()) {
        qWarning() << "Cannot write the package";
        return nullptr;
    }
    auto style = Style::create(QFile::encodeName(m_packagePath).toStdString(), std::make_unique<CssLoader>());
    if (!style->load()) {
        qWarning() << "load() failed";
    }
    return style;
}

QStringList TestCssLoader::declarationMessages(const QByteArray& sheet, std::shared_ptr<Style>& style)
{
    QLoggingCategory::setFilterRules(u"quilt.css.declarations.debug=true"_s);
    CategoryRecorder recorder("quilt.css.declarations");
    style = load({ { "style.css", sheet } });
    if (!style) {
        return { u"the sheet did not load"_s };
    }
    const QString prefix = u"In file \""_s + m_packagePath + u"/contents/css/style.css\" on line "_s;
    QStringList messages = recorder.messages();
    for (QString& message : messages) {
        if (message.startsWith(prefix)) {
            message.remove(0, prefix.size());
        }
    }
    return messages;
}

void TestCssLoader::installDefaultSheet(const QByteArray& text)
{
    QVERIFY(QuiltTest::writeFile(m_xdg->dataHome() + QStringLiteral("/quilt/css/defaults/default.css"), text));
}

void TestCssLoader::ruleConversion()
{
    const auto style = load({ { "style.css", "Button:hover { width: 3px; opacity: 0.5; spacing: 2px }" } });
    QVERIFY(style);
    QVERIFY(!style->hasErrors());
    QCOMPARE(style->rules().size(), 1);

    const auto rule = style->rules().first();
    QCOMPARE(rule->selectors().size(), 2);
    QCOMPARE(rule->selectors().weight(), 11);
    const Properties::StylePropertyGroup* group = rule->properties();
    QVERIFY(group);
    QVERIFY(group->layout());
    QCOMPARE(group->layout()->width(), 3.0);
    QCOMPARE(group->layout()->spacing(), 2.0);
    QVERIFY(group->display());
    QCOMPARE(group->display()->opacity(), 0.5);

    auto* loader = static_cast<CssLoader*>(style->loader());
    QCOMPARE(loader->mainStyleSheetPath(),
             std::filesystem::path(m_packagePath.toStdString()) / "contents" / "css" / "style.css");
}

void TestCssLoader::rulesWithoutProperties()
{
    // A rule without declarations leaves no trace; one whose declarations
    // set nothing is still a rule, with an empty group.
    const auto style = load({ { "style.css", "Button {}\nLabel { cursor: pointer; widths: 2px }\n" } });
    QVERIFY(style);
    QCOMPARE(selectorTexts(*style), QStringList { "SelectorList(Type(Label))" });
    const Properties::StylePropertyGroup* group = style->rules().first()->properties();
    QVERIFY(group);
    QVERIFY(!group->hasAnyValue());
}

void TestCssLoader::sheetsAndTheirOrder_data()
{
    QTest::addColumn<bool>("withDefaultSheet");
    QTest::newRow("default sheet installed") << true;
    QTest::newRow("no default sheet") << false;
}

void TestCssLoader::sheetsAndTheirOrder()
{
    QFETCH(bool, withDefaultSheet);
    if (withDefaultSheet) {
        installDefaultSheet("Defaults { width: 1px }\n");
    }
    const auto style = load({
        { "style.css", "@import \"buttons.css\";\nMain { width: 3px }\n" },
        { "buttons.css", "Imported { width: 2px }\n" },
    });
    QVERIFY(style);
    QVERIFY(!style->hasErrors());

    const QString css = m_packagePath + QStringLiteral("/contents/css/");
    QStringList rules { "SelectorList(Type(Imported))", "SelectorList(Type(Main))" };
    QStringList sources { css + "buttons.css", css + "style.css" };
    if (withDefaultSheet) {
        rules.prepend("SelectorList(Type(Defaults))");
    }
    QCOMPARE(selectorTexts(*style), rules);

    // Every file read guards the cache file, the default sheet included; so
    // does the nearest existing folder of each default sheet looked for in
    // vain (the data home comes first, and the build's data folders are not
    // searched here).
    const QStringList recorded = cachePaths(*style);
    if (!withDefaultSheet) {
        sources << m_xdg->dataHome() + QStringLiteral("/quilt") << m_xdg->path() + QStringLiteral("/system-data");
    }
    QCOMPARE(recorded.size(), sources.size() + (withDefaultSheet ? 1 : 0));
    for (const QString& source : sources) {
        QVERIFY2(recorded.contains(source), qPrintable(recorded.join(u' ')));
    }
    if (withDefaultSheet) {
        QVERIFY(recorded.contains(m_xdg->dataHome() + QStringLiteral("/quilt/css/defaults/default.css")));
    }
}

void TestCssLoader::parseErrorsAreReported()
{
    const QByteArray sheet = "Button { width: 1px }\n"
                             "Label { width: ; }\n"
                             "Frame { width: 2px }\n"
                             "Menu ] { width: 3px }\n";
    const QString file = QRegularExpression::escape(m_xdg->stylesFolder() + "/teststyle/contents/css/style.css");
    QTest::ignoreMessage(QtWarningMsg, "Errors encountered while parsing CSS:");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^In file \"" + file + "\" on line 2 column \\d+ \\S.*$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^In file \"" + file + "\" on line 4 column \\d+ \\S.*$"));

    const auto style = load({ { "style.css", sheet } });
    QVERIFY(style);
    QVERIFY(style->hasErrors());
    QVERIFY(selectorTexts(*style).contains("SelectorList(Type(Button))"));
    QVERIFY(selectorTexts(*style).contains("SelectorList(Type(Frame))"));
}

void TestCssLoader::parseErrorsWithWarningsOff()
{
    QLoggingCategory::setFilterRules(QStringLiteral("quilt.css.warning=false"));
    QTest::failOnWarning(QRegularExpression(".*"));

    const auto style = load({ { "style.css", "Label { width: ; }\nButton { width: 1px }\n" } });
    QVERIFY(style);
    QVERIFY(style->hasErrors());
    QCOMPARE(style->rules().size(), 1);
}

void TestCssLoader::missingMainStyleSheet()
{
    installDefaultSheet("Defaults { width: 1px }\n");
    QTest::ignoreMessage(QtWarningMsg, "Errors encountered while parsing CSS:");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^In file .*style\\.css\".*$"));

    // load() still succeeds; the parser's error marks the style.
    const auto style = load({});
    QVERIFY(style);
    QVERIFY(style->hasErrors());
    QCOMPARE(selectorTexts(*style), QStringList { "SelectorList(Type(Defaults))" });
}

void TestCssLoader::loadingAgainAppends()
{
    const auto style = load({ { "style.css", "Button { width: 1px }\n" } });
    QVERIFY(style);
    QVERIFY(style->load());
    QCOMPARE(selectorTexts(*style), QStringList({ "SelectorList(Type(Button))", "SelectorList(Type(Button))" }));
}

void TestCssLoader::separatorRefusesDeclaration()
{
    // A separator would be read as a value of 0: the declaration is refused
    // with one message, even when a selector list shares it.
    QTest::ignoreMessage(QtWarningMsg,
                         "Ignoring the declaration of \"padding\": the separator \",\" stands where the property "
                         "takes none (its values are separated by blanks)");
    QTest::ignoreMessage(QtWarningMsg,
                         "Ignoring the declaration of \"margin\": the separator \"/\" stands where the property "
                         "takes none (its values are separated by blanks)");
    const auto style = load({ { "style.css", "A, B { padding: 1px, 2px; width: 3px }\nC { margin: 1px / 2px }\n" } });
    QVERIFY(style);
    QVERIFY(style->hasErrors());
    QCOMPARE(style->rules().size(), 3);
    const Properties::StylePropertyGroup* group = style->rules().first()->properties();
    QVERIFY(group && group->layout());
    QCOMPARE(group->layout()->width(), 3.0);
    QVERIFY(!group->layout()->padding());
    QVERIFY(!style->rules().last()->properties()->hasAnyValue());
}

void TestCssLoader::cacheFollowsWhatTheLoadLookedFor_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("missing image added") << "add image";
    QTest::newRow("image removed") << "remove image";
    QTest::newRow("image changed") << "change image";
    QTest::newRow("default sheet added to the data home") << "add home default";
    QTest::newRow("default sheet added to a data folder") << "add system default";
    QTest::newRow("nothing changed") << "";
}

void TestCssLoader::cacheFollowsWhatTheLoadLookedFor()
{
    QFETCH(QString, change);

    // The style names one image that is there and one that is not; no data
    // folder holds a default sheet.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not load image .*missing\\.png\": "));
    const auto style = load({
        { "style.css", "A { background-image: url(there.png) }\nB { background-image: url(sub/missing.png) }\n" },
        { "there.png", "png" },
    });
    QVERIFY(style);
    QVERIFY(!style->hasErrors());

    StyleCache cache;
    QVERIFY(cache.save(StylePrivate::get(*style)));
    QVERIFY(cache.restore(style->path()));

    // File times have the granularity of the kernel's clock tick.
    QTest::qSleep(30);
    const QString css = m_packagePath + QStringLiteral("/contents/css/");
    if (change == "add image"_L1) {
        QVERIFY(QuiltTest::writeFile(css + "sub/missing.png", "png"));
    } else if (change == "remove image"_L1) {
        QVERIFY(QFile::remove(css + "there.png"));
    } else if (change == "change image"_L1) {
        QVERIFY(QuiltTest::writeFile(css + "there.png", "other png"));
    } else if (change == "add home default"_L1) {
        installDefaultSheet("Defaults { width: 1px }\n");
    } else if (change == "add system default"_L1) {
        QVERIFY(QuiltTest::writeFile(m_xdg->path() + "/system-data/quilt/css/defaults/default.css", "X {}\n"));
    }
    QCOMPARE(bool(cache.restore(style->path())), change.isEmpty());
}

void TestCssLoader::rulesKnowWhereTheyWereWritten()
{
    // An imported sheet's rules name that sheet; the rules of a selector
    // list share the place where the list begins.
    const auto style = load({ { "style.css", "@import \"buttons.css\";\n\nLabel { width: 1px }\n" },
                              { "buttons.css", "/* buttons */\n  Button,\nCheckBox { width: 2px }\n" } });
    QVERIFY(style);
    const QString folder = m_packagePath + u"/contents/css/"_s;
    QStringList places;
    for (const auto& rule : style->rules()) {
        const std::optional<StyleRule::Origin> origin = rule->origin();
        QVERIFY(origin);
        places << rule->selectors().toString() + u" "_s + QDir::cleanPath(origin->file) + u":"_s
                + QString::number(origin->line);
    }
    QCOMPARE(places,
             QStringList({ "SelectorList(Type(Button)) " + folder + "buttons.css:2",
                           "SelectorList(Type(CheckBox)) " + folder + "buttons.css:2",
                           "SelectorList(Type(Label)) " + folder + "style.css:3" }));
    // A rule made in code has no place.
    QVERIFY(!StyleRule::create()->origin());
}

void TestCssLoader::droppedDeclarationsAreReported_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("expected"); // after `In file "…/style.css" on line `

    QTest::newRow("misspelt property") << QByteArray("Button {\n  backgorund-color: red;\n}\n")
                                       << QStringList { "2 column 3: backgorund-color: no property has this name; it "
                                                        "is ignored" };
    // Line names are read as written, in lower case.
    QTest::newRow("property in capitals")
        << QByteArray("Button { Border-Color: red }\n")
        << QStringList { "1 column 10: Border-Color: it sets nothing as written (check the case of its name and its "
                         "values); it is ignored" };
    QTest::newRow("length without a unit")
        << QByteArray("Button {\n  width: 3px;\n  padding: 4;\n}\n")
        << QStringList { "3 column 3: padding: a length needs its unit, as in 4px, and is read as 0" };
    QTest::newRow("unknown keyword")
        << QByteArray("Button { border-style: sold }\n")
        << QStringList { "1 column 10: border-style: \"sold\" begins no keyword it takes (None, Solid)" };
    QTest::newRow("misspelt colour") << QByteArray("Button { background-color: rde }\n")
                                     << QStringList {
                                            "1 column 10: background-color: \"rde\" is no colour and is read as none"
                                        };
    QTest::newRow("unknown word where a keyword is tested")
        << QByteArray("Button { visibility: hiden }\n")
        << QStringList { "1 column 10: visibility: it sets nothing as written (check the case of its name and its "
                         "values); it is ignored" };
    // A name of the web's CSS that this reader spells otherwise
    // (text-alignment-horizontal) reaches the text handler and sets nothing.
    QTest::newRow("name of another dialect")
        << QByteArray("Label { text-align: center }\n")
        << QStringList { "1 column 9: text-align: it sets nothing as written (check the case of its name and its "
                         "values); it is ignored" };
    // One message for a declaration shared by a selector list.
    QTest::newRow("selector list") << QByteArray("Button, Label { colour: red }\n")
                                   << QStringList { "1 column 17: colour: no property has this name; it is ignored" };
    // What takes, even when it repeats a value the rule already set, or
    // leaves out what a shorthand may leave out, is not reported.
    QTest::newRow("declarations that take")
        << QByteArray("Button { color: red; color: red; padding: 0; margin: 1px 2px; border: 1px solid gray; "
                      "border: none; border-radius: 3px; text-alignment-horizontal: center; font-size: 10pt; "
                      "background: #102030; opacity: 0.5; box-shadow: 0 1px 2px 0 #000 }\n")
        << QStringList {};
}

void TestCssLoader::droppedDeclarationsAreReported()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, expected);

    std::shared_ptr<Style> style;
    QCOMPARE(declarationMessages(sheet, style), expected);
    // Reporting changes nothing: the style is not marked, and the rule is there.
    QVERIFY(!style->hasErrors());
    QVERIFY(!style->rules().isEmpty());
}

// A missing image is said once, with where it was looked for and where it
// is named, though two rules share the declaration and the reader's
// declarations are shown too.
void TestCssLoader::missingImageIsReportedOnce()
{
    QLoggingCategory::setFilterRules(u"quilt.css.declarations.debug=true"_s);
    CategoryRecorder recorder("quilt.css", true);
    const auto style = load({ { "style.css", "Button, Label {\n  background-image: url(sub/missing.png);\n}\n" } });
    QVERIFY(style);
    const QString css = m_packagePath + u"/contents/css/"_s;
    QCOMPARE(recorder.messages(),
             QStringList { u"Could not load image \"%1sub/missing.png\": no such file was found there "
                           "(background-image in file \"%1style.css\" on line 2 column 3)"_s.arg(css) });
}

void TestCssLoader::selectorsThatNeverApply_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("expected"); // after `In file "…/style.css" on line `

    const QString never = u"; the rule never applies"_s;
    QTest::newRow("type of no element")
        << QByteArray("PushButton { color: red }\n")
        << QStringList { "1 column 1: no element has the type \"PushButton\" (the names are in widgets.md and "
                         "quick-controls.md)"
                         + never };
    // Each selector of a list is told apart by the name it gets wrong, at
    // the list's place.
    QTest::newRow("in a list, further down")
        << QByteArray("Button,\n  Window > Pushbutton:hover { color: red }\n")
        << QStringList { "1 column 1: no element has the type \"Pushbutton\" (the names are in widgets.md and "
                         "quick-controls.md)"
                         + never };
    QTest::newRow("pseudo-element")
        << QByteArray("Slider::handle { color: red }\n")
        << QStringList { "1 column 1: a pseudo-element (\"::handle\") matches nothing: a part is an element of its "
                         "own, selected as in \"Slider Handle\""
                         + never };
    QTest::newRow("functional pseudo-class")
        << QByteArray("Button:not(.flat) { color: red }\n")
        << QStringList { "1 column 1: a functional pseudo-class (\":not(...)\") matches nothing" + never };
    QTest::newRow("sibling combinator")
        << QByteArray("Label ~ Button { color: red }\n")
        << QStringList { "1 column 1: the sibling combinators \"+\" and \"~\" match nothing" + never };
    // Types compare without regard to case, as the selectors do; parts,
    // the palette's elements and the generic window are known.
    QTest::newRow("known names") << QByteArray(
        "button, TEXTFIELD Selection, Window.inactive, Slider Handle, Link, * { color: red }\n")
                                 << QStringList {};
}

void TestCssLoader::selectorsThatNeverApply()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, expected);

    std::shared_ptr<Style> style;
    QCOMPARE(declarationMessages(sheet, style), expected);
}

void TestCssLoader::droppedDeclarationsAreQuietByDefault()
{
    CategoryRecorder recorder("quilt.css.declarations");
    const auto style = load({ { "style.css", "Button { backgorund-color: red; padding: 4 }\n" } });
    QVERIFY(style);
    QCOMPARE(recorder.messages(), QStringList());
}

QTEST_MAIN(TestCssLoader)
#include "tst_cssloader.moc"
