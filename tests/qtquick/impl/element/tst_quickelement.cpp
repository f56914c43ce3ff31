/*
 * Exercises the QuickElement that QML items get through Quilt.Element. It checks how hint entries
 * and hint flags combine into active hints, how attribute entries and states fold into the
 * Quilt::Element, and when a style query runs. Most slots build a small QML document through
 * createObject on the shared m_engine; others attach an element to a bare QObject and call
 * componentComplete by hand. Each then reads the outcome through activeHints, element() and
 * query(). Steps read Quilt::elementQueriesExecuted before and after to count the queries they
 * ran, and the width helper shows which Css rules matched.
 */
#include <QGuiApplication>
#include <QPointer>
#include <QQmlListReference>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "elementquery.h"
#include "elementquery_p.h"
#include "platformplugin.h"
#include "quickelement.h"
#include "quickstyle.h"
#include "quicktestfixture.h"
#include "styleregistry.h"
#include "viewattachments.h"

using namespace Quilt::Quick;
using QuiltQuickTest::attached;
using QuiltQuickTest::createObject;
using State = Quilt::Element::State;

namespace
{
// Each rule sets its own number, so one layout read tells which selectors matched: 10 for a plain
// Button, 20 with the flat hint, 30 when the display attribute is icon, 99 for type Other. Height
// 5, spacing 2 and left padding 7 mark the colorSet attribute, a Frame ancestor and an inactive
// ancestor.
const QByteArray Css = R"(
Button { width: 10px; }
Button.flat { width: 20px; }
Button[display=icon] { width: 30px; }
Button[colorSet=view] { height: 5px; }
Frame Button { spacing: 2px; }
.inactive Button { padding-left: 7px; }
Other { width: 99px; }
)";
} // namespace

// QTest runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the slot of the same name.
class tst_QuickElement : public QObject
{
    Q_OBJECT

private:
    QuickElement* elementOf(QObject* object) { return attached<QuickElement>(object); }
    // Returns the matched layout width, or -1 when the element has no query yet, the query matched
    // nothing, or the matched rules set no layout; -1 never equals an expected width, so those
    // cases fail the comparisons.
    double width(QuickElement* element)
    {
        auto* query = element->query();
        if (!query || !query->hasMatches() || !query->properties()->layout()) {
            return -1;
        }
        // A layout can exist without a width, as when only the colorSet rule's height matched;
        // that also reads as -1.
        return query->properties()->layout()->width().value_or(-1);
    }

    // One engine serves every slot, and hintLookup also runs its garbage collector and deferred
    // deletions.
    QQmlEngine m_engine;

private Q_SLOTS:
    void hints_data();
    void hints();
    void hintFlagsFollowBindings();
    void hintFlagsOfManyElements();
    void attributes_data();
    void attributes();
    void states();
    void stateProperties();
    void setActiveStates();
    void listOperations();
    void hintLookup();
    void noQueryBeforeCompletion();
    void completionRunsOneQuery();
    void queryAheadStandsAtCompletion_data();
    void queryAheadStandsAtCompletion();
    void firstReadSeesValues_data();
    void firstReadSeesValues();
    void documentSettingOnlyTypeIsQueried();
    void childrenRequeryBeforeSetterReturns();
    void outsideCodeAppendsAttribute();
    void buttonGivesHintAndAttribute_data();
    void buttonGivesHintAndAttribute();
    void buttonFollowed();
    void scriptObjectAttributes();
    void rootHasNoParentElement();
    void chainStartsAtWindowElement();
    void unknownStyleIdFallsBack();
    void defaultStyleChange();
    void parentElementDestroyed();
    void itemTreeDestroyed();
    void detachedItemAsksOnReturn();
    void viewAttachments();
};

// Each row gives the ElementHint entries (written with the short tag H, which hints() expands), an
// optional hintFlags map, the hints expected active in order, and the width those hints select
// from Css.
void tst_QuickElement::hints_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<double>("width");

    // With no entries or flags no hint is active, so only the plain Button rule applies: width 10.
    QTest::newRow("none") << QByteArray() << QByteArray() << QStringList() << 10.0;
    // A later entry with when false removes an earlier active entry of the same name: x goes and
    // only y stays, and neither name has a rule, so width stays 10.
    QTest::newRow("x y x(false)") << QByteArray(R"(H { name: "x" }, H { name: "y" }, H { name: "x"; when: false })")
                                  << QByteArray() << QStringList { "y" } << 10.0;
    // Active names follow the order in which they were last switched on: x, removed by the third
    // entry, comes back after y with the fourth.
    QTest::newRow("fourth x comes back after y")
        << QByteArray(R"(H { name: "x" }, H { name: "y" }, H { name: "x"; when: false }, H { name: "x" })")
        << QByteArray() << QStringList { "y", "x" } << 10.0;
    // An inactive entry before an active one of the same name has nothing to remove, so flat ends
    // active and width is 20.
    QTest::newRow("off before on") << QByteArray(R"(H { name: "flat"; when: false }, H { name: "flat" })")
                                   << QByteArray() << QStringList { "flat" } << 20.0;
    // Two active entries of one name both appear; the flat rule still gives 20.
    QTest::newRow("duplicates kept") << QByteArray(R"(H { name: "flat" }, H { name: "flat" })") << QByteArray()
                                     << QStringList { "flat", "flat" } << 20.0;

    // Flags: in the map's order, before the entries.
    QTest::newRow("flags on and off") << QByteArray() << QByteArray(R"({ "flat": true, "x": false })")
                                      << QStringList { "flat" } << 20.0;
    // Flag values count by their truth: 1 switches flat on, while an empty string and null leave x
    // and y off.
    QTest::newRow("flags truthy") << QByteArray() << QByteArray(R"({ "flat": 1, "x": "", "y": null })")
                                  << QStringList { "flat" } << 20.0;
    // The entry comes after the flag and wins: when false removes the flat the flag turned on, so
    // width falls back to 10.
    QTest::newRow("entry switches a flag off") << QByteArray(R"(H { name: "flat"; when: false })")
                                               << QByteArray(R"({ "flat": true })") << QStringList() << 10.0;
    // Unlike two entries, an active entry for a name the flag already turned on adds no second
    // copy.
    QTest::newRow("entry switches a flag on, once")
        << QByteArray(R"(H { name: "flat" })") << QByteArray(R"({ "flat": true })") << QStringList { "flat" } << 20.0;
    // Flag names come first and entries after them, giving x before flat.
    QTest::newRow("entry and flag of other names")
        << QByteArray(R"(H { name: "flat" })") << QByteArray(R"({ "x": true })") << QStringList { "x", "flat" } << 20.0;
}

