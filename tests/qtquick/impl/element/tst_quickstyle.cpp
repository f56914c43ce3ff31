/*
 * Tests how an item's attached Quilt Style shows the result of its element's query to QML as a
 * tree of property-group wrappers. Leaves read their values from the Css sheet, read undefined
 * where unset, and give enumerations as Quilt numbers. Only leaves that change send a signal,
 * children before parents, with the Style's own updated last. Other tests cover palette changes
 * reaching colour leaves, Styles of items without an element, a result cache evicted between
 * re-queries, wrappers made on first read (counted through Qt's object hooks) and listeners
 * sharing one connection per control signal. wrapperFaults checks each wrapper class against its
 * group's compile-time slot list.
 */
#include <QGuiApplication>
#include <QJSValue>
#include <QPalette>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtCore/private/qhooks_p.h>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "elementquery.h"
#include "propertygroup_p.h"
#include "quickelement.h"
#include "quickstyle.h"
#include "quicktestfixture.h"
#include "style.h"
#include "styleregistry.h"

using namespace Quilt::Quick;
using namespace Qt::StringLiterals;
using QuiltQuickTest::attached;
using QuiltQuickTest::createObject;

namespace
{
// The sheet given to QUILT_QUICK_TEST_MAIN for every test below, and the source of every value
// read back. For example, padding: 4px 8px reads as top 4 and left 8, and Button:hovered raises
// the width from 80 to 90. Filler Label gives 7 only to a Label inside a Filler, while a lone
// Label gets 5.
const QByteArray Css = R"(
Button {
    width: 80px;
    padding: 4px 8px;
    text-color: #00ff00;
    background-color: custom(testcolors, red);
    border: 1px solid blue;
    text-alignment-horizontal: center;
    text-alignment-container: background;
}
Button:hovered { width: 90px; }
Button.shadowed { box-shadow: 1px 2px 3px 4px #800000ff; }
Label { width: 5px; }
.placeholder { width: 3px; }
Filler { height: 1px; }
Filler Label { width: 7px; }
Elided { text-elide: left; text-wrap-mode: wrap; }
)";

// QObjects alive in the process, counted through Qt's object hooks.
int liveObjects = 0;
// Puts hooks in Qt's private hook table that run as each QObject is made or destroyed. Only
// differences of liveObjects mean anything, since objects made before the call were never counted,
// and nothing here removes the hooks.
void countObjects()
{
    // Unary plus turns each captureless lambda into a plain function pointer, which the table
    // stores as a quintptr.
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(+[](QObject*) { ++liveObjects; });
    qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(+[](QObject*) { --liveObjects; });
}

// Records the signals it hears through a Style, and runs `onSignal` as it
// hears one.
class SignalRecorder final : public ControlSignalListener
{
public:
    // The log is borrowed, not owned, and must outlive the recorder; name starts each entry.
    SignalRecorder(QStringList* log, QString name)
        : log(log)
        , name(std::move(name))
    { }
    // signal is a method index of QQuickItem's meta object, as signalIndex returns it, so an entry
    // reads like "first:widthChanged".
    void controlSignal(int signal) override
    {
        *log << name + u':' + QString::fromLatin1(QQuickItem::staticMetaObject.method(signal).name());
        if (onSignal) {
            onSignal();
        }
    }
    using ControlSignalListener::stopListeningToSignals;

    QStringList* log;
    QString name;
    // Runs while the signal is being delivered, which lets a test change who listens in the middle
    // of a signal; when it is left empty, nothing runs.
    std::function<void()> onSignal;
};

// An item that tells how many connections a signal of it has.
class CountedItem : public QQuickItem
{
public:
    using QObject::receivers;
};

// Takes a normalised signature such as "widthChanged()" and returns -1 when QQuickItem has no such
// signal.
int signalIndex(const char* signature)
{
    return QQuickItem::staticMetaObject.indexOfSignal(signature);
}

// Records the events that reach an object.
class EventRecorder : public QObject
{
public:
    // Never consumes an event: returning false lets it go on to the object, and every event type
    // other than the two Quilt ones is ignored.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QuickStyleUpdatedEvent::s_type) {
            log << "updated-event";
        } else if (event->type() == QuickStyleColorsChangedEvent::s_type) {
            log << "colors-event";
        }
        return false;
    }
    QStringList log;
};

// A slot of a group, as its slot list names it.
struct SlotInfo
{
    QByteArray name;
    bool isSubGroup;
};

// Declared only: the specialisation below unpacks a slot list type, and any other type fails to
// compile.
template<typename List> struct SlotInfos;
template<Quilt::detail::SlotName ClassName, typename... Slots>
struct SlotInfos<Quilt::detail::SlotList<ClassName, Slots...>>
{
    // Gives one SlotInfo per slot, in slot-list order; each name is copied from its compile-time
    // view with its size given, so it need not end in a null byte.
    static QList<SlotInfo> get()
    {
        return { SlotInfo { QByteArray(Slots::name.view().data(), qsizetype(Slots::name.view().size())),
                            Slots::isSubGroup }... };
    }
};

