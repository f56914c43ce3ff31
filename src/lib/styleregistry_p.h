#pragma once

#include "packagehandler.h"
#include "platformplugin.h"
#include "pluginregistry.h"
#include "style.h"
#include "stylecache_p.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <filesystem>
#include <memory>

namespace Quilt
{
class StyleRegistryPrivate
{
public:
    enum class Outcome
    {
        Found,
        NotFound,
        FailedToLoad,
    };
    // StyleRegistry::style() without its warnings; `outcome` says why
    // nothing was had.
    std::shared_ptr<Style> find(const QString& name, Outcome& outcome);

    // Null until StyleRegistry::load().
    std::unique_ptr<StyleCache> cache;
    // By package path.
    QHash<std::filesystem::path, std::shared_ptr<Style>> styles;
    // Names whose package was not found; never looked for again.
    QSet<QString> failedStyles;
    // The style last found by name: every element made asks for the default
    // style, and a style's id is made anew from its path on each look.
    QString lastFoundName;
    std::shared_ptr<Style> lastFound;
    std::shared_ptr<PluginRegistry<PlatformPlugin>> platformRegistry;
    std::shared_ptr<PlatformPlugin> platform;
    std::shared_ptr<PackageHandler> packageHandler;
    // What the front end draws when no default style can be had, for the
    // warning that says so.
    QString unstyledFallback;
    // The default style's troubles are told once per process.
    bool defaultStyleReported = false;
};
} // namespace Quilt
