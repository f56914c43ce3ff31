#include "dispatch/elementdispatch.h"

#include "dispatch/fixedanswers.h"
#include "elements/buttonelement.h"
#include "elements/comboboxelement.h"
#include "elements/dialelement.h"
#include "elements/dockwidgetelement.h"
#include "elements/focuselement.h"
#include "elements/frameelement.h"
#include "elements/groupboxelement.h"
#include "elements/headerelement.h"
#include "elements/indicatorelement.h"
#include "elements/itemviewelement.h"
#include "elements/lineeditelement.h"
#include "elements/menubarelement.h"
#include "elements/menuelement.h"
#include "elements/menuitemelement.h"
#include "elements/progressbarelement.h"
#include "elements/rubberbandelement.h"
#include "elements/scrollareacornerelement.h"
#include "elements/scrollbarelement.h"
#include "elements/sizegripelement.h"
#include "elements/sliderelement.h"
#include "elements/spinboxelement.h"
#include "elements/splitterelement.h"
#include "elements/statusbarelement.h"
#include "elements/tabbarelement.h"
#include "elements/tabclosebuttonelement.h"
#include "elements/tabelement.h"
#include "elements/tabwidgetelement.h"
#include "elements/titlebarelement.h"
#include "elements/toggleelement.h"
#include "elements/toolbarelement.h"
#include "elements/toolboxtabelement.h"
#include "elements/toolbuttonelement.h"
#include "elements/tooltipelement.h"
#include "elements/treeviewelement.h"
#include "elements/widgetelement.h"
#include "lrucache.h"
#include "paintcounters.h"
#include "painting/symbolicons.h"
#include "style/abstractelement.h"
#include "style/elementcache.h"
#include "style/quiltstyle.h"
#include "tintedicon.h"
#include "widgetfacts.h"

