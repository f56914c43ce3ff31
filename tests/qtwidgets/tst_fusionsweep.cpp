// The whole surface of the widget style beside Qt's Fusion: every element,
// complex control, contents size and sub-element the widgets ask for, with
// the option types they pass, in a table of states. Each answer is held to
// what Fusion answers for the same request: where Fusion puts ink and we
// put none, where a rectangle of ours leaves its control or covers a
// neighbour that Fusion keeps apart, where a text or indicator rectangle is
// smaller than what it holds, where a size is smaller than its contents,
// where Fusion paints in a colour the application gave a role and ours does
// not follow the role. What differs on purpose is named in the tables of
// known differences.

#include <QApplication>
#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QDial>
#include <QDockWidget>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLCDNumber>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStringListModel>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "style/quiltstyle.h"
#include "widgettest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// The option class a request comes with from Qt's widgets.
enum class Opt
{
    // Plain gives a bare QStyleOption that carries only what the caller fills in: rectangle,
    // state, direction, palette and font metrics. Every other enumerator picks one case of
    // makeOption, which fills the matching QStyleOption subclass. Complex is a bare
    // QStyleOptionComplex with every sub-control set, for requests whose control has no option
    // class of its own.
    Plain,
    Frame,
    Button,
    ToolButton,
    ComboBox,
    SpinBox,
    Slider,
    ProgressBar,
    Tab,
    TabBarBase,
    TabWidgetFrame,
    MenuItem,
    Header,
    ToolBox,
    SizeGrip,
    RubberBand,
    DockWidget,
    ToolBar,
    ViewItem,
    FocusRect,
    TitleBar,
    GroupBox,
    Complex,
};

// The widget that asks, as Qt's widgets pass themselves.
enum class W
{
    // None means no widget at all. widgetFor returns null for it, so the style gets only the
    // option, whose palette and font metrics sweep takes from the application, the same as in the
    // variant without a widget.
    None,
    PushButton,
    CheckBox,
    RadioButton,
    ToolButton,
    ComboBox,
    SpinBox,
    Slider,
    ScrollBar,
    Dial,
    ProgressBar,
    TabBar,
    TabWidget,
    Menu,
    MenuBar,
    Header,
    ToolBox,
    SizeGrip,
    DockWidget,
    ToolBar,
    TreeView,
    ListView,
    LineEdit,
    Frame,
    GroupBox,
    MdiSubWindow,
    Splitter,
    StatusBar,
};

// Says which QStyle entry point a part goes through and which QStyle enumeration its value belongs
// to. paint draws the first three, sweep sends Contents to sizeFromContents and SubElement to
// subElementRect, and enumName maps each one to the enumeration's registered name.
enum class Kind
{
    Primitive,
    Control,
    Complex,
    Contents,
    SubElement,
};

// One request of the sweep: which enumerator, with which option, from which
// widget, in a rectangle of which size (the width along a vertical bar's
// length is swapped in with its orientation).
struct Part
{
    // Together with value, this picks the enumerator. The value is a plain int so that one table
    // can hold values from five different QStyle enumerations; paint and sweep cast it back by
    // kind.
    Kind kind;
    int value;
    Opt opt;
    W widget;
    // The default of 120 by 32 suits a button-like part, and indicators, panels and bars override
    // it. For options that turn, sweep transposes it in the vertical variant, so a 160 by 16
    // scroll bar is asked as 16 by 160.
    QSize size = QSize(120, 32);
    // Asked by its widget alone: the common style reads the widget.
    bool widgetOnly = false;
};

using S = QStyle;