void tst_QuickElement::hints()
{
    QFETCH(QByteArray, entries);
    QFETCH(QByteArray, flags);
    QFETCH(QStringList, expected);
    QFETCH(double, width);

    // Builds for example Item { Quilt.Element.type: "Button"; Quilt.Element.hintFlags: ({ "flat":
    // true }); Quilt.Element.hints: [ ... ] }. The parentheses make QML read the braces as an
    // object literal, not a block.
    QByteArray body = "Item { Quilt.Element.type: \"Button\"";
    if (!flags.isEmpty()) {
        body += "; Quilt.Element.hintFlags: (" + flags + ")";
    }
    if (!entries.isEmpty()) {
        body += "; Quilt.Element.hints: [" + entries + "]";
    }
    body += " }";
    // H is only a short tag in the data rows; here it becomes the real type name.
    body.replace("H {", "Quilt.ElementHint {");
    auto object = createObject(&m_engine, body);
    QVERIFY(object);
    QuickElement* element = elementOf(object.get());
    QVERIFY(element);
    // The attached element's list and the underlying Quilt::Element must agree on both the names
    // and their order.
    QCOMPARE(element->activeHints(), expected);
    QCOMPARE(element->element()->hints(), expected);
    QCOMPARE(this->width(element), width);
}

void tst_QuickElement::hintFlagsFollowBindings()
{
    auto object = createObject(&m_engine, R"(
Item {
    property bool flat: false
    Quilt.Element.type: "Button"
    Quilt.Element.hintFlags: ({ "flat": flat, "changed": false })
    function find(name) { return Quilt.Element.hint(name) }
})");
    QuickElement* element = elementOf(object.get());
    // flat starts false, so only the plain rule applies.
    QCOMPARE(width(element), 10.0);
    // Writing the property re-evaluates the bound map, and the element queries again, giving 20.
    object->setProperty("flat", true);
    QCOMPARE(element->activeHints(), QStringList { "flat" });
    QCOMPARE(width(element), 20.0);

    // Looked up, a flag becomes an entry that outside code switches; the
    // flag's own value no longer counts.
    const auto find = [&](const char* name) {
        QVariant found;
        [&] {
            QVERIFY(
                QMetaObject::invokeMethod(object.get(), "find", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, name)));
        }();
        return found.value<QObject*>();
    };
    // Looking up a flag name yields an entry whose when starts as the flag's value, false here.
    QObject* changed = find("changed");
    QVERIFY(changed);
    QCOMPARE(changed->property("when").toBool(), false);
    // A second lookup returns the same object, and an unknown name gives null rather than a new
    // entry.
    QCOMPARE(find("changed"), changed);
    QVERIFY(!find("missing"));
    // Switching the entry on adds changed after flat.
    changed->setProperty("when", true);
    QCOMPARE(element->activeHints(), (QStringList { "flat", "changed" }));
    // Once flat has an entry, its when false removes it, and toggling the flat property off and on
    // below no longer brings it back: only changed stays, and width falls to 10.
    QObject* flat = find("flat");
    QCOMPARE(flat->property("when").toBool(), true);
    flat->setProperty("when", false);
    object->setProperty("flat", false);
    object->setProperty("flat", true);
    QCOMPARE(element->activeHints(), QStringList { "changed" });
    QCOMPARE(width(element), 10.0);
}

// Elements whose flags read alike share them: a change of one element's
// flags, and more combinations than are looked up, leave the others' alone.
void tst_QuickElement::hintFlagsOfManyElements()
{
    // Items 0 to 9 use a map of flat and x, so their maps read alike except for the one whose
    // index equals flat; items 10 to 19 each add their own f<index> name. Setting flat therefore
    // changes only one or two elements' maps.
    auto object = createObject(&m_engine, R"(
Item {
    property int flat: -1
    Repeater {
        model: 20
        Item {
            Quilt.Element.type: "Button"
            Quilt.Element.hintFlags: index < 10 ? ({ "flat": flat === index, "x": false })
                                                : ({ ["f" + index]: true, "flat": flat === index })
        }
    }
})");
    QVERIFY(object);
    QList<QQuickItem*> items = qobject_cast<QQuickItem*>(object.get())->childItems();
    // childItems also holds the Repeater itself, which is dropped before counting the twenty
    // delegates.
    items.removeIf([](QQuickItem* item) { return item->inherits("QQuickRepeater"); });
    QCOMPARE(items.size(), 20);
    // For index 12 with flat 12 the expected list is f12 then flat, the order in which that map
    // names them; for index 4 with flat 3 it is empty.
    const auto expected = [](int index, int flat) {
        QStringList hints;
        if (index >= 10) {
            hints.append(QStringLiteral("f%1").arg(index));
        }
        if (index == flat) {
            hints.append(QStringLiteral("flat"));
        }
        return hints;
    };
    // 3 comes back after 15, so a combination seen before must still give each element its own
    // hints.
    for (int flat : { -1, 3, 15, 3 }) {
        object->setProperty("flat", flat);
        for (int i = 0; i < items.size(); ++i) {
            QuickElement* element = elementOf(items.at(i));
            QVERIFY(element);
            QCOMPARE(element->activeHints(), expected(i, flat));
        }
    }
    // Looking up x on item 4 gives that element its own entry; switching it on must not reach item
    // 5, whose map read the same.
    QObject* changed = elementOf(items.at(4))->hint(QStringLiteral("x"));
    QVERIFY(changed);
    changed->setProperty("when", true);
    QCOMPARE(elementOf(items.at(4))->activeHints(), QStringList { "x" });
    QCOMPARE(elementOf(items.at(5))->activeHints(), QStringList());
}

