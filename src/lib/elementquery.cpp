#include "elementquery.h"
#include "element_p.h"
#include "elementquery_p.h"
#include "logging_p.h"
#include "lrucache.h"
#include "style_p.h"
#include "stylerule_p.h"

#include <QHash>
#include <QHashSeed>

namespace Quilt
{
namespace
{
// Relaxed: counts only, read between paints; queries may run on any thread.
std::atomic<quint64> s_executed { 0 };
std::atomic<quint64> s_matched { 0 };

// An answer and the whole question it answers: two questions may share a
// 64-bit key, so a hit counts only when the question is the same.
struct CachedAnswer
{
    quint64 styleSerial = 0;
    QList<QByteArray> elements;
    // Null when nothing matched.
    std::shared_ptr<const Properties::StylePropertyGroup> properties;

    bool answers(quint64 serial, const ElementChain& chain) const
    {
        if (styleSerial != serial || elements.size() != chain.size()) {
            return false;
        }
        for (qsizetype i = 0; i < chain.size(); ++i) {
            if (elements.at(i) != ElementPrivate::get(*chain.at(i)).description()) {
                return false;
            }
        }
        return true;
    }
};

using QueryResultCache = LruCache<size_t, std::shared_ptr<const CachedAnswer>, 500>;

QueryResultCache& queryResultCache()
{
    static QueryResultCache cache;
    return cache;
}

// The values that one list of matched rules resolves to. Questions that
// differ only where no rule looks (an ancestor that no selector names, a
// hint that no rule asks for) match the same rules and share one group, so
// a reader that compares answers by identity sees that nothing changed. The
// rules are known by address within the style's serial, which a change of
// the style's rules renews. The group is not kept alive for this: only while
// an answer or a reader holds it is it handed out again.
struct ResolvedRules
{
    quint64 styleSerial = 0;
    QList<const StyleRule*> rules;
    std::weak_ptr<const Properties::StylePropertyGroup> properties;

