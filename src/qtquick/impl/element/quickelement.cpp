#include "quickelement.h"

#include <QtCore/QHash>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtQml/private/qqmldata_p.h>
#include <QtQml/QJSValueIterator>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlInfo>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickitemchangelistener_p.h>
#include <QtQuick/private/qquickpalette_p.h>
#include <QtQuick/QQuickItem>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>
#include <QtQuickTemplates2/private/qquickicon_p.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "element/displayattribute.h"
#include "element/plainstyle_p.h"
#include "element/quickattached_p.h"
#include "element/windowregistrar_p.h"
#include "elementquery.h"
#include "palettesubstitution.h"
#include "platformplugin.h"
#include "quickstyle.h"
#include "style.h"
#include "styleregistry.h"

namespace Quilt::Quick
{
namespace
{
detail::WindowRegistrar s_windowRegistrar = nullptr;

// The `palette` property of a class. Every control of a view's rows reads it
// as it completes: the last class's is kept instead of searched by name. A
// QML type's meta-object goes with its engine, and another may take its
// address: the index stands while it still names a palette.
QMetaProperty paletteProperty(const QMetaObject* meta)
{
    thread_local const QMetaObject* lastClass = nullptr;
    thread_local int lastIndex = -1;
    if (meta != lastClass || lastIndex < 0 || lastIndex >= meta->propertyCount()
        || qstrcmp(meta->property(lastIndex).name(), "palette") != 0) {
        lastClass = meta;
        lastIndex = meta->indexOfProperty("palette");
    }
    return lastIndex >= 0 ? meta->property(lastIndex) : QMetaProperty();
}

// The palette in effect for an item, a window or a popup: its `palette`, in
// which Qt has resolved what the object, its parents, its window and the
// application set. The application's where it has none.
QPalette paletteOf(QObject* owner)
{
    const QMetaProperty property = owner ? paletteProperty(owner->metaObject()) : QMetaProperty();
    const QVariant value = property.isValid() ? property.read(owner) : QVariant();
    const auto* palette = qobject_cast<const QQuickPalette*>(value.value<QObject*>());
    return palette ? palette->toQPalette() : QPalette();
}
} // namespace

void detail::setWindowRegistrar(WindowRegistrar registrar)
{
    s_windowRegistrar = registrar;
}

namespace
{
// What a list operation works on: the owner's entries of that kind, the
// rebuild of the element's hints or attributes, and the change signal.
template<typename T> struct ListData
{
    QuickElement* owner;
    QList<T*>* entries;
    void (QuickElement::*rebuild)();
    void (QuickElement::*changed)();
};

// Every element listens to its style and to the platform plug-in, objects
// that thousands of elements share. Qt keeps an object's event filters in a
// list that each installation searches, so one filter per element made
// creating n elements cost n^2; one relay per shared object hands its events
// to the elements instead. Only the two events that elements act on pass.
class SharedEventRelay : public QObject
{
public:
    static SharedEventRelay* add(QObject* watched, QuickElement* element)
    {
        auto& relays = relayTable();
        SharedEventRelay*& relay = relays[watched];
        if (!relay) {
            // A child of what it watches: it goes when that goes.
            relay = new SharedEventRelay(watched);
        }
        relay->m_elements.insert(element);
        return relay;
    }

    void remove(QuickElement* element) { m_elements.remove(element); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int type = event->type();
        if (type != StyleChangedEvent::s_type && type != DefaultStyleChangedEvent::s_type) {
            return false;
        }
        // An element may go, or change its style, while it is told.
        const QList<QuickElement*> elements = m_elements.values();
        for (QuickElement* element : elements) {
            if (m_elements.contains(element)) {
                element->eventFilter(watched, event);
            }
        }
        return false;
    }

    ~SharedEventRelay() override { relayTable().remove(m_watched); }

private:
    explicit SharedEventRelay(QObject* watched)
        : QObject(watched)
        , m_watched(watched)
    {
        watched->installEventFilter(this);
    }

    static QHash<QObject*, SharedEventRelay*>& relayTable()
    {
        static QHash<QObject*, SharedEventRelay*> table;
        return table;
    }

    QObject* m_watched;
    QSet<QuickElement*> m_elements;
};
} // namespace

// The element of an attached Element, which hands its own change events to
// its owner as they arrive, after any event filter others installed (as the
// owner's own filter, installed first, used to see them): an event filter
// cost every element a block of extra object data.
// Queries of the elements below may keep it after its owner is gone.
class OwnedElement final : public Quilt::Element
{
public:
    QuickElement* owner = nullptr;

protected:
    bool event(QEvent* event) override
    {
        if (owner && event->type() == ElementChangedEvent::s_type) {
            owner->eventFilter(this, event);
        }
        return Element::event(event);
    }
};

// Hears when an item taken out of its scene gets a parent again.
class DetachedItemListener : public QQuickItemChangeListener
{
public:
    explicit DetachedItemListener(QuickElement* element)
        : m_element(element)
    { }