// Rows give ElementAttribute entries, written with the short tag A, and the map expected; width is
// 30 only when display ends as icon, otherwise 10.
void tst_QuickElement::attributes_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QVariantMap>("expected");

    // A later entry of the same name overrides the earlier value.
    QTest::newRow("later wins") << QByteArray(
        R"(A { name: "display"; value: "text" }, A { name: "display"; value: "icon" })")
                                << QVariantMap { { "display", "icon" } };
    // A later inactive entry removes the name instead of falling back to the earlier value.
    QTest::newRow("later inactive removes")
        << QByteArray(R"(A { name: "display"; value: "icon" }, A { name: "display"; value: "text"; when: false })")
        << QVariantMap {};
    // An entry without a value also removes the name; size 3 stays but matches no rule, so width
    // is 10.
    QTest::newRow("later invalid removes")
        << QByteArray(R"(A { name: "display"; value: "icon" }, A { name: "display" }, A { name: "size"; value: 3 })")
        << QVariantMap { { "size", 3 } };
    QTest::newRow("inactive then active")
        << QByteArray(R"(A { name: "display"; value: "x"; when: false }, A { name: "display"; value: "icon" })")
        << QVariantMap { { "display", "icon" } };
}

void tst_QuickElement::attributes()
{
    QFETCH(QByteArray, entries);
    QFETCH(QVariantMap, expected);

    // Builds for example Item { Quilt.Element.type: "Button"; Quilt.Element.attributes: [
    // Quilt.ElementAttribute { ... } ] }.
    QByteArray body = "Item { Quilt.Element.type: \"Button\"; Quilt.Element.attributes: [" + entries + "] }";
    body.replace("A {", "Quilt.ElementAttribute {");
    auto object = createObject(&m_engine, body);
    QVERIFY(object);
    QuickElement* element = elementOf(object.get());
    QCOMPARE(element->element()->attributes(), expected);
    // The attribute selector matches only display=icon, giving 30; every other map leaves the
    // plain 10.
    QCOMPARE(width(element), expected.value("display") == "icon" ? 30.0 : 10.0);
}

void tst_QuickElement::states()
{
    auto object = createObject(&m_engine, R"(
Item {
    property bool on: true
    Quilt.Element.type: "Button"
    Quilt.Element.states.enabled: on
    Quilt.Element.states.hovered: !on
})");
    QVERIFY(object);
    QuickElement* element = elementOf(object.get());
    StatesGroup* states = element->states();
    // With enabled true and hovered false no flag is set, because enabled shows as the absence of
    // Disabled.
    QCOMPARE(states->activeStates(), Quilt::Element::States());
    QVERIFY(states->enabled());

    QSignalSpy enabled(states, &StatesGroup::enabledChanged);
    QSignalSpy hovered(states, &StatesGroup::hoveredChanged);
    QSignalSpy active(states, &StatesGroup::activeStatesChanged);
    // One write flips two bound states: each property sends its own change signal, and
    // activeStatesChanged comes once per flip, hence two.
    object->setProperty("on", false);
    QCOMPARE(states->activeStates(), State::Disabled | State::Hovered);
    // The flags also compare as a plain number; the reader below shows that Disabled alone reads
    // 0x20.
    QCOMPARE(int(states->activeStates()), 0x21);
    QCOMPARE(element->element()->states(), State::Disabled | State::Hovered);
    QCOMPARE(enabled.size(), 1);
    QCOMPARE(hovered.size(), 1);
    QCOMPARE(active.size(), 2);

    // The same value again changes nothing.
    states->setEnabled(false);
    // setEnabled(false) while already disabled emitted no signal.
    QCOMPARE(enabled.size(), 1);
    QCOMPARE(active.size(), 2);

    // From QML the flags read as a number.
    auto reader = createObject(&m_engine, R"(
Item {
    Quilt.Element.states.enabled: false
    property int flags: Quilt.Element.states.activeStates
    property bool disabled: (Quilt.Element.states.activeStates & Quilt.ColorSet.Disabled) !== 0
})");
    QVERIFY(reader);
    QCOMPARE(reader->property("flags").toInt(), 0x20);
    QVERIFY(reader->property("disabled").toBool());
}

void tst_QuickElement::stateProperties()
{
    // hovered:missing names no property of the item and unknown names no state. Each is warned
    // about and skipped, and QTest fails the slot if either expected warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no state from \"hovered:missing\""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no state from \"unknown\""));
    // Each word is state or state:property; a bare word such as enabled follows the item's
    // property of that name. Checked comes from its own binding, not from this list.
    auto object = createObject(&m_engine, R"(
Item {
    property bool down: true
    property bool current: false
    property int level: 0
    Quilt.Element.type: "Button"
    Quilt.Element.stateProperties: "pressed:down enabled hovered:missing unknown highlighted:current visualFocus:level"
    Quilt.Element.states.checked: current
})");
    QVERIFY(object);
    QuickElement* element = elementOf(object.get());
    // down is true, current false, level 0 and the item enabled, so only Pressed is set.
    QCOMPARE(element->element()->states(), State::Pressed);

    // A change of one property re-queries once, and leaves the states that
    // bindings give alone.
    const quint64 before = Quilt::elementQueriesExecuted();
    object->setProperty("current", true);
    QCOMPARE(element->element()->states(), State::Pressed | State::Highlighted | State::Checked);
    object->setProperty("down", false);
    // Disabling the item sets Disabled through the bare enabled word, and the states group's
    // enabled follows.
    qobject_cast<QQuickItem*>(object.get())->setEnabled(false);
    QCOMPARE(element->element()->states(), State::Disabled | State::Highlighted | State::Checked);
    QCOMPARE(element->states()->enabled(), false);
    QCOMPARE(Quilt::elementQueriesExecuted() - before, quint64(4));

    // A property of another type counts as its truth value.
    object->setProperty("level", 2);
    QCOMPARE(element->element()->states(), State::Disabled | State::Highlighted | State::Checked | State::VisualFocus);
    object->setProperty("level", 0);
    QCOMPARE(element->element()->states(), State::Disabled | State::Highlighted | State::Checked);
}

