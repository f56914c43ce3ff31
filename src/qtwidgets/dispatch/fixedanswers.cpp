/*
 * Gives fixed or simply derived answers to style requests. Each public function returns an empty
 * optional for any request it does not list, and a value otherwise. The helpers build the harder
 * answers: an animation length from a speed multiplier, a rubber band's mask, a header's sort
 * arrow and a scroll bar hit test. The arrow and the hit test ask the style's proxy for primitives
 * and rectangles, so any override on the proxy also shapes their result.
 */
#include "dispatch/fixedanswers.h"

#include "style/quiltstyle.h"

#include "platformplugin.h"
#include "styleregistry.h"

#include <QAbstractItemView>
#include <QGraphicsView>
#include <QMainWindow>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace FixedAnswers
{
// Shifts and overlaps this style gives no room to answer zero; every other metric yields nullopt.
std::optional<int> pixelMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_ButtonShiftHorizontal:
    case QStyle::PM_ButtonShiftVertical:
    case QStyle::PM_MenuBarPanelWidth:
    case QStyle::PM_TabBarTabShiftHorizontal:
    case QStyle::PM_TabBarTabShiftVertical:
    case QStyle::PM_TabBar_ScrollButtonOverlap:
    case QStyle::PM_ScrollView_ScrollBarOverlap:
        return 0;
    default:
        return std::nullopt;
    }
}

std::optional<QSize> sizeFromContents(QStyle::ContentsType type, const QStyleOption* option, const QSize& contents)
{
    // Any other option is the common style's to answer.
    if (type == QStyle::CT_ScrollBar
        && (!option || (option->type == QStyleOption::SO_Slider && option->version >= 1))) {
        // Returned unchanged, so a scroll bar's size adds nothing around its contents.
        return contents;
    }
    return std::nullopt;
}

// The style is read only for the shortcut underline, and the option, widget and return data only
// for the rubber band mask.
std::optional<int> styleHint(const QuiltStyle* style, QStyle::StyleHint hint, const QStyleOption* option,
                             const QWidget* widget, QStyleHintReturn* returnData)
{
    switch (hint) {
    case QStyle::SH_ScrollBar_MiddleClickAbsolutePosition:
    case QStyle::SH_ComboBox_ListMouseTracking:
    case QStyle::SH_Menu_MouseTracking:
    case QStyle::SH_MenuBar_MouseTracking:
    case QStyle::SH_TitleBar_NoBorder:
    case QStyle::SH_Menu_Scrollable:
    case QStyle::SH_Menu_SloppySubMenus:
    case QStyle::SH_ScrollBar_LeftClickAbsolutePosition:
    case QStyle::SH_DialogButtonBox_ButtonsHaveIcons:
    case QStyle::SH_FocusFrame_AboveWidget:
    case QStyle::SH_Menu_SupportsSections:
        return 1;
    case QStyle::SH_ProgressDialog_CenterCancelButton:
    case QStyle::SH_ScrollView_FrameOnlyAroundContents:
    case QStyle::SH_ToolBox_SelectedPageTitleBold:
    case QStyle::SH_FocusFrame_Mask:
    case QStyle::SH_MessageBox_CenterButtons:
    case QStyle::SH_DockWidget_ButtonsHaveFrame:
        return 0;
    case QStyle::SH_Menu_SubMenuPopupDelay:
        return 150;
    case QStyle::SH_GroupBox_TextLabelVerticalAlignment:
        return Qt::AlignVCenter;
    case QStyle::SH_MessageBox_TextInteractionFlags:
        return Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse;
    case QStyle::SH_RequestSoftwareInputPanel:
        return QStyle::RSIP_OnMouseClick;
    case QStyle::SH_UnderlineShortcut:
        return style->mnemonicsVisible() ? 1 : 0;
    case QStyle::SH_RubberBand_Mask:
        return rubberBandMask(option, widget, returnData);
    case QStyle::SH_Widget_Animation_Duration:
        // The platform's multiplier is read anew each time the hint is asked.
        return animationDuration(Quilt::StyleRegistry::instance()->platform()->animationSpeedMultiplier());
    default:
        return std::nullopt;
    }
}

