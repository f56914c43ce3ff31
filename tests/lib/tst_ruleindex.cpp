/*
 * Compares the style's indexed rule lookup, Style::matches, against a plain walk over every rule,
 * using hand-built cases and then thousands of random ones. The local helpers build selectors,
 * elements and name lists on top of the fixture. fullWalk sets the expected order: matching rules
 * sorted by weight from heaviest down, with a later-inserted rule ahead of an earlier one of equal
 * weight. Each test inserts rules, queries a chain, and compares names. Queries are repeated after
 * the index has been built, after rules change their selectors, and after more rules arrive.
 */
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

#include "stylefixture.h"

using namespace Qt::StringLiterals;
using namespace StyleFixture;

namespace
{
template<SelectorType Kind, typename Data> Selector make(Data data)
{
    // The data is wrapped in a model typed by Kind and held as shared const, so copies of the
    // Selector share one model.
    return Selector(std::make_shared<const SelectorPrivateModel<Kind, Data>>(std::move(data)));
}

Selector any()
{
    // Selectors that carry no data are built from Empty.
    return make<SelectorType::AnyElement>(Empty {});
}
Selector child()
{
    return make<SelectorType::Child>(Empty {});
}
Selector attributeEquals(const QString& key, const QVariant& value)
{
    // An attribute selector carries its key and expected value as a pair.
    return make<SelectorType::AttributeEquals>(std::pair<QString, QVariant>(key, value));
}

// The rules that match, found the plain way: every rule in insertion order,
// heaviest first and among equal weights the rule inserted later.
QStringList fullWalk(const Style& style, const ElementChain& chain)
{
    QList<std::shared_ptr<StyleRule>> matched;
    const QList<std::shared_ptr<StyleRule>> rules = style.rules();
    // Rules are visited from last to first, and stable_sort keeps that order among equal weights;
    // so if r0 and r2 both weigh the same, r2 comes first.
    for (auto it = rules.crbegin(); it != rules.crend(); ++it) {
        if ((*it)->selectors().matches(chain)) {
            matched.append(*it);
        }
    }
    std::stable_sort(matched.begin(), matched.end(),
                     [](const auto& a, const auto& b) { return a->selectors().weight() > b->selectors().weight(); });
    return names(matched);
}

QStringList indexed(const Style& style, const ElementChain& chain)
{
    // This is the path under test, answered from the style's index.
    return names(style.matches(chain));
}

std::shared_ptr<Element> el(const QString& type, const QString& id = {}, const QStringList& hints = {},
                            Element::States states = {})
{
    // The fixture's element() takes the type, hints and states; the id is set afterwards because
    // element() does not take it.
    auto result = element(type, hints, states);
    result->setId(id);
    return result;
}

using SelectorLists = QList<SelectorList>;
} // namespace

// SelectorLists needs a metatype so it can be used as a test column.
Q_DECLARE_METATYPE(SelectorLists)