void tst_QuickElement::setActiveStates()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    QuickElement* element = elementOf(object.get());
    StatesGroup* states = element->states();
    QSignalSpy hovered(states, &StatesGroup::hoveredChanged);
    QSignalSpy enabled(states, &StatesGroup::enabledChanged);
    QSignalSpy updated(element, &QuickElement::updated);

    // Setting flags directly updates the states group: Hovered on then off gives two
    // hoveredChanged, enabled stays true so there is no enabledChanged, and each call emits
    // updated once.
    element->setActiveStates(State::Hovered);
    QVERIFY(states->hovered());
    element->setActiveStates(State::None);
    QVERIFY(!states->hovered());
    QCOMPARE(hovered.size(), 2);
    QCOMPARE(enabled.size(), 0);
    QCOMPARE(updated.size(), 2);

    // Enabled is announced after the others.
    QStringList order;
    // Each connection records its signal's name. The comparison below then shows enabledChanged
    // arriving after pressedChanged, whatever order the states were named in.
    for (auto signal : { &StatesGroup::hoveredChanged, &StatesGroup::enabledChanged, &StatesGroup::pressedChanged }) {
        connect(states, signal, this, [&order, signal, states] {
            order << (signal == &StatesGroup::hoveredChanged       ? "hovered"
                          : signal == &StatesGroup::enabledChanged ? "enabled"
                                                                   : "pressed");
            Q_UNUSED(states);
        });
    }
    element->setActiveStates(State::Disabled | State::Hovered | State::Pressed);
    QCOMPARE(order, (QStringList { "hovered", "pressed", "enabled" }));
}

void tst_QuickElement::listOperations()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    Quilt.Element.hints: [ Quilt.ElementHint { name: "flat" } ]
})");
    QuickElement* element = elementOf(object.get());
    QCOMPARE(width(element), 20.0);
    // The attached hints property is driven as a QML list, through the append, clear, replace and
    // removeLast that outside code would use.
    QQmlListReference hints(element, "hints");
    QVERIFY(hints.isValid());
    QSignalSpy changed(element, &QuickElement::hintsChanged);
    QSignalSpy updated(element, &QuickElement::updated);

    // A null entry is ignored.
    hints.append(nullptr);
    // Appending null left the count at 1.
    QCOMPARE(hints.count(), 1);

    // Clearing empties the active hints and re-queries.
    hints.clear();
    QCOMPARE(hints.count(), 0);
    QCOMPARE(element->activeHints(), QStringList());
    QCOMPARE(width(element), 10.0);
    // Only at least one of each signal is required here.
    QVERIFY(updated.size() >= 1);
    QVERIFY(changed.size() >= 1);

    // Removing from an empty list keeps it empty.
    hints.removeLast();
    // removeLast on an empty list neither fails nor leaves a negative count.
    QCOMPARE(hints.count(), 0);

    // Both entries live on the stack; the one still in the list is removed before the function
    // ends.
    ElementHint first;
    first.setName("x");
    ElementHint second;
    second.setName("y");
    hints.append(&first);
    QCOMPARE(element->activeHints(), QStringList { "x" });
    // replace swaps the entry in place, so the list holds only y.
    hints.replace(0, &second);
    QCOMPARE(element->activeHints(), QStringList { "y" });
    // The replacement counts, its predecessor no longer does.
    second.setName("flat");
    // Renaming the replacement to flat re-queries, giving 20, while renaming the replaced x to z
    // below has no effect.
    QCOMPARE(width(element), 20.0);
    first.setName("z");
    QCOMPARE(element->activeHints(), QStringList { "flat" });
    hints.removeLast();
    QCOMPARE(element->activeHints(), QStringList());
}

void tst_QuickElement::hintLookup()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    Quilt.Element.hints: [ Quilt.ElementHint { name: "changed"; when: false }, Quilt.ElementHint { name: "flat"; when: false } ]
    property QtObject found: Quilt.Element.hint("flat")
    property QtObject missing: Quilt.Element.hint("Flat")
    function find(name) { return Quilt.Element.hint(name) }
})");
    QuickElement* element = elementOf(object.get());
    // hint() matches names exactly: Flat with a capital finds nothing.
    QVERIFY(object->property("found").value<QObject*>());
    QVERIFY(!object->property("missing").value<QObject*>());
    // Both entries start inactive, so width is 10 until the found entry is switched on.
    QCOMPARE(width(element), 10.0);
    object->property("found").value<QObject*>()->setProperty("when", true);
    QCOMPARE(element->activeHints(), QStringList { "flat" });
    QCOMPARE(width(element), 20.0);

    // An entry that outside code added without a parent stays the caller's
    // after script has seen it.
    QPointer<ElementHint> loose = new ElementHint;
    loose->setName("loose");
    QQmlListReference(element, "hints").append(loose);
    QVariant seen;
    QVERIFY(QMetaObject::invokeMethod(object.get(), "find", Q_RETURN_ARG(QVariant, seen), Q_ARG(QVariant, "loose")));
    QCOMPARE(seen.value<QObject*>(), loose.data());
    seen.clear();
    // Drops the script's reference, collects, and runs pending deferred deletes; the caller's
    // entry must survive both.
    m_engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(loose);
    // Taken out of the list before deletion, so the element keeps no pointer to it.
    QQmlListReference(element, "hints").removeLast();
    delete loose;
}

void tst_QuickElement::noQueryBeforeCompletion()
{
    // The element sits on a plain QObject, so nothing completes it until componentComplete is
    // called by hand.
    QObject attachee;
    auto* element = attached<QuickElement>(&attachee, true);
    QVERIFY(element);
    QQmlListReference hints(element, "hints");
    ElementHint hint;
    hint.setName("flat");
    hints.append(&hint);
    element->setType("Button");
    element->states()->setHovered(true);
    // Before completion, a hint, a type and a state change run no query and activate no hint.
    QVERIFY(!element->query());
    QCOMPARE(element->activeHints(), QStringList());

    // Completion runs the query and turns on the flat entry collected earlier: width 20.
    element->componentComplete();
    QVERIFY(element->query());
    QCOMPARE(element->activeHints(), QStringList { "flat" });
    QCOMPARE(width(element), 20.0);
}

