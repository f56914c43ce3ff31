#include "stylecache_p.h"

#include "logging_p.h"
#include "pathmetatype.h"
#include "propertygroup_p.h"
#include "readfile.h"
#include "selector_p.h"
#include "style_p.h"
#include "stylerule.h"
#include "stylerule_p.h"
#include "writeall.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <system_error>
#include <unordered_map>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quilt
{
namespace
{
namespace fs = std::filesystem;

// "#QUILTCF" in ASCII, most significant byte first.
constexpr qint64 CacheMagic = 0x235155494C544346;
constexpr qint32 CacheVersion = 6;
// Beside the version: the stored form of the property groups follows their
// slot lists, so the layout's fingerprint is derived from them. A slot added
// to a group changes it, and files written before are refused as of another
// version instead of being read wrongly.
constexpr quint64 LayoutFingerprint
    = detail::GroupAccess::layoutFingerprint<Properties::StylePropertyGroup>(0xcbf29ce484222325ull);
constexpr QDataStream::Version CacheStreamVersion = QDataStream::Qt_6_7;

// Qt's size markers in front of a container from stream version 6.7 on.
constexpr quint32 NullSizeMarker = 0xffffffffu;
constexpr quint32 ExtendedSizeMarker = 0xfffffffeu;

// Smallest stream form of a source path (its byte array length), of a
// modification time and of a rule record (selector count and the bool).
constexpr qint64 MinPathSize = 4;
constexpr qint64 TimeSize = 8;
constexpr qint64 MinRuleSize = 9;

// Far above the file of any real style (a style of 1,000 rules takes a few
// hundred kilobytes), far below what would exhaust memory.
constexpr qint64 MaxCacheFileSize = 64 * 1024 * 1024;

enum class FileWrite
{
    Written,
    NotOpened,
    NotWritten,
    NotCommitted,
};

// Replaces whatever stands at `path` by a regular file holding `contents`,
// without ever opening it: a link there (to a user's file, to a device, to
// nothing) must not have its target truncated, replaced or created. A fresh
// file made exclusively beside it is renamed over the path, and a rename
// replaces a link itself, never what it points to. A reader sees the old file
// or the new one, never a part of either.
FileWrite replaceFile(const fs::path& path, const QByteArray& contents)
{
    struct stat existing;
    if (::lstat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        return FileWrite::NotOpened;
    }
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path;
        temporary += ".new-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36).toStdString();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) {
            return FileWrite::NotOpened;
        }
    }
    if (fd < 0) {
        return FileWrite::NotOpened;
    }
    // Flushed to the disk before the rename, so that a crash cannot leave an
    // empty file under the cache file's name.
    const bool written
        = Quilt::detail::writeAll(fd, contents.constData(), std::size_t(contents.size())) && ::fdatasync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return FileWrite::NotWritten;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return FileWrite::NotCommitted;
    }
    return FileWrite::Written;
}

bool cacheDisabled()
{
    static const bool disabled = qEnvironmentVariableIsSet("QUILT_DISABLE_STYLE_CACHE");
    return disabled;
}

bool forceRecreate()
{
    static const bool force = qEnvironmentVariableIsSet("QUILT_FORCE_RECREATE_STYLE_CACHE");
    return force;
}

QString toQString(const fs::path& path)
{
    return QString::fromStdString(path.native());
}

qint64 bytesLeft(const QDataStream& stream)
{
    const QIODevice* device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

// A container count in Qt's list form that the bytes left can hold, each
// element taking at least minElementSize bytes. Qt's own container readers
// reserve room for any count they read, so a damaged count must be refused
// before anything is allocated for it.
qint64 readCount(QDataStream& stream, qint64 minElementSize)
{
    quint32 first = 0;
    stream >> first;
    qint64 count = first;
    if (first == ExtendedSizeMarker) {
        stream >> count;
    }
    if (stream.status() != QDataStream::Ok) {
        return -1;
    }
    if (first == NullSizeMarker || count < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return -1;
    }
    // More elements than the bytes left can hold: the file ends before them.
    if (count > bytesLeft(stream) / minElementSize) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return -1;
    }
    return count;
}