// The table is built once, on the first call, and its order gives the rows of sweep_data and
// applicationColour_data, which refer to entries by index. everyPartIsSwept fails for any QStyle
// enumerator that has no entry here, so a part that Qt adds has to be added to this table as well.
const QList<Part>& parts()
{
    // Entries that leave out the size take 120 by 32. Only the two tab bar scroll buttons set
    // widgetOnly, and the variant without a widget is skipped for them.
    static const QList<Part> all = {
        // Primitives
        { Kind::Primitive, S::PE_Frame, Opt::Frame, W::Frame, { 120, 60 } },
        { Kind::Primitive, S::PE_FrameDefaultButton, Opt::Button, W::PushButton },
        { Kind::Primitive, S::PE_FrameDockWidget, Opt::Frame, W::DockWidget, { 120, 60 } },
        { Kind::Primitive, S::PE_FrameFocusRect, Opt::FocusRect, W::PushButton },
        { Kind::Primitive, S::PE_FrameGroupBox, Opt::Frame, W::GroupBox, { 120, 60 } },
        { Kind::Primitive, S::PE_FrameLineEdit, Opt::Frame, W::LineEdit },
        { Kind::Primitive, S::PE_FrameMenu, Opt::Frame, W::Menu, { 120, 60 } },
        { Kind::Primitive, S::PE_FrameStatusBarItem, Opt::Plain, W::StatusBar },
        { Kind::Primitive, S::PE_FrameTabWidget, Opt::TabWidgetFrame, W::TabWidget, { 160, 100 } },
        { Kind::Primitive, S::PE_FrameWindow, Opt::Frame, W::MdiSubWindow, { 120, 60 } },
        { Kind::Primitive, S::PE_FrameButtonBevel, Opt::Button, W::PushButton },
        { Kind::Primitive, S::PE_FrameButtonTool, Opt::ToolButton, W::ToolButton, { 32, 32 } },
        { Kind::Primitive, S::PE_FrameTabBarBase, Opt::TabBarBase, W::TabBar },
        { Kind::Primitive, S::PE_PanelButtonCommand, Opt::Button, W::PushButton },
        { Kind::Primitive, S::PE_PanelButtonBevel, Opt::Button, W::PushButton },
        { Kind::Primitive, S::PE_PanelButtonTool, Opt::ToolButton, W::ToolButton, { 32, 32 } },
        { Kind::Primitive, S::PE_PanelMenuBar, Opt::Frame, W::MenuBar, { 160, 24 } },
        { Kind::Primitive, S::PE_PanelToolBar, Opt::ToolBar, W::ToolBar, { 160, 32 } },
        { Kind::Primitive, S::PE_PanelLineEdit, Opt::Frame, W::LineEdit },
        { Kind::Primitive, S::PE_IndicatorArrowDown, Opt::Plain, W::None, { 16, 16 } },
        { Kind::Primitive, S::PE_IndicatorArrowLeft, Opt::Plain, W::None, { 16, 16 } },
        { Kind::Primitive, S::PE_IndicatorArrowRight, Opt::Plain, W::None, { 16, 16 } },
        { Kind::Primitive, S::PE_IndicatorArrowUp, Opt::Plain, W::None, { 16, 16 } },
        { Kind::Primitive, S::PE_IndicatorBranch, Opt::Plain, W::TreeView, { 20, 20 } },
        { Kind::Primitive, S::PE_IndicatorButtonDropDown, Opt::ToolButton, W::ToolButton, { 14, 32 } },
        { Kind::Primitive, S::PE_IndicatorItemViewItemCheck, Opt::ViewItem, W::TreeView, { 20, 20 } },
        { Kind::Primitive, S::PE_IndicatorCheckBox, Opt::Button, W::CheckBox, { 20, 20 } },
        { Kind::Primitive, S::PE_IndicatorDockWidgetResizeHandle, Opt::Plain, W::None, { 120, 6 } },
        { Kind::Primitive, S::PE_IndicatorHeaderArrow, Opt::Header, W::Header, { 16, 16 } },
        { Kind::Primitive, S::PE_IndicatorMenuCheckMark, Opt::MenuItem, W::Menu, { 20, 20 } },
        { Kind::Primitive, S::PE_IndicatorProgressChunk, Opt::ProgressBar, W::ProgressBar, { 20, 20 } },
        { Kind::Primitive, S::PE_IndicatorRadioButton, Opt::Button, W::RadioButton, { 20, 20 } },
        { Kind::Primitive, S::PE_IndicatorSpinDown, Opt::SpinBox, W::SpinBox, { 16, 12 } },
        { Kind::Primitive, S::PE_IndicatorSpinMinus, Opt::SpinBox, W::SpinBox, { 16, 12 } },
        { Kind::Primitive, S::PE_IndicatorSpinPlus, Opt::SpinBox, W::SpinBox, { 16, 12 } },
        { Kind::Primitive, S::PE_IndicatorSpinUp, Opt::SpinBox, W::SpinBox, { 16, 12 } },
        { Kind::Primitive, S::PE_IndicatorToolBarHandle, Opt::ToolBar, W::ToolBar, { 10, 32 } },
        { Kind::Primitive, S::PE_IndicatorToolBarSeparator, Opt::Plain, W::ToolBar, { 8, 32 } },
        { Kind::Primitive, S::PE_PanelTipLabel, Opt::Frame, W::None },
        { Kind::Primitive, S::PE_IndicatorTabTear, Opt::Tab, W::TabBar, { 16, 32 } },
        { Kind::Primitive, S::PE_PanelScrollAreaCorner, Opt::Plain, W::ListView, { 16, 16 } },
        { Kind::Primitive, S::PE_Widget, Opt::Plain, W::None },
        { Kind::Primitive, S::PE_IndicatorColumnViewArrow, Opt::ViewItem, W::ListView, { 16, 16 } },
        { Kind::Primitive, S::PE_IndicatorItemViewItemDrop, Opt::Plain, W::ListView },
        { Kind::Primitive, S::PE_PanelItemViewItem, Opt::ViewItem, W::ListView },
        { Kind::Primitive, S::PE_PanelItemViewRow, Opt::ViewItem, W::TreeView },
        { Kind::Primitive, S::PE_PanelStatusBar, Opt::Plain, W::StatusBar, { 160, 24 } },
        { Kind::Primitive, S::PE_IndicatorTabClose, Opt::Plain, W::TabBar, { 16, 16 } },
        { Kind::Primitive, S::PE_PanelMenu, Opt::Frame, W::Menu, { 120, 60 } },
        { Kind::Primitive, S::PE_IndicatorTabTearRight, Opt::Tab, W::TabBar, { 16, 32 } },
        // Controls
        { Kind::Control, S::CE_PushButton, Opt::Button, W::PushButton },
        { Kind::Control, S::CE_PushButtonBevel, Opt::Button, W::PushButton },
        { Kind::Control, S::CE_PushButtonLabel, Opt::Button, W::PushButton },
        { Kind::Control, S::CE_CheckBox, Opt::Button, W::CheckBox },
        { Kind::Control, S::CE_CheckBoxLabel, Opt::Button, W::CheckBox },
        { Kind::Control, S::CE_RadioButton, Opt::Button, W::RadioButton },
        { Kind::Control, S::CE_RadioButtonLabel, Opt::Button, W::RadioButton },
        { Kind::Control, S::CE_TabBarTab, Opt::Tab, W::TabBar },
        { Kind::Control, S::CE_TabBarTabShape, Opt::Tab, W::TabBar },
        { Kind::Control, S::CE_TabBarTabLabel, Opt::Tab, W::TabBar },
        { Kind::Control, S::CE_ProgressBar, Opt::ProgressBar, W::ProgressBar },
        { Kind::Control, S::CE_ProgressBarGroove, Opt::ProgressBar, W::ProgressBar },
        { Kind::Control, S::CE_ProgressBarContents, Opt::ProgressBar, W::ProgressBar },
        { Kind::Control, S::CE_ProgressBarLabel, Opt::ProgressBar, W::ProgressBar },
        { Kind::Control, S::CE_MenuItem, Opt::MenuItem, W::Menu, { 160, 24 } },
        { Kind::Control, S::CE_MenuScroller, Opt::MenuItem, W::Menu, { 160, 12 } },
        { Kind::Control, S::CE_MenuVMargin, Opt::MenuItem, W::Menu, { 160, 4 } },
        { Kind::Control, S::CE_MenuHMargin, Opt::MenuItem, W::Menu, { 4, 60 } },
        { Kind::Control, S::CE_MenuTearoff, Opt::MenuItem, W::Menu, { 160, 10 } },
        { Kind::Control, S::CE_MenuEmptyArea, Opt::MenuItem, W::Menu, { 160, 24 } },
        { Kind::Control, S::CE_MenuBarItem, Opt::MenuItem, W::MenuBar, { 60, 24 } },
        { Kind::Control, S::CE_MenuBarEmptyArea, Opt::Plain, W::MenuBar, { 160, 24 } },
        { Kind::Control, S::CE_ToolButtonLabel, Opt::ToolButton, W::ToolButton, { 80, 32 } },
        { Kind::Control, S::CE_Header, Opt::Header, W::Header },
        { Kind::Control, S::CE_HeaderSection, Opt::Header, W::Header },
        { Kind::Control, S::CE_HeaderLabel, Opt::Header, W::Header },
        { Kind::Control, S::CE_ToolBoxTab, Opt::ToolBox, W::ToolBox, { 160, 24 } },
        { Kind::Control, S::CE_SizeGrip, Opt::SizeGrip, W::SizeGrip, { 16, 16 } },
        { Kind::Control, S::CE_Splitter, Opt::Plain, W::Splitter, { 6, 60 } },
        { Kind::Control, S::CE_RubberBand, Opt::RubberBand, W::None, { 60, 40 } },
        { Kind::Control, S::CE_DockWidgetTitle, Opt::DockWidget, W::DockWidget, { 160, 24 } },
        { Kind::Control, S::CE_ScrollBarAddLine, Opt::Slider, W::ScrollBar, { 16, 16 } },
        { Kind::Control, S::CE_ScrollBarSubLine, Opt::Slider, W::ScrollBar, { 16, 16 } },
        { Kind::Control, S::CE_ScrollBarAddPage, Opt::Slider, W::ScrollBar, { 60, 16 } },
        { Kind::Control, S::CE_ScrollBarSubPage, Opt::Slider, W::ScrollBar, { 60, 16 } },
        { Kind::Control, S::CE_ScrollBarSlider, Opt::Slider, W::ScrollBar, { 40, 16 } },
        { Kind::Control, S::CE_ScrollBarFirst, Opt::Slider, W::ScrollBar, { 16, 16 } },
        { Kind::Control, S::CE_ScrollBarLast, Opt::Slider, W::ScrollBar, { 16, 16 } },
        { Kind::Control, S::CE_FocusFrame, Opt::Plain, W::LineEdit },
        { Kind::Control, S::CE_ComboBoxLabel, Opt::ComboBox, W::ComboBox },
        { Kind::Control, S::CE_ToolBar, Opt::ToolBar, W::ToolBar, { 160, 32 } },
        { Kind::Control, S::CE_ToolBoxTabShape, Opt::ToolBox, W::ToolBox, { 160, 24 } },
        { Kind::Control, S::CE_ToolBoxTabLabel, Opt::ToolBox, W::ToolBox, { 160, 24 } },
        { Kind::Control, S::CE_HeaderEmptyArea, Opt::Plain, W::Header },
        { Kind::Control, S::CE_ColumnViewGrip, Opt::Plain, W::None, { 10, 40 } },
        { Kind::Control, S::CE_ItemViewItem, Opt::ViewItem, W::ListView },
        { Kind::Control, S::CE_ShapedFrame, Opt::Frame, W::Frame, { 120, 60 } },
        // Complex controls
        { Kind::Complex, S::CC_SpinBox, Opt::SpinBox, W::SpinBox },
        { Kind::Complex, S::CC_ComboBox, Opt::ComboBox, W::ComboBox },
        { Kind::Complex, S::CC_ScrollBar, Opt::Slider, W::ScrollBar, { 160, 16 } },
        { Kind::Complex, S::CC_Slider, Opt::Slider, W::Slider, { 160, 28 } },
        { Kind::Complex, S::CC_ToolButton, Opt::ToolButton, W::ToolButton, { 80, 32 } },
        { Kind::Complex, S::CC_TitleBar, Opt::TitleBar, W::MdiSubWindow, { 240, 24 } },
        { Kind::Complex, S::CC_Dial, Opt::Slider, W::Dial, { 60, 60 } },
        { Kind::Complex, S::CC_GroupBox, Opt::GroupBox, W::GroupBox, { 160, 80 } },
        { Kind::Complex, S::CC_MdiControls, Opt::Complex, W::None, { 60, 20 } },
        // Sizes
        { Kind::Contents, S::CT_PushButton, Opt::Button, W::PushButton },
        { Kind::Contents, S::CT_CheckBox, Opt::Button, W::CheckBox },
        { Kind::Contents, S::CT_RadioButton, Opt::Button, W::RadioButton },
        { Kind::Contents, S::CT_ToolButton, Opt::ToolButton, W::ToolButton },
        { Kind::Contents, S::CT_ComboBox, Opt::ComboBox, W::ComboBox },
        { Kind::Contents, S::CT_Splitter, Opt::Plain, W::Splitter },
        { Kind::Contents, S::CT_ProgressBar, Opt::ProgressBar, W::ProgressBar },
        { Kind::Contents, S::CT_MenuItem, Opt::MenuItem, W::Menu },
        { Kind::Contents, S::CT_MenuBarItem, Opt::MenuItem, W::MenuBar },
        { Kind::Contents, S::CT_MenuBar, Opt::MenuItem, W::MenuBar },
        { Kind::Contents, S::CT_Menu, Opt::MenuItem, W::Menu },
        { Kind::Contents, S::CT_TabBarTab, Opt::Tab, W::TabBar },
        { Kind::Contents, S::CT_Slider, Opt::Slider, W::Slider },
        { Kind::Contents, S::CT_ScrollBar, Opt::Slider, W::ScrollBar },
        { Kind::Contents, S::CT_LineEdit, Opt::Frame, W::LineEdit },
        { Kind::Contents, S::CT_SpinBox, Opt::SpinBox, W::SpinBox },
        { Kind::Contents, S::CT_SizeGrip, Opt::SizeGrip, W::SizeGrip },
        { Kind::Contents, S::CT_TabWidget, Opt::TabWidgetFrame, W::TabWidget },
        { Kind::Contents, S::CT_DialogButtons, Opt::Button, W::None },
        { Kind::Contents, S::CT_HeaderSection, Opt::Header, W::Header },
        { Kind::Contents, S::CT_GroupBox, Opt::GroupBox, W::GroupBox },
        { Kind::Contents, S::CT_MdiControls, Opt::Complex, W::None },
        { Kind::Contents, S::CT_ItemViewItem, Opt::ViewItem, W::ListView },
        // Sub-elements
        { Kind::SubElement, S::SE_PushButtonContents, Opt::Button, W::PushButton },
        { Kind::SubElement, S::SE_PushButtonFocusRect, Opt::Button, W::PushButton },
        { Kind::SubElement, S::SE_CheckBoxIndicator, Opt::Button, W::CheckBox },
        { Kind::SubElement, S::SE_CheckBoxContents, Opt::Button, W::CheckBox },
        { Kind::SubElement, S::SE_CheckBoxFocusRect, Opt::Button, W::CheckBox },
        { Kind::SubElement, S::SE_CheckBoxClickRect, Opt::Button, W::CheckBox },
        { Kind::SubElement, S::SE_RadioButtonIndicator, Opt::Button, W::RadioButton },
        { Kind::SubElement, S::SE_RadioButtonContents, Opt::Button, W::RadioButton },
        { Kind::SubElement, S::SE_RadioButtonFocusRect, Opt::Button, W::RadioButton },
        { Kind::SubElement, S::SE_RadioButtonClickRect, Opt::Button, W::RadioButton },
        { Kind::SubElement, S::SE_ComboBoxFocusRect, Opt::ComboBox, W::ComboBox },
        { Kind::SubElement, S::SE_SliderFocusRect, Opt::Slider, W::Slider },
        { Kind::SubElement, S::SE_ProgressBarGroove, Opt::ProgressBar, W::ProgressBar },
        { Kind::SubElement, S::SE_ProgressBarContents, Opt::ProgressBar, W::ProgressBar },
        { Kind::SubElement, S::SE_ProgressBarLabel, Opt::ProgressBar, W::ProgressBar },
        { Kind::SubElement, S::SE_ToolBoxTabContents, Opt::ToolBox, W::ToolBox, { 160, 24 } },
        { Kind::SubElement, S::SE_HeaderLabel, Opt::Header, W::Header },
        { Kind::SubElement, S::SE_HeaderArrow, Opt::Header, W::Header },
        { Kind::SubElement, S::SE_TabWidgetTabBar, Opt::TabWidgetFrame, W::TabWidget, { 160, 100 } },
        { Kind::SubElement, S::SE_TabWidgetTabPane, Opt::TabWidgetFrame, W::TabWidget, { 160, 100 } },
        { Kind::SubElement, S::SE_TabWidgetTabContents, Opt::TabWidgetFrame, W::TabWidget, { 160, 100 } },
        { Kind::SubElement, S::SE_TabWidgetLeftCorner, Opt::TabWidgetFrame, W::TabWidget, { 160, 100 } },
        { Kind::SubElement, S::SE_TabWidgetRightCorner, Opt::TabWidgetFrame, W::TabWidget, { 160, 100 } },
        { Kind::SubElement, S::SE_ItemViewItemCheckIndicator, Opt::ViewItem, W::TreeView },
        { Kind::SubElement, S::SE_TabBarTearIndicator, Opt::Tab, W::TabBar },
        { Kind::SubElement, S::SE_TreeViewDisclosureItem, Opt::Plain, W::TreeView, { 20, 20 } },
        { Kind::SubElement, S::SE_LineEditContents, Opt::Frame, W::LineEdit },
        { Kind::SubElement, S::SE_FrameContents, Opt::Frame, W::Frame, { 120, 60 } },
        { Kind::SubElement, S::SE_DockWidgetCloseButton, Opt::DockWidget, W::DockWidget, { 160, 24 } },
        { Kind::SubElement, S::SE_DockWidgetFloatButton, Opt::DockWidget, W::DockWidget, { 160, 24 } },
        { Kind::SubElement, S::SE_DockWidgetTitleBarText, Opt::DockWidget, W::DockWidget, { 160, 24 } },
        { Kind::SubElement, S::SE_DockWidgetIcon, Opt::DockWidget, W::DockWidget, { 160, 24 } },
        { Kind::SubElement, S::SE_CheckBoxLayoutItem, Opt::Button, W::CheckBox },
        { Kind::SubElement, S::SE_ComboBoxLayoutItem, Opt::ComboBox, W::ComboBox },
        { Kind::SubElement, S::SE_DateTimeEditLayoutItem, Opt::SpinBox, W::SpinBox },
        { Kind::SubElement, S::SE_LabelLayoutItem, Opt::Frame, W::Frame },
        { Kind::SubElement, S::SE_ProgressBarLayoutItem, Opt::ProgressBar, W::ProgressBar },
        { Kind::SubElement, S::SE_PushButtonLayoutItem, Opt::Button, W::PushButton },
        { Kind::SubElement, S::SE_RadioButtonLayoutItem, Opt::Button, W::RadioButton },
        { Kind::SubElement, S::SE_SliderLayoutItem, Opt::Slider, W::Slider },
        { Kind::SubElement, S::SE_SpinBoxLayoutItem, Opt::SpinBox, W::SpinBox },
        { Kind::SubElement, S::SE_ToolButtonLayoutItem, Opt::ToolButton, W::ToolButton },
        { Kind::SubElement, S::SE_FrameLayoutItem, Opt::Frame, W::Frame, { 120, 60 } },
        { Kind::SubElement, S::SE_GroupBoxLayoutItem, Opt::GroupBox, W::GroupBox, { 160, 80 } },
        { Kind::SubElement, S::SE_TabWidgetLayoutItem, Opt::TabWidgetFrame, W::TabWidget, { 160, 100 } },
        { Kind::SubElement, S::SE_ItemViewItemDecoration, Opt::ViewItem, W::ListView },
        { Kind::SubElement, S::SE_ItemViewItemText, Opt::ViewItem, W::ListView },
        { Kind::SubElement, S::SE_ItemViewItemFocusRect, Opt::ViewItem, W::ListView },
        { Kind::SubElement, S::SE_TabBarTabLeftButton, Opt::Tab, W::TabBar },
        { Kind::SubElement, S::SE_TabBarTabRightButton, Opt::Tab, W::TabBar },
        { Kind::SubElement, S::SE_TabBarTabText, Opt::Tab, W::TabBar },
        { Kind::SubElement, S::SE_ShapedFrameContents, Opt::Frame, W::Frame, { 120, 60 } },
        { Kind::SubElement, S::SE_ToolBarHandle, Opt::ToolBar, W::ToolBar, { 160, 32 } },
        { Kind::SubElement, S::SE_TabBarScrollLeftButton, Opt::Tab, W::TabBar, { 160, 32 }, true },
        { Kind::SubElement, S::SE_TabBarScrollRightButton, Opt::Tab, W::TabBar, { 160, 32 }, true },
        { Kind::SubElement, S::SE_TabBarTearIndicatorRight, Opt::Tab, W::TabBar },
        { Kind::SubElement, S::SE_PushButtonBevel, Opt::Button, W::PushButton },
    };
    return all;
}

// Returns the name under which QStyle's meta-object registers each enumeration, which is what
// indexOfEnumerator looks up. The final return is reached only for a value outside the five
// enumerators.
const char* enumName(Kind kind)
{
    switch (kind) {
    case Kind::Primitive:
        return "PrimitiveElement";
    case Kind::Control:
        return "ControlElement";
    case Kind::Complex:
        return "ComplexControl";
    case Kind::Contents:
        return "ContentsType";
    case Kind::SubElement:
        return "SubElement";
    }
    return "";
}

// Looks the enumeration up by name on every call. The QMetaEnum it returns gives everyPartIsSwept
// the keys to walk and partName the key for a value.
QMetaEnum metaEnum(Kind kind)
{
    const QMetaObject& meta = QStyle::staticMetaObject;
    return meta.enumerator(meta.indexOfEnumerator(enumName(kind)));
}

// Gives the enumerator's key, such as PE_Frame. The key names the test rows and is compared, byte
// for byte, with the part names in both tables of known differences.
QByteArray partName(const Part& part)
{
    return metaEnum(part.kind).valueToKey(part.value);
}

// The states a widget passes, one change from the common case each.
struct Variant
{
    // Besides naming failures, the name is compared as a string with the state lists in
    // knownColourDifferences and with the colouring states in applicationColour. A renamed row
    // must be renamed in those lists too.
    const char* name;
    // Replaces the option's state after initFrom, so the disabled row, which leaves out
    // State_Enabled, and the inactive-window row, which leaves out State_Active, pass those flags
    // as off whatever the widget's own state is.
    QStyle::State state;
    // Set on the option after initFrom. For a size grip, makeOption also reads it and moves the
    // grip to the bottom-left corner when the direction is right to left.
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // What the part shows.
    enum Content
    {
        // TextAndIcon is the common case. The other three drop the text, the icon or both, and
        // makeOption reads them through hasText, hasIcon and bare.
        TextAndIcon,
        TextOnly,
        IconOnly,
        Neither,
    } content
        = TextAndIcon;
    // makeOption reads this flag to turn an orientation, a tab shape, a tool bar area or a dock
    // title bar, and sweep also transposes the rectangle of options for which turns is true.
    bool vertical = false;
    // Passes a null widget to the style, with the application's palette and font, as code that
    // paints outside a widget does. Parts marked widgetOnly skip this variant.
    bool withoutWidget = false;

    // Several option builders switch to another form of the part in the Neither case: an
    // arrow-only tool button, plus and minus spin symbols, a progress bar with no text, and a menu
    // item with no text.
    bool bare() const { return content == Neither; }
    bool hasText() const { return content == TextAndIcon || content == TextOnly; }
    bool hasIcon() const { return content == TextAndIcon || content == IconOnly; }
};

// Every variant starts from this set. The disabled and inactive-window rows each drop one flag of
// it, the vertical row drops State_Horizontal, and the rest add one flag or keep it as it is.
constexpr QStyle::State Common = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Horizontal;

