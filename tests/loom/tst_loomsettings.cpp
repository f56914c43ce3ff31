/*
 * Checks how the settings library parses INI-style text into groups and keys, reads typed values,
 * layers a named file over the user and system globals, shares one handle per name, refuses paths
 * that are not settings files while keeping their last values, and reports changes through a
 * watcher. init() gives every test a new temporary XDG tree and cleanup() destroys it, so files
 * written by one test never reach the next. Each test writes files through the QuiltTest helpers,
 * then reads them through openConfig() and LoomSettingsGroup. A handle keeps what it parsed until
 * reparseConfiguration() is called, so tests that rewrite a file call it before reading again,
 * unless a watcher is doing that work.
 */
#include "desktopsettings.h"
#include "testfixture.h"

#include <loomdevice.h>
#include <loomsettingsfile.h>
#include <loomsettingsgroup.h>
#include <loomsettingswatcher.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using QuiltTest::TemporaryXdg;

class TestLoomSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Runs before every test, so each test starts from an empty tree whose system settings the
        // helper isolates.
        m_xdg = std::make_unique<TemporaryXdg>();
        QuiltTest::isolateSystemSettings(*m_xdg);
    }
    // Destroying the TemporaryXdg removes the tree and everything the test wrote into it.
    void cleanup() { m_xdg.reset(); }

    void parsesGroupsKeysAndComments()
    {
        // Covers each parsing rule at once. Whitespace around keys, values and group names is
        // trimmed. Lines starting with # or ; are skipped. A repeated key keeps its last value. A
        // line with no '=' or with an empty key is dropped. Keys written before any group header
        // belong to the group with the empty name.
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg,
                                                "top = level\n"
                                                "# a comment\n"
                                                "; another\n"
                                                "[VYR]\n"
                                                "  SmoothScroll =  false  \n"
                                                "quiltStyle=first\n"
                                                "quiltStyle=second\n"
                                                "not a key line\n"
                                                "=no key\n"
                                                "[ Colors:View ]\n"
                                                "BackgroundNormal=#102030\n"));
        auto settings = LoomSharedSettings::openConfig();
        // The top-level keys show up as a group with an empty name, listed before the named
        // groups.
        QCOMPARE(settings->groupList(), QStringList({ QString(), "Colors:View", "VYR" }));
        const LoomSettingsGroup vyr(settings, QStringLiteral("VYR"));
        // "  SmoothScroll =  false  " must read as false, which proves the value was trimmed
        // before conversion.
        QCOMPARE(vyr.readEntry("SmoothScroll", true), false);
        QCOMPARE(vyr.readEntry("quiltStyle", "halcyon"), QStringLiteral("second"));
        // Key lookup is case-sensitive: "quiltstyle" is not "quiltStyle", so the default comes
        // back.
        QCOMPARE(vyr.readEntry("quiltstyle", "halcyon"), QStringLiteral("halcyon"));
        // The duplicated quiltStyle is listed only once, and the malformed lines add no keys.
        QCOMPARE(vyr.keyList(), QByteArrayList({ "SmoothScroll", "quiltStyle" }));
        QCOMPARE(LoomSettingsGroup(settings, QString()).readEntry("top", ""), QStringLiteral("level"));
        QCOMPARE(LoomSettingsGroup(settings, "Colors:View").readEntry("BackgroundNormal", ""),
                 QStringLiteral("#102030"));
        // A group that appears in no file does not exist.
        QVERIFY(!LoomSettingsGroup(settings, "Missing").exists());
    }

    void readsTypedValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<double>("asDouble");

        // Defaults: true and 1.5.
        QTest::newRow("true") << QByteArray("true") << true << 1.5;
        // Boolean words match in any case; "off" reads as false, and a word is no number, so the
        // double read returns its default.
        QTest::newRow("FALSE") << QByteArray("FALSE") << false << 1.5;
        QTest::newRow("off") << QByteArray("off") << false << 1.5;
        // Numbers convert to bool as zero for false and anything else for true.
        QTest::newRow("0") << QByteArray("0") << false << 0.0;
        QTest::newRow("1") << QByteArray("1") << true << 1.0;
        QTest::newRow("-2") << QByteArray("-2") << true << -2.0;
        QTest::newRow("0.25") << QByteArray("0.25") << true << 0.25;
        // Text that is neither a boolean word nor a number leaves both reads at their defaults,
        // and so does an empty value.
        QTest::newRow("garbage") << QByteArray("fast") << true << 1.5;
        QTest::newRow("empty") << QByteArray("") << true << 1.5;
        // "inf" parses as infinity rather than falling back to the default.
        QTest::newRow("inf") << QByteArray("inf") << true << qInf();
    }

    void readsTypedValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, asBool);
        QFETCH(double, asDouble);
        // Each row's text becomes the value of the only key in group G.
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[G]\nkey=" + text + "\n"));
        const LoomSettingsGroup group(LoomSharedSettings::openConfig(), QStringLiteral("G"));
        QCOMPARE(group.readEntry("key", true), asBool);
        QCOMPARE(group.readEntry("key", 1.5), asDouble);
        // A key that is absent returns the default whatever the type.
        QCOMPARE(group.readEntry("absent", 1.5), 1.5);
    }

    void notANumberIsANumber()
    {
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[G]\nkey=nan\n"));
        // std::isnan is used because NaN never compares equal, even to itself.
        QVERIFY(std::isnan(LoomSettingsGroup(LoomSharedSettings::openConfig(), "G").readEntry("key", 1.0)));
    }

    void cascadesAndIncludesGlobals()
    {
        // The test uses XDG_CONFIG_DIRS as a single folder path and puts the system layer there.
        const QString system = qEnvironmentVariable("XDG_CONFIG_DIRS");
        QVERIFY(QuiltTest::writeFile(system + "/loomglobals", "[G]\nshared=system\nsystemOnly=yes\n"));
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[G]\nshared=user\n"));
        QVERIFY(QuiltTest::writeFile(m_xdg->configHome() + "/scheme", "[G]\nnamed=here\n"));

        auto globals = LoomSharedSettings::openConfig();
        const LoomSettingsGroup group(globals, "G");
        // The user file outranks the system file for the same key, and keys found only in the
        // system file still come through.
        QCOMPARE(group.readEntry("shared", ""), QStringLiteral("user"));
        QCOMPARE(group.readEntry("systemOnly", ""), QStringLiteral("yes"));

        // A relative name resolves under configHome, and the globals still sit beneath it, so
        // "shared" comes from the user globals.
        const LoomSettingsGroup named(LoomSharedSettings::openConfig("scheme"), "G");
        QCOMPARE(named.readEntry("named", ""), QStringLiteral("here"));
        QCOMPARE(named.readEntry("shared", ""), QStringLiteral("user"));

        // SimpleConfig reads only the named file, so a key held only by the globals falls back to
        // the default.
        const LoomSettingsGroup simple(LoomSharedSettings::openConfig("scheme", LoomSettingsFile::SimpleConfig), "G");
        QCOMPARE(simple.readEntry("shared", "none"), QStringLiteral("none"));

        // An absolute path is that file, with the globals beneath.
        const LoomSettingsGroup absolute(LoomSharedSettings::openConfig(m_xdg->configHome() + "/scheme"), "G");
        QCOMPARE(absolute.readEntry("named", ""), QStringLiteral("here"));
        QCOMPARE(absolute.readEntry("shared", ""), QStringLiteral("user"));
    }

    // openConfig() with the same name returns the same shared object, so a reparse through one
    // handle is seen through the other.
    void sharedHandlesSeeOneReparse()
    {
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[G]\nkey=1\n"));
        auto first = LoomSharedSettings::openConfig();
        auto second = LoomSharedSettings::openConfig();
        QCOMPARE(first, second);
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[G]\nkey=2\n"));
        // The file already holds 2 on disk, but nothing has been reparsed yet, so the handle still
        // gives 1.
        QCOMPARE(LoomSettingsGroup(second, "G").readEntry("key", 0), 1);
        first->reparseConfiguration();
        QCOMPARE(LoomSettingsGroup(second, "G").readEntry("key", 0), 2);
    }

    void refusesWhatIsNoSettingsFile()
    {
        // A folder of that name, and a file too large to be settings.
        QVERIFY(QDir().mkpath(QuiltTest::desktopSettingsPath(*m_xdg)));
        // A folder at the settings path yields no groups instead of an error.
        QVERIFY(LoomSharedSettings::openConfig()->groupList().isEmpty());
        const QString big = m_xdg->configHome() + "/big";
        // About 2 MiB of padding is expected to exceed the size limit, so even the valid group at
        // the top is not read.
        QVERIFY(QuiltTest::writeFile(big, "[G]\nkey=1\n" + QByteArray(2 * 1024 * 1024, '#')));
        QVERIFY(!LoomSharedSettings::openConfig(big, LoomSettingsFile::SimpleConfig)->hasGroup("G"));
    }

    // A file overwritten by something that is no settings file keeps what
    // it gave before, beneath and above the other files, and says so.
    void rejectedFileKeepsWhatItHeld_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<qint64>("size");
        // Empty contents that are resized below to one byte over the limit. A size of -1 means the
        // file keeps its written length.
        QTest::newRow("one byte over the limit") << QByteArray() << LoomSettingsFile::maximumFileSize() + 1;
        // Rows for a NUL byte inside a value and for bytes that are not valid UTF-8.
        QTest::newRow("a zero byte") << QByteArrayLiteral("[Colors:View]\nBackgroundNormal=#3\0\n") << qint64(-1);
        QTest::newRow("not UTF-8") << QByteArrayLiteral("[Colors:View]\nBackgroundNormal=\xff\xfe\n") << qint64(-1);
    }

    // A rejected file keeps its old values in its layer, while the layers around it still update.
    // After the rewrite, the scheme's #2 stays and the globals' new ForegroundNormal #3 comes
    // through.
    void rejectedFileKeepsWhatItHeld()
    {
        QFETCH(QByteArray, contents);
        QFETCH(qint64, size);
        const QString scheme = m_xdg->configHome() + "/scheme.colors";
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[Colors:View]\nBackgroundNormal=#1\nForegroundNormal=#1\n"));
        QVERIFY(QuiltTest::writeFile(scheme, "[Colors:View]\nBackgroundNormal=#2\n"));
        auto settings = LoomSharedSettings::openConfig(scheme);
        const auto read = [&](const char* key) {
            return LoomSettingsGroup(settings, "Colors:View").readEntry(key, QString());
        };
        QCOMPARE(read("BackgroundNormal"), QStringLiteral("#2"));
        QVERIFY(settings->rejectedFiles().isEmpty());

        QVERIFY(QuiltTest::writeFile(scheme, contents));
        if (size >= 0) {
            QFile file(scheme);
            // Growing the file with resize pads it with zero bytes, up to maximumFileSize() + 1
            // for the oversize row.
            QVERIFY(file.resize(size));
        }
        // The globals change at the same time, to show that other files are still reparsed while
        // one is rejected.
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[Colors:View]\nBackgroundNormal=#1\nForegroundNormal=#3\n"));
        settings->reparseConfiguration();
        QCOMPARE(settings->rejectedFiles(), QStringList({ scheme }));
        QCOMPARE(read("BackgroundNormal"), QStringLiteral("#2"));
        QCOMPARE(read("ForegroundNormal"), QStringLiteral("#3"));

        // Mended, the file counts again; removed, it gives nothing.
        QVERIFY(QuiltTest::writeFile(scheme, "[Colors:View]\nBackgroundNormal=#4\n"));
        settings->reparseConfiguration();
        QVERIFY(settings->rejectedFiles().isEmpty());
        QCOMPARE(read("BackgroundNormal"), QStringLiteral("#4"));
        QVERIFY(QFile::remove(scheme));
        settings->reparseConfiguration();
        // Once the scheme is removed, BackgroundNormal falls back to the globals' #1.
        QCOMPARE(read("BackgroundNormal"), QStringLiteral("#1"));
    }

    // Something that is no file put in a file's place (a folder, a FIFO, a
    // link that loops) keeps what the file gave before and says what it is;
    // a FIFO is never opened, so the read does not wait for a writer.
    void nonFileKeepsWhatItHeld_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("detail");
        using Rejection = LoomSettingsFile::Rejection;
        // The kind column chooses what replaces the file: 0 for a folder, 1 for a FIFO, any other
        // value for a symlink to itself.
        QTest::newRow("folder") << 0 << int(Rejection::NotAFile) << QStringLiteral("a folder");
        QTest::newRow("FIFO") << 1 << int(Rejection::NotAFile) << QStringLiteral("a FIFO");
        // The expected detail for a link loop is the system's ELOOP message in the local encoding.
        QTest::newRow("link loop") << 2 << int(Rejection::Unreachable) << QString::fromLocal8Bit(std::strerror(ELOOP));
    }

    void nonFileKeepsWhatItHeld()
    {
        QFETCH(int, kind);
        QFETCH(int, reason);
        QFETCH(QString, detail);
        const QString scheme = m_xdg->configHome() + "/scheme.colors";
        QVERIFY(QuiltTest::writeFile(scheme, "[Colors:View]\nBackgroundNormal=#2\n"));
        // SimpleConfig leaves no globals beneath, so once the file is gone the read returns an
        // empty string.
        auto settings = LoomSharedSettings::openConfig(scheme, LoomSettingsFile::SimpleConfig);
        const auto read = [&] {
            return LoomSettingsGroup(settings, "Colors:View").readEntry("BackgroundNormal", QString());
        };
        QCOMPARE(read(), QStringLiteral("#2"));

        // The old file is removed first, because mkdir, mkfifo and symlink all fail on a path that
        // already exists.
        QVERIFY(QFile::remove(scheme));
        const QByteArray path = QFile::encodeName(scheme);
        switch (kind) {
        case 0:
            QVERIFY(QDir().mkdir(scheme));
            break;
        case 1:
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            break;
        default:
            // A link whose target is its own path, so resolving it fails with ELOOP.
            QCOMPARE(::symlink(path.constData(), path.constData()), 0);
            break;
        }
        settings->reparseConfiguration();
        QCOMPARE(read(), QStringLiteral("#2"));
        QCOMPARE(settings->rejectedFiles(), QStringList({ scheme }));
        // value(0) returns a default-built entry if the list is empty, so a missing rejection
        // fails the comparisons below instead of crashing.
        const LoomSettingsFile::RejectedFile rejected = settings->rejections().value(0);
        QCOMPARE(int(rejected.reason), reason);
        QCOMPARE(rejected.detail, detail);

        // Gone for good, the file gives nothing.
        QVERIFY(kind == 0 ? QDir().rmdir(scheme) : QFile::remove(scheme));
        settings->reparseConfiguration();
        QVERIFY(settings->rejectedFiles().isEmpty());
        QCOMPARE(read(), QString());
    }

    void watcherReportsChangedKeysPerGroup()
    {
        // Group A changes in three ways (one key changed, one removed, one added), B stays the
        // same and C is new. The watcher should signal once for A and once for C.
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[A]\nsame=1\nchanged=1\nremoved=1\n[B]\nkey=1\n"));
        auto settings = LoomSharedSettings::openConfig();
        auto watcher = LoomSettingsWatcher::create(settings);
        QSignalSpy spy(watcher.get(), &LoomSettingsWatcher::configChanged);

        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[A]\nsame=1\nchanged=2\nadded=1\n[B]\nkey=1\n[C]\nnew=1\n"));
        // QTRY_COMPARE runs the event loop until both signals arrive; the wait that follows checks
        // that no third signal comes late, for example one for B.
        QTRY_COMPARE(spy.size(), 2);
        QTest::qWait(100);
        QCOMPARE(spy.size(), 2);
        const auto groupA = spy.at(0).at(0).value<LoomSettingsGroup>();
        QCOMPARE(groupA.name(), QStringLiteral("A"));
        // Only the changed, added and removed keys are listed; "same" is left out.
        QCOMPARE(spy.at(0).at(1).value<QByteArrayList>(), QByteArrayList({ "added", "changed", "removed" }));
        // The group carried by the signal already reads the new value.
        QCOMPARE(groupA.readEntry("changed", 0), 2);
        QCOMPARE(spy.at(1).at(0).value<LoomSettingsGroup>().name(), QStringLiteral("C"));

        // The same contents again: nothing changed.
        spy.clear();
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[A]\nsame=1\nchanged=2\nadded=1\n[B]\nkey=1\n[C]\nnew=1\n"));
        // Writing identical contents must produce no signal, even after a wait longer than the one
        // above.
        QTest::qWait(300);
        QCOMPARE(spy.size(), 0);
    }

    void watcherFollowsReplacedAndNewFiles()
    {
        // The watcher is created before any settings file exists, so the first signal comes from
        // creating the file.
        auto settings = LoomSharedSettings::openConfig();
        auto watcher = LoomSettingsWatcher::create(settings);
        QSignalSpy spy(watcher.get(), &LoomSettingsWatcher::configChanged);

        // Created after the watcher.
        QVERIFY(QuiltTest::writeDesktopSettings(*m_xdg, "[VYR]\nkey=1\n"));
        QTRY_COMPARE(spy.size(), 1);

        // Replaced the way editors save: a new file renamed over the old one,
        // twice, so the watch must follow the new file.
        for (int value = 2; value <= 3; ++value) {
            const QString temporary = m_xdg->configHome() + "/loomglobals.new";
            QVERIFY(QuiltTest::writeFile(temporary, "[VYR]\nkey=" + QByteArray::number(value) + "\n"));
            // rename() puts a new file at the path each time; a watch left on the old file would
            // miss the second round.
            QVERIFY(std::rename(QFile::encodeName(temporary).constData(),
                                QFile::encodeName(QuiltTest::desktopSettingsPath(*m_xdg)).constData())
                    == 0);
            QTRY_COMPARE(spy.size(), value);
            QCOMPARE(spy.last().at(0).value<LoomSettingsGroup>().readEntry("key", 0), value);
        }

        // Removed: every key of the group is gone.
        QVERIFY(QFile::remove(QuiltTest::desktopSettingsPath(*m_xdg)));
        QTRY_COMPARE(spy.size(), 4);
        // Removing the file reports every key it held as changed.
        QCOMPARE(spy.last().at(1).value<QByteArrayList>(), QByteArrayList({ "key" }));
    }

    void runtimePlatformFromTheEnvironment()
    {
        // The two separators with nothing between them must not produce an empty entry, so the
        // result is exactly desktop and phone.
        qputenv(LoomDevice::runtimePlatformVariable, "desktop::phone");
        QCOMPARE(LoomDevice::runtimePlatform(), QStringList({ "desktop", "phone" }));
        qunsetenv(LoomDevice::runtimePlatformVariable);
        QVERIFY(LoomDevice::runtimePlatform().isEmpty());
    }

private:
    // Held in a unique_ptr so each test can build a new tree and tear it down.
    std::unique_ptr<TemporaryXdg> m_xdg;
};

// Uses a QCoreApplication, with no GUI; the watcher and the QTRY waits need its event loop.
QTEST_GUILESS_MAIN(TestLoomSettings)
#include "tst_loomsettings.moc"
