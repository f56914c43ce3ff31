#include "loompaletteprovider.h"

#include "lrucache.h"

#include <loompalette.h>
#include <loomsettingsfile.h>
#include <loomsettingsgroup.h>
#include <loomsettingswatcher.h>
#include <loomtints.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHashSeed>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <utility>

Q_LOGGING_CATEGORY(lcLoomPalette, "quilt.loompalette", QtInfoMsg)

namespace
{
constexpr char invalidArguments[] = "Invalid arguments for LoomPalette color provider,";
constexpr char schemePathProperty[] = "VYR_COLOR_SCHEME_PATH";
// Tools that switch the scheme may write its file many times over; the
// colours are read once it has been left alone this long.
constexpr std::chrono::milliseconds settleTime { 100 };

// The numbers of a name in a list of names, compared without regard to case.
template<std::size_t N> std::optional<int> indexOf(const std::array<QLatin1StringView, N>& names, const QString& name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name.compare(names[i], Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return std::nullopt;
}

using namespace Qt::StringLiterals;

const std::array groups { "active"_L1, "disabled"_L1, "inactive"_L1 };
const std::array sets { "view"_L1,    "window"_L1,        "button"_L1, "selection"_L1,
                        "tooltip"_L1, "complementary"_L1, "header"_L1 };
const std::array backgroundRoles { "normal"_L1,  "alternate"_L1, "active"_L1,  "link"_L1,
                                   "visited"_L1, "negative"_L1,  "neutral"_L1, "positive"_L1 };
const std::array foregroundRoles { "text"_L1,    "inactive"_L1, "active"_L1,  "link"_L1,
                                   "visited"_L1, "negative"_L1, "neutral"_L1, "positive"_L1 };
const std::array decorationRoles { "focus"_L1, "hover"_L1 };

// The hash of the whole list as Qt's range hash combines it.
quint64 argumentsKey(const QStringList& arguments)
{
    size_t seed = QHashSeed::globalSeed();
    for (const QString& argument : arguments) {
        const size_t h = qHash(QStringView(argument), 0);
        seed ^= h + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    }
    return quint64(seed);
}

// What tells a file's contents apart from those read before without reading
// them: its size and modification time, or nothing for a missing file.
using FileStamps = QList<std::pair<qint64, qint64>>;

FileStamps stampsOf(const QStringList& files)
{
    FileStamps stamps;
    for (const QString& file : files) {
        const std::filesystem::path path(QFile::encodeName(file).toStdString());
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        const auto time = error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, error);
        stamps.append(error ? std::pair<qint64, qint64>(-1, 0)
                            : std::pair<qint64, qint64>(qint64(size), qint64(time.time_since_epoch().count())));
    }
    return stamps;
}

// The groups of the settings that hold colours, with their keys.
using ColorGroups = QHash<QString, QMap<QByteArray, QString>>;

ColorGroups colorGroups(const LoomSettingsFile& settings)
{
    ColorGroups groups;
    for (const QString& group : settings.groupList()) {
        if (group.startsWith("Colors:"_L1) || group == "Scheme"_L1) {
            groups.insert(group, settings.entries(group));
        }
    }
    return groups;
}

quint32 pack(const QColor& color)
{
    const QRgb rgba = color.rgba();
    return quint32(qRed(rgba)) | quint32(qGreen(rgba)) << 8 | quint32(qBlue(rgba)) << 16 | quint32(qAlpha(rgba)) << 24;
}

Quilt::Rgba unpack(quint32 packed)
{
    return Quilt::Rgba { quint8(packed & 0xff), quint8((packed >> 8) & 0xff), quint8((packed >> 16) & 0xff),
                         quint8((packed >> 24) & 0xff) };
}
} // namespace

class LoomPaletteProviderPrivate
{
public:
    explicit LoomPaletteProviderPrivate(LoomPaletteProvider* q)
        : q(q)
    { }

    void openSettings()
    {
        const auto* application = QCoreApplication::instance();
        const QString path = application ? application->property(schemePathProperty).toString() : QString();
        settings
            = LoomSharedSettings::openConfig(path, LoomSettingsFile::FullConfig, QStandardPaths::GenericConfigLocation);
        warnOfMissingScheme(path);
    }

    // A scheme that is not there leaves the application in the desktop's
    // colours, which looks like a property that never took: say so, once
    // for each name.
    void warnOfMissingScheme(const QString& path)
    {
        if (path.isEmpty() || warnedSchemes.contains(path)) {
            return;
        }
        const QStringList files
            = LoomSettingsFile::filesFor(path, LoomSettingsFile::CascadeConfig, QStandardPaths::GenericConfigLocation);
        if (std::any_of(files.cbegin(), files.cend(), [](const QString& file) { return QFileInfo::exists(file); })) {
            return;
        }
        warnedSchemes.insert(path);
        qCWarning(lcLoomPalette).nospace() << "The colour scheme " << path << " named by " << schemePathProperty
                                           << " is no file; using the desktop's colours";
    }