const QList<Variant>& variants()
{
    // Fifteen rows. The checked row sets State_On and State_Selected together, so a part that
    // reads either one sees it as checked. The unchecked row's State_Off is what makes makeOption
    // add a group box's check box.
    static const QList<Variant> all = {
        { "enabled", Common },
        { "disabled", QStyle::State_Active | QStyle::State_Horizontal },
        { "hovered", Common | QStyle::State_MouseOver },
        { "sunken", Common | QStyle::State_Sunken },
        { "checked", Common | QStyle::State_On | QStyle::State_Selected },
        { "unchecked", Common | QStyle::State_Off },
        { "partial", Common | QStyle::State_NoChange },
        { "focused", Common | QStyle::State_HasFocus },
        { "inactive window", QStyle::State_Enabled | QStyle::State_Horizontal },
        { "right to left", Common, Qt::RightToLeft },
        { "text only", Common, Qt::LeftToRight, Variant::TextOnly },
        { "icon only", Common, Qt::LeftToRight, Variant::IconOnly },
        { "no text or icon", Common, Qt::LeftToRight, Variant::Neither },
        { "vertical", QStyle::State_Enabled | QStyle::State_Active, Qt::LeftToRight, Variant::TextAndIcon, true },
        { "without a widget", Common, Qt::LeftToRight, Variant::TextAndIcon, false, true },
    };
    return all;
}

// Options whose rectangle turns with their orientation.
bool turns(Opt opt)
{
    // Lists the option types whose rectangle sweep transposes in the vertical variant. Other
    // options, such as a spin box or a frame, keep their rectangle there while still getting the
    // variant's state without State_Horizontal.
    return opt == Opt::Slider || opt == Opt::ProgressBar || opt == Opt::ToolBar || opt == Opt::Tab
        || opt == Opt::TabBarBase || opt == Opt::DockWidget || opt == Opt::Header;
}

// Used as the text of options and widgets, and as the width that the Room checks for titles and
// labels measure. Changing it changes how much room every text check asks for.
const QString SampleText = QStringLiteral("Sample");

// The icon is built once and shared by every option that has an icon. Its fill is the same colour
// that smallToolButtonKeepsItsIcon looks for, although that test builds a larger icon of its own.
QIcon sampleIcon()
{
    static const QIcon icon = [] {
        // A QPixmap needs the GUI application to exist, so the static is built lazily, on the
        // first call, which comes after the test's application has started.
        QPixmap pixmap(16, 16);
        pixmap.fill(QColor(0x3a, 0x9d, 0x5d));
        return QIcon(pixmap);
    }();
    return icon;
}

// Shared rather than unique: QStyleOption has no virtual destructor, and a
// shared pointer made from the derived type's deletes it as that type.
std::shared_ptr<QStyleOption> makeOption(Opt opt, const Part& part, const Variant& v)
{
    // Text and icon follow the variant's content. on and partial read State_On and State_NoChange,
    // which only the checked and partial rows set, and several builders below turn these flags
    // into checkable or editable forms of their part.
    const QString text = v.hasText() ? SampleText : QString();
    const QIcon icon = v.hasIcon() ? sampleIcon() : QIcon();
    const bool on = v.state & QStyle::State_On;
    const bool partial = v.state & QStyle::State_NoChange;
    std::shared_ptr<QStyleOption> option;
    switch (opt) {
    case Opt::Plain:
        // The base option carries no part-specific fields. Everything it needs, its rectangle,
        // state and palette, is filled in by the caller after this function returns.
        option = std::make_unique<QStyleOption>();
        break;
    case Opt::Frame: {
        auto o = std::make_unique<QStyleOptionFrame>();
        // A styled panel one pixel wide, the same shape widgetFor gives its plain frame, so a
        // style that reads frameShape sees a framed widget whether the option or the widget is
        // asked.
        o->lineWidth = 1;
        o->frameShape = QFrame::StyledPanel;
        option = std::move(o);
        break;
    }
    case Opt::Button: {
        auto o = std::make_unique<QStyleOptionButton>();
        o->text = text;
        o->icon = icon;
        o->iconSize = QSize(16, 16);
        option = std::move(o);
        break;
    }
    case Opt::ToolButton: {
        auto o = std::make_unique<QStyleOptionToolButton>();
        o->text = text;
        o->icon = icon;
        o->iconSize = QSize(16, 16);
        // Text beside the icon with a split menu part is the widest layout, so both SC_ToolButton
        // and SC_ToolButtonMenu have rectangles for the Apart and Hit checks to compare.
        o->toolButtonStyle = Qt::ToolButtonTextBesideIcon;
        o->subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        o->features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
        if (v.bare()) {
            // A button that shows an arrow instead, as a tool button with
            // an arrow type does.
            o->features = QStyleOptionToolButton::Arrow;
            o->arrowType = Qt::DownArrow;
            o->subControls = QStyle::SC_ToolButton;
            o->toolButtonStyle = Qt::ToolButtonIconOnly;
        }
        // The sunken row presses only the main button part, not the menu part, so
        // activeSubControls names just SC_ToolButton.
        if (v.state & QStyle::State_Sunken) {
            o->activeSubControls = QStyle::SC_ToolButton;
        }
        option = std::move(o);
        break;
    }
    case Opt::ComboBox: {
        auto o = std::make_unique<QStyleOptionComboBox>();
        // The checked row makes the box editable. That is why the colour difference listed for
        // CE_ComboBoxLabel, which is about an editable box's field, names only the checked state.
        o->currentText = text;
        o->currentIcon = icon;
        o->iconSize = QSize(16, 16);
        o->frame = true;
        o->editable = on;
        o->subControls = QStyle::SC_All;
        option = std::move(o);
        break;
    }
    case Opt::SpinBox: {
        auto o = std::make_unique<QStyleOptionSpinBox>();
        o->frame = true;
        // The bare row switches to plus and minus symbols, so that PE_IndicatorSpinPlus and
        // PE_IndicatorSpinMinus meet a spin box of that kind in at least one variant.
        o->buttonSymbols = v.bare() ? QAbstractSpinBox::PlusMinus : QAbstractSpinBox::UpDownArrows;
        // Both steps are enabled, so neither button is drawn disabled because of the value. Only
        // the disabled row's state turns them off.
        o->stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        o->subControls = QStyle::SC_All;
        option = std::move(o);
        break;
    }
    case Opt::Slider: {
        auto o = std::make_unique<QStyleOptionSlider>();
        o->orientation = v.vertical ? Qt::Vertical : Qt::Horizontal;
        o->minimum = 0;
        o->maximum = 100;
        // The value 30 on a range of 0 to 100, with a page of 10, puts the handle away from both
        // ends, so the add page and the sub page both have length on either side of it.
        o->sliderPosition = o->sliderValue = 30;
        o->singleStep = 1;
        o->pageStep = 10;
        o->tickPosition = QSlider::TicksBelow;
        o->tickInterval = 10;
        o->notchTarget = 3.7;
        o->dialWrapping = false;
        o->subControls = QStyle::SC_All;
        // One slider option serves sliders, scroll bars and dials. The sunken row therefore
        // activates both the slider handle and the scroll bar slider, and each style reads the bit
        // that belongs to its own control.
        if (v.state & QStyle::State_Sunken) {
            o->activeSubControls = QStyle::SC_SliderHandle | QStyle::SC_ScrollBarSlider;
        }
        option = std::move(o);
        break;
    }
    case Opt::ProgressBar: {
        auto o = std::make_unique<QStyleOptionProgressBar>();
        o->minimum = 0;
        o->maximum = 100;
        o->progress = 40;
        // 40 of 100 fills less than half the bar, so both the chunk and the empty groove are
        // present. The bare row has no text and hides the label, and holdsText's room check is
        // skipped there anyway because hasText is false.
        o->text = v.bare() ? QString() : QStringLiteral("40%");
        o->textVisible = !v.bare();
        o->textAlignment = Qt::AlignCenter;
        option = std::move(o);
        break;
    }
    case Opt::Tab: {
        auto o = std::make_unique<QStyleOptionTab>();
        o->text = text;
        o->icon = icon;
        o->iconSize = QSize(16, 16);
        o->shape = v.vertical ? QTabBar::RoundedWest : QTabBar::RoundedNorth;
        // The tab is in the middle of the row and not beside the selected tab, so it has
        // neighbours on both sides and no end or selection-adjacent shape applies to it.
        o->position = QStyleOptionTab::Middle;
        o->selectedPosition = QStyleOptionTab::NotAdjacent;
        o->tabIndex = 1;
        option = std::move(o);
        break;
    }
    case Opt::TabBarBase: {
        auto o = std::make_unique<QStyleOptionTabBarBase>();
        o->shape = v.vertical ? QTabBar::RoundedWest : QTabBar::RoundedNorth;
        // The base spans the whole bar, and the selected tab sits at x 10, 40 wide and full
        // height. Both are taken from part.size before sweep transposes anything, so in the
        // vertical row they keep the horizontal numbers.
        o->tabBarRect = QRect(QPoint(), part.size);
        o->selectedTabRect = QRect(10, 0, 40, part.size.height());
        option = std::move(o);
        break;
    }
    case Opt::TabWidgetFrame: {
        auto o = std::make_unique<QStyleOptionTabWidgetFrame>();
        o->lineWidth = 1;
        o->shape = v.vertical ? QTabBar::RoundedWest : QTabBar::RoundedNorth;
        // The tab bar is 60 by 28 along the top, or 28 by 60 down the side, and its selected tab
        // fills it. The frame spans the option's 160 by 100 rectangle, which does not turn because
        // TabWidgetFrame is not in turns.
        o->tabBarSize = v.vertical ? QSize(28, 60) : QSize(60, 28);
        o->tabBarRect = QRect(QPoint(), o->tabBarSize);
        o->selectedTabRect = QRect(QPoint(), o->tabBarSize);
        option = std::move(o);
        break;
    }
    case Opt::MenuItem: {
        auto o = std::make_unique<QStyleOptionMenuItem>();
        // A menu bar item gets a bare text and no icon room, as a bar's items have. A menu item
        // gets a shortcut after a tab character, so the style has to lay out the label and the
        // shortcut separately.
        const bool bar = part.widget == W::MenuBar;
        o->text = v.bare() ? QString() : (bar ? SampleText : SampleText + QStringLiteral("\tCtrl+S"));
        o->icon = bar ? QIcon() : icon;
        o->menuItemType = QStyleOptionMenuItem::Normal;
        // The checked and partial rows make the item checkable. The partial row leaves checked
        // false, because a menu item has no third state, so it shows as checkable but unchecked.
        o->checkType = (on || partial) ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
        o->checked = on;
        o->menuHasCheckableItems = on || partial;
        o->maxIconWidth = bar ? 0 : 20;
        o->menuRect = QRect(QPoint(), QSize(160, 100));
        option = std::move(o);
        break;
    }
    case Opt::Header: {
        // QStyleOptionHeaderV2 also casts to QStyleOptionHeader, so a style that reads either
        // class sees the same section.
        auto o = std::make_unique<QStyleOptionHeaderV2>();
        o->text = text;
        o->icon = icon;
        o->section = 1;
        o->position = QStyleOptionHeader::Middle;
        // A sort order is set so that PE_IndicatorHeaderArrow and SE_HeaderArrow have an arrow to
        // draw and place. The arrow's rectangle is what apartFrom keeps clear of the label.
        o->sortIndicator = QStyleOptionHeader::SortDown;
        o->orientation = v.vertical ? Qt::Vertical : Qt::Horizontal;
        o->textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option = std::move(o);
        break;
    }
    case Opt::ToolBox: {
        auto o = std::make_unique<QStyleOptionToolBox>();
        o->text = text;
        o->icon = icon;
        o->position = QStyleOptionToolBox::Middle;
        option = std::move(o);
        break;
    }
    case Opt::SizeGrip: {
        auto o = std::make_unique<QStyleOptionSizeGrip>();
        // The grip goes in the corner that matches the direction, so the right-to-left row asks
        // for a grip at the bottom left, as a size grip in a mirrored window is.
        o->corner = v.direction == Qt::RightToLeft ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
        option = std::move(o);
        break;
    }
    case Opt::RubberBand: {
        auto o = std::make_unique<QStyleOptionRubberBand>();
        o->shape = QRubberBand::Rectangle;
        o->opaque = true;
        option = std::move(o);
        break;
    }
    case Opt::DockWidget: {
        auto o = std::make_unique<QStyleOptionDockWidget>();
        o->title = text;
        // All three features are on, so the close button and the float button both exist for the
        // Apart checks that SE_DockWidgetCloseButton and SE_DockWidgetFloatButton ask for.
        o->closable = o->movable = o->floatable = true;
        o->verticalTitleBar = v.vertical;
        option = std::move(o);
        break;
    }
    case Opt::ToolBar: {
        auto o = std::make_unique<QStyleOptionToolBar>();
        o->toolBarArea = v.vertical ? Qt::LeftToolBarArea : Qt::TopToolBarArea;
        o->features = QStyleOptionToolBar::Movable;
        o->lineWidth = 1;
        // A lone tool bar on a line of its own, the case with no neighbour before or after it, so
        // that no neighbour-dependent edge is chosen.
        o->positionOfLine = QStyleOptionToolBar::OnlyOne;
        o->positionWithinLine = QStyleOptionToolBar::OnlyOne;
        option = std::move(o);
        break;
    }
    case Opt::ViewItem: {
        auto o = std::make_unique<QStyleOptionViewItem>();
        o->text = text;
        o->icon = icon;
        o->decorationSize = QSize(16, 16);
        // HasCheckIndicator is always set, so the check indicator's rectangle exists in every row.
        // The display and decoration flags follow the content, and indicatorSize reads the
        // decoration flag for SE_ItemViewItemDecoration.
        o->features = QStyleOptionViewItem::HasCheckIndicator;
        if (v.hasText()) {
            o->features |= QStyleOptionViewItem::HasDisplay;
        }
        if (v.hasIcon()) {
            o->features |= QStyleOptionViewItem::HasDecoration;
        }
        // The checked row gives Checked, the partial row PartiallyChecked, and every other row
        // Unchecked, so each of the three indicator looks is asked for at least once.
        o->checkState = on ? Qt::Checked : partial ? Qt::PartiallyChecked : Qt::Unchecked;
        o->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        o->decorationAlignment = Qt::AlignCenter;
        o->decorationPosition = QStyleOptionViewItem::Left;
        o->viewItemPosition = QStyleOptionViewItem::Middle;
        o->showDecorationSelected = true;
        o->textElideMode = Qt::ElideRight;
        option = std::move(o);
        break;
    }
    case Opt::FocusRect:
        option = std::make_unique<QStyleOptionFocusRect>();
        break;
    case Opt::TitleBar: {
        auto o = std::make_unique<QStyleOptionTitleBar>();
        o->text = text;
        o->icon = icon;
        // Every button hint is set, so each title-bar sub-control that subControlsOf lists has a
        // button for the Inside, Apart and Hit checks to find.
        o->titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
        o->subControls = QStyle::SC_All;
        option = std::move(o);
        break;
    }
    case Opt::GroupBox: {
        auto o = std::make_unique<QStyleOptionGroupBox>();
        o->text = text;
        o->textAlignment = Qt::AlignLeft;
        o->lineWidth = 1;
        o->subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxContents;
        // The check box sub-control is added only in the checked and unchecked rows, a checkable
        // group box either way. In the other rows the box is plain, but sweep still asks both
        // styles for SC_GroupBoxCheckBox.
        if (on || (v.state & QStyle::State_Off)) {
            o->subControls |= QStyle::SC_GroupBoxCheckBox;
        }
        option = std::move(o);
        break;
    }
    case Opt::Complex: {
        auto o = std::make_unique<QStyleOptionComplex>();
        o->subControls = QStyle::SC_All;
        option = std::move(o);
        break;
    }
    }
    // Every case of the switch assigns option, so the caller gets a non-null option for each Opt
    // in the enumeration.
    return option;
}

