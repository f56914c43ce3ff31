// Reading a file that anyone may have put in our way: a style package's
// metadata, a cache file, a file to be packaged, an archive to be unpacked.
// The name is opened without blocking (a FIFO would wait for a writer that
// never comes) and what was opened is looked at, not what the name pointed to
// a moment before: only a regular file is read, and only up to a limit.
#pragma once

#include <QByteArray>

#include <sys/stat.h>

namespace Quilt::detail
{

enum class FileLinks
{
    Follow,
    // A link at the name itself is refused (its target is never opened);
    // links among the folders above it are followed.
    Refuse,
};

enum class FileStatus
{
    Read,
    NotOpened,
    NotRegular,
    TooLarge,
    // The file grew while it was read: it is being written, and what was
    // read is no snapshot to trust.
    Changed,
    NotRead,
};

struct OpenedFile
{
    // The open descriptor, which the caller closes; -1 when nothing was kept.
    int fd = -1;
    FileStatus status = FileStatus::NotOpened;
    // What open(), fstat() or read() said, for NotOpened and NotRead.
    int error = 0;
    // What was opened, as fstat() saw it; zero when nothing was opened.
    struct stat info = {};
};

// Opens `path` for reading and keeps it only if it is a regular file: a FIFO,
// a device, a socket or a folder is closed again and reported as NotRegular
// (`info` tells which). A file larger than `limit` bytes is reported as
// TooLarge and closed; a negative limit allows any size.
OpenedFile openRegularFile(const char* path, qint64 limit = -1, FileLinks links = FileLinks::Follow);

struct FileContents
{
    FileStatus status = FileStatus::NotOpened;
    int error = 0;
    // The size fstat() gave when the file was opened; -1 when nothing was.
    qint64 size = -1;
    // The type and mode fstat() gave (st_mode), which tell a folder from a
    // FIFO where the status is NotRegular; 0 when nothing was opened.
    mode_t mode = 0;
    QByteArray data;
};

// The whole of a regular file of at most `limit` bytes (which must not be
// negative). A file that shrinks while read gives what is there; one that
// grows is reported as Changed, with no data.
FileContents readRegularFile(const char* path, qint64 limit, FileLinks links = FileLinks::Follow);

} // namespace Quilt::detail