// What a wrapper lacks, or has too much, against its group's slot list: a
// script property with its change signal for every value, a constant wrapper
// for every sub-group, and a table line for every value, seen as its signal
// sent once when every value comes to read otherwise (from unset to set to
// the empty value) and not again for an equal group.
template<typename Wrapper> QStringList wrapperFaults()
{
    using Group = typename Wrapper::Group;
    // The offsets below separate what Wrapper declares itself from what it inherits, so base-class
    // properties and signals stay out of every count.
    const QMetaObject& meta = Wrapper::staticMetaObject;
    const QList<SlotInfo> slotInfos = SlotInfos<Quilt::detail::SlotsOf<Group>>::get();
    QStringList faults;
    int values = 0;
    for (const SlotInfo& slot : slotInfos) {
        const QString name = QString::fromLatin1(slot.name);
        // indexOfProperty gives -1 for an unknown name, and an index below the offset is a
        // base-class property; both count as missing.
        const int index = meta.indexOfProperty(slot.name.constData());
        if (index < meta.propertyOffset()) {
            faults << name + u": no property";
            continue;
        }
        const QMetaProperty property = meta.property(index);
        if (slot.isSubGroup) {
            // metaObject() is null for types that are not QObjects, which also counts as a fault.
            const QMetaObject* wrapper = property.metaType().metaObject();
            if (!property.isConstant() || !wrapper || !wrapper->inherits(&PropertyGroupQuick::staticMetaObject)) {
                faults << name + u": not a constant wrapper";
            }
            continue;
        }
        ++values;
        if (property.metaType() != QMetaType::fromType<QJSValue>() || !property.isFinal()) {
            faults << name + u": not a final script value";
        }
        // For a slot named width, the notify signal must be named widthChanged.
        if (property.notifySignal().name() != slot.name + "Changed") {
            faults << name + u": no change signal of its name";
        }
    }
    // Sub-group properties are part of both counts, so this catches any extra own property,
    // whether a value or a wrapper.
    if (meta.propertyCount() - meta.propertyOffset() != slotInfos.size()) {
        faults << QStringLiteral("properties beside the slots");
    }

    Wrapper wrapper(nullptr);
    const Group unset;
    // Set before the spies exist, so this first assignment is not counted.
    wrapper.setGroup(&unset);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Spies on every signal that Wrapper itself declares; with one change signal per value, the
    // number of spies must equal values.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal) {
            spies.push_back(std::make_unique<QSignalSpy>(&wrapper, meta.method(i)));
        }
    }
    if (int(spies.size()) != values) {
        faults << QStringLiteral("signals beside the values");
    }
    // Two more assignments follow. The first is a different group, which every change signal must
    // announce. The second is an equal copy of it, which none may announce, so a correct wrapper
    // ends with each spy at exactly one.
    const std::unique_ptr<Group> set = Group::empty();
    wrapper.setGroup(set.get());
    const Group same(*set);
    wrapper.setGroup(&same);
    for (const auto& spy : spies) {
        // Reports each signal by its signature with the count it actually had, such as zero for a
        // leaf that missed the change.
        if (spy->size() != 1) {
            faults << QString::fromLatin1(spy->signal()) + u" sent " + QString::number(spy->size()) + u" times";
        }
    }
    return faults;
}
} // namespace

class tst_QuickStyle : public QObject
{
    Q_OBJECT

private:
    // One engine for every QML object that the tests create through createObject.
    QQmlEngine m_engine;

private Q_SLOTS:
    void leaves_data();
    void leaves();
    void wrappersFollowSlotLists_data();
    void wrappersFollowSlotLists();
    void enumerationLeavesAreNumbers();
    void enumerationLeavesCompareByName();
    void unmatchedElementReadsUndefined();
    void sameResultEmitsNoLeafSignal();
    void childSignalsBeforeParentUpdated();
    void paletteChangeEmitsColourLeaves();
    void itemWithoutElementShowsEnclosingResult();
    void enclosedStylesFollowOnlyNewResults();
    void hintsOnlyElementShowsOwnResult();
    void requeryWithoutMatchesKeepsValues();
    void resultsEvictedBetweenRequeries();
    void wrappersMadeOnFirstRead();
    void paletteChangeReachesEveryElement();
    void wrapperMadeLateShowsCurrentResult();
    void movedItemShowsItsNewChain();
    void listenersShareOneConnectionPerSignal();
    void listenersJoiningOrLeavingDuringASignal();
    void listenerOutlivesItsStyle();
};

