#include "contentitem.h"

#include "alignmentpropertygroup.h"
#include "color.h"
#include "element/quickattached_p.h"
#include "elementquery.h"
#include "icon.h"
#include "iconpropertygroup.h"
#include "layoutpropertygroup.h"
#include "mnemonics.h"
#include "mnemonics/mnemonics_p.h"
#include "positioneditem.h"
#include "positioner/layoutgeometry_p.h"
#include "qtvalues.h"
#include "quickelement.h"
#include "quickevents.h"
#include "quicklogging_p.h"
#include "quickstyle.h"
#include "sizepropertygroup.h"
#include "stylepropertygroup.h"
#include "textpropertygroup.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QtQml/private/qqmlcontextdata_p.h>
#include <QtQml/private/qqmldata_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktext_p.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>
#include <QtQuickTemplates2/private/qquickicon_p.h>

#include <cmath>
#include <optional>

namespace Quilt::Quick
{
namespace
{
const Properties::StylePropertyGroup* resolvedProperties(QObject* object, bool create = true)
{
    QuickStyle* style = detail::attachedObject<QuickStyle>(object, create);
    ElementQuery* query = style ? style->query() : nullptr;
    return query ? query->properties() : nullptr;
}

// A length given as no finite number counts as none.
double finite(double length)
{
    return std::isfinite(length) ? length : 0.0;
}

// The text's own line alignment follows the vertical member of the style's
// text alignment: lines stacked around the centre are centred, stacked to
// fill they are justified, anything else starts them at the left. The
// centred value is Qt's combined centre flag, as the text item is given it.
int lineAlignment(const Properties::StylePropertyGroup* style)
{
    const Properties::AlignmentPropertyGroup* alignment = style && style->text() ? style->text()->alignment() : nullptr;
    switch (alignment ? alignment->vertical().value_or(Properties::Alignment::Unspecified)
                      : Properties::Alignment::Unspecified) {
    case Properties::Alignment::StackCenter:
        return Qt::AlignCenter;
    case Properties::Alignment::StackFill:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

// One line is laid out, and elided again at every resize, over its whole
// length, though no screen shows more than a few thousand characters of it:
// a longer one keeps its first and last 2,048, for an elision on either side.
QString shownLabel(const QString& label, bool wraps)
{
    constexpr qsizetype kept = 2048;
    if (wraps || label.size() <= 2 * kept) {
        return label;
    }
    return label.first(kept) + label.last(kept);
}

// A label that reads the same with or without a Mnemonics: no marker to
// strip, no bracketed letter that could stand for one.
bool isPlainLabel(const QString& label)
{
    return !label.contains(u'&') && !label.contains(u'(');
}
} // namespace

// Follows the control's size, visibility and enablement, and the label's and
// the icon's implicit sizes, as item change listeners: a listener is an entry
// in the item's list, where a connection per signal is an object each.
class ContentItemPrivate : public QQuickItemChangeListener, public DeferredMnemonics, public ControlSignalListener
{
public:
    static constexpr QQuickItemPrivate::ChangeTypes controlChanges { QQuickItemPrivate::Geometry
                                                                     | QQuickItemPrivate::Visibility
                                                                     | QQuickItemPrivate::Enabled
                                                                     | QQuickItemPrivate::Destroyed };
    static constexpr QQuickItemPrivate::ChangeTypes textChanges { QQuickItemPrivate::Geometry
                                                                  | QQuickItemPrivate::ImplicitWidth
                                                                  | QQuickItemPrivate::ImplicitHeight };
    static constexpr QQuickItemPrivate::ChangeTypes iconChanges { QQuickItemPrivate::ImplicitWidth
                                                                  | QQuickItemPrivate::ImplicitHeight };

    explicit ContentItemPrivate(ContentItem* q)
        : q(q)
    { }

    void itemGeometryChanged(QQuickItem* item, QQuickGeometryChange change, const QRectF& oldGeometry) override;
    void itemVisibilityChanged(QQuickItem* item) override;
    void itemEnabledChanged(QQuickItem* item) override;
    void itemDestroyed(QQuickItem* item) override;
    void adoptMnemonics(Mnemonics* made) override;
    void controlSignal(int signal) override;
    void itemImplicitWidthChanged(QQuickItem* item) override;
    void itemImplicitHeightChanged(QQuickItem* item) override;
    // Takes this listener off the control, or off every item it listens to.
    void stopListeningToControl();
    void stopListening();
    void followBaseline();

    // The part of the layout each entry stands for.
    enum class Kind
    {
        Icon,
        Text,
        Part,
    };

    struct Placed
    {
        QQuickItem* item = nullptr;
        QRectF geometry;
    };

    // A signal of the control, by method index, and the slot it reaches.
    struct ControlConnection
    {
        int signal;
        void (ContentItem::*slot)();
    };
    static const QList<ControlConnection>& controlConnections();
    void connectControl();
    void disconnectControl();
    void watchPart(QQuickItem* part);
    void unwatchPart(QQuickItem* part);
    void ensureIcon();
    void updateTextStyle();
    void updateTextColor();
    void layOut();
    void applyGeometry();
    // Whether the text, placed in `geometry`, shows its whole line at its own
    // size; it then takes that size back if it was given another.
    bool showsWholeLine(const QRectF& geometry);
    bool appendEntry(LayoutPass& pass, Kind kind, QQuickItem* item, const Properties::StylePropertyGroup* controlStyle,
                     bool fallback);

    ContentItem* q;
    // Read through button(): a control being destroyed (its derived
    // destructors done, children still about) is no button any more, and
    // must not be cast to one.
    QPointer<QObject> control;
    // The control this listens to, until the control is destroyed.
    QQuickItem* listenedControl = nullptr;
    QQuickAbstractButton* button() const { return qobject_cast<QQuickAbstractButton*>(control.data()); }
    QList<QQuickItem*> parts;
    QQuickText* text = nullptr;
    Icon* icon = nullptr;
    // Made once the label has a marker, Alt is pressed or someone asks for
    // it; until then the label waits in the shared filter's list.
    Mnemonics* mnemonics = nullptr;
    // Set from outside; the style's values stand while unset.
    std::optional<int> wrapMode;
    std::optional<int> elide;
    int effectiveWrap = QQuickText::NoWrap;
    int effectiveElide = QQuickText::ElideRight;
    int alignment = Qt::AlignCenter;
    double shift = 0;
    QSizeF controlSize { -1, -1 };
    // Where the last pass put each item, in the control's coordinates after
    // the mirroring, kept so that a shift moves them without a new pass.
    QList<Placed> placed;
    bool dirty = true;
    bool placing = false;
    bool completed = false;
    bool iconShown = false;
    // Set while the control is being created: its layout is due as soon as
    // both this item and the control's element have completed.
    bool layoutDue = false;
    // Lays the content out once the control's creation is done, if it is due.
    void layOutWhenCreated();
};

void ContentItemPrivate::itemGeometryChanged(QQuickItem* item, QQuickGeometryChange change, const QRectF&)
{
    if (item == text) {
        if (change.yChange()) {
            followBaseline();
        }
        return;
    }
    if (item != listenedControl || !change.sizeChange()) {
        return;
    }
    const QSizeF size = item->size();
    if (fuzzyEqual(size.width(), controlSize.width()) && fuzzyEqual(size.height(), controlSize.height())) {
        return;
    }
    controlSize = size;
    q->markDirty();
}

void ContentItemPrivate::followBaseline()
{
    // The label's baseline is the content's, and so the control's: what an
    // application anchors to a button's baseline lines up with its text.
    q->setBaselineOffset(text->y() + text->baselineOffset());
}

void ContentItemPrivate::itemVisibilityChanged(QQuickItem* item)
{
    if (item == listenedControl) {
        q->updateLabel();
    }
}

void ContentItemPrivate::itemEnabledChanged(QQuickItem* item)
{
    if (item == listenedControl) {
        q->updateLabel();
    }
}

void ContentItemPrivate::itemDestroyed(QQuickItem* item)
{
    if (item == listenedControl) {
        listenedControl = nullptr;
    }
}

void ContentItemPrivate::itemImplicitWidthChanged(QQuickItem*)
{
    q->markDirty();
}

void ContentItemPrivate::itemImplicitHeightChanged(QQuickItem*)
{
    q->markDirty();
}

void ContentItemPrivate::stopListeningToControl()
{
    if (listenedControl) {
        QQuickItemPrivate::get(listenedControl)->removeItemChangeListener(this, controlChanges);
        listenedControl = nullptr;
    }
}

void ContentItemPrivate::stopListening()
{
    stopListeningToControl();
    QQuickItemPrivate::get(text)->removeItemChangeListener(this, textChanges);
    if (icon) {
        QQuickItemPrivate::get(icon)->removeItemChangeListener(this, iconChanges);
    }
}

void ContentItemPrivate::layOutWhenCreated()
{
    if (!layoutDue || !completed) {
        return;
    }
    QQuickAbstractButton* c = button();
    QuickStyle* style = c ? detail::attachedObject<QuickStyle>(c, false) : nullptr;
    if (!style || !style->element() || !style->element()->isCompleted()) {
        return;
    }
    // A view reads a new delegate's size as soon as the delegate is created
    // and goes on creating rows until its area is filled: a control that
    // waited for the polish phase would measure nothing then. Once this item
    // and the control's element have both completed, whichever comes last
    // (the control makes its content only as it completes), the layout has
    // what it reads: the bindings ran before any completion, and a part
    // whose style has not answered yet leaves the layout dirty for the
    // polish phase. The control, completing after, only moves this item to
    // its paddings, which takes the placed label along. No attached object
    // is made to wait for it.
    layoutDue = false;
    layOut();
}

// The control's signals the content follows and the slot each reaches, the
// signals as method indices, found once.
const QList<ContentItemPrivate::ControlConnection>& ContentItemPrivate::controlConnections()
{
    static const QList<ControlConnection> connections = [] {
        const auto dirtying = { &QQuickControl::leftPaddingChanged, &QQuickControl::rightPaddingChanged,
                                &QQuickControl::topPaddingChanged,  &QQuickControl::bottomPaddingChanged,
                                &QQuickControl::leftInsetChanged,   &QQuickControl::rightInsetChanged,
                                &QQuickControl::topInsetChanged,    &QQuickControl::bottomInsetChanged,
                                &QQuickControl::spacingChanged,     &QQuickControl::mirroredChanged };
        QList<ControlConnection> made;
        for (auto signal : dirtying) {
            made.append({ QMetaMethod::fromSignal(signal).methodIndex(), &ContentItem::markDirty });
        }
        made.append(
            { QMetaMethod::fromSignal(&QQuickAbstractButton::textChanged).methodIndex(), &ContentItem::updateLabel });
        // One for both the label and the icon.
        made.append({ QMetaMethod::fromSignal(&QQuickAbstractButton::displayChanged).methodIndex(),
                      &ContentItem::updateDisplay });
        made.append({ QMetaMethod::fromSignal(&QQuickControl::fontChanged).methodIndex(), &ContentItem::updateFont });
        made.append(
            { QMetaMethod::fromSignal(&QQuickAbstractButton::iconChanged).methodIndex(), &ContentItem::updateIcon });
        for (const ControlConnection& connection : std::as_const(made)) {
            Q_ASSERT(connection.signal >= 0);
        }
        return made;
    }();
    return connections;
}

void ContentItemPrivate::controlSignal(int signal)
{
    for (const ControlConnection& connection : controlConnections()) {
        if (connection.signal == signal) {
            (q->*connection.slot)();
            return;
        }
    }
}

void ContentItemPrivate::connectControl()
{
    QQuickAbstractButton* c = button();
    if (!c) {
        return;
    }
    listenedControl = c;
    QQuickItemPrivate::get(c)->addItemChangeListener(this, controlChanges);
    // The control's own style: its text and icon values are the content's.
    // Made before the filter is in place, since a new style reports its first
    // result to the control at once, and the content reads the style again.
    // The content hears the control's signals through it, with the style's
    // applier and the control's element, which follow several of the same.
    QuickStyle* style = detail::attachedObject<QuickStyle>(c, true);
    if (style) {
        for (const ControlConnection& connection : controlConnections()) {
            style->listen(this, connection.signal);
        }
    }
    c->installEventFilter(q);
}

void ContentItemPrivate::disconnectControl()
{
    stopListeningToControl();
    stopListeningToSignals();
    if (QQuickAbstractButton* c = button()) {
        c->removeEventFilter(q);
    }
}

void ContentItemPrivate::watchPart(QQuickItem* part)
{
    QObject::connect(part, &QQuickItem::implicitWidthChanged, q, &ContentItem::markDirty);
    QObject::connect(part, &QQuickItem::implicitHeightChanged, q, &ContentItem::markDirty);
    QObject::connect(part, &QQuickItem::visibleChanged, q, &ContentItem::markDirty);
    const auto moved = [this] {
        if (!placing) {
            q->markDirty();
        }
    };
    QObject::connect(part, &QQuickItem::xChanged, q, moved);
    QObject::connect(part, &QQuickItem::yChanged, q, moved);
    QObject::connect(part, &QObject::destroyed, q, [this, part] {
        if (parts.removeAll(part) > 0) {
            q->markDirty();
        }
    });
    part->installEventFilter(q);
}

void ContentItemPrivate::unwatchPart(QQuickItem* part)
{
    QObject::disconnect(part, nullptr, q, nullptr);
    part->removeEventFilter(q);
}

void ContentItemPrivate::ensureIcon()
{
    if (icon) {
        return;
    }
    icon = new Icon(q);
    icon->setTintsFiles(true);
    // The icon stands before the text, as it is laid out.
    icon->stackBefore(text);
    QQuickItemPrivate::get(icon)->addItemChangeListener(this, iconChanges);
    Q_EMIT q->iconItemChanged();
}

void ContentItemPrivate::updateTextStyle()
{
    QQuickAbstractButton* c = button();
    const Properties::StylePropertyGroup* style = c ? resolvedProperties(c, false) : nullptr;
    const Properties::TextPropertyGroup* textGroup = style ? style->text() : nullptr;
    const int styleWrap = textGroup && textGroup->wrapMode() ? int(Properties::toQtWrapMode(*textGroup->wrapMode()))
                                                             : int(QQuickText::NoWrap);
    // Elided at the right where the style says nothing.
    const int styleElide = textGroup && textGroup->elide() ? int(Properties::toQtElideMode(*textGroup->elide()))
                                                           : int(QQuickText::ElideRight);
    const int wrap = wrapMode.value_or(styleWrap);
    const int elideMode = elide.value_or(styleElide);
    text->setWrapMode(QQuickText::WrapMode(wrap));
    text->setElideMode(wrap == QQuickText::NoWrap ? QQuickText::TextElideMode(elideMode) : QQuickText::ElideNone);
    text->setHAlign(QQuickText::HAlignment(lineAlignment(style)));
    updateTextColor();
    const bool wrapChanged = wrap != effectiveWrap;
    const bool elideChanged = elideMode != effectiveElide;
    effectiveWrap = wrap;
    effectiveElide = elideMode;
    if (wrapChanged) {
        // A label that wraps is laid out whole.
        q->updateLabel();
        Q_EMIT q->wrapModeChanged();
    }
    if (elideChanged) {
        Q_EMIT q->elideChanged();
    }
}
void ContentItemPrivate::updateTextColor()
{
    QQuickAbstractButton* c = button();
    const QuickStyle* quickStyle = c ? detail::attachedObject<QuickStyle>(c, false) : nullptr;
    const Properties::StylePropertyGroup* style = c ? resolvedProperties(c, false) : nullptr;
    const Properties::TextPropertyGroup* textGroup = style ? style->text() : nullptr;
    const std::optional<Color> color = textGroup ? textGroup->color() : std::nullopt;
    text->setColor(color ? quickStyle->resolveColor(*color) : QColor(Qt::black));
}

bool ContentItemPrivate::appendEntry(LayoutPass& pass, Kind kind, QQuickItem* item,
                                     const Properties::StylePropertyGroup* controlStyle, bool fallback)
{
    PositionedItem* positioned = kind == Kind::Part ? detail::attachedObject<PositionedItem>(item, false) : nullptr;
    PositionerSource::Source source = PositionerSource::Source::Layout;
    const Properties::StylePropertyGroup* style = controlStyle;
    const QSizeF implicitSize = PositionedItem::implicitSizeOf(item, positioned);
    QSizeF minimumSize(0, 0);
    switch (kind) {
    case Kind::Icon:
        source = PositionerSource::Source::Icon;
        if (QQuickAbstractButton* c = button()) {
            const QQuickIcon settings = c->icon();
            minimumSize = QSizeF(std::max(0, settings.width()), std::max(0, settings.height()));
        }
        break;
    case Kind::Text:
        source = PositionerSource::Source::Text;
        break;
    case Kind::Part:
        if (positioned) {
            source = positioned->source();
            minimumSize = QSizeF(std::max(0.0, positioned->minimumWidth()), std::max(0.0, positioned->minimumHeight()));
        }
        style = resolvedProperties(item);
        if (!style) {
            // Its style event marks the layout dirty once it answers.
            return false;
        }
        break;
    }

    LayoutItem layoutItem;
    layoutItem.implicitSize = implicitSize;
    layoutItem.minimumSize = minimumSize;
    layoutItem.item = item;

    Properties::Alignment h = Properties::Alignment::Unspecified;
    Properties::Alignment v = Properties::Alignment::Unspecified;
    std::optional<Properties::AlignmentContainer> container;
    if (fallback) {
        // Neither the icon nor the text is placed by the style: the content
        // box holds them at the content's own alignment, the text under the
        // icon when the control says so.
        const int horizontal = alignment & Qt::AlignHorizontal_Mask;
        h = horizontal & Qt::AlignLeft    ? Properties::Alignment::Start
            : horizontal & Qt::AlignRight ? Properties::Alignment::End
                                          : Properties::Alignment::Center;
        v = button() && button()->display() == QQuickAbstractButton::TextUnderIcon ? Properties::Alignment::StackCenter
                                                                                   : Properties::Alignment::Center;
        container = Properties::AlignmentContainer::Content;
        layoutItem.order = kind == Kind::Icon ? 0 : 1;
    } else {
        const Properties::AlignmentPropertyGroup* group = alignmentGroup(style, source);
        if (!group) {
            return true;
        }
        h = group->horizontal().value_or(Properties::Alignment::Unspecified);
        v = group->vertical().value_or(Properties::Alignment::Unspecified);
        if (positioned && positioned->horizontalAlignment() != Properties::Alignment::Unspecified) {
            h = positioned->horizontalAlignment();
        }
        if (positioned && positioned->verticalAlignment() != Properties::Alignment::Unspecified) {
            v = positioned->verticalAlignment();
        }
        container = group->container();
        layoutItem.order = group->order().value_or(0);
        if (source == PositionerSource::Source::Layout && style->layout() && style->layout()->margins()) {
            layoutItem.margins = style->layout()->margins()->toMargins();
        }
    }
    layoutItem.verticalAlignment = int(v);

    fileItem(pass, layoutItem, h, v, container);
    return true;
}

void ContentItemPrivate::layOut()
{
    QQuickAbstractButton* c = button();
    if (!dirty || !c) {
        return;
    }
    // Without an answer from the style (none yet, or no style at all) the
    // icon and the text still give the content its own size.
    const Properties::StylePropertyGroup* controlStyle = resolvedProperties(c, false);
    dirty = false;

    const bool contentShown = detail::explicitlyVisible(q);
    const bool iconPlaced = contentShown && icon && iconShown;
    const bool textPlaced = contentShown && detail::explicitlyVisible(text);
    const bool styled = controlStyle
        && ((controlStyle->icon() && controlStyle->icon()->alignment())
            || (controlStyle->text() && controlStyle->text()->alignment()));

    LayoutPass pass;
    bool contentListed = parts.contains(q);
    const auto appendContent = [&] {
        if (iconPlaced) {
            appendEntry(pass, Kind::Icon, icon, controlStyle, !styled);
        }
        if (textPlaced) {
            appendEntry(pass, Kind::Text, text, controlStyle, !styled);
        }
    };
    if (!contentListed) {
        appendContent();
    }
    for (QQuickItem* part : std::as_const(parts)) {
        if (part == q) {
            appendContent();
        } else if (detail::explicitlyVisible(part) && !appendEntry(pass, Kind::Part, part, controlStyle, false)) {
            dirty = true;
        }
    }

    const double leftPadding = finite(c->leftPadding());
    const double topPadding = finite(c->topPadding());
    const double rightPadding = finite(c->rightPadding());
    const double bottomPadding = finite(c->bottomPadding());
    pass.controlSize = c->size();
    pass.spacing = finite(c->spacing());
    pass.padding = QMarginsF(leftPadding, topPadding, rightPadding, bottomPadding);
    pass.inset
        = QMarginsF(finite(c->leftInset()), finite(c->topInset()), finite(c->rightInset()), finite(c->bottomInset()));
    pass.rightToLeft = c->isMirrored() || QGuiApplication::layoutDirection() == Qt::RightToLeft;
    computeLayout(pass);

    // The control adds its paddings back: what the content claims is the
    // rest of what the layout needs. A control that can show a label keeps
    // a line's height for it while it has none yet (its text comes later,
    // or its icon is still to be found), as Qt's own buttons do: it neither
    // shrinks to its paddings nor jumps when the label arrives.
    double contentHeight = finite(pass.implicitSize.height() - topPadding - bottomPadding);
    if (contentShown && !textPlaced && c->display() != QQuickAbstractButton::IconOnly) {
        contentHeight = std::max(contentHeight, finite(text->implicitHeight()));
    }
    q->setImplicitSize(finite(pass.implicitSize.width() - leftPadding - rightPadding), contentHeight);
    followControlWidth(pass, c->width());

    placed.clear();
    forEachPlaced(std::as_const(pass), [this](const LayoutItem& item) { placed.append({ item.item, item.geometry }); });
    applyGeometry();
}

bool ContentItemPrivate::showsWholeLine(const QRectF& geometry)
{
    // A line that neither wraps nor needs eliding, drawn from the top left of
    // its box, looks alike in any box at least as wide as itself: it keeps
    // its own size, since a size given to it (rounded up, or cut below the
    // line in a control squeezed under its implicit height) would only make
    // it lay the line out a second time to draw it in the same place.
    if (effectiveWrap != QQuickText::NoWrap || text->effectiveHAlign() != QQuickText::AlignLeft
        || text->vAlign() != QQuickText::AlignTop || geometry.width() < text->implicitWidth()) {
        return false;
    }
    QQuickItemPrivate* d = QQuickItemPrivate::get(text);
    if (d->widthValid()) {
        text->resetWidth();
    }
    if (d->heightValid()) {
        text->resetHeight();
    }
    return true;
}

void ContentItemPrivate::applyGeometry()
{
    QQuickAbstractButton* c = button();
    if (!c) {
        return;
    }
    placing = true;
    for (const Placed& entry : std::as_const(placed)) {
        QQuickItem* item = entry.item;
        const bool own = item == icon || item == text;
        const QPointF position = c->mapToItem(own ? q : item->parentItem(), entry.geometry.topLeft());
        item->setX(std::round(position.x()) + (own ? shift : 0.0));
        item->setY(std::round(position.y()));
        if (item == text) {
            // A text given no width has none to wrap or elide in and lays its
            // whole line out, over whatever follows the control: where the
            // control leaves the label no room, it draws nothing, as a line
            // elided into no width would. It keeps its visibility and its
            // implicit size, which the layout and the control read.
            QQuickItemPrivate::get(text)->setCulled(entry.geometry.width() <= 0);
            if (showsWholeLine(entry.geometry)) {
                continue;
            }
        }
        item->setSize(QSizeF(std::ceil(entry.geometry.width()), std::ceil(entry.geometry.height())));
    }
    placing = false;
}

ContentItem::ContentItem(QQuickItem* parent)
    : QQuickItem(parent)
    , d(std::make_unique<ContentItemPrivate>(this))
{
    d->text = new QQuickText(this);
    QQuickItemPrivate::get(d->text)->addItemChangeListener(d.get(), ContentItemPrivate::textChanges);
    connect(d->text, &QQuickItem::baselineOffsetChanged, this, [this] { d->followBaseline(); });
    MnemonicEventFilter::instance()->defer(this, d.get());
}

void ContentItemPrivate::adoptMnemonics(Mnemonics* made)
{
    MnemonicEventFilter::instance()->take(q);
    mnemonics = made;
    mnemonics->setControlType(Mnemonics::ActionElement);
    QObject::connect(mnemonics, &Mnemonics::richTextLabelChanged, q, &ContentItem::updateLabel);
    q->updateLabel();
}

ContentItem::~ContentItem()
{
    if (!d->mnemonics) {
        MnemonicEventFilter::instance()->take(this);
    }
    // The control and the label outlive this object's private part: neither
    // may call it once it is gone.
    d->stopListening();
}

QQuickItem* ContentItem::control() const
{
    return d->button();
}

void ContentItem::setControl(QQuickItem* control)
{
    auto* button = qobject_cast<QQuickAbstractButton*>(control);
    if (button == d->button()) {
        return;
    }
    d->disconnectControl();
    d->control = button;
    d->controlSize = QSizeF(-1, -1);
    d->connectControl();
    if (button) {
        d->text->setFont(button->font());
        // Only a control being created has a completion to wait for; one
        // that exists already is laid out in the polish phase alone.
        d->layoutDue = !QQuickItemPrivate::get(button)->componentComplete;
    }
    updateLabel();
    updateIcon();
    d->updateTextStyle();
    markDirty();
    Q_EMIT controlChanged();
}

QList<QQuickItem*> ContentItem::parts() const
{
    return d->parts;
}

void ContentItem::setParts(const QList<QQuickItem*>& parts)
{
    QList<QQuickItem*> unique;
    for (QQuickItem* part : parts) {
        if (part && !unique.contains(part)) {
            unique.append(part);
        }
    }
    if (unique == d->parts) {
        return;
    }
    for (QQuickItem* part : std::as_const(d->parts)) {
        if (part != this && !unique.contains(part)) {
            d->unwatchPart(part);
        }
    }
    for (QQuickItem* part : std::as_const(unique)) {
        if (part != this && !d->parts.contains(part)) {
            d->watchPart(part);
        }
    }
    d->parts = unique;
    markDirty();
    Q_EMIT partsChanged();
}

int ContentItem::wrapMode() const
{
    return d->effectiveWrap;
}

void ContentItem::setWrapMode(int mode)
{
    if (d->wrapMode == mode) {
        return;
    }
    d->wrapMode = mode;
    d->updateTextStyle();
}

void ContentItem::resetWrapMode()
{
    if (!d->wrapMode) {
        return;
    }
    d->wrapMode.reset();
    d->updateTextStyle();
}

int ContentItem::elide() const
{
    return d->effectiveElide;
}

void ContentItem::setElide(int mode)
{
    if (d->elide == mode) {
        return;
    }
    d->elide = mode;
    d->updateTextStyle();
}

void ContentItem::resetElide()
{
    if (!d->elide) {
        return;
    }
    d->elide.reset();
    d->updateTextStyle();
}

int ContentItem::alignment() const
{
    return d->alignment;
}

void ContentItem::setAlignment(int alignment)
{
    if (d->alignment == alignment) {
        return;
    }
    d->alignment = alignment;
    markDirty();
    Q_EMIT alignmentChanged();
}

double ContentItem::shift() const
{
    return d->shift;
}

void ContentItem::setShift(double shift)
{
    if (d->shift == shift) {
        return;
    }
    d->shift = shift;
    d->applyGeometry();
    Q_EMIT shiftChanged();
}

QQuickItem* ContentItem::iconItem() const
{
    return d->icon;
}

QQuickItem* ContentItem::textItem() const
{
    return d->text;
}

bool ContentItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QuickStyleUpdatedEvent::s_type) {
        if (watched == d->button()) {
            d->updateTextStyle();
            updateIcon();
        }
        markDirty();
        if (watched == d->button()) {
            d->layOutWhenCreated();
        }
    } else if (event->type() == PositionedItemChangedEvent::s_type) {
        markDirty();
    } else if (event->type() == QuickStyleColorsChangedEvent::s_type && watched == d->button()) {
        d->updateTextColor();
    }
    return QQuickItem::eventFilter(watched, event);
}

void ContentItem::classBegin()
{
    QQuickItem::classBegin();
    // The label takes its properties while the document is built and is laid
    // out once when it completes, not once per property.
    static_cast<QQmlParserStatus*>(d->text)->classBegin();
}

void ContentItem::componentComplete()
{
    QQuickItem::componentComplete();
    // The label's rich text (an underlined mnemonic) resolves against the
    // document's context, as a text declared there would. Joined through its
    // data: asking for the public QQmlContext would make one object more
    // per control.
    const QQmlData* own = QQmlData::get(this);
    if (QQmlContextData* context = own ? own->outerContext : nullptr) {
        QQmlData* label = QQmlData::get(d->text, true);
        if (!label->context) {
            label->context = context;
            context->addOwnedObject(label);
        }
    }
    d->completed = true;
    // The layout reads the label's implicit size at once: asked for before
    // the label completes, it is worked out in the label's first layout
    // rather than in a second one.
    d->text->implicitWidth();
    static_cast<QQmlParserStatus*>(d->text)->componentComplete();
    d->layOutWhenCreated();
}

void ContentItem::updatePolish()
{
    d->layOut();
}

void ContentItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The icon and the text are placed where the control's layout puts them:
    // when the control moves this item after a pass (a size given before its
    // paddings, say, or its own completion placing it at its paddings), they
    // go back to their place. The pass works in the control's coordinates,
    // where nothing moved: only where they sit in this item changes.
    if (newGeometry.topLeft() != oldGeometry.topLeft() && !d->dirty) {
        d->applyGeometry();
    }
}

