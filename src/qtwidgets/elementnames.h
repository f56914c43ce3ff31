/*
 * Lists every element name once as an X-macro: QUILT_ELEMENT_NAMES takes a macro X and applies it
 * to each identifier in turn. One list therefore yields both the extern declarations below and the
 * definitions in elementnames.cpp. A new name needs only one X(Name) line here, and it must be a
 * valid C++ identifier, because it becomes both the constant's name and, stringified, its value. A
 * name listed twice fails to compile as a redefinition. The comment groups are for reading only;
 * entry order sets only the order of declaration and of initialisation within elementnames.cpp.
 */
#pragma once

#include <QString>

// The names the widget style gives its elements. Style sheets select on them,
// so every element type, part and metric name is spelled in this list and
// nowhere else, each constant holding exactly its own name. They are defined
// in elementnames.cpp: inline variables here would give every including file
// its own guarded initialiser to run at the plug-in's load.
#define QUILT_ELEMENT_NAMES(X)                                                                                         \
    /* Element types: ancestors, the elements' own types and their parts. */                                           \
    X(ApplicationWindow)                                                                                               \
    X(Arrow)                                                                                                           \
    X(Button)                                                                                                          \
    X(CheckBox)                                                                                                        \
    X(CloseButton)                                                                                                     \
    X(ComboBox)                                                                                                        \
    X(Dial)                                                                                                            \
    X(Dialog)                                                                                                          \
    X(DialogButtonBox)                                                                                                 \
    X(Dock)                                                                                                            \
    X(DockWidget)                                                                                                      \
    X(Extension)                                                                                                       \
    X(FloatButton)                                                                                                     \
    X(FocusFrame)                                                                                                      \
    X(Frame)                                                                                                           \
    X(GraphicsItem)                                                                                                    \
    X(GraphicsView)                                                                                                    \
    X(GroupBox)                                                                                                        \
    X(Handle)                                                                                                          \
    X(HeaderView)                                                                                                      \
    X(HeaderViewDelegate)                                                                                              \
    X(HelpButton)                                                                                                      \
    X(Icon)                                                                                                            \
    X(Indicator)                                                                                                       \
    X(Item)                                                                                                            \
    X(ItemViewItem)                                                                                                    \
    X(ItemViewRow)                                                                                                     \
    X(KeySequenceEdit)                                                                                                 \
    X(Column)                                                                                                          \
    X(ListView)                                                                                                        \
    X(MaximizeButton)                                                                                                  \
    X(MdiSubWindow)                                                                                                    \
    X(Menu)                                                                                                            \
    X(MenuBar)                                                                                                         \
    X(MenuItem)                                                                                                        \
    X(Popup)                                                                                                           \
    X(MenuBarItem)                                                                                                     \
    X(MenuSeparator)                                                                                                   \
    X(MinimizeButton)                                                                                                  \
    X(NormalButton)                                                                                                    \
    X(Panel)                                                                                                           \
    X(ProgressBar)                                                                                                     \
    X(RadioButton)                                                                                                     \
    X(RubberBand)                                                                                                      \
    X(ScrollArea)                                                                                                      \
    X(ScrollAreaCorner)                                                                                                \
    X(ScrollBar)                                                                                                       \
    X(Separator)                                                                                                       \
    X(TableView)                                                                                                       \
    X(TitledSeparator)                                                                                                 \
    X(ShadeButton)                                                                                                     \
    X(ShortcutText)                                                                                                    \
    X(SizeGrip)                                                                                                        \
    X(Slider)                                                                                                          \
    X(SpinBox)                                                                                                         \
    X(Splitter)                                                                                                        \
    X(SplitterHandle)                                                                                                  \
    X(StatusBar)                                                                                                       \
    X(SystemMenu)                                                                                                      \
    X(TabButton)                                                                                                       \
    X(TabBar)                                                                                                          \
    X(TabScrollButton)                                                                                                 \
    X(TabWidget)                                                                                                       \
    X(Text)                                                                                                            \
    X(TextField)                                                                                                       \
    X(TextArea)                                                                                                        \
    X(TickMark)                                                                                                        \
    X(TitleBar)                                                                                                        \
    X(ToolBar)                                                                                                         \
    X(ToolBox)                                                                                                         \
    X(ToolButton)                                                                                                      \
    X(ToolTip)                                                                                                         \
    X(Track)                                                                                                           \
    X(Chunk)                                                                                                           \
    X(TreeView)                                                                                                        \
    X(TreeViewDelegate)                                                                                                \
    X(Widget)                                                                                                          \
    X(Label)                                                                                                           \
    X(Fill)                                                                                                            \
    /* The types under which the indicator primitives are drawn. */                                                    \
    X(IndicatorArrowDown)                                                                                              \
    X(IndicatorArrowLeft)                                                                                              \
    X(IndicatorArrowRight)                                                                                             \
    X(IndicatorArrowUp)                                                                                                \
    X(IndicatorBranch)                                                                                                 \
    X(IndicatorButtonDropDown)                                                                                         \
    X(IndicatorProgressChunk)                                                                                          \
    X(IndicatorTabClose)                                                                                               \
    X(IndicatorToolBarHandle)                                                                                          \
    X(IndicatorToolBarSeparator)                                                                                       \
    /* Parts whose laid-out size gives a pixel metric. */                                                              \
    X(ButtonIconSize)                                                                                                  \
    X(HeaderDefaultSectionSize)                                                                                        \
    X(HeaderMarkSize)                                                                                                  \
    X(IconViewIconSize)                                                                                                \
    X(Indentation)                                                                                                     \
    X(LargeIconSize)                                                                                                   \
    X(LineEditIconSize)                                                                                                \
    X(ListViewIconSize)                                                                                                \
    X(MessageBoxIconSize)                                                                                              \
    X(ProgressBarChunkWidth)                                                                                           \
    X(SizeGripSize)                                                                                                    \
    X(SmallIconSize)                                                                                                   \
    X(TabBarIconSize)                                                                                                  \
    X(TextCursorWidth)                                                                                                 \
    X(ToolBarIconSize)

namespace ElementNames
{
// Turns each entry into an extern declaration at namespace scope, for example X(Button) becomes
// extern const QString Button;, so including files can use ElementNames::Button without defining
// it. The macro is undefined right after use, so its name does not leak into files that include
// this header and the list can be expanded again elsewhere with another X.
#define QUILT_DECLARE_ELEMENT_NAME(name) extern const QString name;
// Declarations and definitions expand the same list, so every name declared here has its
// definition in elementnames.cpp and the two cannot drift apart.
QUILT_ELEMENT_NAMES(QUILT_DECLARE_ELEMENT_NAME)
#undef QUILT_DECLARE_ELEMENT_NAME
} // namespace ElementNames
