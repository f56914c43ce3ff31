/*
 * Builds and reads gzip-compressed tar packages of a style folder and unpacks them into a folder.
 * Packing walks the folder with addDirectory or addEntry, which fill `entries` with ready 512-byte
 * headers, data and padding. While doing so they keep a running size of the whole stream against
 * MaximumStreamSize and a count against MaximumEntryCount; write then streams those entries
 * through zlib into a newly created file. Reading goes the other way: PackageFileDecoder inflates
 * the file, or passes a plain tar stream on, into TarStreamReader, which cuts it into entries, and
 * read keeps them only when the stream ended cleanly. Extraction first checks every entry's name
 * and type, then creates folders and files without following any link already present.
 */
#include "packagearchive.h"
#include "readfile.h"
#include "writeall.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

#include <zlib.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;
namespace detail = Quilt::detail;

namespace
{
// Warnings about refused or failed files go to this category; callers learn only the
// std::error_code.
Q_STATIC_LOGGING_CATEGORY(lcArchive, "quilt.styletool")

constexpr qsizetype BlockSize = 512;
// Two all-zero blocks end a tar stream; streamSizeOf counts them from the start, so every running
// size below already includes them.
constexpr qint64 EndOfArchiveSize = 2 * BlockSize;
// gzwrite takes its length as an unsigned int and refuses more than 2 GiB in
// one call, so the stream goes out in chunks.
constexpr qint64 WriteChunkSize = 1024 * 1024;
// Size of both the raw input buffer and the inflate output buffer in PackageFileDecoder::run.
constexpr int ReadChunkSize = 64 * 1024;

// A byte range of the 512-byte header: its offset from the start and its width in bytes.
struct Field
{
    int offset;
    int width;
};
constexpr Field NameField { 0, 100 };
constexpr Field ModeField { 100, 8 };
constexpr Field UidField { 108, 8 };
constexpr Field GidField { 116, 8 };
constexpr Field SizeField { 124, 12 };
constexpr Field MtimeField { 136, 12 };
constexpr Field ChecksumField { 148, 8 };
// The entry type is a single byte, so it has no width; RegularFileType and FolderType are the only
// values written or extracted.
constexpr int TypeflagOffset = 156;
constexpr Field MagicField { 257, 8 };
constexpr Field UnameField { 265, 32 };
constexpr Field GnameField { 297, 32 };
constexpr Field PrefixField { 345, 155 };

constexpr char RegularFileType = '0';
constexpr char FolderType = '5';

// Maps a portable error condition to an error_code in the generic category.
std::error_code makeError(std::errc code)
{
    return std::make_error_code(code);
}

// An errno of 0 becomes EIO, so a failure never turns into an error_code that reads as success.
std::error_code systemError(int number)
{
    return { number != 0 ? number : EIO, std::system_category() };
}

QString text(const fs::path& path)
{
    return QString::fromStdString(path.native());
}

// Zero bytes needed to bring `size` up to a whole block, e.g. 1000 gives 512 - 488 = 24, while
// 1024 gives 0 thanks to the outer modulo.
qint64 paddingFor(qint64 size)
{
    return (BlockSize - size % BlockSize) % BlockSize;
}

// Octal with leading zeros over all but the last byte of the field, which
// stays zero. A number that does not fit is written as 0 rather than spill
// into the next field: nothing reads these numbers back but the size, and the
// size is bounded long before it could overflow.
void writeOctal(char* header, Field field, quint64 value)
{
    // E.g. ModeField is 8 wide, so it holds 7 digits: mode 0644 becomes "0000644" then a zero
    // byte, and a value needing an eighth digit is written as all zeros.
    const int digits = field.width - 1;
    if (value >> (3 * digits) != 0) {
        value = 0;
    }
    for (int i = digits - 1; i >= 0; --i) {
        header[field.offset + i] = char('0' + (value & 7));
        value >>= 3;
    }
    header[field.offset + digits] = '\0';
}

void writeText(char* header, Field field, const QByteArray& value)
{
    std::memcpy(header + field.offset, value.constData(), std::min<qsizetype>(value.size(), field.width));
}

// Tar writers pad numbers with leading blanks or zeros and end them with a
// zero byte or a blank; anything else (a sign, a digit 8 or 9, base-256
// numbers) is not a number we accept.
std::optional<quint64> parseOctal(const char* header, Field field)
{
    // E.g. "  755 \0" skips the two blanks, reads 493 from the digits, and accepts the trailing
    // blank and zero; a field of only zero bytes has no digits and is refused.
    const char* p = header + field.offset;
    const char* const end = p + field.width;
    while (p < end && *p == ' ') {
        ++p;
    }
    const char* const digits = p;
    quint64 value = 0;
    for (; p < end && *p >= '0' && *p <= '7'; ++p) {
        value = value * 8 + quint64(*p - '0');
    }
    if (p == digits) {
        return std::nullopt;
    }
    // After the digits only terminators may follow, so "12x" or "12 3" fails rather than reading
    // as 10.
    for (; p < end; ++p) {
        if (*p != '\0' && *p != ' ') {
            return std::nullopt;
        }
    }
    return value;
}

// The checksum is taken with its own field counted as eight blanks. Old
// writers summed signed bytes, so a reader accepts either sum.
struct HeaderSums
{
    quint64 unsignedSum = 0;
    qint64 signedSum = 0;
};

// The field's own bytes are replaced by blanks, so the sum is the same before and after
// writeChecksum fills them in. The two sums differ only when some byte is 0x80 or above.
HeaderSums headerSums(const char* header)
{
    HeaderSums sums;
    for (int i = 0; i < BlockSize; ++i) {
        const bool inChecksum = i >= ChecksumField.offset && i < ChecksumField.offset + ChecksumField.width;
        const char c = inChecksum ? ' ' : header[i];
        sums.unsignedSum += static_cast<unsigned char>(c);
        sums.signedSum += static_cast<signed char>(c);
    }
    return sums;
}

// Six octal digits, a zero byte, then a blank. E.g. a sum of 4660 is written "011064", since
// 1*4096 + 1*512 + 6*8 + 4 = 4660. The header must be complete before this runs, as every other
// byte is in the sum.
void writeChecksum(char* header)
{
    const quint64 sum = headerSums(header).unsignedSum;
    char* field = header + ChecksumField.offset;
    for (int i = 5; i >= 0; --i) {
        field[i] = char('0' + ((sum >> (3 * (5 - i))) & 7));
    }
    field[6] = '\0';
    field[7] = ' ';
}

// Only the POSIX magic, "ustar" and a zero byte, says that the prefix field holds part of the
// name.
bool isPosixMagic(const char* header)
{
    return std::memcmp(header + MagicField.offset, "ustar\0", 6) == 0;
}

// Also accepts the GNU magic, "ustar" and a blank, which is what addNamed writes.
bool hasUstarMagic(const char* header)
{
    return isPosixMagic(header) || std::memcmp(header + MagicField.offset, "ustar ", 6) == 0;
}

// Splits an entry name into the components of a path below the extraction
// folder. It runs before any file-system call and refuses every name that
// could reach outside that folder or mean different things to different
// tools; `reason` says why.
bool splitEntryName(const std::string& name, std::vector<std::string>& components, const char*& reason)
{
    // Cleared first so that a refused name never leaves stale components behind.
    components.clear();
    if (name.empty()) {
        reason = "the name is empty";
        return false;
    }
    if (name.front() == '/') {
        reason = "the name is absolute";
        return false;
    }
    if (name.find('\0') != std::string::npos) {
        reason = "the name contains a zero byte";
        return false;
    }
    if (name.find('\\') != std::string::npos) {
        reason = "the name contains a backslash";
        return false;
    }
    // What "tar -czf x.quiltstyle ./my-style" writes: the leading "./" says
    // nothing. A "." anywhere else is still refused.
    size_t start = 0;
    // E.g. "./my-style/a.css" starts at 2 and yields "my-style" and "a.css"; "././x" starts at 4.
    while (name.compare(start, 2, "./") == 0) {
        start += 2;
    }
    // ".//a" would become "/a" once the prefix is dropped, hence the second absolute check.
    if (start < name.size() && name[start] == '/') {
        reason = "the name is absolute";
        return false;
    }
    // The <= lets a name ending in '/' reach one last, empty component. Empty components from
    // "a//b" or a trailing '/' are dropped, so "dir/" splits to just "dir".
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string component = name.substr(start, end - start);
        if (component == "." || component == "..") {
            reason = "the name has a \".\" or \"..\" component";
            return false;
        }
        if (!component.empty()) {
            components.push_back(std::move(component));
        }
        start = end + 1;
    }
    // A name of only "./" or of slashes leaves nothing to create.
    if (components.empty()) {
        reason = "the name is empty";
        return false;
    }
    return true;
}