void tst_QuickStyle::leaves_data()
{
    // Each row is a JavaScript path under Quilt.Style.properties for a Button, with the value it
    // should read; an invalid QVariant means the path must read undefined.
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<QVariant>("expected");

    const QVariant undefined;
    QTest::newRow("layout.width") << QByteArray("layout.width") << QVariant(80.0);
    QTest::newRow("layout.padding.left") << QByteArray("layout.padding.left") << QVariant(8.0);
    QTest::newRow("layout.padding.top") << QByteArray("layout.padding.top") << QVariant(4.0);
    QTest::newRow("layout.height unset") << QByteArray("layout.height") << undefined;
    QTest::newRow("layout.margins.left unset") << QByteArray("layout.margins.left") << undefined;
    QTest::newRow("text.color") << QByteArray("text.color") << QVariant(QColor(0, 255, 0));
    // The sheet's custom(testcolors, red) is expected to come back as Qt::red.
    QTest::newRow("custom background colour") << QByteArray("background.color") << QVariant(QColor(Qt::red));
    QTest::newRow("border.left.size") << QByteArray("border.left.size") << QVariant(1.0);
    QTest::newRow("border.bottom.color") << QByteArray("border.bottom.color") << QVariant(QColor(Qt::blue));
    // The sheet's solid border is expected to read as the number 1.
    QTest::newRow("border.top.style") << QByteArray("border.top.style") << QVariant(1);
    QTest::newRow("outline unset") << QByteArray("outline.left.size") << undefined;
    // Only Button.shadowed sets a shadow, and this Button has no such class, so the whole group
    // reads undefined.
    QTest::newRow("no shadow group") << QByteArray("shadow.color") << undefined;
    QTest::newRow("no shadow offset") << QByteArray("shadow.offset.horizontal") << undefined;
    QTest::newRow("?? default applies") << QByteArray("layout.height ?? 17") << QVariant(17);
    QTest::newRow("image unset") << QByteArray("background.image.source") << undefined;
}

void tst_QuickStyle::leaves()
{
    QFETCH(QByteArray, expression);
    QFETCH(QVariant, expected);

    // The expression is pasted into the QML source as it stands, once for the value and once for
    // the undefined check.
    auto object = createObject(&m_engine,
                               R"(
Item {
    Quilt.Element.type: "Button"
    property var value: Quilt.Style.properties.)"
                                   + expression + R"(
    property bool isUndefined: Quilt.Style.properties.)"
                                   + expression + R"( === undefined
})");
    QVERIFY(object);
    // Checked first, so that an undefined leaf cannot slip through the numeric comparison below.
    QCOMPARE(object->property("isUndefined").toBool(), !expected.isValid());
    if (expected.isValid()) {
        QVariant value = object->property("value");
        // Colours compare as QColor; every other value compares as a double, so both the int 17
        // and the real 80 match their rows.
        if (expected.typeId() == QMetaType::QColor) {
            QCOMPARE(value.value<QColor>(), expected.value<QColor>());
        } else {
            QCOMPARE(value.toDouble(), expected.toDouble());
        }
    }
}

void tst_QuickStyle::wrappersFollowSlotLists_data()
{
    // Faults are gathered here, one row per wrapper class, so a failing row prints its own list
    // when it is compared with the empty one.
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("style") << wrapperFaults<StylePropertyGroupQuick>();
    QTest::newRow("display") << wrapperFaults<DisplayPropertyGroupQuick>();
    QTest::newRow("layout") << wrapperFaults<LayoutPropertyGroupQuick>();
    QTest::newRow("alignment") << wrapperFaults<AlignmentPropertyGroupQuick>();
    QTest::newRow("size") << wrapperFaults<SizePropertyGroupQuick>();
    QTest::newRow("text") << wrapperFaults<TextPropertyGroupQuick>();
    QTest::newRow("icon") << wrapperFaults<IconPropertyGroupQuick>();
    QTest::newRow("background") << wrapperFaults<BackgroundPropertyGroupQuick>();
    QTest::newRow("image") << wrapperFaults<ImagePropertyGroupQuick>();
    QTest::newRow("border") << wrapperFaults<BorderPropertyGroupQuick>();
    QTest::newRow("outline") << wrapperFaults<OutlinePropertyGroupQuick>();
    QTest::newRow("line") << wrapperFaults<LinePropertyGroupQuick>();
    QTest::newRow("corners") << wrapperFaults<CornersPropertyGroupQuick>();
    QTest::newRow("corner") << wrapperFaults<CornerPropertyGroupQuick>();
    QTest::newRow("shadow") << wrapperFaults<ShadowPropertyGroupQuick>();
    QTest::newRow("offset") << wrapperFaults<OffsetPropertyGroupQuick>();
}

void tst_QuickStyle::wrappersFollowSlotLists()
{
    QFETCH(QStringList, faults);
    QCOMPARE(faults, QStringList());
}

void tst_QuickStyle::enumerationLeavesAreNumbers()
{
    // The container leaf is a plain JavaScript number, and Quilt.Alignment.toQtHorizontal turns
    // the sheet's center into Qt::AlignHCenter.
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    property bool center: Quilt.Style.properties.text.alignment.horizontal === Quilt.Alignment.Center
    property bool number: typeof Quilt.Style.properties.text.alignment.container === "number"
    property int container: Quilt.Style.properties.text.alignment.container
    property int qtAlignment: Quilt.Alignment.toQtHorizontal(Quilt.Style.properties.text.alignment.horizontal)
})");
    QVERIFY(object);
    QVERIFY(object->property("center").toBool());
    QVERIFY(object->property("number").toBool());
    QCOMPARE(object->property("container").toInt(), int(Quilt::Properties::AlignmentContainer::Background));
    QCOMPARE(object->property("qtAlignment").toInt(), int(Qt::AlignHCenter));
}

