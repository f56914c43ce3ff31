#include "painting/resolvedcolors.h"

#include "widgetfacts.h"

#include "color.h"
#include "palettesubstitution.h"

#include <QHash>
#include <QStyleOption>

namespace
{
struct Resolved
{
    // Holds the payload, so that its address is not given to another colour
    // while the entry lives.
    Quilt::Color color;
    QColor value;
};

// A style resolves a few hundred distinct colours at most; past this, some
// were made afresh (a style loaded again, properties copied): start over.
constexpr qsizetype s_largest = 2048;

// By payload and by the serial of the substitution in effect (0 for none).
using Key = std::pair<const Quilt::ColorData*, quint64>;

struct ResolvedColors
{
    QHash<Key, Resolved> colors;
    quint64 generation = 0;
};

ResolvedColors& resolvedColors()
{
    static ResolvedColors table;
    return table;
}

// The substitution of the innermost PaletteInEffect; null for none.
const PaletteSubstitution* s_inEffect = nullptr;
} // namespace

namespace
{
QColor resolvedUnder(const Quilt::Color& color, const PaletteSubstitution* substitution)
{
    const Quilt::ColorData* data = color.data();
    if (!data) {
        return QColor(Qt::transparent);
    }
    if (data->type == Quilt::Color::Rgba) {
        return QColor(color.red(), color.green(), color.blue(), color.alpha());
    }
    ResolvedColors& table = resolvedColors();
    const quint64 generation = styleGeneration();
    if (table.generation != generation || table.colors.size() >= s_largest) {
        table.colors.clear();
        table.generation = generation;
    }
    const Key key { data, substitution ? substitution->serial() : 0 };
    if (const auto known = table.colors.constFind(key); known != table.colors.cend()) {
        return known->value;
    }
    const QColor value = substitution ? color.toQColor(*substitution) : color.toQColor();
    table.colors.insert(key, Resolved { color, value });
    return value;
}
} // namespace

QColor resolvedColor(const Quilt::Color& color)
{
    return resolvedUnder(color, s_inEffect);
}

std::optional<QColor> paletteChangedColor(const Quilt::Color& color)
{
    if (!s_inEffect) {
        return std::nullopt;
    }
    const QColor changed = resolvedUnder(color, s_inEffect);
    if (changed == resolvedUnder(color, nullptr)) {
        return std::nullopt;
    }
    return changed;
}

PaletteInEffect::PaletteInEffect(const QStyleOption* option)
{
    if (!option) {
        return;
    }
    m_substitution = PaletteSubstitution::forPalette(option->palette);
    m_previous = s_inEffect;
    m_set = true;
    s_inEffect = m_substitution.get();
}

PaletteInEffect::~PaletteInEffect()
{
    if (m_set) {
        s_inEffect = m_previous;
    }
}
