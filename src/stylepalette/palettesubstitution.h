#pragma once

#include "color.h"

#include <QList>
#include <QPalette>

#include <memory>
#include <optional>

// What the style draws under a palette other than the one it published: an
// application's own, a window's, a widget's or a control's. Each colour of
// the desktop's scheme that the style published as a palette role (its
// field's background as Base, its window text as WindowText) takes that
// role's colour from the palette in effect wherever the two palettes differ
// in it, and what the style's rules derive from it (mixes, shades, alpha)
// follows. A role published as a mix carries the scheme colour it is mostly
// made of (the selection's accent, for Highlight) as well. A colour the
// style draws where Qt's styles draw one role, tinting a ground with it (a
// disabled bar: the disabled window's colour tinted with the accent, where
// Qt draws the disabled Highlight), carries its ground for the ground's role
// and its tint for that one. Colours a style sheet writes literally, and scheme colours that no role carries, stay; so
// do roles the palette in effect leaves as published, which keep following
// the scheme.
//
// The widget style and the Quick items library each keep their own state
// (this code is linked into both); both compare with the palette the style
// installed in the application, whichever front end installed it.
class PaletteSubstitution final : public Quilt::ColorSubstitution
{
public:
    // The substitution for colours drawn under `palette`; null where it draws
    // as under the published palette, which is the common case and costs one
    // comparison of cache keys. Also null without a default style. GUI thread
    // only; the substitution itself may be used from any thread.
    static std::shared_ptr<const PaletteSubstitution> forPalette(const QPalette& palette);

    // The style's palette, made anew, is about to replace `outgoing` as the
    // application palette. Qt hands the new palette on to windows and items
    // only after everyone who watches the application has heard of the
    // change: until publishedPaletteChanged(), a palette that still is
    // `outgoing` draws as under the palette published, which it is about to
    // become, not as an application's own palette would.
    static void publishedPaletteReplacing(const QPalette& outgoing);

    // Whether `palette` is the application palette being replaced right now.
    static bool isOutgoing(const QPalette& palette);

    // Forgets what was worked out for the palette the style published: it
    // changed. Also done on every change of the application palette.
    static void publishedPaletteChanged();

    std::optional<Quilt::Rgba> substitute(const Quilt::Color& part) const override;

    // Tells substitutions apart: equal for two that substitute alike, never
    // 0, so that a cache may keep what it resolved without one under 0.
    quint64 serial() const { return m_serial; }

    // The scheme colours replaced, with the colour each takes.
    struct Entry
    {
        Quilt::Color scheme;
        Quilt::Rgba value;
    };
    const QList<Entry>& entries() const { return m_entries; }

    PaletteSubstitution(QList<Entry> entries, quint64 serial);

private:
    QList<Entry> m_entries;
    quint64 m_serial;
};
