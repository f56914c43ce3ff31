/*
 * Computes where a control's parts go in one pass. Each part is filed into one of four buckets
 * (start, center, end, fill) of one of three containers (item, content, background). computeLayout
 * sorts every bucket by order, arranges the item container over the whole control, then arranges
 * background and content inside the room its start and end columns leave, less the inset or the
 * padding. Each arrangement measures its buckets, sizes the columns and then places the items. A
 * right-to-left pass is mirrored at the end, and followControlWidth shifts its placed items when
 * the control's width changes.
 */
#include "positioner/layoutgeometry_p.h"

#include "alignmentpropertygroup.h"
#include "iconpropertygroup.h"
#include "layoutpropertygroup.h"
#include "quicklogging_p.h"
#include "stylepropertygroup.h"
#include "textpropertygroup.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Quilt::Quick
{
namespace
{
// The spacing goes only between columns that take room.
double gaps(double spacing, std::initializer_list<double> widths)
{
    // Counts the columns that take room, so that gaps(4, {10, 0, 20}) is 4: two columns with one
    // gap between them.
    const auto columns = std::count_if(widths.begin(), widths.end(), [](double w) { return w > 0; });
    return columns > 0 ? spacing * double(columns - 1) : 0.0;
}

// A stack puts its items one below another: its width is the widest item with margins, and the
// heights add up. A row puts its items side by side from x 0 and records each one's x in its
// geometry: the widths add up and the tallest item sets the height. The implicit size is rounded
// up and never negative; the minimum size is not rounded.
void measureBucket(LayoutBucket& bucket)
{
    double implicitWidth = 0;
    double implicitHeight = 0;
    double minimumWidth = 0;
    double minimumHeight = 0;

    if (bucket.isStack()) {
        for (LayoutItem& item : bucket.items) {
            const QMarginsF& m = item.margins;
            // Every item of a stack starts at x 0; placeItems adds the bucket's x and may centre
            // it.
            item.geometry.moveLeft(0);
            implicitWidth = std::max(implicitWidth, item.implicitSize.width() + m.left() + m.right());
            implicitHeight += item.implicitSize.height() + m.top() + m.bottom();
            minimumWidth = std::max(minimumWidth, item.minimumSize.width() + m.left() + m.right());
            minimumHeight += item.minimumSize.height() + m.top() + m.bottom();
        }
    } else {
        double cursor = 0;
        for (LayoutItem& item : bucket.items) {
            // An item without width is not a column: it would only add spacing.
            if (std::abs(item.implicitSize.width()) <= 1e-12) {
                item.geometry.moveLeft(0);
                continue;
            }
            const QMarginsF& m = item.margins;
            // Spacing goes before an item only once something has taken room. With spacing 4, a
            // first item 10 wide sits at x 0 and leaves the cursor at 10, and the next one sits at
            // 14.
            const double x = cursor + (cursor > 0 ? bucket.spacing : 0.0) + m.left();
            item.geometry.moveLeft(x);
            cursor = x + item.implicitSize.width() + m.right();
            implicitHeight = std::max(implicitHeight, item.implicitSize.height() + m.top() + m.bottom());
            minimumWidth += m.left() + item.minimumSize.width() + m.right();
            minimumHeight = std::max(minimumHeight, item.minimumSize.height() + m.top() + m.bottom());
        }
        // The row's width is where its last column ends, right margin included; its minimum width
        // adds up the margins but no spacing.
        implicitWidth = cursor;
    }

    bucket.implicitSize = QSizeF(std::ceil(std::max(0.0, implicitWidth)), std::ceil(std::max(0.0, implicitHeight)));
    bucket.minimumSize = QSizeF(minimumWidth, minimumHeight);
}

// Turns each item's relative x into a rect inside bucket.rect, with its size kept between its
// minimum and its implicit size and cut to the room, then picks y by its vertical alignment. It
// needs measureBucket to have run and bucket.rect to be set. With sharesWidth the bucket's width
// is split evenly over its items, whatever their implicit widths.
void placeItems(LayoutBucket& bucket, bool sharesWidth)
{
    if (bucket.items.isEmpty()) {
        return;
    }
    const QRectF& b = bucket.rect;
    const double n = double(bucket.items.size());
    // The item count is never zero here because of the early return; a fill bucket 90 wide with
    // three items gives each 30, less its margins.
    const double share = b.width() / n;
    const double verticalShare = b.height() / n;
    // With stackCenter the stacked items start lower by half the free height: a bucket 50 tall
    // holding a stack 30 tall gives an offset of 10. When there is no free height the offset stays
    // 0.
    double offset = bucket.stackCenter ? std::max((b.height() - bucket.implicitSize.height()) * 0.5, 0.0) : 0.0;
    double runningX = b.x();

    for (LayoutItem& item : bucket.items) {
        const QMarginsF& m = item.margins;
        double x = item.geometry.x() + b.x();
        double y = b.y();
        // A row's item ends where its bucket does: text that runs past it is
        // elided rather than drawn over the next control.
        const double room = bucket.isStack() ? b.width() : b.x() + b.width() - x - m.right();
        // The minimum is applied last, so it wins even where the room is smaller and the item runs
        // past its bucket.
        double width = std::max(item.minimumSize.width(), std::min(room, item.implicitSize.width()));
        double height = std::max(item.minimumSize.height(), std::min(b.height(), item.implicitSize.height()));

        if (sharesWidth) {
            runningX += m.left();
            x = runningX;
            width = share - m.left() - m.right();
            runningX += width + m.right();
        }

        // A value the engine does not know leaves the item at the bucket's top.
        switch (Properties::Alignment(item.verticalAlignment)) {
        case Properties::Alignment::Unspecified:
        case Properties::Alignment::Start:
            y = b.y() + m.top();
            break;
        case Properties::Alignment::Center:
            // Centres the item in the bucket's height less its margins: a bucket 40 tall, no
            // margins and an item 20 tall give y = b.y() + 10.
            y = b.y() + m.top() + (b.height() - m.top() - m.bottom() - height) * 0.5;
            break;
        case Properties::Alignment::End:
            y = b.y() + b.height() - height - m.bottom();
            break;
        case Properties::Alignment::Fill:
            y = b.y() + m.top();
            height = b.height() - m.top() - m.bottom();
            break;
        // Items go one below another from the running offset, each centred across the bucket; the
        // offset carries on to the next item past this one's bottom margin.
        case Properties::Alignment::StackCenter:
            offset += m.top();
            width = std::min(width, b.width());
            x = b.x() + (b.width() - width) * 0.5;
            y = b.y() + offset;
            offset += height + m.bottom();
            break;
        case Properties::Alignment::StackFill:
            offset += m.top();
            y = b.y() + offset;
            width = b.width();
            // Each item gets an equal share of the bucket's height, less its own margins.
            height = verticalShare - m.top() - m.bottom();
            offset += height + m.bottom();
            break;
        default:
            break;
        }

        item.geometry = QRectF(x, y, width, height);
    }
}

// Measures every bucket, sizes the start and end columns to their implicit widths and to the
// tallest column, then shrinks them if they do not fit. The fill bucket takes what lies between
// them, and the center bucket is centred in that same room. The implicit size is start, then the
// wider of fill and center, then end, with the gaps between them.
void arrangeContainer(LayoutContainer& c)
{
    LayoutBucket& start = c.bucket(LayoutBucket::Start);
    LayoutBucket& center = c.bucket(LayoutBucket::Center);
    LayoutBucket& end = c.bucket(LayoutBucket::End);
    LayoutBucket& fill = c.bucket(LayoutBucket::Fill);

    for (LayoutBucket& bucket : c.buckets) {
        measureBucket(bucket);
    }

    // The container's own height is included, so no column is shorter than the container.
    const double maxHeight = std::max({ c.rect.height(), start.implicitSize.height(), center.implicitSize.height(),
                                        end.implicitSize.height(), fill.implicitSize.height() });
    start.rect.setSize(QSizeF(start.implicitSize.width(), maxHeight));
    end.rect.setSize(QSizeF(end.implicitSize.width(), maxHeight));

    const double startWidth = start.implicitSize.width();
    const double endWidth = end.implicitSize.width();
    const double middle = std::max(fill.implicitSize.width(), center.implicitSize.width());
    // For example start 20, fill 50, center 30, end 10 and spacing 4 give 20 + 50 + 10 + 8 = 88.
    c.implicitSize = QSizeF(startWidth + middle + endWidth + gaps(c.spacing, { startWidth, middle, endWidth }),
                            std::max({ start.implicitSize.height(), center.implicitSize.height(),
                                       end.implicitSize.height(), fill.implicitSize.height() }));

    // A container that got no room still shows its items at their implicit size.
    if (c.rect.width() <= 0 || c.rect.height() <= 0) {
        // Only the size changes: the container keeps its position.
        c.rect.setSize(c.implicitSize);
    }

    // Where the columns do not fit, the start column gives way to the end
    // one (an indicator at the end keeps its size, the label before it is
    // elided), and neither runs past the container.
    if (startWidth + endWidth + gaps(c.spacing, { startWidth, endWidth }) > c.rect.width()) {
        // For example a container 50 wide with start 40, end 20 and spacing 5 keeps the end at 20
        // and gives the start 50 - 25 = 25. An end whose minimum is wider than the container still
        // takes its minimum.
        const double endRoom = std::max(end.minimumSize.width(), std::min(endWidth, c.rect.width()));
        end.rect.setWidth(endRoom);
        const double startRoom = c.rect.width() - (endRoom > 0 ? endRoom + c.spacing : 0.0);
        start.rect.setWidth(std::max(start.minimumSize.width(), std::min(startWidth, startRoom)));
    }

    // A column without width takes no spacing from the fill room.
    const double left = start.rect.width() > 0 ? start.rect.width() + c.spacing : 0.0;
    const double right = end.rect.width() > 0 ? end.rect.width() + c.spacing : 0.0;
    const double fillWidth = c.rect.width() - left - right;

    // Columns taller than the container stand out of it evenly above and
    // below, as a label in a control made too short stays on its middle.
    const double top = c.rect.y() - (maxHeight - c.rect.height()) * 0.5;
    start.rect.moveTopLeft(QPointF(c.rect.x(), top));
    end.rect.moveTopLeft(QPointF(c.rect.x() + c.rect.width() - end.rect.width(), top));
    fill.rect = QRectF(c.rect.x() + left, c.rect.y(), fillWidth, c.rect.height());
    // Center's width is its implicit width cut to the fill room; its height is the container's,
    // since maxHeight is never smaller; both are raised to its minimum.
    const QSizeF centerSize(std::max(center.minimumSize.width(), std::min(center.implicitSize.width(), fillWidth)),
                            std::max(center.minimumSize.height(), std::min(maxHeight, c.rect.height())));
    center.rect = QRectF(fill.rect.x() + (fillWidth - centerSize.width()) * 0.5,
                         fill.rect.y() + (c.rect.height() - centerSize.height()) * 0.5, centerSize.width(),
                         centerSize.height());

    placeItems(start, false);
    placeItems(center, false);
    placeItems(end, false);
    // Only the fill bucket splits its width evenly among its items.
    placeItems(fill, true);
}
} // namespace

// Fills in every item's geometry and pass.implicitSize from the items already filed by fileItem
// and from the pass's control size, spacing, inset, padding and direction.
void computeLayout(LayoutPass& pass)
{
    for (LayoutContainer& c : pass.containers) {
        // measureBucket and arrangeContainer read the spacing from the container and the bucket,
        // so it is copied into each before anything is arranged.
        c.spacing = pass.spacing;
        for (LayoutBucket& bucket : c.buckets) {
            bucket.spacing = pass.spacing;
            // A stable sort keeps items with equal order in the order they were filed.
            std::stable_sort(bucket.items.begin(), bucket.items.end(),
                             [](const LayoutItem& a, const LayoutItem& b) { return a.order < b.order; });
        }
    }

    LayoutContainer& item = pass.container(LayoutPass::ItemContainer);
    LayoutContainer& content = pass.container(LayoutPass::ContentContainer);
    LayoutContainer& background = pass.container(LayoutPass::BackgroundContainer);

    item.rect = QRectF(0, 0, pass.controlSize.width(), pass.controlSize.height());
    // The item container comes first: the widths its start and end columns take bound the other
    // two containers.
    arrangeContainer(item);

    // Content and background share what the item container's start and end columns leave.
    const double w = item.rect.width();
    const double h = item.rect.height();
    const double s = item.bucket(LayoutBucket::Start).rect.width();
    const double e = item.bucket(LayoutBucket::End).rect.width();
    // Paddings and insets are the control's physical edges. A right-to-left
    // pass is worked out left to right with their sides swapped and then
    // mirrored across the control: the rooms come back where the control
    // put them, and only what lies inside them is flipped.
    const auto logical = [&pass](QMarginsF margins) {
        if (pass.rightToLeft) {
            margins = QMarginsF(margins.right(), margins.top(), margins.left(), margins.bottom());
        }
        return margins;
    };
    const QMarginsF inset = logical(pass.inset);
    const QMarginsF padding = logical(pass.padding);

    // Background and content begin after the item container's start column (s) and stop before its
    // end column (e), less the inset or the padding.
    background.rect = QRectF(inset.left() + s, inset.top(), w - s - e - inset.left() - inset.right(),
                             h - inset.top() - inset.bottom());
    arrangeContainer(background);
    content.rect = QRectF(padding.left() + s, padding.top(), w - s - e - padding.left() - padding.right(),
                          h - padding.top() - padding.bottom());
    arrangeContainer(content);

    // The middle takes whichever needs more: the content with its padding or the background with
    // its inset.
    const double middle = std::max(content.implicitSize.width() + padding.left() + padding.right(),
                                   background.implicitSize.width() + inset.left() + inset.right());
    const double startWidth = item.bucket(LayoutBucket::Start).implicitSize.width();
    const double endWidth = item.bucket(LayoutBucket::End).implicitSize.width();
    const double implicitWidth = startWidth + middle + endWidth + gaps(pass.spacing, { startWidth, middle, endWidth });
    const double implicitHeight
        = std::max({ content.implicitSize.height() + padding.top() + padding.bottom(),
                     background.implicitSize.height() + inset.top() + inset.bottom(), item.implicitSize.height() });
    // The height also covers the item container's own height, and both sizes are rounded up.
    pass.implicitSize = QSizeF(std::ceil(implicitWidth), std::ceil(implicitHeight));

    if (pass.rightToLeft) {
        const double controlWidth = pass.controlSize.width();
        // Mirrors x across the control: in a control 100 wide, an item at x 10 and 20 wide moves
        // to x 70.
        forEachPlaced(pass, [controlWidth](LayoutItem& placed) {
            placed.geometry.moveLeft(controlWidth - placed.geometry.width() - placed.geometry.x());
        });
    }
}

// In a right-to-left pass every placed item is moved right by how much the control grew, so the
// items keep their place from its right edge, and the stored control width is updated.
void followControlWidth(LayoutPass& pass, double width)
{
    const double grown = width - pass.controlSize.width();
    // A left-to-right pass, no change or a growth that is not finite leaves both the items and the
    // stored control width as they were.
    if (!pass.rightToLeft || grown == 0 || !std::isfinite(grown)) {
        return;
    }
    forEachPlaced(pass, [grown](LayoutItem& placed) { placed.geometry.translate(grown, 0); });
    pass.controlSize.setWidth(width);
}

// Copies the item into a bucket picked from its container (the item container when none is given)
// and its horizontal alignment. Unspecified and the stack alignments go to Start with a warning; a
// value outside the enum leaves bucketKind empty and the item is not filed. A bucket stays
// stackCenter or stackFill once any of its items asks for it.
void fileItem(LayoutPass& pass, const LayoutItem& item, Properties::Alignment horizontal,
              Properties::Alignment vertical, std::optional<Properties::AlignmentContainer> container)
{
    LayoutPass::ContainerKind containerKind = LayoutPass::ItemContainer;
    // Only Background and Content pick another container; any other value uses the item container.
    switch (container.value_or(Properties::AlignmentContainer::Item)) {
    case Properties::AlignmentContainer::Background:
        containerKind = LayoutPass::BackgroundContainer;
        break;
    case Properties::AlignmentContainer::Content:
        containerKind = LayoutPass::ContentContainer;
        break;
    default:
        break;
    }

    std::optional<LayoutBucket::Kind> bucketKind;
    switch (horizontal) {
    case Properties::Alignment::Start:
        bucketKind = LayoutBucket::Start;
        break;
    case Properties::Alignment::Center:
        bucketKind = LayoutBucket::Center;
        break;
    case Properties::Alignment::End:
        bucketKind = LayoutBucket::End;
        break;
    case Properties::Alignment::Fill:
        bucketKind = LayoutBucket::Fill;
        break;
    case Properties::Alignment::Unspecified:
    case Properties::Alignment::StackCenter:
    case Properties::Alignment::StackFill:
        qCWarning(lcQtQuick) << "Alignment" << horizontal << "not supported for horizontal alignment, item" << item.item
                             << "will use Start alignment";
        bucketKind = LayoutBucket::Start;
        break;
    }
    if (bucketKind) {
        LayoutBucket& bucket = pass.container(containerKind).bucket(*bucketKind);
        bucket.items.append(item);
        bucket.stackCenter = bucket.stackCenter || vertical == Properties::Alignment::StackCenter;
        bucket.stackFill = bucket.stackFill || vertical == Properties::Alignment::StackFill;
    }
}

// Gives the alignment group of the style's icon, text or layout group, or null when the style has
// no such group; the style itself must not be null.
const Properties::AlignmentPropertyGroup* alignmentGroup(const Properties::StylePropertyGroup* style,
                                                         PositionerSource::Source source)
{
    switch (source) {
    case PositionerSource::Source::Icon:
        return style->icon() ? style->icon()->alignment() : nullptr;
    case PositionerSource::Source::Text:
        return style->text() ? style->text()->alignment() : nullptr;
    case PositionerSource::Source::Layout:
        return style->layout() ? style->layout()->alignment() : nullptr;
    }
    return nullptr;
}

// NaN equals only NaN; when either value is zero the difference must be within 1e-12, otherwise
// within a 1e12th of the smaller magnitude, so 1 and 1 + 1e-13 are equal.
bool fuzzyEqual(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    if (a == 0 || b == 0) {
        return std::abs(a - b) <= 1e-12;
    }
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}
} // namespace Quilt::Quick