void ContentItem::markDirty()
{
    d->dirty = true;
    polish();
}

void ContentItem::updateDisplay()
{
    updateLabel();
    updateIcon();
}

void ContentItem::updateFont()
{
    if (QQuickAbstractButton* c = d->button()) {
        d->text->setFont(c->font());
    }
}

void ContentItem::updateLabel()
{
    QQuickAbstractButton* c = d->button();
    const QString label = c ? c->text() : QString();
    if (!d->mnemonics && !isPlainLabel(label)) {
        // Made through the attached-properties table, which hands it back
        // to adoptMnemonics(): that shows the label.
        Mnemonics* made = detail::attachedObject<Mnemonics>(this, true);
        if (!d->mnemonics && made) {
            d->adoptMnemonics(made);
        }
        return;
    }
    QString richText = label;
    if (d->mnemonics) {
        d->mnemonics->setEnabled(c && c->isEnabled() && c->isVisible());
        d->mnemonics->setLabel(label);
        richText = d->mnemonics->richTextLabel();
    }
    const QString shown = shownLabel(richText, d->effectiveWrap != QQuickText::NoWrap);
    d->text->setText(shown);
    d->text->setVisible(c && c->display() != QQuickAbstractButton::IconOnly && !shown.isEmpty());
}

void ContentItem::updateIcon()
{
    QQuickAbstractButton* c = d->button();
    const QQuickIcon settings = c ? c->icon() : QQuickIcon();
    const bool shown = c && (!settings.name().isEmpty() || !settings.source().isEmpty())
        && c->display() != QQuickAbstractButton::TextOnly;
    if (shown) {
        d->ensureIcon();
    }
    if (d->icon) {
        double width = settings.width();
        double height = settings.height();
        if (width <= 0 || height <= 0) {
            const Properties::StylePropertyGroup* style = c ? resolvedProperties(c, false) : nullptr;
            if (style && style->icon()) {
                width = style->icon()->width().value_or(0);
                height = style->icon()->height().value_or(0);
            }
        }
        d->icon->takeIcon(settings.name(), settings.source(), settings.resolvedSource());
        d->icon->setColor(settings.color());
        // An icon the platform cannot find shows nothing: it must not push
        // the text aside either. Alone, it keeps its room, which is all the
        // control has to show.
        if ((!c || c->display() != QQuickAbstractButton::IconOnly) && !d->icon->showsAnything()) {
            width = 0;
            height = 0;
        }
        d->icon->setImplicitWidth(width);
        d->icon->setImplicitHeight(height);
        d->icon->setVisible(shown);
    }
    if (shown != d->iconShown) {
        d->iconShown = shown;
        markDirty();
    }
}
} // namespace Quilt::Quick