#include <QHash>
#include <QHashSeed>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace ElementDispatch
{
namespace
{
using Element = std::shared_ptr<AbstractElement>;

bool entryMatches(const ElementCacheEntry& entry, const RequestSite& site)
{
    const int optionType = site.option ? site.option->type : -1;
    const int optionVersion = site.option ? site.option->version : -1;
    return entry.kind == site.kind && (site.kind == StandardIcon || entry.enumerator == site.enumerator)
        && entry.option == site.option && entry.widget == site.widget && entry.optionType == optionType
        && entry.optionVersion == optionVersion && (site.kind != SizeFromContents || entry.contents == site.contents)
        && entry.place == site.place && (!site.widget || entry.widgetGuard == site.widget);
}

int s_nextClassTag = 0;

template<typename E, typename O> int classTag()
{
    static const int tag = ++s_nextClassTag;
    return tag;
}

// The shared elements that answered the last metric, the last size and the
// last rectangle request, for cachedElement(): a size may ask for a metric
// on its way.
struct LastShared
{
    RequestSite site;
    std::weak_ptr<AbstractElement> element;
};
LastShared s_lastShared[3];

LastShared& lastShared(int kind)
{
    switch (kind) {
    case SizeFromContents:
        return s_lastShared[1];
    case SubElementRect:
        return s_lastShared[2];
    default:
        return s_lastShared[0];
    }
}

bool sameSite(const RequestSite& a, const RequestSite& b)
{
    return a.kind == b.kind && a.enumerator == b.enumerator && a.option == b.option && a.widget == b.widget
        && a.contents == b.contents;
}

// Metrics and sizes are asked for every widget, most of them once or twice:
// an element per request site would be made, described and queried per
// widget only to answer them. A few elements per class and request kind
// serve every site instead, retargeted to each request; each updates only
// when what it read changed. Widgets of one kind in one place mostly read
// alike; a form or a window of scroll areas asks for each kind in turn (the
// bars of each view, the frames of each field), and one element would
// update on every turn, so the element that last answered alike is taken,
// else the one used longest ago. Null while no element is free (a request
// made from within an answer, every one of them busy): the caller then makes
// one for the site.
constexpr int SharedElementsPerKind = 6;

quint64& sharedUseClock()
{
    static quint64 clock = 0;
    return clock;
}

// An element of class E for `site`: one that answers a metric of a class
// whose metrics read only its rules is made rules-only, so that a tab's
// spacing or a frame's width does not lay out and measure the part's text;
// so is one that answers a size of a class whose sizes read only its rules
// and option (an item's size hint places no icon, check or text). The metric
// and size sites keep their elements apart from the others.
template<typename E, typename O> Element newElement(const RequestSite& site, const O* option, const QuiltStyle* style)
{
    std::optional<AbstractElement::RulesOnly> rulesOnly;
    if constexpr (E::metricsFromRules) {
        if (site.kind == PixelMetric) {
            rulesOnly.emplace();
        }
    }
    if constexpr (E::sizesFromRules) {
        if (site.kind == SizeFromContents) {
            rulesOnly.emplace();
        }
    }
    return std::make_shared<E>(option, const_cast<QuiltStyle*>(style), site.widget);
}

template<typename E, typename O>
Element sharedElement(const RequestSite& site, const O* option, const QuiltStyle* style)
{
    // When each shared element of the class last answered, per request kind.
    static std::array<std::array<quint64, SharedElementsPerKind>, 3> lastUse {};
    auto& used = lastUse[site.kind == SizeFromContents ? 1 : site.kind == SubElementRect ? 2 : 0];
    const auto sharedSite = [&](int index) {
        return RequestSite {
            SharedAnswers + site.kind, classTag<E, O>() * SharedElementsPerKind + index, nullptr, nullptr, {}
        };
    };

    // The pool's keys stay, and scroll areas ask for their bars' extent on
    // every layout: they are hashed once per class and kind.
    static std::array<std::array<std::size_t, SharedElementsPerKind>, 3> keys {};
    static std::array<bool, 3> keyed {};
    const int kindIndex = site.kind == SizeFromContents ? 1 : site.kind == SubElementRect ? 2 : 0;
    if (!keyed[kindIndex]) {
        for (int index = 0; index < SharedElementsPerKind; ++index) {
            keys[kindIndex][index] = sharedSite(index).key();
        }
        keyed[kindIndex] = true;
    }

    ElementCache& cache = elementCache();
    std::array<Element, SharedElementsPerKind> elements;
    std::array<int, SharedElementsPerKind> order {};
    int known = 0;
    int empty = -1;
    for (int index = 0; index < SharedElementsPerKind; ++index) {
        const RequestSite shared = sharedSite(index);
        if (const ElementCacheEntry* entry = cache.find(keys[kindIndex][index]);
            entry && entryMatches(*entry, shared) && entry->element->style() == style) {
            elements[index] = entry->element;
            if (!entry->element->isAnswering()) {
                order[known++] = index;
            }
        } else if (empty < 0) {
            empty = index;
        }
    }
    // The most recently used first.
    for (int i = 1; i < known; ++i) {
        for (int j = i; j > 0 && used[order[j]] > used[order[j - 1]]; --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    std::array<AbstractElement*, SharedElementsPerKind> pool {};
    for (int i = 0; i < known; ++i) {
        pool[i] = elements[order[i]].get();
    }

    int chosen = -1;
    bool alikeFound = false;
    if (AbstractElement* alike = AbstractElement::answeredAlike(std::span(pool.data(), known), option, site.widget)) {
        for (int i = 0; i < known; ++i) {
            if (pool[i] == alike) {
                chosen = order[i];
                alikeFound = true;
            }
        }
    }
    // Only a class whose answers follow from the description alone takes
    // turns; the others read each place's option, which no two requests
    // share, and one element serves them all.
    if (chosen < 0 && known > 0 && (empty < 0 || !pool[0]->servesAnyPlace())) {
        chosen = order[known - 1];
        if (!pool[0]->servesAnyPlace()) {
            chosen = order[0];
        }
    }

    Element element;
    if (chosen >= 0) {
        element = elements[chosen];
        ++paintCounters().elementCacheHits;
        // One that answered alike has just been retargeted, and its inputs
        // compared equal: refreshing it would collect and compare them again.
        if (!alikeFound) {
            const AbstractElement::Answering answering(*element);
            element->retarget(option, site.widget);
            element->refresh();
        }
    } else if (empty >= 0) {
        chosen = empty;
        ++paintCounters().elementCacheMisses;
        element = newElement<E>(site, option, style);
        element->rememberInputs();
        const RequestSite shared = sharedSite(chosen);
        ElementCacheEntry entry;
        entry.element = element;
        entry.kind = shared.kind;
        entry.enumerator = shared.enumerator;
        cache.put(keys[kindIndex][chosen], std::move(entry));
    } else {
        return {};
    }
    used[chosen] = ++sharedUseClock();
    lastShared(site.kind) = { site, element };
    return element;
}

// The factory of one enumerator: the cached element of the site, else a new
// element of class E when the option is an O (any option, null too, for
// QStyleOption).
template<typename E, typename O> Element makeElement(const RequestSite& requested, const QuiltStyle* style)
{
    RequestSite site = requested;
    if constexpr (E::keptPerPlace) {
        if (site.option && site.kind != PixelMetric && site.kind != SizeFromContents) {
            site.place = site.option->rect;
        }
    }
    const std::size_t key = site.key();
    ElementCache& cache = elementCache();
    // An element answers for the style that made it: a second instance (the
    // base of an application's proxy) has a proxy of its own.
    // A hit is refreshed here, for every kind of request: the option at a
    // known address may hold another item now (Qt measures every section of a
    // header, every item of a menu, with one option object).
    if (const ElementCacheEntry* entry = cache.find(key);
        entry && entryMatches(*entry, site) && entry->element->style() == style) {
        // Held apart from the entry, which a request made while refreshing
        // may replace.
        Element element = entry->element;
        ++paintCounters().elementCacheHits;
        element->refresh();
        return element;
    }

    const O* option = nullptr;
    if constexpr (std::is_same_v<O, QStyleOption>) {
        option = site.option;
    } else {
        if (!site.option || site.option->version < 1 || site.option->type != O::Type) {
            return {};
        }
        option = static_cast<const O*>(site.option);
    }

    if constexpr (E::sharesAnswers) {
        if (site.kind == PixelMetric || site.kind == SizeFromContents
            || (E::sharesRectAnswers && site.kind == SubElementRect)) {
            if (Element shared = sharedElement<E>(site, option, style)) {
                return shared;
            }
        }
    }

    ++paintCounters().elementCacheMisses;
    Element element = newElement<E>(site, option, style);
    element->rememberInputs();
    ElementCacheEntry entry;
    entry.element = element;
    entry.kind = site.kind;
    entry.enumerator = site.enumerator;
    entry.optionType = site.option ? site.option->type : -1;
    entry.optionVersion = site.option ? site.option->version : -1;
    entry.option = site.option;
    entry.widget = site.widget;
    entry.widgetGuard = site.widget;
    entry.contents = site.contents;
    entry.place = site.place;
    cache.put(key, std::move(entry));
    return element;
}

// Every element class, once: the dispatch reads the requests each serves
// from its `served` table.
template<typename... E> struct ElementClasses
{ };
using AllElementClasses
    = ElementClasses<ButtonElement, CheckBoxElement, ComboBoxElement, DialElement, DockWidgetElement, FocusElement,
                     FrameElement, GroupBoxElement, HeaderElement, IndicatorElement, ItemViewElement, LineEditElement,
                     MenuBarElement, MenuBarItemElement, MenuElement, MenuItemElement, ProgressBarElement,
                     RadioButtonElement, RubberBandElement, ScrollAreaCornerElement, ScrollBarElement, SizeGripElement,
                     SliderElement, SpinBoxElement, SplitterElement, StatusBarElement, TabBarElement,
                     TabCloseButtonElement, TabElement, TabWidgetElement, TitleBarElement, ToolBarElement,
                     ToolBoxTabElement, ToolButtonElement, ToolTipElement, TreeViewElement, WidgetElement>;

template<typename E>
std::optional<int> plainMetric(const QuiltStyle* style, QStyle::PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget);
template<typename E>
std::optional<int> typedMetric(const QuiltStyle* style, QStyle::PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget);

using Factory = Element (*)(const RequestSite&, const QuiltStyle*);
using PlainMetric = std::optional<int> (*)(const QuiltStyle*, QStyle::PixelMetric, const QStyleOption*, const QWidget*);

// What answers one enumerator: the factory of its class and option type,
// and for a metric served with a plain option too, how that is answered.
struct Route
{
    Factory make = nullptr;
    PlainMetric plain = nullptr;
    // A metric of a class that keeps its answers, with a typed option.
    PlainMetric kept = nullptr;
};

constexpr int KindCount = ServedRequest::KindCount;

// One row per kind of request, one slot per enumerator up to the largest
// that a class serves, laid end to end.
template<typename Classes> struct RouteTable;
template<typename... E> struct RouteTable<ElementClasses<E...>>
{
    static constexpr std::array<int, KindCount> extents()
    {
        std::array<int, KindCount> result {};
        const auto measure = [&result](const auto& served) {
            for (const ServedRequest& request : served) {
                int& extent = result[int(request.kind)];
                extent = std::max(extent, request.enumerator + 1);
            }
        };
        (measure(E::served), ...);
        return result;
    }
    static constexpr std::array<int, KindCount> Extents = extents();

    static constexpr std::array<int, KindCount + 1> offsets()
    {
        std::array<int, KindCount + 1> result {};
        for (int kind = 0; kind < KindCount; ++kind) {
            result[kind + 1] = result[kind] + Extents[kind];
        }
        return result;
    }
    static constexpr std::array<int, KindCount + 1> Offsets = offsets();

    template<typename C>
    static constexpr bool MadeFromAnyOption
        = std::is_constructible_v<C, const QStyleOption*, QuiltStyle*, const QWidget*>;

    struct Built
    {
        std::array<Route, Offsets[KindCount]> routes {};
        // Kept apart from the routes: whether a function's address is null
        // is not a constant expression in every build (the sanitizers'), so
        // the checks below never ask it.
        std::array<bool, Offsets[KindCount]> taken {};
        // A request that two classes claim, an option that a class cannot
        // be made from, or a plain option for anything but a metric.
        bool faulty = false;
    };

    template<typename C> static constexpr void add(Built& built)
    {
        for (const ServedRequest& request : C::served) {
            const int slot = Offsets[int(request.kind)] + request.enumerator;
            Route& route = built.routes[slot];
            if constexpr (C::keepsMetricAnswers) {
                if (request.kind == ServedRequest::Kind::Metric && request.need != ServedRequest::AnyOption) {
                    route.kept = &typedMetric<C>;
                }
            }
            built.faulty = built.faulty || built.taken[slot];
            built.taken[slot] = true;
            switch (request.need) {
            case ServedRequest::Typed:
                route.make = &makeElement<C, typename C::Option>;
                break;
            case ServedRequest::AnyOption:
                if constexpr (MadeFromAnyOption<C>) {
                    route.make = &makeElement<C, QStyleOption>;
                } else {
                    built.faulty = true;
                }
                break;
            case ServedRequest::PlainToo:
                route.make = &makeElement<C, typename C::Option>;
                route.plain = &plainMetric<C>;
                built.faulty = built.faulty || request.kind != ServedRequest::Kind::Metric;
                break;
            }
        }
    }

    static constexpr Built build()
    {
        Built built;
        (add<E>(built), ...);
        return built;
    }
    static constexpr Built Table = build();
    static_assert(!Table.faulty, "each request is served by one element class, with an option it can be made from");

    static const Route* find(ServedRequest::Kind kind, int enumerator)
    {
        if (enumerator < 0 || enumerator >= Extents[int(kind)]) {
            return nullptr;
        }
        const Route& route = Table.routes[Offsets[int(kind)] + enumerator];
        return route.make ? &route : nullptr;
    }
};
using Routes = RouteTable<AllElementClasses>;

// The element that answers `site`, null where no class serves its
// enumerator or the option is not of the class's type.
Element elementFor(ServedRequest::Kind kind, const RequestSite& site, const QuiltStyle* style)
{
    const Route* route = Routes::find(kind, site.enumerator);
    return route ? route->make(site, style) : Element();
}

template<typename C> void listServed(QList<ServedEntry>& list)
{
    for (const ServedRequest& request : C::served) {
        list.append(
            { request.kind, request.enumerator, request.need, C::staticMetaObject.className(), int(C::Option::Type) });
    }
}

template<typename... E> QList<ServedEntry> listServed(ElementClasses<E...>)
{
    QList<ServedEntry> list;
    (listServed<E>(list), ...);
    return list;
}

// The plain arrows, as a calendar's month buttons show them, and a dialog's
// close button: the style's arrow indicators and close mark, tinted as every
// symbol it draws, where the common style's are black and vanish on a dark
// surface.
std::optional<QStyle::PrimitiveElement> symbolPrimitive(QStyle::StandardPixmap pixmap)
{
    switch (pixmap) {
    case QStyle::SP_DialogCloseButton:
        return QStyle::PE_IndicatorTabClose;
    case QStyle::SP_ArrowUp:
        return QStyle::PE_IndicatorArrowUp;
    case QStyle::SP_ArrowDown:
        return QStyle::PE_IndicatorArrowDown;
    case QStyle::SP_ArrowLeft:
        return QStyle::PE_IndicatorArrowLeft;
    case QStyle::SP_ArrowRight:
        return QStyle::PE_IndicatorArrowRight;
    default:
        return std::nullopt;
    }
}

// What one symbol icon was drawn for. The icon is four drawings of the
// style's symbol; a dialog or a calendar asks again on every change of its
// state, and gets the icon it had while nothing the drawing reads changed.
struct SymbolRequest
{
    QStyle::PrimitiveElement primitive = QStyle::PE_CustomBase;
    const QWidget* widget = nullptr;
    QPointer<const QWidget> widgetGuard;
    int state = 0;
    bool enabled = true;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qint64 palette = 0;
    QStringList memberNames;
    quint64 epoch = 0;

    bool operator==(const SymbolRequest& other) const
    {
        return primitive == other.primitive && widget == other.widget && state == other.state
            && enabled == other.enabled && direction == other.direction && palette == other.palette
            && epoch == other.epoch && memberNames == other.memberNames;
    }
};

struct SymbolIcon
{
    SymbolRequest request;
    QIcon icon;
};

// The four drawings of a symbol icon, each made when the icon is first
// drawn or measured at a size that takes it: a widget asks for its standard
// icons when it is made (a command link button for its arrow), and a
// dialog's or a calendar's state changes ask again, long before they show,
// if ever; drawing the symbol resolves its icon from the desktop's theme,
// and draws that theme's picture, the costliest part of a start.
class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(const QuiltStyle* style, QStyle::PrimitiveElement primitive, const QStyleOption& option,
                     const QWidget* widget)
        : m_style(const_cast<QuiltStyle*>(style))
        , m_primitive(primitive)
        , m_option(option)
        , m_widget(widget)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawnAll().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawnFor(size).pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawnFor(size * scale).pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawnFor(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawnAll().availableSizes(mode, state);
    }
    // Four pictures, whenever they are drawn.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("QuiltSymbolIcon"); }
    QIconEngine* clone() const override { return new SymbolIconEngine(*this); }

private:
    SymbolIconEngine(const SymbolIconEngine&) = default;

    static constexpr int Sizes[] = { 16, 22, 32, 48 };

    // The drawing that Qt's icon of all four picks for a request of these
    // pixels: the smallest that covers their area, else the largest. Of the
    // drawings made so far it picks the same one, once that one is made.
    const QIcon& drawnFor(const QSize& pixels)
    {
        const qint64 area = qint64(pixels.width()) * pixels.height();
        for (const int size : Sizes) {
            if (qint64(size) * size >= area) {
                return drawn(size);
            }
        }
        return drawn(Sizes[std::size(Sizes) - 1]);
    }

    const QIcon& drawnAll()
    {
        for (const int size : Sizes) {
            drawn(size);
        }
        return m_drawn;
    }

    const QIcon& drawn(int size)
    {
        const int bit = int(std::find(std::begin(Sizes), std::end(Sizes), size) - std::begin(Sizes));
        if (!(m_made & (1 << bit)) && m_style) {
            m_made |= 1 << bit;
            QStyleOption arrow = m_option;
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            arrow.rect = QRect(0, 0, size, size);
            // A widget gone meanwhile takes its chain with it.
            m_style->proxy()->drawPrimitive(m_primitive, &arrow, &painter, m_widget.data());
            painter.end();
            m_drawn.addPixmap(pixmap);
        }
        return m_drawn;
    }

    QPointer<QuiltStyle> m_style;
    QStyle::PrimitiveElement m_primitive;
    QStyleOption m_option;
    QPointer<const QWidget> m_widget;
    QIcon m_drawn;
    int m_made = 0;
};

QIcon symbolIcon(const QuiltStyle* style, QStyle::PrimitiveElement primitive, const QStyleOption* option,
                 const QWidget* widget)
{
    QStyleOption arrow;
    if (widget) {
        arrow.initFrom(widget);
    } else if (option) {
        arrow.state = option->state;
        arrow.direction = option->direction;
        arrow.palette = option->palette;
    }
    arrow.state |= QStyle::State_Enabled;

    SymbolRequest request;
    request.primitive = primitive;
    request.widget = widget;
    request.widgetGuard = widget;
    request.state = int(arrow.state);
    request.direction = arrow.direction;
    request.palette = arrow.palette.cacheKey();
    if (widget) {
        request.memberNames = widgetFacts(widget)->memberNames;
        request.enabled = widget->isEnabled();
    }
    request.epoch = style->iconEpoch();

    static Quilt::LruCache<size_t, SymbolIcon, 32> icons;
    const size_t key = qHashMulti(0, int(request.primitive), request.widget, request.state, request.enabled,
                                  int(request.direction), request.palette, request.memberNames, request.epoch);
    // A widget gone may leave its address to a new one: its guard tells.
    if (const auto known = icons.get(key);
        known && known->request == request && (!known->request.widget || known->request.widgetGuard)) {
        return known->icon;
    }

    const QIcon icon(new SymbolIconEngine(style, primitive, arrow, widget));
    icons.put(key, { std::move(request), icon });
    SymbolIcons::remember(icon, primitive);
    return icon;
}

// A text field asks for its side widgets' icon size and margin on every
// paint, without an option: no element answers those, and the common style
// derives them from the small icon size, two and three requests deep. What
// it answered is kept per widget while nothing the small icon size is worked
// out from (without an option: the widget's facts, window and its
// activation, the style generation) has changed.
struct KeptFieldMetric
{
    const QuiltStyle* style = nullptr;
    QStyle::PixelMetric metric = QStyle::PM_CustomBase;
    const QWidget* widget = nullptr;
    QPointer<const QWidget> guard;
    const QWidget* window = nullptr;
    bool active = false;
    bool enabled = true;
    quint64 generation = 0;
    quint64 facts = 0;
    int value = 0;
};

int fieldMetric(const QuiltStyle* style, QStyle::PixelMetric metric, const QWidget* widget)
{
    // A paint asks for each metric twice; a few widgets may take turns.
    static Quilt::LruCache<size_t, KeptFieldMetric, 8> kept;
    const QWidget* window = widget->window();
    const bool active = isActiveWindow(window);
    const bool enabled = widget->isEnabled();
    const quint64 generation = styleGenerationApartFromActivation();
    const quint64 facts = widgetFactsStamp();
    const size_t key = qHashMulti(0, style, int(metric), widget, window, active, enabled, generation, facts);
    if (const auto known = kept.get(key); known && known->widget == widget && known->metric == metric
        && known->style == style && known->guard == widget && known->window == window && known->active == active
        && known->enabled == enabled && known->generation == generation && known->facts == facts) {
        return known->value;
    }
    const int value = style->QCommonStyle::pixelMetric(metric, nullptr, widget);
    kept.put(key, { style, metric, widget, widget, window, active, enabled, generation, facts, value });
    return value;
}

// The metric answers kept per widget, per class (see keepsMetricAnswers): a
// window's scroll areas take turns.
template<typename Kept> Quilt::LruCache<size_t, Kept, 64>& keptMetrics()
{
    static Quilt::LruCache<size_t, Kept, 64> kept;
    return kept;
}

// A metric of class E for a typed option. Scroll areas ask for their bars'
// extent on every layout, widget by widget: for a class that keeps its
// metric answers, what was answered for the widget is given again while the
// inputs of its request are those the answer was worked out from (the style
// generation among them), without searching and refreshing the shared
// elements. The inputs are collected through the element that answered,
// which keeps its own target.
template<typename E, typename O>
std::optional<int> keptMetric(const QuiltStyle* style, QStyle::PixelMetric metric, const O* option,
                              const QWidget* widget)
{
    struct Kept
    {
        const QuiltStyle* style = nullptr;
        QStyle::PixelMetric metric = QStyle::PM_CustomBase;
        const QWidget* widget = nullptr;
        QPointer<const QWidget> guard;
        std::weak_ptr<AbstractElement> element;
        AbstractElement::Inputs inputs;
        int value = 0;
    };
    [[maybe_unused]] size_t keptKey = 0;
    if constexpr (E::keepsMetricAnswers) {
        keptKey = qHashMulti(0, style, int(metric), widget);
        if (const Kept* known = keptMetrics<Kept>().find(keptKey); known && known->style == style
            && known->metric == metric && known->widget == widget && known->guard == widget) {
            if (const Element element = known->element.lock(); element && !element->isAnswering()) {
                AbstractElement::Inputs inputs;
                if (element->inputsOf(option, widget, inputs) && inputs == known->inputs) {
                    return known->value;
                }
            }
        }
    }

    if (Element element = makeElement<E, O>({ PixelMetric, int(metric), option, widget, {} }, style)) {
        const AbstractElement::Answering answering(*element);
        const int value = toMetric(element->pixelMetric(metric));
        if constexpr (E::keepsMetricAnswers) {
            Kept kept { style, metric, widget, widget, element, {}, value };
            if (element->inputsOf(option, widget, kept.inputs)) {
                keptMetrics<Kept>().put(keptKey, std::move(kept));
            }
        }
        return value;
    }
    return std::nullopt;
}

// A metric of a class that keeps its answers, asked with an option of its
// type; null for another option.
template<typename E>
std::optional<int> typedMetric(const QuiltStyle* style, QStyle::PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget)
{
    using O = typename E::Option;
    if (!option || option->version < 1 || option->type != O::Type) {
        return std::nullopt;
    }
    return keptMetric<E, O>(style, metric, static_cast<const O*>(option), widget);
}

// A metric that Qt asks with a plain option or none (see
// ServedRequest::PlainToo), answered by the class's element for an option
// of its type made from the given one or from the widget; with neither, for
// the common case (an enabled part). Null for an option of another kind:
// its own element, or the common style, answers that.
template<typename E>
std::optional<int> plainMetric(const QuiltStyle* style, QStyle::PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget)
{
    using O = typename E::Option;
    if (option && option->type != QStyleOption::SO_Default) {
        return std::nullopt;
    }
    O typed;
    if (option) {
        static_cast<QStyleOption&>(typed) = *option;
    } else if (widget) {
        typed.initFrom(widget);
    } else {
        typed.state |= QStyle::State_Enabled;
    }
    E::preparePlainOption(typed, option, widget);
    return keptMetric<E, O>(style, metric, &typed, widget);
}

// The check box of an item view's item, from whatever option the view's
// delegate passes (an item's own, or a button's): a plain check box of the
// rectangle it is given, without the view's widget, as the style draws the
// check boxes of the items it paints itself. Its state is the item's check
// state where the option says nothing of it.
QStyleOptionButton itemCheck(const QStyleOption& option)
{
    QStyleOptionButton check;
    static_cast<QStyleOption&>(check) = option;
    check.type = QStyleOption::SO_Button;
    check.version = QStyleOptionButton::Version;
    check.state &= ~QStyle::State_HasFocus;
    constexpr QStyle::State checkStates = QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange;
    if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(&option);
        item && !(check.state & checkStates)) {
        switch (item->checkState) {
        case Qt::Unchecked:
            check.state |= QStyle::State_Off;
            break;
        case Qt::PartiallyChecked:
            check.state |= QStyle::State_NoChange;
            break;
        case Qt::Checked:
            check.state |= QStyle::State_On;
            break;
        }
    }
    return check;
}

void antialias(QPainter* painter)
{
    if (painter) {
        painter->setRenderHint(QPainter::Antialiasing, true);
    }
}
} // namespace

std::size_t RequestSite::key() const
{
    const size_t seed = QHashSeed::globalSeed();
    if (!place.isNull()) {
        return qHashMulti(seed, kind, enumerator, option, widget, place.x(), place.y(), place.width(), place.height());
    }
    switch (kind) {
    case SizeFromContents:
        return qHashMulti(seed, kind, enumerator, contents, option, widget);
    case StandardIcon:
        return qHashMulti(seed, kind, option, widget);
    default:
        return qHashMulti(seed, kind, enumerator, option, widget);
    }
}

std::shared_ptr<AbstractElement> cachedElement(const RequestSite& site)
{
    auto entry = elementCache().get(site.key());
    if (entry && entryMatches(*entry, site)) {
        return entry->element;
    }
    if (site.option && site.place.isNull()) {
        RequestSite placed = site;
        placed.place = site.option->rect;
        entry = elementCache().get(placed.key());
        if (entry && entryMatches(*entry, placed)) {
            return entry->element;
        }
    }
    if (const LastShared& last = lastShared(site.kind); sameSite(last.site, site)) {
        return last.element.lock();
    }
    return {};
}

QList<ServedEntry> servedRequests()
{
    return listServed(AllElementClasses());
}

bool isRouted(ServedRequest::Kind kind, int enumerator)
{
    return Routes::find(kind, enumerator) != nullptr;
}

int toMetric(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    return int(std::trunc(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()))));
}

