// The facts the elements read from a widget: its element type among Qt's
// widget classes, the dynamic properties that a style or a framework sets,
// and the table that keeps them until they are forgotten.

#include "widgetfacts.h"

#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QDateEdit>
#include <QDial>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFocusFrame>
#include <QFontComboBox>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace
{
// Classes that derive from another class of the list, or from QFrame, are
// the ones a wrong order of the type tests would misname.
const std::map<QString, std::function<QWidget*()>>& widgetMakers()
{
    // Keyed by class name, so a data row can make a fresh widget of its class. Each call builds a
    // new widget without a parent, and the caller owns it.
    static const std::map<QString, std::function<QWidget*()>> makers {
        { "QCheckBox",
          [] {
              return new QCheckBox;
          } },
        { "QRadioButton",
          [] {
              return new QRadioButton;
          } },
        { "QDial",
          [] {
              return new QDial;
          } },
        { "QSlider",
          [] {
              return new QSlider;
          } },
        { "QColumnView",
          [] {
              return new QColumnView;
          } },
        { "QHeaderView",
          [] {
              // QHeaderView needs an orientation to be constructed.
              return new QHeaderView(Qt::Horizontal);
          } },
        { "QTableView",
          [] {
              return new QTableView;
          } },
        { "QTreeView",
          [] {
              return new QTreeView;
          } },
        { "QPlainTextEdit",
          [] {
              return new QPlainTextEdit;
          } },
        { "QGraphicsView",
          [] {
              return new QGraphicsView;
          } },
        { "QScrollArea",
          [] {
              return new QScrollArea;
          } },
        { "QFrame",
          [] {
              return new QFrame;
          } },
        { "QSpinBox",
          [] {
              return new QSpinBox;
          } },
        { "QDateEdit",
          [] {
              return new QDateEdit;
          } },
        { "QKeySequenceEdit",
          [] {
              return new QKeySequenceEdit;
          } },
        { "QFontComboBox",
          [] {
              return new QFontComboBox;
          } },
        { "QDialogButtonBox",
          [] {
              return new QDialogButtonBox;
          } },
        { "QDockWidget",
          [] {
              return new QDockWidget;
          } },
        { "QFocusFrame",
          [] {
              return new QFocusFrame;
          } },
        { "QLineEdit",
          [] {
              return new QLineEdit;
          } },
        { "QMdiSubWindow",
          [] {
              return new QMdiSubWindow;
          } },
        { "QProgressBar",
          [] {
              return new QProgressBar;
          } },
        { "QRubberBand",
          [] {
              // QRubberBand needs a shape to be constructed.
              return new QRubberBand(QRubberBand::Rectangle);
          } },
        { "QSizeGrip",
          [] {
              return new QSizeGrip(nullptr);
          } },
        { "QStatusBar",
          [] {
              return new QStatusBar;
          } },
        { "QTabBar",
          [] {
              return new QTabBar;
          } },
        { "QTabWidget",
          [] {
              return new QTabWidget;
          } },
    };
    return makers;
}
} // namespace

// Each test starts from an empty facts table through init, because entries persist across calls
// and across tests.
class tst_WidgetFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void elementTypes_data();
    void elementTypes();
    void dynamicProperties();
    void keptUntilForgotten();
    void polishedListWins();
    void reusedAddress();
    void withoutObject();
};

void tst_WidgetFacts::init()
{
    // Facts kept by one test must not answer for a widget at the same address in the next.
    forgetAllWidgetFacts();
}

void tst_WidgetFacts::elementTypes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("type");

    // Several classes share one element type, for example QDateEdit with QSpinBox and
    // QFontComboBox with ComboBox.
    const std::map<QString, QString> expected {
        { "QCheckBox", "CheckBox" },
        { "QRadioButton", "RadioButton" },
        { "QDial", "Dial" },
        { "QSlider", "Slider" },
        { "QColumnView", "Column" },
        { "QHeaderView", "HeaderView" },
        { "QTableView", "TableView" },
        { "QTreeView", "TreeView" },
        { "QPlainTextEdit", "TextArea" },
        { "QGraphicsView", "GraphicsView" },
        { "QScrollArea", "ScrollArea" },
        { "QFrame", "Frame" },
        { "QSpinBox", "SpinBox" },
        { "QDateEdit", "SpinBox" },
        { "QKeySequenceEdit", "KeySequenceEdit" },
        { "QFontComboBox", "ComboBox" },
        { "QDialogButtonBox", "DialogButtonBox" },
        { "QDockWidget", "Dock" },
        { "QFocusFrame", "FocusFrame" },
        { "QLineEdit", "TextField" },
        { "QMdiSubWindow", "MdiSubWindow" },
        { "QProgressBar", "ProgressBar" },
        { "QRubberBand", "RubberBand" },
        { "QSizeGrip", "SizeGrip" },
        { "QStatusBar", "StatusBar" },
        { "QTabBar", "TabBar" },
        { "QTabWidget", "TabWidget" },
    };
    // A class added to only one of the two maps changes the count and fails here rather than going
    // untested.
    QCOMPARE(expected.size(), widgetMakers().size());
    for (const auto& [className, type] : expected) {
        QTest::newRow(qPrintable(className)) << className << type;
    }
}