void tst_QuickElement::completionRunsOneQuery()
{
    // Hints and attributes collected at completion are asked about together:
    // each of them must not run a query of its own before the last arrives.
    QObject attachee;
    auto* element = attached<QuickElement>(&attachee, true);
    QVERIFY(element);
    ElementHint hint;
    hint.setName("flat");
    QQmlListReference(element, "hints").append(&hint);
    ElementAttribute attribute;
    attribute.setName("display");
    attribute.setValue("icon");
    QQmlListReference(element, "attributes").append(&attribute);
    element->setType("Button");

    // Exactly one query covers the hint, the attribute and the type set before completion; display
    // icon gives 30.
    const quint64 before = Quilt::elementQueriesExecuted();
    element->componentComplete();
    QCOMPARE(Quilt::elementQueriesExecuted() - before, quint64(1));
    QCOMPARE(element->activeHints(), QStringList { "flat" });
    QCOMPARE(element->element()->attributes(), (QVariantMap { { "display", "icon" } }));
    QCOMPARE(width(element), 30.0);

    // After completion every change is asked about again, at once.
    const quint64 completed = Quilt::elementQueriesExecuted();
    // Changing display to text leaves flat, for 20; switching the hint off then leaves the plain
    // 10, with one query each.
    attribute.setValue("text");
    QCOMPARE(Quilt::elementQueriesExecuted() - completed, quint64(1));
    QCOMPARE(width(element), 20.0);
    hint.setWhen(false);
    QCOMPARE(Quilt::elementQueriesExecuted() - completed, quint64(2));
    QCOMPARE(width(element), 10.0);
}

// Each row names the change made between queryAhead and completion, the queries completion then
// runs, and the resulting width. Only the unchanged row lets the early answer stand, with zero
// queries.
void tst_QuickElement::queryAheadStandsAtCompletion_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<quint64>("queries");
    QTest::addColumn<double>("width");

    QTest::newRow("nothing changed") << QString() << quint64(0) << 10.0;
    // Other has its own rule: 99.
    QTest::newRow("type") << QStringLiteral("type") << quint64(1) << 99.0;
    QTest::newRow("hint") << QStringLiteral("hint") << quint64(1) << 20.0;
    QTest::newRow("attribute") << QStringLiteral("attribute") << quint64(1) << 30.0;
    // A parent change also forces a query, even though the chain and so the width stay as before.
    QTest::newRow("parent") << QStringLiteral("parent") << quint64(1) << 10.0;
}

// A query ahead of completion answers completion too, unless its element,
// the chain above it or its style changed in between.
void tst_QuickElement::queryAheadStandsAtCompletion()
{
    QFETCH(QString, change);
    QFETCH(quint64, queries);
    QFETCH(double, width);

    QObject attachee;
    auto* element = attached<QuickElement>(&attachee, true);
    QVERIFY(element);
    element->setType("Button");
    // queryAhead runs a query before completion, seen at once as width 10.
    element->queryAhead();
    QVERIFY(element->query());
    QCOMPARE(this->width(element), 10.0);

    // Declared outside the branches, so whichever one is appended is still alive for the
    // comparisons below.
    ElementHint hint;
    ElementAttribute attribute;
    if (change == u"type") {
        element->setType("Other");
    } else if (change == u"hint") {
        hint.setName("flat");
        QQmlListReference(element, "hints").append(&hint);
    } else if (change == u"attribute") {
        attribute.setName("display");
        attribute.setValue("icon");
        QQmlListReference(element, "attributes").append(&attribute);
    } else if (change == u"parent") {
        element->attachedParentChange(nullptr, nullptr);
    }

    const quint64 before = Quilt::elementQueriesExecuted();
    element->componentComplete();
    QCOMPARE(Quilt::elementQueriesExecuted() - before, queries);
    QCOMPARE(this->width(element), width);
    // A style follows the answer that stood.
    auto* style = attached<QuickStyle>(&attachee);
    QVERIFY(style);
    QCOMPARE(style->query(), element->query());

    // From then on every change is asked about again.
    const quint64 completed = Quilt::elementQueriesExecuted();
    // In the type row the type is already Other, so Button is a change and both writes query: 2.
    // Otherwise the type is Button, and only the write of Other queries: 1.
    element->setType("Button");
    element->setType("Other");
    QCOMPARE(Quilt::elementQueriesExecuted() - completed, quint64(change == u"type" ? 2 : 1));
    QCOMPARE(this->width(element), 99.0);
}

void tst_QuickElement::firstReadSeesValues_data()
{
    // seen lists every value the w binding took, in order.
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QVariantList>("seen");

    QTest::newRow("type") << QByteArray() << QVariantList { 10.0 };
    // root.flag is true at creation, so flat is active on the first read: 20.
    QTest::newRow("bound hint") << QByteArray(
        R"(Quilt.Element.hints: Quilt.ElementHint { name: "flat"; when: root.flag })")
                                << QVariantList { 20.0 };
    QTest::newRow("attribute") << QByteArray(
        R"(Quilt.Element.attributes: Quilt.ElementAttribute { name: "display"; value: "icon" })")
                               << QVariantList { 30.0 };
    // Completion still announces what changed after the first read.
    QTest::newRow("hint dropped at completion")
        << QByteArray(R"(Quilt.Element.hints: Quilt.ElementHint { name: "flat"; when: root.flag }
                         Component.onCompleted: flag = false)")
        << QVariantList { 20.0, 10.0 };
}

// A binding that reads the style while the document is still being built
// gets the values on its first run, not undefined and then the values.
void tst_QuickElement::firstReadSeesValues()
{
    QFETCH(QByteArray, description);
    QFETCH(QVariantList, seen);

    auto object = createObject(&m_engine,
                               "Item {\n id: root\n property var seen: []\n property bool flag: true\n"
                               " Quilt.Element.type: \"Button\"\n"
                                   + description
                                   + "\n property real w: Quilt.Style.properties.layout.width ?? -1\n"
                                     " onWChanged: seen.push(w)\n}\n");
    QVERIFY(object);
    QCOMPARE(object->property("seen").toList(), seen);
    // The last recorded value matches what the element reports now.
    QCOMPARE(width(elementOf(object.get())), seen.last().toDouble());
}

void tst_QuickElement::documentSettingOnlyTypeIsQueried()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    QuickElement* element = elementOf(object.get());
    // The document completes the element itself, and type alone is enough for a query and the
    // Button match.
    QVERIFY(element->isCompleted());
    QVERIFY(element->query());
    QCOMPARE(width(element), 10.0);
    // A match gives the item its Style.
    QVERIFY(attached<QuickStyle>(object.get()));
}