// The numbers are Quilt's own, which QML names through Quilt.Properties: the
// style's Left elide is 1, which is Qt's ElideRight.
void tst_QuickStyle::enumerationLeavesCompareByName()
{
    // The Elided rule sets text-elide: left and text-wrap-mode: wrap; the latter is expected to
    // read as WrapAtWordBoundaryOrAnywhere.
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Elided"
    property bool atLeft: Quilt.Style.properties.text.elide === Quilt.Properties.TextElide.Left
    property bool atRight: Quilt.Style.properties.text.elide === Quilt.Properties.TextElide.Right
    property bool wraps: Quilt.Style.properties.text.wrapMode
                         === Quilt.Properties.TextWrapMode.WrapAtWordBoundaryOrAnywhere
    property int solid: Quilt.Properties.LineStyle.Solid
    property int invertedMask: Quilt.Properties.ImageFlag.InvertedMask
    property int stackFill: Quilt.Properties.Alignment.StackFill
})");
    QVERIFY(object);
    QVERIFY(object->property("atLeft").toBool());
    QVERIFY(!object->property("atRight").toBool());
    QVERIFY(object->property("wraps").toBool());
    // The enumeration values that QML sees equal the C++ ones.
    QCOMPARE(object->property("solid").toInt(), int(Quilt::Properties::LineStyle::Solid));
    QCOMPARE(object->property("invertedMask").toInt(), int(Quilt::Properties::ImageFlag::InvertedMask));
    QCOMPARE(object->property("stackFill").toInt(), int(Quilt::Properties::Alignment::StackFill));
}

void tst_QuickStyle::unmatchedElementReadsUndefined()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Nothing"
    property bool allUndefined: Quilt.Style.properties.layout.width === undefined
        && Quilt.Style.properties.display.opacity === undefined
        && Quilt.Style.properties.text.color === undefined
    property real styledWidth: Quilt.Style.properties.layout.width ?? 12
})");
    QVERIFY(object);
    QVERIFY(object->property("allUndefined").toBool());
    QCOMPARE(object->property("styledWidth").toDouble(), 12.0);
}

void tst_QuickStyle::sameResultEmitsNoLeafSignal()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    auto* element = attached<QuickElement>(object.get());
    auto* style = attached<QuickStyle>(object.get());
    QVERIFY(style);
    EventRecorder recorder;
    // Installed after creation, so only events sent by the update below are logged.
    object->installEventFilter(&recorder);
    QSignalSpy width(style->properties()->layout(), &LayoutPropertyGroupQuick::widthChanged);
    QSignalSpy rootUpdated(style->properties(), &StylePropertyGroupQuick::updated);
    QSignalSpy styleUpdated(style, &QuickStyle::updated);

    // Re-queries with unchanged states and gets the same result. The Style still announces the
    // query and its item gets one update event, but neither the width leaf nor the root group
    // announces anything.
    element->update();
    QCOMPARE(width.size(), 0);
    QCOMPARE(rootUpdated.size(), 0);
    QCOMPARE(styleUpdated.size(), 1);
    QCOMPARE(recorder.log, QStringList { "updated-event" });
}

void tst_QuickStyle::childSignalsBeforeParentUpdated()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    auto* element = attached<QuickElement>(object.get());
    auto* style = attached<QuickStyle>(object.get());
    QStringList order;
    // Declared after order, so it is destroyed first, and the lambdas that capture order are
    // disconnected before order goes.
    QObject context;
    StylePropertyGroupQuick* root = style->properties();
    connect(root->layout()->padding(), &SizePropertyGroupQuick::leftChanged, &context,
            [&] { order << "padding.left"; });
    connect(root->layout()->padding(), &PropertyGroupQuick::updated, &context, [&] { order << "padding"; });
    connect(root->layout(), &LayoutPropertyGroupQuick::widthChanged, &context, [&] { order << "layout.width"; });
    connect(root->layout(), &PropertyGroupQuick::updated, &context, [&] { order << "layout"; });
    // Absent in both results: nothing changes there.
    connect(root->shadow(), &PropertyGroupQuick::updated, &context, [&] { order << "shadow"; });
    connect(root, &PropertyGroupQuick::updated, &context, [&] { order << "root"; });
    connect(style, &QuickStyle::updated, &context, [&] {
        // The new values are readable once the Style announces them.
        QCOMPARE(root->layout()->width().toNumber(), 90.0);
        order << "style";
    });

    // Hovered, the Button reads a width of 90 instead of 80. In the expected order, each group's
    // updated comes after everything inside it and before its parent's, and the Style comes last.
    element->states()->setHovered(true);
    // Hovering changes the width only: padding.left, equal in both results,
    // announces nothing, though its group passes the update on.
    QCOMPARE(order, (QStringList { "padding", "layout.width", "layout", "root", "style" }));
}