// The sub-controls of a complex control, and those of them that must not
// cover each other.
struct SubControls
{
    // The sub-controls whose rectangles sweep asks of both styles and holds inside the control's
    // rectangle.
    QList<QStyle::SubControl> all;
    // A subset of all whose rectangles must not overlap pairwise. Sweep also hit-tests the centre
    // of each of these.
    QList<QStyle::SubControl> apart;
};

// Sliders list nothing under apart, so their handle, groove and tick marks are only held inside.
// CC_Dial falls to the default and lists nothing, so the only check on a dial is its ink.
SubControls subControlsOf(QStyle::ComplexControl control)
{
    switch (control) {
    case QStyle::CC_ScrollBar:
        // The groove and the two pages lie under the slider by their nature, so only the two step
        // buttons and the slider are held apart from each other.
        return { { S::SC_ScrollBarAddLine, S::SC_ScrollBarSubLine, S::SC_ScrollBarAddPage, S::SC_ScrollBarSubPage,
                   S::SC_ScrollBarFirst, S::SC_ScrollBarLast, S::SC_ScrollBarSlider, S::SC_ScrollBarGroove },
                 { S::SC_ScrollBarAddLine, S::SC_ScrollBarSubLine, S::SC_ScrollBarSlider } };
    case QStyle::CC_Slider:
        return { { S::SC_SliderGroove, S::SC_SliderHandle, S::SC_SliderTickmarks }, {} };
    case QStyle::CC_SpinBox:
        // The frame encloses the other three, so it stays out of apart. The up and down buttons
        // and the edit field must each keep their own area.
        return { { S::SC_SpinBoxUp, S::SC_SpinBoxDown, S::SC_SpinBoxFrame, S::SC_SpinBoxEditField },
                 { S::SC_SpinBoxUp, S::SC_SpinBoxDown, S::SC_SpinBoxEditField } };
    case QStyle::CC_ComboBox:
        // The frame encloses the field and the arrow, which must not overlap each other.
        return { { S::SC_ComboBoxFrame, S::SC_ComboBoxEditField, S::SC_ComboBoxArrow },
                 { S::SC_ComboBoxEditField, S::SC_ComboBoxArrow } };
    case QStyle::CC_ToolButton:
        return { { S::SC_ToolButton, S::SC_ToolButtonMenu }, { S::SC_ToolButton, S::SC_ToolButtonMenu } };
    case QStyle::CC_TitleBar: {
        const QList<QStyle::SubControl> buttons
            = { S::SC_TitleBarLabel,     S::SC_TitleBarSysMenu,     S::SC_TitleBarMinButton,
                S::SC_TitleBarMaxButton, S::SC_TitleBarCloseButton, S::SC_TitleBarContextHelpButton };
        // The label and every button stay apart, and the centre of each one must hit that same
        // sub-control.
        return { buttons, buttons };
    }
    case QStyle::CC_GroupBox:
        return { { S::SC_GroupBoxFrame, S::SC_GroupBoxLabel, S::SC_GroupBoxCheckBox, S::SC_GroupBoxContents },
                 { S::SC_GroupBoxLabel, S::SC_GroupBoxCheckBox } };
    case QStyle::CC_MdiControls:
        return { { S::SC_MdiMinButton, S::SC_MdiNormalButton, S::SC_MdiCloseButton },
                 { S::SC_MdiMinButton, S::SC_MdiNormalButton, S::SC_MdiCloseButton } };
    default:
        return {};
    }
}

// The sub-controls' values repeat from one control to the next: the name
// is the first of the control's prefix.
QString subControlName(QStyle::ComplexControl control, QStyle::SubControl subControl)
{
    // Keyed by complex control. at throws for a control that has no entry, so a control added to
    // subControlsOf needs its prefix here too.
    static const std::map<QStyle::ComplexControl, const char*> prefixes = {
        { S::CC_ScrollBar, "SC_ScrollBar" }, { S::CC_Slider, "SC_Slider" },         { S::CC_SpinBox, "SC_SpinBox" },
        { S::CC_ComboBox, "SC_ComboBox" },   { S::CC_ToolButton, "SC_ToolButton" }, { S::CC_TitleBar, "SC_TitleBar" },
        { S::CC_Dial, "SC_Dial" },           { S::CC_GroupBox, "SC_GroupBox" },     { S::CC_MdiControls, "SC_Mdi" },
    };
    const QMetaObject& meta = QStyle::staticMetaObject;
    const QMetaEnum e = meta.enumerator(meta.indexOfEnumerator("SubControl"));
    const QByteArray prefix = prefixes.at(control);
    for (int i = 0; i < e.keyCount(); ++i) {
        // A key is taken only when both its value and its prefix match. SC_SpinBoxUp and
        // SC_ScrollBarAddLine share a value, for example, and with the prefix SC_SpinBox only the
        // first of them matches.
        if (e.value(i) == int(subControl) && QByteArray(e.key(i)).startsWith(prefix)) {
            return QString::fromLatin1(e.key(i));
        }
    }
    // When no key has the control's prefix, the raw number stands in, as it does for a hit test
    // that returns SC_None or a combination of sub-controls.
    return QString::number(subControl);
}

// Writes the rectangle as x,y then width x height, for example 0,0 120x32, in failure messages.
QString describeRect(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Sub-elements that hold a text, and those that hold an indicator of the
// style's own size.
bool holdsText(QStyle::SubElement element)
{
    // For these elements sweep requires the rectangle to fit the option's text at the font's
    // height wherever Fusion's does. Focus, click and layout rectangles are left out because they
    // hold no text.
    switch (element) {
    case S::SE_PushButtonContents:
    case S::SE_CheckBoxContents:
    case S::SE_RadioButtonContents:
    case S::SE_ProgressBarLabel:
    case S::SE_ToolBoxTabContents:
    case S::SE_HeaderLabel:
    case S::SE_ItemViewItemText:
    case S::SE_LineEditContents:
    case S::SE_DockWidgetTitleBarText:
    case S::SE_TabBarTabText:
        return true;
    default:
        return false;
    }
}

// Sub-element pairs that must not cover each other.
QList<std::pair<QStyle::SubElement, QStyle::SubElement>> apartFrom(QStyle::SubElement element)
{
    // Each pair is checked only when its first element's row is swept, so every pair runs once.
    // Sweep's message names the second element of the pair.
    switch (element) {
    case S::SE_CheckBoxIndicator:
        return { { S::SE_CheckBoxIndicator, S::SE_CheckBoxContents } };
    case S::SE_RadioButtonIndicator:
        return { { S::SE_RadioButtonIndicator, S::SE_RadioButtonContents } };
    case S::SE_ItemViewItemCheckIndicator:
        return { { S::SE_ItemViewItemCheckIndicator, S::SE_ItemViewItemDecoration },
                 { S::SE_ItemViewItemCheckIndicator, S::SE_ItemViewItemText } };
    case S::SE_ItemViewItemDecoration:
        return { { S::SE_ItemViewItemDecoration, S::SE_ItemViewItemText } };
    case S::SE_HeaderArrow:
        return { { S::SE_HeaderArrow, S::SE_HeaderLabel } };
    case S::SE_DockWidgetCloseButton:
        return { { S::SE_DockWidgetCloseButton, S::SE_DockWidgetFloatButton },
                 { S::SE_DockWidgetCloseButton, S::SE_DockWidgetTitleBarText } };
    case S::SE_DockWidgetFloatButton:
        return { { S::SE_DockWidgetFloatButton, S::SE_DockWidgetTitleBarText } };
    default:
        return {};
    }
}

// The indicator size a sub-element must hold, asked of the same style.
std::optional<QSize> indicatorSize(const QStyle* style, QStyle::SubElement element, const QStyleOption* option,
                                   const QWidget* widget)
{
    // Asks our own style's metrics, not Fusion's, because the rectangle must hold what this style
    // draws there. A view item's check indicator uses the same indicator metrics as a check box.
    switch (element) {
    case S::SE_CheckBoxIndicator:
    case S::SE_ItemViewItemCheckIndicator:
        return QSize(style->pixelMetric(S::PM_IndicatorWidth, option, widget),
                     style->pixelMetric(S::PM_IndicatorHeight, option, widget));
    case S::SE_RadioButtonIndicator:
        return QSize(style->pixelMetric(S::PM_ExclusiveIndicatorWidth, option, widget),
                     style->pixelMetric(S::PM_ExclusiveIndicatorHeight, option, widget));
    case S::SE_ItemViewItemDecoration:
        // The decoration is required only when the option says it has one, and then it must hold
        // decorationSize, which makeOption sets to 16 by 16.
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && (item->features & QStyleOptionViewItem::HasDecoration)) {
            return item->decorationSize;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The text an option carries, for the room its rectangles must keep.
QString optionText(const QStyleOption* option)
{
    // A progress bar holds its own 40% label and a dock widget its title. Every other option is
    // measured with SampleText, which is what makeOption gave the options that carry text.
    if (const auto* o = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
        return o->text;
    }
    if (const auto* o = qstyleoption_cast<const QStyleOptionDockWidget*>(option)) {
        return o->title;
    }
    return SampleText;
}

// Each enumerator names one kind of failure that sweep gathers. knownDifference waives a whole
// kind for a part, across every variant.
enum class Check
{
    // Ink: ours draws nothing where Fusion draws, or leaves one third of the part blank where
    // Fusion inks a share of it.
    Ink,
    // Inside: a sub-control or sub-element rectangle goes beyond the option's rectangle where
    // Fusion's stays within it.
    Inside,
    // Apart: two rectangles that must stay apart overlap in ours and not in Fusion's.
    Apart,
    // Room: a rectangle is narrower or lower than its text where Fusion's is not, or smaller than
    // our own indicator metric whatever Fusion answers.
    Room,
    // Size: sizeFromContents gives less than the contents in width or height where Fusion's holds
    // them.
    Size,
    // Hit: the centre of our rectangle does not hit its own sub-control where the centre of
    // Fusion's does.
    Hit,
};

// Gives the word used for a check in failure messages.
const char* checkName(Check check)
{
    switch (check) {
    case Check::Ink:
        return "ink";
    case Check::Inside:
        return "inside";
    case Check::Apart:
        return "apart";
    case Check::Room:
        return "room";
    case Check::Size:
        return "size";
    case Check::Hit:
        return "hit";
    }
    return "";
}

// What differs from Fusion on purpose, and why: each is a look of our own.
struct Known
{
    // Compared with partName's key, so it must spell the enumerator exactly, for example
    // PE_FrameLineEdit.
    const char* part;
    Check check;
    const char* reason;
};

// Each entry waives one check for one part in every variant. The reason is kept only to document
// the entry and is not read by any test.
const QList<Known>& knownDifferences()
{
    static const QList<Known> known = {
        { "PE_FrameLineEdit", Check::Ink,
          "a text field is drawn for a widget only: without one the style cannot tell a field from a box's own "
          "editor, which the box paints" },
        { "PE_PanelLineEdit", Check::Ink,
          "a text field is drawn for a widget only: without one the style cannot tell a field from a box's own "
          "editor, which the box paints" },
        { "PE_IndicatorButtonDropDown", Check::Ink,
          "a split tool button's menu part shows its arrow alone: its face is the whole button's, drawn with it" },
        { "CE_TabBarTabLabel", Check::Ink,
          "a tab that shows an icon alone centres it; Fusion puts it at the tab's start" },
        { "CC_ComboBox", Check::Inside,
          "an editable box's field starts a padding before its text, over a thin border, so that the line edit's "
          "text stands where the label's stood" },
        { "CE_ToolBoxTabLabel", Check::Ink,
          "right to left a tool box tab's label stands at the right, where the text starts; Fusion leaves it at the "
          "left" },
        { "CE_HeaderEmptyArea", Check::Ink,
          "past its last section the header shows the view behind it: its sections end where the columns do" },
        { "CE_ShapedFrame", Check::Ink,
          "a plain frame that asks for a styled panel lies flat: containers made in a designer keep that shape, and "
          "only views, labels and page stacks that ask for it stand apart with a frame" },
    };
    return known;
}

// Returns the first entry that matches both the part and the check. Null means the check is
// enforced for that part.
const Known* knownDifference(const QByteArray& part, Check check)
{
    for (const Known& known : knownDifferences()) {
        if (part == known.part && check == known.check) {
            return &known;
        }
    }
    return nullptr;
}

// The roles an application sets on a widget itself, each swept alone.
constexpr QPalette::ColorRole OwnRoles[] = {
    QPalette::Base, QPalette::Button, QPalette::Window, QPalette::Text, QPalette::ButtonText, QPalette::Highlight,
};

// Where a part keeps a role's colour off what Fusion paints in it, on
// purpose: the part, the role, the reason and the states it holds for (all
// where none are named).
struct KnownColour
{
    // Compared with partName's key, as in the other table.
    const char* part;
    QPalette::ColorRole role;
    const char* reason;
    // The variant names that the difference holds for. An empty list makes it hold in every state
    // that applicationColour sweeps.
    QList<QByteArrayView> states = {};
};

// An entry here waives one role in the named states only, not the whole part. The same part and
// role can appear more than once with different states and reasons, as the tab entries do for
// checked and hovered.
const QList<KnownColour>& knownColourDifferences()
{
    static const char* const checkedFill
        = "a checked box or radio button is filled with the accent, which takes the application's Highlight; Fusion "
          "keeps the Base under its mark";
    static const char* const currentTab
        = "the current tab joins the page below it, in the view's colour, which follows the application's Base; "
          "Fusion paints it in the Window colour";
    static const char* const hoveredTab
        = "the tab under the pointer lights up in a tint of the selection over the button's colour, which follow the "
          "application's Button and Highlight; Fusion leaves it in the Window colour";
    static const char* const stepArrows
        = "a spin box's step symbols stand on the field, not on button faces: they take the field's Text, which "
          "keeps them legible on the field's Base; Fusion draws them in ButtonText on faces of the Button colour";
    static const QList<KnownColour> known = {
        { "PE_IndicatorSpinUp", QPalette::ButtonText, stepArrows },
        { "PE_IndicatorSpinDown", QPalette::ButtonText, stepArrows },
        { "PE_IndicatorSpinPlus", QPalette::ButtonText, stepArrows },
        { "PE_IndicatorSpinMinus", QPalette::ButtonText, stepArrows },
        { "PE_IndicatorCheckBox", QPalette::Base, checkedFill },
        { "PE_IndicatorItemViewItemCheck", QPalette::Base, checkedFill },
        { "PE_IndicatorRadioButton", QPalette::Base, checkedFill },
        { "CE_CheckBox", QPalette::Base, checkedFill },
        { "CC_GroupBox", QPalette::Base, checkedFill },
        { "CE_HeaderEmptyArea", QPalette::Window,
          "past its last section the header shows the view behind it: its sections end where the columns do" },
        { "PE_PanelMenuBar", QPalette::Button,
          "the menu bar is of a piece with its window: it takes the Window colour, which follows the application's; "
          "Fusion paints it in the Button colour" },
        { "CE_MenuBarItem",
          QPalette::Window,
          "the item under the pointer, or whose menu is open, is marked with a tint of the selection over the view's "
          "colour, which follow the application's Base and Highlight; Fusion leaves it in the bar's Window colour",
          { "hovered", "sunken", "checked" } },
        { "CE_TabBarTab", QPalette::Window, currentTab, { "checked" } },
        { "CE_TabBarTabShape", QPalette::Window, currentTab, { "checked" } },
        { "CE_TabBarTab", QPalette::Window, hoveredTab, { "hovered" } },
        { "CE_TabBarTabShape", QPalette::Window, hoveredTab, { "hovered" } },
        { "CC_TitleBar", QPalette::Window,
          "the active sub-window's title bar takes a tint of the selection over the view's colour, which follow the "
          "application's Base and Highlight; the others take its Window colour. Fusion paints both in the Window "
          "colour" },
        { "CE_ItemViewItem", QPalette::Base,
          "a check box in a cell keeps the Button colour, so that it stands apart from its row, which is in the "
          "Base, in a dark scheme too; Fusion fills it with the Base" },
        { "CE_ComboBoxLabel",
          QPalette::Base,
          "an editable box's field is painted with the box, the icon's place included, in the field's colour, which "
          "follows the application's Base: its label adds only icon and text, over a field that may be disabled "
          "and not in the Base; Fusion fills the icon's place with the Base",
          { "checked" } },
    };
    return known;
}

// True when some entry matches the part and the role and either lists no states or lists this
// variant's name.
bool knownColourDifference(const QByteArray& part, QPalette::ColorRole role, QByteArrayView state)
{
    return std::any_of(
        knownColourDifferences().cbegin(), knownColourDifferences().cend(), [&](const KnownColour& known) {
            return part == known.part && role == known.role && (known.states.isEmpty() || known.states.contains(state));
        });
}

// The pixels that differ between two images of one size.
int changedPixels(const QImage& a, const QImage& b)
{
    // Compares the raw 32-bit values with no tolerance, so any pixel that a change of colour
    // reaches counts. Both images must have the size of a and a 32-bit format, as paint's images
    // do.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading a scan line as QRgb values holds for 32-bit formats only. Both images come from
        // paint, which uses ARGB32_Premultiplied.
        const auto* one = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* other = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            count += one[x] != other[x] ? 1 : 0;
        }
    }
    return count;
}

// The opaque pixels in `color`, give or take a little.
int pixelsIn(const QImage& image, const QColor& color)
{
    // Counts nearly opaque pixels, alpha above 200, that lie within 24 of the colour on each
    // channel. A red channel of 100 against 120 counts, for example, but one against 130 does not.
    int count = 0;
    // Converting to non-premultiplied ARGB32 first means that a translucent pixel is compared by
    // its colour rather than by its colour scaled down by its alpha.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb pixel = line[x];
            count += qAlpha(pixel) > 200 && std::abs(qRed(pixel) - color.red()) <= 24
                && std::abs(qGreen(pixel) - color.green()) <= 24 && std::abs(qBlue(pixel) - color.blue()) <= 24;
        }
    }
    return count;
}