// The absolute, lexically normal form of a path, without a trailing
// separator, so that "style/" and "style" name the same folder.
fs::path lexicalAbsolute(const fs::path& path)
{
    std::error_code ec;
    // If the path cannot be made absolute, it is normalised as given.
    fs::path absolute = fs::absolute(path, ec);
    if (ec) {
        absolute = path;
    }
    return withoutTrailingSeparator(absolute.lexically_normal());
}

QByteArray userName(uid_t uid)
{
    // Starts at 16 KiB and doubles while the lookup reports ERANGE, stopping once the buffer
    // reaches 1 MiB. A missing user or a failure gives an empty name, which writeText copies as
    // nothing, leaving the field zero.
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* result = nullptr;
    int rc;
    while ((rc = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &result)) == ERANGE
           && buffer.size() < 1024 * 1024) {
        buffer.resize(buffer.size() * 2);
    }
    return rc == 0 && result ? QByteArray(result->pw_name) : QByteArray();
}

// Same buffer growth and empty-on-failure rule as userName, for the group database.
QByteArray groupName(gid_t gid)
{
    std::vector<char> buffer(16384);
    group entry;
    group* result = nullptr;
    int rc;
    while ((rc = getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &result)) == ERANGE
           && buffer.size() < 1024 * 1024) {
        buffer.resize(buffer.size() * 2);
    }
    return rc == 0 && result ? QByteArray(result->gr_name) : QByteArray();
}

