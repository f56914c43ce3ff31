/*
 * Turns a style's resolved property groups and a QStyleOption into the plain values that Qt's
 * painting and measuring calls take: text flags, element type names, texts, icon sizes, rectangles
 * and hint lists. The option functions switch on QStyleOption::type and cast to the matching
 * subclass only inside that case. Missing groups, fields or options fall back to fixed defaults
 * rather than failing. The only outside state read is a frame's widget facts.
 */
#include "conversions.h"

#include "alignmentpropertygroup.h"
#include "elementnames.h"
#include "layoutpropertygroup.h"
#include "qtvalues.h"
#include "sizepropertygroup.h"
#include "stylepropertygroup.h"
#include "textpropertygroup.h"
#include "widgetfacts.h"

#include <QStyleOption>
#include <QVariant>

using namespace Quilt::Properties;

int textFlags(const StylePropertyGroup* properties)
{
    Alignment horizontal = Alignment::Start;
    Alignment vertical = Alignment::Center;
    const LayoutPropertyGroup* layout = properties ? properties->layout() : nullptr;
    // value_or keeps each axis apart: an alignment group that sets only a horizontal End gives End
    // with the default Center vertical.
    if (const AlignmentPropertyGroup* alignment = layout ? layout->alignment() : nullptr) {
        horizontal = alignment->horizontal().value_or(horizontal);
        vertical = alignment->vertical().value_or(vertical);
    }

    int flags = int(toQtHorizontalAlignment(horizontal)) | int(toQtVerticalAlignment(vertical));
    const TextPropertyGroup* text = properties ? properties->text() : nullptr;
    // Wrapping is added only when the text group sets a mode; otherwise the flags carry no wrap
    // bit.
    if (const auto wrapMode = text ? text->wrapMode() : std::nullopt) {
        flags |= toQtTextWrapFlag(*wrapMode);
    }
    // Always centred: Qt's text layout centres whenever AlignVCenter is set,
    // so a top or bottom flag stays in the flags without moving the text.
    return flags | Qt::AlignVCenter;
}

Qt::TextElideMode elideMode(TextElide elide)
{
    return toQtElideMode(elide);
}

QString defaultElementType(const QStyleOption* option)
{
    if (!option) {
        return ElementNames::Widget;
    }
    // Plain frames and tab widget frames share Frame, and a header section maps to the header
    // view's delegate element. Any type not listed, custom ones included, falls back to Widget.
    switch (option->type) {
    case QStyleOption::SO_FocusRect:
        return ElementNames::FocusFrame;
    case QStyleOption::SO_Button:
        return ElementNames::Button;
    case QStyleOption::SO_Tab:
        return ElementNames::TabButton;
    case QStyleOption::SO_MenuItem:
        return ElementNames::MenuItem;
    case QStyleOption::SO_Frame:
    case QStyleOption::SO_TabWidgetFrame:
        return ElementNames::Frame;
    case QStyleOption::SO_ProgressBar:
        return ElementNames::ProgressBar;
    case QStyleOption::SO_ToolBox:
        return ElementNames::ToolBox;
    case QStyleOption::SO_Header:
        return ElementNames::HeaderViewDelegate;
    case QStyleOption::SO_DockWidget:
        return ElementNames::DockWidget;
    case QStyleOption::SO_ViewItem:
        return ElementNames::ItemViewItem;
    case QStyleOption::SO_TabBarBase:
        return ElementNames::TabBar;
    case QStyleOption::SO_RubberBand:
        return ElementNames::RubberBand;
    case QStyleOption::SO_ToolBar:
        return ElementNames::ToolBar;
    case QStyleOption::SO_GraphicsItem:
        return ElementNames::GraphicsItem;
    case QStyleOption::SO_Slider:
        return ElementNames::Slider;
    case QStyleOption::SO_SpinBox:
        return ElementNames::SpinBox;
    case QStyleOption::SO_ToolButton:
        return ElementNames::ToolButton;
    case QStyleOption::SO_ComboBox:
        return ElementNames::ComboBox;
    case QStyleOption::SO_TitleBar:
        return ElementNames::TitleBar;
    case QStyleOption::SO_GroupBox:
        return ElementNames::GroupBox;
    case QStyleOption::SO_SizeGrip:
        return ElementNames::SizeGrip;
    default:
        return ElementNames::Widget;
    }
}

namespace
{
// The option as the class its type names; callers have checked the type.
template<typename T> const T* as(const QStyleOption* option)
{
    return static_cast<const T*>(option);
}
} // namespace

