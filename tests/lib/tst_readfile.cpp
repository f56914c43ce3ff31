// The one read of a file someone else put in our way: only a regular file,
// never a wait on a FIFO, never past a limit, and a link at the name followed
// or refused as the caller asks.

#include "readfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quilt::detail;

// Declaring both enumerations as metatypes lets them be table columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(FileStatus)
Q_DECLARE_METATYPE(FileLinks)

namespace
{
// Every file the table makes holds these bytes, and their size sets the limits that the size rows
// test.
const QByteArray Contents = "{ \"input-type\": \"css\" }\n";

// Makes `name` in `folder` as one of the kinds the table names.
bool make(const QString& folder, const QString& name, const QString& kind)
{
    // The regular file "target" is written first for every kind, so links have a real file to
    // point at; a short or failed write makes the whole setup fail.
    const QByteArray path = QFile::encodeName(folder + u'/' + name);
    const QByteArray target = QFile::encodeName(folder + QStringLiteral("/target"));
    QFile regular(QString::fromUtf8(target));
    if (!regular.open(QIODevice::WriteOnly) || regular.write(Contents) != Contents.size()) {
        return false;
    }
    regular.close();
    if (kind == u"file") {
        // Renaming moves target onto the name, so the name is a regular file holding Contents and
        // no target is left behind.
        return ::rename(target.constData(), path.constData()) == 0;
    }
    if (kind == u"empty") {
        // Opening for writing creates a zero-byte file, and the result is whether that open
        // succeeded.
        return QFile(QString::fromUtf8(path)).open(QIODevice::WriteOnly);
    }
    if (kind == u"fifo") {
        return ::mkfifo(path.constData(), 0600) == 0;
    }
    if (kind == u"folder") {
        return ::mkdir(path.constData(), 0700) == 0;
    }
    if (kind == u"link") {
        return ::symlink(target.constData(), path.constData()) == 0;
    }
    if (kind == u"dangling") {
        // Target is removed before the link is made, so the link points at nothing; if the unlink
        // fails, no link is made at all.
        return ::unlink(target.constData()) == 0 && ::symlink(target.constData(), path.constData()) == 0;
    }
    // For "missing" nothing is created at the name; any kind the table does not know returns
    // false, so the QVERIFY in the test fails.
    return kind == u"missing";
}
} // namespace

class ReadFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void openKeepsOnlyRegularFiles();
    void fileThatGrowsIsNotTrusted();
};

void ReadFileTest::read_data()
{
    // Kind goes to make(), limit is the byte cap, links is the link policy, and the last three
    // columns are the expected status, errno and bytes.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<FileLinks>("links");
    QTest::addColumn<FileStatus>("status");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("data");

    // With a limit equal to the size the file still reads, and with one less it is TooLarge, so
    // the limit is inclusive: a file of N bytes needs a limit of at least N.
    const qint64 size = Contents.size();
    QTest::newRow("regular file") << "file" << qint64(1024) << FileLinks::Follow << FileStatus::Read << 0 << Contents;
    QTest::newRow("exactly the limit") << "file" << size << FileLinks::Follow << FileStatus::Read << 0 << Contents;
    QTest::newRow("one byte over the limit")
        << "file" << size - 1 << FileLinks::Follow << FileStatus::TooLarge << 0 << QByteArray();
    // A zero-byte file under a zero limit is still a successful read, with empty data.
    QTest::newRow("empty file") << "empty" << qint64(0) << FileLinks::Follow << FileStatus::Read << 0 << QByteArray();
    QTest::newRow("negative limit") << "file" << qint64(-1) << FileLinks::Follow << FileStatus::TooLarge << 0
                                    << QByteArray();
    // Reaching a result here at all shows that the FIFO was never waited on, since a read on a
    // FIFO with no writer would block.
    QTest::newRow("fifo, not waited on") << "fifo" << qint64(1024) << FileLinks::Follow << FileStatus::NotRegular << 0
                                         << QByteArray();
    QTest::newRow("folder") << "folder" << qint64(1024) << FileLinks::Follow << FileStatus::NotRegular << 0
                            << QByteArray();
    QTest::newRow("missing") << "missing" << qint64(1024) << FileLinks::Follow << FileStatus::NotOpened << ENOENT
                             << QByteArray();
    QTest::newRow("link followed") << "link" << qint64(1024) << FileLinks::Follow << FileStatus::Read << 0 << Contents;
    // Under Refuse, a link at the name fails to open with ELOOP, while under Follow the same link
    // reads its target.
    QTest::newRow("link refused") << "link" << qint64(1024) << FileLinks::Refuse << FileStatus::NotOpened << ELOOP
                                  << QByteArray();
    // A followed link whose target is gone reports ENOENT, exactly as a missing name does.
    QTest::newRow("dangling link") << "dangling" << qint64(1024) << FileLinks::Follow << FileStatus::NotOpened << ENOENT
                                   << QByteArray();
}