void tst_WidgetFacts::elementTypes()
{
    QFETCH(QString, className);
    QFETCH(QString, type);

    const std::unique_ptr<QWidget> widget(widgetMakers().at(className)());
    // The widget made must be of exactly the named class, so the row tests that class and not a
    // base class.
    QCOMPARE(QByteArray(widget->metaObject()->className()), className.toLatin1());
    // Both the plain member list and the cached facts must give the single type, with no parent
    // type before it.
    QCOMPARE(memberListForWidget(widget.get()), QStringList { type });
    QCOMPARE(widgetFacts(widget.get())->memberNames, QStringList { type });
    // The type is kept per class: a second widget of it, in another parent,
    // is named alike.
    QWidget parent;
    const std::unique_ptr<QWidget> second(widgetMakers().at(className)());
    second->setParent(&parent);
    QCOMPARE(memberListForWidget(second.get()), QStringList { type });
    second->setParent(nullptr);
}

void tst_WidgetFacts::dynamicProperties()
{
    QWidget widget;
    // A widget with no marks still gets facts, with every property unset and the guard pointing at
    // the widget.
    const WidgetFacts* plain = widgetFacts(&widget);
    QVERIFY(plain);
    QVERIFY(!plain->highlightNeutral);
    QVERIFY(!plain->forceFrame.isValid());
    QVERIFY(!plain->bordersSides.isValid());
    QCOMPARE(plain->dockArea, Qt::NoDockWidgetArea);
    QCOMPARE(plain->guard.data(), &widget);

    QWidget marked;
    marked.setProperty("_vyr_highlight_neutral", true);
    marked.setProperty("_halcyon_force_frame", false);
    marked.setProperty("_halcyon_borders_sides", 5);
    // The dock area is written as an int, and the facts turn it back into Qt's enum.
    marked.setProperty(DockAreaProperty, int(Qt::RightDockWidgetArea));
    const WidgetFacts* facts = widgetFacts(&marked);
    QVERIFY(facts->highlightNeutral);
    // Set to false is not unset: a frame can be forced off.
    QVERIFY(facts->forceFrame.isValid());
    QCOMPARE(facts->forceFrame.toBool(), false);
    QCOMPARE(facts->bordersSides.toInt(), 5);
    QCOMPARE(facts->dockArea, Qt::RightDockWidgetArea);

    // An object that is no widget has properties but no element types.
    QObject object;
    object.setProperty("_vyr_highlight_neutral", true);
    const WidgetFacts* objectFacts = widgetFacts(&object);
    QVERIFY(objectFacts->highlightNeutral);
    // A plain QObject is read for properties, but its member list stays empty.
    QVERIFY(objectFacts->memberNames.isEmpty());
}

void tst_WidgetFacts::keptUntilForgotten()
{
    QWidget parent;
    auto* child = new QCheckBox(&parent);
    // This first read caches the facts that the rest of the test reads.
    QCOMPARE(widgetFacts(child)->memberNames, QStringList { "CheckBox" });

    // Read once: what changes later is seen only once the facts are
    // forgotten, which the style does on the change's event.
    child->setProperty("_vyr_highlight_neutral", true);
    QVERIFY(!widgetFacts(child)->highlightNeutral);
    // The stamp must change on each forget, whether of one object or of all of them.
    const quint64 stamp = widgetFactsStamp();
    forgetWidgetFacts(child);
    QVERIFY(widgetFactsStamp() != stamp);
    QVERIFY(widgetFacts(child)->highlightNeutral);

    QGroupBox box;
    child->setParent(&box);
    // Reparenting alone is not seen: the cached list still holds only CheckBox until the facts are
    // forgotten.
    QCOMPARE(widgetFacts(child)->memberNames, QStringList { "CheckBox" });
    const quint64 beforeAll = widgetFactsStamp();
    forgetAllWidgetFacts();
    QVERIFY(widgetFactsStamp() != beforeAll);
    // Read again after forgetting, the list now starts with the parent's type, outermost first.
    QCOMPARE(widgetFacts(child)->memberNames, QStringList({ "GroupBox", "CheckBox" }));

    // Forgetting what was never asked for is harmless.
    forgetWidgetFacts(nullptr);
    QObject unknown;
    forgetWidgetFacts(&unknown);
}

void tst_WidgetFacts::polishedListWins()
{
    QCheckBox box;
    // A list written to MemberListProperty is used as given, instead of the list worked out from
    // the widget and its parents.
    box.setProperty(MemberListProperty, QStringList({ "Dialog", "CheckBox" }));
    QCOMPARE(widgetFacts(&box)->memberNames, QStringList({ "Dialog", "CheckBox" }));
    // An empty list written is no list: the chain is worked out.
    QCheckBox other;
    other.setProperty(MemberListProperty, QStringList());
    QCOMPARE(widgetFacts(&other)->memberNames, QStringList { "CheckBox" });
}

void tst_WidgetFacts::reusedAddress()
{
    // An object destroyed without being forgotten leaves its entry; another
    // one made at its address must not get its facts.
    std::optional<QObject> object;
    object.emplace();
    object->setProperty("_vyr_highlight_neutral", true);
    const QObject* first = &*object;
    QVERIFY(widgetFacts(first)->highlightNeutral);
    // Resetting and emplacing reuse the optional's own storage, so the new object lands at the old
    // address, which the QCOMPARE confirms.
    object.reset();
    object.emplace();
    QCOMPARE(&*object, first);
    // The fresh object has no property set, so the facts of the first must not come back for it.
    QVERIFY(!widgetFacts(&*object)->highlightNeutral);
}

void tst_WidgetFacts::withoutObject()
{
    // A null object gets no facts at all and an empty member list.
    QVERIFY(!widgetFacts(nullptr));
    QCOMPARE(memberListForWidget(nullptr), QStringList());
}

QTEST_MAIN(tst_WidgetFacts)
#include "tst_widgetfacts.moc"