// Pixels with any real coverage.
int inkIn(const QImage& image)
{
    // A pixel counts when its alpha is above 24 of 255. The transparent fill and faint
    // antialiasing fringes stay out of the count, and the images must be 32-bit, as both callers'
    // are.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 24) {
                ++count;
            }
        }
    }
    return count;
}

// An invalid, empty rectangle counts as inside, so a style that gives no rectangle for a part it
// lacks passes. contains includes the edges, so a rectangle equal to the outer one passes too.
bool within(const QRect& inner, const QRect& outer)
{
    return !inner.isValid() || outer.contains(inner);
}

// Hears what a combo box asks room for: the size of its contents.
class ContentsRecorder : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Keeps the contents size that the box asks with for CT_ComboBox, then answers as the wrapped
    // style does. editableComboBoxHoldsItsText clears asked before each hint, so what it reads
    // comes from that request.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        if (type == CT_ComboBox) {
            asked = contents;
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

    // Mutable because sizeFromContents is const. It stays invalid until a combo box asks.
    mutable QSize asked;
};

// The frame widgets of Qt, each as an application makes it.
using FrameFactory = std::function<QFrame*()>;

// Each factory makes a new widget on every call, and placeFrame's window then owns it. QLCDNumber
// gets three digits and QLabel the sample text, so both have content to lay out.
const std::vector<std::pair<const char*, FrameFactory>>& frameClasses()
{
    static const std::vector<std::pair<const char*, FrameFactory>> classes = {
        { "QFrame", [] { return new QFrame; } },
        { "QLabel", [] { return new QLabel(SampleText); } },
        { "QLCDNumber", [] { return new QLCDNumber(3); } },
        { "QStackedWidget", [] { return new QStackedWidget; } },
        { "QToolBox", [] { return new QToolBox; } },
        { "QSplitter", [] { return new QSplitter; } },
        { "QGraphicsView", [] { return new QGraphicsView; } },
        { "QListView", [] { return new QListView; } },
        { "QTreeView", [] { return new QTreeView; } },
        { "QTableView", [] { return new QTableView; } },
        { "QColumnView", [] { return new QColumnView; } },
        { "QTextEdit", [] { return new QTextEdit; } },
        { "QPlainTextEdit", [] { return new QPlainTextEdit; } },
        { "QTextBrowser", [] { return new QTextBrowser; } },
        { "QScrollArea", [] { return new QScrollArea; } },
        { "QMdiArea", [] { return new QMdiArea; } },
    };
    return classes;
}

// Where a frame widget sits; the style decides some frames by their place.
enum class Place
{
    // The frame is its own top-level window, with no layout or parent to place it.
    Alone,
    // In a layout with its default margins, and with a line edit six pixels below, as a frame
    // among other fields.
    SpacedLayout,
    // Alone in a layout with no margins and no spacing, filling its window edge to edge.
    FlushLayout,
    // In a splitter beside a line edit, so the splitter decides the frame's size.
    Splitter,
    // As a dock widget's content in a main window's left dock area, beside a central line edit.
    Dock,
};

// Makes the window that holds the frame at its place, all of it in `style`.
std::unique_ptr<QWidget> placeFrame(QFrame* frame, Place place, QStyle* style)
{
    // The returned window owns the frame, either directly when the frame is alone or through Qt's
    // parent ownership, so destroying the window destroys the frame and the caller must not delete
    // it.
    std::unique_ptr<QWidget> window;
    switch (place) {
    case Place::Alone:
        window.reset(frame);
        break;
    case Place::SpacedLayout:
    case Place::FlushLayout: {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(frame);
        if (place == Place::SpacedLayout) {
            layout->setSpacing(6);
            layout->addWidget(new QLineEdit);
        } else {
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        break;
    }
    case Place::Splitter: {
        auto* splitter = new QSplitter;
        splitter->addWidget(frame);
        splitter->addWidget(new QLineEdit);
        window.reset(splitter);
        break;
    }
    case Place::Dock: {
        auto* main = new QMainWindow;
        main->setCentralWidget(new QLineEdit);
        auto* dock = new QDockWidget(SampleText);
        dock->setWidget(frame);
        main->addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.reset(main);
        break;
    }
    }
    // QWidget::setStyle does not pass a style on to children, so the window and each child that
    // exists now get it one by one. A child added after this keeps the application's style.
    window->setStyle(style);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        child->setStyle(style);
    }
    // 300 by 240 gives every place room. The frame's own size then comes from the layout, splitter
    // or dock that holds it.
    window->resize(300, 240);
    return window;
}

// The option a frame paints itself with.
QStyleOptionFrame frameOption(const QFrame* frame)
{
    // The option is built from the frame's rectangle, not the whole widget's, with its shape and
    // line widths and with its shadow as a Sunken or Raised state. A Plain shadow adds neither
    // flag.
    QStyleOptionFrame option;
    option.initFrom(frame);
    option.rect = frame->frameRect();
    option.frameShape = frame->frameShape();
    option.lineWidth = frame->lineWidth();
    option.midLineWidth = frame->midLineWidth();
    if (frame->frameShadow() == QFrame::Sunken) {
        option.state |= QStyle::State_Sunken;
    } else if (frame->frameShadow() == QFrame::Raised) {
        option.state |= QStyle::State_Raised;
    }
    return option;
}

// What a frame widget lays out, what the style answers asked with the widget
// alone, and whether the frame puts ink on its outermost pixels.
struct FrameAnswers
{
    // The widget's frameWidth, which is the inset it lays its contents out by.
    int laidOut = 0;
    // PM_DefaultFrameWidth asked with the widget and no option, as a program that sizes the widget
    // from the metric asks it.
    int metric = 0;
    // Whether the shaped frame inks any pixel on the outer ring of its rectangle.
    bool edgeInk = false;

    // A frame agrees when it lays out exactly what the metric says and draws on its edge exactly
    // when that width is above zero. Lays out 1, metric 1, drawn agrees, while lays out 0, metric
    // 0, drawn does not.
    bool agree() const { return laidOut == metric && (laidOut > 0) == edgeInk; }
    // Writes the three answers for a failure message, for example: lays out 1, metric 2, drawn.
    QString describe() const
    {
        return QStringLiteral("lays out %1, metric %2, %3")
            .arg(laidOut)
            .arg(metric)
            .arg(edgeInk ? "drawn" : "not drawn");
    }
};

// Paints CE_ShapedFrame into an image the size of the frame's rectangle. The translation moves
// that rectangle's corner to the image's origin.
FrameAnswers frameAnswers(QFrame* frame)
{
    FrameAnswers answers;
    answers.laidOut = frame->frameWidth();
    answers.metric = frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, frame);
    const QStyleOptionFrame option = frameOption(frame);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-option.rect.topLeft());
    frame->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, frame);
    painter.end();
    // The edge is the outermost ring of pixels: all the ink minus the ink inside a one-pixel
    // inset. For a frame two pixels or less across, the inset is invalid and every inked pixel
    // counts as edge.
    const QRect inner = QRect(QPoint(), image.size()).adjusted(1, 1, -1, -1);
    answers.edgeInk = inkIn(image) > (inner.isValid() ? inkIn(image.copy(inner)) : 0);
    return answers;
}

// Device pixels of a rendering, marked where they hold some part.
struct Mask
{
    // The length of a row. The number of rows is set.size() divided by width.
    int width = 0;
    // Row-major: the pixel at x, y is entry y times width plus x.
    std::vector<bool> set;

    // A negative coordinate or an x past the end of the row reads as unset, which lets touching
    // look at the neighbours of pixels on those edges.
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && set[size_t(y * width + x)]; }
};