// Used only to word the refusal in addNamed; anything not named here gets the general phrase.
const char* describeFileType(mode_t mode)
{
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "neither a regular file nor a folder";
}

// The stream length that write would produce for these entries, e.g. a folder entry plus one
// 1000-byte file: 1024 + 512 + (512 + 1000 + 24) = 3072.
qint64 streamSizeOf(const QList<TarEntry>& entries)
{
    qint64 size = EndOfArchiveSize;
    for (const TarEntry& entry : entries) {
        size += BlockSize + entry.data.size() + entry.padding.size();
    }
    return size;
}

// Reads a whole regular file, without following a link unless asked to.
bool readPackagedFile(const fs::path& path, bool followLink, qint64 limit, QByteArray& data, std::error_code& error)
{
    // The entry's data and padding fill whole blocks: the largest file that
    // fits is the limit rounded down to a block.
    const qint64 largest = limit < 0 ? -1 : limit - limit % BlockSize;
    // With followLink false, a path that is a link is refused instead of read through; each status
    // other than Read becomes a warning plus an error code below.
    detail::FileContents read = detail::readRegularFile(
        path.c_str(), largest, followLink ? detail::FileLinks::Follow : detail::FileLinks::Refuse);
    switch (read.status) {
    case detail::FileStatus::Read:
        data = std::move(read.data);
        return true;
    case detail::FileStatus::NotOpened:
        qCWarning(lcArchive).nospace() << "Cannot open " << text(path) << ": " << strerror(read.error);
        error = makeError(std::errc::io_error);
        return false;
    case detail::FileStatus::NotRegular:
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": it is no longer a regular file";
        error = makeError(std::errc::operation_not_supported);
        return false;
    case detail::FileStatus::TooLarge:
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": the package would exceed "
                                       << PackageArchive::MaximumStreamSize / (1024 * 1024) << " MiB";
        error = makeError(std::errc::file_too_large);
        return false;
    case detail::FileStatus::NotRead:
        qCWarning(lcArchive).nospace() << "Cannot read " << text(path) << ": " << strerror(read.error);
        error = makeError(std::errc::io_error);
        return false;
    case detail::FileStatus::Changed:
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": it grew while it was read";
        error = makeError(std::errc::io_error);
        return false;
    }
    // Reached only for a status value outside the enumerators handled above.
    return false;
}

// Splits a decompressed tar stream into entries as it arrives: header, then
// exactly the data blocks its size names, up to the end-of-archive block.
class TarStreamReader
{
public:
    // Keeps a reference to the path, used only in refusal messages, so the path must outlive the
    // reader.
    explicit TarStreamReader(const fs::path& archive)
        : m_archive(archive)
    { }

    // Consumes bytes in any split: each turn of the loop takes what the current state can use and
    // advances m_offset. Once the end-of-archive block is seen, the rest of the input is ignored.
    // Returns false only when startEntry refuses a header.
    bool feed(const char* bytes, qint64 size, std::error_code& error)
    {
        while (size > 0 && m_state != State::End) {
            qint64 taken = 0;
            switch (m_state) {
            case State::Header:
                // The header's start even when its block arrives over several feeds, e.g. 300
                // bytes fed at offset 1024, then the rest at offset 1324: 1324 - 300 = 1024 both
                // times.
                m_headerOffset = m_offset - m_blockFill;
                taken = std::min<qint64>(BlockSize - m_blockFill, size);
                std::memcpy(m_block + m_blockFill, bytes, size_t(taken));
                m_blockFill += taken;
                // A header is examined only once its whole block has arrived.
                if (m_blockFill == BlockSize) {
                    m_blockFill = 0;
                    if (!startEntry(error)) {
                        return false;
                    }
                }
                break;
            case State::Data:
                taken = std::min(m_dataLeft, size);
                m_current.data.append(bytes, qsizetype(taken));
                m_dataLeft -= taken;
                if (m_dataLeft == 0) {
                    finishEntry();
                }
                break;
            // Padding bytes are skipped without being kept, so TarEntry::padding stays empty for
            // entries read this way.
            case State::Padding:
                taken = std::min(m_paddingLeft, size);
                m_paddingLeft -= taken;
                if (m_paddingLeft == 0) {
                    m_state = State::Header;
                }
                break;
            case State::End:
                break;
            }
            bytes += taken;
            size -= taken;
            m_offset += taken;
        }
        return true;
    }

    // A stream that stopped mid-header, mid-data or before any zero block is refused; one zero
    // block is enough to reach End.
    bool finish(std::error_code& error)
    {
        if (m_state == State::End) {
            return true;
        }
        refuse("it ends before its end-of-archive block");
        error = makeError(std::errc::bad_message);
        return false;
    }

    QList<TarEntry> entries;

private:
    enum class State
    {
        Header,
        Data,
        Padding,
        End
    };