    std::optional<QColor> resolve(const QStringList& arguments) const;

    // The scheme the application names now, as its files hold it now.
    void reread();
    // What follows any read of the files, given how they stood before it.
    void settingsRead(FileStamps stamps);
    void warnOfRejectedFiles();
    // Whether the colours the files hold now differ from those announced
    // last; they count as announced from here on.
    bool takeColorChange();
    // Follows the files of the settings in use while the application runs.
    void watch();
    // Tells everyone who follows the application palette (the styles, the
    // palette made from them, the widgets and items) that colours changed.
    void announce();
    // The same once the event being delivered has gone round: its receivers
    // before this provider resolved colours from what was read before.
    void announceLater();

    LoomPaletteProvider* q;
    Quilt::LruCache<quint64, quint32, 100> cache;
    LoomSharedSettings::Ptr settings;
    LoomSettingsWatcher::Ptr watcher;
    QList<LoomSettingsFile::RejectedFile> warnedFiles;
    QSet<QString> warnedSchemes;
    // How the files stood when they were read last.
    FileStamps readStamps;
    // The colour groups as they stood when colours were last announced:
    // whoever reads the files and finds them different announces, so the
    // colours of the last read are the ones everybody draws, however reads
    // and writes interleave.
    ColorGroups announced;
    // While the change announced last goes round: the palette remade from
    // the styles changes the application palette once more, and the scheme
    // read for the announcement holds for that change too, unless the files
    // changed since.
    bool announcing = false;
    bool announcePending = false;
};

void LoomPaletteProviderPrivate::reread()
{
    const auto previous = settings;
    openSettings();
    // Taken first: a file written while it is read counts as not read.
    FileStamps stamps = stampsOf(settings->candidateFiles());
    // A file replaced by deleting and writing it anew is missing for a
    // moment: while its change settles, it keeps what it held until the
    // settled read.
    if (settings == previous && watcher && watcher->isSettling()) {
        settings->reparseKeepingMissingFiles();
    } else {
        settings->reparseConfiguration();
    }
    if (settings != previous) {
        watch();
    }
    settingsRead(std::move(stamps));
}

void LoomPaletteProviderPrivate::settingsRead(FileStamps stamps)
{
    readStamps = std::move(stamps);
    cache.clear();
    qCDebug(lcLoomPalette) << "Read the colour scheme from" << settings->candidateFiles();
    warnOfRejectedFiles();
}

void LoomPaletteProviderPrivate::warnOfRejectedFiles()
{
    const QList<LoomSettingsFile::RejectedFile> rejected = settings->rejections();
    for (const LoomSettingsFile::RejectedFile& file : rejected) {
        if (warnedFiles.contains(file)) {
            continue;
        }
        using Rejection = LoomSettingsFile::Rejection;
        QString why;
        switch (file.reason) {
        case Rejection::TooLarge:
        case Rejection::NotText:
            why = QStringLiteral(" (%1 bytes): a settings file is text of at most %2 bytes")
                      .arg(file.size)
                      .arg(LoomSettingsFile::maximumFileSize());
            break;
        case Rejection::NotAFile:
            why = QStringLiteral(": it is %1, not a settings file").arg(file.detail);
            break;
        case Rejection::Unreachable:
            why = QStringLiteral(": it cannot be read (%1)").arg(file.detail);
            break;
        }
        qCWarning(lcLoomPalette).nospace() << "Ignoring the colour scheme file " << file.path << qUtf8Printable(why)
                                           << "; keeping the colours read before";
    }
    warnedFiles = rejected;
}

bool LoomPaletteProviderPrivate::takeColorChange()
{
    ColorGroups now = colorGroups(*settings);
    if (now == announced) {
        return false;
    }
    announced = std::move(now);
    return true;
}

void LoomPaletteProviderPrivate::watch()
{
    auto* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread() || q->thread() != application->thread()) {
        return;
    }
    // The watcher replaced may be the one whose signal is being delivered.
    if (watcher) {
        QMetaObject::invokeMethod(q, [retired = std::move(watcher)] { }, Qt::QueuedConnection);
    }
    watcher = LoomSettingsWatcher::create(settings);
    watcher->setSettleTime(settleTime);
    // The watcher read the files itself, into the settings in use.
    QObject::connect(watcher.get(), &LoomSettingsWatcher::configReread, q, [this] {
        settingsRead(stampsOf(settings->candidateFiles()));
        if (takeColorChange()) {
            announce();
        }
    });
}

