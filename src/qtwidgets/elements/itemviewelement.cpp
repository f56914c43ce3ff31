#include "elements/itemviewelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "painting/styledrectpainter.h"
#include "style/quiltstyle.h"
#include "widgetslogging.h"

#include "stylepropertygroup.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QStyleOption>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace
{
enum HintBit : quint32
{
    InsideTable = 0x1,
    InsideTree = 0x2,
    InsideList = 0x4,
    Alternating = 0x8,
    Expanded = 0x10,
    InComboBox = 0x20,
};

QString positionName(QStyleOptionViewItem::ViewItemPosition position)
{
    switch (position) {
    case QStyleOptionViewItem::Invalid:
        return QStringLiteral("invalid");
    case QStyleOptionViewItem::Beginning:
        return QStringLiteral("beginning");
    case QStyleOptionViewItem::Middle:
        return QStringLiteral("middle");
    case QStyleOptionViewItem::End:
        return QStringLiteral("end");
    case QStyleOptionViewItem::OnlyOne:
        return QStringLiteral("onlyone");
    }
    return {};
}

QString displayName(QStyleOptionViewItem::Position position)
{
    switch (position) {
    case QStyleOptionViewItem::Left:
        return QStringLiteral("text-after-icon");
    case QStyleOptionViewItem::Right:
        return QStringLiteral("text-before-icon");
    case QStyleOptionViewItem::Top:
        return QStringLiteral("text-below-icon");
    case QStyleOptionViewItem::Bottom:
        return QStringLiteral("text-above-icon");
    }
    return {};
}
} // namespace