QSize toSize(const QSizeF& size)
{
    return size.toSize();
}

void drawControl(const QuiltStyle* style, QStyle::ControlElement control, const QStyleOption* option, QPainter* painter,
                 const QWidget* widget)
{
    antialias(painter);
    if (FixedAnswers::drawsNothing(control)) {
        return;
    }
    if (Element element
        = elementFor(ServedRequest::Kind::Control, { DrawControl, int(control), option, widget, {} }, style)) {
        element->draw(painter, control, -1, -1);
        return;
    }
    // The common style reads the option of every drawing request without a
    // test; a caller that passes none gets nothing drawn rather than a crash.
    if (option) {
        style->QCommonStyle::drawControl(control, option, painter, widget);
    }
}

void drawComplexControl(const QuiltStyle* style, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                        QPainter* painter, const QWidget* widget)
{
    antialias(painter);
    if (Element element
        = elementFor(ServedRequest::Kind::Complex, { DrawComplexControl, int(control), option, widget, {} }, style)) {
        element->draw(painter, -1, control, -1);
        return;
    }
    if (option) {
        style->QCommonStyle::drawComplexControl(control, option, painter, widget);
    }
}

QRect subControlRect(const QuiltStyle* style, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                     QStyle::SubControl subControl, const QWidget* widget)
{
    if (Element element
        = elementFor(ServedRequest::Kind::Complex, { SubControlRect, int(control), option, widget, {} }, style)) {
        return element->subControlRect(subControl).toRect();
    }
    if (!option) {
        return {};
    }
    return style->QCommonStyle::subControlRect(control, option, subControl, widget);
}