void tst_QuickElement::childrenRequeryBeforeSetterReturns()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Other"
    Item {
        objectName: "child"
        Item { objectName: "grandchild"; Quilt.Element.type: "Button" }
        Quilt.Element.type: "Button"
    }
})");
    QuickElement* root = elementOf(object.get());
    auto* childItem = object->findChild<QObject*>("child");
    auto* grandchildItem = object->findChild<QObject*>("grandchild");
    QuickElement* child = elementOf(childItem);
    QuickElement* grandchild = elementOf(grandchildItem);
    QCOMPARE(child->parentElement(), root);
    QCOMPARE(grandchild->parentElement(), child);
    // The grandchild's chain holds root, child and itself: 3.
    QCOMPARE(grandchild->query()->elements().size(), 3);
    // The root is Other, so the Frame Button spacing does not match yet.
    QCOMPARE(child->query()->properties()->layout()->spacing(), std::nullopt);

    QStringList seen;
    QObject context;
    // context owns both connections and is destroyed before object, so the connections end before
    // child and grandchild do.
    connect(child, &QuickElement::updated, &context, [&] { seen << child->query()->elements().first()->type(); });
    connect(grandchild, &QuickElement::updated, &context,
            [&] { seen << grandchild->query()->elements().first()->type(); });
    // By the time setType returns, child and grandchild have each re-queried and see Frame at the
    // head of their chains; the child then matches Frame Button with spacing 2.
    root->setType("Frame");
    QCOMPARE(seen, (QStringList { "Frame", "Frame" }));
    QCOMPARE(child->query()->properties()->layout()->spacing(), 2.0);
}

void tst_QuickElement::outsideCodeAppendsAttribute()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    auto* element = attached<QuickElement>(object.get(), true);
    // Parented to the element, so QObject ownership deletes it with the element.
    auto* attribute = new ElementAttribute(element);
    attribute->setName("colorSet");
    attribute->setValue("view");
    QQmlListReference attributes(element, "attributes");
    // append reports whether the list took the entry.
    QVERIFY(attributes.append(attribute));
    // componentComplete is called again on the already completed element; afterwards colorSet view
    // counts, giving height 5.
    element->componentComplete();
    QCOMPARE(element->element()->attributes(), (QVariantMap { { "colorSet", "view" } }));
    QCOMPARE(element->query()->properties()->layout()->height(), 5.0);

    // Later changes count once the element is complete.
    attribute->setValue("window");
    // window matches no rule, so height becomes unset.
    QCOMPARE(element->query()->properties()->layout()->height(), std::nullopt);
}

void tst_QuickElement::buttonGivesHintAndAttribute_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<double>("width");

    // A button left at its default display gives text-beside-icon.
    const QVariantMap beside { { "display", "text-beside-icon" } };
    QTest::newRow("plain") << QByteArray() << QStringList() << beside << 10.0;
    // An icon given by name or by source adds the with-icon hint; it has no rule, so width stays
    // 10.
    QTest::newRow("icon name") << QByteArray(R"(icon.name: "open")") << QStringList { "with-icon" } << beside << 10.0;
    QTest::newRow("icon source") << QByteArray(R"(icon.source: "open.png")") << QStringList { "with-icon" } << beside
                                 << 10.0;
    // Hints the button gives come after the flags: flat then with-icon, and flat gives 20.
    QTest::newRow("after the flags") << QByteArray(R"(icon.name: "open"; Quilt.Element.hintFlags: ({ "flat": true }))")
                                     << QStringList { "flat", "with-icon" } << beside << 20.0;
    // An explicit with-icon entry with when false removes the one the button gives.
    QTest::newRow("entry wins") << QByteArray(
        R"(icon.name: "open"; Quilt.Element.hints: H { name: "with-icon"; when: false })")
                                << QStringList() << beside << 10.0;
    // IconOnly maps to icon-only, which matches no rule, unlike the icon in the next row.
    QTest::newRow("icon only") << QByteArray("display: T.AbstractButton.IconOnly") << QStringList()
                               << QVariantMap { { "display", "icon-only" } } << 10.0;
    QTest::newRow("attribute wins") << QByteArray(R"(Quilt.Element.attributes: A { name: "display"; value: "icon" })")
                                    << QStringList() << QVariantMap { { "display", "icon" } } << 30.0;
}

void tst_QuickElement::buttonGivesHintAndAttribute()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, hints);
    QFETCH(QVariantMap, attributes);
    QFETCH(double, width);

    // Quilt.Element.button: button ties the element to the control it is attached to.
    QByteArray document
        = "import QtQuick.Templates as T\nT.AbstractButton { id: button; Quilt.Element.type: \"Button\"; "
          "Quilt.Element.button: button; "
        + body + " }";
    document.replace("H {", "Quilt.ElementHint {").replace("A {", "Quilt.ElementAttribute {");
    auto object = createObject(&m_engine, document);
    QVERIFY(object);
    QuickElement* element = elementOf(object.get());
    QVERIFY(element);
    QCOMPARE(element->activeHints(), hints);
    QCOMPARE(element->element()->attributes(), attributes);
    QCOMPARE(this->width(element), width);
}

