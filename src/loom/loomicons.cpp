/*
 * Takes an icon from the given source, or from the desktop theme when there is none; the second
 * overload recolours it with the tint's text colour.
 */
#include "loomicons.h"

#include "themeicon.h"
#include "tintedicon.h"

LoomIconSource::~LoomIconSource() = default;

namespace Loom
{
QIcon themedIcon(const QString& name, const LoomIconSource* source)
{
    return source ? source->icon(name) : themeIcon(name);
}

QIcon themedIcon(const QString& name, const LoomIconTint& tint, const LoomIconSource* source)
{
    return tintedIcon(themedIcon(name, source), tint.text());
}
} // namespace Loom