    void itemParentChanged(QQuickItem*, QQuickItem* parent) override
    {
        if (parent) {
            m_element->reattach();
        }
    }

private:
    QuickElement* m_element;
};

// The flags of `hintFlags`, by name, in the order the map names them.
using HintFlags = QList<std::pair<QString, bool>>;

namespace
{
const std::shared_ptr<const HintFlags>& emptyHintFlags()
{
    static const auto empty = std::make_shared<const HintFlags>();
    return empty;
}

// Every control of a kind names the same flags, and their values take few
// combinations: the elements share the list of each instead of keeping a
// list and its names of their own. The last few combinations are looked up;
// an element holds its own share of one that fell out.
std::shared_ptr<const HintFlags> sharedHintFlags(HintFlags&& flags)
{
    if (flags.isEmpty()) {
        return emptyHintFlags();
    }
    constexpr std::size_t kept = 16;
    thread_local std::vector<std::shared_ptr<const HintFlags>> recent;
    const auto found = std::find_if(recent.begin(), recent.end(), [&](const auto& shared) { return *shared == flags; });
    if (found != recent.end()) {
        std::rotate(recent.begin(), found, found + 1);
        return recent.front();
    }
    if (recent.size() == kept) {
        recent.pop_back();
    }
    recent.insert(recent.begin(), std::make_shared<const HintFlags>(std::move(flags)));
    return recent.front();
}
} // namespace

class QuickElementPrivate
{
public:
    template<typename T> static QQmlListProperty<T> list(QuickElement* owner);
    template<typename T> static ListData<T> listData(QQmlListProperty<T>* property);

    std::unique_ptr<Quilt::ElementQuery> execute(QuickElement* owner, const std::shared_ptr<Quilt::Style>& style);
    void applyHints();
    void applyAttributes();
    // The entries that stand for what the button gives, made when the
    // lists are read.
    void makeButtonEntries(QuickElement* owner);
    bool declares(const QString& name) const;

    std::shared_ptr<OwnedElement> element = std::make_shared<OwnedElement>();
    // Made on first read: an element that only names a part binds no state.
    std::unique_ptr<StatesGroup> states;
    QList<ElementHint*> hints;
    // A state that one of the item's properties gives.
    struct StateProperty
    {
        Quilt::Element::State state;
        int property;
        bool inverse;
        // Read straight into a bool, without a variant, where it is one.
        bool isBool;
        // What `property` named when it was looked up.
        QByteArray name;
        // Its change signal's method index: every row of a view connects it.
        int notify;
    };
    QString stateProperties;
    QList<StateProperty> followed;
    // The class the properties were looked up in.
    const QMetaObject* followedClass = nullptr;
    QJSValue hintFlagsValue;
    // Shared by every element whose flags read alike (sharedHintFlags()).
    std::shared_ptr<const HintFlags> hintFlags = emptyHintFlags();
    QList<ElementAttribute*> attributes;
    // What the button gives while no entry stands for it.
    QPointer<QQuickAbstractButton> button;
    // Hears the button's icon and display through the button's Style, which
    // its content item and applier hear them through too.
    struct ButtonListener final : ControlSignalListener
    {
        QuickElement* owner = nullptr;
        void controlSignal(int) override { owner->readButton(); }
        using ControlSignalListener::stopListeningToSignals;
    };
    ButtonListener buttonListener;
    bool buttonWithIcon = false;
    QString buttonDisplay;
    // The hint's entry once made, which the button keeps up to date.
    QPointer<ElementHint> buttonHint;
    std::unique_ptr<Quilt::ElementQuery> query;
    QString styleId;
    std::shared_ptr<Quilt::Style> style;
    bool completed = false;
    // While completion collects hints and attributes: their changes run no
    // query of their own, completion runs the one query for all of them.
    bool completing = false;
    // The fallback object the propagator attaches to the QML engine.
    bool inert = false;
    // The query ahead of completion, and whether it may stand as
    // completion's own: nothing it was made from (the description, the
    // chain above, the style) changed since.
    const Quilt::Style* aheadStyle = nullptr;
    bool aheadStale = false;
    bool keepQuery = false;
    // Where this element hears of its style's and the platform's events.
    QPointer<SharedEventRelay> styleRelay;
    QPointer<SharedEventRelay> platformRelay;
    // Set while the item, once completed, is out of any scene: a view takes
    // a row out as it releases it, a popup takes its item out as it closes.
    // Nobody sees it then: its query waits until it has a parent again.
    QPointer<QQuickItem> detachedItem;
    std::unique_ptr<DetachedItemListener> detachedListener;
    // The colours of the palette in effect for the attachee where it differs
    // from the style's; followed once the element completes.
    std::shared_ptr<const PaletteSubstitution> substitution;
    bool followsPalette = false;
    // Set while the attachee's palette was still the application palette
    // being replaced when this element heard of the change.
    bool awaitsPalette = false;