void tst_QuickStyle::paletteChangeEmitsColourLeaves()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    auto* style = attached<QuickStyle>(object.get());
    EventRecorder recorder;
    object->installEventFilter(&recorder);
    StylePropertyGroupQuick* root = style->properties();
    QSignalSpy textColor(root->text(), &TextPropertyGroupQuick::colorChanged);
    QSignalSpy backgroundColor(root->background(), &BackgroundPropertyGroupQuick::colorChanged);
    QSignalSpy borderColor(root->border()->bottom(), &LinePropertyGroupQuick::colorChanged);
    QSignalSpy shadowColor(root->shadow(), &ShadowPropertyGroupQuick::colorChanged);
    QSignalSpy width(root->layout(), &LayoutPropertyGroupQuick::widthChanged);
    QSignalSpy font(root->text(), &TextPropertyGroupQuick::fontChanged);
    QSignalSpy textUpdated(root->text(), &PropertyGroupQuick::updated);
    QSignalSpy styleUpdated(style, &QuickStyle::updated);

    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    // Only the palette changes. Every colour leaf announces, the shadow's too though this Button
    // has no shadow, while no other leaf, no group and not the Style announce anything, and the
    // item gets one colours event.
    QGuiApplication::setPalette(palette);
    QCOMPARE(textColor.size(), 1);
    QCOMPARE(backgroundColor.size(), 1);
    QCOMPARE(borderColor.size(), 1);
    QCOMPARE(shadowColor.size(), 1);
    QCOMPARE(width.size(), 0);
    QCOMPARE(font.size(), 0);
    QCOMPARE(textUpdated.size(), 0);
    QCOMPARE(styleUpdated.size(), 0);
    QCOMPARE(recorder.log, QStringList { "colors-event" });
    // The custom colour is resolved again on reading.
    QCOMPARE(root->background()->color().toVariant().value<QColor>(), QColor(Qt::red));
}

void tst_QuickStyle::itemWithoutElementShowsEnclosingResult()
{
    // Two items with no element lie between inner and the Button, so inner's Style must reach past
    // both of them.
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    Item {
        Item {
            objectName: "inner"
            property real styledWidth: Quilt.Style.properties.layout.width ?? -1
        }
    }
})");
    auto* inner = object->findChild<QObject*>("inner");
    QCOMPARE(inner->property("styledWidth").toDouble(), 80.0);
    attached<QuickElement>(object.get())->states()->setHovered(true);
    QCOMPARE(inner->property("styledWidth").toDouble(), 90.0);
    // The Style reports the Button's element as the one it reads.
    QCOMPARE(attached<QuickStyle>(inner)->element(), attached<QuickElement>(object.get()));
}

void tst_QuickStyle::enclosedStylesFollowOnlyNewResults()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    Item {
        objectName: "inner"
        property real styledWidth: Quilt.Style.properties.layout.width ?? -1
    }
})");
    auto* element = attached<QuickElement>(object.get());
    auto* inner = object->findChild<QObject*>("inner");
    auto* innerStyle = attached<QuickStyle>(inner);
    QVERIFY(innerStyle);
    EventRecorder recorder;
    inner->installEventFilter(&recorder);
    QSignalSpy innerUpdated(innerStyle, &QuickStyle::updated);

    // The same result again: the enclosed Style hears of the query from the
    // element it reads, once; the Style above has nothing new to pass on.
    element->update();
    QCOMPARE(innerUpdated.size(), 1);
    QCOMPARE(recorder.log, QStringList { "updated-event" });

    // No match, then the very result it had before: the enclosed Style and
    // its item are told again, and show the values.
    element->setType("Nothing");
    recorder.log.clear();
    innerUpdated.clear();
    element->setType("Button");
    QVERIFY(!innerUpdated.isEmpty());
    QVERIFY(recorder.log.contains("updated-event"));
    QCOMPARE(inner->property("styledWidth").toDouble(), 80.0);

    // A new result reaches it at once.
    innerUpdated.clear();
    // The Label rule gives 5.
    element->setType("Label");
    QCOMPARE(inner->property("styledWidth").toDouble(), 5.0);
    QVERIFY(!innerUpdated.isEmpty());
}

