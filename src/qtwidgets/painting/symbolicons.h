#pragma once

#include <QIcon>
#include <QStyle>

#include <optional>

// The style's own symbol icons (arrows, the tab close cross) remembered by the
// icon's key, which copies of an icon share: a button that holds one can draw
// the symbol itself in the colour it paints on. Icons are made rarely; the
// list only bounds itself.
namespace SymbolIcons
{
void remember(const QIcon& icon, QStyle::PrimitiveElement primitive);
// The symbol an icon of the style shows; none for any other icon.
std::optional<QStyle::PrimitiveElement> symbolOf(const QIcon& icon);
} // namespace SymbolIcons