class tst_RuleIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and clears any filter rules an earlier test left, so the
    // query debug category is off unless a test turns it on.
    void init() { QLoggingCategory::setFilterRules(QString()); }

    void againstFullWalk_data()
    {
        // Rule i of each row is named "r<i>", so the names in expected also give the order of
        // insertion.
        QTest::addColumn<SelectorLists>("rules");
        QTest::addColumn<ElementChain>("chain");
        QTest::addColumn<QStringList>("expected");

        const auto T = typeSelector;
        const auto I = idSelector;
        const auto H = hintSelector;

        // The element Button#ok matches the ids OK and ok and the pair Button#Ok, but not no; r2
        // leads because it has two selectors, and r1 precedes r0 because it came later.
        QTest::newRow("ids in any case")
            << SelectorLists { { I(u"OK"_s) }, { I(u"ok"_s) }, { T(u"Button"_s), I(u"Ok"_s) }, { I(u"no"_s) } }
            << ElementChain { el(u"Button"_s, u"ok"_s) } << QStringList { u"r2"_s, u"r1"_s, u"r0"_s };
        QTest::newRow("types in any case")
            << SelectorLists { { T(u"BUTTON"_s) }, { T(u"label"_s) }, { T(u"button"_s), H(u"flat"_s) } }
            << ElementChain { el(u"Button"_s, {}, { u"FLAT"_s }) } << QStringList { u"r2"_s, u"r0"_s };
        // Only the spellings with a sharp s match; the expanded double-s spelling in r0 is not
        // treated as equal.
        QTest::newRow("sharp s") << SelectorLists { { T(u"STRASSE"_s) },
                                                    { T(u"stra\u00dfe"_s) },
                                                    { T(u"STRA\u1e9eE"_s) } }
                                 << ElementChain { el(u"Stra\u00dfe"_s) } << QStringList { u"r2"_s, u"r1"_s };
        // Plain i matches i and I, but neither the dotted capital nor the dotless small letter.
        QTest::newRow("dotted capital I")
            << SelectorLists { { T(u"\u0130"_s) }, { T(u"i"_s) }, { T(u"I"_s) }, { T(u"\u0131"_s) } }
            << ElementChain { el(u"i"_s) } << QStringList { u"r2"_s, u"r1"_s };
        // Queried the other way, the dotted capital matches only itself, not i or i followed by a
        // combining dot.
        QTest::newRow("dotted capital I queried")
            << SelectorLists { { T(u"\u0130"_s) }, { T(u"i"_s) }, { T(u"i\u0307"_s) } }
            << ElementChain { el(u"\u0130"_s) } << QStringList { u"r0"_s };
        // Case matching also covers characters outside the basic plane, which QString stores as
        // surrogate pairs: r0 and r1 match, while r2 differs in its first character.
        QTest::newRow("beyond the basic plane")
            << SelectorLists { { T(u"\U00010400x"_s) }, { T(u"\U00010428X"_s) }, { T(u"\U00010401x"_s) } }
            << ElementChain { el(u"\U00010428x"_s) } << QStringList { u"r1"_s, u"r0"_s };
        // A hint carried twice, in two cases, still yields each matching rule only once.
        QTest::newRow("hint carried twice")
            << SelectorLists { { H(u"Flat"_s) }, { H(u"round"_s) }, { T(u"B"_s), H(u"flat"_s), H(u"x"_s) } }
            << ElementChain { el(u"B"_s, {}, { u"flat"_s, u"x"_s, u"FLAT"_s }) } << QStringList { u"r2"_s, u"r0"_s };
        // An empty list matches any element and any() matches B, but empty type, id and hint
        // selectors match nothing.
        QTest::newRow("universal and empty")
            << SelectorLists { {}, { any() }, { T(QString()) }, { I(QString()), any() }, { H(QString()) } }
            << ElementChain { el(u"B"_s) } << QStringList { u"r1"_s, u"r0"_s };
        // A default-constructed Selector anywhere in a list stops the whole rule from matching.
        QTest::newRow("invalid selectors")
            << SelectorLists { { Selector(), T(u"B"_s) }, { T(u"B"_s), Selector() }, { T(u"B"_s) } }
            << ElementChain { el(u"B"_s) } << QStringList { u"r2"_s };
        // A list that ends in a combinator, or that is only a combinator, matches nothing; a
        // leading combinator still lets the rule match B.
        QTest::newRow("combinators at the ends")
            << SelectorLists { { T(u"A"_s), child() },
                               { T(u"A"_s), descendant() },
                               { child(), T(u"B"_s) },
                               { descendant(), T(u"B"_s) },
                               { child() } }
            << ElementChain { el(u"A"_s), el(u"B"_s) } << QStringList { u"r3"_s, u"r2"_s };
        // Chain A#a > X > B.h: r1 fails because the parent of B is X, not #a, while A is an
        // ancestor for r0 and r3 and the parent of B for r2.
        QTest::newRow("ancestors decide") << SelectorLists { { T(u"A"_s), descendant(), T(u"B"_s) },
                                                             { I(u"a"_s), child(), T(u"B"_s) },
                                                             { T(u"X"_s), child(), H(u"h"_s) },
                                                             { T(u"A"_s), descendant(), H(u"h"_s) } }
                                          << ElementChain { el(u"A"_s, u"a"_s), el(u"X"_s), el(u"B"_s, {}, { u"h"_s }) }
                                          << QStringList { u"r3"_s, u"r2"_s, u"r0"_s };
        // The attribute matches although TOP differs in case from top, and neither of the matching
        // rules has a type, id or hint to be filed under.
        QTest::newRow("states and attributes only")
            << SelectorLists { { stateSelector(Element::State::Hovered) },
                               { attributeEquals(u"side"_s, u"TOP"_s) },
                               { T(u"B"_s), stateSelector(Element::State::Pressed) } }
            << ElementChain { [] {
                   auto e = el(u"B"_s, {}, {}, Element::State::Hovered);
                   e->setAttribute(u"side"_s, u"top"_s);
                   return e;
               }() }
            << QStringList { u"r1"_s, u"r0"_s };
        // All five rules match B#b.h, and the order shows id outweighs hint, which outweighs type,
        // with later rules first within each weight.
        QTest::newRow("weights, then the later rule")
            << SelectorLists { { T(u"B"_s) }, { H(u"h"_s) }, { T(u"B"_s) }, { I(u"b"_s) }, { H(u"h"_s) } }
            << ElementChain { el(u"B"_s, u"b"_s, { u"h"_s }) }
            << QStringList { u"r3"_s, u"r4"_s, u"r1"_s, u"r2"_s, u"r0"_s };
        // When the queried element is null, only the empty list matches; even any() does not.
        QTest::newRow("null queried element") << SelectorLists { {}, { any() }, { T(u"B"_s) }, { child(), any() } }
                                              << ElementChain { el(u"A"_s), nullptr } << QStringList { u"r0"_s };
        // With no element at all, again only the empty list matches.
        QTest::newRow("empty chain") << SelectorLists { {}, { any() }, { T(u"B"_s) } } << ElementChain {}
                                     << QStringList { u"r0"_s };
    }

    void againstFullWalk()
    {
        QFETCH(SelectorLists, rules);
        QFETCH(ElementChain, chain);
        QFETCH(QStringList, expected);

        auto s = style();
        for (qsizetype i = 0; i < rules.size(); ++i) {
            s->insert(rule(u"r%1"_s.arg(i), rules.at(i)));
        }
        // Checking fullWalk as well confirms that each expected list is itself right.
        QCOMPARE(fullWalk(*s, chain), expected);
        QCOMPARE(indexed(*s, chain), expected);
        // Asked again, now from the index built by the first question.
        QCOMPARE(indexed(*s, chain), expected);
    }

    // Rules and chains drawn from a small vocabulary with case variants, so
    // that many of them meet; then rules get other selectors and more rules
    // come, after the index was built.
    void randomAgainstFullWalk()
    {
        // A fixed seed makes every run draw the same rules and chains, so a failure can be
        // reproduced.
        QRandomGenerator random(20240229);
        // A small vocabulary with case variants and an empty string makes selectors and elements
        // meet often.
        const QStringList words { u"Button"_s,      u"button"_s, u"BUTTON"_s, u"Label"_s, u"stra\u00dfe"_s,
                                  u"STRA\u1e9eE"_s, u"\u0130"_s, u"i"_s,      u"I"_s,     u"\U00010400"_s,
                                  u"\U00010428"_s,  u"flat"_s,   u"Flat"_s,   QString() };
        const auto word = [&] {
            return words.at(random.bounded(int(words.size())));
        };
        const auto simple = [&]() -> Selector {
            // bounded(9) yields 0 to 8: type and hint each take two of the nine cases, and the
            // default case gives an invalid Selector one time in eight.
            switch (random.bounded(9)) {
            case 0:
            case 1:
                return typeSelector(word());
            case 2:
                return idSelector(word());
            case 3:
            case 4:
                return hintSelector(word());
            case 5:
                return stateSelector(random.bounded(2) ? Element::State::Hovered : Element::State::Pressed);
            case 6:
                return any();
            case 7:
                return attributeEquals(u"k"_s, word());
            default:
                return random.bounded(8) == 0 ? Selector() : typeSelector(word());
            }
        };
        const auto selectors = [&] {
            SelectorList list;
            // A list has 0 to 6 entries, each a child or descendant combinator one time in six, so
            // combinators also land at the ends.
            const int length = random.bounded(7);
            for (int i = 0; i < length; ++i) {
                const int pick = random.bounded(6);
                list.append(pick == 0 ? child() : pick == 1 ? descendant() : simple());
            }
            return list;
        };
        const auto chain = [&] {
            ElementChain result;
            // A chain has 1 to 4 elements, each with a random type and id, 0 to 2 hints, Hovered
            // half the time, and attribute k one time in three.
            const int length = 1 + random.bounded(4);
            for (int i = 0; i < length; ++i) {
                QStringList hints;
                for (int h = random.bounded(3); h > 0; --h) {
                    hints << word();
                }
                auto e = el(word(), word(), hints, random.bounded(2) ? Element::State::Hovered : Element::State {});
                if (random.bounded(3) == 0) {
                    e->setAttribute(u"k"_s, word());
                }
                result.append(e);
            }
            return result;
        };

        auto s = style();
        QList<std::shared_ptr<StyleRule>> rules;
        // The rules are also kept in a list, so their selectors can be changed later through the
        // shared pointers.
        for (int i = 0; i < 3000; ++i) {
            rules.append(rule(u"r%1"_s.arg(i), selectors()));
            s->insert(rules.last());
        }
        int matched = 0;
        // matched adds up the expected counts, so a run in which random chains seldom match
        // anything fails the check after the first pass.
        const auto compareAll = [&](int chains) {
            for (int i = 0; i < chains; ++i) {
                const ElementChain c = chain();
                const QStringList expected = fullWalk(*s, c);
                matched += int(expected.size());
                QCOMPARE(indexed(*s, c), expected);
            }
        };
        compareAll(150);
        QVERIFY(matched > 150);

        for (int i = 0; i < 300; ++i) {
            // After the index has been built, 300 random picks, which may repeat, get new
            // selectors; the index must follow them.
            rules.at(random.bounded(int(rules.size())))->setSelectors(selectors());
        }
        compareAll(150);

        for (int i = 0; i < 200; ++i) {
            // Rules inserted after the index was built must be found as well.
            s->insert(rule(u"late%1"_s.arg(i), selectors()));
        }
        compareAll(150);
    }

    // The query category's trace names the rules that the index tried, and
    // only those: what it shows is what runs.
    void traceNamesTheRulesTried()
    {
        auto s = style();
        s->insert(rule(u"a"_s, { typeSelector(u"A"_s) }));
        s->insert(rule(u"b"_s, { typeSelector(u"B"_s) }));
        s->insert(rule(u"id"_s, { idSelector(u"x"_s) }));
        // This rule has no type, id or hint to be filed under, so the index has to try it for
        // every query.
        s->insert(rule(u"keyless"_s, { attributeEquals(u"k"_s, 1) }));
        const ElementChain chain { el(u"A"_s) };

        // The message handler is a lambda without captures, so it can convert to a function
        // pointer; that is why the trace it writes to has to be static.
        static QStringList trace;
        trace.clear();
        QLoggingCategory::setFilterRules(u"quilt.query.debug=true"_s);
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { trace << message; });
        const QStringList matched = names(s->matches(chain));
        // The previous handler and the filters are restored before any QCOMPARE, so the test's own
        // messages never reach the trace.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(matched, QStringList { u"a"_s });
        QCOMPARE(matched, indexed(*s, chain));
        // Only a and the keyless rule appear in the trace; b and id were never tried, because the
        // element has type A and no id.
        QCOMPARE(trace,
                 (QStringList { u"Matches selector \"SelectorList(Type(A))\""_s,
                                u"Does not match selectors \"SelectorList(AttributeEquals(key=k, value=1))\""_s }));
    }

    // A rule that changes its selectors after the index filed it is found by
    // its new ones and no longer by its old ones.
    void selectorsChangedAfterIndexing()
    {
        auto s = style();
        auto moving = rule(u"moving"_s, { typeSelector(u"A"_s) });
        s->insert(moving);
        s->insert(rule(u"other"_s, { typeSelector(u"B"_s) }));
        const ElementChain a { el(u"A"_s) };
        const ElementChain b { el(u"B"_s) };
        QCOMPARE(indexed(*s, a), QStringList { u"moving"_s });

        // The new type b matches the element B regardless of case; moving then follows other,
        // because equal weights put the later-inserted rule first.
        moving->setSelectors({ typeSelector(u"b"_s) });
        QCOMPARE(indexed(*s, a), QStringList());
        QCOMPARE(indexed(*s, b), (QStringList { u"other"_s, u"moving"_s }));
    }
};

QTEST_GUILESS_MAIN(tst_RuleIndex)
#include "tst_ruleindex.moc"
