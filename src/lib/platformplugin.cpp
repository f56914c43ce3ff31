/*
 * Supplies the default answers of a platform plug-in. Style packages are looked for under
 * quilt/styles in every generic data folder and are installed in the writable one. Icons come from
 * the icon theme, and the requested colour is ignored. Smooth scrolling is on and animations run
 * at normal speed. Two custom event types are registered once at load, and each send method
 * delivers one of them to the plug-in itself.
 */
#include "platformplugin.h"

#include "themeicon.h"

#include <QColor>
#include <QCoreApplication>
#include <QStandardPaths>

namespace Quilt
{
// Registered when the library is loaded, in this order.
const QEvent::Type DefaultStyleChangedEvent::s_type = QEvent::Type(QEvent::registerEventType());
const QEvent::Type AnimationSpeedMultiplierChangedEvent::s_type = QEvent::Type(QEvent::registerEventType());

PlatformPlugin::PlatformPlugin(QObject* parent)
    : Plugin(parent)
{ }

PlatformPlugin::~PlatformPlugin() = default;

QList<std::filesystem::path> PlatformPlugin::stylePackagePaths() const
{
    // locateAll gives only folders that exist, in the order of the standard locations, so the
    // user's own folder comes before the system ones.
    const QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("quilt/styles"), QStandardPaths::LocateDirectory);
    QList<std::filesystem::path> paths;
    paths.reserve(folders.size());
    for (const QString& folder : folders) {
        paths.append(std::filesystem::path(folder.toStdString()));
    }
    return paths;
}

std::filesystem::path PlatformPlugin::stylePackageInstallPath() const
{
    return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString())
        / "quilt" / "styles";
}

QIcon PlatformPlugin::platformIcon(const QString& name, const QColor& color) const
{
    Q_UNUSED(color);
    return themeIcon(name);
}

bool PlatformPlugin::smoothScroll() const
{
    return true;
}

double PlatformPlugin::animationSpeedMultiplier() const
{
    return 1.0;
}

void PlatformPlugin::sendDefaultStyleChangedEvent()
{
    DefaultStyleChangedEvent event;
    // sendEvent delivers the event to this object's filters and handler before it returns, so an
    // event on the stack is enough.
    QCoreApplication::sendEvent(this, &event);
}

void PlatformPlugin::sendAnimationSpeedMultiplierChangedEvent()
{
    AnimationSpeedMultiplierChangedEvent event;
    QCoreApplication::sendEvent(this, &event);
}

DefaultStyleChangedEvent::DefaultStyleChangedEvent()
    : QEvent(s_type)
{ }

DefaultStyleChangedEvent::~DefaultStyleChangedEvent() = default;

AnimationSpeedMultiplierChangedEvent::AnimationSpeedMultiplierChangedEvent()
    : QEvent(s_type)
{ }

AnimationSpeedMultiplierChangedEvent::~AnimationSpeedMultiplierChangedEvent() = default;
} // namespace Quilt
