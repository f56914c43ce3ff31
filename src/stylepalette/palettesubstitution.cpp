#include "palettesubstitution.h"

#include "stylepalette.h"

#include "style.h"
#include "styleregistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <array>

namespace
{
// The roles compared with the published palette, in the order in which they
// claim a scheme colour that two of them carry (the window's colour, say,
// where buttons are the window's colour too): the first that the palette in
// effect changed gives its colour.
constexpr QPalette::ColorRole ComparedRoles[] = {
    QPalette::Window, QPalette::WindowText,    QPalette::Base,        QPalette::Text,
    QPalette::Button, QPalette::ButtonText,    QPalette::Highlight,   QPalette::HighlightedText,
    QPalette::Accent, QPalette::AlternateBase, QPalette::ToolTipBase, QPalette::ToolTipText,
    QPalette::Link,   QPalette::LinkVisited,   QPalette::Dark,
};

// A role of the published palette and the scheme colour it carries.
struct Source
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    Quilt::Color scheme;
};

// The scheme colours (custom colours) a colour is made of, each once; none
// for a colour written literally, which is the style's own and stays
// whatever the palette.
class SchemeParts final : public Quilt::ColorSubstitution
{
public:
    explicit SchemeParts(const Quilt::Color& color) { color.toQColor(*this); }

    std::optional<Quilt::Rgba> substitute(const Quilt::Color& part) const override
    {
        if (part.type() == Quilt::Color::Custom && !parts.contains(part)) {
            parts.append(part);
        }
        return std::nullopt;
    }

    mutable QList<Quilt::Color> parts;
};

// One part taken as a given value.
class Replace final : public Quilt::ColorSubstitution
{
public:
    Replace(const Quilt::Color& part, Quilt::Rgba value)
        : m_part(part)
        , m_value(value)
    { }

    std::optional<Quilt::Rgba> substitute(const Quilt::Color& part) const override
    {
        return part == m_part ? std::optional<Quilt::Rgba>(m_value) : std::nullopt;
    }

private:
    Quilt::Color m_part;
    Quilt::Rgba m_value;
};

// The scheme colour that a colour is mostly made of (more than half of it,
// as a mix of it with something else is): where a role is such a mix, that
// scheme colour is what the role carries. Invalid where no part weighs so.
Quilt::Color principalPart(const Quilt::Color& color)
{
    const SchemeParts collected(color);
    for (const Quilt::Color& part : std::as_const(collected.parts)) {
        // How far the colour moves while the part goes from black to white.
        const QColor dark = color.toQColor(Replace(part, { 0, 0, 0, 255 }));
        const QColor light = color.toQColor(Replace(part, { 255, 255, 255, 255 }));
        const int moved = (light.red() - dark.red()) + (light.green() - dark.green()) + (light.blue() - dark.blue());
        if (moved > 3 * 255 / 2) {
            return part;
        }
    }
    return {};
}

Quilt::Rgba rgbaOf(const QColor& color)
{
    const QRgb rgba = color.rgba();
    return { quint8(qRed(rgba)), quint8(qGreen(rgba)), quint8(qBlue(rgba)), quint8(qAlpha(rgba)) };
}

// What was worked out for the published palette, and the substitutions made
// against it. GUI thread only.
struct State
{
    // Whether `published` and its key are those of the palette installed now.
    bool publishedKnown = false;
    std::optional<QPalette> published;
    qint64 publishedKey = 0;
    // Whether `sources` were made for the published palette.
    bool sourcesKnown = false;
    QList<Source> sources;

    // The palettes asked about, by cache key: every widget's palette is
    // asked about on every paint, and a window of a few dozen widgets holds
    // more palettes than a short list of the last ones keeps. A key is never
    // given to another palette; the table is emptied when it grows large.
    QHash<qint64, std::shared_ptr<const PaletteSubstitution>> known;
    // Substitutions by what they replace, so that equal palettes share one
    // (and its serial, under which caches keep their colours).
    QHash<QByteArray, std::weak_ptr<const PaletteSubstitution>> made;
    quint64 serials = 0;

