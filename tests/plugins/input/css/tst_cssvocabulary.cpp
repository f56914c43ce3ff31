// The element types that the CSS plug-in knows, against the names the front
// ends give their elements, and the styles that ship, which must never be
// told that a rule of theirs cannot apply.
#include "cssfilereader.h"
#include "elementnames.h"
#include "elementvocabulary.h"

#include <cssweave.h>

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCssVocabulary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgetStyleNamesAreKnown()
    {
#define QUILT_NAME_TEXT(name) QStringLiteral(#name),
        const QStringList names { QUILT_ELEMENT_NAMES(QUILT_NAME_TEXT) };
#undef QUILT_NAME_TEXT
        QVERIFY(names.size() > 50);
        for (const QString& name : names) {
            QVERIFY2(Quilt::Css::isKnownElementType(name), qPrintable(name));
        }
    }

    // The controls' vocabulary sheet has one rule per type, hint and
    // attribute: the rules of a type alone are the types.
    void quickControlsNamesAreKnown()
    {
        cssparser::StyleSheet sheet(std::filesystem::path(QUILT_VOCABULARY_SHEET),
                                    std::make_unique<Quilt::Css::CssFileReader>());
        sheet.parse();
        QVERIFY(sheet.errors().empty());
        int types = 0;
        for (const cssparser::Rule& rule : sheet.rules()) {
            const auto& parts = rule.selectors();
            if (parts.size() == 1 && parts.front().kind == cssparser::SelectorKind::Type) {
                ++types;
                const QString name = QString::fromStdString(*parts.front().value.text());
                QVERIFY2(Quilt::Css::isKnownElementType(name), qPrintable(name));
            }
        }
        QVERIFY(types > 50);
        QVERIFY(!Quilt::Css::isKnownElementType(u"PushButton"));
    }

    void shippedStylesApply_data()
    {
        QTest::addColumn<QString>("sheet");
        const QDir styles(QStringLiteral(QUILT_BUILD_STYLES));
        for (const char* id : { "halcyon", "halcyon-rtl", "halcyon-mobile" }) {
            QTest::newRow(id) << styles.filePath(QLatin1StringView(id) + "/contents/css/style.css"_L1);
        }
    }

    void shippedStylesApply()
    {
        QFETCH(QString, sheet);
        cssparser::StyleSheet parsed(std::filesystem::path(sheet.toStdString()),
                                     std::make_unique<Quilt::Css::CssFileReader>());
        parsed.parse();
        QVERIFY(parsed.errors().empty());
        QVERIFY(parsed.rules().size() > 10);
        for (const cssparser::Rule& rule : parsed.rules()) {
            const QString why = Quilt::Css::whySelectorNeverApplies(rule.selectors());
            QVERIFY2(why.isEmpty(),
                     qPrintable(u"%1:%2: %3"_s.arg(QString::fromStdString(rule.file())).arg(rule.line()).arg(why)));
        }
    }
};

QTEST_GUILESS_MAIN(TestCssVocabulary)
#include "tst_cssvocabulary.moc"
