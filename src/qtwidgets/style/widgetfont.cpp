#include "style/widgetfont.h"

#include "elementnames.h"
#include "elements/buttonelement.h"
#include "elements/comboboxelement.h"
#include "elements/headerelement.h"
#include "elements/itemviewelement.h"
#include "elements/labelelement.h"
#include "elements/lineeditelement.h"
#include "elements/menubarelement.h"
#include "elements/menuitemelement.h"
#include "elements/spinboxelement.h"
#include "elements/tabelement.h"
#include "elements/toggleelement.h"
#include "elements/toolboxtabelement.h"
#include "elements/toolbuttonelement.h"
#include "properties/stylepropertygroup.h"
#include "properties/textpropertygroup.h"
#include "style.h"
#include "style/quiltstyle.h"
#include "styleregistry.h"
#include "stylerule.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QVariant>
#include <QVarLengthArray>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace
{
constexpr char StyleFontProperty[] = "_quilt_style_font";
// A font of the application's that the style's filled in: the font as the
// application set it, and what the widget got.
constexpr char OwnFontProperty[] = "_quilt_own_font";
constexpr char FilledFontProperty[] = "_quilt_filled_font";

// A sample text, so that every element lays out and queries its text part.
const QString sample = QStringLiteral("x");

// Whether any rule of the default style may give a font to an element of
// type `subject` (the last of its chain), whatever its ancestors and states.
// An element whose class gives no hints of its own carries none but
// "changed", so a rule that asks for another hint does not reach it. Most
// widgets polished ask for a font that no rule gives: making an element
// only to learn so costs more than the rest of their polish.
bool fontRulesReach(const QString& subject, bool ownHints)
{
    struct Reach
    {
        // The type and hint tests of a rule's last compound, all of which
        // must pass: a rule that names no type there may reach any.
        QVarLengthArray<Quilt::Selector, 1> typeTests;
        QVarLengthArray<Quilt::Selector, 1> hintTests;
        std::shared_ptr<Quilt::StyleRule> rule;
    };
    struct Index
    {
        const Quilt::Style* style = nullptr;
        std::weak_ptr<Quilt::Style> alive;
        // Shares the style's list until the style changes its rules.
        QList<std::shared_ptr<Quilt::StyleRule>> rules;
        std::vector<Reach> reaches;
        QHash<std::pair<QString, bool>, bool> answers;
    };
    static Index index;

    const std::shared_ptr<Quilt::Style> style = Quilt::StyleRegistry::instance()->defaultStyle();
    if (!style) {
        return false;
    }
    QList<std::shared_ptr<Quilt::StyleRule>> rules = style->rules();
    if (index.style != style.get() || index.alive.expired() || index.rules.constData() != rules.constData()
        || index.rules.size() != rules.size()) {
        index = Index();
        index.style = style.get();
        index.alive = style;
        index.reaches.reserve(rules.size());
        for (const std::shared_ptr<Quilt::StyleRule>& rule : std::as_const(rules)) {
            const Quilt::SelectorList selectors = rule->selectors();
            Reach reach;
            bool valid = true;
            for (qsizetype i = selectors.size() - 1; i >= 0 && !selectors.at(i).isCombinator(); --i) {
                const Quilt::Selector& test = selectors.at(i);
                valid = valid && test.isValid();
                if (test.type() == Quilt::SelectorType::Type) {
                    reach.typeTests.append(test);
                } else if (test.type() == Quilt::SelectorType::Hint) {
                    reach.hintTests.append(test);
                }
            }
            // A rule with an invalid test never matches.
            if (valid) {
                reach.rule = rule;
                index.reaches.push_back(std::move(reach));
            }
        }
        index.rules = std::move(rules);
    }
    const std::pair<QString, bool> question(subject, ownHints);
    if (const auto known = index.answers.constFind(question); known != index.answers.cend()) {
        return *known;
    }
    const std::shared_ptr<Quilt::Element> probe = Quilt::Element::create();
    probe->setType(subject);
    probe->setHints({ QStringLiteral("changed") });
    const auto pass = [&](const auto& tests) {
        return std::all_of(tests.cbegin(), tests.cend(),
                           [&](const Quilt::Selector& test) { return test.matches(probe.get()); });
    };
    bool reached = false;
    for (const Reach& reach : index.reaches) {
        if (!pass(reach.typeTests) || (!ownHints && !pass(reach.hintTests))) {
            continue;
        }
        // Made only for the rules that may reach the type: a style restored
        // from its cache makes a rule's values on first use.
        const Quilt::Properties::StylePropertyGroup* group = reach.rule->properties();
        const auto* text = group ? group->text() : nullptr;
        if (text && text->font()) {
            reached = true;
            break;
        }
    }
    index.answers.insert(question, reached);
    return reached;
}

// `subject` is the type that the chain the element reads its font from ends
// in; `fill` sets what the element reads of its option beyond initFrom().
template<typename E, typename O, typename Fill>
std::optional<QFont> fontOf(QuiltStyle* style, const QWidget* widget, const QString& subject, Fill fill)
{
    // Whether the class, or a base between it and AbstractElement, gives
    // hints of its own.
    constexpr bool ownHints = !std::is_same_v<decltype(&E::hints), decltype(&AbstractElement::hints)>;
    if (!fontRulesReach(subject, ownHints)) {
        return std::nullopt;
    }
    O option;
    option.initFrom(widget);
    fill(option);
    // The rules' font also where the widget has a font of its own, which
    // it then fills where that leaves anything open. Read from the rules
    // alone: a text widget is polished before it is laid out or shown.
    const AbstractElement::RulesOnly rulesOnly;
    const E element(&option, style, widget);
    return element.ruleFont();
}

// Only widgets whose text the style draws and measures as one part (a tool
// box's page tab among them), and labels, which stand beside those: a
// container's font (a group box's bold title) would pass to its children.
// Each names the type its font's chain ends in, and fills in what its
// element reads of the option.
std::optional<QFont> styleFontFor(QuiltStyle* style, const QWidget* widget)
{
    if (qobject_cast<const QPushButton*>(widget)) {
        return fontOf<ButtonElement, QStyleOptionButton>(style, widget, ElementNames::Button,
                                                         [](auto& option) { option.text = sample; });
    }
    // A tool box's page tab.
    if (widget->inherits("QToolBoxButton")) {
        return fontOf<ToolBoxTabElement, QStyleOptionToolBox>(style, widget, ElementNames::TabButton,
                                                              [](auto& option) { option.text = sample; });
    }
    if (qobject_cast<const QCheckBox*>(widget)) {
        return fontOf<CheckBoxElement, QStyleOptionButton>(style, widget, ElementNames::CheckBox,
                                                           [](auto& option) { option.text = sample; });
    }
    if (qobject_cast<const QRadioButton*>(widget)) {
        return fontOf<RadioButtonElement, QStyleOptionButton>(style, widget, ElementNames::RadioButton,
                                                              [](auto& option) { option.text = sample; });
    }
    if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
        return fontOf<ToolButtonElement, QStyleOptionToolButton>(style, widget, ElementNames::ToolButton,
                                                                 [button](auto& option) {
                                                                     option.text = sample;
                                                                     option.toolButtonStyle = button->toolButtonStyle();
                                                                 });
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        return fontOf<ComboBoxElement, QStyleOptionComboBox>(style, widget, ElementNames::ComboBox,
                                                             [box](auto& option) {
                                                                 option.editable = box->isEditable();
                                                                 option.currentText = sample;
                                                             });
    }
    if (qobject_cast<const QLineEdit*>(widget)) {
        // The field of a combo or spin box takes its box's font.
        const QObject* parent = widget->parent();
        if (parent && (parent->inherits("QComboBox") || parent->inherits("QAbstractSpinBox"))) {
            return std::nullopt;
        }
        return fontOf<LineEditElement, QStyleOptionFrame>(style, widget, ElementNames::TextField, [](auto&) { });
    }
    if (qobject_cast<const QAbstractSpinBox*>(widget)) {
        return fontOf<SpinBoxElement, QStyleOptionSpinBox>(style, widget, ElementNames::SpinBox, [](auto&) { });
    }
    if (qobject_cast<const QTabBar*>(widget)) {
        return fontOf<TabElement, QStyleOptionTab>(style, widget, ElementNames::TabButton,
                                                   [](auto& option) { option.text = sample; });
    }
    if (qobject_cast<const QMenu*>(widget)) {
        return fontOf<MenuItemElement, QStyleOptionMenuItem>(style, widget, ElementNames::MenuItem,
                                                             [widget](auto& option) {
                                                                 option.menuItemType = QStyleOptionMenuItem::Normal;
                                                                 option.text = sample;
                                                                 // An action of no font of its own has its
                                                                 // menu's, as QMenu sets it.
                                                                 option.font = widget->font();
                                                             });
    }
    if (qobject_cast<const QMenuBar*>(widget)) {
        return fontOf<MenuBarItemElement, QStyleOptionMenuItem>(style, widget, ElementNames::MenuBarItem,
                                                                [](auto& option) {
                                                                    option.menuItemType = QStyleOptionMenuItem::Normal;
                                                                    option.text = sample;
                                                                });
    }
    if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
        return fontOf<HeaderElement, QStyleOptionHeader>(style, widget, ElementNames::HeaderViewDelegate,
                                                         [header](auto& option) {
                                                             option.orientation = header->orientation();
                                                             option.text = sample;
                                                         });
    }
    if (qobject_cast<const QLabel*>(widget)) {
        return fontOf<LabelElement, QStyleOption>(style, widget, ElementNames::Label, [](auto&) { });
    }
    if (qobject_cast<const QAbstractItemView*>(widget)) {
        // Its rows: the text the view measures in its own font.
        return fontOf<ItemViewElement, QStyleOptionViewItem>(style, widget, ElementNames::ItemViewItem,
                                                             [widget](auto& option) {
                                                                 option.features = QStyleOptionViewItem::HasDisplay;
                                                                 option.text = sample;
                                                                 // An item of no font of its own has its
                                                                 // view's, as the view sets it.
                                                                 option.font = widget->font();
                                                             });
    }
    return std::nullopt;
}

