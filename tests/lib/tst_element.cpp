/*
 * Unit tests for Element, written with Qt Test, covering its defaults, its meta-object enums, its
 * writes through the property system, the order of notifications from its setters, its hint and
 * attribute lookup rules, its text and debug forms, and its cache key. ElementLog watches one
 * element as an event filter and through every change signal, and records the order in which the
 * ElementChangedEvent and the signals arrive. It also records the element's text and its seed-7
 * cache key at the moment each event is filtered. Data-driven tests carry ElementAction lambdas
 * that are applied to elements from buttonElement(), so each row starts from the same state.
 * initTestCase registers the text converter for Opaque before any row stores one.
 */
#include <QMetaEnum>
#include <QPointF>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "element.h"

using namespace Quilt;
using namespace Qt::StringLiterals;

namespace
{
// A value type with a text form but no stream operators: QDataStream cannot
// write it, so the cache key has to take it in some other way.
struct Opaque
{
    // The only content of an Opaque, so two Opaque values differ only here; the cache key rows
    // compare values built from 1 and 2.
    int value = 0;
};

using ElementAction = std::function<void(Element&)>;
} // namespace

// Lets QVariant hold an Opaque, and lets QTest use an ElementAction as a column type and fetch it
// with QFETCH.
Q_DECLARE_METATYPE(Opaque)
Q_DECLARE_METATYPE(ElementAction)

class ElementLog : public QObject
{
public:
    // Keeps a raw pointer, so the element must outlive the log. Every test declares the element
    // before its log, which means the log is destroyed first.
    explicit ElementLog(Element* element)
        : m_element(element)
    {
        // Installing the filter lets the log see the ElementChangedEvent. The setters rows show
        // that this event arrives before any signal.
        element->installEventFilter(this);
        // Each signal appends its own name. The log is the context object, so these connections
        // are dropped when the log is destroyed.
        connect(element, &Element::typeChanged, this, [this] { log << u"typeChanged"_s; });
        connect(element, &Element::idChanged, this, [this] { log << u"idChanged"_s; });
        connect(element, &Element::statesChanged, this, [this] { log << u"statesChanged"_s; });
        connect(element, &Element::colorSetChanged, this, [this] { log << u"colorSetChanged"_s; });
        connect(element, &Element::hintsChanged, this, [this] { log << u"hintsChanged"_s; });
        connect(element, &Element::attributesChanged, this, [this] { log << u"attributesChanged"_s; });
        connect(element, &Element::updated, this, [this] { log << u"updated"_s; });
    }

    // One combined record in arrival order. For example, setType(u"Label"_s) on a button gives
    // event:Type, typeChanged, updated.
    QStringList log;
    // What the element looked like when each event arrived.
    QStringList seenByFilter;
    // Its cache key (seed 7) when each event arrived.
    QList<size_t> keysSeenByFilter;

protected:
    // Reacts only to the change event on the watched element. Other events and other objects pass
    // through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_element && event->type() == ElementChangedEvent::s_type) {
            // The static_cast is sound because the event type was just checked against
            // ElementChangedEvent::s_type.
            const auto changes = static_cast<ElementChangedEvent*>(event)->changes;
            const QMetaEnum meta = QMetaEnum::fromType<Element::Changes>();
            // valueToKeys joins the set flag names with '|'. For example, Type together with
            // Attributes is logged as event:Type|Attributes.
            log << u"event:"_s + QString::fromLatin1(meta.valueToKeys(changes.toInt()));
            seenByFilter << m_element->toString();
            // Reading the key here checks that the key is already current while the event is being
            // handled, and is not computed from the old fields.
            keysSeenByFilter << m_element->cacheKey(7);
        }
        // Returning false lets the event go on to the element.
        return false;
    }

private:
    Element* m_element;
};

class tst_Element : public QObject
{
    Q_OBJECT

private:
    // The baseline used by every data-driven test: type Button, id ok, Hovered|Pressed, colour set
    // View, hints flat and default, and position=top. The setters rows, the toString text and the
    // cache key rows all assume exactly these values.
    static std::shared_ptr<Element> buttonElement()
    {
        auto element = Element::create();
        element->setType(u"Button"_s);
        element->setId(u"ok"_s);
        element->setStates(Element::State::Hovered | Element::State::Pressed);
        element->setColorSet(Element::ColorSet::View);
        element->setHints({ u"flat"_s, u"default"_s });
        element->setAttributes({ { u"position"_s, u"top"_s } });
        return element;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // initTestCase runs once, before any test function, so each later row can store an Opaque.
        // This converter turns Opaque{5} into "5".
        QMetaType::registerConverter<Opaque, QString>([](const Opaque& o) { return QString::number(o.value); });
    }