ItemViewElement::ItemViewElement(const QStyleOptionViewItem* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_viewOption(option)
{
    update();
}

QString ItemViewElement::elementType(const QStyleOption*) const
{
    return ElementNames::ItemViewItem;
}

QStringList ItemViewElement::hints() const
{
    quint32 key = 0;
    if (m_viewOption) {
        const QWidget* view = m_viewOption->widget;
        if (qobject_cast<const QTableView*>(view)) {
            key |= InsideTable;
        }
        if (qobject_cast<const QTreeView*>(view)) {
            key |= InsideTree;
        }
        if (qobject_cast<const QListView*>(view)) {
            key |= InsideList;
        }
        if (m_viewOption->features & QStyleOptionViewItem::Alternate) {
            key |= Alternating;
        }
        if (m_viewOption->state & QStyle::State_Open) {
            key |= Expanded;
        }
    }
    if (m_widget && m_widget->inherits("QComboBoxListView")) {
        key |= InComboBox;
    }
    if (key == m_hintsKey) {
        return m_hints;
    }
    m_hintsKey = key;
    m_hints.clear();
    if (key & InsideTable) {
        m_hints.append(QStringLiteral("inside-table"));
    }
    if (key & InsideTree) {
        m_hints.append(QStringLiteral("inside-tree"));
    }
    if (key & InsideList) {
        m_hints.append(QStringLiteral("inside-list"));
    }
    m_hints.append(QStringLiteral("hover-enabled"));
    if (key & Alternating) {
        m_hints.append(QStringLiteral("alternating-colors"));
    }
    if (key & Expanded) {
        m_hints.append(QStringLiteral("expanded"));
    }
    if (key & InComboBox) {
        m_hints.append(QStringLiteral("combobox"));
    }
    return m_hints;
}

QVariantMap ItemViewElement::attributes() const
{
    if (!m_viewOption) {
        return {};
    }
    // Without row selection every item stands alone.
    const auto* view = qobject_cast<const QAbstractItemView*>(m_viewOption->widget);
    const bool alone = view && view->selectionBehavior() != QAbstractItemView::SelectRows;
    const int position = alone ? int(QStyleOptionViewItem::OnlyOne) : int(m_viewOption->viewItemPosition);
    const quint32 key = quint32(m_viewOption->decorationPosition) << 8 | quint32(position & 0xff);
    if (key == m_attributesKey) {
        return m_attributes;
    }
    m_attributesKey = key;
    m_attributes.clear();
    const QString display = displayName(m_viewOption->decorationPosition);
    if (!display.isEmpty()) {
        m_attributes.insert(QStringLiteral("display"), display);
    }
    const QString positionText = positionName(QStyleOptionViewItem::ViewItemPosition(position));
    if (!positionText.isEmpty()) {
        m_attributes.insert(QStringLiteral("position"), positionText);
    }
    return m_attributes;
}

void ItemViewElement::update()
{
    if (!m_viewOption) {
        return;
    }
    if (m_viewOption->features & QStyleOptionViewItem::HasCheckIndicator) {
        m_secondaryElements = elementList(m_option, m_widget, { ElementNames::ItemViewItem, ElementNames::CheckBox });
        if (!m_secondaryElements.isEmpty()) {
            m_secondaryProperties = queryAndKeep(m_secondaryElements, m_secondaryPropertiesHold);
        }
    }
    m_icon = m_viewOption->icon;
    m_text = m_viewOption->text;
    query();
}

void ItemViewElement::query()
{
    m_elements = elementList(m_option, m_widget, { ElementNames::ItemViewItem });
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    if (rulesOnly()) {
        m_layout.clear();
        m_valid = true;
        return;
    }

    // The common style places the parts inside the style's inset and the
    // item's padding along the row: its own text margin only applies when it
    // paints the text itself, so without the padding a right-aligned number
    // would touch the grid line and run into the next cell's text. The row's
    // height already holds the padding across it and is left alone.
    QStyleOptionViewItem inset(*m_viewOption);
    QRectF content = contentRect(m_option, m_properties);
    QMarginsF along(padding().left(), 0, padding().right(), 0);
    if (!hasDecoration() && !(m_viewOption->features & QStyleOptionViewItem::HasCheckIndicator)
        && !m_viewOption->text.isEmpty() && along.left() + along.right() > 0) {
        // A view that sizes its cells for the text and the common style's
        // narrower margin (a calendar's day names) keeps the text whole: the
        // padding gives way first. Text that is elided all the same keeps
        // it, or it would touch the next cell's text.
        const double spare
            = content.width() - QFontMetricsF(m_viewOption->font).horizontalAdvance(m_viewOption->text) - 1;
        const double scale = spare < 0 ? 1.0 : std::clamp(spare / (along.left() + along.right()), 0.0, 1.0);
        along = QMarginsF(std::floor(along.left() * scale), 0, std::floor(along.right() * scale), 0);
    }
    if (content.width() > along.left() + along.right()) {
        content = content.marginsRemoved(along);
    } else {
        along = QMarginsF();
    }
    inset.rect = content.toRect();
    const QRectF padded(inset.rect);
    const QCommonStyle* common = m_style;
    QRectF text(common->QCommonStyle::subElementRect(QStyle::SE_ItemViewItemText, &inset, m_widget));
    const QRectF icon(common->QCommonStyle::subElementRect(QStyle::SE_ItemViewItemDecoration, &inset, m_widget));
    const QRectF check(common->QCommonStyle::subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &inset, m_widget));

    // The spacing parts the text from an icon: without one it would only
    // narrow the text below what the item's size allows (a calendar's "Wed"
    // came out "W…").
    const double s = spacing();
    const bool decorated = hasDecoration();
    // The common style has mirrored its places already: right to left, a
    // decoration "at the left" stands at the right of the text.
    QStyleOptionViewItem::Position position = m_viewOption->decorationPosition;
    if (m_viewOption->direction == Qt::RightToLeft) {
        if (position == QStyleOptionViewItem::Left) {
            position = QStyleOptionViewItem::Right;
        } else if (position == QStyleOptionViewItem::Right) {
            position = QStyleOptionViewItem::Left;
        }
    }
    switch (decorated ? position : QStyleOptionViewItem::Position(-1)) {
    case QStyleOptionViewItem::Left:
        text.moveLeft(icon.x() + icon.width() + s);
        break;
    case QStyleOptionViewItem::Right:
        text.moveLeft(icon.x() - s - text.width());
        break;
    // Above or below the icon, the spacing gives way where the item has no
    // room for it: a line of text stays whole inside the item.
    case QStyleOptionViewItem::Top: {
        const double line = QFontMetricsF(m_viewOption->font).height();
        text.moveTop(std::max(std::min(icon.y() + icon.height() + s, padded.bottom() - line), text.top()));
        break;
    }
    case QStyleOptionViewItem::Bottom: {
        const double line = QFontMetricsF(m_viewOption->font).height();
        text.moveTop(std::min(std::max(icon.y() - s - text.height(), padded.top() + line - text.height()), text.top()));
        break;
    }
    default:
        break;
    }

    // Moved beside the icon, the text keeps its width; it must not reach
    // past the item into its neighbour.
    if (!text.isEmpty() && !padded.isEmpty()) {
        const QRectF inside = text.intersected(padded);
        // In a narrow column nothing may be left of it: an empty place where
        // the text would start keeps it beside the icon, not over it.
        const double x = std::clamp(text.left(), padded.left(), padded.right());
        text = inside.isEmpty() ? QRectF(x, text.top(), 0, text.height()) : inside;
    }
    m_textReach = QMarginsF(text.left() <= padded.left() + 0.5 ? along.left() : 0, 0,
                            text.right() >= padded.right() - 0.5 ? along.right() : 0, 0);

    // Assigning into the places already in the map keeps a warm update from
    // allocating.
    m_layout[ElementNames::Text].rect = text;
    m_layout[ElementNames::Icon].rect = icon;
    m_layout[ElementNames::CheckBox].rect = check;
    m_valid = true;
}

void ItemViewElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid) {
        return;
    }
    if (control == QStyle::CE_ItemViewItem) {
        drawBackgroundAndBorder(painter);
        drawLabel(painter, LabelPlaces::AsShown, LabelIndicator::With);
    }
    if (primitive == QStyle::PE_PanelItemViewItem) {
        drawBackgroundAndBorder(painter);
    }
}

void ItemViewElement::drawBackgroundAndBorder(QPainter* painter)
{
    if (!m_viewOption) {
        return;
    }
    const QRectF rect(m_viewOption->rect);
    painter->save();
    painter->setClipRect(m_viewOption->rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);

    const bool selected = m_viewOption->state & QStyle::State_Selected;
    const QBrush& modelBrush = m_viewOption->backgroundBrush;
    if (modelBrush.style() != Qt::NoBrush && !selected) {
        const auto* corners = m_properties ? m_properties->corners() : nullptr;
        painter->setPen(Qt::NoPen);
        painter->setBrush(modelBrush);
        painter->drawPath(roundedRectPath(rect, corners ? corners->radii() : Quilt::Properties::CornerRadii {}));
        painter->restore();
        return;
    }

    // A palette that sets the selection colour, or for alternate rows the
    // alternate colour, overrides the style's background. Other rows keep the
    // style's, or alternating rows would all look alike. A selected item never
    // takes the model's brush: a calendar gives every cell one, and its
    // selected day would look like any other.
    QColor override;
    const QPalette& palette = m_viewOption->palette;
    const bool alternate = m_viewOption->features & QStyleOptionViewItem::Alternate;
    if (selected && palette.isBrushSet(palette.currentColorGroup(), QPalette::Highlight)) {
        override = palette.brush(QPalette::Current, QPalette::Highlight).color();
    } else if (!selected && alternate && palette.isBrushSet(palette.currentColorGroup(), QPalette::AlternateBase)) {
        override = palette.brush(QPalette::Current, QPalette::AlternateBase).color();
    }
    if (override.isValid()) {
        paintStyledRect(painter, rect, m_properties, StyledRectMode::Background, override);
    } else {
        paintStyledRect(painter, rect, m_properties, StyledRectMode::BackgroundAndBorder, QColor());
    }
    painter->restore();
}

void ItemViewElement::drawIcon(QPainter* painter)
{
    if (m_icon.isNull() || !m_valid) {
        return;
    }
    // An open item shows its icon's on state: a delegate that draws its own
    // branch arrows keeps the open arrow there.
    const QIcon::State state = (m_viewOption && (m_viewOption->state & QStyle::State_Open)) ? QIcon::On : QIcon::Off;
    AbstractElement::drawIcon(painter, m_icon, m_properties, subElementRect(QStyle::SE_ItemViewItemDecoration), state);
}

void ItemViewElement::drawText(QPainter* painter)
{
    if (m_text.isEmpty() || !m_valid || !m_viewOption) {
        return;
    }
    const QRectF item(m_option->rect);
    QRectF r = textPlace();
    if (r.height() < 1) {
        r = item;
    }
    // A narrow column (a tree's deep child) still shows that text is there:
    // the ellipsis may take the padding after the text, up to the item's
    // edge. With no room even then, nothing: text drawn over the icon or
    // into the next cell would be worse. (An ellipsis is never as wide as
    // two lines are high, which spares wide places the measuring.)
    if (r.width() < 2 * m_viewOption->fontMetrics.height()) {
        const QFont font = textFont(m_properties).value_or(m_viewOption->font);
        const double ellipsis = QFontMetricsF(font).horizontalAdvance(QChar(0x2026));
        if (r.width() < ellipsis) {
            if (m_option->direction == Qt::RightToLeft) {
                r.setLeft(item.left());
            } else {
                r.setRight(item.right());
            }
            r = r.intersected(item);
            if (r.width() < ellipsis) {
                return;
            }
        }
    }
    // The model's alignment, where the style sets none, and its font.
    AbstractElement::drawText(painter, m_text, r, m_properties, m_viewOption->displayAlignment, &m_viewOption->font);
}