    // Checks in a fixed order: end block, magic, checksum, size, size bound, entry count. The
    // first failure decides the message and error code.
    bool startEntry(std::error_code& error)
    {
        const qint64 headerOffset = m_headerOffset;
        // An all-zero block is the end marker, so the second end block and anything after it are
        // never examined.
        if (std::all_of(m_block, m_block + BlockSize, [](char c) { return c == '\0'; })) {
            m_state = State::End;
            return true;
        }
        if (!hasUstarMagic(m_block)) {
            refuse("there is no ustar header at offset", headerOffset);
            error = makeError(std::errc::bad_message);
            return false;
        }
        const std::optional<quint64> checksum = parseOctal(m_block, ChecksumField);
        const HeaderSums sums = headerSums(m_block);
        // Either the unsigned or the signed sum is accepted.
        if (!checksum || (*checksum != sums.unsignedSum && qint64(*checksum) != sums.signedSum)) {
            refuse("the header at offset", headerOffset, "has a wrong checksum");
            error = makeError(std::errc::bad_message);
            return false;
        }
        const std::optional<quint64> size = parseOctal(m_block, SizeField);
        if (!size) {
            refuse("the header at offset", headerOffset, "has no valid size");
            error = makeError(std::errc::bad_message);
            return false;
        }
        if (*size > quint64(PackageArchive::MaximumStreamSize)) {
            refuse("the entry at offset", headerOffset, "is larger than a package may be");
            error = makeError(std::errc::file_too_large);
            return false;
        }
        // `entries` holds only finished entries, so this refuses the header that would become
        // entry MaximumEntryCount + 1.
        if (entries.size() >= PackageArchive::MaximumEntryCount) {
            refuse("it holds more entries than a package may");
            error = makeError(std::errc::file_too_large);
            return false;
        }
        m_current = TarEntry();
        std::memcpy(m_current.header, m_block, BlockSize);
        m_dataLeft = qint64(*size);
        m_paddingLeft = paddingFor(m_dataLeft);
        // An empty entry, such as a folder, is finished at once; its padding is 0, so the next
        // block is a header.
        if (m_dataLeft == 0) {
            finishEntry();
        } else {
            m_state = State::Data;
        }
        return true;
    }

    // Moves the entry into `entries` and goes on to Padding, or straight to the next header when
    // the data ended on a block boundary.
    void finishEntry()
    {
        entries.append(std::move(m_current));
        m_current = TarEntry();
        m_state = m_paddingLeft > 0 ? State::Padding : State::Header;
    }

    // Builds messages such as "the header at offset 1536 has a wrong checksum"; the offset and the
    // trailing text are optional.
    void refuse(const char* reason, qint64 offset = -1, const char* more = nullptr) const
    {
        QByteArray why(reason);
        if (offset >= 0) {
            why += ' ' + QByteArray::number(offset);
        }
        if (more) {
            why += ' ' + QByteArray(more);
        }
        qCWarning(lcArchive).nospace() << "Refusing package file " << text(m_archive) << ": " << why.constData();
    }

    const fs::path& m_archive;
    State m_state = State::Header;
    char m_block[BlockSize] = {};
    qint64 m_blockFill = 0;
    qint64 m_offset = 0; // of the next byte fed
    qint64 m_headerOffset = 0;
    TarEntry m_current;
    qint64 m_dataLeft = 0;
    qint64 m_paddingLeft = 0;
};

// Turns a package file into its tar stream, chunk by chunk, and hands the
// chunks on while counting them against the limit, so that no package file
// can make us inflate more than a package may hold.
//
// zlib's inflate is driven directly rather than through gzread: gzread takes
// a gzip stream that was cut short (even one missing only its checksum) for
// a complete one. A file that does not start with the gzip magic is taken
// as a plain tar stream.
class PackageFileDecoder
{
public:
    // Like TarStreamReader, refers to the caller's path for messages.
    explicit PackageFileDecoder(const fs::path& archive)
        : m_archive(archive)
    { }
    // inflateEnd runs only when inflateInit2 succeeded, which m_inflating records.
    ~PackageFileDecoder()
    {
        if (m_inflating) {
            inflateEnd(&m_stream);
        }
    }