void tst_QuickStyle::hintsOnlyElementShowsOwnResult()
{
    // Each child has hints and no type; a hint named placeholder matches the .placeholder class
    // rule, while one named nothing matches no rule.
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    Item {
        objectName: "placeholder"
        Quilt.Element.hints: [ Quilt.ElementHint { name: "placeholder" } ]
        property var styledWidth: Quilt.Style.properties.layout.width
    }
    Item {
        objectName: "unmatched"
        Quilt.Element.hints: [ Quilt.ElementHint { name: "nothing" } ]
        property var styledWidth: Quilt.Style.properties.layout.width
        property var color: Quilt.Style.properties.text.color
    }
})");
    auto* placeholder = object->findChild<QObject*>("placeholder");
    auto* unmatched = object->findChild<QObject*>("unmatched");
    QCOMPARE(placeholder->property("styledWidth").toDouble(), 3.0);
    QCOMPARE(attached<QuickElement>(placeholder)->type(), QString());
    // The query holds two elements, the child's own and the Button above it.
    QCOMPARE(attached<QuickElement>(placeholder)->query()->elements().size(), 2);
    // Unlike an item with no element at all, an element that matches nothing does not show the
    // Button's values: both of its leaves read undefined.
    QVERIFY(!unmatched->property("styledWidth").isValid());
    QVERIFY(!unmatched->property("color").isValid());
}

void tst_QuickStyle::requeryWithoutMatchesKeepsValues()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    property var styledWidth: Quilt.Style.properties.layout.width
})");
    auto* element = attached<QuickElement>(object.get());
    auto* style = attached<QuickStyle>(object.get());
    EventRecorder recorder;
    object->installEventFilter(&recorder);
    QSignalSpy width(style->properties()->layout(), &LayoutPropertyGroupQuick::widthChanged);
    QSignalSpy styleUpdated(style, &QuickStyle::updated);

    element->setType("Nothing");
    QVERIFY(!element->query()->hasMatches());
    QCOMPARE(object->property("styledWidth").toDouble(), 80.0);
    QCOMPARE(width.size(), 0);
    QCOMPARE(styleUpdated.size(), 0);
    // Whoever paints from the query learns that it matches nothing now.
    QCOMPARE(recorder.log, QStringList { "updated-event" });

    // A new match with a different width, 5 from the Label rule, announces the change once.
    element->setType("Label");
    QCOMPARE(object->property("styledWidth").toDouble(), 5.0);
    QCOMPARE(width.size(), 1);
}

void tst_QuickStyle::resultsEvictedBetweenRequeries()
{
    auto object = createObject(&m_engine, R"(
Item {
    Quilt.Element.type: "Button"
    property var styledWidth: Quilt.Style.properties.layout.width
    property var padding: Quilt.Style.properties.layout.padding.left
})");
    auto* element = attached<QuickElement>(object.get());
    auto* style = attached<QuickStyle>(object.get());
    QSignalSpy width(style->properties()->layout(), &LayoutPropertyGroupQuick::widthChanged);
    // Each call runs 600 queries for a Filler with a distinct id against the registry's default
    // style, so every query is a distinct result.
    auto fillCache = [] {
        // More distinct results than the result cache holds.
        auto registryStyle = Quilt::StyleRegistry::instance()->defaultStyle();
        auto filler = Quilt::Element::create();
        filler->setType("Filler");
        for (int i = 0; i < 600; ++i) {
            filler->setId(QString::number(i));
            Quilt::ElementQuery query(registryStyle);
            query.setElements({ filler });
            query.execute();
        }
    };

    // Rounds alternate between hovered and not hovered, starting hovered, so every round changes
    // the width. After round 0 there is one widthChanged and a width of 90, after round 1 there
    // are two and 80, and so on.
    for (int round = 0; round < 4; ++round) {
        const bool hovered = round % 2 == 0;
        fillCache();
        element->states()->setHovered(hovered);
        QCOMPARE(width.size(), round + 1);
        QCOMPARE(object->property("styledWidth").toDouble(), hovered ? 90.0 : 80.0);
        // padding.left is 8 in both results, and it is read after the filler queries have run.
        QCOMPARE(object->property("padding").toDouble(), 8.0);
    }

    // A Style that keeps showing a result its element let go of.
    element->setType("Nothing");
    fillCache();
    // Read straight from the wrappers, the values are still the Button's even after the cache has
    // been filled.
    QCOMPARE(style->properties()->layout()->width().toNumber(), 80.0);
    QCOMPARE(style->properties()->layout()->padding()->left().toNumber(), 8.0);
    element->setType("Button");
    QCOMPARE(object->property("styledWidth").toDouble(), 80.0);
}

