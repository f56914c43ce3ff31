/*
 * Describes a style package, a folder holding a metadata.json file and a contents entry, and turns
 * it into a Style through the input plugin its metadata names. The constructor checks only that
 * these entries exist and records the first failure in d->error. Full validation runs lazily on
 * the first isValid() call: it reads and parses the metadata, looks up the plugin and lets the
 * plugin check the package. The error it sets stays, so later calls answer at once. Display fields
 * come from a separate lazy parse that is cached in d->metadata.
 */
#include "stylepackage.h"
#include "stylepackage_p.h"

#include "inputplugin.h"
#include "logging_p.h"
#include "readfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <system_error>

using namespace Qt::StringLiterals;

namespace Quilt
{
namespace
{
namespace fs = std::filesystem;

constexpr char metadataFileName[] = "metadata.json";
// Used both for keys without a bracketed locale and as the fallback in localised().
constexpr QLatin1StringView defaultLocale("en_US");
// Far beyond any real description; keeps a hostile package from making us
// read an arbitrary amount of data.
constexpr qint64 maxMetadataSize = 1024 * 1024;

QString pathText(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// A dangling link counts as present: the entry is there, it just cannot be
// read, which validation reports.
bool existsAsAnything(const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow the link, so a dangling link still has a status that exists()
    // accepts.
    return fs::exists(fs::symlink_status(path, error));
}

// The locale of a localised key: "name" gives "en_US", "name[de_DE]" gives
// "de_DE". Nothing for a key of another prefix, and nothing for one that ends
// in "]" without a "[" after the prefix, which names no locale.
std::optional<QString> localeOfKey(const QString& key, QLatin1StringView prefix)
{
    if (!key.startsWith(prefix)) {
        return std::nullopt;
    }
    if (!key.endsWith(u']')) {
        return QString(defaultLocale);
    }
    // "name[de_DE]": open is 4, not below the prefix size 4, so sliced(5, 11 - 4 - 2 = 5) gives
    // "de_DE". "names]" has no '[', so lastIndexOf gives -1 and the key is rejected. A key
    // starting with the prefix and not ending in ']', such as "names", counts as the default
    // locale.
    const qsizetype open = key.lastIndexOf(u'[');
    if (open < prefix.size()) {
        return std::nullopt;
    }
    return key.sliced(open + 1, key.size() - open - 2);
}

QString localised(const QHash<QString, QString>& texts)
{
    // QLocale().name() gives a form like "de_DE". Without that entry the "en_US" text is used, and
    // without that an empty string.
    const auto it = texts.constFind(QLocale().name());
    if (it != texts.constEnd()) {
        return it.value();
    }
    return texts.value(defaultLocale);
}
} // namespace

// Not found by definition: nothing to look at, and nothing to log (an empty
// path would only say "Package \"\" was not found", naming nothing).
StylePackage::StylePackage()
    : d(std::make_unique<StylePackagePrivate>())
{
    // Leaves the path empty, so id() is empty too.
    d->error = NotFound;
}

StylePackage::StylePackage(const fs::path& path)
    : d(std::make_unique<StylePackagePrivate>())
{
    d->path = path;

    std::error_code error;
    // A failed status lookup counts as not found, as does a path that does not exist.
    if (!fs::exists(fs::status(path, error)) || error) {
        qCDebug(lcGeneral) << "Package" << pathText(path) << "was not found";
        d->error = NotFound;
    } else if (!existsAsAnything(path / metadataFileName)) {
        qCDebug(lcGeneral) << "Could not find metadata.json in package" << pathText(path);
        d->error = MissingFiles;
    } else if (!existsAsAnything(path / "contents")) {
        qCDebug(lcGeneral) << "Could not find contents directory in package" << pathText(path);
        d->error = MissingFiles;
    }
}

// Deep copy, so each copy keeps its own error, input type and cached metadata.
StylePackage::StylePackage(const StylePackage& other)
    : d(std::make_unique<StylePackagePrivate>(*other.d))
{ }

StylePackage::StylePackage(StylePackage&& other) noexcept = default;

StylePackage::~StylePackage() = default;

StylePackage& StylePackage::operator=(const StylePackage& other)
{
    if (this != &other) {
        d = std::make_unique<StylePackagePrivate>(*other.d);
    }
    return *this;
}

StylePackage& StylePackage::operator=(StylePackage&& other) noexcept
{
    // other receives this object's former data, so it stays usable after the move.
    std::swap(d, other.d);
    return *this;
}

fs::path StylePackage::path() const
{
    return d->path;
}

QString StylePackage::id() const
{
    return QString::fromStdString(d->path.filename().string());
}

int StylePackage::error() const
{
    return d->error;
}

bool StylePackage::isValid() const
{
    // Any recorded error is final, including one found by an earlier validate().
    if (d->error != NoError) {
        return false;
    }
    // validate() sets the input type before looking up the plugin, and every later failure sets an
    // error. A non-empty type with no error therefore means validation already passed.
    if (!d->inputType.isEmpty()) {
        return true;
    }
    validate();
    return d->error == NoError;
}

QString StylePackage::inputType() const
{
    return isValid() ? d->inputType : QString();
}

QString StylePackage::name() const
{
    // Parsed on first use; a failed read leaves nothing cached, so the next call tries again.
    loadMetadata();
    return d->metadata ? localised(d->metadata->names) : QString();
}

QString StylePackage::description() const
{
    loadMetadata();
    return d->metadata ? localised(d->metadata->descriptions) : QString();
}

QString StylePackage::version() const
{
    loadMetadata();
    return d->metadata ? d->metadata->version : QString();
}

QString StylePackage::license() const
{
    loadMetadata();
    return d->metadata ? d->metadata->license : QString();
}

QUrl StylePackage::url() const
{
    loadMetadata();
    return d->metadata ? d->metadata->url : QUrl();
}

QStringList StylePackage::authors() const
{
    loadMetadata();
    return d->metadata ? d->metadata->authors : QStringList();
}

bool StylePackage::isHidden() const
{
    loadMetadata();
    return d->metadata && d->metadata->hidden;
}

std::shared_ptr<Style> StylePackage::load() const
{
    if (!isValid()) {
        return nullptr;
    }
    // Fills the metadata cache before the plugin receives this package.
    loadMetadata();
    const std::shared_ptr<InputPlugin> plugin = InputPlugin::inputPlugin(d->inputType);
    if (!plugin) {
        return nullptr;
    }
    return plugin->createStyle(*this);
}

void StylePackage::validate() const
{
    const QString path = pathText(d->path);
    // The metadata file comes from whoever made the package.
    const detail::FileContents read = detail::readRegularFile((d->path / metadataFileName).c_str(), maxMetadataSize);
    switch (read.status) {
    case detail::FileStatus::Read:
        break;
    case detail::FileStatus::NotOpened:
    case detail::FileStatus::NotRead:
    case detail::FileStatus::Changed:
        qCDebug(lcGeneral) << "Could not open metadata.json of package" << path << "for reading";
        d->error = InvalidMetadata;
        return;
    case detail::FileStatus::NotRegular:
        qCDebug(lcGeneral) << "metadata.json of package" << path << "is not a regular file";
        d->error = InvalidMetadata;
        return;
    case detail::FileStatus::TooLarge:
        qCDebug(lcGeneral) << "metadata.json of package" << path << "is larger than" << maxMetadataSize << "bytes";
        d->error = InvalidMetadata;
        return;
    }
    const QByteArray& contents = read.data;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qCDebug(lcGeneral) << "Could not parse metadata for package" << path << parseError.errorString();
        d->error = InvalidMetadata;
        return;
    }
    const QJsonObject object = document.object();
    // object() returns an empty object for a document that is an array or failed to parse. An
    // empty "{}" is refused the same way.
    if (object.isEmpty()) {
        qCDebug(lcGeneral) << "Metadata for package" << path << "is not an object";
        d->error = InvalidMetadata;
        return;
    }