QList<fs::path> readPaths(QDataStream& stream)
{
    QList<fs::path> paths;
    const qint64 count = readCount(stream, MinPathSize);
    for (qint64 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        fs::path path;
        stream >> path;
        paths.append(std::move(path));
    }
    return paths;
}

QList<fs::file_time_type> readTimes(QDataStream& stream)
{
    QList<fs::file_time_type> times;
    const qint64 count = readCount(stream, TimeSize);
    for (qint64 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint64 ticks = 0;
        stream >> ticks;
        times.append(fs::file_time_type(fs::file_time_type::duration(ticks)));
    }
    return times;
}

void ignoring(const fs::path& path, const QString& reason)
{
    qCDebug(lcGeneral) << "Ignoring cache for style" << toQString(path) << qUtf8Printable(reason);
}

// Where a read of `size` bytes failed, so that a packager can tell a file
// cut short from one that holds something else.
QString whereReadingFailed(QDataStream::Status status, qint64 at, qint64 size)
{
    // Nothing readable left where it failed: the file ends too soon.
    if (status == QDataStream::ReadPastEnd || at >= size) {
        return QStringLiteral("cut short at byte %1").arg(size);
    }
    return QStringLiteral("corrupt data at byte %1 of %2").arg(at).arg(size);
}

QString restoringFailed(const QString& where)
{
    return QStringLiteral("restoring cached data failed: ") + where;
}

QString restoringFailed(const QDataStream& stream, qint64 size)
{
    return restoringFailed(whereReadingFailed(stream.status(), stream.device()->pos(), size));
}

enum class SourceCheck
{
    Compare,
    Skip,
};

struct CacheReading
{
    std::unique_ptr<StylePrivate> style;
    // Why the data was refused, and the path the refusal concerns.
    QString reason;
    fs::path subject;
};

CacheReading refuse(const fs::path& subject, const QString& reason)
{
    return { nullptr, reason, subject };
}

