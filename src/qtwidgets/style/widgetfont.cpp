#include "style/widgetfont.h"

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
#include "style/quiltstyle.h"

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

namespace
{
constexpr char StyleFontProperty[] = "_quilt_style_font";
// A font of the application's that the style's filled in: the font as the
// application set it, and what the widget got.
constexpr char OwnFontProperty[] = "_quilt_own_font";
constexpr char FilledFontProperty[] = "_quilt_filled_font";

// A sample text, so that every element lays out and queries its text part.
const QString sample = QStringLiteral("x");

template<typename E, typename O> std::optional<QFont> fontOf(QuiltStyle* style, const QWidget* widget, O& option)
{
    // The rules' font also where the widget has a font of its own, which
    // it then fills where that leaves anything open. Read from the rules
    // alone: a text widget is polished before it is laid out or shown.
    const AbstractElement::RulesOnly rulesOnly;
    const E element(&option, style, widget);
    return element.ruleFont();
}

template<typename O> O optionFor(const QWidget* widget)
{
    O option;
    option.initFrom(widget);
    return option;
}

// Only widgets whose text the style draws and measures as one part (a tool
// box's page tab among them), and labels, which stand beside those: a
// container's font (a group box's bold title) would pass to its children.
std::optional<QFont> styleFontFor(QuiltStyle* style, const QWidget* widget)
{
    if (qobject_cast<const QPushButton*>(widget)) {
        auto option = optionFor<QStyleOptionButton>(widget);
        option.text = sample;
        return fontOf<ButtonElement>(style, widget, option);
    }
    // A tool box's page tab.
    if (widget->inherits("QToolBoxButton")) {
        auto option = optionFor<QStyleOptionToolBox>(widget);
        option.text = sample;
        return fontOf<ToolBoxTabElement>(style, widget, option);
    }
    if (qobject_cast<const QCheckBox*>(widget)) {
        auto option = optionFor<QStyleOptionButton>(widget);
        option.text = sample;
        return fontOf<CheckBoxElement>(style, widget, option);
    }
    if (qobject_cast<const QRadioButton*>(widget)) {
        auto option = optionFor<QStyleOptionButton>(widget);
        option.text = sample;
        return fontOf<RadioButtonElement>(style, widget, option);
    }
    if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
        auto option = optionFor<QStyleOptionToolButton>(widget);
        option.text = sample;
        option.toolButtonStyle = button->toolButtonStyle();
        return fontOf<ToolButtonElement>(style, widget, option);
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        auto option = optionFor<QStyleOptionComboBox>(widget);
        option.editable = box->isEditable();
        option.currentText = sample;
        return fontOf<ComboBoxElement>(style, widget, option);
    }
    if (qobject_cast<const QLineEdit*>(widget)) {
        // The field of a combo or spin box takes its box's font.
        const QObject* parent = widget->parent();
        if (parent && (parent->inherits("QComboBox") || parent->inherits("QAbstractSpinBox"))) {
            return std::nullopt;
        }
        auto option = optionFor<QStyleOptionFrame>(widget);
        return fontOf<LineEditElement>(style, widget, option);
    }
    if (qobject_cast<const QAbstractSpinBox*>(widget)) {
        auto option = optionFor<QStyleOptionSpinBox>(widget);
        return fontOf<SpinBoxElement>(style, widget, option);
    }
    if (qobject_cast<const QTabBar*>(widget)) {
        auto option = optionFor<QStyleOptionTab>(widget);
        option.text = sample;
        return fontOf<TabElement>(style, widget, option);
    }
    if (qobject_cast<const QMenu*>(widget)) {
        auto option = optionFor<QStyleOptionMenuItem>(widget);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = sample;
        // An action of no font of its own has its menu's, as QMenu sets it.
        option.font = widget->font();
        return fontOf<MenuItemElement>(style, widget, option);
    }
    if (qobject_cast<const QMenuBar*>(widget)) {
        auto option = optionFor<QStyleOptionMenuItem>(widget);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = sample;
        return fontOf<MenuBarItemElement>(style, widget, option);
    }
    if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
        auto option = optionFor<QStyleOptionHeader>(widget);
        option.orientation = header->orientation();
        option.text = sample;
        return fontOf<HeaderElement>(style, widget, option);
    }
    if (qobject_cast<const QLabel*>(widget)) {
        auto option = optionFor<QStyleOption>(widget);
        return fontOf<LabelElement>(style, widget, option);
    }
    if (qobject_cast<const QAbstractItemView*>(widget)) {
        // Its rows: the text the view measures in its own font.
        auto option = optionFor<QStyleOptionViewItem>(widget);
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = sample;
        // An item of no font of its own has its view's, as the view sets it.
        option.font = widget->font();
        return fontOf<ItemViewElement>(style, widget, option);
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