    // The last check shows that the pointer from create() owns the element, since
    // shared_from_this() returns the same pointer.
    void freshElement()
    {
        auto element = Element::create();
        QVERIFY(element->type().isEmpty());
        QVERIFY(element->id().isEmpty());
        QCOMPARE(element->states(), Element::States());
        QCOMPARE(element->colorSet(), Element::ColorSet::None);
        QVERIFY(element->hints().isEmpty());
        QVERIFY(element->attributes().isEmpty());
        QVERIFY(element->parent() == nullptr);
        QCOMPARE(element->shared_from_this(), element);
    }

    void metaObject()
    {
        const QMetaObject& meta = Element::staticMetaObject;
        const int states = meta.indexOfEnumerator("States");
        QVERIFY(states >= 0);
        // "States" and "State" resolve to the same enumerator index, which means the flags type is
        // registered together with its enum.
        QCOMPARE(meta.indexOfEnumerator("State"), states);
        QVERIFY(meta.enumerator(states).isFlag());
        // Pins the bit values 0x1, 0x8 and 0x40 to Hovered, Pressed and Highlighted, so
        // renumbering State breaks this check.
        QCOMPARE(meta.enumerator(states).valueToKeys(0x1 | 0x8 | 0x40), "Hovered|Pressed|Highlighted");
        // Pins ColorSet value 7 to Header and Changes bit 0x10 to Attributes.
        QCOMPARE(QMetaEnum::fromType<Element::ColorSet>().valueToKey(7), "Header");
        QCOMPARE(QMetaEnum::fromType<Element::Changes>().valueToKeys(0x10), "Attributes");
    }

    void properties_data()
    {
        // Each row gives a property name, a value to write, and the name of the signal expected to
        // notify that property.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("notify");

        QTest::newRow("type") << "type"_ba << QVariant(u"Label"_s) << "typeChanged"_ba;
        QTest::newRow("id") << "id"_ba << QVariant(u"x"_s) << "idChanged"_ba;
        QTest::newRow("states") << "states"_ba << QVariant::fromValue(Element::States(Element::State::Checked))
                                << "statesChanged"_ba;
        QTest::newRow("colorSet") << "colorSet"_ba << QVariant::fromValue(Element::ColorSet::Button)
                                  << "colorSetChanged"_ba;
        QTest::newRow("hints") << "hints"_ba << QVariant(QStringList { u"flat"_s }) << "hintsChanged"_ba;
        QTest::newRow("attributes") << "attributes"_ba << QVariant(QVariantMap { { u"k"_s, 1 } })
                                    << "attributesChanged"_ba;
    }

