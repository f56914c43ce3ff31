// `tools/dev demo` builds only the targets of tools/demo-targets.txt. Here
// the galleries run with the plug-ins and QML plug-ins of those targets
// alone (every other plug-in of the build is hidden) and must draw a page of
// halcyon: its window, its buttons with their frames, and their text, in
// the colours of a scheme of the test's own. A list that misses a plug-in
// that the style needs (the colour provider, say) shows white pages.

#include "testfixture.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// The scheme the galleries are given, in colours far apart so that an exact match can be traced to
// the window, the buttons or the text. The frame colour below comes from two of them, with each
// channel truncated to an integer: red is 0x30 * 0.46 + 0x10 * 0.54 = 22.08 + 8.64 = 30.72, which
// gives 30; green and blue give 60 and 96.
const QColor windowColour(0xc0, 0x50, 0x30);
const QColor buttonColour(0x30, 0x70, 0xc0);
const QColor textColour(0x10, 0x10, 0x10);
// halcyon's button frame: the button's background mixed 54% towards its text.
const QColor frameColour(0x30 * 0.46 + 0x10 * 0.54, 0x70 * 0.46 + 0x10 * 0.54, 0xc0 * 0.46 + 0x10 * 0.54);

// Mirrors `source` into `target` with symbolic links, leaving out the
// libraries that are not in `kept`.
bool mirror(const QString& source, const QString& target, const QSet<QString>& kept, QStringList& hidden)
{
    // Walks files only, through every subfolder. Folders are made as each link needs them, so a
    // folder whose files are all hidden does not appear in the mirror.
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // A plain "libfoo.so" and a versioned "libfoo.so.6" both count as libraries; every other
        // file is linked.
        const bool library = file.endsWith(u".so"_s) || file.contains(u".so."_s);
        // Compared by canonical path, so a library reached through a symbolic link in the build
        // still matches the entry of `kept` that names the file it points to. Only the file name
        // goes into the report.
        if (library && !kept.contains(QFileInfo(file).canonicalFilePath())) {
            hidden.append(QFileInfo(file).fileName());
            continue;
        }
        const QString link = target + u'/' + QDir(source).relativeFilePath(file);
        // The first folder or link that cannot be made stops the walk and fails the whole mirror.
        // QFile::link does not overwrite an existing file, so the target has to start empty.
        if (!QDir().mkpath(QFileInfo(link).path()) || !QFile::link(file, link)) {
            return false;
        }
    }
    return true;
}

// Counts the pixels whose red, green and blue each lie within `tolerance` of `colour`, inclusive,
// with alpha ignored. With tolerance 6, a pixel of (34, 60, 96) counts towards the frame colour
// and one of (37, 60, 96) does not. Tolerance 0 asks for an exact match.
int countNear(const QImage& image, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) <= tolerance && qAbs(pixel.green() - colour.green()) <= tolerance
                && qAbs(pixel.blue() - colour.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}
// The most frequent colours, for the message of a failure.
QString commonColours(const QImage& image)
{
    // Keyed by the full QRgb, alpha included, so one colour at two alpha values is listed twice.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QList<std::pair<int, QRgb>> sorted;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        sorted.append({ it.value(), it.key() });
    }
    // Pairs sort by count first, so the most frequent colours come first; ties go to the larger
    // QRgb. At most twelve go into the message, each written as its name and its count.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QStringList names;
    for (qsizetype i = 0; i < qMin<qsizetype>(12, sorted.size()); ++i) {
        names.append(u"%1 %2"_s.arg(QColor(sorted[i].second).name()).arg(sorted[i].first));
    }
    return names.join(u", "_s);
}
} // namespace

class tst_DemoTargets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void galleryDrawsHalcyon_data();
    void galleryDrawsHalcyon();
    void widgetGalleryUnderFusion();
    void overviewPairsPages();

private:
    // Holds the mirrored plugins and qml folders that every gallery run uses as its search paths;
    // it lives as long as the test object, so it serves all test functions.
    QTemporaryDir m_tree;
    // File names of every library left out of either mirror, gathered for the log line in
    // initTestCase.
    QStringList m_hidden;
};

// Builds both mirrors once, for all tests. QUILT_DEMO_LIBRARIES is a list joined by '|'; its
// entries are made canonical because mirror compares canonical paths.
void tst_DemoTargets::initTestCase()
{
    QVERIFY(m_tree.isValid());
    QSet<QString> kept;
    for (const QString& library : QStringLiteral(QUILT_DEMO_LIBRARIES).split(u'|', Qt::SkipEmptyParts)) {
        kept.insert(QFileInfo(library).canonicalFilePath());
    }
    QVERIFY(mirror(QStringLiteral(QUILT_BUILD_PLUGINS), m_tree.filePath(u"plugins"_s), kept, m_hidden));
    QVERIFY(mirror(QStringLiteral(QUILT_BUILD_QML), m_tree.filePath(u"qml"_s), kept, m_hidden));
    // A build of the demo's targets alone has nothing else to hide.
    qInfo("Hidden from the galleries: %s", qPrintable(m_hidden.join(u", "_s)));
}

