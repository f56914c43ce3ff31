#include "stylepalette.h"

#include "palettesubstitution.h"

#include "borderpropertygroup.h"
#include "element.h"
#include "elementquery.h"
#include "linepropertygroup.h"
#include "style.h"
#include "stylepropertygroup.h"
#include "styleregistry.h"
#include "stylerule.h"
#include "textpropertygroup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace
{
// The element types that both front ends give their windows, fields, item
// views and the rest; style sheets select on them.
const QString ApplicationWindow = QStringLiteral("ApplicationWindow");

// Where the application keeps the palette that the style made last, for
// every front end of the process to compare with.
constexpr char InstalledPaletteProperty[] = "_quilt_style_palette";

// Where a palette role comes from: the chain (outermost first, each entry a
// type with its hints after dots) and which colour of its result.
struct PaletteSource
{
    enum Part
    {
        Text,
        Background,
        Border,
    };

    QPalette::ColorRole role;
    QStringList chain;
    Part part;
    Quilt::Element::States states = Quilt::Element::State::None;
    // The states of the outermost element, where the chain has more than one.
    Quilt::Element::States outerStates = Quilt::Element::State::None;
};

// The colour of the style's rules that `source` resolves to. With
// `inactiveWindow`, the chain sits in a window that carries the hint
// "inactive", as the elements of a widget or item in an inactive window do.
std::optional<Quilt::Color> resolvedSource(const std::shared_ptr<Quilt::Style>& style, const PaletteSource& source,
                                           Quilt::Element::States states, bool inactiveWindow)
{
    Quilt::ElementChain chain;
    for (const QString& entry : source.chain) {
        QStringList parts = entry.split(QLatin1Char('.'));
        auto element = Quilt::Element::create();
        element->setType(parts.takeFirst());
        element->setHints(parts);
        chain.append(element);
    }
    chain.last()->setStates(source.states | states);
    if (chain.size() > 1) {
        chain.first()->setStates(source.outerStates);
    }
    if (inactiveWindow) {
        if (chain.first()->type() != ApplicationWindow) {
            auto window = Quilt::Element::create();
            window->setType(ApplicationWindow);
            chain.prepend(window);
        }
        chain.first()->setHints(chain.first()->hints() << QStringLiteral("inactive"));
    }
    Quilt::ElementQuery query(style);
    query.setElements(chain);
    if (!query.execute() || !query.hasMatches() || !query.properties()) {
        return std::nullopt;
    }
    const Quilt::Properties::StylePropertyGroup* properties = query.properties();
    std::optional<Quilt::Color> color;
    switch (source.part) {
    case PaletteSource::Background:
        if (properties->background()) {
            color = properties->background()->color();
        }
        break;
    case PaletteSource::Text:
        if (properties->text()) {
            color = properties->text()->color();
        }
        break;
    case PaletteSource::Border:
        if (properties->border() && properties->border()->left()) {
            color = properties->border()->left()->color();
        }
        break;
    }
    return color;
}

std::optional<QColor> resolvedColor(const std::shared_ptr<Quilt::Style>& style, const PaletteSource& source,
                                    Quilt::Element::States states, bool inactiveWindow)
{
    if (const auto color = resolvedSource(style, source, states, inactiveWindow)) {
        return color->toQColor();
    }
    return std::nullopt;
}

// The contrast of two opaque colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

std::optional<QPalette> installedStylePalette()
{
    const QVariant installed
        = QCoreApplication::instance() ? QCoreApplication::instance()->property(InstalledPaletteProperty) : QVariant();
    if (!installed.canConvert<QPalette>()) {
        return std::nullopt;
    }
    return installed.value<QPalette>();
}

void applyStylePalette(const std::shared_ptr<Quilt::Style>& style, QPalette& palette, PaletteRoleSources* roleSources)
{
    // A role set from a rule's colour notes where that colour came from.
    const auto setRole
        = [&palette, roleSources](QPalette::ColorGroup group, QPalette::ColorRole role, const Quilt::Color& color) {
              palette.setColor(group, role, color.toQColor());
              if (roleSources) {
                  roleSources->set(group, role, color);
              }
          };
    const auto setDerived
        = [&palette, roleSources](QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& color) {
              palette.setColor(group, role, color);
              if (roleSources) {
                  roleSources->set(group, role, Quilt::Color());
              }
          };
    using State = Quilt::Element::State;
    const QString TextField = QStringLiteral("TextField");
    const QString ItemViewItem = QStringLiteral("ItemViewItem");
    const QList<PaletteSource> sources {
        { QPalette::WindowText, { ApplicationWindow }, PaletteSource::Text },
        { QPalette::Base, { TextField }, PaletteSource::Background },
        { QPalette::Text, { TextField }, PaletteSource::Text },
        { QPalette::AlternateBase,
          { ItemViewItem + QStringLiteral(".alternating-colors") },
          PaletteSource::Background },
        { QPalette::Button, { QStringLiteral("Button") }, PaletteSource::Background },
        { QPalette::ButtonText, { QStringLiteral("Button") }, PaletteSource::Text },
        { QPalette::Highlight, { ItemViewItem }, PaletteSource::Background, State::Highlighted },
        { QPalette::HighlightedText, { ItemViewItem }, PaletteSource::Text, State::Highlighted },
        { QPalette::ToolTipBase, { QStringLiteral("ToolTip") }, PaletteSource::Background },
        { QPalette::ToolTipText, { QStringLiteral("ToolTip") }, PaletteSource::Text },
        { QPalette::Link, { QStringLiteral("Link") }, PaletteSource::Text },
        { QPalette::LinkVisited, { QStringLiteral("Link.visited") }, PaletteSource::Text },
    };
    // The inactive group answers for widgets and items in an inactive window:
    // the same chains in a window with the hint "inactive", so that a style's
    // rules for inactive windows (a paler selection, say) reach Qt's own
    // painting.
    struct Group
    {
        QPalette::ColorGroup group;
        Quilt::Element::States states;
        bool inactiveWindow;
    };
    const Group groups[] = {
        { QPalette::Active, State::None, false },
        { QPalette::Inactive, State::None, true },
        { QPalette::Disabled, State::Disabled, false },
    };
    // Qt's editors mark selected text in the highlight colours, which item
    // views keep pale behind dark text: where the style gives selected text
    // colours of its own, those take the roles, so that a selection stands
    // out from the field.
    const PaletteSource selection { QPalette::Highlight,
                                    { TextField, QStringLiteral("Selection") },
                                    PaletteSource::Background };
    const PaletteSource selectedText { QPalette::HighlightedText,
                                       { TextField, QStringLiteral("Selection") },
                                       PaletteSource::Text };
    // Qt's own dialogs frame themselves with the dark bevel and dim what lies
    // behind them with the shadow, half transparent: where the style frames
    // its dialogs and dims behind them, those take the roles, so that Qt's
    // dialogs stand out from their window as the style's own do, in a dark
    // scheme too, where a bevel darker than the button vanishes.
    const PaletteSource dialogFrame { QPalette::Dark, { QStringLiteral("Dialog") }, PaletteSource::Border };
    const PaletteSource window { QPalette::Window, { ApplicationWindow }, PaletteSource::Background };
    const PaletteSource dialogDimming { QPalette::Shadow,
                                        { QStringLiteral("Dialog"), QStringLiteral("Overlay.dialog.modal") },
                                        PaletteSource::Background };
    // The style tints a disabled bar's window ground with its accent, where
    // Qt's styles fill it with the disabled Highlight: so do its other
    // disabled parts in the accent (sliders, checked boxes, switches).
    const PaletteSource disabledAccent { QPalette::Highlight,
                                         { QStringLiteral("ProgressBar"), QStringLiteral("Track") },
                                         PaletteSource::Background,
                                         State::None,
                                         State::Disabled };
    if (roleSources) {
        if (const auto color = resolvedSource(style, disabledAccent, State::None, false)) {
            roleSources->addTinted({ QPalette::Disabled, QPalette::Window, QPalette::Highlight, *color });
        }
    }
    for (const auto& [group, states, inactiveWindow] : groups) {
        for (const PaletteSource& source : sources) {
            if (const auto color = resolvedSource(style, source, states, inactiveWindow)) {
                setRole(group, source.role, *color);
            } else if (inactiveWindow) {
                palette.setColor(group, source.role, palette.color(QPalette::Active, source.role));
                if (roleSources) {
                    roleSources->set(group, source.role, roleSources->color(QPalette::Active, source.role));
                }
            }
        }
        // The accent is the selection's own colour, as item views show it.
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
        if (roleSources) {
            roleSources->set(group, QPalette::Accent, roleSources->color(group, QPalette::Highlight));
        }
        if (const auto ground = resolvedSource(style, selection, states, inactiveWindow)) {
            setRole(group, QPalette::Highlight, *ground);
            if (const auto text = resolvedSource(style, selectedText, states, inactiveWindow)) {
                setRole(group, QPalette::HighlightedText, *text);
            }
        }
        // Text that stands for missing text: the field's text, faded only so
        // far that dark text on a light field still reads at 4.5:1.
        QColor placeholder = palette.color(group, QPalette::Text);
        placeholder.setAlphaF(placeholder.alphaF() * 0.7f);
        setDerived(group, QPalette::PlaceholderText, placeholder);
        // Bevels as Qt derives them from a button colour.
        const QColor button = palette.color(group, QPalette::Button);
        setDerived(group, QPalette::Light, button.lighter(150));
        setDerived(group, QPalette::Midlight, button.lighter(125));
        setDerived(group, QPalette::Mid, button.darker(150));
        setDerived(group, QPalette::Dark, button.darker(200));
        setDerived(group, QPalette::Shadow, button.darker(300));
        const QColor ground
            = resolvedColor(style, window, states, inactiveWindow).value_or(palette.color(group, QPalette::Window));
        if (const auto frame = resolvedSource(style, dialogFrame, states, inactiveWindow)) {
            const QColor color = frame->toQColor();
            if (color.alpha() == 255 && contrast(color, ground) > contrast(button.darker(200), ground)) {
                setRole(group, QPalette::Dark, *frame);
            }
        }
        if (auto dimming = resolvedColor(style, dialogDimming, states, inactiveWindow);
            dimming && dimming->alpha() > 0) {
            dimming->setAlpha(255);
            setDerived(group, QPalette::Shadow, *dimming);
        }
    }
}

std::optional<QPalette> stylePalette(const QPalette& base, PaletteRoleSources* sources)
{
    const auto element = Quilt::Element::create();
    element->setType(ApplicationWindow);
    const auto style = Quilt::StyleRegistry::instance()->defaultStyle();
    if (!style) {
        return std::nullopt;
    }
    const auto rules = style->matches({ element });
    if (rules.isEmpty()) {
        return std::nullopt;
    }

    QPalette palette = base;
    applyStylePalette(style, palette, sources);
    // Only the heaviest rule counts, also when it sets no window colour.
    const auto windowColor = [](const auto& matched) -> std::optional<Quilt::Color> {
        const auto* properties = !matched.isEmpty() && matched.first() ? matched.first()->properties() : nullptr;
        if (properties && properties->background()) {
            return properties->background()->color();
        }
        return std::nullopt;
    };
    const auto setWindow = [&palette, sources](QPalette::ColorGroup group, const Quilt::Color& color) {
        palette.setBrush(group, QPalette::Window, QBrush(color.toQColor(), Qt::SolidPattern));
        if (sources) {
            for (const QPalette::ColorGroup each : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
                if (group == QPalette::All || group == each) {
                    sources->set(each, QPalette::Window, color);
                }
            }
        }
    };
    if (const auto color = windowColor(rules)) {
        setWindow(QPalette::All, *color);
    }
    // An inactive window is the same element with the hint "inactive".
    element->setHints({ QStringLiteral("inactive") });
    if (const auto color = windowColor(style->matches({ element }))) {
        setWindow(QPalette::Inactive, *color);
    }
    // A disabled window is the same element in the disabled state: the
    // disabled group carries the colour the style gives it, so that disabled
    // parts drawn in that colour take an application's own window colour.
    element->setHints({});
    element->setStates(Quilt::Element::State::Disabled);
    if (const auto color = windowColor(style->matches({ element }))) {
        setWindow(QPalette::Disabled, *color);
    }
    return palette;
}

ApplicationStylePalette::ApplicationStylePalette(const QPalette& base, QObject* parent)
    : QObject(parent)
    , m_base(base)
{ }

ApplicationStylePalette::~ApplicationStylePalette() = default;

bool ApplicationStylePalette::isStylePaletteInstalled()
{
    const auto installed = installedStylePalette();
    return installed && QGuiApplication::palette() == *installed;
}

bool ApplicationStylePalette::install(bool onlyUnlessOwn)
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The application palette belongs to the application's thread.
    if (!application || QThread::currentThread() != application->thread()) {
        return false;
    }
    application->removeEventFilter(this);
    application->installEventFilter(this);
    if (onlyUnlessOwn && QCoreApplication::testAttribute(Qt::AA_SetPalette) && !isStylePaletteInstalled()) {
        return false;
    }
    const auto palette = stylePalette(m_base);
    if (!palette) {
        return false;
    }
    setApplicationPalette(*palette);
    return true;
}