void drawPrimitive(const QuiltStyle* style, QStyle::PrimitiveElement primitive, const QStyleOption* option,
                   QPainter* painter, const QWidget* widget)
{
    antialias(painter);
    switch (primitive) {
    case QStyle::PE_IndicatorItemViewItemCheck:
        if (option) {
            const QStyleOptionButton check = itemCheck(*option);
            style->proxy()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, nullptr);
        }
        return;
    case QStyle::PE_IndicatorMenuCheckMark:
        style->proxy()->drawPrimitive(QStyle::PE_IndicatorCheckBox, option, painter, widget);
        return;
    case QStyle::PE_IndicatorColumnViewArrow: {
        // It points where the next column opens, which is leftwards right to left.
        const bool rightToLeft = option && option->direction == Qt::RightToLeft;
        style->proxy()->drawPrimitive(rightToLeft ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight,
                                      option, painter, widget);
        return;
    }
    default:
        break;
    }

    if (Element element
        = elementFor(ServedRequest::Kind::Primitive, { DrawPrimitive, primitive, option, widget, {} }, style)) {
        element->draw(painter, -1, -1, primitive);
        return;
    }
    // Without a header option the header element declines; the arrow is
    // then drawn as a plain up or down arrow.
    if (primitive == QStyle::PE_IndicatorHeaderArrow && !qstyleoption_cast<const QStyleOptionHeader*>(option)) {
        FixedAnswers::drawHeaderArrow(style, option, painter, widget);
        return;
    }
    if (option) {
        style->QCommonStyle::drawPrimitive(primitive, option, painter, widget);
    }
}

