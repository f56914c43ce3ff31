#include "styleregistry.h"
#include "styleregistry_p.h"

#include "fallbackplatformplugin_p.h"
#include "inputplugin_p.h"
#include "logging_p.h"
#include "style_p.h"
#include "stylepackage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Quilt
{
namespace
{
namespace fs = std::filesystem;

std::shared_ptr<StyleRegistry> s_instance;

bool containsIgnoringCase(const QJsonArray& array, const QString& value)
{
    return std::any_of(array.begin(), array.end(), [&value](const QJsonValue& element) {
        return element.toString().compare(value, Qt::CaseInsensitive) == 0;
    });
}

bool servesSession(const QJsonArray& sessions, const QStringList& sessionNames)
{
    if (sessions.isEmpty()) {
        return true;
    }
    return std::any_of(sessionNames.begin(), sessionNames.end(),
                       [&sessions](const QString& name) { return containsIgnoringCase(sessions, name); });
}

// The registry keeps a plain pointer to what it loaded and never deletes it;
// the platform plug-in is ours to delete from here on.
std::shared_ptr<PlatformPlugin> adopt(PlatformPlugin* plugin)
{
    return std::shared_ptr<PlatformPlugin>(plugin);
}

std::shared_ptr<PlatformPlugin> choosePlatform(PluginRegistry<PlatformPlugin>& registry)
{
    const QString forced = qEnvironmentVariable("QUILT_FORCE_PLATFORM");
    if (!forced.isEmpty()) {
        if (PlatformPlugin* plugin = registry.plugin(forced)) {
            return adopt(plugin);
        }
    }

    const QString platformName = QGuiApplication::platformName();
    if (platformName.isEmpty()) {
        return std::make_shared<FallbackPlatformPlugin>();
    }

    const QStringList sessionNames = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    for (const PluginEntry& entry : registry.entries()) {
        if (!containsIgnoringCase(entry.metadata.value("quilt-supported-platforms"_L1).toArray(), platformName)
            || !servesSession(entry.metadata.value("quilt-supported-sessions"_L1).toArray(), sessionNames)) {
            continue;
        }
        if (PlatformPlugin* plugin = registry.plugin(entry.name)) {
            return adopt(plugin);
        }
    }

    // Most desktops have no plug-in of their own, so the fallback is the usual case, not a fault.
    qCDebug(lcGeneral) << "Could not find a supported platform plugin for platform" << platformName
                       << "and session names" << sessionNames;
    qCDebug(lcGeneral) << "Creating a default fallback platform plugin";
    return std::make_shared<FallbackPlatformPlugin>();
}

QStringList standardStyleFolders()
{
    QStringList folders;
    for (const QString& location : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        folders.append(location + u"/quilt/styles"_s);
    }
    return folders;
}

QStringList platformStyleFolders(const PlatformPlugin* platform)
{
    QStringList folders;
    if (platform) {
        for (const fs::path& path : platform->stylePackagePaths()) {
            folders.append(QString::fromStdString(path.string()));
        }
    }
    return folders;
}

// A style that is not found, or found but not readable for want of its input
// plug-in, looks the same from outside: say where styles and plug-ins were
// looked for, and what turned up.
void reportSearch(const PlatformPlugin* platform)
{
    if (!lcGeneral().isDebugEnabled()) {
        return;
    }
    const QStringList searched = standardStyleFolders();
    const QStringList found = platformStyleFolders(platform);
    QStringList pluginFolders;
    for (const QString& path : QCoreApplication::libraryPaths()) {
        pluginFolders.append(path + u"/quilt"_s);
    }
    const QString none = u"none"_s;
    qCDebug(lcGeneral).noquote() << u"Searching for styles in %1 (existing: %2)"_s.arg(
        searched.join(u", "_s), found.isEmpty() ? none : found.join(u", "_s));
    const QStringList types = availableInputTypes();
    qCDebug(lcGeneral).noquote() << u"Input plug-ins found: %1 (searched in %2)"_s.arg(
        types.isEmpty() ? none : types.join(u", "_s), pluginFolders.isEmpty() ? none : pluginFolders.join(u", "_s));
}

QString quoted(const QString& text)
{
    QString result;
    QDebug(&result) << text;
    return result.trimmed();
}

QString quoted(const QStringList& texts, const QString& separator)
{
    QStringList result;
    result.reserve(texts.size());
    for (const QString& text : texts) {
        result.append(quoted(text));
    }
    return result.join(separator);
}

// Style ids are compared exactly, while Qt's style keys are not: a name that
// misses an installed id only in its case ("Rose" for "rose") was most
// likely meant for it, so the warning names that id. Empty when there is
// none, or when the handler cannot list the installed styles.
QString caseHint(const PackageHandler* handler, const QString& name)
{
    if (!handler || name.isEmpty()) {
        return QString();
    }
    QStringList alike;
    const QList<StylePackage> installed = handler->allPackages(PackageHandler::OperationFlag::IncludeHidden);
    for (const StylePackage& package : installed) {
        const QString id = package.id();
        if (id != name && id.compare(name, Qt::CaseInsensitive) == 0 && !alike.contains(id)) {
            alike.append(id);
        }
    }
    if (alike.isEmpty()) {
        return QString();
    }
    return u"the installed style %1 differs from %2 only in case (style ids are case-sensitive)"_s.arg(
        quoted(alike, u" and "_s), quoted(name));
}

// The one warning about a default style that could not be had: which names
// were tried and why they failed, where packages were looked for (the usual
// folders, and those that a platform plug-in adds), an installed id that a
// name misses only in its case, and what is used instead. `tried` is in the
// order of trying, `failed` the names among them that were found but failed
// to load.
void reportDefaultStyle(const PlatformPlugin* platform, const PackageHandler* handler, const QStringList& tried,
                        const QStringList& failed, const QString& instead)
{
    QStringList folders = standardStyleFolders();
    for (const QString& folder : platformStyleFolders(platform)) {
        if (!folders.contains(folder)) {
            folders.append(folder);
        }
    }
    const QString searched = folders.isEmpty() ? u"no folder"_s : quoted(folders, u", "_s);
    QString text;
    if (failed.isEmpty()) {
        text = u"Could not find style %1 in %2"_s.arg(quoted(tried, u" nor "_s), searched);
    } else {
        QStringList clauses;
        for (const QString& name : tried) {
            clauses.append(failed.contains(name) ? u"style %1 failed to load"_s.arg(quoted(name))
                                                 : u"could not find style %1 in %2"_s.arg(quoted(name), searched));
        }
        text = clauses.join(u", and "_s);
        text[0] = text[0].toUpper();
    }
    for (const QString& name : tried) {
        if (!failed.contains(name)) {
            if (const QString hint = caseHint(handler, name); !hint.isEmpty()) {
                text += u"; "_s + hint;
            }
        }
    }
    qCWarning(lcGeneral).noquote() << u"%1; %2"_s.arg(text, instead);
}

std::shared_ptr<PluginRegistry<PlatformPlugin>> makePlatformRegistry()
{
    return std::make_shared<PluginRegistry<PlatformPlugin>>(u"platform"_s, QJsonObject());
}
} // namespace

std::shared_ptr<StyleRegistry> StyleRegistry::instance()
{
    if (s_instance) {
        // An application made after the last one went away (a test runner,
        // a plug-in host, a program that restarts itself) gets the registry
        // whole again, as the first one did: plug-ins found anew, the
        // platform chosen for it, and its cleanup when it goes. Not while
        // the old one is still going: what it tears down last must not
        // bring the registry back for nobody.
        if (!s_instance->d->platformRegistry && QCoreApplication::instance() && !QCoreApplication::closingDown()) {
            s_instance->d->platformRegistry = makePlatformRegistry();
            s_instance->start();
        }
        return s_instance;
    }
    auto dd = std::make_unique<StyleRegistryPrivate>();
    dd->platformRegistry = makePlatformRegistry();
    s_instance = std::make_shared<StyleRegistry>(std::move(dd));
    return s_instance;
}

StyleRegistry::StyleRegistry(std::unique_ptr<StyleRegistryPrivate>&& dd)
    : QObject(nullptr)
    , d(std::move(dd))
{
    start();
}

void StyleRegistry::start()
{
    // Qt runs a post routine once, when the application object goes: each
    // application that uses the registry registers it anew.
    qAddPostRoutine(&StyleRegistry::cleanup);
    d->platform = choosePlatform(*d->platformRegistry);
    d->packageHandler = std::make_shared<PackageHandler>(d->platform);
}

StyleRegistry::~StyleRegistry() = default;

void StyleRegistry::load()
{
    if (!d->cache) {
        d->cache = std::make_unique<StyleCache>();
        reportSearch(d->platform.get());
    }
}

std::shared_ptr<Style> StyleRegistry::defaultStyle()
{
    static const QString nameFromEnvironment = qEnvironmentVariable("QUILT_STYLE_NAME");

    QString name = nameFromEnvironment;
    if (name.isEmpty() && d->platform) {
        name = d->platform->defaultStyleName();
    }
    using Outcome = StyleRegistryPrivate::Outcome;
    Outcome outcome = Outcome::Found;
    if (std::shared_ptr<Style> found = d->find(name, outcome)) {
        return found;
    }
    // Before load() nothing is missing yet; after it, what is missing stays
    // so until the next start.
    const bool tell = d->cache && !d->defaultStyleReported;
    QStringList tried;
    QStringList failed;
    const auto note = [&](const QString& triedName, Outcome why) {
        tried.append(triedName);
        if (why == Outcome::FailedToLoad) {
            failed.append(triedName);
        }
    };
    note(name, outcome);
    const QString fallbackName(fallbackStyleName);
    if (name != fallbackName) {
        if (std::shared_ptr<Style> fallback = d->find(fallbackName, outcome)) {
            if (tell) {
                d->defaultStyleReported = true;
                reportDefaultStyle(d->platform.get(), d->packageHandler.get(), tried, failed,
                                   u"using %1 instead"_s.arg(quoted(fallbackName)));
            }
            return fallback;
        }
        note(fallbackName, outcome);
    }
    if (tell) {
        d->defaultStyleReported = true;
        reportDefaultStyle(d->platform.get(), d->packageHandler.get(), tried, failed,
                           d->unstyledFallback.isEmpty() ? u"nothing is styled"_s : d->unstyledFallback);
    }
    return nullptr;
}

void StyleRegistry::setUnstyledFallback(const QString& description)
{
    d->unstyledFallback = description;
}

std::shared_ptr<Style> StyleRegistry::style(const QString& name)
{
    using Outcome = StyleRegistryPrivate::Outcome;
    Outcome outcome = Outcome::Found;
    std::shared_ptr<Style> found = d->find(name, outcome);
    if (outcome == Outcome::NotFound) {
        if (const QString hint = caseHint(d->packageHandler.get(), name); !hint.isEmpty()) {
            qCWarning(lcGeneral).noquote() << u"Could not find style %1; %2"_s.arg(quoted(name), hint);
        } else {
            qCWarning(lcGeneral) << "Could not find style" << name;
        }
    } else if (outcome == Outcome::FailedToLoad) {
        qCWarning(lcGeneral) << "Style" << name << "failed to load";
    }
    return found;
}

std::shared_ptr<Style> StyleRegistryPrivate::find(const QString& name, Outcome& outcome)
{
    // A name refused before, or asked for before load(), is not news.
    outcome = Outcome::Found;
    if (lastFound && name == lastFoundName) {
        return lastFound;
    }
    const auto remember = [&](const std::shared_ptr<Style>& style) {
        lastFoundName = name;
        lastFound = style;
        return style;
    };
    for (const std::shared_ptr<Style>& registered : std::as_const(styles)) {
        if (registered->id() == name) {
            return remember(registered);
        }
    }
    if (failedStyles.contains(name) || !cache || !packageHandler) {
        return nullptr;
    }

    const StylePackage package = packageHandler->package(name);
    if (!package.isValid()) {
        outcome = Outcome::NotFound;
        failedStyles.insert(name);
        return nullptr;
    }

    const fs::path path = package.path();
    if (cache->hasCacheFile(path)) {
        if (std::unique_ptr<StylePrivate> restored = cache->restore(path)) {
            auto style = std::make_shared<Style>(std::move(restored));
            styles.insert(path, style);
            qCDebug(lcGeneral) << "Loaded style" << name << "from cached data";
            return remember(style);
        }
    }

    std::shared_ptr<Style> style = package.load();
    if (style && style->load()) {
        styles.insert(path, style);
        qCDebug(lcGeneral) << "Loaded style" << name << "from" << QString::fromStdString(path.string());
        return remember(style);
    }
    outcome = Outcome::FailedToLoad;
    return nullptr;
}

void StyleRegistry::addStyle(const std::shared_ptr<Style>& style)
{
    if (!style) {
        return;
    }
    const fs::path path = style->path();
    if (d->styles.contains(path)) {
        qCWarning(lcGeneral) << "A style with path" << QString::fromStdString(path.string()) << "is already registered";
        return;
    }
    d->styles.insert(path, style);
}

std::shared_ptr<PlatformPlugin> StyleRegistry::platform() const
{
    return d->platform;
}

std::shared_ptr<PackageHandler> StyleRegistry::packageHandler() const
{
    return d->packageHandler;
}

void StyleRegistry::save()
{
    if (!d->cache) {
        return;
    }
    for (const std::shared_ptr<Style>& style : std::as_const(d->styles)) {
        const StylePrivate& data = StylePrivate::get(*style);
        if (data.loadedFromSource) {
            d->cache->save(data);
        }
    }
}

void StyleRegistry::cleanup()
{
    // Never a registry made only to be cleaned up, nor one brought back for
    // an application that is going away.
    const std::shared_ptr<StyleRegistry> registry = s_instance;
    if (!registry || !registry->d->platformRegistry) {
        return;
    }
    registry->save();
    registry->d->styles.clear();
    registry->d->lastFound.reset();
    registry->d->packageHandler.reset();
    registry->d->platform.reset();
    registry->d->platformRegistry.reset();
}
} // namespace Quilt