    // Asks `element` to follow its palette once the change of the
    // application palette has gone round, unless its palette changes
    // before.
    static void awaitPalette(QuickElement* element);
    static void stopAwaitingPalette(QuickElement* element);
};

namespace
{
// The elements that await their palette. Most hear of it as the change
// reaches their window, within the same change; the few whose palette stays
// as it was (one of their own, equal to the palette replaced) are asked
// afterwards.
QSet<QuickElement*>& awaitingPalette()
{
    static QSet<QuickElement*> elements;
    return elements;
}
} // namespace

void QuickElementPrivate::awaitPalette(QuickElement* element)
{
    auto* application = QCoreApplication::instance();
    if (!application || std::exchange(element->d->awaitsPalette, true)) {
        return;
    }
    QSet<QuickElement*>& awaiting = awaitingPalette();
    if (awaiting.isEmpty()) {
        QMetaObject::invokeMethod(
            application,
            [] {
                // One at a time: following a palette may delete others.
                QSet<QuickElement*>& awaiting = awaitingPalette();
                while (!awaiting.isEmpty()) {
                    QuickElement* next = *awaiting.cbegin();
                    stopAwaitingPalette(next);
                    next->followPalette();
                }
            },
            Qt::QueuedConnection);
    }
    awaiting.insert(element);
}

void QuickElementPrivate::stopAwaitingPalette(QuickElement* element)
{
    if (std::exchange(element->d->awaitsPalette, false)) {
        awaitingPalette().remove(element);
    }
}

template<typename T> ListData<T> QuickElementPrivate::listData(QQmlListProperty<T>* property)
{
    auto* element = static_cast<QuickElement*>(property->object);
    if constexpr (std::is_same_v<T, ElementHint>) {
        return { element, &element->d->hints, &QuickElement::updateHints, &QuickElement::hintsChanged };
    } else {
        return { element, &element->d->attributes, &QuickElement::updateAttributes, &QuickElement::attributesChanged };
    }
}

template<typename T> QQmlListProperty<T> QuickElementPrivate::list(QuickElement* owner)
{
    using Data = ListData<T>;
    static_assert(std::is_same_v<T, ElementHint> || std::is_same_v<T, ElementAttribute>);
    return QQmlListProperty<T>(
        owner, nullptr,
        [](QQmlListProperty<T>* property, T* entry) {
            if (!entry) {
                return;
            }
            const Data d = listData(property);
            d.entries->append(entry);
            entry->setElement(d.owner);
            Q_EMIT(d.owner->*d.changed)();
        },
        [](QQmlListProperty<T>* property) -> qsizetype {
            const Data d = listData(property);
            d.owner->d->makeButtonEntries(d.owner);
            return d.entries->size();
        },
        [](QQmlListProperty<T>* property, qsizetype index) -> T* {
            const Data d = listData(property);
            d.owner->d->makeButtonEntries(d.owner);
            return index >= 0 && index < d.entries->size() ? d.entries->at(index) : nullptr;
        },
        [](QQmlListProperty<T>* property) {
            const Data d = listData(property);
            d.entries->clear();
            (d.owner->*d.rebuild)();
            Q_EMIT(d.owner->*d.changed)();
        },
        [](QQmlListProperty<T>* property, qsizetype index, T* entry) {
            const Data d = listData(property);
            if (!entry || index < 0 || index >= d.entries->size()) {
                return;
            }
            d.entries->replace(index, entry);
            entry->setElement(d.owner);
            (d.owner->*d.rebuild)();
            Q_EMIT(d.owner->*d.changed)();
        },
        [](QQmlListProperty<T>* property) {
            const Data d = listData(property);
            if (!d.entries->isEmpty()) {
                d.entries->removeLast();
            }
            (d.owner->*d.rebuild)();
            Q_EMIT(d.owner->*d.changed)();
        });
}

QuickElement::QuickElement(QObject* attachee)
    : QQuickAttachedPropertyPropagator(attachee)
    , d(std::make_unique<QuickElementPrivate>())
{
    d->inert = qobject_cast<QQmlEngine*>(attachee) != nullptr;
    d->buttonListener.owner = this;
    if (!d->inert) {
        d->element->owner = this;
        if (auto platform = StyleRegistry::instance()->platform()) {
            d->platformRelay = SharedEventRelay::add(platform.get(), this);
        }
    }
    initialize();
    update();
}

QuickElement::~QuickElement()
{
    QuickElementPrivate::stopAwaitingPalette(this);
    d->element->owner = nullptr;
    if (d->detachedItem) {
        QQuickItemPrivate::get(d->detachedItem)
            ->removeItemChangeListener(d->detachedListener.get(), QQuickItemPrivate::Parent);
    }
    if (d->styleRelay) {
        d->styleRelay->remove(this);
    }
    if (d->platformRelay) {
        d->platformRelay->remove(this);
    }
}

QuickElement* QuickElement::qmlAttachedProperties(QObject* object)
{
    return new QuickElement(object);
}

std::unique_ptr<ElementQuery> QuickElementPrivate::execute(QuickElement* owner, const std::shared_ptr<Style>& style)
{
    if (!style) {
        return nullptr;
    }
    auto query = std::make_unique<ElementQuery>(style);
    ElementChain chain { element };
    for (QuickElement* parent = owner->parentElement(); parent; parent = parent->parentElement()) {
        chain.prepend(parent->d->element);
    }
    query->setElements(chain);
    query->execute();
    return query;
}

void QuickElement::update()
{
    if (!d->completed) {
        d->aheadStale = true;
        return;
    }
    if (d->detachedItem) {
        return;
    }
    if (d->keepQuery) {
        d->keepQuery = false;
    } else {
        // The new query comes first: the old one keeps its result alive until
        // the new one holds its own, so a result is never dropped and made
        // again.
        std::unique_ptr<ElementQuery> query = d->execute(this, d->style);
        std::swap(d->query, query);
        query.reset();
    }

    // A Style that its item's document made before this element existed
    // follows nobody, or an enclosing element: its item's own element comes
    // first.
    auto* style = detail::attachedObject<QuickStyle>(parent(), d->query && d->query->hasMatches());
    if (style && style->element() != this) {
        style->setElement(this);
    }

    QuickElementUpdatedEvent event;
    QCoreApplication::sendEvent(this, &event);
    Q_EMIT updated();

    const auto children = attachedChildren();
    for (QQuickAttachedPropertyPropagator* child : children) {
        if (auto* element = qobject_cast<QuickElement*>(child)) {
            element->update();
        }
    }
}

void QuickElement::queryAhead()
{
    if (d->completed || d->inert || d->query) {
        return;
    }
    // The style that completion would settle on, left unsettled: the element
    // may still find its parent, or be given a style id, before it completes.
    std::shared_ptr<Quilt::Style> style = d->style;
    for (QuickElement* parent = parentElement(); !style && parent; parent = parent->parentElement()) {
        style = parent->style();
    }
    if (!style) {
        style = Quilt::Quick::defaultStyle();
    }
    // The description's own bindings usually ran already; hints and
    // attributes are gathered as completion gathers them.
    d->applyHints();
    d->applyAttributes();
    d->query = d->execute(this, style);
    d->aheadStyle = style.get();
    d->aheadStale = false;
}

void QuickElement::updateHints()
{
    if (d->completed) {
        d->applyHints();
    }
}

void QuickElement::updateAttributes()
{
    if (d->completed) {
        d->applyAttributes();
    }
}

namespace
{
const QString& withIconName()
{
    static const QString name = QStringLiteral("with-icon");
    return name;
}

const QString& displayName()
{
    static const QString name = QStringLiteral("display");
    return name;
}
} // namespace

bool QuickElementPrivate::declares(const QString& name) const
{
    return std::any_of(hints.cbegin(), hints.cend(), [&](const ElementHint* hint) { return hint->name() == name; });
}

void QuickElementPrivate::applyHints()
{
    QStringList names;
    for (const auto& [name, on] : *hintFlags) {
        if (on && !declares(name)) {
            names.append(name);
        }
    }
    // Where its entry would stand: after the flags, as the first entry.
    if (button && !declares(withIconName())) {
        names.removeAll(withIconName());
        if (buttonWithIcon) {
            names.append(withIconName());
        }
    }
    for (const ElementHint* hint : std::as_const(hints)) {
        if (hint->when()) {
            names.append(hint->name());
        } else {
            names.removeAll(hint->name());
        }
    }
    element->setHints(names);
}

void QuickElementPrivate::applyAttributes()
{
    QVariantMap map;
    if (button && !buttonDisplay.isEmpty()) {
        map.insert(displayName(), buttonDisplay);
    }
    for (ElementAttribute* attribute : std::as_const(attributes)) {
        if (attribute->isUsable()) {
            map.insert(attribute->name(), attribute->value());
        } else {
            map.remove(attribute->name());
        }
    }
    element->setAttributes(map);
}

void QuickElement::updateStyleFromParent()
{
    QuickElement* parent = parentElement();
    if (d->styleId.isEmpty() && parent) {
        setStyle(parent->style());
    }
}

QString QuickElement::styleId() const
{
    return d->styleId;
}

void QuickElement::setStyleId(const QString& styleId)
{
    if (styleId == d->styleId) {
        return;
    }
    d->styleId = styleId;
    setStyle(styleId.isEmpty() ? nullptr : StyleRegistry::instance()->style(styleId));
    update();
    Q_EMIT styleIdChanged();
}

std::shared_ptr<Quilt::Style> QuickElement::style() const
{
    return d->style;
}

void QuickElement::setStyle(const std::shared_ptr<Quilt::Style>& style)
{
    if (d->inert) {
        return;
    }
    if (d->styleRelay) {
        d->styleRelay->remove(this);
        d->styleRelay = nullptr;
    }
    d->style = style;
    for (QuickElement* parent = parentElement(); !d->style && parent; parent = parent->parentElement()) {
        d->style = parent->style();
    }
    if (!d->style) {
        d->style = Quilt::Quick::defaultStyle();
    }
    if (d->style) {
        d->styleRelay = SharedEventRelay::add(d->style.get(), this);
    }
    const auto children = attachedChildren();
    for (QQuickAttachedPropertyPropagator* child : children) {
        if (auto* element = qobject_cast<QuickElement*>(child)) {
            element->updateStyleFromParent();
        }
    }
}

QString QuickElement::type() const
{
    return d->element->type();
}

void QuickElement::setType(const QString& type)
{
    d->element->setType(type);
}

QString QuickElement::elementId() const
{
    return d->element->id();
}

void QuickElement::setElementId(const QString& elementId)
{
    d->element->setId(elementId);
}

QQmlListProperty<ElementHint> QuickElement::hints()
{
    return QuickElementPrivate::list<ElementHint>(this);
}

QQmlListProperty<ElementAttribute> QuickElement::attributes()
{
    return QuickElementPrivate::list<ElementAttribute>(this);
}

QObject* QuickElement::hint(const QString& name) const
{
    for (ElementHint* hint : std::as_const(d->hints)) {
        if (hint->name() == name) {
            // Handed to script: an entry without a parent must not become the
            // garbage collector's, since the list still points to it.
            if (!hint->parent()) {
                QQmlEngine::setObjectOwnership(hint, QQmlEngine::CppOwnership);
            }
            return hint;
        }
    }
    if (d->button && name == withIconName()) {
        d->makeButtonEntries(const_cast<QuickElement*>(this));
        return d->buttonHint.data();
    }
    const auto flag = std::find_if(d->hintFlags->cbegin(), d->hintFlags->cend(),
                                   [&](const auto& entry) { return entry.first == name; });
    if (flag == d->hintFlags->cend()) {
        return nullptr;
    }
    auto* self = const_cast<QuickElement*>(this);
    auto* hint = new ElementHint(self);
    hint->setName(name);
    hint->setWhen(flag->second);
    d->hints.append(hint);
    hint->setElement(self);
    Q_EMIT self->hintsChanged();
    return hint;
}

QObject* QuickElement::button() const
{
    return d->button;
}

void QuickElement::setButton(QObject* button)
{
    auto* typed = qobject_cast<QQuickAbstractButton*>(button);
    if (button && !typed) {
        qmlWarning(this) << "Element.button: not a button";
    }
    if (typed == d->button || d->inert) {
        return;
    }
    if (d->button) {
        d->buttonListener.stopListeningToSignals();
        // Only what followed it as a button: the button is often the
        // element's own control, whose states it goes on following.
        QObject::disconnect(d->button, &QQuickAbstractButton::iconChanged, this, &QuickElement::readButton);
        QObject::disconnect(d->button, &QQuickAbstractButton::displayChanged, this, &QuickElement::readButton);
    }
    d->button = typed;
    if (typed) {
        // Heard through the button's Style where it has one, as its content
        // and applier hear it. None is made for a button without one: that
        // Style would find an element and follow its results for nothing.
        if (QuickStyle* style = detail::attachedObject<QuickStyle>(typed, false)) {
            static const int iconChanged = QMetaMethod::fromSignal(&QQuickAbstractButton::iconChanged).methodIndex();
            static const int displayChanged
                = QMetaMethod::fromSignal(&QQuickAbstractButton::displayChanged).methodIndex();
            style->listen(&d->buttonListener, iconChanged);
            style->listen(&d->buttonListener, displayChanged);
        } else {
            connect(typed, &QQuickAbstractButton::iconChanged, this, &QuickElement::readButton);
            connect(typed, &QQuickAbstractButton::displayChanged, this, &QuickElement::readButton);
        }
    }
    readButton();
    // The values it left, if any.
    updateHints();
    updateAttributes();
    Q_EMIT buttonChanged();
}

void QuickElement::readButton()
{
    QQuickAbstractButton* button = d->button;
    if (!button || QQmlData::wasDeleted(button)) {
        return;
    }
    const QQuickIcon icon = button->icon();
    const bool withIcon = !icon.name().isEmpty() || !icon.source().isEmpty();
    const QString display = DisplayAttribute::valueFor(int(button->display()));
    if (d->buttonHint) {
        d->buttonHint->setWhen(withIcon);
    }
    const bool hintChanged = withIcon != d->buttonWithIcon;
    const bool displayChanged = display != d->buttonDisplay;
    d->buttonWithIcon = withIcon;
    d->buttonDisplay = display;
    if (hintChanged) {
        updateHints();
    }
    if (displayChanged) {
        updateAttributes();
    }
}

void QuickElementPrivate::makeButtonEntries(QuickElement* owner)
{
    if (!button) {
        return;
    }
    if (!buttonHint && !declares(withIconName())) {
        auto* hint = new ElementHint(owner);
        hint->setName(withIconName());
        hint->setWhen(buttonWithIcon);
        buttonHint = hint;
        hints.append(hint);
        hint->setElement(owner);
        Q_EMIT owner->hintsChanged();
    }
    const bool displayDeclared = std::any_of(attributes.cbegin(), attributes.cend(), [](const ElementAttribute* entry) {
        return entry->name() == displayName();
    });
    if (!displayDeclared) {
        auto* attribute = new DisplayAttribute(owner);
        attribute->setControl(button);
        attributes.prepend(attribute);
        attribute->setElement(owner);
        Q_EMIT owner->attributesChanged();
    }
}

QString QuickElement::stateProperties() const
{
    return d->stateProperties;
}

namespace
{
struct StateName
{
    QLatin1StringView name;
    Quilt::Element::State state;
    bool inverse;
};
constexpr StateName stateNames[] = {
    { QLatin1StringView("hovered"), Quilt::Element::State::Hovered, false },
    { QLatin1StringView("activeFocus"), Quilt::Element::State::ActiveFocus, false },
    { QLatin1StringView("visualFocus"), Quilt::Element::State::VisualFocus, false },
    { QLatin1StringView("pressed"), Quilt::Element::State::Pressed, false },
    { QLatin1StringView("checked"), Quilt::Element::State::Checked, false },
    { QLatin1StringView("enabled"), Quilt::Element::State::Disabled, true },
    { QLatin1StringView("highlighted"), Quilt::Element::State::Highlighted, false },
};
} // namespace

void QuickElement::setStateProperties(const QString& properties)
{
    if (properties == d->stateProperties || d->inert) {
        return;
    }
    QObject* item = parent();
    static const int slot = staticMetaObject.indexOfSlot("readStateProperties()");
    for (const auto& followed : std::as_const(d->followed)) {
        QMetaObject::disconnect(item, followed.notify, this, slot);
    }
    d->followed.clear();
    d->stateProperties = properties;

    // Every control of a kind names the same properties: each class and
    // text is looked up once. A QML type's meta-object goes with its engine,
    // and the next engine may build another type at the same address (a
    // TextField's where a TextArea's was, with the same text): an entry
    // stands only while its class name and every index it holds still name
    // the property it read, or a read would go to another property.
    struct Known
    {
        const QMetaObject* meta;
        QByteArray className;
        QString text;
        QList<QuickElementPrivate::StateProperty> followed;
    };
    thread_local std::vector<Known> known;
    const QMetaObject* meta = item->metaObject();
    const auto stillHolds = [meta](const Known& k) {
        if (k.className != meta->className()) {
            return false;
        }
        return std::all_of(k.followed.cbegin(), k.followed.cend(), [meta](const auto& followed) {
            if (followed.property >= meta->propertyCount()) {
                return false;
            }
            const QMetaProperty property = meta->property(followed.property);
            return followed.name == property.name() && property.notifySignalIndex() == followed.notify
                && followed.isBool == (property.metaType() == QMetaType::fromType<bool>());
        });
    };
    auto entry = std::find_if(known.begin(), known.end(),
                              [&](const Known& k) { return k.meta == meta && k.text == properties; });
    if (entry != known.end() && !stillHolds(*entry)) {
        known.erase(entry);
        entry = known.end();
    }
    if (entry == known.end()) {
        Known made { meta, meta->className(), properties, {} };
        const auto words = QStringView(properties).split(u' ', Qt::SkipEmptyParts);
        for (QStringView word : words) {
            const qsizetype colon = word.indexOf(u':');
            const QStringView stateName = colon < 0 ? word : word.first(colon);
            const QStringView propertyName = colon < 0 ? word : word.sliced(colon + 1);
            const auto name = std::find_if(std::begin(stateNames), std::end(stateNames),
                                           [&](const StateName& n) { return n.name == stateName; });
            const int property = meta->indexOfProperty(propertyName.toLatin1().constData());
            const int notify = property < 0 ? -1 : meta->property(property).notifySignalIndex();
            if (name == std::end(stateNames) || notify < 0) {
                qmlWarning(this) << "Element.stateProperties: no state from \"" << word.toString() << '"';
                continue;
            }
            made.followed.append({ name->state, property, name->inverse,
                                   meta->property(property).metaType() == QMetaType::fromType<bool>(),
                                   QByteArray(meta->property(property).name()), notify });
        }
        known.push_back(std::move(made));
        entry = known.end() - 1;
    }
    d->followed = entry->followed;
    d->followedClass = meta;
    for (const auto& followed : std::as_const(d->followed)) {
        QMetaObject::connect(item, followed.notify, this, slot);
    }
    readStateProperties();
}

void QuickElement::readStateProperties()
{
    QObject* item = parent();
    // An item whose own destructor has run is of a base class now, where
    // the indices name other properties (a document that derives from the
    // class later makes a subclass, which keeps them).
    if (d->followed.isEmpty() || QQmlData::wasDeleted(item) || !item->metaObject()->inherits(d->followedClass)) {
        return;
    }
    Quilt::Element::States states = d->element->states();
    for (const auto& followed : std::as_const(d->followed)) {
        bool on = false;
        if (followed.isBool) {
            int status = -1;
            void* argv[] = { &on, nullptr, &status };
            QMetaObject::metacall(item, QMetaObject::ReadProperty, followed.property, argv);
        } else {
            on = item->metaObject()->property(followed.property).read(item).toBool();
        }
        states.setFlag(followed.state, on != followed.inverse);
    }
    if (states != d->element->states()) {
        d->element->setStates(states);
    }
}

QJSValue QuickElement::hintFlags() const
{
    return d->hintFlagsValue;
}

void QuickElement::setHintFlags(const QJSValue& flags)
{
    HintFlags entries;
    QJSValueIterator it(flags);
    while (it.hasNext()) {
        it.next();
        entries.append({ it.name(), it.value().toBool() });
    }
    d->hintFlagsValue = flags;
    if (entries == *d->hintFlags) {
        return;
    }
    d->hintFlags = sharedHintFlags(std::move(entries));
    updateHints();
    Q_EMIT hintFlagsChanged();
}

QStringList QuickElement::activeHints() const
{
    return d->element->hints();
}

StatesGroup* QuickElement::states() const
{
    if (!d->states) {
        d->states = std::make_unique<StatesGroup>(const_cast<QuickElement*>(this));
        d->states->followElement(d->element->states());
    }
    return d->states.get();
}

void QuickElement::setActiveStates(Quilt::Element::States states)
{
    d->element->setStates(states);
}

Quilt::ElementQuery* QuickElement::query() const
{
    return d->query.get();
}

std::shared_ptr<Quilt::Element> QuickElement::element() const
{
    return d->element;
}

std::shared_ptr<const Quilt::ColorSubstitution> QuickElement::colorSubstitution() const
{
    return d->substitution;
}

void QuickElement::followPalette()
{
    QuickElementPrivate::stopAwaitingPalette(this);
    if (QQmlData::wasDeleted(parent())) {
        return;
    }
    auto substitution = PaletteSubstitution::forPalette(paletteOf(parent()));
    const quint64 was = d->substitution ? d->substitution->serial() : 0;
    if ((substitution ? substitution->serial() : 0) == was) {
        return;
    }
    d->substitution = std::move(substitution);
    // Told as the application palette's changes are: the Styles that follow
    // this element announce their colours again.
    StyleChangedEvent changed;
    QCoreApplication::sendEvent(this, &changed);
}

QuickElement* QuickElement::parentElement() const
{
    return detail::attachedParent<QuickElement>(this);
}

bool QuickElement::isCompleted() const
{
    return d->completed;
}

void QuickElement::classBegin()
{ }

void QuickElement::componentComplete()
{
    if (d->inert) {
        return;
    }
    d->completed = true;
    bool ownPalette = false;
    if (!d->followsPalette) {
        QObject* owner = parent();
        static const int slot = staticMetaObject.indexOfSlot("followPalette()");
        if (const int signal = paletteProperty(owner->metaObject()).notifySignalIndex(); signal >= 0) {
            QMetaObject::connect(owner, signal, this, slot);
        }
        d->followsPalette = true;
        d->substitution = PaletteSubstitution::forPalette(paletteOf(owner));
        ownPalette = d->substitution != nullptr;
    }
    if (!d->style) {
        setStyle(nullptr);
    }
    if (auto* item = qobject_cast<QQuickItem*>(parent()); item && s_windowRegistrar) {
        s_windowRegistrar(item->window());
    }
    d->completing = true;
    updateHints();
    updateAttributes();
    d->completing = false;
    // Every control queries ahead of completion for its first bindings:
    // where nothing changed since, completion asks the same again, and the
    // answer stands.
    d->keepQuery = d->aheadStyle && d->query && !d->aheadStale && d->aheadStyle == d->style.get();
    d->aheadStyle = nullptr;
    update();
    // The Styles showed their colours from the query ahead of completion,
    // which the query above may have kept: they show them again, as the
    // palette in effect draws them.
    if (ownPalette) {
        StyleChangedEvent changed;
        QCoreApplication::sendEvent(this, &changed);
    }

    // Parents attached to items complete with their item; windows and popups
    // have nobody else to complete them.
    for (QuickElement* parent = parentElement(); parent; parent = parent->parentElement()) {
        if (!parent->d->completed && !qobject_cast<QQuickItem*>(parent->parent())) {
            parent->componentComplete();
        }
    }
}

void QuickElement::attachedParentChange(QQuickAttachedPropertyPropagator* newParent,
                                        QQuickAttachedPropertyPropagator* oldParent)
{
    Q_UNUSED(newParent);
    Q_UNUSED(oldParent);
    if (detail::inTeardown(parent())) {
        return;
    }
    updateStyleFromParent();
    auto* item = qobject_cast<QQuickItem*>(parent());
    if (d->completed && item && !item->parentItem() && !item->window() && !d->detachedItem) {
        // Taken out of its scene: asked again once it is back in one.
        if (!d->detachedListener) {
            d->detachedListener = std::make_unique<DetachedItemListener>(this);
        }
        d->detachedItem = item;
        QQuickItemPrivate::get(item)->addItemChangeListener(d->detachedListener.get(), QQuickItemPrivate::Parent);
        return;
    }
    update();
}

void QuickElement::reattach()
{
    if (!d->detachedItem) {
        return;
    }
    QQuickItemPrivate::get(d->detachedItem)
        ->removeItemChangeListener(d->detachedListener.get(), QQuickItemPrivate::Parent);
    d->detachedItem = nullptr;
    update();
}

bool QuickElement::eventFilter(QObject* watched, QEvent* event)
{
    const int type = event->type();
    if (watched == d->element.get() && type == ElementChangedEvent::s_type) {
        const auto changes = static_cast<ElementChangedEvent*>(event)->changes;
        if (changes.testFlag(Element::Change::Type)) {
            Q_EMIT typeChanged();
        }
        if (changes.testFlag(Element::Change::Id)) {
            Q_EMIT elementIdChanged();
        }
        if (changes.testFlag(Element::Change::States)) {
            if (d->states) {
                d->states->followElement(d->element->states());
            }
        }
        if (changes.testFlag(Element::Change::Hints)) {
            Q_EMIT hintsChanged();
        }
        if (changes.testFlag(Element::Change::Attributes)) {
            Q_EMIT attributesChanged();
        }
        if (!d->completing) {
            update();
        } else {
            d->aheadStale = true;
        }
        return false;
    }
    if (type == StyleChangedEvent::s_type) {
        // The application palette changed: the style's palette may be made
        // again, and the palette in effect here follows the application's.
        if (d->followsPalette) {
            const QPalette palette = paletteOf(parent());
            d->substitution = PaletteSubstitution::forPalette(palette);
            if (PaletteSubstitution::isOutgoing(palette)) {
                QuickElementPrivate::awaitPalette(this);
            }
        }
        StyleChangedEvent forwarded;
        QCoreApplication::sendEvent(this, &forwarded);
        return false;
    }
    if (type == DefaultStyleChangedEvent::s_type) {
        if (d->styleId.isEmpty() && !parentElement()) {
            setStyle(Quilt::Quick::defaultStyle());
            update();
        }
        return false;
    }
    return QQuickAttachedPropertyPropagator::eventFilter(watched, event);
}
} // namespace Quilt::Quick
