#pragma once

#include <string_view>

// The parts the widget style draws: for every element type it draws, the
// names that follow that type in the chains it asks the engine about and
// that change what is drawn. A style sheet's rule that puts any other name
// after one of these types reaches nothing a widget shows, however well it
// matches a query. The widget style's element classes are what this table
// describes (a part is theirs to draw); quilt-query reads it to say so of a
// rule, and a test keeps docs/widgets.md listing the same parts.
//
// Icons and texts are no parts: an element lays them out and draws them
// with its own rule's icon and text properties, so "Button Text" names
// nothing the widget style asks for.
namespace WidgetParts
{
struct Part
{
    std::string_view element;
    // Empty for an element without parts.
    std::string_view part;
    // Empty for a part drawn as the widget is drawn. Otherwise the part is
    // asked for but leaves the widget as it is: what it does instead, and
    // what draws in its place.
    std::string_view instead = {};
};

inline constexpr Part parts[] = {
    { "Button", "Indicator" },
    { "CheckBox", "Indicator" },
    { "RadioButton", "Indicator" },
    { "ComboBox", "Indicator" },
    { "ToolButton", "Indicator" },
    { "TextField", "LineEditIconSize" },
    { "TextField", "Selection" },
    { "SpinBox", "Indicator" },
    { "Slider", "Fill" },
    { "Slider", "Handle" },
    { "Slider", "TickMark" },
    { "Dial", "Handle" },
    { "Dial", "TickMark" },
    { "ScrollBar", "Handle" },
    { "ProgressBar", "Track" },
    { "ProgressBar", "Chunk",
      "it sizes the chunks Qt asks for (PM_ProgressBarChunkWidth) and draws only a chunk that an application draws "
      "itself (PE_IndicatorProgressChunk); a progress bar's fill is its Track" },
    { "GroupBox", {} },
    { "TabBar", "TabScrollButton" },
    { "TabButton", "CloseButton" },
    { "TabWidget", {} },
    { "ToolBox", "TabButton" },
    { "HeaderViewDelegate", "Indicator" },
    { "ItemViewItem", "CheckBox", "an item's check box is drawn as a check box of its own, from CheckBox Indicator" },
    { "TreeViewDelegate", "Indicator" },
    { "TreeViewDelegate", "Indentation" },
    { "Menu", "Frame", "a menu's frame is the border of the Menu rule itself" },
    { "MenuItem", "Indicator" },
    { "MenuItem", "CheckBox" },
    { "MenuItem", "RadioButton" },
    { "MenuItem", "ShortcutText" },
    { "MenuItem", "Arrow" },
    { "MenuItem", "MenuSeparator" },
    { "MenuBar", {} },
    { "MenuBarItem", {} },
    { "ToolBar", "Handle" },
    { "ToolBar", "Separator" },
    { "ToolBar", "Extension" },
    { "ToolBar", "Frame", "a tool bar's frame is the border of the ToolBar rule itself" },
    { "StatusBar", "Item" },
    { "DockWidget", "CloseButton" },
    { "DockWidget", "FloatButton" },
    { "TitleBar", "CloseButton" },
    { "TitleBar", "MinimizeButton" },
    { "TitleBar", "MaximizeButton" },
    { "TitleBar", "NormalButton" },
    { "TitleBar", "ShadeButton" },
    { "TitleBar", "HelpButton" },
    { "TitleBar", "SystemMenu" },
    { "Frame", {} },
    { "FocusFrame", {} },
    { "Label", {} },
    { "Splitter", {} },
    { "SizeGrip", {} },
    { "RubberBand", {} },
    { "ToolTip", {} },
    { "ScrollAreaCorner", {} },
};

// Names that may follow any element: Qt's small primitives, drawn under
// types of their own, and the sizes Qt asks for as numbers, each measured
// after the element of the widget that asks.
inline constexpr std::string_view anywhere[] = {
    "IndicatorArrowDown",      "IndicatorArrowLeft", "IndicatorArrowRight", "IndicatorArrowUp",
    "IndicatorButtonDropDown", "ListViewIconSize",   "IconViewIconSize",    "SmallIconSize",
    "LargeIconSize",           "MessageBoxIconSize", "TextCursorWidth",
};
} // namespace WidgetParts
