#include "pluginregistry.h"

#include "logging_p.h"
#include "plugin_p.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QPluginLoader>

#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>

#include <sys/stat.h>

namespace Quilt
{
namespace
{
constexpr QLatin1StringView metaDataKey("MetaData");
constexpr QLatin1StringView typeKey("quilt-plugintype");
constexpr QLatin1StringView nameKey("quilt-pluginname");

QJsonObject quiltMetadata(const QPluginLoader& loader)
{
    return loader.metaData().value(metaDataKey).toObject();
}

// The three registries of a process scan the same folders, each when it is
// first needed, and reading a file's metadata means mapping it and parsing
// its sections. What a scan read is kept for the next one while the file
// stays as it was: the same file, of the same size, untouched since. So is
// the loader that read it: Qt shares what a loader knew of a file with every
// later loader of the same file while one lives, so that loading the library
// does not map and parse the file once more.
class ScannedFiles
{
public:
    QJsonObject metadata(const std::string& path)
    {
        struct stat info;
        if (::stat(path.c_str(), &info) != 0) {
            const QMutexLocker lock(&m_mutex);
            m_files.erase(path);
            return quiltMetadata(QPluginLoader(QString::fromUtf8(path)));
        }
        const Stamp stamp { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec };
        const QMutexLocker lock(&m_mutex);
        const auto known = m_files.find(path);
        if (known != m_files.end()) {
            if (known->second.stamp == stamp) {
                return known->second.metadata;
            }
            // The loader of the former file must go first: a new one would
            // otherwise be handed what it knew.
            m_files.erase(known);
        }
        auto loader = std::make_unique<QPluginLoader>(QString::fromUtf8(path));
        QJsonObject metadata = quiltMetadata(*loader);
        m_files.insert_or_assign(path, Scanned { stamp, metadata, std::move(loader) });
        return metadata;
    }

    // After a failed load: Qt's shared reading of the file would give the
    // next attempt no reason of its own, so the next one reads it anew.
    void forget(const std::string& path)
    {
        const QMutexLocker lock(&m_mutex);
        m_files.erase(path);
    }

private:
    struct Stamp
    {
        quint64 device;
        quint64 inode;
        qint64 size;
        qint64 modified;
        qint64 changed;
        bool operator==(const Stamp&) const = default;
    };

    struct Scanned
    {
        Stamp stamp;
        QJsonObject metadata;
        std::unique_ptr<QPluginLoader> loader;
    };

    // A registry may be made on a worker thread (a colour asked for there).
    QMutex m_mutex;
    std::unordered_map<std::string, Scanned> m_files;
};

// Never deleted: its loaders must outlive every library Qt keeps, and a
// static's destructor could run after Qt has let go of them.
ScannedFiles& scannedFiles()
{
    static ScannedFiles* const files = new ScannedFiles;
    return *files;
}
} // namespace

namespace detail
{
class PluginRegistryBasePrivate
{
public:
    QString type;
    QJsonObject criteria;
    QList<PluginEntry> entries;
};

PluginRegistryBase::PluginRegistryBase(const QString& type, const QJsonObject& criteria)
    : d(std::make_unique<PluginRegistryBasePrivate>())
{
    d->type = type;
    d->criteria = criteria;

    namespace fs = std::filesystem;
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    for (const QString& libraryPath : libraryPaths) {
        const fs::path folder = fs::path(libraryPath.toStdString()) / "quilt";
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            continue;
        }
        // An unreadable folder, or one that fails half-way, simply contributes
        // what was read before the failure.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string path = it->path().string();
            const QJsonObject metadata = scannedFiles().metadata(path);
            if (metadata.value(typeKey).toString() == d->type && matchesCriteria(metadata)) {
                d->entries.append(PluginEntry { path, metadata.value(nameKey).toString(), metadata });
            }
        }
    }
}

PluginRegistryBase::~PluginRegistryBase() = default;

QString PluginRegistryBase::type() const
{
    return d->type;
}

QJsonObject PluginRegistryBase::criteria() const
{
    return d->criteria;
}

const QList<PluginEntry>& PluginRegistryBase::entries() const
{
    return d->entries;
}

std::optional<PluginEntry> PluginRegistryBase::findEntry(const QString& name) const
{
    for (const PluginEntry& entry : d->entries) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

bool PluginRegistryBase::matchesCriteria(const QJsonObject& metadata) const
{
    if (metadata.isEmpty()) {
        return false;
    }
    for (auto it = d->criteria.constBegin(); it != d->criteria.constEnd(); ++it) {
        const auto found = metadata.constFind(it.key());
        if (found == metadata.constEnd() || found.value() != it.value()) {
            return false;
        }
    }
    return true;
}

PluginRegistryBase::LoadedInstance PluginRegistryBase::loadInstance(const std::string& path) const
{
    const QString pathText = QString::fromUtf8(path);
    // The file as it is now: what an earlier scan read of it is reused only
    // while it is unchanged, and its loader then shares that reading.
    const QJsonObject metadata = scannedFiles().metadata(path);
    QPluginLoader loader(pathText);
    const QString type = metadata.value(typeKey).toString();
    const QString name = metadata.value(nameKey).toString();

    if (type != d->type) {
        qCWarning(lcGeneral) << "Tried to load plugin" << name << "from" << pathText << "which does not match type"
                             << qUtf8Printable(d->type);
        return {};
    }
    if (!matchesCriteria(metadata)) {
        qCWarning(lcGeneral) << "Tried to load plugin" << name << "from" << pathText
                             << "which does not match metadata criteria:" << d->criteria;
        return {};
    }
    // The loader goes out of scope below; the library and its root object
    // stay, since nothing unloads them.
    QObject* instance = loader.instance();
    if (!instance) {
        scannedFiles().forget(path);
        qCWarning(lcGeneral).nospace() << "Failed loading plugin " << name << " from " << pathText << ": "
                                       << loader.errorString();
        return {};
    }
    return LoadedInstance { instance, name, metadata };
}

void PluginRegistryBase::adopt(Plugin* plugin, const std::string& path, const LoadedInstance& loaded) const
{
    plugin->d->path = std::filesystem::path(path);
    plugin->d->type = loaded.metadata.value(typeKey).toString();
    plugin->d->name = loaded.name;
    plugin->d->metadata = loaded.metadata;
    qCDebug(lcGeneral) << "Loaded" << qUtf8Printable(d->type) << "plugin" << loaded.name << "from"
                       << QString::fromUtf8(path);
}

void PluginRegistryBase::warnWrongClass(const std::string& path, const QString& name, const char* interfaceName) const
{
    qCWarning(lcGeneral) << "Tried to load plugin" << name << "from" << QString::fromUtf8(path)
                         << "which does not implement" << interfaceName;
}
} // namespace detail
} // namespace Quilt