// One row per front end. The page names differ in case because each gallery names its own
// screenshot files, and only the widget gallery gets its style and page on the command line.
void tst_DemoTargets::galleryDrawsHalcyon_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("page");

    QTest::newRow("widget gallery") << QStringLiteral(QUILT_WIDGET_GALLERY)
                                    << QStringList { u"--style"_s, u"halcyon"_s, u"--page"_s, u"buttons"_s }
                                    << u"buttons.png"_s;
    QTest::newRow("Quick gallery") << QStringLiteral(QUILT_QUICK_GALLERY) << QStringList() << u"Buttons.png"_s;
}

void tst_DemoTargets::galleryDrawsHalcyon()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, page);

    // A fresh set of XDG folders for each row, so one gallery's colour scheme and screenshots
    // cannot reach the other.
    QuiltTest::TemporaryXdg xdg;
    QVERIFY(xdg.isValid());
    const auto channel = [](const QColor& colour) {
        return colour.name();
    };
    // %3 appears in both groups, so window and buttons share one text colour; channel writes each
    // colour as "#rrggbb".
    QVERIFY(QuiltTest::writeFile(xdg.configHome() + u"/loomglobals"_s,
                                 u"[Colors:Window]\nBackgroundNormal=%1\nForegroundNormal=%3\n"
                                 "[Colors:Button]\nBackgroundNormal=%2\nForegroundNormal=%3\n"_s
                                     .arg(channel(windowColour), channel(buttonColour), channel(textColour))
                                     .toUtf8()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Variables from the caller's session that could choose another platform, desktop or style, or
    // change logging, are removed so the galleries behave the same on every machine.
    for (const char* name : { "QUILT_FORCE_PLATFORM", "XDG_CURRENT_DESKTOP", "QT_STYLE_OVERRIDE",
                              "QT_QUICK_CONTROLS_STYLE", "QT_LOGGING_RULES" }) {
        environment.remove(QString::fromLatin1(name));
    }
    // As tools/dev demo runs them.
    environment.insert(u"QT_PLUGIN_PATH"_s, m_tree.filePath(u"plugins"_s));
    environment.insert(u"QML_IMPORT_PATH"_s, m_tree.filePath(u"qml"_s));
    environment.insert(u"XDG_DATA_DIRS"_s, QStringLiteral(QUILT_BUILD_DATA));
    environment.insert(u"QUILT_STYLE_NAME"_s, u"halcyon"_s);

    const QString shots = xdg.path() + u"/shots"_s;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments + QStringList { u"--screenshots"_s, shots });
    // The gallery has four minutes to draw its pages and quit; the first 2000 bytes of its error
    // output go into each failure message.
    QVERIFY(process.waitForFinished(240000));
    const QByteArray errors = process.readAllStandardError();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, errors.left(2000).constData());
    // A gallery can exit with code 0 and still print "No provider" on its error output; that fails
    // the row before any pixel is counted.
    QVERIFY2(!errors.contains("No provider"), errors.left(2000).constData());

    const QImage image(shots + u'/' + page);
    QVERIFY2(!image.isNull(), qPrintable(shots + u'/' + page));
    const int area = image.width() * image.height();
    // Window and button fills must match exactly, while frames and text, whose edges are blended,
    // may be off by 6 and 24 per channel.
    const int window = countNear(image, windowColour, 0);
    const int buttons = countNear(image, buttonColour, 0);
    // Edges blend a little differently in the two front ends.
    const int frames = countNear(image, frameColour, 6);
    const int text = countNear(image, textColour, 24);
    const QByteArray counts = u"window %1, buttons %2, frames %3, text %4 of %5 pixels"_s.arg(window)
                                  .arg(buttons)
                                  .arg(frames)
                                  .arg(text)
                                  .arg(area)
                                  .append(u"; most common: "_s + commonColours(image))
                                  .toUtf8();
    // The window fill must cover more than a fifth of the page, for example more than 96000 pixels
    // of an 800 by 600 shot; the other three need fixed minimum counts, which a white page cannot
    // reach.
    QVERIFY2(window > area / 5, counts.constData());
    QVERIFY2(buttons > 2000, counts.constData());
    QVERIFY2(frames > 200, counts.constData());
    QVERIFY2(text > 200, counts.constData());
}