void LoomPaletteProviderPrivate::announce()
{
    auto* application = QCoreApplication::instance();
    if (!application) {
        return;
    }
    announcePending = false;
    announcing = true;
    QEvent change(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(application, &change);
    // Queued after what the followers queued in turn, the remade palette
    // among it.
    QMetaObject::invokeMethod(q, [this] { announcing = false; }, Qt::QueuedConnection);
}

void LoomPaletteProviderPrivate::announceLater()
{
    if (std::exchange(announcePending, true)) {
        return;
    }
    QMetaObject::invokeMethod(
        q,
        [this] {
            if (announcePending) {
                announce();
            }
        },
        Qt::QueuedConnection);
}

std::optional<QColor> LoomPaletteProviderPrivate::resolve(const QStringList& arguments) const
{
    const auto group = indexOf(groups, arguments.at(0));
    if (!group) {
        qCWarning(lcLoomPalette) << invalidArguments << "group" << arguments.at(0) << "does not exist";
        return std::nullopt;
    }
    const auto set = indexOf(sets, arguments.at(1));
    if (!set) {
        qCWarning(lcLoomPalette) << invalidArguments << "color set" << arguments.at(1) << "does not exist";
        return std::nullopt;
    }
    const LoomPalette palette(QPalette::ColorGroup(*group), LoomPalette::ColorSet(*set), settings);
    const QString& kind = arguments.at(2);
    const QString& role = arguments.at(3);

    if (kind.compare("background"_L1, Qt::CaseInsensitive) == 0) {
        const auto index = indexOf(backgroundRoles, role);
        if (!index) {
            qCWarning(lcLoomPalette) << invalidArguments << "background role" << role << "does not exist";
            return std::nullopt;
        }
        return palette.background(LoomPalette::BackgroundRole(*index)).color();
    }
    if (kind.compare("foreground"_L1, Qt::CaseInsensitive) == 0) {
        const auto index = indexOf(foregroundRoles, role);
        if (!index) {
            qCWarning(lcLoomPalette) << invalidArguments << "foreground role" << role << "does not exist";
            return std::nullopt;
        }
        return palette.foreground(LoomPalette::ForegroundRole(*index)).color();
    }
    if (kind.compare("decoration"_L1, Qt::CaseInsensitive) == 0) {
        if (role == "frame"_L1) {
            return LoomTints::mix(palette.background(LoomPalette::NormalBackground).color(),
                                  palette.foreground(LoomPalette::NormalText).color(),
                                  LoomPalette::frameContrast(settings));
        }
        if (role == "framecontrast"_L1) {
            QColor contrast(Qt::black);
            contrast.setAlphaF(float(LoomPalette::frameContrast(settings)));
            return contrast;
        }
        const auto index = indexOf(decorationRoles, role);
        if (!index) {
            qCWarning(lcLoomPalette) << invalidArguments << "decoration role" << role << "does not exist";
            return std::nullopt;
        }
        return palette.decoration(LoomPalette::DecorationRole(*index)).color();
    }
    qCWarning(lcLoomPalette) << invalidArguments << "role type" << kind << "does not exist";
    return std::nullopt;
}

LoomPaletteProvider::LoomPaletteProvider(QObject* parent)
    : Quilt::ColorProvider(parent)
    , d(std::make_unique<LoomPaletteProviderPrivate>(this))
{
    d->openSettings();
    d->warnOfRejectedFiles();
    d->announced = colorGroups(*d->settings);
    // Without an application there is no palette to follow: the provider
    // then serves the desktop's default scheme as it was read here.
    // The engine may first ask for a colour from a worker thread: the filter
    // and the watcher are set up from the application's thread, where their
    // events arrive.
    if (auto* application = QCoreApplication::instance()) {
        if (QThread::currentThread() == application->thread()) {
            application->installEventFilter(this);
            d->watch();
        } else if (!parent) {
            moveToThread(application->thread());
            QMetaObject::invokeMethod(
                application,
                [self = QPointer<LoomPaletteProvider>(this), application] {
                    if (self) {
                        application->installEventFilter(self);
                        self->d->watch();
                    }
                },
                Qt::QueuedConnection);
        }
    }
}

LoomPaletteProvider::~LoomPaletteProvider() = default;

std::optional<Quilt::Rgba> LoomPaletteProvider::resolveColor(const QStringList& arguments)
{
    if (arguments.size() != 4) {
        qCWarning(lcLoomPalette) << invalidArguments << "expected 4 got" << arguments.size();
        return std::nullopt;
    }
    const quint64 key = argumentsKey(arguments);
    if (const auto cached = d->cache.get(key)) {
        return unpack(*cached);
    }
    const auto color = d->resolve(arguments);
    if (!color) {
        return std::nullopt;
    }
    const quint32 packed = pack(*color);
    d->cache.put(key, packed);
    return unpack(packed);
}

bool LoomPaletteProvider::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application, so this sees every event of the process:
    // the type test comes first.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::DynamicPropertyChange)
        && watched == QCoreApplication::instance()) {
        if (type == QEvent::ApplicationPaletteChange) {
            if (!d->announcing || stampsOf(d->settings->candidateFiles()) != d->readStamps) {
                d->reread();
                // The followers of this change that came before resolved
                // colours from the previous read.
                if (d->takeColorChange()) {
                    d->announceLater();
                }
            }
        } else if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == schemePathProperty) {
            // An application switches to a scheme of its own by naming it
            // alone.
            d->reread();
            d->takeColorChange();
            d->announce();
        }
    }
    return Quilt::ColorProvider::eventFilter(watched, event);
}