// Where two renderings of one size differ, leaving out a margin where a
// bevel may change.
Mask differing(const QImage& a, const QImage& b, int margin)
{
    // Pixels within the margin ring stay unset, so a bevel or frame that changes along with the
    // text does not count as label. Both images must be the same size, as two renderings of one
    // button are.
    Mask mask { a.width(), std::vector<bool>(size_t(a.width() * a.height())) };
    for (int y = margin; y < a.height() - margin; ++y) {
        for (int x = margin; x < a.width() - margin; ++x) {
            mask.set[size_t(y * a.width() + x)] = a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return mask;
}

// What is drawn on a button's face: pixels unlike the face at the row's
// start (a bevel's gradient runs from top to bottom).
Mask inkOnFace(const QImage& image, int margin)
{
    // Each row's face colour is its first pixel inside the margin, so a vertical gradient drops
    // out row by row. Anything on the row that differs from that pixel is set, which on a blank
    // button is the arrow.
    Mask mask { image.width(), std::vector<bool>(size_t(image.width() * image.height())) };
    for (int y = margin; y < image.height() - margin; ++y) {
        const QRgb face = image.pixel(margin, y);
        for (int x = margin; x < image.width() - margin; ++x) {
            mask.set[size_t(y * image.width() + x)] = image.pixel(x, y) != face;
        }
    }
    return mask;
}

// Label pixels on or next to the arrow's.
int touching(const Mask& label, const Mask& arrow)
{
    // A label pixel counts when the arrow covers it or one of its four neighbours, so a label that
    // only abuts the arrow without a gap counts as well.
    int count = 0;
    // The height follows from the mask's size, and an empty mask gives zero rows and a count of
    // zero.
    const int height = label.width ? int(label.set.size()) / label.width : 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < label.width; ++x) {
            if (label.at(x, y)
                && (arrow.at(x, y) || arrow.at(x - 1, y) || arrow.at(x + 1, y) || arrow.at(x, y - 1)
                    || arrow.at(x, y + 1))) {
                ++count;
            }
        }
    }
    return count;
}