// The style held by the bytes of a cache file. Without the source check the
// recorded modification times are not compared with the files: a file about
// to be written is read back that way.
CacheReading readCacheData(const QByteArray& contents, const fs::path& stylePath, SourceCheck sourceCheck)
{
    QDataStream stream(contents);
    stream.setVersion(CacheStreamVersion);

    const qint64 size = contents.size();
    qint64 magic = 0;
    stream >> magic;
    if (magic != CacheMagic) {
        return refuse(stylePath, QStringLiteral("invalid magic value"));
    }
    qint32 version = 0;
    quint64 fingerprint = 0;
    stream >> version >> fingerprint;
    if (stream.status() != QDataStream::Ok) {
        return refuse(stylePath, QStringLiteral("version mismatch: ") + whereReadingFailed(stream.status(), 0, size));
    }
    if (version != CacheVersion) {
        return refuse(
            stylePath,
            QStringLiteral("version mismatch: format version %1, this build reads %2").arg(version).arg(CacheVersion));
    }
    if (fingerprint != LayoutFingerprint) {
        return refuse(stylePath,
                      QStringLiteral("version mismatch: written with another layout of the property groups "
                                     "(%1, this build's %2)")
                          .arg(fingerprint, 16, 16, QLatin1Char('0'))
                          .arg(LayoutFingerprint, 16, 16, QLatin1Char('0')));
    }

    auto style = std::make_unique<StylePrivate>();
    stream >> style->path;
    if (stream.status() != QDataStream::Ok) {
        return refuse(stylePath, restoringFailed(stream, size));
    }
    if (style->path != stylePath) {
        return refuse(stylePath, QStringLiteral("style path mismatch"));
    }

    style->cachePaths = readPaths(stream);
    style->cacheTimes = readTimes(stream);
    if (stream.status() != QDataStream::Ok) {
        return refuse(stylePath, restoringFailed(stream, size));
    }
    if (style->cachePaths.size() != style->cacheTimes.size()) {
        return refuse(stylePath, QStringLiteral("mismatch between cache paths and modification times"));
    }

    // A picture that several rules use is recorded once per use: each file
    // is asked for its time once, and a file that is not there (or cannot
    // be looked at) fails that one question.
    std::unordered_map<std::string, fs::file_time_type> sourceTimes;
    for (qsizetype i = 0; sourceCheck == SourceCheck::Compare && i < style->cachePaths.size(); ++i) {
        const fs::path& source = style->cachePaths.at(i);
        auto known = sourceTimes.find(source.native());
        if (known == sourceTimes.end()) {
            std::error_code error;
            const fs::file_time_type time = fs::last_write_time(source, error);
            if (error) {
                return refuse(source, QStringLiteral("original file no longer exists"));
            }
            known = sourceTimes.emplace(source.native(), time).first;
        }
        if (known->second != style->cacheTimes.at(i)) {
            return refuse(source, QStringLiteral("file modification time mismatch"));
        }
    }

    qint64 ruleCount = 0;
    stream >> ruleCount;
    if (stream.status() == QDataStream::Ok && ruleCount < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
    } else if (stream.status() == QDataStream::Ok && ruleCount > bytesLeft(stream) / MinRuleSize) {
        stream.setStatus(QDataStream::ReadPastEnd);
    }
    if (stream.status() != QDataStream::Ok) {
        return refuse(stylePath, restoringFailed(stream, size));
    }

    // The rules are read from the bytes themselves, and each property group
    // only checked now: it is built when its rule's properties are first
    // asked for.
    detail::ByteReader reader(contents, stream.device()->pos());
    const auto stored = std::make_shared<StoredGroups>();
    stored->bytes = contents;
    SelectorModelPool selectorModels;
    style->rules.reserve(qsizetype(ruleCount));
    for (qint64 i = 0; i < ruleCount && reader.ok(); ++i) {
        std::shared_ptr<StyleRule> rule = StyleRule::create();
        StyleRulePrivate& data = StyleRulePrivate::get(*rule);
        readSelectorList(reader, data.selectors, selectorModels);
        const bool hasProperties = reader.readBool();
        if (hasProperties && reader.ok()) {
            data.storedOffset = reader.position();
            detail::GroupAccess::skip<Properties::StylePropertyGroup>(reader);
            data.storedGroups = stored;
        }
        if (reader.ok()) {
            style->rules.append(std::move(rule));
        }
    }
    if (!reader.ok()) {
        return refuse(stylePath, restoringFailed(whereReadingFailed(reader.status(), reader.failedAt(), size)));
    }
    // Bytes after the last rule mean the file is not what its counts claim.
    if (!reader.atEnd()) {
        return refuse(stylePath,
                      restoringFailed(QStringLiteral("%1 %2 after the last rule, at byte %3")
                                          .arg(reader.left())
                                          .arg(reader.left() == 1 ? "byte" : "bytes")
                                          .arg(reader.position())));
    }
    return { std::move(style), nullptr, {} };
}
} // namespace

StyleCache::StyleCache()
    : m_cacheDirectory(fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString())
                       / "quilt")
{ }

StyleCache::~StyleCache() = default;

quint64 StyleCache::layoutFingerprint()
{
    return LayoutFingerprint;
}

bool StyleCache::isEnabled()
{
    return !cacheDisabled();
}

fs::path StyleCache::cacheFilePath(const fs::path& stylePath) const
{
    const std::string& native = stylePath.native();
    const QByteArray digest
        = QCryptographicHash::hash(QByteArrayView(native.data(), qsizetype(native.size())), QCryptographicHash::Sha256);
    const QByteArray name = digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return m_cacheDirectory / name.toStdString();
}

