/*
 * Maps an icon's cache key to the symbol it shows: remember() fills the table and symbolOf() reads
 * it, both through one function-local static table.
 */
#include "painting/symbolicons.h"

#include <QHash>

namespace SymbolIcons
{
namespace
{
QHash<qint64, QStyle::PrimitiveElement>& symbolsByIcon()
{
    static QHash<qint64, QStyle::PrimitiveElement> symbols;
    return symbols;
}
} // namespace

void remember(const QIcon& icon, QStyle::PrimitiveElement primitive)
{
    auto& symbols = symbolsByIcon();
    // At 256 entries the whole table is dropped rather than one entry, so it never holds more than
    // 256.
    if (symbols.size() >= 256) {
        symbols.clear();
    }
    symbols.insert(icon.cacheKey(), primitive);
}

std::optional<QStyle::PrimitiveElement> symbolOf(const QIcon& icon)
{
    if (icon.isNull()) {
        return std::nullopt;
    }
    const auto& symbols = symbolsByIcon();
    const auto found = symbols.constFind(icon.cacheKey());
    if (found == symbols.constEnd()) {
        return std::nullopt;
    }
    return *found;
}
} // namespace SymbolIcons
