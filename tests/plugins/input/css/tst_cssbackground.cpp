/*
 * Tests the background property handlers by running declarations through the shared parse helpers
 * into a StylePropertyGroup and comparing a short text form of the resulting background group,
 * built by describe, with table rows. The fixture's temporary package holds empty image files
 * under contents/css and contents/images, and the main style sheet path points into contents/css,
 * so relative urls resolve there. Before each test an unexpected "Could not load image" warning is
 * made a failure, and rows that expect it ignore it explicitly. Other tests call
 * parseBackgroundProperty directly with hand-built properties, or parse twice into one group to
 * check that groups are changed in place.
 */
#include "csstesthelpers.h"
#include "propertyhandlers.h"

#include "backgroundpropertygroup.h"
#include "cssloader.h"
#include "imagepropertygroup.h"
#include "properties.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Quilt;
using namespace Quilt::Properties;

using QuiltCssTest::describeColor;
using QuiltCssTest::describeNumber;

namespace
{
// The background group as "color=.. image{source=.. flags=.. mask=..}", with
// only the fields that are set; "image=empty" for the explicitly empty image,
// and "<pkg>" for the package folder in paths. Empty without a group.
QString describe(const StylePropertyGroup& style, const QString& packagePath)
{
    // A style without a background group gives an empty string, which is what rows that set
    // nothing expect, e.g. "background: 4px" gives "".
    const BackgroundPropertyGroup* background = style.background();
    if (!background) {
        return {};
    }
    QStringList parts;
    if (background->color()) {
        parts << QStringLiteral("color=") + describeColor(*background->color());
    }
    if (const ImagePropertyGroup* image = background->image()) {
        // Compared by value with the shared empty image, so a group equal to it prints as
        // "image=empty" instead of listing its fields.
        if (*image == *ImagePropertyGroup::empty()) {
            parts << QStringLiteral("image=empty");
        } else {
            QStringList fields;
            if (image->source()) {
                // The package folder is replaced by "<pkg>" so expected strings do not depend on
                // where the temporary folder lives, e.g. "/tmp/x/contents/css/a.png" becomes
                // "<pkg>/contents/css/a.png".
                QString source = QFile::decodeName(QByteArray::fromStdString(image->source()->native()));
                source.replace(packagePath, QStringLiteral("<pkg>"));
                fields << QStringLiteral("source=") + source;
            }
            if (image->flags()) {
                // Printed in hex so rows can compare the exact bits: the table expects 0x10 after
                // "mask" and 0x20 after "inverted-mask".
                fields << QStringLiteral("flags=0x") + QString::number(image->flags()->toInt(), 16);
            }
            if (image->maskColor()) {
                fields << QStringLiteral("mask=") + describeColor(*image->maskColor());
            }
            // Never written by style sheets.
            if (image->width() || image->height() || image->xOffset() || image->yOffset()) {
                fields << QStringLiteral("geometry");
            }
            // An image group with none of these fields set still prints as "image{}".
            parts << QStringLiteral("image{%1}").arg(fields.join(u' '));
        }
    }
    return parts.join(u' ');
}
} // namespace

class TestCssBackground : public QObject
{
    Q_OBJECT

private:
    // One package folder serves every test and row; it is created when the test object is built
    // and removed with it.
    QTemporaryDir m_package;