QString optionText(const QStyleOption* option)
{
    // A null option, or one whose version is zero or less, is never cast and gives an empty
    // string.
    if (!option || option->version <= 0) {
        return QString();
    }
    switch (option->type) {
    case QStyleOption::SO_Button:
        return as<QStyleOptionButton>(option)->text;
    case QStyleOption::SO_Tab:
        return as<QStyleOptionTab>(option)->text;
    case QStyleOption::SO_MenuItem:
        return as<QStyleOptionMenuItem>(option)->text;
    case QStyleOption::SO_ProgressBar:
        return as<QStyleOptionProgressBar>(option)->text;
    case QStyleOption::SO_ToolBox:
        return as<QStyleOptionToolBox>(option)->text;
    case QStyleOption::SO_Header:
        return as<QStyleOptionHeader>(option)->text;
    // Dock widgets carry a title and combo boxes their current text instead of a text field. The
    // focus rect, frame and other types without text reach the default.
    case QStyleOption::SO_DockWidget:
        return as<QStyleOptionDockWidget>(option)->title;
    case QStyleOption::SO_ViewItem:
        return as<QStyleOptionViewItem>(option)->text;
    case QStyleOption::SO_ToolButton:
        return as<QStyleOptionToolButton>(option)->text;
    case QStyleOption::SO_ComboBox:
        return as<QStyleOptionComboBox>(option)->currentText;
    case QStyleOption::SO_GroupBox:
        return as<QStyleOptionGroupBox>(option)->text;
    default:
        return QString();
    }
}

QSizeF optionIconSize(const QStyleOption* option)
{
    const QSizeF none(-1, -1);
    // The option is dereferenced without a null test, unlike optionText, so callers must pass one.
    if (option->version <= 0) {
        return none;
    }
    switch (option->type) {
    case QStyleOption::SO_Button:
        return as<QStyleOptionButton>(option)->iconSize;
    case QStyleOption::SO_Tab:
        return as<QStyleOptionTab>(option)->iconSize;
    case QStyleOption::SO_ToolButton:
        return as<QStyleOptionToolButton>(option)->iconSize;
    case QStyleOption::SO_ComboBox:
        return as<QStyleOptionComboBox>(option)->iconSize;
    // A menu item holds only a maximum icon width, so the size is that width squared: 20 gives 20
    // x 20.
    case QStyleOption::SO_MenuItem: {
        const int width = as<QStyleOptionMenuItem>(option)->maxIconWidth;
        return QSizeF(width, width);
    }
    case QStyleOption::SO_ViewItem: {
        const auto* item = as<QStyleOptionViewItem>(option);
        // A view item reports its decoration size only when it holds an icon, so an empty
        // decoration slot reads as no icon.
        return item->icon.isNull() ? none : QSizeF(item->decorationSize);
    }
    default:
        return none;
    }
}

QRectF contentRect(const QStyleOption* option, const StylePropertyGroup* properties)
{
    if (!option) {
        // A null option yields an empty rectangle at the origin, not a null QRectF.
        return QRectF(0, 0, 0, 0);
    }
    QRectF rect(option->rect);
    const LayoutPropertyGroup* layout = properties ? properties->layout() : nullptr;
    // Without a layout or inset group, the option's rectangle comes back unchanged. With an inset
    // of 4 on every side, a 100 x 40 rectangle at (0, 0) becomes 92 x 32 at (4, 4).
    if (const SizePropertyGroup* inset = layout ? layout->inset() : nullptr) {
        rect = rect.marginsRemoved(inset->toMargins());
    }
    return rect;
}

QRectF centeredRect(const QRectF& container, double width, double height)
{
    // Example: a 40 x 30 rectangle in a 100 x 50 container at (10, 20) lands at (40, 30). A size
    // larger than the container gives a negative offset, so the result overhangs equally on both
    // sides. Odd differences leave half pixels.
    return QRectF(container.x() + (container.width() - width) / 2, container.y() + (container.height() - height) / 2,
                  width, height);
}

const QStringList& orientationHints(bool horizontal)
{
    // Function-local statics are built once, on the first call, and live until exit, so the
    // returned reference stays valid.
    static const QStringList horizontalHints { QStringLiteral("horizontal") };
    static const QStringList verticalHints { QStringLiteral("vertical") };
    return horizontal ? horizontalHints : verticalHints;
}

QStringList frameHints(const QStyleOptionFrame* option)
{
    // Hints are appended in a fixed order: features first, then the edges left, right, top and
    // bottom.
    QStringList hints;
    if (!option) {
        return hints;
    }
    if (option->features & QStyleOptionFrame::Flat) {
        hints.append(QStringLiteral("flat"));
    }
    if (option->features & QStyleOptionFrame::Rounded) {
        hints.append(QStringLiteral("rounded"));
    }
    // No facts, or an invalid sides value, adds no edge hints; the feature hints still stand.
    if (const WidgetFacts* facts = widgetFacts(option->styleObject)) {
        const QVariant& sides = facts->bordersSides;
        if (sides.isValid()) {
            // The sides value may hold a Qt::Edges or a plain integer. For the integer 5 (TopEdge
            // | RightEdge), the tests below add right-edge and then top-edge.
            const Qt::Edges edges = sides.metaType() == QMetaType::fromType<Qt::Edges>() ? sides.value<Qt::Edges>()
                                                                                         : Qt::Edges(sides.toInt());
            if (edges & Qt::LeftEdge) {
                hints.append(QStringLiteral("left-edge"));
            }
            if (edges & Qt::RightEdge) {
                hints.append(QStringLiteral("right-edge"));
            }
            if (edges & Qt::TopEdge) {
                hints.append(QStringLiteral("top-edge"));
            }
            if (edges & Qt::BottomEdge) {
                hints.append(QStringLiteral("bottom-edge"));
            }
        }
    }
    return hints;
}