// The button's changes after completion reach the element, and the entries
// made when the lists are read go on following it.
void tst_QuickElement::buttonFollowed()
{
    auto object = createObject(&m_engine,
                               "import QtQuick.Templates as T\nT.AbstractButton { id: button; "
                               "Quilt.Element.type: \"Button\"; Quilt.Element.button: button; "
                               "Quilt.Element.stateProperties: \"enabled\" }");
    QVERIFY(object);
    QuickElement* element = elementOf(object.get());
    QVERIFY(element);
    // As the comparisons show, display 0 gives icon-only and display 1 gives text-only.
    object->setProperty("display", 0);
    QCOMPARE(element->element()->attributes(), (QVariantMap { { "display", "icon-only" } }));
    QVERIFY(QQmlProperty::write(object.get(), "icon.name", QStringLiteral("open")));
    QCOMPARE(element->activeHints(), QStringList { "with-icon" });

    // What the button gives shows up as ordinary entries, one attribute and one hint, which later
    // button changes update in place.
    QQmlListReference entries(element, "attributes");
    QCOMPARE(entries.count(), 1);
    QCOMPARE(entries.at(0)->property("value"), QVariant("icon-only"));
    auto* hint = element->hint("with-icon");
    QVERIFY(hint);
    QCOMPARE(QQmlListReference(element, "hints").count(), 1);
    // Clearing the icon name sets the with-icon entry's when to false rather than removing the
    // entry.
    QVERIFY(QQmlProperty::write(object.get(), "icon.name", QString()));
    QCOMPARE(hint->property("when"), QVariant(false));
    QCOMPARE(element->activeHints(), QStringList());
    object->setProperty("display", 1);
    QCOMPARE(entries.at(0)->property("value"), QVariant("text-only"));
    QCOMPARE(element->element()->attributes(), (QVariantMap { { "display", "text-only" } }));

    // An object that is not a button is refused with a warning: button() becomes null and the last
    // written attribute stays.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Element.button: not a button"));
    element->setButton(element);
    QCOMPARE(element->button(), nullptr);
    QCOMPARE(element->element()->attributes(), (QVariantMap { { "display", "text-only" } }));
    // Let go as a button, the control is still the element's own: its states
    // go on following it.
    object->setProperty("enabled", false);
    QCOMPARE(element->element()->states(), State::Disabled);
}

void tst_QuickElement::scriptObjectAttributes()
{
    // Qt's stream operator of script values complains on every write of the
    // element's key; plain values write silently.
    QTest::failOnWarning(QRegularExpression("QDataStream|QJSValue"));
    auto object = createObject(&m_engine, R"(Item {
        id: root
        Quilt.Element.type: "Button"
        Quilt.Element.attributes: [
            Quilt.ElementAttribute { name: "map"; value: ({ a: 1, b: "x", list: [1, 2] }) },
            Quilt.ElementAttribute { name: "list"; value: ["icon", 2] },
            Quilt.ElementAttribute { name: "display"; value: "icon" }
        ]
    })");
    QVERIFY(object);
    QuickElement* element = elementOf(object.get());
    // Script objects and arrays arrive as QVariantMap and QVariantList.
    const QVariantMap map { { "a", 1 }, { "b", "x" }, { "list", QVariantList { 1, 2 } } };
    const QVariantMap expected { { "map", map }, { "list", QVariantList { "icon", 2 } }, { "display", "icon" } };
    QCOMPARE(element->element()->attributes(), expected);
    QCOMPARE(width(element), 30.0);
    // A state change writes the element's key again with these values, so any stream warning would
    // fail the slot here.
    element->states()->setHovered(true);
    element->states()->setHovered(false);

    // An equal object set again is no change.
    auto* attribute = qobject_cast<ElementAttribute*>(QQmlListReference(element, "attributes").at(0));
    QSignalSpy changed(attribute, &ElementAttribute::valueChanged);
    // A fresh script object equal to the current value emits no valueChanged.
    QJSValue again = m_engine.evaluate("({ a: 1, b: \"x\", list: [1, 2] })");
    attribute->setValue(QVariant::fromValue(again));
    QCOMPARE(changed.size(), 0);

    // What has no stream form is left out, with one warning naming it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Element attribute \"map\" ignored"));
    // A QObject pointer has no stream form, so map is dropped from the attributes, with the
    // warning expected above.
    attribute->setValue(QVariant::fromValue<QObject*>(object.get()));
    QCOMPARE(element->element()->attributes().contains("map"), false);
    // A state change and toggling when do not bring map back; display icon still gives 30.
    element->states()->setHovered(true);
    attribute->setWhen(false);
    attribute->setWhen(true);
    QCOMPARE(element->element()->attributes().contains("map"), false);
    QCOMPARE(width(element), 30.0);
}

void tst_QuickElement::rootHasNoParentElement()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    QuickElement* element = elementOf(object.get());
    QCOMPARE(element->parentElement(), nullptr);
    // The chain holds only the element itself.
    QCOMPARE(element->query()->elements().size(), 1);
    // The object the propagator attaches to the engine is never completed.
    auto* engineObject = qobject_cast<QuickElement*>(element->attachedParent());
    if (engineObject) {
        QVERIFY(!engineObject->isCompleted());
        QVERIFY(!engineObject->query());
    }
}

void tst_QuickElement::chainStartsAtWindowElement()
{
    auto object = createObject(&m_engine, R"(
Window {
    Item { objectName: "button"; Quilt.Element.type: "Button" }
})");
    QVERIFY(object);
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    QuickElement* windowElement = attached<QuickElement>(window);
    QVERIFY(windowElement);
    QVERIFY(windowElement->isCompleted());
    QCOMPARE(windowElement->parentElement(), nullptr);
    // The window's element has no type but carries the hint inactive, which is why .inactive
    // Button matches the button below and gives left padding 7.
    QCOMPARE(windowElement->type(), QString());
    QCOMPARE(windowElement->activeHints(), QStringList { "inactive" });

    QuickElement* button = elementOf(object->findChild<QObject*>("button"));
    QCOMPARE(button->parentElement(), windowElement);
    // The chain is the window's element and then the button's, two in all.
    const auto chain = button->query()->elements();
    QCOMPARE(chain.size(), 2);
    QCOMPARE(chain.first(), windowElement->element());
    QCOMPARE(button->query()->properties()->layout()->padding()->left(), 7.0);
}

void tst_QuickElement::unknownStyleIdFallsBack()
{
    QTest::ignoreMessage(QtWarningMsg, "Could not find style \"quilt-no-such-package\"");
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Other"
    Item { objectName: "child"; Quilt.Element.type: "Button"; Quilt.Element.styleId: "quilt-no-such-package" }
})");
    QuickElement* child = elementOf(object->findChild<QObject*>("child"));
    // The id stays as given, while the style in use is the root's and the Button rule gives 10.
    QCOMPARE(child->styleId(), QString("quilt-no-such-package"));
    QVERIFY(child->style());
    QCOMPARE(child->style(), elementOf(object.get())->style());
    QCOMPARE(width(child), 10.0);
}