QSize sizeFromContents(const QuiltStyle* style, QStyle::ContentsType type, const QStyleOption* option,
                       const QSize& contents, const QWidget* widget)
{
    if (const auto fixed = FixedAnswers::sizeFromContents(type, option, contents)) {
        return *fixed;
    }
    if (Element element
        = elementFor(ServedRequest::Kind::Contents, { SizeFromContents, int(type), option, widget, contents }, style)) {
        const AbstractElement::Answering answering(*element);
        return toSize(element->sizeFromContents(QSizeF(contents)));
    }
    if (!option) {
        return contents;
    }
    return style->QCommonStyle::sizeFromContents(type, option, contents, widget);
}

QRect subElementRect(const QuiltStyle* style, QStyle::SubElement subElement, const QStyleOption* option,
                     const QWidget* widget)
{
    if (Element element
        = elementFor(ServedRequest::Kind::SubElement, { SubElementRect, int(subElement), option, widget, {} }, style)) {
        return element->subElementRect(subElement).toRect();
    }
    if (!option) {
        return {};
    }
    // The common style measures the scroll buttons of a tab bar on the widget
    // itself, without testing that there is one.
    if (!widget
        && (subElement == QStyle::SE_TabBarScrollLeftButton || subElement == QStyle::SE_TabBarScrollRightButton)) {
        return {};
    }
    return style->QCommonStyle::subElementRect(subElement, option, widget);
}

