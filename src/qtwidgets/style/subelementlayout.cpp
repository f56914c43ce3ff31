/*
 * Places an element's measured sub-elements in one row. Items are sorted into four groups by
 * horizontal alignment, and each group is sized from its items. The groups are then positioned in
 * the order start, end, centre, fill, because centre and fill depend on where start and end lie.
 * placeItems walks each group with a pen that advances by item width plus whole spacing. Results
 * go into a map keyed by name, so of two items with one name only the one placed last stays.
 */
#include "style/subelementlayout.h"

#include "conversions.h"
#include "elementnames.h"

#include "properties.h"

#include <algorithm>
#include <array>

using Quilt::Properties::Alignment;

namespace
{
constexpr int value(Alignment alignment)
{
    return int(alignment);
}

// Stack alignments used horizontally fall into the start group; a value no case names returns -1,
// and arrangeSubElements then drops the item.
int groupOf(int horizontal)
{
    switch (Alignment(horizontal)) {
    case Alignment::Unspecified:
    case Alignment::Start:
    case Alignment::StackCenter:
    case Alignment::StackFill:
        return SubElementGroup::Start;
    case Alignment::Center:
        return SubElementGroup::Centre;
    case Alignment::End:
        return SubElementGroup::End;
    case Alignment::Fill:
        return SubElementGroup::Fill;
    }
    return -1;
}

bool isStacked(int vertical)
{
    return vertical == value(Alignment::StackCenter) || vertical == value(Alignment::StackFill);
}

// The group's own extent before it is positioned; its origin is the content's.
void sizeGroup(SubElementGroup& group, const QRectF& content, double spacing)
{
    if (group.items.isEmpty()) {
        group.rect = QRectF(0, 0, 0, 0);
        return;
    }

    // One stacked item makes the whole group a column. Example: row items 20 and 30 wide with
    // spacing 4 give width 58, the trailing spacing included.
    const bool stacked = std::any_of(group.items.cbegin(), group.items.cend(),
                                     [](const auto& item) { return isStacked(item.vertical); });
    double width = 0;
    double height = 0;
    if (stacked) {
        width = std::max(group.items.last().rect.width() + spacing, content.width());
        for (const auto& item : group.items) {
            height += item.rect.height() + spacing;
        }
    } else {
        for (const auto& item : group.items) {
            width += item.rect.width() + spacing;
        }
        // A row is at least as tall as the content, so vertical alignment works against the whole
        // content height.
        height = std::max(group.items.last().rect.height(), content.height());
    }
    group.rect = QRectF(content.topLeft(), QSizeF(width, height));
}

void placeItems(SubElementGroup& group, double spacing, SubElementLayout& result)
{
    const double gh = group.rect.height();
    // Spacing is cut to whole pixels: 4.7 advances the pen by 4.
    const int s = group.items.isEmpty() ? 0 : int(spacing);
    QPointF pen = group.rect.topLeft();
    double remaining = group.rect.width();

    // Each item is a copy, so the group keeps its measured rects; the copy is what gets inserted.
    for (auto item : group.items) {
        QRectF& rect = item.rect;
        const double w = rect.width();
        const double h = rect.height();

        switch (Alignment(item.horizontal)) {
        case Alignment::Unspecified:
        case Alignment::Start:
        case Alignment::End:
        case Alignment::StackCenter:
        case Alignment::StackFill:
            rect.moveLeft(pen.x());
            pen.rx() += w + s;
            remaining -= w + s;
            break;
        case Alignment::Center:
            if (isStacked(item.vertical)) {
                rect = centeredRect(QRectF(QRectF(pen.x(), pen.y(), remaining, gh).toRect()), w, h);
            } else if (group.items.size() > 1) {
                rect.moveLeft(pen.x());
                pen.rx() += w + s;
                remaining -= w + s;
            } else {
                // A lone centred item is centred in the remaining span: remaining 100 and width 20
                // put it at pen.x + 40.
                rect.moveLeft(pen.x() + remaining / 2 - w / 2);
                rect.moveTop(pen.y() + gh / 2 - h / 2);
            }
            break;
        case Alignment::Fill:
            rect.moveLeft(pen.x());
            // The item stretches over all remaining width, yet the pen moves on by its measured
            // width only.
            rect.setWidth(std::max(0.0, remaining));
            pen.rx() += w + s;
            remaining -= w + s;
            break;
        }

        switch (Alignment(item.vertical)) {
        case Alignment::Unspecified:
        case Alignment::Start:
            rect.moveTop(pen.y());
            break;
        case Alignment::Center: {
            const double width = rect.width();
            // The horizontal centre is cut to a whole pixel too: x 10.6 and width 5 give centre
            // 13.1, cut to 13, so left becomes 10.5.
            rect.moveLeft(double(qint64(rect.x() + width / 2)) - width / 2);
            rect.moveTop(double(qint64(pen.y() + gh / 2)) - h / 2);
            break;
        }
        case Alignment::End:
            rect.moveTop(pen.y() + gh - h);
            break;
        case Alignment::Fill:
            rect.moveTop(pen.y());
            rect.setHeight(gh);
            break;
        case Alignment::StackCenter:
        case Alignment::StackFill:
            rect.moveTop(pen.y());
            // Only stacked items move the pen down; other alignments leave its y alone.
            pen.ry() += h + s;
            break;
        }

        result.insert(item.name, item);
    }
}
} // namespace