void tst_QuickElement::defaultStyleChange()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Other"
    Item { objectName: "child"; Quilt.Element.type: "Button" }
    Item { objectName: "named"; Quilt.Element.type: "Button"; Quilt.Element.styleId: "quilt-quick-fixture" }
})");
    QuickElement* root = elementOf(object.get());
    QuickElement* child = elementOf(object->findChild<QObject*>("child"));
    QuickElement* named = elementOf(object->findChild<QObject*>("named"));
    QSignalSpy rootUpdated(root, &QuickElement::updated);
    QSignalSpy childUpdated(child, &QuickElement::updated);
    QSignalSpy namedUpdated(named, &QuickElement::updated);

    // The fixture's platform sends the default-style change through the style registry.
    Quilt::StyleRegistry::instance()->platform()->sendDefaultStyleChangedEvent();
    // The root re-queries, and with it everything below it, once.
    QCOMPARE(rootUpdated.size(), 1);
    QCOMPARE(childUpdated.size(), 1);
    // named has its own styleId and is still updated once along with the rest.
    QCOMPARE(namedUpdated.size(), 1);
    QCOMPARE(width(child), 10.0);
}

void tst_QuickElement::parentElementDestroyed()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Frame"
    Item { objectName: "child"; Quilt.Element.type: "Button" }
})");
    QuickElement* child = elementOf(object->findChild<QObject*>("child"));
    QCOMPARE(child->query()->elements().size(), 2);
    // Queries and outside code may hold an element longer than its attached
    // Element lives: a change to it then reaches nobody.
    const std::shared_ptr<Quilt::Element> kept = elementOf(object.get())->element();
    delete elementOf(object.get());
    // Changes to the kept element must not reach the child, whose parent link is now null.
    kept->setType("Gone");
    kept->setStates(Quilt::Element::State::Hovered);
    QCOMPARE(child->parentElement(), nullptr);
    // With its chain now just itself, Other gives the child 99.
    child->setType("Other");
    QCOMPARE(child->query()->elements().size(), 1);
    QCOMPARE(width(child), 99.0);
}

void tst_QuickElement::itemTreeDestroyed()
{
    // Parents and children go in whatever order their items do.
    for (const QByteArray& body : { QByteArray(R"(
Item {
    Quilt.Element.type: "Frame"
    Item { Quilt.Element.type: "Button"; Item { Quilt.Element.type: "Button" } }
})"),
                                    QByteArray(R"(
Item {
    Item { Item { Quilt.Element.type: "Button" } Quilt.Element.type: "Button" }
    Quilt.Element.type: "Frame"
})") }) {
        auto object = createObject(&m_engine, body);
        QVERIFY(object);
        // value(0) gives null on an empty list. The first QQuickItem found is the middle item with
        // its own child; deleting it first ends those two elements while the root still lives, and
        // object.reset() then ends the root.
        auto* middle = object->findChildren<QQuickItem*>().value(0);
        QVERIFY(middle);
        delete middle;
        object.reset();
    }
}

// A view takes a row out of its scene as it releases it, and a popup its
// item as it closes: the element loses its parent, and the hints that its
// bindings read from the parent change, while nobody sees it. It asks the
// style again once it is back in a scene, with all that changed meanwhile.
void tst_QuickElement::detachedItemAsksOnReturn()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Frame"
    Item {
        objectName: "row"
        Quilt.Element.type: "Button"
        Quilt.Element.hintFlags: ({ "in-frame": parent !== null })
    }
})");
    QVERIFY(object);
    auto* frame = qobject_cast<QQuickItem*>(object.get());
    auto* row = object->findChild<QQuickItem*>("row");
    QuickElement* element = elementOf(row);
    QCOMPARE(element->activeHints(), QStringList { "in-frame" });
    QCOMPARE(element->query()->elements().size(), 2);

    const quint64 before = Quilt::elementQueriesExecuted();
    // Unparented, the row runs no query even when its type changes, and it keeps its old chain of
    // two.
    row->setParentItem(nullptr);
    element->setType("Label");
    QCOMPARE(Quilt::elementQueriesExecuted() - before, quint64(0));
    QCOMPARE(element->query()->elements().size(), 2);

    // Back under the frame, it queries with the Label type and with the in-frame hint its binding
    // re-evaluated meanwhile.
    row->setParentItem(frame);
    QVERIFY(Quilt::elementQueriesExecuted() - before > 0);
    QCOMPARE(element->query()->elements().size(), 2);
    QCOMPARE(element->query()->elements().last()->type(), QStringLiteral("Label"));
    QCOMPARE(element->activeHints(), QStringList { "in-frame" });

    // Back in a scene elsewhere, under no element: the chain is its own.
    row->setParentItem(nullptr);
    QQuickItem plain;
    // plain has no element, so the row's chain is its own: 1.
    row->setParentItem(&plain);
    QCOMPARE(element->query()->elements().size(), 1);
    // Detaches the row again before plain goes out of scope.
    row->setParentItem(nullptr);
}

// A list's row holds the attachment its view gave it; an item that never
// had one is not given one by the question.
void tst_QuickElement::viewAttachments()
{
    auto object = createObject(&m_engine, R"(
Item {
    Item { objectName: "lone" }
    ListView {
        objectName: "list"; width: 100; height: 100; model: 2
        delegate: Item { width: 100; height: 20 }
    }
})");
    QVERIFY(object);
    auto* list = object->findChild<QQuickItem*>("list");
    auto* lone = object->findChild<QQuickItem*>("lone");
    QVERIFY(list && lone);
    // forceLayout makes the view create its delegates now, so itemAtIndex(1) returns a row.
    QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
    QQuickItem* row = nullptr;
    QVERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 1)));
    QVERIFY(row);

    ViewAttachments attachments;
    // listOf returns null for null and for an item outside a list.
    QCOMPARE(attachments.listOf(nullptr), nullptr);
    QObject* attachment = attachments.listOf(row);
    QVERIFY(attachment);
    // The attachment is a child of the row, and its view property names the list.
    QCOMPARE(attachment->parent(), row);
    QCOMPARE(attachment->property("view").value<QQuickItem*>(), list);
    QCOMPARE(attachments.listOf(lone), nullptr);
    // Asking about the lone item created no child object on it.
    QVERIFY(!lone->findChild<QObject*>(QString(), Qt::FindDirectChildrenOnly));
}

// Css is handed to the test entry point; every width, height, spacing and padding checked above
// comes from its rules.
QUILT_QUICK_TEST_MAIN(tst_QuickElement, Css)

#include "tst_quickelement.moc"
