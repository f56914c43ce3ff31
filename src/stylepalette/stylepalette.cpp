#include "stylepalette.h"

#include "element.h"
#include "elementquery.h"
#include "borderpropertygroup.h"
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
};

// With `inactiveWindow`, the chain sits in a window that carries the hint
// "inactive", as the elements of a widget or item in an inactive window do.
std::optional<QColor> resolvedColor(const std::shared_ptr<Quilt::Style>& style, const PaletteSource& source,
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
    if (!color) {
        return std::nullopt;
    }
    return color->toQColor();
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

std::optional<QPalette> installedPalette()
{
    const QVariant installed
        = QCoreApplication::instance() ? QCoreApplication::instance()->property(InstalledPaletteProperty) : QVariant();
    if (!installed.canConvert<QPalette>()) {
        return std::nullopt;
    }
    return installed.value<QPalette>();
}
} // namespace

void applyStylePalette(const std::shared_ptr<Quilt::Style>& style, QPalette& palette)
{
    using State = Quilt::Element::State;
    const QString TextField = QStringLiteral("TextField");
    const QString ItemViewItem = QStringLiteral("ItemViewItem");
    const QList<PaletteSource> sources {
        { QPalette::WindowText, { ApplicationWindow }, PaletteSource::Text },
        { QPalette::Base, { TextField }, PaletteSource::Background },
        { QPalette::Text, { TextField }, PaletteSource::Text },
        { QPalette::AlternateBase, { ItemViewItem + QStringLiteral(".alternating-colors") }, PaletteSource::Background },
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
    const PaletteSource selection { QPalette::Highlight, { TextField, QStringLiteral("Selection") },
                                    PaletteSource::Background };
    const PaletteSource selectedText { QPalette::HighlightedText, { TextField, QStringLiteral("Selection") },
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
    for (const auto& [group, states, inactiveWindow] : groups) {
        for (const PaletteSource& source : sources) {
            if (const auto color = resolvedColor(style, source, states, inactiveWindow)) {
                palette.setColor(group, source.role, *color);
            } else if (inactiveWindow) {
                palette.setColor(group, source.role, palette.color(QPalette::Active, source.role));
            }
        }
        // The accent is the selection's own colour, as item views show it.
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
        if (const auto ground = resolvedColor(style, selection, states, inactiveWindow)) {
            palette.setColor(group, QPalette::Highlight, *ground);
            if (const auto text = resolvedColor(style, selectedText, states, inactiveWindow)) {
                palette.setColor(group, QPalette::HighlightedText, *text);
            }
        }
        // Text that stands for missing text: the field's text, faded only so
        // far that dark text on a light field still reads at 4.5:1.
        QColor placeholder = palette.color(group, QPalette::Text);
        placeholder.setAlphaF(placeholder.alphaF() * 0.7f);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
        // Bevels as Qt derives them from a button colour.
        const QColor button = palette.color(group, QPalette::Button);
        palette.setColor(group, QPalette::Light, button.lighter(150));
        palette.setColor(group, QPalette::Midlight, button.lighter(125));
        palette.setColor(group, QPalette::Mid, button.darker(150));
        palette.setColor(group, QPalette::Dark, button.darker(200));
        palette.setColor(group, QPalette::Shadow, button.darker(300));
        const QColor ground = resolvedColor(style, window, states, inactiveWindow)
                                  .value_or(palette.color(group, QPalette::Window));
        if (const auto frame = resolvedColor(style, dialogFrame, states, inactiveWindow);
            frame && frame->alpha() == 255 && contrast(*frame, ground) > contrast(button.darker(200), ground)) {
            palette.setColor(group, QPalette::Dark, *frame);
        }
        if (auto dimming = resolvedColor(style, dialogDimming, states, inactiveWindow); dimming && dimming->alpha() > 0) {
            dimming->setAlpha(255);
            palette.setColor(group, QPalette::Shadow, *dimming);
        }
    }
}

std::optional<QPalette> stylePalette(const QPalette& base)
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
    applyStylePalette(style, palette);
    // Only the heaviest rule counts, also when it sets no window colour.
    const auto windowColor = [](const auto& matched) -> std::optional<QColor> {
        const auto* properties = !matched.isEmpty() && matched.first() ? matched.first()->properties() : nullptr;
        if (properties && properties->background()) {
            if (const auto color = properties->background()->color()) {
                return color->toQColor();
            }
        }
        return std::nullopt;
    };
    if (const auto color = windowColor(rules)) {
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(*color, Qt::SolidPattern));
    }
    // An inactive window is the same element with the hint "inactive".
    element->setHints({ QStringLiteral("inactive") });
    if (const auto color = windowColor(style->matches({ element }))) {
        palette.setBrush(QPalette::Inactive, QPalette::Window, QBrush(*color, Qt::SolidPattern));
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
    const auto installed = installedPalette();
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
    // finds the style's palette installed.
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
}