SubElementLayout arrangeSubElements(const QList<SubElementItem>& items, const QRectF& content, double spacing)
{
    std::array<SubElementGroup, 4> groups;
    for (int i = 0; i < 4; ++i) {
        groups[i].index = i;
    }
    for (const auto& item : items) {
        const int index = groupOf(item.horizontal);
        if (index >= 0) {
            groups[index].items.append(item);
        }
    }

    for (auto& group : groups) {
        // Equal orders keep the order of the names.
        std::stable_sort(group.items.begin(), group.items.end(),
                         [](const auto& a, const auto& b) { return a.order < b.order; });
        // Sizing gives each group content.topLeft as origin, so only left edges are set below.
        sizeGroup(group, content, spacing);
    }

    auto& start = groups[SubElementGroup::Start];
    auto& centre = groups[SubElementGroup::Centre];
    auto& end = groups[SubElementGroup::End];
    auto& fill = groups[SubElementGroup::Fill];

    SubElementLayout result;

    start.rect.moveLeft(content.x());
    placeItems(start, spacing, result);

    // An empty end group is positioned too: it marks the right edge that the
    // fill group runs up to.
    end.rect.moveLeft(content.x() + content.width() - end.rect.width());
    placeItems(end, spacing, result);

    centre.rect.moveCenter(content.center());
    // A centre overlapping a non-empty start group moves right by the start width plus spacing and
    // loses that much width.
    if (centre.rect.intersects(start.rect) && !start.items.isEmpty()) {
        const double shift = start.rect.width() + spacing;
        centre.rect.moveLeft(centre.rect.x() + shift);
        centre.rect.setWidth(std::max(0.0, centre.rect.width() - shift));
    }
    // An overlapping centre is cut at the content's right edge, or spacing short of the end group
    // when that has items.
    if (centre.rect.intersects(end.rect)) {
        centre.rect.setWidth(std::max(0.0, content.x() + content.width() - centre.rect.x()));
        if (!end.items.isEmpty()) {
            centre.rect.setWidth(std::max(0.0, end.rect.x() - spacing - centre.rect.x()));
        }
    }
    placeItems(centre, spacing, result);

    // Start and end groups wider than the content leave no room, not a
    // negative width.
    fill.rect.moveLeft(start.rect.x() + start.rect.width());
    fill.rect.setWidth(std::max(0.0, end.rect.x() - fill.rect.x()));
    placeItems(fill, spacing, result);

    return result;
}

QRectF layoutContentsRect(const SubElementLayout& layout)
{
    QRectF united;
    for (auto it = layout.cbegin(); it != layout.cend(); ++it) {
        if (it.key() == ElementNames::Indicator) {
            continue;
        }
        // Each rect is rounded to whole pixels before it joins the union.
        united |= QRectF(it->rect.toRect());
    }
    // A union of no rects stays null and becomes an explicit zero rectangle.
    if (united.isNull()) {
        return QRectF(0, 0, 0, 0);
    }
    return united;
}

void mirrorSubElements(SubElementLayout& layout, Qt::LayoutDirection direction, const QRectF& bounds)
{
    if (direction != Qt::RightToLeft) {
        return;
    }
    for (auto& item : layout) {
        // Reflects each item across the middle of bounds: with bounds x 0 and width 100, an item
        // at 10 and 20 wide moves to 70.
        item.rect.moveLeft(2 * bounds.x() + bounds.width() - item.rect.x() - item.rect.width());
    }
}