// Renders at a device pixel ratio, so a 40 by 24 button at scale 1.5 gives a 60 by 36 image that
// is drawn in logical coordinates. The white fill gives both styles the same background under
// transparent parts.
QImage renderAt(QWidget* widget, qreal scale)
{
    QImage image((QSizeF(widget->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}
// The box around the pixels of one colour, on logical coordinates.
QRectF boxOf(const QImage& image, QRgb color)
{
    // Matches the colour exactly, so antialiased or blended edges of a scaled icon fall outside
    // the box. The box is the union of the matching pixels, or null when none match.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    // Converts device pixels back to logical ones. At ratio 2, matching pixels from x 4 to 35 give
    // a box at x 2 that is 16 wide.
    const qreal scale = image.devicePixelRatio();
    return box.isValid() ? QRectF(QPointF(box.topLeft()) / scale, QSizeF(box.size()) / scale) : QRectF();
}
} // namespace

// Most checks ask both styles the same question and fail only where ours falls short while Fusion
// does not, so a shortfall that both styles share passes. The room check for indicators and the
// row-width check are the exceptions, and hold ours alone.
class tst_FusionSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyPartIsSwept_data();
    void everyPartIsSwept();
    void sweep_data();
    void sweep();
    void applicationColour_data();
    void applicationColour();
    void wordWrappedListFitsItsView_data();
    void wordWrappedListFitsItsView();
    void frameMetricAgreesWithLayout_data();
    void frameMetricAgreesWithLayout();
    void editableComboBoxHoldsItsText_data();
    void editableComboBoxHoldsItsText();
    void toolButtonMenuArrowClearOfText_data();
    void toolButtonMenuArrowClearOfText();
    void smallToolButtonKeepsItsIcon_data();
    void smallToolButtonKeepsItsIcon();

private:
    // Makes each widget kind once and keeps it in m_widgets, parented to m_window. Every row and
    // variant that names that kind gets the same widget.
    QWidget* widgetFor(W kind);
    // Draws one part with the given style into a transparent image of the option's size.
    QImage paint(const QStyle* style, const Part& part, const QStyleOption* option, const QWidget* widget) const;

    // The application's style, which initTestCase checks is a QuiltStyle. It is owned by the
    // application, unlike m_fusion.
    QStyle* m_quilt = nullptr;
    // Created in initTestCase from the style factory and owned here, so that both styles answer
    // side by side in one process.
    std::unique_ptr<QStyle> m_fusion;
    // The widgets sit in a window, as they do in an application.
    std::unique_ptr<QWidget> m_window;
    // One widget per kind, reused across rows, so anything an earlier request leaves on a widget
    // carries over. None of these widgets is shown.
    std::map<W, std::unique_ptr<QWidget>> m_widgets;
};

void tst_FusionSweep::initTestCase()
{
    // The application's style must be a QuiltStyle whose fallbackStyle is null, so that every
    // answer compared is this style's own.
    m_quilt = QApplication::style();
    QVERIFY(qobject_cast<QuiltStyle*>(m_quilt));
    QVERIFY(!static_cast<QuiltStyle*>(m_quilt)->fallbackStyle());
    // create returns null when no style of that name exists, and the QVERIFY below stops the test
    // there.
    m_fusion.reset(QStyleFactory::create(QStringLiteral("fusion")));
    QVERIFY(m_fusion);
    // This window parents every widget that widgetFor makes, so they sit inside a window as an
    // application's widgets do.
    m_window = std::make_unique<QWidget>();
}

void tst_FusionSweep::cleanupTestCase()
{
    // The widgets go first, while their parent window still exists. Resetting the window first
    // would delete them through Qt's parent ownership and leave the unique pointers holding
    // deleted widgets.
    m_widgets.clear();
    m_window.reset();
}

QWidget* tst_FusionSweep::widgetFor(W kind)
{
    // None gives no widget and stores nothing, so the map holds only real widgets.
    if (kind == W::None) {
        return nullptr;
    }
    // operator[] inserts an empty pointer for a kind not seen before, and the switch below fills
    // it.
    auto& widget = m_widgets[kind];
    if (widget) {
        return widget.get();
    }
    switch (kind) {
    case W::None:
        break;
    case W::PushButton:
        widget = std::make_unique<QPushButton>(SampleText);
        break;
    case W::CheckBox:
        widget = std::make_unique<QCheckBox>(SampleText);
        break;
    case W::RadioButton:
        widget = std::make_unique<QRadioButton>(SampleText);
        break;
    case W::ToolButton:
        widget = std::make_unique<QToolButton>();
        break;
    case W::ComboBox:
        widget = std::make_unique<QComboBox>();
        break;
    case W::SpinBox:
        widget = std::make_unique<QSpinBox>();
        break;
    case W::Slider:
        widget = std::make_unique<QSlider>(Qt::Horizontal);
        break;
    case W::ScrollBar:
        widget = std::make_unique<QScrollBar>(Qt::Horizontal);
        break;
    case W::Dial:
        widget = std::make_unique<QDial>();
        break;
    case W::ProgressBar:
        widget = std::make_unique<QProgressBar>();
        break;
    case W::TabBar:
        widget = std::make_unique<QTabBar>();
        break;
    case W::TabWidget:
        widget = std::make_unique<QTabWidget>();
        break;
    case W::Menu:
        widget = std::make_unique<QMenu>();
        break;
    case W::MenuBar:
        widget = std::make_unique<QMenuBar>();
        break;
    case W::Header:
        widget = std::make_unique<QHeaderView>(Qt::Horizontal);
        break;
    case W::ToolBox:
        widget = std::make_unique<QToolBox>();
        break;
    case W::SizeGrip:
        // Made with a null parent, like the others. setParent below gives it its window.
        widget = std::make_unique<QSizeGrip>(nullptr);
        break;
    case W::DockWidget:
        widget = std::make_unique<QDockWidget>(SampleText);
        break;
    case W::ToolBar:
        widget = std::make_unique<QToolBar>();
        break;
    case W::TreeView:
        widget = std::make_unique<QTreeView>();
        break;
    case W::ListView:
        widget = std::make_unique<QListView>();
        break;
    case W::LineEdit:
        widget = std::make_unique<QLineEdit>();
        break;
    case W::Frame:
        widget = std::make_unique<QFrame>();
        // QFrame has no frame by default, so the shape is set to make the frame parts meet a
        // framed widget, matching the option that makeOption gives them.
        static_cast<QFrame*>(widget.get())->setFrameShape(QFrame::StyledPanel);
        break;
    case W::GroupBox:
        widget = std::make_unique<QGroupBox>(SampleText);
        break;
    case W::MdiSubWindow:
        widget = std::make_unique<QMdiSubWindow>();
        break;
    case W::Splitter:
        widget = std::make_unique<QSplitter>();
        break;
    case W::StatusBar:
        widget = std::make_unique<QStatusBar>();
        break;
    }
    // Keeps the widget's own window flags, so a widget that is a window of its own, such as a
    // menu, keeps those flags while the others become children of m_window.
    widget->setParent(m_window.get(), widget->windowFlags());
    return widget.get();
}

QImage tst_FusionSweep::paint(const QStyle* style, const Part& part, const QStyleOption* option,
                              const QWidget* widget) const
{
    // The image is the size of the option's rectangle and is not translated, so the caller must
    // put the rectangle at the origin, as sweep does.
    QImage image(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Antialiasing is on, as it is when widgets paint, so that curved edges blend, and inkIn's
    // alpha threshold decides which blended pixels count.
    painter.setRenderHint(QPainter::Antialiasing);
    switch (part.kind) {
    case Kind::Primitive:
        style->drawPrimitive(QStyle::PrimitiveElement(part.value), option, &painter, widget);
        break;
    case Kind::Control:
        style->drawControl(QStyle::ControlElement(part.value), option, &painter, widget);
        break;
    case Kind::Complex:
        // The cast holds because every Complex entry in parts uses an option class derived from
        // QStyleOptionComplex.
        style->drawComplexControl(QStyle::ComplexControl(part.value), static_cast<const QStyleOptionComplex*>(option),
                                  &painter, widget);
        break;
    // Sizes and sub-elements draw nothing, and for them the image stays transparent.
    default:
        break;
    }
    painter.end();
    return image;
}

void tst_FusionSweep::everyPartIsSwept_data()
{
    // One row per QStyle enumeration that the sweep covers.
    QTest::addColumn<int>("kind");
    QTest::newRow("primitives") << int(Kind::Primitive);
    QTest::newRow("controls") << int(Kind::Control);
    QTest::newRow("complex controls") << int(Kind::Complex);
    QTest::newRow("sizes") << int(Kind::Contents);
    QTest::newRow("sub-elements") << int(Kind::SubElement);
}

// A part that Qt adds, or one left out here, fails this rather than going
// unswept.
void tst_FusionSweep::everyPartIsSwept()
{
    QFETCH(int, kind);
    // The keys are walked from the meta-object, not from parts, so an enumerator that the table
    // lacks is caught by name.
    const QMetaEnum e = metaEnum(Kind(kind));
    QStringList missing;
    for (int i = 0; i < e.keyCount(); ++i) {
        const QByteArray key = e.key(i);
        const int value = e.value(i);
        // The custom ranges, and the old names that share a value.
        if (key.endsWith("CustomBase") || QByteArray(e.valueToKey(value)) != key) {
            continue;
        }
        // A value counts as swept when any part of the same kind has it, whatever option, widget
        // or size that part uses.
        const bool swept = std::any_of(parts().cbegin(), parts().cend(),
                                       [&](const Part& part) { return int(part.kind) == kind && part.value == value; });
        if (!swept) {
            missing.append(QString::fromLatin1(key));
        }
    }
    // Lists every key that is missing, so one failing row names them all.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void tst_FusionSweep::sweep_data()
{
    QTest::addColumn<int>("index");
    // Rows are named by the enumerator's key and carry only the index into parts, since a Part
    // cannot go through QTest's data columns as it stands.
    for (int i = 0; i < parts().size(); ++i) {
        QTest::newRow(partName(parts().at(i)).constData()) << i;
    }
}

void tst_FusionSweep::sweep()
{
    // Runs every variant of one part through both styles, gathers each failure under its check,
    // and reports at the end. A failing row then lists all of its failing variants under the first
    // check that fails.
    QFETCH(int, index);
    const Part& part = parts().at(index);
    const QByteArray name = partName(part);
    std::map<Check, QStringList> hits;

    for (const Variant& v : variants()) {
        // Parts whose request the common style answers from the widget alone skip the variant
        // without a widget.
        if (v.withoutWidget && part.widgetOnly) {
            continue;
        }
        // The widget is the shared one from widgetFor. The variant without a widget passes null
        // even for parts that name a widget.
        QWidget* widget = v.withoutWidget ? nullptr : widgetFor(part.widget);
        const std::shared_ptr<QStyleOption> option = makeOption(part.opt, part, v);
        if (widget) {
            // initFrom copies the widget's palette, font metrics, direction and state. The state
            // and direction are then overwritten with the variant's.
            option->initFrom(widget);
        } else {
            // Without a widget the option takes the application's palette and font, which is what
            // initFrom would otherwise have supplied.
            option->palette = QApplication::palette();
            option->fontMetrics = QFontMetrics(QApplication::font());
        }
        option->state = v.state;
        option->direction = v.direction;
        QSize size = part.size;
        // Only turning options transpose, so in the vertical row a spin box keeps its 120 by 32
        // while a slider's 160 by 28 becomes 28 by 160.
        if (v.vertical && turns(part.opt)) {
            size.transpose();
        }
        option->rect = QRect(QPoint(), size);
        const QString where = QString::fromLatin1(v.name);

        switch (part.kind) {
        case Kind::Primitive:
        case Kind::Control:
        case Kind::Complex: {
            // Both styles get the same option object and the same widget, so any difference
            // between the images comes from the styles.
            const QImage ourImage = paint(m_quilt, part, option.get(), widget);
            const QImage fusionImage = paint(m_fusion.get(), part, option.get(), widget);
            const int ours = inkIn(ourImage);
            const int theirs = inkIn(fusionImage);
            // Ours blank while Fusion draws counts as a failure of the whole part. A part that
            // draws something goes on to the check on thirds.
            if (ours == 0 && theirs > 0) {
                hits[Check::Ink].append(where);
            } else if (ours > 0) {
                // A part drawn, but with a piece of it missing: the thirds
                // along the longer side, where Fusion inks a good share.
                const bool wide = ourImage.width() >= ourImage.height();
                const int length = wide ? ourImage.width() : ourImage.height();
                // A part shorter than 24 pixels along its longer side skips this check, which
                // keeps every third at least 8 pixels long.
                for (int third = 0; third < 3 && length >= 24; ++third) {
                    const int from = length * third / 3;
                    const int to = length * (third + 1) / 3;
                    const QRect region = wide ? QRect(from, 0, to - from, ourImage.height())
                                              : QRect(0, from, ourImage.width(), to - from);
                    const int area = region.width() * region.height();
                    // A third fails when ours is blank there and Fusion inks more than a twentieth
                    // of it. For 120 by 32, the thirds are 40 by 32, or 1280 pixels, so Fusion
                    // needs 65 inked pixels there.
                    if (inkIn(ourImage.copy(region)) == 0 && inkIn(fusionImage.copy(region)) * 20 > area) {
                        hits[Check::Ink].append(QStringLiteral("%1 (third %2)").arg(where).arg(third + 1));
                    }
                }
            }
            // Primitives and controls stop here. Complex controls go on to the checks on their
            // sub-controls.
            if (part.kind != Kind::Complex) {
                break;
            }
            const auto control = QStyle::ComplexControl(part.value);
            // The same cast as in paint, valid because every complex part has an option derived
            // from QStyleOptionComplex.
            const auto* complex = static_cast<const QStyleOptionComplex*>(option.get());
            const SubControls sub = subControlsOf(control);
            std::map<QStyle::SubControl, QRect> ourRects;
            std::map<QStyle::SubControl, QRect> fusionRects;
            for (const QStyle::SubControl sc : sub.all) {
                ourRects[sc] = m_quilt->subControlRect(control, complex, sc, widget);
                fusionRects[sc] = m_fusion->subControlRect(control, complex, sc, widget);
                // A rectangle outside the control fails only where Fusion's same sub-control stays
                // inside, so a sub-control that both styles put outside passes.
                if (!within(ourRects[sc], option->rect) && within(fusionRects[sc], option->rect)) {
                    hits[Check::Inside].append(QStringLiteral("%1 %2 (%3 in %4)")
                                                   .arg(subControlName(control, sc), where, describeRect(ourRects[sc]),
                                                        describeRect(option->rect)));
                }
            }
            for (int i = 0; i < sub.apart.size(); ++i) {
                for (int j = i + 1; j < sub.apart.size(); ++j) {
                    const auto a = sub.apart.at(i);
                    const auto b = sub.apart.at(j);
                    // Each unordered pair is checked once. An empty rectangle intersects nothing,
                    // so a sub-control that a style leaves out cannot fail this check.
                    if (ourRects[a].intersects(ourRects[b]) && !fusionRects[a].intersects(fusionRects[b])) {
                        hits[Check::Apart].append(
                            QStringLiteral("%1/%2 %3")
                                .arg(subControlName(control, a), subControlName(control, b), where));
                    }
                }
            }
            // A click in the middle of a part reaches that part.
            for (const QStyle::SubControl sc : sub.apart) {
                const QRect r = ourRects[sc];
                const QRect f = fusionRects[sc];
                // Only sub-controls whose Fusion centre hits themselves are tested, which leaves
                // out those that Fusion places under another. Ours must then hit the same
                // sub-control at its own centre.
                if (!r.isValid() || !f.isValid()
                    || m_fusion->hitTestComplexControl(control, complex, f.center(), widget) != sc) {
                    continue;
                }
                const QStyle::SubControl hit = m_quilt->hitTestComplexControl(control, complex, r.center(), widget);
                if (hit != sc) {
                    hits[Check::Hit].append(QStringLiteral("%1 %2 (hits %3)")
                                                .arg(subControlName(control, sc), where, subControlName(control, hit)));
                }
            }
            // Three controls carry a title: the title bar, the group box and the combo box. For
            // the combo box, the edit field stands for its label.
            const bool titled = control == S::CC_TitleBar || control == S::CC_GroupBox || control == S::CC_ComboBox;
            const auto label = control == S::CC_TitleBar ? S::SC_TitleBarLabel
                : control == S::CC_GroupBox              ? S::SC_GroupBoxLabel
                                                         : S::SC_ComboBoxEditField;
            if (titled && v.hasText()) {
                // The width of the sample text in the option's font. The label must be at least
                // that wide wherever Fusion's is.
                const int needed = option->fontMetrics.horizontalAdvance(SampleText);
                if (ourRects[label].width() < needed && fusionRects[label].width() >= needed) {
                    hits[Check::Room].append(where);
                }
            }
            break;
        }
        case Kind::Contents: {
            // The same 60 by 20 contents are used for every type. Ours must be at least that large
            // in both dimensions wherever Fusion's is, and a failure records the size that ours
            // gave.
            const QSize contents(60, 20);
            const auto type = QStyle::ContentsType(part.value);
            const QSize ours = m_quilt->sizeFromContents(type, option.get(), contents, widget);
            const QSize theirs = m_fusion->sizeFromContents(type, option.get(), contents, widget);
            const bool oursHolds = ours.width() >= contents.width() && ours.height() >= contents.height();
            const bool theirsHold = theirs.width() >= contents.width() && theirs.height() >= contents.height();
            if (!oursHolds && theirsHold) {
                hits[Check::Size].append(QStringLiteral("%1 (%2x%3)").arg(where).arg(ours.width()).arg(ours.height()));
            }
            break;
        }
        case Kind::SubElement: {
            const auto element = QStyle::SubElement(part.value);
            const QRect ours = m_quilt->subElementRect(element, option.get(), widget);
            const QRect theirs = m_fusion->subElementRect(element, option.get(), widget);
            // The same inside rule as for sub-controls: the sub-element fails only where Fusion's
            // rectangle stays within the option's.
            if (!within(ours, option->rect) && within(theirs, option->rect)) {
                hits[Check::Inside].append(
                    QStringLiteral("%1 (%2 in %3)").arg(where, describeRect(ours), describeRect(option->rect)));
            }
            if (holdsText(element) && v.hasText()) {
                // The text's advance and the font's full height, for example the 40% label of a
                // progress bar, or SampleText for the other options.
                const QSize text(option->fontMetrics.horizontalAdvance(optionText(option.get())),
                                 option->fontMetrics.height());
                const bool oursHolds = ours.width() >= text.width() && ours.height() >= text.height();
                const bool theirsHold = theirs.width() >= text.width() && theirs.height() >= text.height();
                if (!oursHolds && theirsHold) {
                    hits[Check::Room].append(where);
                }
            }
            // This check is not compared with Fusion: a rectangle smaller than our own indicator
            // metric fails even where Fusion's is smaller too. The message gives both sizes, such
            // as 12x12 for 16x16.
            if (const auto indicator = indicatorSize(m_quilt, element, option.get(), widget)) {
                if (ours.width() < indicator->width() || ours.height() < indicator->height()) {
                    hits[Check::Room].append(QStringLiteral("%1 (%2x%3 for %4x%5)")
                                                 .arg(where)
                                                 .arg(ours.width())
                                                 .arg(ours.height())
                                                 .arg(indicator->width())
                                                 .arg(indicator->height()));
                }
            }
            // Each pair must stay apart wherever Fusion keeps it apart, and both styles are asked
            // for both elements with the same option.
            for (const auto& [a, b] : apartFrom(element)) {
                const QRect ourA = m_quilt->subElementRect(a, option.get(), widget);
                const QRect ourB = m_quilt->subElementRect(b, option.get(), widget);
                const QRect fusionA = m_fusion->subElementRect(a, option.get(), widget);
                const QRect fusionB = m_fusion->subElementRect(b, option.get(), widget);
                if (ourA.intersects(ourB) && !fusionA.intersects(fusionB)) {
                    // The message names the second element of the pair, since the row already
                    // names the first.
                    hits[Check::Apart].append(QStringLiteral("%1 %2").arg(
                        QString::fromLatin1(metaEnum(Kind::SubElement).valueToKey(b)), where));
                }
            }
            break;
        }
        }
    }

    // A known difference skips its check for this part across every variant, so a part listed for
    // one check is still held to all the others.
    for (const Check check : { Check::Ink, Check::Inside, Check::Apart, Check::Room, Check::Size, Check::Hit }) {
        const QStringList found = hits[check];
        const Known* known = knownDifference(name, check);
        if (known) {
            continue;
        }
        QVERIFY2(
            found.isEmpty(),
            qPrintable(QStringLiteral("%1 %2: %3")
                           .arg(QString::fromLatin1(name), QString::fromLatin1(checkName(check)), found.join(u", "))));
    }
}

void tst_FusionSweep::applicationColour_data()
{
    // Only parts that are drawn have colours to check. Sizes and sub-elements have no rows here.
    QTest::addColumn<int>("index");
    for (int i = 0; i < parts().size(); ++i) {
        const Part& part = parts().at(i);
        if (part.kind == Kind::Primitive || part.kind == Kind::Control || part.kind == Kind::Complex) {
            QTest::newRow(partName(part).constData()) << i;
        }
    }
}

// A role that an application sets on a widget itself: where Fusion paints
// a part in the role's colour, that much of ours (at least a third) follows
// the role, in the colour itself or in one the style derives from it.
void tst_FusionSweep::applicationColour()
{
    QFETCH(int, index);
    const Part& part = parts().at(index);
    const QByteArray name = partName(part);
    // The vertical and without-a-widget rows are not among the colouring states, so the rectangle
    // need not turn and the widget is always passed, null only for parts that name none.
    QWidget* widget = widgetFor(part.widget);
    QStringList faults;
    for (const Variant& v : variants()) {
        // The states that colour a part; the others place its pieces.
        const QByteArrayView states[] = { "enabled", "disabled", "hovered", "sunken", "checked" };
        // Skips every variant whose name is not among the colouring states, so only five of the
        // fifteen rows run.
        if (std::find(std::begin(states), std::end(states), QByteArrayView(v.name)) == std::end(states)) {
            continue;
        }
        for (const QPalette::ColorRole role : OwnRoles) {
            // Builds a fresh option on each call with only the role changed, so two renderings
            // from ours differ by that colour alone.
            const auto painted = [&](const QStyle* style, const QColor& color) {
                const std::shared_ptr<QStyleOption> option = makeOption(part.opt, part, v);
                if (widget) {
                    option->initFrom(widget);
                } else {
                    option->palette = QApplication::palette();
                    option->fontMetrics = QFontMetrics(QApplication::font());
                }
                // setColor without a group sets the role in every group, so the disabled and
                // inactive rows see the colour too.
                option->palette.setColor(role, color);
                option->state = v.state;
                option->rect = QRect(QPoint(), part.size);
                return paint(style, part, option.get(), widget);
            };
            // Fusion's own bevels and outlines are shades of a few roles:
            // only what it paints in the colour itself counts.
            const int theirs = pixelsIn(painted(m_fusion.get(), QColor(0xd6, 0x2a, 0xd0)), QColor(0xd6, 0x2a, 0xd0));
            // Ours is measured by change rather than by colour. Rendering with two different
            // colours and counting the differing pixels also catches a colour the style derives
            // from the role, such as a tint or a blend.
            const int ours
                = changedPixels(painted(m_quilt, QColor(0xd6, 0x2a, 0xd0)), painted(m_quilt, QColor(0x2a, 0xd6, 0x40)));
            // Fails when Fusion shows at least 10 pixels in the colour and ours follows with fewer
            // than a third of that. With 30 under Fusion, ours needs 10 pixels that follow the
            // role.
            if (theirs >= 10 && ours * 3 < theirs && !knownColourDifference(name, role, v.name)) {
                faults << QStringLiteral("%1 %2 (%3 pixels follow it, %4 under Fusion)")
                              .arg(QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role)),
                                   QString::fromLatin1(v.name))
                              .arg(ours)
                              .arg(theirs);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(name) + u": " + faults.join(u", ")));
}

void tst_FusionSweep::wordWrappedListFitsItsView_data()
{
    // The list's spacing adds room around each row that the row layout must subtract from the
    // width it offers.
    QTest::addColumn<int>("spacing");
    QTest::newRow("no spacing") << 0;
    QTest::newRow("spacing") << 4;
    QTest::newRow("wide spacing") << 9;
}

// A word-wrapped list lays its rows out for the width it offers them: no
// row is wider, and nothing scrolls sideways where Fusion's does not.
void tst_FusionSweep::wordWrappedListFitsItsView()
{
    QFETCH(int, spacing);
    QStringListModel model;
    QStringList rows;
    // Thirty rows, enough to fill the 200-pixel view, so the vertical scroll bar appears and
    // narrows the viewport the rows must fit.
    for (int i = 0; i < 30; ++i) {
        rows << QStringLiteral("A row of text long enough to wrap, number %1").arg(i);
    }
    model.setStringList(rows);
    int fusionRange = -1;
    // Fusion comes first so that its scroll range is known when ours is checked. The order of the
    // list matters.
    for (QStyle* style : { m_fusion.get(), m_quilt }) {
        QListView view;
        view.setStyle(style);
        view.setWordWrap(true);
        view.setSpacing(spacing);
        view.setModel(&model);
        view.resize(200, 200);
        view.show();
        // The view is shown and exposed so that its layout has run at its real viewport width
        // before it is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (style == m_fusion.get()) {
            fusionRange = view.horizontalScrollBar()->maximum();
            continue;
        }
        // Ours must have the same horizontal range as Fusion, for example zero where Fusion's rows
        // need no sideways scroll.
        QCOMPARE(view.horizontalScrollBar()->maximum(), fusionRange);
        // Only the first three rows, which lie at the top of the view and have been laid out by
        // now, are measured.
        for (int row = 0; row < 3; ++row) {
            const QRect place = view.visualRect(model.index(row, 0));
            // right() is the last pixel inside the row, so a row that ends at the viewport's width
            // minus one passes.
            QVERIFY2(place.right() < view.viewport()->width(),
                     qPrintable(QStringLiteral("row %1 ends at %2 of %3")
                                    .arg(row)
                                    .arg(place.right())
                                    .arg(view.viewport()->width())));
        }
    }
}

void tst_FusionSweep::frameMetricAgreesWithLayout_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("place");

    // Sixteen frame classes at five places each give eighty rows.
    const std::vector<std::pair<const char*, Place>> places = {
        { "alone", Place::Alone },
        { "in a spaced layout", Place::SpacedLayout },
        { "in a flush layout", Place::FlushLayout },
        { "in a splitter", Place::Splitter },
        { "in a dock", Place::Dock },
    };
    for (int i = 0; i < int(frameClasses().size()); ++i) {
        for (const auto& [placeName, place] : places) {
            QTest::addRow("%s %s", frameClasses()[i].first, placeName) << i << int(place);
        }
    }
}