    QPointer<QObject> watcher;

    // The application palette that the style's is replacing, while the
    // change goes round: kept through the forgetting that the change itself
    // brings.
    std::optional<QPalette> outgoing;

    void forget()
    {
        publishedKnown = false;
        sourcesKnown = false;
        published.reset();
        sources.clear();
        known.clear();
        made.clear();
    }
};

State& state()
{
    static State instance;
    return instance;
}

// Forgets the published palette whenever the application palette changes:
// the style makes its palette again then (the desktop's scheme changed), or
// the other front end installed one.
class PublishedPaletteWatcher final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()) {
            state().forget();
        }
        return QObject::eventFilter(watched, event);
    }
};

void readPublished(State& s)
{
    s.publishedKnown = true;
    s.published = installedStylePalette();
    s.publishedKey = s.published ? s.published->cacheKey() : 0;
}

void makeSources(State& s)
{
    s.sourcesKnown = true;
    s.sources.clear();
    if (!Quilt::StyleRegistry::instance()->defaultStyle()) {
        return;
    }
    PaletteRoleSources roleSources;
    const std::optional<QPalette> made = stylePalette(QPalette(), &roleSources);
    if (!made) {
        return;
    }
    // Where no front end installed the style's palette (the application
    // had its own first), what it would have installed.
    if (!s.published) {
        s.published = *made;
        s.publishedKey = 0;
    }
    for (const QPalette::ColorRole role : ComparedRoles) {
        for (const QPalette::ColorGroup group : PaletteRoleSources::Groups) {
            const Quilt::Color scheme = roleSources.color(group, role);
            if (scheme.isValid() && scheme.type() != Quilt::Color::Rgba && !SchemeParts(scheme).parts.isEmpty()) {
                s.sources.append({ group, role, scheme });
            }
        }
    }
    // What the style draws tinted in a role's stead: its ground follows the
    // ground's role, its tint the tint's, where no role carries them as
    // they are. Before the mixes below, which would claim the ground for a
    // role that is only mostly made of it.
    const auto carried = [&s](const Quilt::Color& part) {
        return std::any_of(s.sources.cbegin(), s.sources.cend(),
                           [&part](const Source& other) { return other.scheme == part; });
    };
    for (const PaletteRoleSources::Tinted& tinted : roleSources.tinted()) {
        const Quilt::Color ground = principalPart(tinted.color);
        if (!ground.isValid() || ground == tinted.color) {
            continue;
        }
        if (!carried(ground)) {
            s.sources.append({ tinted.group, tinted.ground, ground });
        }
        const SchemeParts parts(tinted.color);
        for (const Quilt::Color& part : std::as_const(parts.parts)) {
            if (!carried(part)) {
                s.sources.append({ tinted.group, tinted.tint, part });
            }
        }
    }
    // A role published as a mix (the selection, a darker shade of the
    // scheme's accent) carries the scheme colour it is mostly made of: where
    // the style draws that colour itself (a progress bar's chunk), it takes
    // the role's colour too. Unless another role carries it as it is.
    const qsizetype whole = s.sources.size();
    for (qsizetype i = 0; i < whole; ++i) {
        const Source source = s.sources.at(i);
        if (source.scheme.type() == Quilt::Color::Custom) {
            continue;
        }
        const Quilt::Color principal = principalPart(source.scheme);
        if (principal.isValid() && !carried(principal)) {
            s.sources.append({ source.group, source.role, principal });
        }
    }
}