    // Written through the property system, with the same notifications.
    void properties()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, notify);

        auto element = Element::create();
        const QMetaProperty property = element->metaObject()->property(element->metaObject()->indexOfProperty(name));
        QVERIFY(property.isValid() && property.isWritable() && property.hasNotifySignal());
        QCOMPARE(property.notifySignal().name(), notify);

        // The spy is built from the notify method found through the meta-object, so it follows
        // whatever signal the property declares.
        QSignalSpy notified(element.get(), property.notifySignal());
        QSignalSpy updated(element.get(), &Element::updated);
        QVERIFY(property.write(element.get(), value));
        QCOMPARE(property.read(element.get()), value);
        QCOMPARE(notified.size(), 1);
        QCOMPARE(updated.size(), 1);
        // Writing the same value again must succeed without notifying again, so the count stays at
        // 1.
        QVERIFY(property.write(element.get(), value));
        QCOMPARE(notified.size(), 1);
    }

    void setters_data()
    {
        QTest::addColumn<ElementAction>("action");
        QTest::addColumn<QStringList>("expected");

        // The expected order for a real change: the change event first, then the field's own
        // signal, then updated.
        const auto notified = [](const QString& change, const QString& signal) {
            return QStringList { u"event:"_s + change, signal, u"updated"_s };
        };

        // Starting from buttonElement().
        QTest::newRow("type") << ElementAction([](Element& e) { e.setType(u"Label"_s); })
                              << notified(u"Type"_s, u"typeChanged"_s);
        // Comparison is case-sensitive, so "button" replacing "Button" counts as a change. The
        // same holds for id, hints and attribute keys.
        QTest::newRow("type differing in case")
            << ElementAction([](Element& e) { e.setType(u"button"_s); }) << notified(u"Type"_s, u"typeChanged"_s);
        QTest::newRow("id") << ElementAction([](Element& e) { e.setId(u"cancel"_s); })
                            << notified(u"Id"_s, u"idChanged"_s);
        QTest::newRow("id differing in case")
            << ElementAction([](Element& e) { e.setId(u"OK"_s); }) << notified(u"Id"_s, u"idChanged"_s);
        QTest::newRow("states") << ElementAction([](Element& e) { e.setStates(Element::State::Hovered); })
                                << notified(u"States"_s, u"statesChanged"_s);
        // A colour set change emits its signals but sends no change event.
        QTest::newRow("colour set: signals only")
            << ElementAction([](Element& e) { e.setColorSet(Element::ColorSet::Header); })
            << QStringList { u"colorSetChanged"_s, u"updated"_s };
        QTest::newRow("hints") << ElementAction([](Element& e) { e.setHints({ u"flat"_s }); })
                               << notified(u"Hints"_s, u"hintsChanged"_s);
        // Hint order is significant: the same two hints in swapped order count as a change.
        QTest::newRow("hints reordered") << ElementAction([](Element& e) { e.setHints({ u"default"_s, u"flat"_s }); })
                                         << notified(u"Hints"_s, u"hintsChanged"_s);
        QTest::newRow("hints differing in case")
            << ElementAction([](Element& e) { e.setHints({ u"Flat"_s, u"default"_s }); })
            << notified(u"Hints"_s, u"hintsChanged"_s);
        QTest::newRow("add hint") << ElementAction([](Element& e) { e.setHint(u"flat"_s, true); })
                                  << notified(u"Hints"_s, u"hintsChanged"_s);
        // setHint reports a change even when removing a hint that is absent leaves the list as it
        // was.
        QTest::newRow("remove absent hint") << ElementAction([](Element& e) { e.setHint(u"none"_s, false); })
                                            << notified(u"Hints"_s, u"hintsChanged"_s);
        QTest::newRow("attributes") << ElementAction([](Element& e) {
            e.setAttributes({ { u"position"_s, u"bottom"_s } });
        }) << notified(u"Attributes"_s, u"attributesChanged"_s);
        QTest::newRow("attribute key differing in case")
            << ElementAction([](Element& e) { e.setAttributes({ { u"Position"_s, u"top"_s } }); })
            << notified(u"Attributes"_s, u"attributesChanged"_s);
        // The string "top" and the int 1 count as different values, so the attribute change is
        // reported.
        QTest::newRow("attribute value of another type")
            << ElementAction([](Element& e) { e.setAttributes({ { u"position"_s, 1 } }); })
            << notified(u"Attributes"_s, u"attributesChanged"_s);
        // setAttribute notifies even when it stores the value already held, unlike setAttributes
        // with an equal map in "same attributes".
        QTest::newRow("attribute set to the value it holds")
            << ElementAction([](Element& e) { e.setAttribute(u"position"_s, u"top"_s); })
            << notified(u"Attributes"_s, u"attributesChanged"_s);

        // Setting an equal value must produce neither an event nor any signal. Flags given in
        // another order, as in Pressed|Hovered, are the same states.
        const QStringList nothing;
        QTest::newRow("same type") << ElementAction([](Element& e) { e.setType(u"Button"_s); }) << nothing;
        QTest::newRow("same id") << ElementAction([](Element& e) { e.setId(u"ok"_s); }) << nothing;
        QTest::newRow("same states") << ElementAction([](Element& e) {
            e.setStates(Element::State::Pressed | Element::State::Hovered);
        }) << nothing;
        QTest::newRow("same colour set") << ElementAction([](Element& e) { e.setColorSet(Element::ColorSet::View); })
                                         << nothing;
        QTest::newRow("same hints") << ElementAction([](Element& e) { e.setHints({ u"flat"_s, u"default"_s }); })
                                    << nothing;
        QTest::newRow("same attributes") << ElementAction([](Element& e) {
            e.setAttributes({ { u"position"_s, u"top"_s } });
        }) << nothing;
    }

    void setters()
    {
        QFETCH(ElementAction, action);
        QFETCH(QStringList, expected);

        auto element = buttonElement();
        // The log is attached after buttonElement() builds the element, so only the action under
        // test is recorded.
        ElementLog log(element.get());
        action(*element);
        QCOMPARE(log.log, expected);
    }

    // The event arrives after the new value is stored. The filter therefore sees the hint that was
    // just added, not the old text.
    void filterSeesNewValue()
    {
        auto element = Element::create();
        ElementLog log(element.get());
        element->setType(u"Button"_s);
        element->setHint(u"flat"_s, true);
        QCOMPARE(log.seenByFilter,
                 (QStringList { u"Element(type: Button)"_s, u"Element(type: Button hints: flat)"_s }));
    }

    void sendChangeEvent()
    {
        auto element = Element::create();
        ElementLog log(element.get());
        // The event type must lie in Qt's user range, between QEvent::User and QEvent::MaxUser.
        QVERIFY(ElementChangedEvent::s_type >= QEvent::User && ElementChangedEvent::s_type <= QEvent::MaxUser);
        // sendChangeEvent delivers only the event, with the given flags, and emits none of the
        // change signals.
        element->sendChangeEvent(Element::Change::Type | Element::Change::Attributes);
        QCOMPARE(log.log, QStringList { u"event:Type|Attributes"_s }); // and no signal
    }

    void hints()
    {
        auto element = Element::create();
        // Adding a hint appends without checking for duplicates, so "flat" ends up in the list
        // twice.
        element->setHint(u"flat"_s, true);
        element->setHint(u"flat"_s, true);
        QCOMPARE(element->hints(), (QStringList { u"flat"_s, u"flat"_s }));
        element->setHint(u"Flat"_s, true);
        // hasHint matches whole hints, ignoring case: "FLAT" matches "flat", while the prefix
        // "fla" does not.
        QVERIFY(element->hasHint(u"FLAT"_s));
        QVERIFY(!element->hasHint(u"fla"_s));

        // Removal takes exact matches only, all of them.
        element->setHint(u"flat"_s, false);
        // Removing "flat" drops both exact copies and keeps "Flat". A second removal then changes
        // nothing, yet hasHint still finds "Flat" regardless of case.
        QCOMPARE(element->hints(), QStringList { u"Flat"_s });
        element->setHint(u"flat"_s, false);
        QCOMPARE(element->hints(), QStringList { u"Flat"_s });
        QVERIFY(element->hasHint(u"flat"_s));
    }

    void attributes_data()
    {
        // hasAttribute needs the key in its exact case, whereas attribute() also matches keys that
        // differ only in case.
        QTest::addColumn<QVariantMap>("attributes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QVariant>("value");

        const QVariantMap position { { u"Position"_s, u"top"_s } };
        QTest::newRow("exact key") << position << u"Position"_s << true << QVariant(u"top"_s);
        QTest::newRow("key differing in case") << position << u"position"_s << false << QVariant(u"top"_s);
        QTest::newRow("unknown key") << position << u"side"_s << false << QVariant();
        // QVariantMap orders its keys by code point, so "Pos" (starting with 0x50) comes before
        // "pos" (0x70).
        const QVariantMap twoCases { { u"pos"_s, 2 }, { u"Pos"_s, 1 } };
        // A case-insensitive lookup returns the first match in key order. Here that is "Pos",
        // whose value is 1.
        QTest::newRow("first in key order") << twoCases << u"POS"_s << false << QVariant(1);
        // Even with an exact match present, attribute() returns the first case-insensitive match
        // in key order, so "pos" yields 1 and not 2.
        QTest::newRow("exact, yet first in key order") << twoCases << u"pos"_s << true << QVariant(1);
        // An empty map with an empty key gives no attribute and an invalid QVariant.
        QTest::newRow("empty map") << QVariantMap() << u""_s << false << QVariant();
    }

    void attributes()
    {
        QFETCH(QVariantMap, attributes);
        QFETCH(QString, key);
        QFETCH(bool, has);
        QFETCH(QVariant, value);

        auto element = Element::create();
        element->setAttributes(attributes);
        QCOMPARE(element->hasAttribute(key), has);
        QCOMPARE(element->attribute(key), value);
        QCOMPARE(element->attribute(key).isValid(), value.isValid());
    }

    // setAttribute replaces only a key in the same case. "Position" becomes a second entry next to
    // "position".
    void setAttributeReplaces()
    {
        auto element = Element::create();
        element->setAttribute(u"position"_s, u"top"_s);
        element->setAttribute(u"position"_s, 3);
        element->setAttribute(u"Position"_s, 4);
        QCOMPARE(element->attributes(), (QVariantMap { { u"position"_s, 3 }, { u"Position"_s, 4 } }));
    }

    void toString_data()
    {
        // The text form is "Element(" followed by only the non-empty fields, each shown as "name:
        // value" and separated by spaces. States are joined with '|', hints with ", ", and
        // attributes appear as {k: v, ...}.
        QTest::addColumn<std::shared_ptr<Element>>("element");
        QTest::addColumn<QString>("text");

        QTest::newRow("fresh") << Element::create() << u"Element()"_s;
        QTest::newRow("example") << buttonElement()
                                 << u"Element(type: Button id: ok states: Hovered|Pressed hints: flat, default "
                                    "attributes: {position: top})"_s;

        auto idOnly = Element::create();
        idOnly->setId(u"x"_s);
        idOnly->setColorSet(Element::ColorSet::Window);
        // The colour set never appears in the text, so an element with only an id set shows just
        // that id.
        QTest::newRow("id only; colour set not shown") << idOnly << u"Element(id: x)"_s;

        auto emptied = buttonElement();
        emptied->setStates({});
        emptied->setHints({});
        emptied->setAttributes({});
        // Clearing a field removes its part completely, leaving no empty label behind.
        QTest::newRow("emptied fields leave no part") << emptied << u"Element(type: Button id: ok)"_s;

        auto attributes = Element::create();
        attributes->setAttributes({ { u"b"_s, 2.5 }, { u"a"_s, true }, { u"c"_s, QVariant() } });
        attributes->setStates(Element::State::Highlighted);
        // Attributes are shown in key order, not in insertion order: 2.5 prints as 2.5, true as
        // true, and an invalid value as nothing after "c: ".
        QTest::newRow("attributes in key order")
            << attributes << u"Element(states: Highlighted attributes: {a: true, b: 2.5, c: })"_s;
    }

    void toString()
    {
        QFETCH(std::shared_ptr<Element>, element);
        QFETCH(QString, text);
        QCOMPARE(element->toString(), text);
    }

    void debugOperator()
    {
        auto element = Element::create();
        element->setType(u"Button"_s);
        QString out;
        // By default QDebug quotes the element's text and adds a space after each item. Under
        // noquote() the quotes go but the spaces remain.
        QDebug(&out) << element << 1;
        QCOMPARE(out, uR"x("Element(type: Button)" 1 )x"_s);
        out.clear();
        QDebug(&out).noquote() << element << 1;
        QCOMPARE(out, u"Element(type: Button) 1 "_s);
    }

    void cacheKey_data()
    {
        // Two actions modify two baseline elements, and equal states whether their cache keys must
        // match.
        QTest::addColumn<ElementAction>("changeFirst");
        QTest::addColumn<ElementAction>("changeSecond");
        QTest::addColumn<bool>("equal");

        const ElementAction none = [](Element&) {
        };
        QTest::newRow("same description") << none << none << true;
        // The colour set is left out of the key; the field changes checked below all alter it.
        QTest::newRow("colour set differs")
            << none << ElementAction([](Element& e) { e.setColorSet(Element::ColorSet::Tooltip); }) << true;
        QTest::newRow("type differs") << none << ElementAction([](Element& e) { e.setType(u"Label"_s); }) << false;
        QTest::newRow("type differs in case")
            << none << ElementAction([](Element& e) { e.setType(u"button"_s); }) << false;
        QTest::newRow("id differs") << none << ElementAction([](Element& e) { e.setId(u"no"_s); }) << false;
        QTest::newRow("states differ") << none << ElementAction([](Element& e) { e.setStates({}); }) << false;
        QTest::newRow("hint order differs")
            << none << ElementAction([](Element& e) { e.setHints({ u"default"_s, u"flat"_s }); }) << false;
        // Both rows join to "okflatdefault". Their keys must still differ, so the key cannot come
        // from fields simply concatenated.
        QTest::newRow("hint moved into the id") << ElementAction([](Element& e) {
            e.setId(u"okflat"_s);
            e.setHints({ u"default"_s });
        }) << ElementAction([](Element& e) {
            e.setId(u"ok"_s);
            e.setHints({ u"flatdefault"_s });
        }) << false;
        QTest::newRow("attribute value differs")
            << none << ElementAction([](Element& e) { e.setAttribute(u"position"_s, u"bottom"_s); }) << false;
        // Most elements carry no attributes: their keys are written apart.
        const auto plain = [](const ElementAction& then) {
            return ElementAction([=](Element& e) {
                e.cacheKey(7);
                e.setAttributes({});
                then(e);
            });
        };
        QTest::newRow("no attributes") << plain(none) << plain(none) << true;
        QTest::newRow("no attributes against some") << plain(none) << none << false;
        QTest::newRow("no attributes, type differs")
            << plain(none) << plain([](Element& e) { e.setType(u"Label"_s); }) << false;
        QTest::newRow("no attributes, states differ")
            << plain(none) << plain([](Element& e) { e.setStates({}); }) << false;
        QTest::newRow("no attributes, hint moved into the id") << plain([](Element& e) {
            e.setId(u"okflat"_s);
            e.setHints({ u"default"_s });
        }) << plain([](Element& e) {
            e.setId(u"ok"_s);
            e.setHints({ u"flatdefault"_s });
        }) << false;
        // The int 1 and the string "1" must give different keys, so the value's type counts and
        // not just its text.
        QTest::newRow("attribute value type differs")
            << ElementAction([](Element& e) { e.setAttribute(u"n"_s, 1); })
            << ElementAction([](Element& e) { e.setAttribute(u"n"_s, u"1"_s); }) << false;
        // Keys are written through one stream per thread: a longer one written
        // before leaves nothing behind.
        const auto afterLongerKey = [](char16_t fill) {
            return ElementAction([=](Element& e) {
                auto other = buttonElement();
                other->setAttribute(u"long"_s, QString(300, fill));
                other->cacheKey(7);
                e.cacheKey(7);
            });
        };
        QTest::newRow("after a longer key") << afterLongerKey(u'x') << afterLongerKey(u'y') << true;
        // QPointF does stream, so a change in y from 2 to 3 must reach the key.
        QTest::newRow("streamable value")
            << ElementAction([](Element& e) { e.setAttribute(u"p"_s, QPointF(1, 2)); })
            << ElementAction([](Element& e) { e.setAttribute(u"p"_s, QPointF(1, 3)); }) << false;

        // Opaque has a string converter but no stream operators, so only its converted text can
        // set these keys apart.
        const auto opaque = [](const QString& key, int value) {
            return ElementAction([=](Element& e) { e.setAttribute(key, QVariant::fromValue(Opaque { value })); });
        };
        QTest::newRow("unstreamable values differ") << opaque(u"o"_s, 1) << opaque(u"o"_s, 2) << false;
        QTest::newRow("unstreamable values equal") << opaque(u"o"_s, 1) << opaque(u"o"_s, 1) << true;
        const auto opaqueList = [](int value) {
            // The Opaque value sits after a plain string, so values nested inside lists count too,
            // and not just the first entry.
            return ElementAction([=](Element& e) {
                e.setAttribute(u"l"_s, QVariantList { u"x"_s, QVariant::fromValue(Opaque { value }) });
            });
        };
        QTest::newRow("unstreamable values in lists differ") << opaqueList(1) << opaqueList(2) << false;
        QTest::newRow("unstreamable values in lists equal") << opaqueList(1) << opaqueList(1) << true;
        const auto opaqueMap = [](int value) {
            return ElementAction([=](Element& e) {
                e.setAttribute(u"m"_s, QVariantMap { { u"k"_s, QVariant::fromValue(Opaque { value }) } });
            });
        };
        QTest::newRow("unstreamable values in maps differ") << opaqueMap(1) << opaqueMap(2) << false;
        // Values written after an unstreamable one still count.
        QTest::newRow("value after an unstreamable one") << ElementAction([](Element& e) {
            e.setAttribute(u"a"_s, QVariant::fromValue(Opaque { 1 }));
            e.setAttribute(u"b"_s, 1);
        }) << ElementAction([](Element& e) {
            e.setAttribute(u"a"_s, QVariant::fromValue(Opaque { 1 }));
            e.setAttribute(u"b"_s, 2);
        }) << false;
    }

    void cacheKey()
    {
        QFETCH(ElementAction, changeFirst);
        QFETCH(ElementAction, changeSecond);
        QFETCH(bool, equal);

        // Nothing may fall back on streaming what does not stream.
        QTest::failOnWarning(QRegularExpression(u"unable to save"_s));
        auto first = buttonElement();
        auto second = buttonElement();
        changeFirst(*first);
        changeSecond(*second);
        // Seeds 7 and 0 must give the same verdict, and repeated reads must return the same key.
        QCOMPARE(first->cacheKey(7) == second->cacheKey(7), equal);
        QCOMPARE(first->cacheKey(0) == second->cacheKey(0), equal);
        QCOMPARE(first->cacheKey(7), first->cacheKey(7));
    }

    void keyReadInsideFilter_data()
    {
        QTest::addColumn<ElementAction>("change");

        QTest::newRow("type") << ElementAction([](Element& e) { e.setType(u"Label"_s); });
        // Changes only the case of the type, which the key must still register.
        QTest::newRow("type in case only") << ElementAction([](Element& e) { e.setType(u"button"_s); });
        QTest::newRow("id") << ElementAction([](Element& e) { e.setId(u"cancel"_s); });
        QTest::newRow("states") << ElementAction([](Element& e) { e.setStates(Element::State::Checked); });
        QTest::newRow("hints") << ElementAction([](Element& e) { e.setHints({ u"default"_s, u"flat"_s }); });
        QTest::newRow("hint added") << ElementAction([](Element& e) { e.setHint(u"round"_s, true); });
        QTest::newRow("hint removed") << ElementAction([](Element& e) { e.setHint(u"flat"_s, false); });
        QTest::newRow("attributes") << ElementAction([](Element& e) { e.setAttributes({ { u"side"_s, 2 } }); });
        QTest::newRow("attribute") << ElementAction([](Element& e) { e.setAttribute(u"position"_s, u"left"_s); });
    }

    // Owners re-query from inside their filter of the change event: the key
    // they read there must already describe the element as changed, however
    // often it was read before.
    void keyReadInsideFilter()
    {
        QFETCH(ElementAction, change);

        auto element = buttonElement();
        // Reads the key twice under seed 7 and once under seed 3 before the change, so that any
        // value kept from those reads exists when the change happens.
        const size_t before = element->cacheKey(7);
        QCOMPARE(element->cacheKey(7), before);
        // A baseline read earlier and a brand-new baseline have the same seed-3 key, so the key
        // depends only on content and seed.
        QCOMPARE(element->cacheKey(3), buttonElement()->cacheKey(3));
        ElementLog log(element.get());
        change(*element);

        auto expected = buttonElement();
        change(*expected);
        // Exactly one event must be filtered. The key read inside it must equal the key of an
        // element changed the same way that was never read before.
        QCOMPARE(log.keysSeenByFilter, QList<size_t> { expected->cacheKey(7) });
        QVERIFY(log.keysSeenByFilter.first() != before);
        QCOMPARE(element->cacheKey(7), expected->cacheKey(7));
        // Once the change is done, both seeds agree with the element that was never read before,
        // so no earlier read lingers under either seed.
        QCOMPARE(element->cacheKey(3), expected->cacheKey(3));
    }

    // A colour set change leaves an already computed key untouched.
    void keyKeptAcrossColorSet()
    {
        auto element = buttonElement();
        const size_t before = element->cacheKey(7);
        element->setColorSet(Element::ColorSet::Tooltip);
        QCOMPARE(element->cacheKey(7), before);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because tst_Element
// declares Q_OBJECT inside this .cpp.
QTEST_GUILESS_MAIN(tst_Element)
#include "tst_element.moc"