std::optional<QFont> polishedFont(const QWidget* widget)
{
    // Reading a property by name first searches every property the class
    // declares; asked on every polish and every text a widget with a font
    // draws, the dynamic ones are looked at first.
    if (!widget->dynamicPropertyNames().contains(QByteArrayView(StyleFontProperty))) {
        return std::nullopt;
    }
    const QVariant own = widget->property(StyleFontProperty);
    if (!own.isValid()) {
        return std::nullopt;
    }
    return own.value<QFont>();
}

// Gives the widget back the font the application set, where it still has
// what the style made of it.
void unfillOwnFont(QWidget* widget)
{
    const QVariant filled = widget->property(FilledFontProperty);
    if (!filled.isValid()) {
        return;
    }
    const QFont own = widget->property(OwnFontProperty).value<QFont>();
    widget->setProperty(FilledFontProperty, QVariant());
    widget->setProperty(OwnFontProperty, QVariant());
    if (filled.value<QFont>() == widget->font()) {
        widget->setFont(own);
    }
}

// A font the application set may name only some of its properties, as a
// form does that sets only the weight of the fields in a bold group box:
// the style's font fills what it leaves open, as it fills a widget that has
// no font at all, so that those fields stand level with the buttons beside
// them. What the application named stays.
void fillOwnFont(QuiltStyle* style, QWidget* widget)
{
    const QVariant filled = widget->property(FilledFontProperty);
    const bool unchanged = filled.isValid() && filled.value<QFont>() == widget->font();
    const QFont own = unchanged ? widget->property(OwnFontProperty).value<QFont>() : widget->font();
    const std::optional<QFont> font = styleFontFor(style, widget);
    if (!font || (font->resolveMask() & ~own.resolveMask()) == 0) {
        unfillOwnFont(widget);
        return;
    }
    // Resolving keeps the mask of the application's font: the filled
    // properties count as set too, else the widget takes them from its
    // parent again.
    QFont whole = own.resolve(*font);
    whole.setResolveMask(own.resolveMask() | font->resolveMask());
    widget->setFont(whole);
    widget->setProperty(OwnFontProperty, QVariant::fromValue(own));
    widget->setProperty(FilledFontProperty, QVariant::fromValue(widget->font()));
}
} // namespace

