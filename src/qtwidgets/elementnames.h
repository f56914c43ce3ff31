#pragma once

#include <QString>

// The names the widget style gives its elements. Style sheets select on them,
// so every element type, part and metric name is spelled here and nowhere
// else; each constant holds exactly its own name. They are made once, in
// elementnames.cpp: as inline variables every file that includes this one
// made them again at the plug-in's load, behind a guard each.
namespace ElementNames
{
// Element types: ancestors, the elements' own types and their parts.
extern const QString ApplicationWindow;
extern const QString Arrow;
extern const QString Button;
extern const QString CheckBox;
extern const QString CloseButton;
extern const QString ComboBox;
extern const QString Dial;
extern const QString Dialog;
extern const QString DialogButtonBox;
extern const QString Dock;
extern const QString DockWidget;
extern const QString Extension;
extern const QString FloatButton;
extern const QString FocusFrame;
extern const QString Frame;
extern const QString GraphicsItem;
extern const QString GraphicsView;
extern const QString GroupBox;
extern const QString Handle;
extern const QString HeaderView;
extern const QString HeaderViewDelegate;
extern const QString HelpButton;
extern const QString Icon;
extern const QString Indicator;
extern const QString Item;
extern const QString ItemViewItem;
extern const QString ItemViewRow;
extern const QString KeySequenceEdit;
extern const QString Column;
extern const QString ListView;
extern const QString MaximizeButton;
extern const QString MdiSubWindow;
extern const QString Menu;
extern const QString MenuBar;
extern const QString MenuItem;
extern const QString Popup;
extern const QString MenuBarItem;
extern const QString MenuSeparator;
extern const QString MinimizeButton;
extern const QString NormalButton;
extern const QString Panel;
extern const QString ProgressBar;
extern const QString RadioButton;
extern const QString RubberBand;
extern const QString ScrollArea;
extern const QString ScrollAreaCorner;
extern const QString ScrollBar;
extern const QString Separator;
extern const QString TableView;
extern const QString TitledSeparator;
extern const QString ShadeButton;
extern const QString ShortcutText;
extern const QString SizeGrip;
extern const QString Slider;
extern const QString SpinBox;
extern const QString Splitter;
extern const QString SplitterHandle;
extern const QString StatusBar;
extern const QString SystemMenu;
extern const QString TabButton;
extern const QString TabBar;
extern const QString TabScrollButton;
extern const QString TabWidget;
extern const QString Text;
extern const QString TextField;
extern const QString TextArea;
extern const QString TickMark;
extern const QString TitleBar;
extern const QString ToolBar;
extern const QString ToolBox;
extern const QString ToolButton;
extern const QString ToolTip;
extern const QString Track;
extern const QString Chunk;
extern const QString TreeView;
extern const QString TreeViewDelegate;
extern const QString Widget;
extern const QString Label;
extern const QString Fill;

// The types under which the indicator primitives are drawn.
extern const QString IndicatorArrowDown;
extern const QString IndicatorArrowLeft;
extern const QString IndicatorArrowRight;
extern const QString IndicatorArrowUp;
extern const QString IndicatorBranch;
extern const QString IndicatorButtonDropDown;
extern const QString IndicatorProgressChunk;
extern const QString IndicatorTabClose;
extern const QString IndicatorToolBarHandle;
extern const QString IndicatorToolBarSeparator;

// Parts whose laid-out size gives a pixel metric.
extern const QString ButtonIconSize;
extern const QString HeaderDefaultSectionSize;
extern const QString HeaderMarkSize;
extern const QString IconViewIconSize;
extern const QString Indentation;
extern const QString LargeIconSize;
extern const QString LineEditIconSize;
extern const QString ListViewIconSize;
extern const QString MessageBoxIconSize;
extern const QString ProgressBarChunkWidth;
extern const QString SizeGripSize;
extern const QString SmallIconSize;
extern const QString TabBarIconSize;
extern const QString TextCursorWidth;
extern const QString ToolBarIconSize;
} // namespace ElementNames