void ReadFileTest::read()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(FileLinks, links);
    QFETCH(FileStatus, status);
    QFETCH(int, error);
    QFETCH(QByteArray, data);

    // Each row gets a fresh temporary folder, which is removed when the folder object goes out of
    // scope.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(make(folder.path(), QStringLiteral("name"), kind));
    // encodeName gives the local 8-bit path that the C-level reader takes.
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("name")));

    const FileContents contents = readRegularFile(path.constData(), limit, links);
    QCOMPARE(contents.status, status);
    QCOMPARE(contents.error, error);
    QCOMPARE(contents.data, data);
    // What was refused says what it is, for a message that names it.
    if (status == FileStatus::NotRegular) {
        // A refused entry still reports its file type in mode: a directory for the folder row, a
        // FIFO otherwise.
        QVERIFY(kind == u"folder" ? S_ISDIR(contents.mode) : S_ISFIFO(contents.mode));
    } else if (status == FileStatus::NotOpened) {
        // When nothing was opened, mode stays zero.
        QCOMPARE(contents.mode, mode_t(0));
    }
}

// The archive reader streams from the descriptor itself, and tells a folder
// from the other kinds it refuses.
void ReadFileTest::openKeepsOnlyRegularFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(make(folder.path(), QStringLiteral("file"), QStringLiteral("file")));
    QVERIFY(make(folder.path(), QStringLiteral("folder"), QStringLiteral("folder")));
    QVERIFY(make(folder.path(), QStringLiteral("fifo"), QStringLiteral("fifo")));

    // openRegularFile returns the descriptor itself along with its status and the stat data the
    // check used.
    OpenedFile file = openRegularFile(QFile::encodeName(folder.filePath(QStringLiteral("file"))).constData());
    QCOMPARE(file.status, FileStatus::Read);
    QVERIFY(file.fd >= 0);
    QCOMPARE(qint64(file.info.st_size), qint64(Contents.size()));
    char first = 0;
    // The descriptor is positioned at the start, and the caller owns it and must close it.
    QCOMPARE(::read(file.fd, &first, 1), ssize_t(1));
    QCOMPARE(first, Contents.at(0));
    ::close(file.fd);

    file = openRegularFile(QFile::encodeName(folder.filePath(QStringLiteral("folder"))).constData());
    QCOMPARE(file.status, FileStatus::NotRegular);
    // For a refused kind no descriptor is returned (-1), but info is still filled in, so the
    // caller can name the kind.
    QCOMPARE(file.fd, -1);
    QVERIFY(S_ISDIR(file.info.st_mode));

    file = openRegularFile(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData());
    QCOMPARE(file.status, FileStatus::NotRegular);
    QVERIFY(S_ISFIFO(file.info.st_mode));

    // The second argument is a limit: Contents is longer than 4 bytes, so the result is TooLarge
    // and no descriptor is handed out.
    file = openRegularFile(QFile::encodeName(folder.filePath(QStringLiteral("file"))).constData(), 4);
    QCOMPARE(file.status, FileStatus::TooLarge);
    QCOMPARE(file.fd, -1);
}

// A file that holds more than its size said when it was opened is being
// written: the kernel's own files show it without a race, a regular file of
// size zero that reads as text.
void ReadFileTest::fileThatGrowsIsNotTrusted()
{
    struct stat info;
    // The test runs only where /proc/self/status is a regular file that reports size 0, which is
    // the condition it depends on.
    if (::stat("/proc/self/status", &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) {
        QSKIP("no process file system here");
    }
    // The limit is 1 MiB, far above the file's real length, so only the change in size can cause
    // the refusal; links are left at their default.
    const FileContents contents = readRegularFile("/proc/self/status", 1024 * 1024);
    QCOMPARE(contents.status, FileStatus::Changed);
    // A Changed result carries no data, not even the part read before the growth was seen.
    QVERIFY(contents.data.isEmpty());
}

QTEST_GUILESS_MAIN(ReadFileTest)
#include "tst_readfile.moc"