    // Reads the descriptor to its end in ReadChunkSize pieces. The first chunk decides the mode:
    // plain input goes to the reader unchanged, gzip input is inflated member by member. Succeeds
    // only if the last member ended and at least one byte came out; the caller still has to check
    // that the reader reached its end block.
    bool run(int fd, TarStreamReader& reader, std::error_code& error)
    {
        std::vector<unsigned char> input(ReadChunkSize);
        std::vector<unsigned char> output(ReadChunkSize);
        enum class Mode
        {
            Unknown,
            Plain,
            Gzip
        } mode
            = Mode::Unknown;
        bool inMember = false;
        for (;;) {
            const ssize_t n = ::read(fd, input.data(), input.size());
            // A read interrupted by a signal is retried.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return fail("it cannot be read", std::errc::io_error, error);
            }
            if (n == 0) {
                break;
            }
            if (mode == Mode::Unknown) {
                // The two gzip magic bytes at the very start choose decompression; anything else
                // is taken as a plain tar stream.
                mode = n >= 2 && input[0] == 0x1f && input[1] == 0x8b ? Mode::Gzip : Mode::Plain;
                if (mode == Mode::Gzip) {
                    // 16 + MAX_WBITS asks zlib to decode a gzip wrapper only, with the largest
                    // window.
                    if (inflateInit2(&m_stream, 16 + MAX_WBITS) != Z_OK) {
                        return fail("out of memory", std::errc::not_enough_memory, error);
                    }
                    m_inflating = true;
                }
            }
            if (mode == Mode::Plain) {
                if (!deliver(input.data(), n, reader, error)) {
                    return false;
                }
                continue;
            }
            m_stream.next_in = input.data();
            m_stream.avail_in = uInt(n);
            for (;;) {
                // Between members: with no input left, read more; with input left, reset zlib so
                // that it starts on a new gzip header.
                if (!inMember) {
                    if (m_stream.avail_in == 0) {
                        break;
                    }
                    // Another gzip member follows; anything else after a
                    // member fails its header check below.
                    inflateReset(&m_stream);
                    inMember = true;
                }
                m_stream.next_out = output.data();
                m_stream.avail_out = uInt(output.size());
                const int rc = inflate(&m_stream, Z_NO_FLUSH);
                // Z_STREAM_END closes a member once its trailer has been checked; Z_BUF_ERROR only
                // means no progress could be made with these buffers and is not a failure.
                if (rc == Z_STREAM_END) {
                    inMember = false;
                } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
                    return fail(m_stream.msg ? m_stream.msg : "the compressed stream is damaged", std::errc::io_error,
                                error);
                }
                // Output is handed on every turn, including the empty output of a turn that made
                // no progress.
                if (!deliver(output.data(), qint64(output.size() - m_stream.avail_out), reader, error)) {
                    return false;
                }
                // Output room left over means zlib used all the input it could; a full buffer
                // means inflate runs again to drain it.
                if (inMember && m_stream.avail_out != 0) {
                    break; // everything read so far is inflated
                }
            }
        }
        // End of file inside a member, even one missing only its trailer, is refused.
        if (inMember) {
            return fail("the compressed stream is cut short", std::errc::io_error, error);
        }
        // Neither a zero-byte file nor a gzip stream that inflates to nothing counts as a package.
        if (m_total == 0) {
            return fail("it is empty", std::errc::io_error, error);
        }
        return true;
    }

private:
    // The total is counted before the reader sees the bytes, and keeps counting after the reader
    // has reached its end block, so trailing data is bounded too.
    bool deliver(const unsigned char* bytes, qint64 size, TarStreamReader& reader, std::error_code& error)
    {
        m_total += size;
        if (m_total > PackageArchive::MaximumStreamSize) {
            return fail("it unpacks to more than a package may hold", std::errc::file_too_large, error);
        }
        return reader.feed(reinterpret_cast<const char*>(bytes), size, error);
    }

    bool fail(const char* reason, std::errc code, std::error_code& error) const
    {
        qCWarning(lcArchive).nospace() << "Refusing package file " << text(m_archive) << ": " << reason;
        error = makeError(code);
        return false;
    }

    const fs::path& m_archive;
    z_stream m_stream {};
    bool m_inflating = false;
    qint64 m_total = 0;
};

// Validates an entry before anything touches the disk.
bool checkEntry(const TarEntry& entry, const fs::path& folder, std::vector<std::string>& components,
                std::error_code& error)
{
    // The name is refused for the reason splitEntryName gives, or when its components lead outside
    // `folder` after normalisation; e.g. folder "/tmp/x" with "a/b" gives the relative path "a/b"
    // and passes.
    const std::string name = entry.name();
    const char* reason = nullptr;
    bool safe = splitEntryName(name, components, reason);
    if (safe) {
        // Belt and braces: whatever the name, the target must lie below the
        // folder once both are normalised.
        fs::path target = folder;
        for (const std::string& component : components) {
            target /= component;
        }
        const fs::path base = withoutTrailingSeparator(folder.lexically_normal());
        const fs::path relative = target.lexically_normal().lexically_relative(base);
        // An empty relative path would mean the target is the folder itself.
        if (relative.empty() || *relative.begin() == "." || *relative.begin() == "..") {
            reason = "the name leads outside the folder";
            safe = false;
        }
    }
    if (!safe) {
        qCWarning(lcArchive).nospace() << "Refusing entry " << QByteArray::fromStdString(name) << ": " << reason;
        error = makeError(std::errc::operation_not_permitted);
        return false;
    }
    // Only '0' and '5' are accepted, so links, devices and every other type stop the entry here.
    if (entry.typeflag() != RegularFileType && entry.typeflag() != FolderType) {
        qCWarning(lcArchive).nospace() << "Refusing entry " << QByteArray::fromStdString(name)
                                       << ": only regular files and folders are extracted";
        error = makeError(std::errc::operation_not_supported);
        return false;
    }
    return true;
}