int pixelMetric(const QuiltStyle* style, QStyle::PixelMetric metric, const QStyleOption* option, const QWidget* widget)
{
    if (const auto fixed = FixedAnswers::pixelMetric(metric)) {
        return *fixed;
    }
    // An item view keeps room for its check boxes by the indicator's size,
    // asked with the item's option: it is the size of the box drawn there,
    // a plain check box's (see itemCheck()).
    if ((metric == QStyle::PM_IndicatorWidth || metric == QStyle::PM_IndicatorHeight) && option
        && option->type == QStyleOption::SO_ViewItem) {
        const QStyleOption plain = *option;
        return style->proxy()->pixelMetric(metric, &plain, nullptr);
    }
    if (!option && widget && (metric == QStyle::PM_LineEditIconSize || metric == QStyle::PM_LineEditIconMargin)) {
        return fieldMetric(style, metric, widget);
    }
    if (const Route* route = Routes::find(ServedRequest::Kind::Metric, metric)) {
        if (route->plain) {
            if (const auto answer = route->plain(style, metric, option, widget)) {
                return *answer;
            }
        }
        if (route->kept) {
            if (const auto answer = route->kept(style, metric, option, widget)) {
                return *answer;
            }
        }
        if (Element element = route->make({ PixelMetric, int(metric), option, widget, {} }, style)) {
            const AbstractElement::Answering answering(*element);
            return toMetric(element->pixelMetric(metric));
        }
    }
    return style->QCommonStyle::pixelMetric(metric, option, widget);
}