// True for the menu's margins and empty area, which are left unpainted.
bool drawsNothing(QStyle::ControlElement control)
{
    return control == QStyle::CE_MenuVMargin || control == QStyle::CE_MenuHMargin
        || control == QStyle::CE_MenuEmptyArea;
}

int animationDuration(double multiplier)
{
    // Desktop settings may say anything: a value that is no number counts as
    // the normal speed, and the range keeps the product an int of sense.
    if (!std::isfinite(multiplier)) {
        multiplier = 1.0;
    }
    // Worked values: 1.5 gives 225, NaN gives 150, -2 clamps to 0 and gives 0, and 1000 clamps to
    // 100 and gives 15000.
    return qRound(150.0 * std::clamp(multiplier, 0.0, 100.0));
}

// Returns 1 once the mask is written, 0 without a mask return or an option. The band is solid when
// its parent is an item view, a graphics view, a main window or an item view's viewport; otherwise
// only its edge stays.
int rubberBandMask(const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData)
{
    auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData);
    if (!mask || !option) {
        return 0;
    }

    mask->region = option->rect;

    const QObject* parent = widget ? widget->parent() : nullptr;
    bool full = false;
    if (parent) {
        full = qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QGraphicsView*>(parent)
            || qobject_cast<const QMainWindow*>(parent);
        if (!full) {
            // The band's parent may be the viewport inside an item view rather than the view
            // itself.
            const auto* view = qobject_cast<const QAbstractItemView*>(parent->parent());
            full = view && view->viewport() == parent;
        }
    }
    if (!full) {
        // For a rect of (0,0,10,10) the inner (1,1,8,8) is cut away, leaving a one-pixel ring.
        mask->region -= option->rect.adjusted(1, 1, -1, -1);
    }
    return 1;
}

// When both arrow flags are set, the up arrow is drawn; with neither set, nothing is drawn.
void drawHeaderArrow(const QuiltStyle* style, const QStyleOption* option, QPainter* painter, const QWidget* widget)
{
    if (!option) {
        return;
    }
    if (option->state & QStyle::State_UpArrow) {
        style->proxy()->drawPrimitive(QStyle::PE_IndicatorArrowUp, option, painter, widget);
    } else if (option->state & QStyle::State_DownArrow) {
        style->proxy()->drawPrimitive(QStyle::PE_IndicatorArrowDown, option, painter, widget);
    }
}

QStyle::SubControl hitTestScrollBar(const QuiltStyle* style, const QStyleOptionComplex* option, const QPoint& position,
                                    const QWidget* widget)
{
    const QRect groove
        = style->proxy()->subControlRect(QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarGroove, widget);
    // Points outside the groove, or a null option, go to the common style's hit test.
    if (!option || !groove.contains(position)) {
        return style->QCommonStyle::hitTestComplexControl(QStyle::CC_ScrollBar, option, position, widget);
    }

    const QRect slider
        = style->proxy()->subControlRect(QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarSlider, widget);
    if (slider.contains(position)) {
        return QStyle::SC_ScrollBarSlider;
    }

    bool subPage = false;
    // The slider did not contain the point, so the test only decides the side. With the slider at
    // left 40 and width 20, left to right, x=30 is the sub page and x=70 the add page; right to
    // left, x=70 is the sub page. Vertically, a point above the slider's top is the sub page.
    if (!(option->state & QStyle::State_Horizontal)) {
        subPage = position.y() < slider.top();
    } else if (option->direction != Qt::LeftToRight) {
        subPage = position.x() > slider.left();
    } else {
        subPage = position.x() < slider.left() + slider.width();
    }
    return subPage ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage;
}
} // namespace FixedAnswers
