#pragma once

#include <QColor>

#include <memory>
#include <optional>

class PaletteSubstitution;
class QStyleOption;

namespace Quilt
{
class Color;
}

// The colour `color` resolves to now, as Quilt::Color::toQColor() gives it,
// under the palette in effect (see PaletteInEffect). A custom colour asks its
// provider and a mix resolves both operands on every call, and a paint asks
// for the same few colours again and again: what a colour resolved to is
// kept until the style generation changes, which every change of palette,
// scheme or style advances. GUI thread only.
QColor resolvedColor(const Quilt::Color& color);

// What `color` turns into under the palette in effect where that palette
// changes it (the application gave a role that carries it a colour of its
// own); nothing where it resolves as under the published palette.
std::optional<QColor> paletteChangedColor(const Quilt::Color& color);

// While one lives, colours resolve as the style draws them under the palette
// of the request's option; without one, the palette of the request around it
// stays in effect (a widget's own palette is not asked for: reading it asks
// the style again). Where that palette differs from
// the one the style published (the application set its own, or a widget
// has roles of its own), the scheme colours the style published as roles
// take the colours of those roles in it. Every request that may resolve a
// colour, or update an element that keeps one, makes one.
class PaletteInEffect
{
public:
    explicit PaletteInEffect(const QStyleOption* option);
    ~PaletteInEffect();
    PaletteInEffect(const PaletteInEffect&) = delete;
    PaletteInEffect& operator=(const PaletteInEffect&) = delete;

private:
    std::shared_ptr<const PaletteSubstitution> m_substitution;
    const PaletteSubstitution* m_previous = nullptr;
    bool m_set = false;
};
