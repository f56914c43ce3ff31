/*
 * Reads INI-like settings from a list of candidate files fixed at construction: the globals file
 * first when asked for, then the named file, either from every standard folder or only the
 * writable one. reparse() checks each path with stat before reading it, keeps each file's parsed
 * groups in m_read and records the paths it refused. It then merges the files it has read in list
 * order, so later files override earlier keys. Lookups answer only from that merged map.
 * LoomSharedSettings::openConfig hands out one shared handle per file list for as long as someone
 * holds it.
 */
#include "loomsettingsfile.h"

#include "readfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace
{
// Settings files are small; anything larger is not one.
constexpr qint64 maximumSize = 1024 * 1024;

QStringList filesInLocation(const QString& fileName, bool cascade, QStandardPaths::StandardLocation location)
{
    QStringList files;
    if (cascade) {
        // standardLocations() lists the writable folder first.
        QStringList folders = QStandardPaths::standardLocations(location);
        // Reversed so that the writable, most preferred folder comes last and wins the merge:
        // folders [~/.config, /etc/xdg] give [/etc/xdg/name, ~/.config/name].
        std::reverse(folders.begin(), folders.end());
        for (const QString& folder : std::as_const(folders)) {
            files.append(QDir(folder).filePath(fileName));
        }
    } else {
        files.append(QDir(QStandardPaths::writableLocation(location)).filePath(fileName));
    }
    return files;
}

void parseInto(const QByteArray& contents, QHash<QString, QMap<QByteArray, QString>>& groups)
{
    QString group;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QByteArrayView line = QByteArrayView(rawLine).trimmed();
        // Blank lines, and lines starting with '#' or ';', are comments.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) {
            continue;
        }
        if (line.startsWith('[') && line.endsWith(']')) {
            group = QString::fromUtf8(line.sliced(1, line.size() - 2).trimmed());
            // Naming the group records it even when no key follows, so hasGroup() and groupList()
            // see empty groups; keys before any header go to the group with an empty name.
            groups[group];
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Skips lines without '=' and lines that start with it, which would have no key.
        if (equals <= 0) {
            continue;
        }
        const QByteArray key = line.first(equals).trimmed().toByteArray();
        if (key.isEmpty()) {
            continue;
        }
        // Within one file a repeated key keeps its last value.
        groups[group].insert(key, QString::fromUtf8(line.sliced(equals + 1).trimmed()));
    }
}
} // namespace

QString LoomSettingsFile::defaultFileName()
{
    return QStringLiteral("loomglobals");
}

QStringList LoomSettingsFile::filesFor(const QString& fileName, OpenFlags flags,
                                       QStandardPaths::StandardLocation location)
{
    QStringList files;
    const bool cascade = flags.testFlag(CascadeConfig);
    // The globals file is put first so that the named file's keys override it. It is left out when
    // the name is empty or already names it, since it would otherwise be read twice.
    if (flags.testFlag(IncludeGlobals) && !fileName.isEmpty() && fileName != defaultFileName()) {
        files = filesInLocation(defaultFileName(), cascade, location);
    }
    // An absolute path is used as given, without any folder search or cascade.
    if (QFileInfo(fileName).isAbsolute()) {
        files.append(QDir::cleanPath(fileName));
    } else {
        files.append(filesInLocation(fileName.isEmpty() ? defaultFileName() : fileName, cascade, location));
    }
    return files;
}

LoomSettingsFile::LoomSettingsFile(const QString& fileName, OpenFlags flags, QStandardPaths::StandardLocation location)
    : m_name(fileName)
    , m_files(filesFor(fileName, flags, location))
{
    reparseConfiguration();
}

LoomSettingsFile::~LoomSettingsFile() = default;

QString LoomSettingsFile::name() const
{
    return m_name;
}

QStringList LoomSettingsFile::candidateFiles() const
{
    return m_files;
}

qint64 LoomSettingsFile::maximumFileSize()
{
    return maximumSize;
}

namespace
{
// What a path holds, found without opening it: a FIFO opened for reading
// would wait for a writer, and a folder or device is no settings file.
enum class PathKind
{
    Missing,
    File,
    Other,
    Unreachable,
};

PathKind kindOf(const QByteArray& path, struct stat& status, QString& detail)
{
    if (::stat(path.constData(), &status) != 0) {
        const int error = errno;
        // A missing entry or a missing folder on the path counts as no file; any other error, such
        // as a denied permission, is reported with its system text.
        if (error == ENOENT || error == ENOTDIR) {
            return PathKind::Missing;
        }
        detail = QString::fromLocal8Bit(std::strerror(error));
        return PathKind::Unreachable;
    }
    if (S_ISREG(status.st_mode)) {
        return PathKind::File;
    }
    // Kinds other than folder, FIFO and socket are called a device; stat has already followed
    // symbolic links.
    detail = S_ISDIR(status.st_mode) ? QStringLiteral("a folder")
        : S_ISFIFO(status.st_mode)   ? QStringLiteral("a FIFO")
        : S_ISSOCK(status.st_mode)   ? QStringLiteral("a socket")
                                     : QStringLiteral("a device");
    return PathKind::Other;
}

} // namespace

void LoomSettingsFile::reparseConfiguration()
{
    reparse(false);
}