void tst_DemoTargets::widgetGalleryUnderFusion()
{
    // The overview's right half: Qt's own "-style" leaves Quilt out, and
    // --variant saves the plain pages alone.
    QuiltTest::TemporaryXdg xdg;
    // Only the window colour is set. If Quilt took part despite Qt's own style option, that colour
    // would show up on the page.
    QVERIFY(xdg.isValid());
    QVERIFY(QuiltTest::writeFile(xdg.configHome() + u"/loomglobals"_s,
                                 u"[Colors:Window]\nBackgroundNormal=%1\n"_s.arg(windowColour.name()).toUtf8()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_STYLE_OVERRIDE"_s);
    environment.insert(u"QT_PLUGIN_PATH"_s, m_tree.filePath(u"plugins"_s));
    environment.insert(u"XDG_DATA_DIRS"_s, QStringLiteral(QUILT_BUILD_DATA));
    const QString shots = xdg.path() + u"/shots"_s;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILT_WIDGET_GALLERY),
                  { u"-style"_s, u"Fusion"_s, u"--variant"_s, u"enabled"_s, u"--page"_s, u"buttons"_s,
                    u"--screenshots"_s, shots });
    QVERIFY(process.waitForFinished(240000));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().left(2000).constData());
    // --variant enabled must leave exactly one file in the shots folder, the buttons page.
    QCOMPARE(QDir(shots).entryList(QDir::Files), QStringList { u"buttons.png"_s });
    const QImage image(shots + u"/buttons.png"_s);
    QVERIFY(!image.isNull());
    // Not one pixel has the scheme's window colour, so Fusion drew the page without Quilt.
    QCOMPARE(countNear(image, windowColour, 0), 0);

    QProcess refused;
    refused.setProcessEnvironment(environment);
    // An unknown variant name must make the gallery exit with code 2.
    refused.start(QStringLiteral(QUILT_WIDGET_GALLERY), { u"--variant"_s, u"sideways"_s, u"--screenshots"_s, shots });
    QVERIFY(refused.waitForFinished(240000));
    QCOMPARE(refused.exitCode(), 2);
}

void tst_DemoTargets::overviewPairsPages()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString quilt = folder.filePath(u"quilt"_s);
    const QString fusion = folder.filePath(u"fusion"_s);
    QVERIFY(QDir().mkpath(quilt) && QDir().mkpath(fusion));
    // Writes a page of one solid colour, half as high as it is wide, so the page can be found in
    // the overview by its colour and its size and ratio checked.
    const auto page = [](const QString& file, const QColor& colour, int width) {
        QImage image(width, width / 2, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(file);
    };
    // Pages drawn by both styles pair up, Quilt's on the left; a page that
    // only one of them drew (a disabled variant) stays out. A page wider
    // than the overview's column is scaled down, not cut.
    QVERIFY(page(quilt + u"/a.png"_s, Qt::red, 200));
    QVERIFY(page(fusion + u"/a.png"_s, Qt::blue, 200));
    QVERIFY(page(quilt + u"/b.png"_s, Qt::green, 1200));
    QVERIFY(page(fusion + u"/b.png"_s, Qt::yellow, 1200));
    QVERIFY(page(quilt + u"/b-disabled.png"_s, Qt::magenta, 200));
    const QString picture = folder.filePath(u"out/overview.png"_s);

    QProcess process;
    process.start(QStringLiteral(QUILT_DEMO), { u"--overview"_s, picture, u"Pages"_s, quilt, fusion });
    QVERIFY(process.waitForFinished(120000));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    const QImage image(picture);
    QVERIFY(!image.isNull());
    // The smallest rectangle holding every pixel of exactly `colour`; an empty QRect when that
    // colour does not appear.
    const auto bounds = [&image](const QColor& colour) {
        QRect found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour) {
                    found |= QRect(x, y, 1, 1);
                }
            }
        }
        return found;
    };
    const QRect red = bounds(Qt::red);
    const QRect blue = bounds(Qt::blue);
    const QRect green = bounds(Qt::green);
    const QRect yellow = bounds(Qt::yellow);
    // The 200-pixel pages keep their size of 200 by 100 and sit side by side at the same height,
    // Fusion's to the right.
    QCOMPARE(red.size(), QSize(200, 100));
    QCOMPARE(blue.size(), red.size());
    QCOMPARE(blue.top(), red.top());
    QVERIFY(blue.left() > red.right());
    // The 1200-pixel pages are scaled by the same amount and keep their 2:1 ratio: if green is
    // drawn 560 wide, it must be 280 high.
    QCOMPARE(green.width(), yellow.width());
    QVERIFY(green.width() < 1200 && green.width() > 0);
    QCOMPARE(green.height(), green.width() / 2);
    QVERIFY(yellow.left() > green.right());
    QVERIFY(bounds(Qt::magenta).isEmpty());

    // A folder without a page that both drew is refused.
    QProcess empty;
    // `folder` holds no page files of its own, only subfolders, so nothing pairs up and the tool
    // must exit with code 1.
    empty.start(QStringLiteral(QUILT_DEMO), { u"--overview"_s, picture, u"Pages"_s, quilt, folder.path() });
    QVERIFY(empty.waitForFinished(120000));
    QCOMPARE(empty.exitCode(), 1);
}

QTEST_GUILESS_MAIN(tst_DemoTargets)
#include "tst_demotargets.moc"