bool StyleCache::hasCacheFile(const fs::path& stylePath) const
{
    std::error_code error;
    return fs::exists(cacheFilePath(stylePath), error) && !error;
}

std::unique_ptr<StylePrivate> StyleCache::restore(const fs::path& stylePath) const
{
    if (!isEnabled()) {
        ignoring(stylePath, QStringLiteral("because caching has been disabled"));
        return nullptr;
    }
    const fs::path filePath = cacheFilePath(stylePath);
    std::error_code error;
    const fs::file_status status = fs::status(filePath, error);
    if (error || !fs::exists(status)) {
        ignoring(stylePath, QStringLiteral("because no cache file could be found"));
        return nullptr;
    }
    if (forceRecreate()) {
        return nullptr;
    }

    // Read at once: the readers look ahead into the bytes left. Anything may
    // stand at the cache file's path, and a file that grows while we read it
    // is being written: no file to trust.
    const detail::FileContents read = detail::readRegularFile(filePath.c_str(), MaxCacheFileSize);
    switch (read.status) {
    case detail::FileStatus::Read:
        break;
    case detail::FileStatus::NotOpened:
    case detail::FileStatus::NotRead:
    case detail::FileStatus::Changed:
        return nullptr;
    case detail::FileStatus::NotRegular:
        ignoring(stylePath, QStringLiteral("because the cache file is not a regular file"));
        return nullptr;
    case detail::FileStatus::TooLarge:
        ignoring(stylePath, QStringLiteral("because the cache file is too large"));
        return nullptr;
    }

    CacheReading reading = readCacheData(read.data, stylePath, SourceCheck::Compare);
    if (!reading.style) {
        ignoring(reading.subject, reading.reason);
    }
    return std::move(reading.style);
}

bool StyleCache::save(const StylePrivate& style) const
{
    if (!isEnabled() || style.hasErrors) {
        return false;
    }

    // A link to a folder is followed, as for any folder of the user's; a
    // file, or a link to nothing, where the folder should be is reported.
    std::error_code error;
    if (!fs::is_directory(m_cacheDirectory, error)) {
        error.clear();
        fs::create_directories(m_cacheDirectory, error);
        if (error) {
            qCWarning(lcGeneral).noquote() << "Could not create cache path" << toQString(m_cacheDirectory);
            return false;
        }
    }

    QByteArray contents;
    {
        QDataStream stream(&contents, QIODevice::WriteOnly);
        stream.setVersion(CacheStreamVersion);
        stream << CacheMagic << CacheVersion << LayoutFingerprint << style.path << style.cachePaths;
        QList<qint64> times;
        times.reserve(style.cacheTimes.size());
        for (const fs::file_time_type& time : style.cacheTimes) {
            times.append(qint64(time.time_since_epoch().count()));
        }
        stream << times;
        stream << qint64(style.rules.size());
        for (const std::shared_ptr<StyleRule>& rule : style.rules) {
            writeRuleRecord(stream, *rule);
        }
    }

    // Qt writes a value of a type without stream operators as its type name
    // alone and still reports success, so the data is read back before it
    // replaces the former file: a file that would not restore is not written.
    const fs::path filePath = cacheFilePath(style.path);
    const QString fileName = toQString(filePath);
    if (!readCacheData(contents, style.path, SourceCheck::Skip).style) {
        qCWarning(lcGeneral).noquote() << "Could not write cache file" << fileName;
        return false;
    }
    switch (replaceFile(filePath, contents)) {
    case FileWrite::Written:
        return true;
    case FileWrite::NotOpened:
        qCWarning(lcGeneral).noquote() << "Could not open cache file" << fileName << "for writing";
        return false;
    case FileWrite::NotWritten:
        qCWarning(lcGeneral).noquote() << "Could not write cache file" << fileName;
        return false;
    case FileWrite::NotCommitted:
        qCWarning(lcGeneral).noquote() << "Could not commit cache file" << fileName;
        return false;
    }
    return false;
}

} // namespace Quilt
