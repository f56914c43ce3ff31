/*
 * Knows the element type names that selectors may use and explains why a selector can never apply.
 * isKnownElementType compares a name case-insensitively against a fixed list, which is lowered
 * once into a set on first use. whySelectorNeverApplies walks a selector's parts in order. It
 * returns a sentence for the first part that can match nothing: an unknown type, a pseudo-element,
 * a functional pseudo-class or a sibling combinator. Otherwise it returns an empty string, which
 * the loader takes as nothing to report. The messages name the offending part so that the author
 * can find it in the sheet.
 */
#include "elementvocabulary.h"

#include <QSet>
#include <QString>

#include <array>

using namespace Qt::StringLiterals;

namespace Quilt::Css
{
namespace
{
// Kept in step with the front ends by a test that reads their names.
constexpr std::array knownTypes { "ApplicationWindow"_L1,
                                  "Arrow"_L1,
                                  "BusyIndicator"_L1,
                                  "Button"_L1,
                                  "ButtonIconSize"_L1,
                                  "CheckBox"_L1,
                                  "CheckDelegate"_L1,
                                  "Chunk"_L1,
                                  "ClearIndicator"_L1,
                                  "CloseButton"_L1,
                                  "Column"_L1,
                                  "ComboBox"_L1,
                                  "DayOfWeekRow"_L1,
                                  "DelayButton"_L1,
                                  "Dial"_L1,
                                  "Dialog"_L1,
                                  "DialogButtonBox"_L1,
                                  "Dock"_L1,
                                  "DockWidget"_L1,
                                  "Drawer"_L1,
                                  "Extension"_L1,
                                  "Fill"_L1,
                                  "FloatButton"_L1,
                                  "FocusFrame"_L1,
                                  "Frame"_L1,
                                  "GraphicsItem"_L1,
                                  "GraphicsView"_L1,
                                  "GroupBox"_L1,
                                  "Handle"_L1,
                                  "Header"_L1,
                                  "HeaderDefaultSectionSize"_L1,
                                  "HeaderMarkSize"_L1,
                                  "HeaderView"_L1,
                                  "HeaderViewDelegate"_L1,
                                  "HelpButton"_L1,
                                  "Icon"_L1,
                                  "IconViewIconSize"_L1,
                                  "Indentation"_L1,
                                  "Indicator"_L1,
                                  "IndicatorArrowDown"_L1,
                                  "IndicatorArrowLeft"_L1,
                                  "IndicatorArrowRight"_L1,
                                  "IndicatorArrowUp"_L1,
                                  "IndicatorBranch"_L1,
                                  "IndicatorButtonDropDown"_L1,
                                  "IndicatorProgressChunk"_L1,
                                  "IndicatorTabClose"_L1,
                                  "IndicatorToolBarHandle"_L1,
                                  "IndicatorToolBarSeparator"_L1,
                                  "Item"_L1,
                                  "ItemDelegate"_L1,
                                  "ItemViewItem"_L1,
                                  "ItemViewRow"_L1,
                                  "KeySequenceEdit"_L1,
                                  "Label"_L1,
                                  "LargeIconSize"_L1,
                                  "LineEditIconSize"_L1,
                                  "Link"_L1,
                                  "ListView"_L1,
                                  "ListViewIconSize"_L1,
                                  "MaximizeButton"_L1,
                                  "MdiSubWindow"_L1,
                                  "Menu"_L1,
                                  "MenuBar"_L1,
                                  "MenuBarItem"_L1,
                                  "MenuItem"_L1,
                                  "MenuSeparator"_L1,
                                  "MessageBoxIconSize"_L1,
                                  "MinimizeButton"_L1,
                                  "MonthGrid"_L1,
                                  "NormalButton"_L1,
                                  "Overlay"_L1,
                                  "Page"_L1,
                                  "PageIndicator"_L1,
                                  "PageIndicatorDelegate"_L1,
                                  "Pane"_L1,
                                  "Panel"_L1,
                                  "Popup"_L1,
                                  "ProgressBar"_L1,
                                  "ProgressBarChunkWidth"_L1,
                                  "RadioButton"_L1,
                                  "RadioDelegate"_L1,
                                  "RangeSlider"_L1,
                                  "RoundButton"_L1,
                                  "RubberBand"_L1,
                                  "ScrollArea"_L1,
                                  "ScrollAreaCorner"_L1,
                                  "ScrollBar"_L1,
                                  "ScrollIndicator"_L1,
                                  "ScrollView"_L1,
                                  "SearchField"_L1,
                                  "SearchIndicator"_L1,
                                  "Selection"_L1,
                                  "SelectionRectangle"_L1,
                                  "SelectionRectangleHandle"_L1,
                                  "Separator"_L1,
                                  "ShadeButton"_L1,
                                  "ShortcutText"_L1,
                                  "SizeGrip"_L1,
                                  "SizeGripSize"_L1,
                                  "Slider"_L1,
                                  "SmallIconSize"_L1,
                                  "SpinBox"_L1,
                                  "Splitter"_L1,
                                  "SplitterHandle"_L1,
                                  "SplitView"_L1,
                                  "StackView"_L1,
                                  "StatusBar"_L1,
                                  "SwipeDelegate"_L1,
                                  "SwipeView"_L1,
                                  "Switch"_L1,
                                  "SwitchDelegate"_L1,
                                  "SystemMenu"_L1,
                                  "TabBar"_L1,
                                  "TabBarHighlight"_L1,
                                  "TabBarIconSize"_L1,
                                  "TabButton"_L1,
                                  "TableView"_L1,
                                  "TableViewDelegate"_L1,
                                  "TabScrollButton"_L1,
                                  "TabWidget"_L1,
                                  "Text"_L1,
                                  "TextArea"_L1,
                                  "TextCursorWidth"_L1,
                                  "TextField"_L1,
                                  "TickMark"_L1,
                                  "TitleBar"_L1,
                                  "TitledSeparator"_L1,
                                  "ToolBar"_L1,
                                  "ToolBarIconSize"_L1,
                                  "ToolBox"_L1,
                                  "ToolButton"_L1,
                                  "ToolSeparator"_L1,
                                  "ToolTip"_L1,
                                  "Track"_L1,
                                  "TreeView"_L1,
                                  "TreeViewDelegate"_L1,
                                  "Tumbler"_L1,
                                  "WeekNumberColumn"_L1,
                                  "Widget"_L1,
                                  "Window"_L1 };
} // namespace

// Case does not matter: "slider", "Slider" and "SLIDER" all count as the known type Slider, while
// a name outside the list, such as "PushButton", does not. An empty name is never known.
bool isKnownElementType(QStringView type)
{
    // The lambda runs once, on the first call, and the static initialisation is thread-safe in
    // C++11 and later, so the set is built a single time even with concurrent callers.
    static const QSet<QString> lowered = [] {
        QSet<QString> names;
        for (QLatin1StringView name : knownTypes) {
            // Each name is lowered once here, so a lookup needs to lower only the queried name.
            names.insert(QString(name).toLower());
        }
        return names;
    }();
    // Each lookup lowers a copy of the queried name, so the caller's string is left as it was.
    return lowered.contains(type.toString().toLower());
}

// Only the first offending part is reported: for "Foo::bar" the unknown type Foo is named, and the
// pseudo-element after it is not examined.
QString whySelectorNeverApplies(const std::vector<cssparser::SelectorPart>& parts)
{
    using Kind = cssparser::SelectorKind;
    for (const cssparser::SelectorPart& part : parts) {
        const std::string* text = part.value.text();
        // A part without text gives an empty name; a type part with it is then reported as the
        // unknown type "".
        const QString name = text ? QString::fromStdString(*text) : QString();
        // Only these kinds can make a selector match nothing; every other kind passes, and the
        // walk continues to the next part.
        switch (part.kind) {
        case Kind::Type:
            // An unknown type ends the walk at once, because no element can carry it, whatever the
            // rest of the selector says.
            if (!isKnownElementType(name)) {
                return QStringLiteral("no element has the type \"%1\" (the names are in widgets.md and "
                                      "quick-controls.md)")
                    .arg(name);
            }
            break;
        // Reported no matter what the name is, because no pseudo-element matches; the part's value
        // "handle" is shown as "::handle".
        case Kind::PseudoElement:
            return QStringLiteral("a pseudo-element (\"::%1\") matches nothing: a part is an element of its own, "
                                  "selected as in \"Slider Handle\"")
                .arg(name);
        // Any functional pseudo-class is refused, whatever its name or arguments, and the message
        // shows only its name, followed by "(...)".
        case Kind::FunctionalPseudoClass:
            return QStringLiteral("a functional pseudo-class (\":%1(...)\") matches nothing").arg(name);
        // Both sibling combinators share one message; a combinator carries no name to show.
        case Kind::NextSibling:
        case Kind::SubsequentSibling:
            return QStringLiteral("the sibling combinators \"+\" and \"~\" match nothing");
        default:
            break;
        }
    }
    // An empty string means that no part ruled the selector out, so the loader reports nothing for
    // the rule.
    return QString();
}
} // namespace Quilt::Css