int styleHint(const QuiltStyle* style, QStyle::StyleHint hint, const QStyleOption* option, const QWidget* widget,
              QStyleHintReturn* returnData)
{
    if (const auto fixed = FixedAnswers::styleHint(style, hint, option, widget, returnData)) {
        return *fixed;
    }
    if (Element element = elementFor(ServedRequest::Kind::Hint, { StyleHint, int(hint), option, widget, {} }, style)) {
        return element->styleHint(hint);
    }
    // The common style fills the focus indicator's format from the option's
    // palette without testing that there is an option.
    if (!option && hint == QStyle::SH_TextControl_FocusIndicatorTextCharFormat) {
        return 1;
    }
    return style->QCommonStyle::styleHint(hint, option, widget, returnData);
}

QIcon standardIcon(const QuiltStyle* style, QStyle::StandardPixmap pixmap, const QStyleOption* option,
                   const QWidget* widget)
{
    if (Element element
        = elementFor(ServedRequest::Kind::Icon, { StandardIcon, int(pixmap), option, widget, {} }, style)) {
        return element->standardIcon(pixmap);
    }
    if (const auto primitive = symbolPrimitive(pixmap)) {
        return symbolIcon(style, *primitive, option, widget);
    }
    // The common style's tool bar extension chevrons are pictures in one dark
    // grey, which a dark tool bar swallows: drawn in the button text colour,
    // they follow the scheme.
    if (pixmap == QStyle::SP_ToolBarHorizontalExtensionButton || pixmap == QStyle::SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = widget ? widget->palette() : option ? option->palette : QPalette();
        return tintedIcon(style->QCommonStyle::standardIcon(pixmap, option, widget),
                          palette.color(QPalette::ButtonText));
    }
    return style->QCommonStyle::standardIcon(pixmap, option, widget);
}

QStyle::SubControl hitTestComplexControl(const QuiltStyle* style, QStyle::ComplexControl control,
                                         const QStyleOptionComplex* option, const QPoint& position,
                                         const QWidget* widget)
{
    if (control == QStyle::CC_ScrollBar) {
        return FixedAnswers::hitTestScrollBar(style, option, position, widget);
    }
    if (!option) {
        return QStyle::SC_None;
    }
    return style->QCommonStyle::hitTestComplexControl(control, option, position, widget);
}
} // namespace ElementDispatch