void polishWidgetFont(QuiltStyle* style, QWidget* widget)
{
    const std::optional<QFont> before = polishedFont(widget);
    // Set by the application before this style came, or since the last
    // polish (its own or its style sheet's): it stays.
    if (widget->testAttribute(Qt::WA_SetFont) && (!before || *before != widget->font())) {
        if (before) {
            widget->setProperty(StyleFontProperty, QVariant());
        }
        fillOwnFont(style, widget);
        return;
    }
    const std::optional<QFont> font = styleFontFor(style, widget);
    if (!font) {
        if (before) {
            unpolishWidgetFont(widget);
        }
        return;
    }
    widget->setFont(*font);
    // What the widget ended up with, the style's font resolved over the
    // inherited one, is what tells it from a font set later.
    widget->setProperty(StyleFontProperty, QVariant::fromValue(widget->font()));
}

void unpolishWidgetFont(QWidget* widget)
{
    unfillOwnFont(widget);
    const std::optional<QFont> before = polishedFont(widget);
    if (!before) {
        return;
    }
    widget->setProperty(StyleFontProperty, QVariant());
    if (*before == widget->font()) {
        widget->setFont(QFont());
        widget->setAttribute(Qt::WA_SetFont, false);
    }
}

bool keepsOwnFont(const QWidget* widget)
{
    // Asked on every text drawn: most widgets have no font of their own.
    if (!widget || !(widget->testAttribute(Qt::WA_SetFont) || widget->testAttribute(Qt::WA_StyleSheet))) {
        return false;
    }
    if (const std::optional<QFont> own = polishedFont(widget)) {
        return *own != widget->font();
    }
    return widget->testAttribute(Qt::WA_SetFont);
}
