/*
 * Checks the loompalette colour provider plugin. It is loaded once through QPluginLoader and
 * shared by every test. Colours are asked for with four arguments (group, colour set, role type,
 * role), and the tests cover the warnings for bad lists, the default colours, a cache of 100 lists
 * that is dropped when the application palette changes, a scheme file named by the
 * VYR_COLOR_SCHEME_PATH application property and layered over the desktop settings, and the
 * following of edits to either file. SchemeReads counts the provider's read messages and the
 * palette change events, and AnnouncedColors records the colour seen after each palette change.
 * init() resets the property, the settings file and the palette, so each test starts from the
 * defaults. settle() gives the provider time to take in what was written.
 */
#include "colorprovider.h"
#include "desktopsettings.h"
#include "testfixture.h"

#include <loomsettingsfile.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPalette>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using QuiltTest::TemporaryXdg;

namespace
{
QString pluginFile()
{
    // Searches every Qt library path for the plugin under quilt/. An empty result makes load()
    // fail in initTestCase, which prints the loader's error.
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QString file = QDir(path).filePath(QStringLiteral("quilt/libquilt-loompalette.so"));
        if (QFileInfo::exists(file)) {
            return file;
        }
    }
    return QString();
}

// Turns a colour result into text so it can be compared as a string: #AARRGGBB, or "none" for no
// result. For example, r = g = b = 0xfc with a = 255 gives "#fffcfcfc".
QString hex(const std::optional<Quilt::Rgba>& rgba)
{
    if (!rgba) {
        return QStringLiteral("none");
    }
    return QColor(rgba->r, rgba->g, rgba->b, rgba->a).name(QColor::HexArgb);
}

// Every list of successful arguments that differs in more than its case.
QList<QStringList> distinctLists()
{
    // 3 groups × 7 sets × 8 roles gives 168 lowercase background lists, the first being
    // active/view/background/normal; the eviction test needs 100 of them.
    QList<QStringList> lists;
    for (const char* group : { "active", "disabled", "inactive" }) {
        for (const char* set : { "view", "window", "button", "selection", "tooltip", "complementary", "header" }) {
            for (const char* role :
                 { "normal", "alternate", "active", "link", "visited", "negative", "neutral", "positive" }) {
                lists.append({ group, set, "background", role });
            }
        }
    }
    return lists;
}

// Counts, while it lives, the reads of the scheme that the provider reports
// and the changes of the application palette.
class SchemeReads : public QObject
{
public:
    SchemeReads()
    {
        // Turns on the provider's debug category so it emits the "Read the colour scheme from"
        // messages that are counted.
        QLoggingCategory::setFilterRules(QStringLiteral("quilt.loompalette.debug=true"));
        // The counter is static because the message handler is a plain function, so it only works
        // with one SchemeReads alive at a time.
        s_reads = 0;
        s_previous = qInstallMessageHandler(&SchemeReads::record);
        qApp->installEventFilter(this);
    }
    ~SchemeReads() override
    {
        // Puts back the handler that was there before and clears the filter rules, which stops the
        // debug messages.
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    int reads() const { return s_reads; }
    int paletteChanges() const { return m_paletteChanges; }

    // Counts only palette changes delivered to the application object, and returns false so the
    // event still reaches everyone else.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
            ++m_paletteChanges;
        }
        return false;
    }

private:
    // Read messages are counted and then not passed on; every other message goes to the previous
    // handler, so ignoreMessage and failOnWarning still see warnings.
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtDebugMsg && qstrcmp(context.category, "quilt.loompalette") == 0) {
            // The bool adds 1 for a read message and 0 for any other debug message from the
            // category.
            s_reads += message.startsWith(QLatin1StringView("Read the colour scheme from"));
            return;
        }
        s_previous(type, context, message);
    }

    static inline int s_reads = 0;
    static inline QtMessageHandler s_previous = nullptr;
    int m_paletteChanges = 0;
};

