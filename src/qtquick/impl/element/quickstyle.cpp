/*
 * QuickStyle follows the QuickElement attached to its own item, or else the one of the nearest
 * enclosing Style, and republishes that element's query result. update() finds the element and
 * takes its shared result. It hands the result to the property tree (made lazily) and to an
 * optional StyleApplier, sends a QuickStyleUpdatedEvent through itself to the painter and the
 * item, and then updates its attached children. Element updates and colour changes reach the Style
 * through an event filter it keeps on the element. It also relays the item's change signals to
 * ControlSignalListeners through one connection per signal index, and defers removals while a
 * signal is being dispatched.
 */
#include "quickstyle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlInfo>

#include <algorithm>

#include "color.h"
#include "element/quickattached_p.h"
#include "element/styleapplier_p.h"
#include "elementquery.h"
#include "quickelement.h"
#include "style.h"

namespace Quilt::Quick
{
ControlSignalListener::~ControlSignalListener()
{
    // The Style's destructor nulls m_signalSource for every listener it still has, so a listener
    // that outlives its Style calls nothing here.
    stopListeningToSignals();
}

void ControlSignalListener::stopListeningToSignals()
{
    if (m_signalSource) {
        // stopListening() also sets m_signalSource back to null, so a second call does nothing.
        m_signalSource->stopListening(this);
    }
}

QuickStyle::QuickStyle(QQmlEngine* engine, QObject* attachee)
    : QQuickAttachedPropertyPropagator(attachee)
    , m_engine(engine)
    , m_inert(qobject_cast<QQmlEngine*>(attachee) != nullptr)
{
    // The parent the propagator finds is announced as a change; the update
    // below reads it, once.
    m_initializing = true;
    // initialize() may find an attached parent and report it through attachedParentChange();
    // m_initializing makes that call return, so the update below runs once.
    initialize();
    m_initializing = false;
    update();
}

QuickStyle::~QuickStyle()
{
    // The tree points into the shown result: let go of the tree first.
    m_properties.reset();
    // The applier is reset while m_listening is still intact, so its listener base can take its
    // own entries out of this Style.
    m_applier.reset();
    // Listeners still held here outlive the Style; nulling their source keeps their destructors
    // from calling into it.
    for (const Listening& entry : m_listening) {
        if (entry.listener) {
            entry.listener->m_signalSource = nullptr;
        }
    }
}

void QuickStyle::listen(ControlSignalListener* listener, int signal)
{
    QObject* item = parent();
    // A Style attached to the engine (inert), one with no item, or a signal index below zero
    // connects nothing.
    if (!item || m_inert || signal < 0) {
        return;
    }
    // A listener goes through one Style at a time: coming from another Style, it first leaves
    // every signal it heard there.
    if (listener->m_signalSource && listener->m_signalSource != this) {
        listener->m_signalSource->stopListening(listener);
    }
    listener->m_signalSource = this;
    if (m_listening.empty()) {
        // A control's content item, applier and element together follow
        // about thirty of its signals.
        m_listening.reserve(32);
    }
    // The serial lets controlSignalEmitted() skip entries added during a dispatch.
    m_listening.push_back({ listener, signal, ++m_listenSerial });
    constexpr int bitsPerWord = 64;
    bool connected = false;
    // Example: index 70 lands in word 1, bit 6; indices from 256 up go to m_connectedBeyond. Bits
    // are never cleared, so a second listener of the same signal adds an entry but no second
    // connection.
    if (const std::size_t word = std::size_t(signal / bitsPerWord); word < m_connectedBits.size()) {
        const quint64 bit = quint64(1) << (signal % bitsPerWord);
        connected = m_connectedBits[word] & bit;
        m_connectedBits[word] |= bit;
    } else {
        connected = std::find(m_connectedBeyond.cbegin(), m_connectedBeyond.cend(), signal) != m_connectedBeyond.cend();
        if (!connected) {
            m_connectedBeyond.push_back(signal);
        }
    }
    if (!connected) {
        // Looked up once: every Style shares the same meta-object.
        static const int slot = staticMetaObject.indexOfSlot("controlSignalEmitted()");
        QMetaObject::connect(item, signal, this, slot);
    }
}

void QuickStyle::stopListening(ControlSignalListener* listener)
{
    if (listener->m_signalSource != this) {
        return;
    }
    listener->m_signalSource = nullptr;
    // Here the call came from within a listener's controlSignal(), directly or through a nested
    // emission.
    if (m_dispatching > 0) {
        // The dispatch walks the list by position: empty the entries now and
        // drop them once it is done.
        for (Listening& entry : m_listening) {
            if (entry.listener == listener) {
                entry.listener = nullptr;
                m_listeningEmptied = true;
            }
        }
        return;
    }
    // Outside a dispatch the entries go at once, and the rest keep their order.
    std::erase_if(m_listening, [listener](const Listening& entry) { return entry.listener == listener; });
}

void QuickStyle::controlSignalEmitted()
{
    // The same method index that listen() connected with, so entries are matched by it.
    const int signal = senderSignalIndex();
    // Those that start listening meanwhile hear the next emission.
    const quint32 last = m_listenSerial;
    ++m_dispatching;
    for (std::size_t i = 0; i < m_listening.size(); ++i) {
        // Taken by value and by position, since a listener may call listen() and reallocate the
        // vector; the size is read again on every pass.
        const Listening entry = m_listening[i];
        if (entry.signal == signal && entry.listener && entry.serial <= last) {
            entry.listener->controlSignal(signal);
        }
    }
    // Only the outermost dispatch compacts, so a nested emission never shifts entries under an
    // outer loop.
    if (--m_dispatching == 0 && m_listeningEmptied) {
        m_listeningEmptied = false;
        std::erase_if(m_listening, [](const Listening& entry) { return !entry.listener; });
    }
}

QuickStyle* QuickStyle::qmlAttachedProperties(QObject* object)
{
    return new QuickStyle(qmlEngine(object), object);
}

QuickElement* QuickStyle::findElement() const
{
    if (m_inert) {
        return nullptr;
    }
    // The item's own element comes first; after that the walk goes up through the attached
    // parents.
    if (auto* own = detail::attachedObject<QuickElement>(parent(), false)) {
        return own;
    }
    for (auto* style = detail::attachedParent<QuickStyle>(this); style;
         style = detail::attachedParent<QuickStyle>(style)) {
        if (auto* element = detail::attachedObject<QuickElement>(style->parent(), false)) {
            return element;
        }
    }
    return nullptr;
}

void QuickStyle::update()
{
    setElement(findElement());
    if (!m_element) {
        return;
    }
    if (!m_element->isCompleted()) {
        m_element->queryAhead();
    }
    ElementQuery* query = m_element->query();
    bool unchanged = false;
    if (!query) {
        // No query: with nothing shown there is nothing to undo; otherwise the tree and the
        // applier drop back to no result.
        if (!m_shown) {
            return;
        }
        show(nullptr);
        if (m_applier) {
            m_applier->apply(nullptr);
            if (m_applier->takeFontChange()) {
                Q_EMIT shownFontChanged();
            }
        }
    } else if (!query->hasMatches()) {
        // The values stay as they are, but whoever paints from the query
        // learns that it matches nothing now.
        m_unmatched = true;
        // This early return skips updated() and the children. m_unmatched makes the next match
        // count as a change even when the pointer is the same.
        QuickStyleUpdatedEvent event;
        QCoreApplication::sendEvent(this, &event);
        return;
    } else {
        auto result = query->sharedProperties();
        // Compares shared pointers: an unchanged result is the very same object.
        unchanged = result == m_shown && !m_unmatched;
        show(std::move(result));
        // The applier writes again only when the result changed, and it reports a font change just
        // once.
        if (m_applier && !unchanged) {
            m_applier->apply(m_shown.get());
            if (m_applier->takeFontChange()) {
                Q_EMIT shownFontChanged();
            }
        }
    }
    m_unmatched = false;

    QuickStyleUpdatedEvent event;
    QCoreApplication::sendEvent(this, &event);
    Q_EMIT updated();
    if (unchanged) {
        // A re-query that the result cache answered alike: the Styles below
        // show nothing new. Those with elements of their own hear from them.
        return;
    }

    // Each child looks for its own element first, so children with elements of their own keep
    // following them.
    const auto children = attachedChildren();
    for (QQuickAttachedPropertyPropagator* child : children) {
        if (auto* style = qobject_cast<QuickStyle*>(child)) {
            style->update();
        }
    }
}

void QuickStyle::show(std::shared_ptr<const Properties::StylePropertyGroup> result)
{
    // The old result stays alive until the tree has moved on, so no group of
    // the new one can share an address with a group the tree still shows.
    std::swap(m_shown, result);
    if (m_properties) {
        m_properties->setGroup(m_shown.get());
    }
}

StylePropertyGroupQuick* QuickStyle::properties() const
{
    if (!m_properties) {
        // Made lazily from a const getter; the tree's parent is this Style.
        m_properties = std::make_unique<StylePropertyGroupQuick>(const_cast<QuickStyle*>(this));
        m_properties->setGroup(m_shown.get());
    }
    return m_properties.get();
}

QQmlEngine* QuickStyle::engine() const
{
    return m_engine;
}

Quilt::ElementQuery* QuickStyle::query() const
{
    return m_element ? m_element->query() : nullptr;
}

QuickElement* QuickStyle::element() const
{
    return m_element;
}

void QuickStyle::setElement(QuickElement* element)
{
    if (element == m_element) {
        return;
    }
    if (m_element) {
        m_element->removeEventFilter(this);
    }
    m_element = element;
    if (m_element) {
        m_element->installEventFilter(this);
    }
}

QColor QuickStyle::resolveColor(const Quilt::Color& color) const
{
    // Without an element there is no substitution, and the colour resolves plainly.
    const auto substitution = colorSubstitution();
    return substitution ? color.toQColor(*substitution) : color.toQColor();
}

std::shared_ptr<const Quilt::ColorSubstitution> QuickStyle::colorSubstitution() const
{
    return m_element ? m_element->colorSubstitution() : nullptr;
}

QString QuickStyle::applied() const
{
    return m_applied;
}

void QuickStyle::setApplied(const QString& values)
{
    if (values == m_applied) {
        return;
    }
    m_applied = values;
    // Every control of a kind names the same values: parse each text once.
    thread_local QString s_lastText;
    thread_local AppliedValues s_lastValues;
    if (values != s_lastText) {
        AppliedValues parsed;
        const auto words = QStringView(values).split(u' ', Qt::SkipEmptyParts);
        for (QStringView word : words) {
            if (word == u"padding") {
                parsed |= Padding;
            } else if (word == u"insets") {
                parsed |= Insets;
            } else if (word == u"spacing") {
                parsed |= Spacing;
            } else if (word == u"font") {
                parsed |= Font;
            } else if (word == u"icon") {
                parsed |= Icon;
            } else if (word == u"color") {
                parsed |= Color;
            } else {
                qmlWarning(this) << "Style.applied: unknown value \"" << word.toString() << '"';
            }
        }
        s_lastText = values;
        s_lastValues = parsed;
    }
    // m_applied is already stored even when setAppliedValues() below returns early, as it does for
    // an inert Style or one with no item.
    setAppliedValues(s_lastValues);
}

QFont QuickStyle::shownFont()
{
    return m_applier ? m_applier->markedFont() : QFont();
}

QuickStyle::AppliedValues QuickStyle::appliedValues() const
{
    return m_applier ? m_applier->values() : AppliedValues();
}

void QuickStyle::setAppliedValues(AppliedValues values)
{
    // With no applier, appliedValues() is empty, so empty values change nothing.
    if (values == appliedValues() || m_inert || !parent()) {
        return;
    }
    if (m_applier) {
        // disconnect() puts the font back to what Qt resolved and stops listening; other values it
        // wrote stay where they are.
        m_applier->disconnect();
        m_applier.reset();
    }
    if (values) {
        m_applier = std::make_unique<StyleApplier>(parent(), values, this);
        m_applier->apply(m_shown.get());
    }
    // Emitted on every replacement, including a replacement by no applier.
    Q_EMIT shownFontChanged();
}

bool QuickStyle::event(QEvent* event)
{
    const int type = event->type();
    // The painter hears first, then the item, and then the base class handles the event.
    if (type == QuickStyleUpdatedEvent::s_type || type == QuickStyleColorsChangedEvent::s_type) {
        if (m_painter) {
            QCoreApplication::sendEvent(m_painter, event);
        }
        if (parent()) {
            QCoreApplication::sendEvent(parent(), event);
        }
    }
    return QQuickAttachedPropertyPropagator::event(event);
}

bool QuickStyle::eventFilter(QObject* watched, QEvent* event)
{
    const int type = event->type();
    // A colour change reaches the tree, the applier and, as an event, the painter and the item.
    // Returning false lets the element handle the event too.
    if (type == StyleChangedEvent::s_type) {
        if (m_properties) {
            m_properties->announceColors();
        }
        if (m_applier) {
            m_applier->colorsChanged(m_shown.get());
        }
        QuickStyleColorsChangedEvent colors;
        QCoreApplication::sendEvent(this, &colors);
        return false;
    }
    // Only the followed element's updates count; events from any other object pass through.
    if (type == QuickElementUpdatedEvent::s_type && watched == m_element) {
        update();
        return false;
    }
    return QQuickAttachedPropertyPropagator::eventFilter(watched, event);
}

void QuickStyle::attachedParentChange(QQuickAttachedPropertyPropagator* newParent,
                                      QQuickAttachedPropertyPropagator* oldParent)
{
    Q_UNUSED(newParent);
    Q_UNUSED(oldParent);
    // Changes announced while the item is torn down are ignored.
    if (m_initializing || detail::inTeardown(parent())) {
        return;
    }
    // A Style that follows its own item's element keeps following it: the
    // element hears of the same move, queries again once complete and tells
    // this Style, which would only show the same query twice meanwhile.
    if (m_element && m_element->parent() == parent()) {
        return;
    }
    update();
}
} // namespace Quilt::Quick
