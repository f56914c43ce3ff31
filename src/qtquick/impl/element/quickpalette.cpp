#include "element/quickpalette_p.h"

#include "stylepalette.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickStyle>

namespace Quilt::Quick
{
namespace
{
// The style module's name, as applications choose it.
const QString StyleModule = QStringLiteral("org.vyr.quilt");
} // namespace

void installStylePalette()
{
    static QPointer<ApplicationStylePalette> palette;
    QCoreApplication* application = QCoreApplication::instance();
    if (palette || !application || QQuickStyle::name() != StyleModule) {
        return;
    }
    // Roles the style leaves open: a plain light palette, never the
    // desktop's, whose light text would vanish on the style's light
    // surfaces.
    palette = new ApplicationStylePalette(QPalette(QColor(0xef, 0xf0, 0xf1)), application);
    palette->install(true);
}
} // namespace Quilt::Quick
