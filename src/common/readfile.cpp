/*
 * Opens a name with open() and fstat() and keeps the descriptor only for a regular file within the
 * limit. readRegularFile builds on that: it copies the status, error, size and mode that were
 * found, then reads the kept descriptor to its end and closes it.
 */
#include "readfile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Quilt::detail
{

OpenedFile openRegularFile(const char* path, qint64 limit, FileLinks links)
{
    OpenedFile file;
    // O_NONBLOCK lets open() return at once even for a FIFO.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == FileLinks::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path, flags);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    if (::fstat(fd, &file.info) != 0) {
        file.error = errno;
        ::close(fd);
        return file;
    }
    if (!S_ISREG(file.info.st_mode)) {
        file.status = FileStatus::NotRegular;
    } else if (limit >= 0 && qint64(file.info.st_size) > limit) {
        file.status = FileStatus::TooLarge;
    } else {
        file.status = FileStatus::Read;
        file.fd = fd;
        return file;
    }
    ::close(fd);
    return file;
}

FileContents readRegularFile(const char* path, qint64 limit, FileLinks links)
{
    FileContents contents;
    // A negative limit would mean any size to openRegularFile, so it is turned away here before
    // anything is opened.
    if (limit < 0) {
        contents.status = FileStatus::TooLarge;
        return contents;
    }
    const OpenedFile file = openRegularFile(path, limit, links);
    contents.status = file.status;
    contents.error = file.error;
    // With NotOpened, info was never filled in, so size and mode keep -1 and 0.
    if (file.status != FileStatus::NotOpened) {
        contents.size = qint64(file.info.st_size);
        contents.mode = file.info.st_mode;
    }
    if (file.fd < 0) {
        return contents;
    }
    // One byte more than fstat gave tells whether the file grew meanwhile,
    // without making a buffer of the limit's size for a file of a few bytes.
    const qint64 size = qint64(file.info.st_size);
    QByteArray data(size + 1, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < data.size()) {
        const ssize_t n = ::read(file.fd, data.data() + filled, size_t(data.size() - filled));
        // An interrupted read is retried rather than reported as NotRead.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            contents.status = FileStatus::NotRead;
            contents.error = errno;
            ::close(file.fd);
            return contents;
        }
        // End of file: a file that shrank stops here and is cut to what was read.
        if (n == 0) {
            break;
        }
        filled += n;
    }
    ::close(file.fd);
    // For a 10-byte file, the buffer holds 11 bytes, and 11 filled means the file grew.
    if (filled > size) {
        contents.status = FileStatus::Changed;
        return contents;
    }
    data.truncate(filled);
    contents.data = std::move(data);
    return contents;
}

} // namespace Quilt::detail