std::shared_ptr<const PaletteSubstitution> substitutionFor(State& s, const QPalette& palette)
{
    QList<PaletteSubstitution::Entry> entries;
    QByteArray signature;
    for (qsizetype i = 0; i < s.sources.size(); ++i) {
        const Source& source = s.sources.at(i);
        QColor own = palette.color(source.group, source.role);
        bool changed = own.rgba() != s.published->color(source.group, source.role).rgba();
        // The accent is the selection's colour, which Qt's own styles draw
        // in Highlight: an application that sets Highlight alone leaves the
        // accent to Qt's default, not to a colour of its own choosing.
        if (source.role == QPalette::Accent) {
            const QColor highlight = palette.color(source.group, QPalette::Highlight);
            if (highlight.rgba() != s.published->color(source.group, QPalette::Highlight).rgba()) {
                own = highlight;
                changed = true;
            }
        }
        if (!changed) {
            continue;
        }
        const bool claimed = std::any_of(entries.cbegin(), entries.cend(),
                                         [&source](const auto& entry) { return entry.scheme == source.scheme; });
        if (claimed) {
            continue;
        }
        entries.append({ source.scheme, rgbaOf(own) });
        const QRgb value = own.rgba();
        signature.append(reinterpret_cast<const char*>(&i), sizeof(i));
        signature.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    if (entries.isEmpty()) {
        return {};
    }
    if (const auto known = s.made.value(signature).lock()) {
        return known;
    }
    // Every palette that an application makes for a paint is new: those
    // made so far are let go of now and then.
    if (s.made.size() > 256) {
        s.made.clear();
    }
    auto substitution = std::make_shared<const PaletteSubstitution>(std::move(entries), ++s.serials);
    s.made.insert(signature, substitution);
    return substitution;
}
} // namespace

PaletteSubstitution::PaletteSubstitution(QList<Entry> entries, quint64 serial)
    : m_entries(std::move(entries))
    , m_serial(serial)
{ }

std::shared_ptr<const PaletteSubstitution> PaletteSubstitution::forPalette(const QPalette& palette)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return {};
    }
    State& s = state();
    if (!s.watcher) {
        s.watcher = new PublishedPaletteWatcher(application);
        application->installEventFilter(s.watcher);
    }
    if (!s.publishedKnown) {
        readPublished(s);
    }
    const qint64 key = palette.cacheKey();
    if (s.publishedKey != 0 && key == s.publishedKey) {
        return {};
    }
    if (isOutgoing(palette)) {
        return {};
    }
    if (const auto known = s.known.constFind(key); known != s.known.cend()) {
        return *known;
    }
    // What each palette's key came to, kept for the next request with it.
    // Every palette an application makes for a paint is new: those known so
    // far are let go of now and then.
    const auto remember = [&](std::shared_ptr<const PaletteSubstitution> substitution) {
        if (s.known.size() >= 512) {
            s.known.clear();
        }
        s.known.insert(key, substitution);
        return substitution;
    };
    // Most palettes first seen are the published one handed down to a
    // widget, under a key of their own and with every colour the same: such
    // a palette draws as the published one, and comparing it as a whole
    // (mostly its shared data) costs less than comparing each source and
    // making the sources first.
    if (s.published && palette == *s.published) {
        return remember(nullptr);
    }
    if (!s.sourcesKnown) {
        makeSources(s);
    }
    std::shared_ptr<const PaletteSubstitution> substitution;
    if (!s.sources.isEmpty()) {
        substitution = substitutionFor(s, palette);
    }
    return remember(std::move(substitution));
}

void PaletteSubstitution::publishedPaletteReplacing(const QPalette& outgoing)
{
    state().outgoing = outgoing;
}

bool PaletteSubstitution::isOutgoing(const QPalette& palette)
{
    const std::optional<QPalette>& outgoing = state().outgoing;
    return outgoing && (palette.cacheKey() == outgoing->cacheKey() || palette == *outgoing);
}

void PaletteSubstitution::publishedPaletteChanged()
{
    State& s = state();
    s.forget();
    s.outgoing.reset();
}

std::optional<Quilt::Rgba> PaletteSubstitution::substitute(const Quilt::Color& part) const
{
    if (part.type() == Quilt::Color::Rgba) {
        return std::nullopt;
    }
    for (const Entry& entry : m_entries) {
        if (entry.scheme == part) {
            return entry.value;
        }
    }
    return std::nullopt;
}