void tst_QuickStyle::wrappersMadeOnFirstRead()
{
    // Counting starts now; only differences against before are checked.
    countObjects();
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    auto* style = attached<QuickStyle>(object.get());
    QVERIFY(style);
    // The states group is made on first read; made here, it is not counted.
    StatesGroup* states = attached<QuickElement>(object.get())->states();
    const int before = liveObjects;
    auto made = [&] {
        return liveObjects - before;
    };

    StylePropertyGroupQuick* root = style->properties();
    // Reading properties() makes the root wrapper, one object.
    QCOMPARE(made(), 1);
    QCOMPARE(root->icon()->name().isUndefined(), true);
    QCOMPARE(made(), 2);
    QCOMPARE(root->layout()->padding()->left().toNumber(), 8.0);
    // Reading padding.left makes two wrappers, layout and padding.
    QCOMPARE(made(), 4);
    QCOMPARE(root->border()->left()->size().toNumber(), 1.0);
    // Likewise for border and its left side.
    QCOMPARE(made(), 6);
    // Read again: nothing new. Another side is one more object.
    root->layout()->padding();
    root->border()->left();
    QCOMPARE(made(), 6);
    QCOMPARE(root->border()->top()->color().toVariant().value<QColor>(), QColor(Qt::blue));
    QCOMPARE(made(), 7);

    // A hover re-query reaches the wrappers that exist and makes no others.
    states->setHovered(true);
    QCOMPARE(made(), 7);
    QCOMPARE(root->layout()->width().toNumber(), 90.0);

    // In QML: an item binding one icon leaf makes the tree's root and the
    // icon group, nothing else.
    // (A matching element makes its item's Style in either case.)
    const QByteArray plain = R"(Item { Quilt.Element.type: "Button" })";
    const QByteArray binding = R"(Item {
        Quilt.Element.type: "Button"
        property var name: Quilt.Style.properties.icon.name
    })";
    // The plain item is counted first; the difference is the two wrappers that the binding reads
    // through, the root and icon.
    int counts[2] = {};
    for (int i = 0; i < 2; ++i) {
        const int start = liveObjects;
        // Each item is destroyed at the end of its iteration, after its count has been taken.
        auto item = createObject(&m_engine, i == 0 ? plain : binding);
        QVERIFY(item);
        counts[i] = liveObjects - start;
    }
    QCOMPARE(counts[1] - counts[0], 2);
}

void tst_QuickStyle::paletteChangeReachesEveryElement()
{
    // Elements hear their shared style through one relay: each still hears
    // it, one that went is not told, and one made afterwards is.
    std::vector<std::unique_ptr<QObject>> objects;
    std::vector<std::unique_ptr<EventRecorder>> recorders;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })"));
        recorders.push_back(std::make_unique<EventRecorder>());
        objects.back()->installEventFilter(recorders.back().get());
    }
    // Destroys the middle item; its recorder is kept but never checked.
    objects[1].reset();
    // Made after the others, and of another type, yet it must hear the palette change too.
    auto late = createObject(&m_engine, R"(Item { Quilt.Element.type: "Label" })");
    EventRecorder lateRecorder;
    late->installEventFilter(&lateRecorder);

    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, QColor(7, 8, 9));
    QGuiApplication::setPalette(palette);
    QCOMPARE(recorders[0]->log, QStringList { "colors-event" });
    QCOMPARE(recorders[2]->log, QStringList { "colors-event" });
    QCOMPARE(lateRecorder.log, QStringList { "colors-event" });
}

void tst_QuickStyle::wrapperMadeLateShowsCurrentResult()
{
    auto object = createObject(&m_engine, R"(Item { Quilt.Element.type: "Button" })");
    auto* style = attached<QuickStyle>(object.get());
    StylePropertyGroupQuick* root = style->properties();
    QSignalSpy padding(root->layout()->padding(), &SizePropertyGroupQuick::leftChanged);
    attached<QuickElement>(object.get())->states()->setHovered(true);
    // The padding reads the same hovered: no change to announce.
    QCOMPARE(padding.size(), 0);
    // Made after the re-query: shows the hovered result and follows the next.
    LayoutPropertyGroupQuick* layout = root->layout();
    QCOMPARE(layout->width().toNumber(), 90.0);
    // Spied only now, so just the un-hover below is counted: one change, back to 80.
    QSignalSpy width(layout, &LayoutPropertyGroupQuick::widthChanged);
    attached<QuickElement>(object.get())->states()->setHovered(false);
    QCOMPARE(width.size(), 1);
    QCOMPARE(layout->width().toNumber(), 80.0);
}

// The entry point, with Css as the sheet; the test methods defined after it are declared in the
// class, so their place here makes no difference.
QUILT_QUICK_TEST_MAIN(tst_QuickStyle, Css)

// An item moved under another element after completion: its element asks
// again with the new chain, and its Style and the Styles within it show the
// new result, once; the item's own Style, following its own element, has
// nothing to look for anew.
void tst_QuickStyle::movedItemShowsItsNewChain()
{
    // The label's enclosing item has no element, so the label matches the Label rule alone and
    // reads 5; the Filler sibling is where it will be moved.
    auto object = createObject(&m_engine, R"(
Item {
    Item {
        objectName: "filler"
        Quilt.Element.type: "Filler"
    }
    Item {
        objectName: "label"
        Quilt.Element.type: "Label"
        property var styledWidth: Quilt.Style.properties.layout.width
        Item {
            objectName: "inner"
            property var styledWidth: Quilt.Style.properties.layout.width
        }
    }
})");
    auto* label = object->findChild<QQuickItem*>("label");
    auto* filler = object->findChild<QQuickItem*>("filler");
    auto* inner = object->findChild<QObject*>("inner");
    QVERIFY(label && filler && inner);
    QCOMPARE(label->property("styledWidth").toDouble(), 5.0);
    QCOMPARE(inner->property("styledWidth").toDouble(), 5.0);
    auto* style = attached<QuickStyle>(label);
    QSignalSpy updated(style, &QuickStyle::updated);

    label->setParentItem(filler);
    // Its query now holds the Filler and the Label, and the Filler Label rule gives 7.
    QCOMPARE(attached<QuickElement>(label)->query()->elements().size(), 2);
    QCOMPARE(style->element(), attached<QuickElement>(label));
    QCOMPARE(label->property("styledWidth").toDouble(), 7.0);
    QCOMPARE(inner->property("styledWidth").toDouble(), 7.0);
    QCOMPARE(updated.size(), 1);

    // Moving back restores the lone Label's 5, with a second update.
    label->setParentItem(qobject_cast<QQuickItem*>(object.get()));
    QCOMPARE(label->property("styledWidth").toDouble(), 5.0);
    QCOMPARE(inner->property("styledWidth").toDouble(), 5.0);
    QCOMPARE(updated.size(), 2);
}