    bool resolves(quint64 serial, const QList<std::shared_ptr<StyleRule>>& matches) const
    {
        if (styleSerial != serial || rules.size() != matches.size()) {
            return false;
        }
        for (qsizetype i = 0; i < matches.size(); ++i) {
            if (rules.at(i) != matches.at(i).get()) {
                return false;
            }
        }
        return true;
    }
};

using ResolvedRulesCache = LruCache<size_t, std::shared_ptr<const ResolvedRules>, 500>;

ResolvedRulesCache& resolvedRulesCache()
{
    static ResolvedRulesCache cache;
    return cache;
}

// The 64-bit integer mix used for hash values of integers.
constexpr quint64 mix(quint64 x)
{
    x ^= x >> 32;
    x *= 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    x *= 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    return x;
}

constexpr quint64 combine(quint64 seed, quint64 value)
{
    return seed ^ (mix(value) + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
}

// The key of the answer to a question: the style's serial and each element's
// description, folded in chain order. Only meaningful within one process.
size_t queryCacheKey(const Style& style, const ElementChain& elements)
{
    const size_t seed = QHashSeed::globalSeed();
    // Folded as it goes instead of collecting the hash values in a list first:
    // the same key without an allocation.
    quint64 key = combine(seed, qHash(styleSerial(style), 0));
    for (const auto& element : elements) {
        key = combine(key, element->cacheKey(seed));
    }
    return size_t(key);
}
} // namespace

quint64 elementQueriesExecuted()
{
    return s_executed.load(std::memory_order_relaxed);
}

quint64 elementQueriesMatched()
{
    return s_matched.load(std::memory_order_relaxed);
}

ElementQuery::ElementQuery(std::shared_ptr<Style> style)
    : d(std::make_unique<ElementQueryPrivate>())
{
    d->style = std::move(style);
}

ElementQuery::~ElementQuery() = default;

void ElementQuery::setElements(const ElementChain& elements)
{
    d->elements = elements;
}

ElementChain ElementQuery::elements() const
{
    return d->elements;
}

bool ElementQuery::execute()
{
    qCInfo(lcQuery) << "Trying to match" << d->elements;
    s_executed.fetch_add(1, std::memory_order_relaxed);

    if (!d->style) {
        qCInfo(lcQuery) << "No style to match against";
        d->properties.reset();
        return false;
    }

    // A chain is described by its elements; a null one describes nothing, and
    // no answer is cached for it.
    for (const auto& element : std::as_const(d->elements)) {
        if (!element) {
            qCWarning(lcQuery) << "Not matching a chain that holds a null element:" << d->elements;
            d->matches.clear();
            d->properties.reset();
            return false;
        }
    }

    QueryResultCache& cache = queryResultCache();
    const quint64 serial = styleSerial(*d->style);
    const size_t key = queryCacheKey(*d->style, d->elements);
    if (const auto cached = cache.get(key); cached && (*cached)->answers(serial, d->elements)) {
        qCInfo(lcQuery) << "Matched from cache";
        d->properties = (*cached)->properties;
        return d->properties != nullptr;
    }

    // A question that missed, or whose key another question holds: its
    // answer takes the key.
    auto answer = std::make_shared<CachedAnswer>();
    answer->styleSerial = serial;
    answer->elements.reserve(d->elements.size());
    for (const auto& element : std::as_const(d->elements)) {
        answer->elements.append(ElementPrivate::get(*element).description());
    }

    s_matched.fetch_add(1, std::memory_order_relaxed);
    d->matches = d->style->matches(d->elements);
    if (d->matches.isEmpty()) {
        qCInfo(lcQuery) << "Did not match any style rules!";
        d->properties.reset();
        cache.put(key, std::move(answer));
        return false;
    }

    if (lcQuery().isInfoEnabled()) {
        qCInfo(lcQuery) << "Matched style rules:";
        // A style without a loader was restored from its cache file, whose
        // rules do not know where they were written.
        const bool restored = d->style->loader() == nullptr;
        for (const auto& rule : std::as_const(d->matches)) {
            qCInfo(lcQuery).noquote() << describeRule(*rule, restored);
        }
    }

    quint64 rulesKey = combine(QHashSeed::globalSeed(), serial);
    for (const auto& rule : std::as_const(d->matches)) {
        rulesKey = combine(rulesKey, quintptr(rule.get()));
    }
    ResolvedRulesCache& resolved = resolvedRulesCache();
    if (const auto known = resolved.get(size_t(rulesKey)); known && (*known)->resolves(serial, d->matches)) {
        if (auto shared = (*known)->properties.lock()) {
            d->properties = shared;
            answer->properties = std::move(shared);
            cache.put(key, std::move(answer));
            return true;
        }
    }

    auto properties = std::make_shared<Properties::StylePropertyGroup>();
    for (const auto& rule : std::as_const(d->matches)) {
        // First value wins: the heaviest rule decides, and among equals the one
        // inserted last.
        Properties::StylePropertyGroup::resolveProperties(rule->properties(), properties.get());
    }
    auto entry = std::make_shared<ResolvedRules>();
    entry->styleSerial = serial;
    entry->rules.reserve(d->matches.size());
    for (const auto& rule : std::as_const(d->matches)) {
        entry->rules.append(rule.get());
    }
    entry->properties = properties;
    resolved.put(size_t(rulesKey), std::move(entry));
    d->properties = properties;
    answer->properties = std::move(properties);
    cache.put(key, std::move(answer));
    return true;
}

bool ElementQuery::hasMatches() const
{
    return d->properties != nullptr;
}

const Properties::StylePropertyGroup* ElementQuery::properties() const
{
    return d->properties.get();
}

std::shared_ptr<const Properties::StylePropertyGroup> ElementQuery::sharedProperties() const
{
    return d->properties;
}

} // namespace Quilt