// Records, for every change of the application palette, the colour of
// `arguments` that the followers of the change resolve once it has gone
// round.
class AnnouncedColors : public QObject
{
public:
    // seen belongs to the caller and has to outlive this object.
    AnnouncedColors(Quilt::ColorProvider* provider, const QStringList& arguments, QStringList* seen)
        : m_provider(provider)
        , m_arguments(arguments)
        , m_seen(seen)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
            // The lookup is queued, not called inside the filter, so it runs only after the
            // palette change has been delivered everywhere, including to the provider.
            QMetaObject::invokeMethod(
                this, [this] { m_seen->append(hex(m_provider->resolveColor(m_arguments))); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    Quilt::ColorProvider* m_provider;
    QStringList m_arguments;
    QStringList* m_seen;
};

// Long enough for the provider to take in whatever was written before.
void settle()
{
    QTest::qWait(400);
}

void changePalette()
{
    // Any change of the application palette.
    static bool flip = false;
    // Alternating between red and blue makes each call set a palette different from the current
    // one, so every call is a real change.
    flip = !flip;
    QGuiApplication::setPalette(QPalette(flip ? Qt::red : Qt::blue));
}
} // namespace

class TestLoomPaletteProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The tree is a member and lasts for the whole run, because the plugin is loaded once and
        // goes on using these paths.
        QuiltTest::isolateSystemSettings(m_xdg);
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, ""));
        m_loader.setFileName(pluginFile());
        QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
        // qobject_cast gives null if the plugin instance does not implement the ColorProvider
        // interface.
        m_provider = qobject_cast<Quilt::ColorProvider*>(m_loader.instance());
        QVERIFY(m_provider);
    }

    void init()
    {
        // Unsets the property, so no scheme file left from an earlier test stays named.
        qApp->setProperty("VYR_COLOR_SCHEME_PATH", QVariant());
        // What a failed test may have left in the file's place.
        const QString path = QuiltTest::desktopSettingsPath(m_xdg);
        // QFile::remove fails on a folder, so rmdir is tried next.
        if (!QFile::remove(path)) {
            QDir().rmdir(path);
        }
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, ""));
        // A palette change makes the provider drop the colours it cached during the previous test.
        changePalette();
    }

    void metadata()
    {
        const QJsonObject metaData = m_loader.metaData();
        QCOMPARE(metaData.value("IID").toString(), QStringLiteral("org.vyr.quilt.ColorProvider"));
        QCOMPARE(metaData.value("className").toString(), QStringLiteral("LoomPaletteProvider"));
        // The plugin's own JSON keys sit under the nested "MetaData" object.
        const QJsonObject keys = metaData.value("MetaData").toObject();
        QCOMPARE(keys.value("quilt-pluginname").toString(), QStringLiteral("loompalette"));
        QCOMPARE(keys.value("quilt-plugintype").toString(), QStringLiteral("colorprovider"));
    }

    void grammar_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");

        const QString prefix = QStringLiteral("Invalid arguments for LoomPalette color provider, ");
        // With empty desktop settings, the expected values are the provider's default colours.
        QTest::newRow("window background") << QStringList { "active", "window", "background", "normal" } << "#ffeff0f1"
                                           << "";
        // The group, the set and the role type are matched in any case.
        QTest::newRow("mixed case") << QStringList { "Active", "VIEW", "Background", "Normal" } << "#fffcfcfc"
                                    << "";
        QTest::newRow("disabled text") << QStringList { "disabled", "button", "foreground", "text" } << "#ffa0a2a4"
                                       << "";
        QTest::newRow("selection text") << QStringList { "inactive", "selection", "foreground", "TEXT" } << "#ffffffff"
                                        << "";
        QTest::newRow("link") << QStringList { "active", "view", "foreground", "link" } << "#ff2980b9"
                              << "";
        QTest::newRow("focus") << QStringList { "active", "view", "decoration", "Focus" } << "#ff3daee9"
                               << "";
        QTest::newRow("hover") << QStringList { "active", "view", "decoration", "hover" } << "#ff93cee9"
                               << "";
        // 0.28 of the way from the background to the text.
        QTest::newRow("frame") << QStringList { "active", "window", "decoration", "frame" } << "#ffb6b7b9"
                               << "";
        // The argument count is checked first; after that each part is checked in order, and the
        // warning names the first part that does not exist.
        QTest::newRow("three") << QStringList { "active", "view", "background" } << "none"
                               << prefix + "expected 4 got 3";
        QTest::newRow("five") << QStringList { "active", "view", "background", "normal", "x" } << "none"
                              << prefix + "expected 4 got 5";
        QTest::newRow("none") << QStringList() << "none" << prefix + "expected 4 got 0";
        QTest::newRow("group") << QStringList { "normal", "view", "background", "normal" } << "none"
                               << prefix + "group \"normal\" does not exist";
        QTest::newRow("set") << QStringList { "active", "panel", "background", "normal" } << "none"
                             << prefix + "color set \"panel\" does not exist";
        QTest::newRow("kind") << QStringList { "active", "view", "shade", "normal" } << "none"
                              << prefix + "role type \"shade\" does not exist";
        QTest::newRow("background role") << QStringList { "active", "view", "background", "text" } << "none"
                                         << prefix + "background role \"text\" does not exist";
        QTest::newRow("foreground role") << QStringList { "active", "view", "foreground", "normal" } << "none"
                                         << prefix + "foreground role \"normal\" does not exist";
        QTest::newRow("decoration role") << QStringList { "active", "view", "decoration", "shadow" } << "none"
                                         << prefix + "decoration role \"shadow\" does not exist";
        // The decoration role names match in any case except frame and framecontrast, which are
        // accepted only in lowercase.
        QTest::newRow("Frame") << QStringList { "active", "view", "decoration", "Frame" } << "none"
                               << prefix + "decoration role \"Frame\" does not exist";
        QTest::newRow("FrameContrast") << QStringList { "active", "view", "decoration", "FrameContrast" } << "none"
                                       << prefix + "decoration role \"FrameContrast\" does not exist";
    }

    void grammar()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        // A failing list is reported at every call; nothing is cached for it.
        for (int i = 0; i < 2; ++i) {
            if (!message.isEmpty()) {
                QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
            }
            QCOMPARE(hex(m_provider->resolveColor(arguments)), expected);
        }
    }

    void frameContrast()
    {
        const auto contrast = m_provider->resolveColor({ "active", "view", "decoration", "framecontrast" });
        QVERIFY(contrast);
        // Black at 0.28 alpha. 0.28 of 255 is about 71, so the expected text is "#47000000".
        QCOMPARE(hex(contrast), QColor::fromRgbF(0, 0, 0, 0.28f).name(QColor::HexArgb));
    }

    void throughCustomColours()
    {
        const Quilt::Color color = Quilt::Color::custom("loompalette", { "active", "tooltip", "background", "normal" });
        // Goes through Quilt::Color::custom with the plugin name, which shows the colour system
        // can reach the provider by name; the default tooltip background is #fcfcdc.
        QCOMPARE(color.toQColor(), QColor(0xfc, 0xfc, 0xdc));
    }

    void cachedUntilThePaletteChanges()
    {
        const QStringList arguments { "active", "view", "background", "normal" };
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#fffcfcfc"));
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#101010\n"));
        // Reparsing the shared handle changes what the provider reads, as the next check shows,
        // but not what it has cached.
        LoomSharedSettings::openConfig()->reparseConfiguration();
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#fffcfcfc"));
        // A list with different case is a separate cache entry, so it is resolved fresh and sees
        // #101010.
        QCOMPARE(hex(m_provider->resolveColor({ "ACTIVE", "view", "background", "normal" })),
                 QStringLiteral("#ff101010"));

        // The palette change reads the file again.
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#202020\n"));
        // Changing the palette empties the cache, so the next lookup reads the rewritten file.
        changePalette();
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff202020"));
    }

    void evictsTheLeastRecentlyUsed()
    {
        const QList<QStringList> lists = distinctLists();
        const QStringList first { "active", "view", "background", "normal" };
        const QStringList second { "ACTIVE", "view", "background", "normal" };
        // Makes sure `first` is not among lists 1 to 99, so no lookup below hits an entry that is
        // already cached.
        QCOMPARE(lists.first(), first);

        // 100 entries: `first`, `second`, 98 others.
        m_provider->resolveColor(first);
        // Trace: first and second, then lists 1 to 98, add up to 100 cached entries.
        m_provider->resolveColor(second);
        for (int i = 1; i < 99; ++i) {
            QVERIFY(m_provider->resolveColor(lists.at(i)));
        }
        // Looking `first` up makes `second` the least recently used.
        m_provider->resolveColor(first);
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#101010\n"));
        // The new file contents are read only for lists that are not cached, which shows which
        // entry was evicted.
        LoomSharedSettings::openConfig()->reparseConfiguration();
        // The 101st evicts it.
        QVERIFY(m_provider->resolveColor(lists.at(99)));
        // `first` is still cached and keeps the old #fcfcfc, while `second` was evicted and now
        // reads #101010.
        QCOMPARE(hex(m_provider->resolveColor(first)), QStringLiteral("#fffcfcfc"));
        QCOMPARE(hex(m_provider->resolveColor(second)), QStringLiteral("#ff101010"));
    }

    void schemeFromTheApplicationProperty()
    {
        const QString scheme = m_xdg.path() + QStringLiteral("/dark.colors");
        QVERIFY(QuiltTest::writeFile(scheme, "[Colors:Window]\nBackgroundNormal=#202326\nForegroundNormal=#fcfcfc\n"));
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#111111\n"));
        // The property names a scheme file by path. The palette change makes the provider take it
        // up.
        qApp->setProperty("VYR_COLOR_SCHEME_PATH", scheme);
        changePalette();
        QCOMPARE(hex(m_provider->resolveColor({ "active", "window", "background", "normal" })),
                 QStringLiteral("#ff202326"));
        // What the scheme lacks comes from the desktop's settings beneath.
        QCOMPARE(hex(m_provider->resolveColor({ "active", "view", "background", "normal" })),
                 QStringLiteral("#ff111111"));

        // Empty: the desktop's settings again.
        qApp->setProperty("VYR_COLOR_SCHEME_PATH", QString());
        changePalette();
        // With the property empty, Window falls back to the default #eff0f1.
        QCOMPARE(hex(m_provider->resolveColor({ "active", "window", "background", "normal" })),
                 QStringLiteral("#ffeff0f1"));
    }

    // A scheme that is not there says so once, by its name, and the
    // desktop's colours stay; one that is there says nothing.
    void missingSchemeWarnsOnce()
    {
        const QString missing = m_xdg.path() + QStringLiteral("/no-such.colors");
        // Armed before the property is set, because the warning may come when the property changes
        // or at the first lookup.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("The colour scheme \"%1\" named by VYR_COLOR_SCHEME_PATH is no "
                                                       "file; using the desktop's colours")
                                            .arg(missing)));
        qApp->setProperty("VYR_COLOR_SCHEME_PATH", missing);
        const QStringList arguments { "active", "window", "background", "normal" };
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ffeff0f1"));

        // From here on any further "colour scheme" warning fails the test, which proves the
        // warning is given only once.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("colour scheme")));
        changePalette();
        settle();
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ffeff0f1"));
        const QString scheme = m_xdg.path() + QStringLiteral("/dark.colors");
        QVERIFY(QuiltTest::writeFile(scheme, "[Colors:Window]\nBackgroundNormal=#202326\n"));
        // Setting the property alone is enough to switch to an existing file; no palette change is
        // needed.
        qApp->setProperty("VYR_COLOR_SCHEME_PATH", scheme);
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff202326"));
    }

    // A running application follows the scheme's files without a change of
    // the palette: each change, once settled, is read and announced as one.
    void followsTheSchemeFiles_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("replace");
        QTest::newRow("settings rewritten") << false << false;
        QTest::newRow("settings replaced") << false << true;
        QTest::newRow("named scheme rewritten") << true << false;
        QTest::newRow("named scheme replaced") << true << true;
    }

    void followsTheSchemeFiles()
    {
        QFETCH(bool, named);
        QFETCH(bool, replace);
        const QString scheme = m_xdg.path() + QStringLiteral("/scheme.colors");
        // Four rows: the file edited is either the desktop settings or a named scheme, and it is
        // either rewritten in place or replaced by rename.
        const QString path = named ? scheme : QuiltTest::desktopSettingsPath(m_xdg);
        // The scheme file starts empty, so the defaults apply even when it is named.
        QVERIFY(QuiltTest::writeFile(scheme, ""));
        if (named) {
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", scheme);
        }
        // Lets the setup's own writes and property change pass before SchemeReads starts counting.
        settle();
        const QStringList arguments { "active", "view", "background", "normal" };
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#fffcfcfc"));

        SchemeReads reads;
        // When replace is set, the contents go to a temporary file that is then renamed over the
        // path, the way editors save, so the path gets a new file.
        const auto write = [&](const QByteArray& contents) {
            if (!replace) {
                return QuiltTest::writeFile(path, contents);
            }
            const QString temporary = path + QStringLiteral(".new");
            return QuiltTest::writeFile(temporary, contents)
                && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
        };
        QVERIFY(write("[Colors:View]\nBackgroundNormal=#141618\n"));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"), 1000);
        QCOMPARE(reads.paletteChanges(), 1);
        // The second write goes back to the default colour. It still counts as a change, because
        // the colour read last was #141618.
        QVERIFY(write("[Colors:View]\nBackgroundNormal=#fcfcfc\n"));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#fffcfcfc"), 1000);
        QCOMPARE(reads.paletteChanges(), 2);
        // Two writes give exactly two reads and two palette changes, one each.
        QCOMPARE(reads.reads(), 2);
    }

    // Created and removed, the desktop's settings take effect and are gone.
    void followsCreatedAndRemovedSettings()
    {
        // A removal that lasts is followed: the defaults come back. This differs from the short
        // gap in briefAbsenceKeepsTheColours.
        QVERIFY(QFile::remove(QuiltTest::desktopSettingsPath(m_xdg)));
        settle();
        const QStringList arguments { "active", "window", "background", "normal" };
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ffeff0f1"));
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:Window]\nBackgroundNormal=#202326\n"));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff202326"), 1000);
        QVERIFY(QFile::remove(QuiltTest::desktopSettingsPath(m_xdg)));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ffeff0f1"), 1000);
    }

    // A tool that writes the scheme a hundred times costs one read and one
    // palette change; keys outside the colours change nothing.
    void burstIsReadOnce()
    {
        settle();
        SchemeReads reads;
        for (int i = 0; i < 100; ++i) {
            // Base-16 digits for the colour. On the last pass, i = 99 gives 0x101010 + 0x63 =
            // 0x101073.
            const QByteArray color = QByteArray::number(0x101010 + i, 16);
            QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#" + color + "\n"));
            // Events are processed between the writes, so the watcher hears each one and the test
            // shows that the provider collapses them.
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor({ "active", "view", "background", "normal" })),
                                  QStringLiteral("#ff101073"), 1000);
        settle();
        QCOMPARE(reads.reads(), 1);
        QCOMPARE(reads.paletteChanges(), 1);

        // The colour stays #101073 and only a [VYR] key is added, so the file is read once more
        // but no palette change is announced.
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#101073\n[VYR]\nkey=1\n"));
        QTRY_COMPARE(reads.reads(), 2);
        settle();
        QCOMPARE(reads.paletteChanges(), 1);
    }

    // Naming a scheme switches to it at once, with one read and one palette
    // change; so does naming none.
    void propertyAloneSwitches()
    {
        const QString scheme = m_xdg.path() + QStringLiteral("/dark.colors");
        QVERIFY(QuiltTest::writeFile(scheme, "[Colors:Window]\nBackgroundNormal=#202326\n"));
        settle();
        const QStringList arguments { "active", "window", "background", "normal" };
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ffeff0f1"));
        SchemeReads reads;
        // No events are processed between setting the property and the next lookup, so the
        // provider reacts as soon as the property is set.
        qApp->setProperty("VYR_COLOR_SCHEME_PATH", scheme);
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff202326"));
        QCOMPARE(reads.reads(), 1);
        QCOMPARE(reads.paletteChanges(), 1);
        qApp->setProperty("VYR_COLOR_SCHEME_PATH", QString());
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ffeff0f1"));
        // Other properties are none of the provider's business.
        qApp->setProperty("SOME_OTHER_PROPERTY", scheme);
        settle();
        QCOMPARE(reads.reads(), 2);
        QCOMPARE(reads.paletteChanges(), 2);
    }

    // A scheme file that is no settings file keeps the colours read last,
    // with one warning however often it is written: text too large, binary,
    // or something that is no file at all (never opened, so a FIFO cannot
    // stall the application).
    void rejectedSchemeKeepsTheColours_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("what");
        const QString prefix = QStringLiteral("Ignoring the colour scheme file \"%1\"");
        const QString keeping = QStringLiteral("; keeping the colours read before");
        // Builds the expected warning for a file that is too large, with its size and the limit
        // filled in; %1 is left for the path.
        const auto tooLarge = [&](qint64 size) {
            return prefix
                + QStringLiteral(" (%1 bytes): a settings file is text of at most %2 bytes")
                      .arg(size)
                      .arg(LoomSettingsFile::maximumFileSize())
                + keeping;
        };
        QTest::newRow("over the limit") << QByteArray("[Colors:View]\nBackgroundNormal=#ff0000\n")
                                        << LoomSettingsFile::maximumFileSize() + 1
                                        << tooLarge(LoomSettingsFile::maximumFileSize() + 1);
        // Written as two literals so that the \x7f escape does not take in the hex digit E that
        // follows.
        const QByteArray binary = QByteArrayLiteral("\x7f"
                                                    "ELF\x02\x01\x01\0\0\0");
        // Binary contents get the same warning as an oversize file, with their actual size of 10
        // bytes.
        QTest::newRow("binary") << binary << qint64(-1) << tooLarge(binary.size());
        QTest::newRow("folder") << QByteArray("folder") << qint64(-1)
                                << prefix + QStringLiteral(": it is a folder, not a settings file") + keeping;
        QTest::newRow("FIFO") << QByteArray("fifo") << qint64(-1)
                              << prefix + QStringLiteral(": it is a FIFO, not a settings file") + keeping;
        QTest::newRow("link loop") << QByteArray("loop") << qint64(-1)
                                   << prefix
                + QStringLiteral(": it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(ELOOP)))
                + keeping;
    }

    void rejectedSchemeKeepsTheColours()
    {
        QFETCH(QByteArray, contents);
        QFETCH(qint64, size);
        QFETCH(QString, what);
        const QStringList arguments { "active", "view", "background", "normal" };
        // The desktop settings file is the one spoiled here; no scheme property is set.
        const QString path = QuiltTest::desktopSettingsPath(m_xdg);
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#141618\n"));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"), 1000);
        settle();

        const QByteArray encoded = QFile::encodeName(path);
        const auto writeBad = [&] {
            if (contents == "folder" || contents == "fifo" || contents == "loop") {
                // Replaced, as a careless script or a sync tool would.
                if (!QFile::remove(path) && !QDir().rmdir(path)) {
                    return false;
                }
                return contents == "folder" ? QDir().mkdir(path)
                    : contents == "fifo"    ? ::mkfifo(encoded.constData(), 0600) == 0
                                            : ::symlink(encoded.constData(), encoded.constData()) == 0;
            }
            if (!QuiltTest::writeDesktopSettings(m_xdg, contents)) {
                return false;
            }
            QFile file(path);
            // A size of -1 keeps the written length; otherwise the file is grown to the given
            // size.
            return size < 0 || file.resize(size);
        };
        // One ignored warning, together with failOnWarning, means two bad writes must produce
        // exactly one warning.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(what.arg(path)));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ignoring")));
        SchemeReads reads;
        QVERIFY(writeBad());
        // A rejected file still counts as a read, which is how the test knows the provider looked
        // at it.
        QTRY_COMPARE_WITH_TIMEOUT(reads.reads(), 1, 1000);
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"));
        QVERIFY(writeBad());
        QTRY_COMPARE_WITH_TIMEOUT(reads.reads(), 2, 1000);
        // A change of the palette reads it again, with no more warnings.
        changePalette();
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"));
        QCOMPARE(reads.paletteChanges(), 1);

        if (!QFile::remove(path)) {
            QVERIFY(QDir().rmdir(path));
        }
        // After a valid file is written again, its colours are taken up.
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, "[Colors:View]\nBackgroundNormal=#202326\n"));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff202326"), 1000);
    }

    // A file replaced by deleting it and writing it anew is missing for a
    // moment: a palette change in that moment keeps the colours, and so
    // does the file's return with what it held.
    void briefAbsenceKeepsTheColours()
    {
        const QStringList arguments { "active", "view", "background", "normal" };
        const QString path = QuiltTest::desktopSettingsPath(m_xdg);
        const QByteArray scheme = "[Colors:View]\nBackgroundNormal=#141618\n";
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, scheme));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"), 1000);
        settle();

        SchemeReads reads;
        // Events are processed around a short sleep so the watcher's removal notice is delivered
        // before the palette changes.
        QVERIFY(QFile::remove(path));
        // The watcher hears of the removal at once, well within the settle
        // time.
        QCoreApplication::processEvents();
        QThread::msleep(5);
        QCoreApplication::processEvents();
        changePalette();
        // A lookup during the gap still gives the old colour instead of the default.
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"));
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, scheme));
        settle();
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"));
        // Read at the change and once settled, and nothing announced: the
        // palette changed once, by the application.
        QCOMPARE(reads.reads(), 2);
        QCOMPARE(reads.paletteChanges(), 1);
    }

    // However reads and writes interleave, the colours last announced are
    // those of the last read: a palette change that reads a file caught
    // half written is followed, once the file settles, by an announcement of
    // what it holds, also when that is what it held before the write.
    void lastReadIsAnnounced()
    {
        const QStringList arguments { "active", "view", "background", "normal" };
        const QByteArray scheme
            = "[Colors:Window]\nBackgroundNormal=#202326\n[Colors:View]\nBackgroundNormal=#141618\n";
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, scheme));
        QTRY_COMPARE_WITH_TIMEOUT(hex(m_provider->resolveColor(arguments)), QStringLiteral("#ff141618"), 1000);
        settle();

        // What followers see: the colour each announcement leaves them with.
        QStringList seen;
        // Each palette change from here on adds the colour the provider gives for `arguments` to
        // `seen`.
        AnnouncedColors announced(m_provider, arguments, &seen);
        // Half written (the first group only) when the application palette
        // changes, then the rest, as a slow writer leaves the file.
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, scheme.first(scheme.indexOf("[Colors:View]"))));
        changePalette();
        // At this moment the View background is missing from the file, so the default comes back.
        QCOMPARE(hex(m_provider->resolveColor(arguments)), QStringLiteral("#fffcfcfc"));
        QVERIFY(QuiltTest::writeDesktopSettings(m_xdg, scheme));
        settle();
        QVERIFY(!seen.isEmpty());
        // The last announced colour has to match the complete file, even though it is the same
        // colour held before the half-written state.
        QCOMPARE(seen.last(), QStringLiteral("#ff141618"));
    }

private:
    TemporaryXdg m_xdg;
    // Loads the plugin once and owns its instance; m_provider only points at that instance.
    QPluginLoader m_loader;
    Quilt::ColorProvider* m_provider = nullptr;
};

// QTEST_MAIN creates a QGuiApplication, which QGuiApplication::setPalette and the palette change
// events need.
QTEST_MAIN(TestLoomPaletteProvider)
#include "tst_loompaletteprovider.moc"