// Creates a checked entry below `folder`. Every component on the way must be
// a real folder: a symbolic link already in the folder is never followed.
bool extractChecked(const TarEntry& entry, const std::vector<std::string>& components, const fs::path& folder,
                    std::error_code& error)
{
    // Every component but the last must already be a real folder; a missing one is created only
    // for a folder entry, so a file entry relies on its folders appearing earlier in the archive,
    // as addNamed writes them. Permissions come from 0777 or 0666 and the process umask; the
    // header's mode is not applied.
    const bool isFolder = entry.typeflag() == FolderType;
    fs::path current = folder;
    for (size_t i = 0; i + 1 < components.size(); ++i) {
        current /= components[i];
        struct stat st;
        // lstat, not stat, so a link in the path is seen as a link and refused by the S_ISDIR
        // check below.
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT && isFolder) {
                if (::mkdir(current.c_str(), 0777) != 0) {
                    error = systemError(errno);
                    return false;
                }
                continue;
            }
            // A missing parent for a file entry is reported as not_a_directory.
            error = errno == ENOENT ? makeError(std::errc::not_a_directory) : systemError(errno);
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            qCWarning(lcArchive).nospace() << "Refusing entry " << QByteArray::fromStdString(entry.name()) << ": "
                                           << text(current) << " is not a folder";
            error = makeError(std::errc::not_a_directory);
            return false;
        }
    }
    const fs::path target = current / components.back();
    struct stat st;
    // Anything at the target, even a dangling link, stops the extraction; nothing is overwritten.
    if (::lstat(target.c_str(), &st) == 0) {
        error = makeError(std::errc::file_exists);
        return false;
    }
    if (isFolder) {
        if (::mkdir(target.c_str(), 0777) != 0) {
            error = errno == EEXIST ? makeError(std::errc::file_exists) : systemError(errno);
            return false;
        }
        return true;
    }
    // O_EXCL with O_NOFOLLOW makes the creation fail if a file or link has appeared since the
    // check above.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        error = errno == EEXIST ? makeError(std::errc::file_exists) : makeError(std::errc::io_error);
        return false;
    }
    const bool written = detail::writeAll(fd, entry.data.constData(), std::size_t(entry.data.size()));
    // The descriptor is closed whether or not the write succeeded.
    if (::close(fd) != 0 || !written) {
        error = makeError(std::errc::io_error);
        return false;
    }
    return true;
}
} // namespace

std::string TarEntry::name() const
{
    // strnlen bounds each field by its width, so a 100-byte name with no zero byte is read whole.
    const auto field = [this](Field f) {
        const char* start = header + f.offset;
        return std::string(start, strnlen(start, size_t(f.width)));
    };
    const std::string name = field(NameField);
    // A POSIX header keeps a long name in two parts; GNU headers use the
    // prefix's bytes for other things.
    if (isPosixMagic(header)) {
        const std::string prefix = field(PrefixField);
        if (!prefix.empty()) {
            return prefix + '/' + name;
        }
    }
    return name;
}

PackageArchive::PackageArchive() = default;

// Only stores the path; nothing is touched until entries are added, written or read.
PackageArchive::PackageArchive(const std::filesystem::path& archivePath)
    : archivePath(archivePath)
{ }

// Runs before each entry is added, so nothing is read when the archive could not be created: the
// path must be set, and its parent, or the working folder for a bare file name, must be a folder.
bool PackageArchive::canAddEntries(std::error_code& error) const
{
    if (archivePath.empty()) {
        error = makeError(std::errc::not_a_directory);
        return false;
    }
    fs::path parent = archivePath.parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    std::error_code ec;
    if (!fs::is_directory(parent, ec)) {
        error = makeError(std::errc::not_a_directory);
        return false;
    }
    return true;
}

// The entries are named after the folder's last component, e.g. "/home/u/my-style/" gives
// "my-style/" and "my-style/a.css". The running size starts from the entries already held, so
// several adds share one bound.
bool PackageArchive::addDirectory(const std::filesystem::path& folder, std::error_code& error)
{
    // The folder itself may be a link (an installed style linked into the
    // styles folder); what lies below it is never followed.
    const fs::path top = lexicalAbsolute(folder);
    qint64 streamSize = streamSizeOf(entries);
    return addNamed(top, top.filename().native(), true, streamSize, error);
}

// Names the entry by its path relative to `base`, e.g. base "/s" and path "/s/my-style/a.css" give
// "my-style/a.css"; a folder added this way brings everything below it.
bool PackageArchive::addEntry(const std::filesystem::path& path, const std::filesystem::path& base,
                              std::error_code& error)
{
    const fs::path absolutePath = lexicalAbsolute(path);
    const fs::path relative = absolutePath.lexically_relative(lexicalAbsolute(base));
    // Refuses a path equal to base or outside it.
    if (relative.empty() || *relative.begin() == "." || *relative.begin() == "..") {
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": it does not lie below " << text(base);
        error = makeError(std::errc::invalid_argument);
        return false;
    }
    qint64 streamSize = streamSizeOf(entries);
    return addNamed(absolutePath, relative.native(), false, streamSize, error);
}