void LoomSettingsFile::reparseKeepingMissingFiles()
{
    reparse(true);
}

void LoomSettingsFile::reparse(bool keepMissing)
{
    m_rejected.clear();
    for (const QString& path : std::as_const(m_files)) {
        const QByteArray encoded = QFile::encodeName(path);
        struct stat status;
        QString detail;
        const PathKind kind = kindOf(encoded, status, detail);
        if (kind == PathKind::Missing) {
            // reparseKeepingMissingFiles() keeps what a vanished file last said, while
            // reparseConfiguration() forgets it.
            if (!keepMissing) {
                m_read.remove(path);
            }
            continue;
        }
        // A file caught half written, replaced by something that is no
        // settings file, or out of reach for a moment must not take away
        // what the file said before.
        if (kind != PathKind::File) {
            m_rejected.append(
                { path, kind == PathKind::Other ? Rejection::NotAFile : Rejection::Unreachable, -1, detail });
            continue;
        }
        // The size from stat rejects a large file without reading it; the reader gets the same
        // limit again because the file may grow between the look and the read.
        if (qint64(status.st_size) > maximumSize) {
            m_rejected.append({ path, Rejection::TooLarge, qint64(status.st_size), {} });
            continue;
        }
        const auto read = Quilt::detail::readRegularFile(encoded.constData(), maximumSize);
        if (read.status == Quilt::detail::FileStatus::TooLarge) {
            m_rejected.append({ path, Rejection::TooLarge, read.size, {} });
            continue;
        }
        if (read.status != Quilt::detail::FileStatus::Read) {
            // Gone, replaced by what is no file, or still being written
            // between the look and the read: the next read sees what took
            // its place.
            if (read.error != 0 && read.error != ENOENT) {
                m_rejected.append(
                    { path, Rejection::Unreachable, -1, QString::fromLocal8Bit(std::strerror(read.error)) });
            }
            continue;
        }
        // A NUL byte or invalid UTF-8 means the file is not text; as with other rejections, the
        // earlier contents in m_read stay.
        if (read.data.contains('\0') || !QByteArrayView(read.data).isValidUtf8()) {
            m_rejected.append({ path, Rejection::NotText, read.data.size(), {} });
            continue;
        }
        Groups groups;
        parseInto(read.data, groups);
        m_read.insert(path, groups);
    }
    // Rebuilt from scratch in m_files order: the groups of all files are united, and for the same
    // key the later file wins.
    m_groups.clear();
    for (const QString& path : std::as_const(m_files)) {
        const auto read = m_read.constFind(path);
        if (read == m_read.constEnd()) {
            continue;
        }
        for (auto group = read->cbegin(); group != read->cend(); ++group) {
            QMap<QByteArray, QString>& merged = m_groups[group.key()];
            for (auto entry = group->cbegin(); entry != group->cend(); ++entry) {
                merged.insert(entry.key(), entry.value());
            }
        }
    }
}

QStringList LoomSettingsFile::rejectedFiles() const
{
    QStringList files;
    for (const RejectedFile& rejected : m_rejected) {
        files.append(rejected.path);
    }
    return files;
}

QList<LoomSettingsFile::RejectedFile> LoomSettingsFile::rejections() const
{
    return m_rejected;
}

QStringList LoomSettingsFile::groupList() const
{
    // Hash keys have no order, so they are sorted for a stable list.
    QStringList groups = m_groups.keys();
    groups.sort();
    return groups;
}

bool LoomSettingsFile::hasGroup(const QString& group) const
{
    return m_groups.contains(group);
}

// nullopt tells a missing group or key apart from a key with an empty value.
std::optional<QString> LoomSettingsFile::value(const QString& group, const QByteArray& key) const
{
    const auto groupIt = m_groups.constFind(group);
    if (groupIt == m_groups.constEnd()) {
        return std::nullopt;
    }
    const auto it = groupIt->constFind(key);
    if (it == groupIt->constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QMap<QByteArray, QString> LoomSettingsFile::entries(const QString& group) const
{
    return m_groups.value(group);
}

LoomSharedSettings::LoomSharedSettings(const QString& fileName, OpenFlags flags,
                                       QStandardPaths::StandardLocation location)
    : LoomSettingsFile(fileName, flags, location)
{ }

LoomSharedSettings::~LoomSharedSettings() = default;

LoomSharedSettings::Ptr LoomSharedSettings::openConfig(const QString& fileName, OpenFlags flags,
                                                       QStandardPaths::StandardLocation location)
{
    // Handles are shared while someone holds them; the key holds the files
    // themselves, so a changed XDG folder opens new ones.
    static QHash<QString, std::weak_ptr<LoomSharedSettings>> open;
    // Joined with a NUL character, which cannot occur in a path, so two different file lists never
    // make the same key.
    const QString key = filesFor(fileName, flags, location).join(QChar(0));
    if (auto existing = open.value(key).lock()) {
        return existing;
    }
    // Dead entries are removed only when a new handle is made, which keeps the map from filling
    // with expired pointers.
    open.removeIf([](const auto& entry) { return entry.value().expired(); });
    auto settings = std::make_shared<LoomSharedSettings>(fileName, flags, location);
    open.insert(key, settings);
    return settings;
}
