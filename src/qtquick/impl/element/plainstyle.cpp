/*
 * Builds a built-in style in code, used when the registry offers no default style. Its colours are
 * custom colours that name the application palette through a provider registered under
 * paletteProvider. They are resolved each time a colour is needed, so a palette change reaches the
 * controls. Each rule is written as a Look, which properties() turns into property groups, and
 * add() inserts one rule per selector list. plainStyle builds the style once and keeps it;
 * defaultStyle prefers the registry's default style and otherwise returns the plain one.
 */
#include "element/plainstyle_p.h"

#include "alignmentpropertygroup.h"
#include "backgroundpropertygroup.h"
#include "borderpropertygroup.h"
#include "color.h"
#include "colorprovider.h"
#include "cornerpropertygroup.h"
#include "cornerspropertygroup.h"
#include "iconpropertygroup.h"
#include "layoutpropertygroup.h"
#include "linepropertygroup.h"
#include "selector.h"
#include "sizepropertygroup.h"
#include "style.h"
#include "stylepropertygroup.h"
#include "styleregistry.h"
#include "stylerule.h"
#include "textpropertygroup.h"

#include <QGuiApplication>
#include <QPalette>

#include <initializer_list>
#include <optional>

using namespace Qt::StringLiterals;

namespace Quilt::Quick
{
namespace
{
using Quilt::Color;
using Quilt::Element;
using Quilt::Selector;
using Quilt::SelectorType;
namespace Properties = Quilt::Properties;

// The provider of the plain style's colours: "<group> <role>" of the
// application palette, read whenever a colour is resolved, so the controls
// follow palette changes.
class PaletteColors : public Quilt::ColorProvider
{
public:
    // The arguments are [group, role], in the order palette() writes them. A wrong count or an
    // unknown role gives nullopt; e.g. {"active", "mid"} reads QPalette::Mid of the Active group.
    std::optional<Quilt::Rgba> resolveColor(const QStringList& arguments) override
    {
        if (arguments.size() != 2) {
            return std::nullopt;
        }
        // Only the exact text "disabled" selects the Disabled group; "active" and any other text
        // read the Active group.
        const QPalette::ColorGroup group = arguments[0] == "disabled"_L1 ? QPalette::Disabled : QPalette::Active;
        const auto role = roleNamed(arguments[1]);
        if (!role) {
            return std::nullopt;
        }
        // The palette is read at each resolution rather than cached, so the next resolution after
        // a palette change sees the new colours.
        const QColor color = QGuiApplication::palette().color(group, *role);
        // QColor's 0–255 channels each fit a quint8 unchanged.
        return Quilt::Rgba { quint8(color.red()), quint8(color.green()), quint8(color.blue()), quint8(color.alpha()) };
    }

private:
    // A linear search over the roles the rules use, compared exactly and with case, so the names
    // must be written in lower case.
    static std::optional<QPalette::ColorRole> roleNamed(const QString& name)
    {
        static const std::pair<QLatin1StringView, QPalette::ColorRole> roles[] = {
            { "window"_L1, QPalette::Window },
            { "windowtext"_L1, QPalette::WindowText },
            { "base"_L1, QPalette::Base },
            { "text"_L1, QPalette::Text },
            { "button"_L1, QPalette::Button },
            { "buttontext"_L1, QPalette::ButtonText },
            { "mid"_L1, QPalette::Mid },
            { "dark"_L1, QPalette::Dark },
            { "highlight"_L1, QPalette::Highlight },
            { "highlightedtext"_L1, QPalette::HighlightedText },
            { "tooltipbase"_L1, QPalette::ToolTipBase },
            { "tooltiptext"_L1, QPalette::ToolTipText },
            { "placeholdertext"_L1, QPalette::PlaceholderText },
        };
        for (const auto& [roleName, role] : roles) {
            if (name == roleName) {
                return role;
            }
        }
        return std::nullopt;
    }
};

// The same name is used to register the provider and in every palette colour; the two must agree,
// or no colour of the plain style resolves.
const QString paletteProvider = u"quilt-plain-palette"_s;

// The group comes first and the role second, matching arguments[0] and arguments[1] in
// resolveColor. The group defaults to "active".
Color palette(QLatin1StringView role, QLatin1StringView group = "active"_L1)
{
    return Color::custom(paletteProvider, { QString(group), QString(role) });
}

// Each selector holds a shared, immutable model of its kind and data.
template<SelectorType Kind, typename Data> Selector make(Data data)
{
    return Selector(std::make_shared<const Quilt::detail::SelectorPrivateModel<Kind, Data>>(std::move(data)));
}

Selector type(const char* name)
{
    return make<SelectorType::Type>(QString::fromLatin1(name));
}

Selector state(Element::State state)
{
    return make<SelectorType::State>(state);
}

Selector hint(const char* name)
{
    return make<SelectorType::Hint>(QString::fromLatin1(name));
}

// A descendant combinator without data; between two parts, as in type("ComboBox"), within(),
// type("Indicator"), it selects the later part inside the earlier.
Selector within()
{
    return make<SelectorType::Descendant>(Quilt::detail::Empty {});
}

// Where a part goes: its container, its alignment across and along, and its
// place among the parts aligned alike.
struct Place
{
    // Defaults: inside the content, at the start across, centred along, order 0. Place {}
    // therefore takes all of these.
    Properties::AlignmentContainer container = Properties::AlignmentContainer::Content;
    Properties::Alignment horizontal = Properties::Alignment::Start;
    Properties::Alignment vertical = Properties::Alignment::Center;
    int order = 0;
};

// What one rule of the plain style sets. Every member has an initialiser:
// a rule names only what it sets, and the compiler takes the rest as meant.
struct Look
{
    std::optional<Color> text {};
    std::optional<Color> background {};
    std::optional<Color> border {};
    // Used only when the rule sets a border colour; every side then gets this width, 1 unless the
    // rule says otherwise.
    double borderWidth = 1;
    std::optional<double> radius {};
    std::optional<double> width {};
    std::optional<double> height {};
    // Horizontal and vertical padding.
    std::optional<std::pair<double, double>> padding {};
    std::optional<double> spacing {};
    std::optional<Place> place {};
    std::optional<Place> textPlace {};
    std::optional<Place> iconPlace {};
    std::optional<QString> icon {};
    // The size of the icon an application gives the control by name or
    // source, which has no size of its own.
    std::optional<double> iconSize {};
};

std::unique_ptr<Properties::AlignmentPropertyGroup> alignment(const Place& place)
{
    auto group = std::make_unique<Properties::AlignmentPropertyGroup>();
    group->setContainer(place.container);
    group->setHorizontal(place.horizontal);
    group->setVertical(place.vertical);
    group->setOrder(place.order);
    return group;
}

// Creates a sub-group only for the members a rule sets, so a rule that sets just a background adds
// no text, icon, border, corner or layout group.
std::unique_ptr<Properties::StylePropertyGroup> properties(const Look& look)
{
    auto group = std::make_unique<Properties::StylePropertyGroup>();
    if (look.text || look.textPlace) {
        auto text = std::make_unique<Properties::TextPropertyGroup>();
        // The optional colour is passed as it stands, so it is empty when the rule gives only a
        // text place.
        text->setColor(look.text);
        if (look.textPlace) {
            text->setAlignment(alignment(*look.textPlace));
        }
        group->setText(std::move(text));
    }
    if (look.icon || look.iconPlace || look.iconSize) {
        auto icon = std::make_unique<Properties::IconPropertyGroup>();
        icon->setName(look.icon);
        // The icon gets a square size only with a name or a size; with a name alone it is 12, e.g.
        // the combo box arrow is 12×12, while a button's iconSize of 16 gives 16×16.
        if (look.icon || look.iconSize) {
            icon->setWidth(look.iconSize.value_or(12.0));
            icon->setHeight(look.iconSize.value_or(12.0));
        }
        if (look.iconPlace) {
            icon->setAlignment(alignment(*look.iconPlace));
        }
        group->setIcon(std::move(icon));
    }
    if (look.background) {
        auto background = std::make_unique<Properties::BackgroundPropertyGroup>();
        background->setColor(look.background);
        group->setBackground(std::move(background));
    }
    // A rule that sets a border colour writes all four sides in full, width and solid style
    // included, so the focused field's rule keeps a width of 1.
    if (look.border) {
        auto border = std::make_unique<Properties::BorderPropertyGroup>();
        // Each side needs a group of its own because the border takes ownership; the lambda makes
        // a new one for each of the four calls.
        const auto line = [&] {
            auto side = std::make_unique<Properties::LinePropertyGroup>();
            side->setSize(look.borderWidth);
            side->setColor(look.border);
            side->setStyle(Properties::LineStyle::Solid);
            return side;
        };
        border->setLeft(line());
        border->setRight(line());
        border->setTop(line());
        border->setBottom(line());
        group->setBorder(std::move(border));
    }
    if (look.radius) {
        auto corners = std::make_unique<Properties::CornersPropertyGroup>();
        // As for the border sides, each corner gets its own group with the same radius.
        const auto corner = [&] {
            auto one = std::make_unique<Properties::CornerPropertyGroup>();
            one->setRadius(look.radius);
            return one;
        };
        corners->setTopLeft(corner());
        corners->setTopRight(corner());
        corners->setBottomLeft(corner());
        corners->setBottomRight(corner());
        group->setCorners(std::move(corners));
    }
    // The layout group exists when any of its five members is set.
    if (look.width || look.height || look.padding || look.spacing || look.place) {
        auto layout = std::make_unique<Properties::LayoutPropertyGroup>();
        layout->setWidth(look.width);
        layout->setHeight(look.height);
        layout->setSpacing(look.spacing);
        if (look.padding) {
            auto padding = std::make_unique<Properties::SizePropertyGroup>();
            // The pair's first value goes to left and right, its second to top and bottom; e.g.
            // {8, 4} gives 8 at the sides and 4 above and below.
            padding->setLeft(look.padding->first);
            padding->setRight(look.padding->first);
            padding->setTop(look.padding->second);
            padding->setBottom(look.padding->second);
            layout->setPadding(std::move(padding));
        }
        if (look.place) {
            layout->setAlignment(alignment(*look.place));
        }
        group->setLayout(std::move(layout));
    }
    return group;
}

// One rule for each selector list, each with its own copy of the properties; e.g. {{ToolButton},
// {TabButton}} gives two rules with the same look. The selectors within one list together make a
// single selector.
void add(Quilt::Style& style, std::initializer_list<QList<Selector>> selectorLists, const Look& look)
{
    for (const QList<Selector>& selectors : selectorLists) {
        auto rule = Quilt::StyleRule::create();
        rule->setSelectors(Quilt::SelectorList(selectors));
        rule->setProperties(properties(look));
        style.insert(rule);
    }
}

// Frames where Qt's Basic style has them (buttons and fields), the palette's
// colours everywhere, and the parts that show a control's value (check
// marks, grooves, handles, tracks) in the selection colour.
void addRules(Quilt::Style& style)
{
    using S = Element::State;
    const Color frame = palette("mid"_L1);
    const Color selection = palette("highlight"_L1);

    // Gives every element the palette's window text colour; the rules for particular types below
    // set other colours.
    add(style, { { make<SelectorType::AnyElement>(Quilt::detail::Empty {}) } }, { .text = palette("windowtext"_L1) });
    add(style, { { make<SelectorType::AnyElement>(Quilt::detail::Empty {}), state(S::Disabled) } },
        { .text = palette("windowtext"_L1, "disabled"_L1) });

    // Buttons.
    using A = Properties::Alignment;
    // Centred across, with order 1 among the parts aligned alike; its other members keep Place's
    // defaults.
    const Place centred { .horizontal = A::Center, .order = 1 };
    // The four button types share one frame, background, padding and an icon 16 wide.
    for (const char* button : { "Button", "RoundButton", "DelayButton", "ComboBox" }) {
        add(style, { { type(button) } },
            { .text = palette("buttontext"_L1),
              .background = palette("button"_L1),
              .border = frame,
              .radius = 3,
              .padding = std::pair { 8.0, 4.0 },
              .spacing = 4,
              .textPlace = centred,
              .iconPlace = Place { .horizontal = A::Center },
              .iconSize = 16 });
        // The disabled text colour comes from the palette's Disabled group.
        add(style, { { type(button), state(S::Disabled) } }, { .text = palette("buttontext"_L1, "disabled"_L1) });
        // Two selector lists, so pressed and checked each get a rule with the mid colour.
        add(style, { { type(button), state(S::Pressed) }, { type(button), state(S::Checked) } },
            { .background = palette("mid"_L1) });
        // Disabled text on the pressed ground would not read.
        add(style, { { type(button), state(S::Checked), state(S::Disabled) } },
            { .background = palette("button"_L1, "disabled"_L1) });
    }
    // A round button stays round around an icon or a glyph alone.
    add(style, { { type("RoundButton") } }, { .radius = 1000, .padding = std::pair { 6.0, 6.0 } });
    // Tool and tab buttons get spacing and centred parts here, but no frame or background.
    add(style, { { type("ToolButton") }, { type("TabButton") } },
        { .padding = std::pair { 6.0, 4.0 },
          .spacing = 4,
          .textPlace = centred,
          .iconPlace = centred,
          .iconSize = 16 });
    // The mid background for a pressed or checked tool button and for a checked tab button.
    add(style,
        { { type("ToolButton"), state(S::Pressed) },
          { type("ToolButton"), state(S::Checked) },
          { type("TabButton"), state(S::Checked) } },
        { .background = palette("mid"_L1) });
    // A checked, disabled tool or tab button takes the disabled button colour instead of mid.
    add(style,
        { { type("ToolButton"), state(S::Checked), state(S::Disabled) },
          { type("TabButton"), state(S::Checked), state(S::Disabled) } },
        { .background = palette("button"_L1, "disabled"_L1) });
    // The combo box: its text at the start, an arrow at the end.
    add(style, { { type("ComboBox") } }, { .textPlace = Place {}, .iconPlace = Place {} });
    // The indicator inside a combo box is 12×12, placed at the end with order 2 and drawn with an
    // icon given by name.
    add(style, { { type("ComboBox"), within(), type("Indicator") } },
        { .width = 12,
          .height = 12,
          .place = Place { .horizontal = A::End, .order = 2 },
          .icon = u"arrow-down-symbolic"_s });

    // Fields.
    for (const char* field : { "TextField", "TextArea", "SearchField", "SpinBox" }) {
        // The four field types share the base colours, the frame, radius 2 and padding {6, 4}.
        add(style, { { type(field) } },
            { .text = palette("text"_L1),
              .background = palette("base"_L1),
              .border = frame,
              .radius = 2,
              .padding = std::pair { 6.0, 4.0 },
              .spacing = 4 });
        // Focus changes only the border colour; the width stays 1.
        add(style, { { type(field), state(S::ActiveFocus) } }, { .border = selection });
        add(style, { { type(field), state(S::Disabled) } },
            { .text = palette("text"_L1, "disabled"_L1), .background = palette("base"_L1, "disabled"_L1) });
    }
    // An extra rule that gives text fields alone a width of 160.
    add(style, { { type("TextField") } }, { .width = 160 });
    // Selects by the hint alone, so any element carrying the hint "placeholder" takes the
    // placeholder colour, whatever its type.
    add(style, { { hint("placeholder") } }, { .text = palette("placeholdertext"_L1) });
    add(style, { { hint("placeholder"), state(S::Disabled) } },
        { .text = palette("placeholdertext"_L1, "disabled"_L1) });
    // The spin box: its number at the start, minus and plus at the end.
    add(style, { { type("SpinBox") } }, { .width = 100, .place = Place {} });
    // Both spin box indicators share this framed button look at 16×18, placed at the end.
    add(style, { { type("SpinBox"), within(), type("Indicator") } },
        { .text = palette("buttontext"_L1),
          .background = palette("button"_L1),
          .border = frame,
          .radius = 2,
          .width = 16,
          .height = 18,
          .place = Place { .horizontal = A::End } });
    // Both buttons sit at the end; their orders, -1 and 1, keep them apart among the parts aligned
    // there.
    add(style, { { type("SpinBox"), within(), type("Indicator"), hint("decrease") } },
        { .place = Place { .horizontal = A::End, .order = -1 }, .icon = u"spinbox-decrease"_s });
    add(style, { { type("SpinBox"), within(), type("Indicator"), hint("increase") } },
        { .place = Place { .horizontal = A::End, .order = 1 }, .icon = u"spinbox-increase"_s });

    // Check boxes, radio buttons and switches: the box before the label, or
    // after it in a delegate.
    for (const char* toggle : { "CheckBox", "RadioButton", "Switch" }) {
        // For the toggles the text has order 2 and the box order 1.
        add(style, { { type(toggle) } },
            { .padding = std::pair { 4.0, 4.0 },
              .spacing = 6,
              .textPlace = Place { .order = 2 },
              .iconPlace = Place { .order = 1 } });
        // Place {} puts the box at the start inside the content.
        add(style, { { type(toggle), within(), type("Indicator") } }, { .place = Place {} });
    }
    for (const char* delegate : { "CheckDelegate", "RadioDelegate", "SwitchDelegate" }) {
        // Delegates keep the text at order 0 and move the indicator to the end with order 2.
        add(style, { { type(delegate) } },
            { .padding = std::pair { 8.0, 4.0 },
              .spacing = 6,
              .textPlace = Place { .order = 0 },
              .iconPlace = Place { .order = -1 } });
        add(style, { { type(delegate), within(), type("Indicator") } },
            { .place = Place { .horizontal = A::End, .order = 2 } });
    }
    for (const char* box : { "CheckBox", "CheckDelegate", "RadioButton", "RadioDelegate" }) {
        // Only RadioButton and RadioDelegate begin with 'R', so only they take the round ring;
        // radius 8 on a 16×16 box makes a circle.
        const bool radio = box[0] == 'R';
        // The unchecked box has a base background and a dark border.
        add(style, { { type(box), within(), type("Indicator") } },
            { .background = palette("base"_L1),
              .border = palette("dark"_L1),
              .radius = radio ? 8 : 2,
              .width = 16,
              .height = 16 });
        // A radio button's dot is the base inside a wide ring.
        add(style, { { type(box), state(S::Checked), within(), type("Indicator") } },
            radio ? Look { .border = selection, .borderWidth = 5 }
                  : Look { .background = selection, .border = selection });
        // Only the check types get the partially-checked look: a base background inside a border 4
        // wide in the selection colour.
        if (!radio) {
            add(style, { { type(box), hint("partially-checked"), within(), type("Indicator") } },
                { .background = palette("base"_L1), .border = selection, .borderWidth = 4 });
        }
    }

    // Switches: a track that fills when on, and a round handle.
    for (const char* toggle : { "Switch", "SwitchDelegate" }) {
        // The track's radius 9 is half its height of 18, so its ends are round; the handle below
        // is 18×18 with the same radius.
        add(style, { { type(toggle), within(), type("Indicator") } },
            { .background = palette("button"_L1),
              .border = palette("dark"_L1),
              .radius = 9,
              .width = 36,
              .height = 18 });
        // When checked, the track fills with the selection colour.
        add(style, { { type(toggle), state(S::Checked), within(), type("Indicator") } },
            { .background = selection, .border = selection });
        // The handle inside a switch has a base background and a dark border.
        add(style, { { type(toggle), within(), type("Handle") } },
            { .background = palette("base"_L1), .border = palette("dark"_L1), .radius = 9, .width = 18, .height = 18 });
    }

    // Sliders and progress bars: a groove, the part filled so far and a
    // handle.
    for (const char* range : { "Slider", "RangeSlider" }) {
        // The groove is the slider's own background; the hints below give it 4 across its
        // direction.
        add(style, { { type(range) } }, { .background = frame, .radius = 2 });
        // A horizontal slider's groove is 4 high, a vertical one's 4 wide.
        add(style, { { type(range), hint("horizontal") } }, { .height = 4 });
        add(style, { { type(range), hint("vertical") } }, { .width = 4 });
        // The filled part of the groove is drawn in the selection colour.
        add(style, { { type(range), within(), type("Fill") } }, { .background = selection, .radius = 2 });
        add(style, { { type(range), within(), type("Handle") } },
            { .background = palette("button"_L1),
              .border = palette("dark"_L1),
              .radius = 8,
              .width = 16,
              .height = 16 });
        // While the handle is pressed its background turns to the frame colour.
        add(style, { { type(range), within(), type("Handle"), state(S::Pressed) } }, { .background = frame });
    }
    // The progress bar is a framed base 8 high; its track inside shows the progress in the
    // selection colour.
    add(style, { { type("ProgressBar") } },
        { .background = palette("base"_L1), .border = frame, .radius = 2, .height = 8 });
    add(style, { { type("ProgressBar"), within(), type("Track") } }, { .background = selection, .radius = 2 });
    // Scroll bar and scroll indicator handles share one rule with radius 3 and a size of 6.
    add(style,
        { { type("ScrollBar"), within(), type("Handle") }, { type("ScrollIndicator"), within(), type("Handle") } },
        { .background = frame, .radius = 3, .width = 6, .height = 6 });

    // Windows and the panes in them.
    add(style,
        { { type("ApplicationWindow") }, { type("Pane") }, { type("Page") }, { type("ToolBar") }, { type("TabBar") } },
        { .background = palette("window"_L1) });

    // Frames, popups and tips.
    for (const char* framed : { "Frame", "GroupBox" }) {
        // Frames and group boxes get only the frame, radius 2 and padding of 8 on every side.
        add(style, { { type(framed) } }, { .border = frame, .radius = 2, .padding = std::pair { 8.0, 8.0 } });
    }
    for (const char* popup : { "Popup", "Menu", "Dialog", "Drawer" }) {
        // Popups, menus, dialogs and drawers take the window colour with the frame.
        add(style, { { type(popup) } }, { .background = palette("window"_L1), .border = frame });
    }
    // Menu items, item delegates and menu bar items share padding {8, 4} and spacing 12.
    add(style, { { type("MenuItem") }, { type("ItemDelegate") }, { type("MenuBarItem") } },
        { .padding = std::pair { 8.0, 4.0 }, .spacing = 12 });
    add(style, { { type("MenuBarItem"), state(S::Hovered) }, { type("MenuBarItem"), state(S::Pressed) } },
        { .text = palette("highlightedtext"_L1), .background = selection });
    add(style, { { type("MenuItem"), within(), type("Indicator") } },
        { .background = palette("base"_L1), .border = palette("dark"_L1), .radius = 2, .width = 14, .height = 14 });
    add(style, { { type("MenuItem"), state(S::Checked), within(), type("Indicator") } },
        { .background = selection, .border = selection });
    // A hovered menu item shows highlighted text on the selection colour, like a hovered menu bar
    // item.
    add(style, { { type("MenuItem"), state(S::Hovered) } },
        { .text = palette("highlightedtext"_L1), .background = selection });
    // Tooltips take the palette's tooltip colours with the frame.
    add(style, { { type("ToolTip") } },
        { .text = palette("tooltiptext"_L1),
          .background = palette("tooltipbase"_L1),
          .border = frame,
          .padding = std::pair { 6.0, 4.0 } });
    // The overlay's colour is fixed rather than taken from the palette.
    add(style, { { type("Overlay") } }, { .background = Color::rgba(0, 0, 0, 80) });
}
} // namespace

// Built on the first call and kept, so every later call returns the same shared style.
std::shared_ptr<Quilt::Style> plainStyle()
{
    // The provider is created and registered once for the process and never deleted, and always
    // before the rules that refer to it are built.
    static PaletteColors* provider = nullptr;
    static std::shared_ptr<Quilt::Style> style;
    // The style is built only while none is kept; once kept it is not rebuilt, and a palette
    // change needs no rebuild because colours are resolved on use.
    if (!style) {
        if (!provider) {
            provider = new PaletteColors;
            Quilt::ColorProvider::registerProvider(paletteProvider, provider);
        }
        style = Quilt::Style::create(std::filesystem::path(":/quilt/plain"), nullptr);
        addRules(*style);
    }
    return style;
}

void describeUnstyledFallback()
{
    Quilt::StyleRegistry::instance()->setUnstyledFallback(
        u"drawing Qt Quick controls plainly in the palette's colours instead"_s);
}

std::shared_ptr<Quilt::Style> defaultStyle()
{
    // The comma expression runs describeUnstyledFallback exactly once, at the first call, through
    // the static's initialisation.
    static const bool described = (describeUnstyledFallback(), true);
    Q_UNUSED(described)
    if (std::shared_ptr<Quilt::Style> style = Quilt::StyleRegistry::instance()->defaultStyle()) {
        return style;
    }
    return plainStyle();
}
} // namespace Quilt::Quick