// Adds one entry and, for a folder, everything below it, depth first in the order the directory
// listing gives. streamSize is the whole stream so far, end blocks included, and grows with each
// entry; on failure the entries added before stay in `entries`.
bool PackageArchive::addNamed(const std::filesystem::path& path, const std::string& name, bool followLink,
                              qint64& streamSize, std::error_code& error)
{
    struct stat st;
    // Only the top folder from addDirectory is followed; every other path is looked at with lstat,
    // so a link inside the folder is refused as a link.
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        error = errno == ENOENT || errno == ENOTDIR ? makeError(std::errc::no_such_file_or_directory)
                                                    : systemError(errno);
        return false;
    }
    if (!canAddEntries(error)) {
        return false;
    }
    // At most 99 bytes, so that a folder name with its trailing '/' still fits the 100-byte name
    // field; the prefix field is never used when writing.
    if (name.size() > 99) {
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": its name is longer than 99 bytes";
        error = makeError(std::errc::filename_too_long);
        return false;
    }
    std::vector<std::string> components;
    const char* reason = nullptr;
    // The same name rules that extraction applies.
    if (!splitEntryName(name, components, reason)) {
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": " << reason;
        error = makeError(std::errc::invalid_argument);
        return false;
    }
    const bool isFolder = S_ISDIR(st.st_mode);
    if (!isFolder && !S_ISREG(st.st_mode)) {
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": it is " << describeFileType(st.st_mode)
                                       << ", and a package holds only regular files and folders";
        error = makeError(std::errc::operation_not_supported);
        return false;
    }
    // The header block must fit before any data is read.
    if (entries.size() >= MaximumEntryCount || streamSize + BlockSize > MaximumStreamSize) {
        qCWarning(lcArchive).nospace() << "Cannot package " << text(path) << ": the package would hold more than "
                                       << MaximumEntryCount << " entries or " << MaximumStreamSize / (1024 * 1024)
                                       << " MiB";
        error = makeError(std::errc::file_too_large);
        return false;
    }

    TarEntry entry;
    char* header = entry.header;
    std::string storedName = name;
    if (isFolder) {
        storedName += '/';
    } else if (!readPackagedFile(path, followLink, MaximumStreamSize - streamSize - BlockSize, entry.data, error)) {
        return false;
    }
    entry.padding = QByteArray(paddingFor(entry.data.size()), '\0');

    // The GNU magic and version, "ustar" and two blanks ending in a zero byte; these 8 bytes also
    // cover the version field.
    std::memcpy(header + MagicField.offset, "ustar  ", 8);
    std::memcpy(header + NameField.offset, storedName.data(), storedName.size());
    // Only the permission bits of the mode; the file type goes into the typeflag.
    writeOctal(header, ModeField, st.st_mode & 07777);
    writeOctal(header, UidField, st.st_uid);
    writeOctal(header, GidField, st.st_gid);
    writeOctal(header, SizeField, quint64(entry.data.size()));
    // A modification time before 1970 is stored as 0.
    writeOctal(header, MtimeField, st.st_mtim.tv_sec > 0 ? quint64(st.st_mtim.tv_sec) : 0);
    header[TypeflagOffset] = isFolder ? FolderType : RegularFileType;
    writeText(header, UnameField, userName(st.st_uid));
    writeText(header, GnameField, groupName(st.st_gid));
    // Must come last, since the checksum covers every other header byte.
    writeChecksum(header);

    // Counted before recursing, so that the children of a folder see the size with it included.
    streamSize += BlockSize + entry.data.size() + entry.padding.size();
    entries.append(std::move(entry));

    if (!isFolder) {
        return true;
    }
    std::error_code ec;
    // An error from the listing stops the loop and is reported below; an error from a child entry
    // returns at once.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (!addNamed(it->path(), name + '/' + it->path().filename().native(), false, streamSize, error)) {
            return false;
        }
    }
    if (ec) {
        qCWarning(lcArchive).nospace() << "Cannot list " << text(path) << ": " << ec.message().c_str();
        error = ec;
        return false;
    }
    return true;
}