bool ApplicationStylePalette::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance() && !m_installing) {
        followPaletteChange();
    }
    return QObject::eventFilter(watched, event);
}

void ApplicationStylePalette::followPaletteChange()
{
    if (m_updatePending) {
        return;
    }
    // Later: colour providers drop what they resolved for the old palette in
    // filters of their own, which may run after this one.
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updatePending = false;
            // An application's own palette stays, but what the style paints
            // with its colours (as when the desktop's scheme changed) must
            // still be painted again.
            if (isStylePaletteInstalled()) {
                if (const auto palette = stylePalette(m_base); palette && !(*palette == QGuiApplication::palette())) {
                    // Sends another palette change, which finds the palette
                    // made here unchanged and stops.
                    setApplicationPalette(*palette);
                    // Qt keeps the pixmaps it made of icons under the
                    // palette's key: those of the palette replaced are never
                    // asked for again, and a desktop that switches schemes
                    // all week would pile them up.
                    QPixmapCache::clear();
                }
            }
            Q_EMIT followed();
        },
        Qt::QueuedConnection);
}

void ApplicationStylePalette::setApplicationPalette(const QPalette& palette)
{
    // Remembered before the change goes out, so that whoever follows it
    // finds the style's palette installed; the windows and items, which
    // hear of it last, meanwhile still have the palette replaced, and draw
    // as they will once they have the new one.
    PaletteSubstitution::publishedPaletteReplacing(QGuiApplication::palette());
    QCoreApplication::instance()->setProperty(InstalledPaletteProperty, QVariant::fromValue(palette));
    // The change this sends out is this palette itself, just made from the
    // rules' current colours: making it again would find it unchanged, at the
    // price of every query of the palette and of the widgets' elements. A
    // provider whose colours move meanwhile announces a change of its own.
    m_installing = true;
    QGuiApplication::setPalette(palette);
    m_installing = false;
    // What the application holds may differ from what was given (Qt fills in
    // what a palette leaves open).
    QCoreApplication::instance()->setProperty(InstalledPaletteProperty,
                                              QVariant::fromValue(QGuiApplication::palette()));
    PaletteSubstitution::publishedPaletteChanged();
}