// Everything that follows a control's signals through its Style shares one
// connection per signal, and hears it in the order it asked to.
void tst_QuickStyle::listenersShareOneConnectionPerSignal()
{
    CountedItem item;
    // CountedItem is used so that receivers() can be called on it from here.
    auto* style = attached<QuickStyle>(&item, true);
    QVERIFY(style);
    QStringList log;
    SignalRecorder first(&log, u"first"_s);
    SignalRecorder second(&log, u"second"_s);
    const int widthChanged = signalIndex("widthChanged()");
    const int heightChanged = signalIndex("heightChanged()");
    // second asks before first for widthChanged, so second is told first.
    style->listen(&second, widthChanged);
    style->listen(&first, widthChanged);
    style->listen(&first, heightChanged);
    // Two listeners follow widthChanged, yet the item has only one connection for it.
    QCOMPARE(item.receivers(SIGNAL(widthChanged())), 1);
    QCOMPARE(item.receivers(SIGNAL(heightChanged())), 1);

    // setSize emits widthChanged before heightChanged, which gives the three entries in that
    // order.
    item.setSize(QSizeF(10, 20));
    QCOMPARE(log, QStringList({ u"second:widthChanged"_s, u"first:widthChanged"_s, u"first:heightChanged"_s }));

    log.clear();
    // Stops second listening to every signal it followed, and leaves first alone.
    second.stopListeningToSignals();
    item.setWidth(30);
    QCOMPARE(log, QStringList({ u"first:widthChanged"_s }));
}

// As with connections of their own: one that starts listening while the
// signal is sent hears it the next time, one that stops or goes hears no
// more of it.
void tst_QuickStyle::listenersJoiningOrLeavingDuringASignal()
{
    QQuickItem item;
    auto* style = attached<QuickStyle>(&item, true);
    QStringList log;
    SignalRecorder joining(&log, u"joining"_s);
    SignalRecorder leaving(&log, u"leaving"_s);
    auto going = std::make_unique<SignalRecorder>(&log, u"going"_s);
    SignalRecorder trigger(&log, u"trigger"_s);
    const int widthChanged = signalIndex("widthChanged()");
    style->listen(&trigger, widthChanged);
    style->listen(&leaving, widthChanged);
    style->listen(going.get(), widthChanged);
    // std::exchange returns true once and sets the flag to false, so the listener list changes on
    // the first signal only.
    bool first = true;
    trigger.onSignal = [&] {
        if (std::exchange(first, false)) {
            style->listen(&joining, widthChanged);
            leaving.stopListeningToSignals();
            going.reset();
        }
    };

    // Delivery order is trigger, leaving, going. Trigger runs first and removes the other two
    // before their turn, and the newly added joining is not called during this signal.
    item.setWidth(10);
    QCOMPARE(log, QStringList({ u"trigger:widthChanged"_s }));
    // Those that left were taken out of the list once the signal was done.
    log.clear();
    item.setWidth(20);
    QCOMPARE(log, QStringList({ u"trigger:widthChanged"_s, u"joining:widthChanged"_s }));
}

// The Style goes with its item, before or after what listened through it.
void tst_QuickStyle::listenerOutlivesItsStyle()
{
    QStringList log;
    SignalRecorder listener(&log, u"listener"_s);
    {
        // The item and its Style end at this brace, while the listener lives on.
        QQuickItem item;
        attached<QuickStyle>(&item, true)->listen(&listener, signalIndex("widthChanged()"));
        item.setWidth(5);
    }
    // One width change was heard before the item went.
    QCOMPARE(log.size(), 1);
    // Nothing to stop listening to, and nothing touched that is gone.
    listener.stopListeningToSignals();

    QQuickItem item;
    auto* style = attached<QuickStyle>(&item, true);
    // The same listener can listen through a new Style afterwards.
    style->listen(&listener, signalIndex("heightChanged()"));
    item.setHeight(5);
    QCOMPARE(log.size(), 2);
}

#include "tst_quickstyle.moc"