    QString packagePath() const { return m_package.path(); }
    std::filesystem::path mainStyleSheetPath() const
    {
        // Used only as the base that relative urls resolve against; no file is written at this
        // path.
        return std::filesystem::path(QFile::encodeName(m_package.filePath("contents/css/style.css")).toStdString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_package.isValid());
        QVERIFY(QDir(packagePath()).mkpath("contents/css"));
        QVERIFY(QDir(packagePath()).mkpath("contents/images"));
        // The files stay empty because only their existence is checked; b.png lives only in
        // images, so "url(b.png)" relative to contents/css is a missing file.
        for (const char* name : { "contents/css/a.png", "contents/images/b.png", "contents/css/with space.png" }) {
            QFile file(m_package.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    // Runs before every test function, so any image-load warning that a test does not announce
    // with ignoreMessage makes it fail.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not load image"))); }

    void properties_data()
    {
        QTest::addColumn<QByteArray>("declarations");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");

        // "background" picks by the kind of its first value.
        QTest::newRow("none") << QByteArray("background: none") << "color=invalid image=empty" << false;
        QTest::newRow("colour") << QByteArray("background: #ff0000") << "color=#ff0000" << false;
        // "inherit" is neither a colour nor a url nor "none", so nothing is set.
        QTest::newRow("other word") << QByteArray("background: inherit") << "" << false;
        QTest::newRow("length") << QByteArray("background: 4px") << "" << false;
        QTest::newRow("url") << QByteArray("background: url(a.png)") << "image{source=<pkg>/contents/css/a.png}"
                             << false;
        // After the url, the mode word sets a flag and the colour that follows becomes the mask
        // colour.
        QTest::newRow("url, inverted mask and colour")
            << QByteArray("background: url(a.png) inverted-mask #000000")
            << "image{source=<pkg>/contents/css/a.png flags=0x20 mask=#000000}" << false;
        // The mode word is matched in any case.
        QTest::newRow("url and mask") << QByteArray("background: url(a.png) MASK")
                                      << "image{source=<pkg>/contents/css/a.png flags=0x10}" << false;
        // An unknown mode word sets no flag, yet the colour after it still becomes the mask
        // colour.
        QTest::newRow("unknown mode still takes the colour")
            << QByteArray("background: url(a.png) repeat #000000")
            << "image{source=<pkg>/contents/css/a.png mask=#000000}" << false;
        // A non-colour in the mask colour position stores the invalid colour rather than leaving
        // the mask unset.
        QTest::newRow("mask colour not a colour")
            << QByteArray("background: url(a.png) mask 3px")
            << "image{source=<pkg>/contents/css/a.png flags=0x10 mask=invalid}" << false;
        // When the file is missing, nothing at all is stored: no image, flags or mask.
        QTest::newRow("missing image") << QByteArray("background: url(missing.png) mask red") << "" << true;

        QTest::newRow("color") << QByteArray("background-color: red") << "color=#ff0000" << false;
        QTest::newRow("color any case") << QByteArray("Background-Color: red") << "color=#ff0000" << false;
        // Unlike the shorthand, background-color stores the invalid colour for a value that is not
        // a colour.
        QTest::newRow("color not a colour") << QByteArray("background-color: 4px") << "color=invalid" << false;
        QTest::newRow("color none is no colour") << QByteArray("background-color: none") << "color=invalid" << false;

        // Images resolve against the main style sheet's folder, lexically.
        QTest::newRow("image") << QByteArray("background-image: url(a.png)") << "image{source=<pkg>/contents/css/a.png}"
                               << false;
        // Resolution keeps ".." in the stored path instead of normalising it.
        QTest::newRow("image in a sibling folder") << QByteArray("background-image: url(../images/b.png)")
                                                   << "image{source=<pkg>/contents/css/../images/b.png}" << false;
        QTest::newRow("image quoted with a space") << QByteArray("background-image: url(\"with space.png\")")
                                                   << "image{source=<pkg>/contents/css/with space.png}" << false;
        // "<pkg>" is replaced by the real folder before parsing, so this is an absolute path, kept
        // as given.
        QTest::newRow("absolute image") << QByteArray("background-image: url(<pkg>/contents/images/b.png)")
                                        << "image{source=<pkg>/contents/images/b.png}" << false;
        QTest::newRow("image none") << QByteArray("background-image: none") << "image=empty" << false;
        // b.png exists only in contents/images, not next to the style sheet.
        QTest::newRow("image missing") << QByteArray("background-image: url(b.png)") << "" << true;
        // For every rejected url below, the warning must name a path under contents/css, as the
        // pattern in properties() requires.
        QTest::newRow("image url empty") << QByteArray("background-image: url()") << "" << true;
        QTest::newRow("image not a url") << QByteArray("background-image: \"a.png\"") << "" << true;
        QTest::newRow("image of another scheme")
            << QByteArray("background-image: url(https://example.org/a.png)") << "" << true;
        QTest::newRow("image as file url")
            << QByteArray("background-image: url(file://<pkg>/contents/css/a.png)") << "" << true;
        // A folder passes the existence check and is stored as the source.
        QTest::newRow("image naming a folder")
            << QByteArray("background-image: url(../images)") << "image{source=<pkg>/contents/css/../images}" << false;

        // A mask colour on its own creates an image group that holds only the mask.
        QTest::newRow("mask colour alone")
            << QByteArray("background-image-mask-color: red") << "image{mask=#ff0000}" << false;
        // Declarations apply in order, so the later mask colour replaces the earlier one while
        // source and flags remain.
        QTest::newRow("later mask colour wins")
            << QByteArray("background: url(a.png) mask red; background-image-mask-color: blue")
            << "image{source=<pkg>/contents/css/a.png flags=0x10 mask=#0000ff}" << false;
        // "background: none" replaces an earlier image with the empty one and sets the colour to
        // invalid.
        QTest::newRow("none after an image")
            << QByteArray("background-image: url(a.png); background: none") << "color=invalid image=empty" << false;
        // Unknown background names are ignored without a warning.
        QTest::newRow("unknown name") << QByteArray("background-size: 4px") << "" << false;
    }

    void properties()
    {
        QFETCH(QByteArray, declarations);
        QFETCH(QString, expected);
        QFETCH(bool, warns);

        if (warns) {
            // The whole warning text is matched, and the package path is escaped because it may
            // contain pattern characters; QTest also fails the row if the ignored warning never
            // comes.
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("^Could not load image \"%1/contents/css/.*\": no such "
                                                  "file was found there$")
                                       .arg(QRegularExpression::escape(packagePath()))));
        }
        // Lets rows name absolute paths inside the package through "<pkg>".
        declarations.replace("<pkg>", QFile::encodeName(packagePath()));
        QCOMPARE(describe(*QuiltCssTest::parse(declarations, mainStyleSheetPath()), packagePath()), expected);
    }

    // A url that no style sheet text yields: a byte 0 would make the
    // existence test look at a.png while the stored path names another file.
    void urlWithByteZero()
    {
        // Only the start of the warning is matched, since the printed path contains the byte 0.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Could not load image ")));
        Css::CssLoader loader;
        loader.setMainStyleSheetPath(mainStyleSheetPath());
        StylePropertyGroup style;
        // The explicit length 10 keeps the bytes after the zero; without it the string would end
        // at "a.png".
        const cssparser::Url url { std::string("a.png\0.txt", 10) };
        Css::parseBackgroundProperty(loader, style,
                                     QuiltCssTest::property("background-image", { cssparser::Value(url) }));
        // The url is rejected, so no background group is created.
        QVERIFY(!style.background());
    }

    void noValues()
    {
        Css::CssLoader loader;
        loader.setMainStyleSheetPath(mainStyleSheetPath());
        StylePropertyGroup style;
        for (const char* name :
             { "background", "background-color", "background-image", "background-image-mask-color" }) {
            // Each name gets an empty value list, and none of them may create a background group.
            Css::parseBackgroundProperty(loader, style, QuiltCssTest::property(name, {}));
        }
        QVERIFY(!style.background());
    }

    // An existing image group is changed in place; "none" replaces it.
    void changesExistingGroups()
    {
        StylePropertyGroup style;
        QuiltCssTest::parseInto(style, "background: url(a.png) mask red", mainStyleSheetPath());
        const BackgroundPropertyGroup* background = style.background();
        const ImagePropertyGroup* image = background ? background->image() : nullptr;
        QVERIFY(image);

        QuiltCssTest::parseInto(style, "background-image: url(../images/b.png); background-color: blue",
                                mainStyleSheetPath());
        // Pointer equality shows that the second parse reuses the same background and image groups
        // instead of replacing them.
        QCOMPARE(style.background(), background);
        QCOMPARE(background->image(), image);
        // Fields the second parse does not name survive: flags 0x10 and the red mask stay, while
        // source and colour are replaced.
        QCOMPARE(describe(style, packagePath()),
                 "color=#0000ff image{source=<pkg>/contents/css/../images/b.png flags=0x10 mask=#ff0000}");
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, which is enough since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestCssBackground)
#include "tst_cssbackground.moc"