// Writes the held entries, then the two end blocks, through gzip into a file that must not exist
// yet. A partly written file is removed on any failure after it was created.
bool PackageArchive::write(std::error_code& error)
{
    std::error_code ec;
    // symlink_status, so even a dangling link at the path counts as taken.
    if (fs::exists(fs::symlink_status(archivePath, ec))) {
        error = makeError(std::errc::file_exists);
        return false;
    }
    // Exclusive creation: a link or a file that appeared at the path since
    // is never written through or over.
    const int fd = ::open(archivePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        error = errno == EEXIST ? makeError(std::errc::file_exists) : systemError(errno);
        return false;
    }
    errno = 0;
    // errno is cleared so that a failure of gzdopen with errno unset is reported as ENOMEM.
    gzFile file = gzdopen(fd, "wb");
    if (!file) {
        // The descriptor is still open when gzdopen fails, so it is closed here.
        error = systemError(errno != 0 ? errno : ENOMEM);
        ::close(fd);
        ::unlink(archivePath.c_str());
        return false;
    }

    // The first write error wins: once set, put does nothing more, and the error from gzclose is
    // kept only when nothing failed before.
    int failure = 0;
    const auto put = [&](const char* bytes, qint64 size) {
        while (failure == 0 && size > 0) {
            // Chunks of at most WriteChunkSize keep each call within gzwrite's unsigned length.
            const unsigned chunk = unsigned(std::min(size, WriteChunkSize));
            errno = 0;
            const int written = gzwrite(file, bytes, chunk);
            if (written <= 0) {
                int zlibError = Z_OK;
                gzerror(file, &zlibError);
                // Only a Z_ERRNO from zlib with errno set gives the system error; any other zlib
                // failure becomes EIO.
                failure = zlibError == Z_ERRNO && errno != 0 ? errno : EIO;
                return;
            }
            bytes += written;
            size -= written;
        }
    };
    for (const TarEntry& entry : std::as_const(entries)) {
        put(entry.header, BlockSize);
        put(entry.data.constData(), entry.data.size());
        put(entry.padding.constData(), entry.padding.size());
    }
    static const char endOfArchive[EndOfArchiveSize] = {};
    put(endOfArchive, EndOfArchiveSize);

    errno = 0;
    // gzclose flushes the last compressed bytes and closes the descriptor, so its result counts as
    // a write error too.
    const int closed = gzclose(file);
    if (failure == 0 && closed != Z_OK) {
        failure = closed == Z_ERRNO && errno != 0 ? errno : EIO;
    }
    if (failure != 0) {
        qCWarning(lcArchive).nospace() << "Cannot write " << text(archivePath) << ": " << strerror(failure);
        ::unlink(archivePath.c_str());
        error = systemError(failure);
        return false;
    }
    return true;
}

// Replaces `entries` with the archive's contents; on any failure they stay empty.
bool PackageArchive::read(std::error_code& error)
{
    entries.clear();
    std::error_code ec;
    if (!fs::exists(archivePath, ec)) {
        error = makeError(std::errc::no_such_file_or_directory);
        return false;
    }
    // Only a regular file: a FIFO would wait for a writer that never comes, a
    // device could stream without end.
    const detail::OpenedFile file = detail::openRegularFile(archivePath.c_str());
    // A folder is reported as is_a_directory, any other non-regular file as invalid_argument.
    if (file.status == detail::FileStatus::NotRegular) {
        error = makeError(S_ISDIR(file.info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        return false;
    }
    if (file.fd < 0) {
        error = systemError(file.error);
        return false;
    }
    const int fd = file.fd;
    TarStreamReader reader(archivePath);
    PackageFileDecoder decoder(archivePath);
    // The descriptor is closed whether or not decoding succeeded, before the result is looked at.
    const bool decoded = decoder.run(fd, reader, error);
    ::close(fd);
    // finish is reached only when decoding succeeded, and it requires the end-of-archive block.
    if (!decoded || !reader.finish(error)) {
        return false;
    }
    entries = std::move(reader.entries);
    return true;
}

// Nothing is written unless every entry passes its check.
bool PackageArchive::extractAll(const std::filesystem::path& folder, std::error_code& error)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = makeError(std::errc::not_a_directory);
        return false;
    }
    // Check every entry before writing anything, so that a hostile archive
    // leaves the folder as it was.
    std::vector<std::vector<std::string>> checked;
    checked.reserve(size_t(entries.size()));
    // Duplicates are found by components, so "a", "./a" and "a/" count as the same entry.
    std::set<std::vector<std::string>> seen;
    for (const TarEntry& entry : std::as_const(entries)) {
        std::vector<std::string> components;
        if (!checkEntry(entry, folder, components, error)) {
            return false;
        }
        if (!seen.insert(components).second) {
            qCWarning(lcArchive).nospace()
                << "Refusing entry " << QByteArray::fromStdString(entry.name()) << ": the package holds it twice";
            error = makeError(std::errc::file_exists);
            return false;
        }
        checked.push_back(std::move(components));
    }
    // Entries are created in archive order, so a folder entry comes before the files inside it; a
    // failure here can leave earlier entries already created.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!extractChecked(entries.at(i), checked[size_t(i)], folder, error)) {
            return false;
        }
    }
    return true;
}

// Checks and creates a single entry; unlike extractAll there is no duplicate check, and a file's
// parent folders must already exist.
bool PackageArchive::extractEntry(const TarEntry& entry, const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::string> components;
    if (!checkEntry(entry, folder, components, error)) {
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = makeError(std::errc::not_a_directory);
        return false;
    }
    return extractChecked(entry, components, folder, error);
}

// The name must match TarEntry::name exactly, so a folder is found as "my-style/" with its slash;
// only the first matching entry is extracted.
bool PackageArchive::extract(const std::string& name, const std::filesystem::path& folder, std::error_code& error)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = makeError(std::errc::not_a_directory);
        return false;
    }
    for (const TarEntry& entry : std::as_const(entries)) {
        if (entry.name() == name) {
            return extractEntry(entry, folder, error);
        }
    }
    error = makeError(std::errc::no_such_file_or_directory);
    return false;
}

// Drops trailing separators, e.g. "style/" becomes "style", while "/" has no relative part and
// stays as it is.
std::filesystem::path withoutTrailingSeparator(std::filesystem::path path)
{
    while (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    return path;
}