void ItemViewElement::drawIndicator(QPainter* painter)
{
    if (!m_viewOption || !(m_viewOption->features & QStyleOptionViewItem::HasCheckIndicator)) {
        return;
    }
    QStyleOptionButton button;
    switch (m_viewOption->checkState) {
    case Qt::Unchecked:
        button.state = QStyle::State_Off;
        break;
    case Qt::PartiallyChecked:
        button.state = QStyle::State_NoChange;
        break;
    case Qt::Checked:
        button.state = QStyle::State_On;
        break;
    }
    button.state |= m_viewOption->state & QStyle::State_Enabled;
    button.rect = subElementRect(QStyle::SE_ItemViewItemCheckIndicator).toRect();
    painter->save();
    m_style->proxy()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &button, painter, nullptr);
    painter->restore();
}

QRectF ItemViewElement::subElementRect(QStyle::SubElement element)
{
    if (!m_valid) {
        qCWarning(lcQtWidgets) << "Subelementrect for " << element << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    switch (element) {
    case QStyle::SE_ItemViewItemText:
        // Asked of the style by item delegates, for the geometry of the
        // editor they open on the item.
        return textPlace().marginsAdded(m_textReach);
    case QStyle::SE_ItemViewItemDecoration:
        return m_layout.value(ElementNames::Icon).rect;
    case QStyle::SE_ItemViewItemCheckIndicator:
        // The room the item keeps for its check box is the box's size: the
        // box drawn fills it, and the text starts past it.
        return m_layout.value(ElementNames::CheckBox).rect;
    default:
        return QRectF(0, 0, 0, 0);
    }
}

// The model's font for the item, resolved over the view's.
std::optional<QFont> ItemViewElement::dataFont() const
{
    if (!m_viewOption) {
        return std::nullopt;
    }
    return m_viewOption->font;
}

QRectF ItemViewElement::textPlace() const
{
    const QRectF text = m_layout.value(ElementNames::Text).rect;
    if (!hasDecoration()) {
        return text;
    }
    const double s = spacing();
    return QRectF(text.x() + s / 2, text.y(), text.width() - s, text.height());
}

bool ItemViewElement::hasDecoration() const
{
    return m_viewOption && (m_viewOption->features & QStyleOptionViewItem::HasDecoration);
}

QSizeF ItemViewElement::sizeFromContents(const QSizeF& contents)
{
    QSize common
        = m_style->QCommonStyle::sizeFromContents(QStyle::CT_ItemViewItem, m_option, contents.toSize(), m_widget);
    // A view that wraps its texts offers the width they may take, and takes
    // the width the common style wraps them to. The padding added after
    // made the row wider than that (a word-wrapped list with spacing then
    // scrolled sideways, or ran its rows past its edge): the text wraps to
    // that width less the padding.
    if (m_viewOption && (m_viewOption->features & QStyleOptionViewItem::WrapText) && m_option->rect.width() > 0) {
        constexpr double wide = 1 << 16;
        const double added = AbstractElement::sizeFromContents(QSizeF(wide, 0), m_properties).width() - wide;
        if (added > 0) {
            QStyleOptionViewItem narrowed(*m_viewOption);
            narrowed.rect.setWidth(
                std::max(1, std::min(m_option->rect.width(), common.width()) - int(std::ceil(added))));
            common = m_style->QCommonStyle::sizeFromContents(QStyle::CT_ItemViewItem, &narrowed, contents.toSize(),
                                                             m_widget);
        }
    }
    QSizeF size = AbstractElement::sizeFromContents(QSizeF(common), m_properties);
    if (hasDecoration() && m_viewOption) {
        // The common style's height already keeps an icon off the rows
        // around it, and an icon above the text off the text: the padding
        // across the row is the text's. Added to the icon's room as well,
        // it made a settings dialog's page list too tall for its pages.
        const QMarginsF p = padding();
        const double text = m_viewOption->fontMetrics.height() + p.top() + p.bottom();
        size.setHeight(std::round(std::max({ double(common.height()), text, height() })));
    }
    return size;
}