// A program that sizes a frame widget from the frame metric, asked with the
// widget alone, gets what the widget lays out and draws, for every shape,
// wherever Fusion's answer does.
void tst_FusionSweep::frameMetricAgreesWithLayout()
{
    QFETCH(int, index);
    QFETCH(int, place);
    const FrameFactory& make = frameClasses()[index].second;

    // Seven shapes. Under NoFrame, agreeing means laying out nothing, a metric of zero and no ink
    // at the edge, and a shape where Fusion itself does not agree is not held against ours.
    const QList<QFrame::Shape> shapes = { QFrame::NoFrame, QFrame::Box,   QFrame::Panel,      QFrame::WinPanel,
                                          QFrame::HLine,   QFrame::VLine, QFrame::StyledPanel };
    QStringList faults;
    for (const QFrame::Shape shape : shapes) {
        std::map<QStyle*, FrameAnswers> answers;
        for (QStyle* style : { m_fusion.get(), m_quilt }) {
            // A new frame for each style and shape. The window that placeFrame returns owns it and
            // deletes it at the end of the iteration.
            QFrame* frame = make();
            const std::unique_ptr<QWidget> window = placeFrame(frame, Place(place), style);
            // The shape is set after the frame has its place and its style, and before the window
            // is shown, so both its layout and its painting use that shape.
            frame->setFrameShape(shape);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            answers[style] = frameAnswers(frame);
        }
        const FrameAnswers& fusion = answers[m_fusion.get()];
        const FrameAnswers& ours = answers[m_quilt];
        // Fails only where Fusion agrees and ours does not. The message gives both sets of answers
        // side by side.
        if (fusion.agree() && !ours.agree()) {
            faults.append(
                QStringLiteral("shape %1: %2 (Fusion: %3)").arg(shape).arg(ours.describe(), fusion.describe()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

void tst_FusionSweep::editableComboBoxHoldsItsText_data()
{
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("byLength");
    // Two by two by two gives eight rows: hint or minimum, with or without an icon, sized by items
    // or by a length.
    for (const bool minimum : { false, true }) {
        for (const bool icon : { false, true }) {
            for (const bool byLength : { false, true }) {
                QTest::addRow("%s, %s, %s", minimum ? "minimum size" : "size hint", icon ? "icon" : "no icon",
                              byLength ? "room for a length" : "room for its items")
                    << minimum << icon << byLength;
            }
        }
    }
}

// An editable box asks room for its widest item, or for a number of
// characters; at that size, or at its minimum, its field's line edit shows
// that text whole, without scrolling its start away.
void tst_FusionSweep::editableComboBoxHoldsItsText()
{
    QFETCH(bool, minimum);
    QFETCH(bool, icon);
    QFETCH(bool, byLength);

    // A few short items, then every prefix of the phrase that does not end in a blank, so the text
    // grows one character at a time from a single letter.
    QStringList texts = { QStringLiteral("(default)"), QStringLiteral("#28a028"), QStringLiteral("44100") };
    const QString words = QStringLiteral("Wide mm and narrow ii, with (brackets) #1");
    for (int length = 1; length <= words.size(); ++length) {
        // A trailing blank is not measured alike by the line edit.
        if (!words.at(length - 1).isSpace()) {
            texts.append(words.left(length));
        }
    }
    // Each style under a proxy that hears what the box asks room for.
    ContentsRecorder fusion(QStyleFactory::create(QStringLiteral("fusion")));
    ContentsRecorder ours(new QuiltStyle);
    QStringList faults;
    for (const QString& item : std::as_const(texts)) {
        // With byLength set, the text becomes as many X characters as the item has, so the box
        // sizes itself from the character count rather than from the item's own width.
        const QString text = byLength ? QString(item.size(), u'X') : item;
        // Per style: whether its line edit shows the text whole, and how much
        // of it, beside how much the box asked room for.
        std::map<const ContentsRecorder*, std::tuple<bool, int, int>> seen;
        // Fusion first and ours second, each in a window of its own, so the two results can be
        // compared afterwards by their recorder.
        for (ContentsRecorder* style : { &fusion, &ours }) {
            QWidget window;
            auto* layout = new QHBoxLayout(&window);
            auto* box = new QComboBox;
            box->setEditable(true);
            if (byLength) {
                // This policy keeps room for an icon whether or not there is one. That is why the
                // icon's room is also taken off the asked width when byLength is set.
                box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                box->setMinimumContentsLength(text.size());
            } else {
                box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            }
            box->addItem(icon ? sampleIcon() : QIcon(), text);
            layout->addWidget(box);
            layout->addStretch();
            window.setStyle(style);
            for (QWidget* child : window.findChildren<QWidget*>()) {
                child->setStyle(style);
            }
            // Cleared right before the hint is asked, so the width read next comes from that
            // request and not from an earlier box.
            style->asked = QSize();
            // asked is the contents width that the box passed, less the icon's width and four more
            // when the box counted icon room. With a 16-pixel icon and 100 asked, 80 are left for
            // the text.
            const QSize size = minimum ? box->minimumSizeHint() : box->sizeHint();
            // The room for the text, without the icon's room before it.
            const int asked = style->asked.width() - (icon || byLength ? box->iconSize().width() + 4 : 0);
            // The box is fixed at the size under test, so the stretch in the layout cannot widen
            // it.
            box->setFixedSize(size);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QLineEdit* edit = box->lineEdit();
            // Where the cursor stands at the start and, once moved there, at
            // the end: a line edit too narrow scrolls its text to show the
            // end, and the two lie closer than the text is wide.
            edit->setCursorPosition(0);
            // The line edit sets its horizontal scroll when it paints, so it repaints after each
            // cursor move, before the cursor rectangle is asked for.
            edit->repaint();
            const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
            edit->setCursorPosition(text.size());
            edit->repaint();
            const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
            // Whole, or as much as was asked for where the box asked less.
            const int needed = std::min(asked, edit->fontMetrics().horizontalAdvance(text) - 1);
            // The span between the two cursors must reach the text's advance less one, or the
            // asked width where the box asked for less. For a text 50 wide with 60 asked, 49 is
            // needed.
            seen[style] = { end - start >= needed, end - start, asked };
        }
        const auto [fusionHolds, fusionShown, fusionAsked] = seen[&fusion];
        const auto [oursHold, shown, asked] = seen[&ours];
        // Fails only where Fusion's line edit shows the text whole and ours does not. The message
        // gives how much ours showed and how much its box asked for.
        if (fusionHolds && !oursHold) {
            faults.append(QStringLiteral("\"%1\": %2 shown of %3 asked for").arg(text).arg(shown).arg(asked));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

void tst_FusionSweep::toolButtonMenuArrowClearOfText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("display");
    QTest::addColumn<qreal>("scale");
    // Three popup modes, three displays and three scales give twenty-seven rows.
    const std::vector<std::pair<const char*, QToolButton::ToolButtonPopupMode>> modes = {
        { "delayed", QToolButton::DelayedPopup },
        { "menu button", QToolButton::MenuButtonPopup },
        { "instant", QToolButton::InstantPopup },
    };
    const std::vector<std::pair<const char*, Qt::ToolButtonStyle>> displays = {
        { "text alone", Qt::ToolButtonTextOnly },
        { "text beside", Qt::ToolButtonTextBesideIcon },
        { "text under", Qt::ToolButtonTextUnderIcon },
    };
    for (const auto& [modeName, mode] : modes) {
        for (const auto& [displayName, display] : displays) {
            for (const qreal scale : { 1.0, 1.5, 2.0 }) {
                QTest::addRow("%s, %s, scale %.1f", modeName, displayName, scale) << int(mode) << int(display) << scale;
            }
        }
    }
}

// A tool button with a menu and a text, at its size hint, keeps its menu
// arrow clear of its label wherever Fusion does.
void tst_FusionSweep::toolButtonMenuArrowClearOfText()
{
    QFETCH(int, mode);
    QFETCH(int, display);
    QFETCH(qreal, scale);

    // The menu is what gives the button its menu arrow. It outlives every button made below, since
    // each of them only refers to it.
    QMenu menu;
    menu.addAction(SampleText);
    QStringList faults;
    // Short texts in capitals and in small letters, one with a blank inside it, and a longer one,
    // so that labels of different shapes meet the arrow.
    for (const QString& text :
         { QStringLiteral("STO"), QStringLiteral("cos"), QStringLiteral("x ="), QStringLiteral("Sample text") }) {
        std::map<QStyle*, int> seen;
        for (QStyle* style : { m_fusion.get(), m_quilt }) {
            QToolButton button;
            button.setStyle(style);
            button.setPopupMode(QToolButton::ToolButtonPopupMode(mode));
            button.setToolButtonStyle(Qt::ToolButtonStyle(display));
            button.setIcon(sampleIcon());
            button.setText(text);
            button.setMenu(&menu);
            // The button is fixed at its size hint, which is the size the test claims must keep
            // the arrow clear of the label.
            button.setFixedSize(button.sizeHint());
            // Polished before the first rendering, so that all three renderings share one polish
            // and differ only in text and icon.
            button.ensurePolished();
            const QImage whole = renderAt(&button, scale);
            // The label is what goes with the text; the arrow, what a
            // blank button shows on its face. A blank, not an empty text:
            // a button without a text shows its menu as an icon's.
            button.setText(QStringLiteral(" "));
            const QImage noText = renderAt(&button, scale);
            // Without its icon as well, what the face shows is the arrow, plus whatever bevel lies
            // within the margin.
            button.setIcon(QIcon());
            const QImage bare = renderAt(&button, scale);
            // Two logical pixels in device pixels, rounded up: 2 at scale 1, 3 at 1.5 and 4 at 2.
            const int margin = int(std::ceil(2 * scale));
            // The label is every pixel that the text changes, including its icon where the text
            // moves it.
            const Mask label = differing(whole, noText, margin);
            const Mask arrow = inkOnFace(bare, margin);
            // Both masks must have something set, or the count of touching pixels would be zero
            // for lack of anything to measure.
            QVERIFY2(std::ranges::find(label.set, true) != label.set.end(), qPrintable(text));
            QVERIFY2(std::ranges::find(arrow.set, true) != arrow.set.end(), qPrintable(text));
            seen[style] = touching(label, arrow);
        }
        // Fails only where Fusion's label touches the arrow nowhere and ours touches it somewhere.
        if (seen[m_fusion.get()] == 0 && seen[m_quilt] > 0) {
            faults.append(QStringLiteral("\"%1\": %2 pixels of the label on the arrow").arg(text).arg(seen[m_quilt]));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

void tst_FusionSweep::smallToolButtonKeepsItsIcon_data()
{
    QTest::addColumn<bool>("autoRaise");
    QTest::addColumn<int>("iconSize");
    // Flat and raised buttons, each with two icon sizes, give four rows.
    for (const bool autoRaise : { true, false }) {
        for (const int iconSize : { 16, 22 }) {
            QTest::addRow("%s, icon size %d", autoRaise ? "flat" : "raised", iconSize) << autoRaise << iconSize;
        }
    }
}

// A tool button the application makes smaller than its size hint (zoom
// buttons in a view's corner) shrinks its icon only as far as its room
// needs: never below what Fusion draws there.
void tst_FusionSweep::smallToolButtonKeepsItsIcon()
{
    QFETCH(bool, autoRaise);
    QFETCH(int, iconSize);

    // The icon is filled with one colour, which boxOf looks for exactly.
    const QRgb ink = qRgb(0x3a, 0x9d, 0x5d);
    // A 64-pixel icon, larger than any size asked here, so each drawn icon is a scaled-down copy
    // of it.
    QPixmap pixmap(64, 64);
    pixmap.fill(QColor(ink));
    const QIcon icon(pixmap);
    QStringList faults;
    // Sides from 10 up to the icon size plus 10, in steps of 2: nine sides for a 16-pixel icon,
    // from 10 to 26.
    for (int side = 10; side <= iconSize + 10; side += 2) {
        // A square, then a button short in one direction only, with the other side at the icon
        // size plus 8.
        for (const QSize size : { QSize(side, side), QSize(side, iconSize + 8), QSize(iconSize + 8, side) }) {
            std::map<QStyle*, QRectF> drawn;
            for (QStyle* style : { m_fusion.get(), m_quilt }) {
                QToolButton button;
                button.setStyle(style);
                button.setAutoRaise(autoRaise);
                button.setIcon(icon);
                button.setIconSize(QSize(iconSize, iconSize));
                button.setFixedSize(size);
                button.ensurePolished();
                // Rendered at scale 1, so the box is in the button's own pixels.
                drawn[style] = boxOf(renderAt(&button, 1), ink);
            }
            const QRectF& fusion = drawn[m_fusion.get()];
            const QRectF& ours = drawn[m_quilt];
            // Fails where ours is smaller than Fusion's in either direction, or where it lies
            // partly outside the button's rectangle.
            if (ours.width() < fusion.width() || ours.height() < fusion.height()
                || !QRectF(QPointF(), size).contains(ours)) {
                faults.append(QStringLiteral("%1x%2: %3x%4 (Fusion: %5x%6)")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(ours.width())
                                  .arg(ours.height())
                                  .arg(fusion.width())
                                  .arg(fusion.height()));
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

QUILT_HALCYON_TEST_MAIN(tst_FusionSweep)

#include "tst_fusionsweep.moc"
