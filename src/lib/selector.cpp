/*
 * Implements the selector models and the lists built from them. Each selector kind is one
 * instantiation of a template model that knows its weight, how to test one element, how to print
 * itself and how to write its data. Selector wraps a shared, possibly null model, and SelectorList
 * matches a chain of elements from the queried element outward, sums weights and streams itself as
 * a count followed by each selector's kind and data. Reading goes through one template over either
 * a QDataStream or a ByteReader; given a SelectorModelPool, selectors that say the same share one
 * model.
 */
#include "selector.h"
#include "attributevalue_p.h"
#include "bytereader_p.h"
#include "element_p.h"
#include "selector_p.h"
#include "streamreaders_p.h"

#include <QIODevice>
#include <QMetaEnum>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace Quilt
{
namespace detail
{
SelectorPrivateConcept::~SelectorPrivateConcept() = default;

namespace
{
// Turns a flag set into its key names through Element's meta-enum, for toString(). The enumerator
// is looked up once, on the first call, and QMetaEnum::valueToKeys() joins several set flags with
// '|'.
QString stateNames(Element::State state)
{
    static const QMetaEnum stateEnum = [] {
        const QMetaObject& meta = Element::staticMetaObject;
        return meta.enumerator(meta.indexOfEnumerator("State"));
    }();
    return QString::fromLatin1(stateEnum.valueToKeys(qint32(state)));
}
} // namespace

// Folding maps each UTF-16 unit to one unit, so texts of different lengths
// never compare equal; most texts that do are written alike.
static bool equalIgnoringCase(const QString& a, const QString& b)
{
    // The size test rejects most unequal texts at once, and exact equality skips the folding
    // compare. Example: "Button" against "button" has equal sizes, fails ==, and compares equal
    // ignoring case, so the result is true.
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

// Weights are fixed per kind, and SelectorList::weight() adds them up. Example: Id plus Type plus
// Hint gives 100 + 1 + 10 = 111, so one Id selector (100) outweighs nine Hint selectors (90). The
// trailing return covers values outside the enum.
template<SelectorType Kind, typename Data> int SelectorPrivateModel<Kind, Data>::weight() const
{
    switch (Kind) {
    case SelectorType::Type:
        return 1;
    case SelectorType::Id:
        return 100;
    case SelectorType::State:
    case SelectorType::Hint:
    case SelectorType::AttributeExists:
    case SelectorType::AttributeEquals:
    case SelectorType::AttributeSubstringMatch:
        return 10;
    case SelectorType::AnyElement:
    case SelectorType::Child:
    case SelectorType::Descendant:
        return 0;
    }
    return 0;
}

template<SelectorType Kind, typename Data> bool SelectorPrivateModel<Kind, Data>::matches(Element* element) const
{
    // Chains hold no null elements; the test only keeps a broken caller from
    // crashing here.
    if (!element) {
        return false;
    }
    if constexpr (Kind == SelectorType::Type) {
        // An empty selector value never matches, not even an element whose type is empty too.
        return !m_data.isEmpty() && equalIgnoringCase(m_data, ElementPrivate::get(*element).type);
    } else if constexpr (Kind == SelectorType::Id) {
        return !m_data.isEmpty() && equalIgnoringCase(m_data, ElementPrivate::get(*element).id);
    } else if constexpr (Kind == SelectorType::State) {
        // A State selector matches when the element has any one of its flags, not all of them: a
        // selector with two flags matches an element holding either. None matches nothing.
        return m_data != Element::State::None && ElementPrivate::get(*element).states.testAnyFlags(m_data);
    } else if constexpr (Kind == SelectorType::Hint) {
        return !m_data.isEmpty() && element->hasHint(m_data);
    } else if constexpr (Kind == SelectorType::AttributeExists) {
        return !m_data.isEmpty() && element->hasAttribute(m_data);
    } else if constexpr (Kind == SelectorType::AttributeEquals) {
        const auto& [key, value] = m_data;
        // An empty key or a null value never matches. An attribute the element lacks (an invalid
        // QVariant) never matches either; the rest is left to attributeValueEquals().
        if (key.isEmpty() || value.isNull()) {
            return false;
        }
        const QVariant attribute = element->attribute(key);
        if (!attribute.isValid()) {
            return false;
        }
        return attributeValueEquals(attribute, value);
    } else if constexpr (Kind == SelectorType::AttributeSubstringMatch) {
        const auto& [key, value] = m_data;
        // The existence test takes the key as written, the look-up does not.
        return !key.isEmpty() && !value.isNull() && element->hasAttribute(key)
            && element->attribute(key).toString().contains(value, Qt::CaseInsensitive);
    } else if constexpr (Kind == SelectorType::AnyElement) {
        return true;
    } else {
        // Combinators never match an element themselves. SelectorList::matches() tests the last
        // selector directly, so a list that ends in a combinator matches no chain.
        return false;
    }
}

template<SelectorType Kind, typename Data> QString SelectorPrivateModel<Kind, Data>::toString() const
{
    if constexpr (Kind == SelectorType::Type) {
        return u"Type(%1)"_s.arg(m_data);
    } else if constexpr (Kind == SelectorType::Id) {
        return u"Id(%1)"_s.arg(m_data);
    } else if constexpr (Kind == SelectorType::State) {
        return u"State(%1)"_s.arg(stateNames(m_data));
    } else if constexpr (Kind == SelectorType::Hint) {
        return u"Hint(%1)"_s.arg(m_data);
    } else if constexpr (Kind == SelectorType::AttributeExists) {
        return u"AttributeExists(%1)"_s.arg(m_data);
    } else if constexpr (Kind == SelectorType::AttributeEquals) {
        // The value is printed through QVariant::toString(), so a type without a string conversion
        // prints as empty.
        return u"AttributeEquals(key=%1, value=%2)"_s.arg(m_data.first, m_data.second.toString());
    } else if constexpr (Kind == SelectorType::AttributeSubstringMatch) {
        return u"AttributeSubstringMatch(key=%1, value=%2)"_s.arg(m_data.first, m_data.second);
    } else if constexpr (Kind == SelectorType::AnyElement) {
        return u"AnyElement"_s;
    } else if constexpr (Kind == SelectorType::Child) {
        return u"Child"_s;
    } else {
        return u"Descendant"_s;
    }
}

// The member definitions exist only in this file, so every kind that the readers and the pool
// build must be instantiated here. Text() relies on Type, Id and Hint being paired with QString.
template class SelectorPrivateModel<SelectorType::Type, QString>;
template class SelectorPrivateModel<SelectorType::Id, QString>;
template class SelectorPrivateModel<SelectorType::State, Element::State>;
template class SelectorPrivateModel<SelectorType::Hint, QString>;
template class SelectorPrivateModel<SelectorType::AttributeExists, QString>;
template class SelectorPrivateModel<SelectorType::AttributeEquals, std::pair<QString, QVariant>>;
template class SelectorPrivateModel<SelectorType::AttributeSubstringMatch, std::pair<QString, QString>>;
template class SelectorPrivateModel<SelectorType::AnyElement, Empty>;
template class SelectorPrivateModel<SelectorType::Child, Empty>;
template class SelectorPrivateModel<SelectorType::Descendant, Empty>;
} // namespace detail

namespace detail
{
// The returned pointer points into the model's own data and stays valid only as long as some
// Selector holds that model.
const QString* SelectorAccess::text(const Selector& selector)
{
    const SelectorPrivateConcept* model = selector.m_model.get();
    if (!model) {
        return nullptr;
    }
    // A plug-in may bring a model of its own that claims the kind: only the
    // template's instantiation is known to hold its value as a QString.
    const auto textOf = [model]<SelectorType Kind>() -> const QString* {
        const auto* typed = dynamic_cast<const SelectorPrivateModel<Kind, QString>*>(model);
        return typed ? &typed->m_data : nullptr;
    };
    switch (model->type()) {
    case SelectorType::Type:
        return textOf.template operator()<SelectorType::Type>();
    case SelectorType::Id:
        return textOf.template operator()<SelectorType::Id>();
    case SelectorType::Hint:
        return textOf.template operator()<SelectorType::Hint>();
    default:
        return nullptr;
    }
}
} // namespace detail

Selector::Selector(std::shared_ptr<const detail::SelectorPrivateConcept> model)
    : m_model(std::move(model))
{ }

bool Selector::isValid() const
{
    // A default Selector has no model: it is invalid, weighs 0, has the default type, matches
    // nothing, is no combinator and is written as kind 0.
    return m_model != nullptr;
}

int Selector::weight() const
{
    return m_model ? m_model->weight() : 0;
}

SelectorType Selector::type() const
{
    return m_model ? m_model->type() : SelectorType {};
}

bool Selector::matches(Element* element) const
{
    return m_model && m_model->matches(element);
}

QString Selector::toString() const
{
    return m_model ? m_model->toString() : u"Selector(Invalid)"_s;
}

bool Selector::isCombinator() const
{
    return m_model && m_model->isCombinator();
}

void Selector::writeToDataStream(QDataStream& stream) const
{
    // Kind 0 marks the missing model; the reader turns it back into a default Selector. Otherwise
    // the kind comes first and the model writes its own data after it.
    if (!m_model) {
        stream << qint32(0);
        return;
    }
    stream << qint32(m_model->type());
    m_model->writeData(stream);
}

bool SelectorList::matches(const ElementChain& chain) const
{
    // An empty list matches any chain, even an empty one.
    if (isEmpty()) {
        return true;
    }
    if (chain.isEmpty()) {
        return false;
    }

    // Read right to left, anchored at the queried element only. Indices, not
    // copies: this runs for every rule on every uncached query.
    qsizetype s = size() - 1;
    // s indexes the selector under test and e the element it must match. Example: [Type(a),
    // Descendant, Type(b), Child, Hint(h)] over [x(a), y, z(b), w(h)]: Hint tests w; Child moves
    // to z; Type(b) tests z; Descendant searches y and then x for Type(a); x is found, and s
    // reaches 0.
    qsizetype e = chain.size() - 1;
    for (;;) {
        const Selector& selector = at(s);
        if (!selector.matches(chain.at(e).get())) {
            return false;
        }
        // Selector 0 has matched, so the whole list has.
        if (s == 0) {
            return true;
        }

        const qsizetype p = s - 1;
        const Selector& previous = at(p);
        // Adjacent non-combinators form one compound, and all of them test the same element e.
        if (!previous.isCombinator()) {
            // Same compound, same element.
            s = p;
            continue;
        }

        if (previous.type() == SelectorType::Child) {
            // A child combinator steps exactly one element outward; with none left, the list
            // fails.
            if (e == 0) {
                return false;
            }
            --e;
        } else {
            if (p == 0) {
                // A leading descendant combinator has nothing to search for:
                // like a leading child combinator it asks for an ancestor.
                return e > 0;
            }
            // Only the selector next to the combinator steers the search; the
            // rest of its compound is tested on the element found, without
            // trying elements further out.
            const Selector& anchor = at(p - 1);
            // The nearest ancestor that matches the anchor is taken, and farther ones are never
            // tried. Example: [Type(a), Hint(h), Descendant, Type(b)] over [x(a,h), y(h), z(b)]
            // finds y, where Type(a) fails, so the list does not match even though x would.
            qsizetype found = -1;
            for (qsizetype i = e - 1; i >= 0; --i) {
                if (anchor.matches(chain.at(i).get())) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                return false;
            }
            e = found;
        }

        // A combinator at index 0 only asked for the step it just made, so the list has matched.
        if (p == 0) {
            return true;
        }
        // Skips the combinator to the last selector of the next compound to the left.
        s = p - 1;
    }
}

int SelectorList::weight() const
{
    // Combinators and invalid selectors add 0, and an empty list weighs 0.
    int sum = 0;
    for (const Selector& selector : *this) {
        sum += selector.weight();
    }
    return sum;
}

QString SelectorList::toString() const
{
    QStringList texts;
    texts.reserve(size());
    for (const Selector& selector : *this) {
        texts.append(selector.toString());
    }
    // Example: "SelectorList(Type(a), Child, Hint(h))".
    return u"SelectorList("_s + texts.join(u", ") + u')';
}

QDebug operator<<(QDebug debug, const Selector& selector)
{
    // The saver restores the debug stream's formatting settings when the operator returns.
    QDebugStateSaver saver(debug);
    debug << selector.toString();
    return debug;
}

QDebug operator<<(QDebug debug, const SelectorList& list)
{
    QDebugStateSaver saver(debug);
    debug << list.toString();
    return debug;
}

QDataStream& operator<<(QDataStream& stream, const SelectorList& list)
{
    // Written as a qint64 count, then each selector as a qint32 kind and its data, the order that
    // readStoredSelectors() reads back.
    stream << qint64(list.size());
    for (const Selector& selector : list) {
        selector.writeToDataStream(stream);
    }
    return stream;
}

namespace
{
template<SelectorType Kind, typename Data> Selector makeSelector(Data data)
{
    // Each call creates a new model; the pool's methods call this only on a miss, so that equal
    // selectors share one model.
    return Selector(std::make_shared<const detail::SelectorPrivateModel<Kind, Data>>(std::move(data)));
}

} // namespace

namespace
{
// The model of a text selector; none for a kind that carries no text.
Selector makeTextSelector(SelectorType kind, const QString& value)
{
    switch (kind) {
    case SelectorType::Type:
        return makeSelector<SelectorType::Type>(value);
    case SelectorType::Id:
        return makeSelector<SelectorType::Id>(value);
    case SelectorType::Hint:
        return makeSelector<SelectorType::Hint>(value);
    case SelectorType::AttributeExists:
        return makeSelector<SelectorType::AttributeExists>(value);
    default:
        // Other kinds give an invalid Selector. The pool keeps that entry and tries again on each
        // later call.
        return {};
    }
}
} // namespace

Selector SelectorModelPool::text(SelectorType kind, const QString& value)
{
    // operator[] inserts an invalid Selector on a miss, so the validity test is also the first-use
    // test. The kind in the key keeps an Id and a Type with the same text apart.
    Selector& selector = m_texts[{ qint32(kind), value }];
    if (!selector.isValid()) {
        selector = makeTextSelector(kind, value);
    }
    return selector;
}

Selector SelectorModelPool::storedText(SelectorType kind, QByteArrayView stored)
{
    if (m_storedTexts.capacity() == 0) {
        // A style names some hundred types, ids and hints: grown from the
        // smallest table, the hash would be rebuilt five times on the way.
        m_storedTexts.reserve(256);
    }
    // The key holds a view of the stored bytes, not a copy, and it compares the kind and the
    // bytes.
    Selector& selector = m_storedTexts[StoredText { qint32(kind), stored }];
    if (!selector.isValid()) {
        // The bytes are decoded once for each distinct kind and byte sequence.
        selector = makeTextSelector(kind, detail::ByteReader::decodeString(stored));
    }
    return selector;
}

Selector SelectorModelPool::state(qint32 value)
{
    // Keyed by the raw value, including values that match no known flags.
    Selector& selector = m_states[value];
    if (!selector.isValid()) {
        selector = makeSelector<SelectorType::State>(Element::State(value));
    }
    return selector;
}

Selector SelectorModelPool::substring(const QString& key, const QString& value)
{
    Selector& selector = m_substrings[{ key, value }];
    if (!selector.isValid()) {
        selector = makeSelector<SelectorType::AttributeSubstringMatch>(std::pair<QString, QString>(key, value));
    }
    return selector;
}

Selector SelectorModelPool::empty(SelectorType kind)
{
    Selector& selector = m_empty[qint32(kind)];
    if (!selector.isValid()) {
        // Any kind other than these three leaves the entry invalid, and that invalid Selector is
        // returned.
        switch (kind) {
        case SelectorType::AnyElement:
            selector = makeSelector<SelectorType::AnyElement>(detail::Empty {});
            break;
        case SelectorType::Child:
            selector = makeSelector<SelectorType::Child>(detail::Empty {});
            break;
        case SelectorType::Descendant:
            selector = makeSelector<SelectorType::Descendant>(detail::Empty {});
            break;
        default:
            break;
        }
    }
    return selector;
}

namespace
{
void readVariantFrom(detail::ByteReader& reader, QVariant& value)
{
    // The two overloads let the template call one name for either source. The ByteReader lends a
    // QDataStream over its bytes for this one read.
    reader.withStream([&](QDataStream& stream) { detail::readVariant(stream, value); });
}

void readVariantFrom(detail::StreamSource& source, QVariant& value)
{
    detail::readVariant(source.stream(), value);
}

// The one reader of a stored selector list, over a stream or the bytes of a
// cache file. Without a pool every selector gets a model of its own.
template<typename Source>
void readStoredSelectors(Source& source, SelectorList& list, UnknownSelectorKinds unknownKinds, SelectorModelPool* pool)
{
    // The count comes first; a failed read leaves the list as it was.
    const qint64 count = source.template read<qint64>();
    if (!source.ok()) {
        return;
    }
    // Every selector takes at least its kind. A reader that must come back
    // whole refuses a count the bytes left cannot hold; otherwise the count
    // is not trusted either: it neither reserves memory nor keeps the loop
    // going once the source has run dry.
    if (unknownKinds == UnknownSelectorKinds::Reject) {
        if (count < 0) {
            source.fail(QDataStream::ReadCorruptData);
            return;
        }
        // Example: with 20 bytes left, at most 20 / 4 = 5 selectors fit, so a count of 6 fails
        // with ReadPastEnd.
        if (count > source.left() / qint64(sizeof(qint32))) {
            source.fail(QDataStream::ReadPastEnd);
            return;
        }
        list.reserve(list.size() + qsizetype(count));
    }
    // With Skip, a huge or negative count reserves nothing, and the loop stops as soon as a read
    // fails.
    for (qint64 i = 0; i < count && source.ok(); ++i) {
        const qint32 kind = source.template read<qint32>();
        if (!source.ok()) {
            break;
        }
        Selector selector;
        switch (kind) {
        case 0:
            // An invalid selector, written as kind 0, is kept as a default Selector so that the
            // positions of the others stay as written.
            list.append(Selector());
            continue;
        case qint32(SelectorType::Type):
        case qint32(SelectorType::Id):
        case qint32(SelectorType::Hint):
        case qint32(SelectorType::AttributeExists): {
            // Only a ByteReader has bytes that can outlive the read and serve as pool keys; a
            // stream always decodes the string.
            if constexpr (std::is_same_v<Source, detail::ByteReader>) {
                if (pool) {
                    // A restore meets the same few texts over and over: found
                    // by their stored bytes, they cost no string each time.
                    const QByteArrayView stored = source.readStringBytes();
                    if (source.ok()) {
                        selector = pool->storedText(SelectorType(kind), stored);
                    }
                    break;
                }
            }
            // Without a pool, each text selector takes the decoded string into a model of its own.
            QString text;
            source.readString(text);
            if (!source.ok()) {
                break;
            }
            if (pool) {
                selector = pool->text(SelectorType(kind), text);
            } else if (kind == qint32(SelectorType::Type)) {
                selector = makeSelector<SelectorType::Type>(std::move(text));
            } else if (kind == qint32(SelectorType::Id)) {
                selector = makeSelector<SelectorType::Id>(std::move(text));
            } else if (kind == qint32(SelectorType::Hint)) {
                selector = makeSelector<SelectorType::Hint>(std::move(text));
            } else {
                selector = makeSelector<SelectorType::AttributeExists>(std::move(text));
            }
            break;
        }
        case qint32(SelectorType::State): {
            const qint32 value = source.template read<qint32>();
            if (source.ok()) {
                // The raw value is cast to Element::State without any check against the known
                // flags.
                selector = pool ? pool->state(value) : makeSelector<SelectorType::State>(Element::State(value));
            }
            break;
        }
        case qint32(SelectorType::AttributeEquals): {
            // The value may name any type; its counts are checked before Qt reads.
            std::pair<QString, QVariant> data;
            source.readString(data.first);
            if (source.ok()) {
                readVariantFrom(source, data.second);
            }
            if (source.ok()) {
                // The QVariant is read only when the key was read successfully, and the selector
                // is built only when both reads succeeded.
                selector = makeSelector<SelectorType::AttributeEquals>(std::move(data));
            }
            break;
        }
        case qint32(SelectorType::AttributeSubstringMatch): {
            std::pair<QString, QString> data;
            source.readString(data.first);
            source.readString(data.second);
            if (source.ok()) {
                selector = pool ? pool->substring(data.first, data.second)
                                : makeSelector<SelectorType::AttributeSubstringMatch>(std::move(data));
            }
            break;
        }
        case qint32(SelectorType::AnyElement):
            selector = pool ? pool->empty(SelectorType::AnyElement)
                            : makeSelector<SelectorType::AnyElement>(detail::Empty {});
            break;
        case qint32(SelectorType::Child):
            selector = pool ? pool->empty(SelectorType::Child) : makeSelector<SelectorType::Child>(detail::Empty {});
            break;
        case qint32(SelectorType::Descendant):
            selector = pool ? pool->empty(SelectorType::Descendant)
                            : makeSelector<SelectorType::Descendant>(detail::Empty {});
            break;
        default:
            // Skip appends nothing and reads no data for the unknown kind, so the stream goes on
            // at the next kind.
            if (unknownKinds == UnknownSelectorKinds::Reject) {
                // Without knowing the kind, the rest cannot be read in step.
                source.fail(QDataStream::ReadCorruptData);
                return;
            }
            // Unknown kind: no data to skip, nothing appended.
            continue;
        }
        // An invalid selector here means a read failed or the pool built none. The loop ends, and
        // the list keeps only what was appended before.
        if (!selector.isValid()) {
            break;
        }
        list.append(selector);
    }
}
} // namespace

void readSelectorList(detail::ByteReader& reader, SelectorList& list, SelectorModelPool& pool)
{
    // The cache reader: unknown kinds and impossible counts fail the source, and equal selectors
    // share the pool's models.
    readStoredSelectors(reader, list, UnknownSelectorKinds::Reject, &pool);
}

QDataStream& operator>>(QDataStream& stream, SelectorList& list)
{
    // Unknown kinds are dropped. With no pool, every selector gets a model of its own.
    readSelectorList(stream, list, UnknownSelectorKinds::Skip);
    return stream;
}

void readSelectorList(QDataStream& stream, SelectorList& list, UnknownSelectorKinds unknownKinds)
{
    // StreamSource gives the QDataStream the read, ok, fail and left interface that the template
    // uses.
    detail::StreamSource source(stream);
    readStoredSelectors(source, list, unknownKinds, nullptr);
}

} // namespace Quilt