    // A missing or non-string "input-type" gives an empty string, which is then looked up like any
    // other name.
    d->inputType = object.value("input-type"_L1).toString();
    const std::shared_ptr<InputPlugin> plugin = InputPlugin::inputPlugin(d->inputType);
    if (!plugin) {
        qCDebug(lcGeneral) << "Could not find input type" << d->inputType << "for package" << path;
        d->error = UnknownInputType;
        return;
    }
    // The plugin's own code becomes the package error unchanged.
    const int result = plugin->validatePackage(*this);
    if (result != NoError) {
        qCDebug(lcGeneral) << "Input plugin" << d->inputType << "considers package" << path << "invalid";
        d->error = result;
    }
}

void StylePackage::loadMetadata() const
{
    if (d->metadata) {
        return;
    }
    const detail::FileContents read = detail::readRegularFile((d->path / metadataFileName).c_str(), maxMetadataSize);
    // Unlike validate(), this records no error and logs nothing. Invalid JSON still yields an
    // empty object, and the resulting empty metadata is cached.
    if (read.status != detail::FileStatus::Read) {
        return;
    }
    const QByteArray& contents = read.data;

    StylePackageMetadata metadata;
    const QJsonObject object = QJsonDocument::fromJson(contents).object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        // Bare "name" and every "name[…]" key go to names under their locale. Keys are tested
        // against "name" before "description".
        if (const std::optional<QString> locale = localeOfKey(key, "name"_L1)) {
            metadata.names.insert(*locale, value.toString());
        } else if (const std::optional<QString> locale = localeOfKey(key, "description"_L1)) {
            metadata.descriptions.insert(*locale, value.toString());
        } else if (key == "version"_L1) {
            metadata.version = value.toString();
        } else if (key == "license"_L1) {
            metadata.license = value.toString();
        } else if (key == "url"_L1) {
            metadata.url = QUrl(value.toString(), QUrl::TolerantMode);
        } else if (key == "hidden"_L1) {
            // Any non-boolean value gives false.
            metadata.hidden = value.toBool(false);
        } else if (key == "authors"_L1) {
            const QJsonArray authors = value.toArray();
            for (const QJsonValue& author : authors) {
                // Non-string entries are added as empty strings.
                metadata.authors.append(author.toString());
            }
        }
    }
    d->metadata = std::move(metadata);
}

QDebug operator<<(QDebug debug, const StylePackage& package)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "StylePackage(" << pathText(package.path());
    // isValid() may run the full validation, reading metadata.json while this debug output is
    // written.
    if (package.isValid()) {
        debug << ", valid, inputType: " << package.inputType();
    } else {
        debug << ", invalid: " << package.error();
    }
    debug << ')';
    return debug;
}
} // namespace Quilt
