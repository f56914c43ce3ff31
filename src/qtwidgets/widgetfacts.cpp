#include "widgetfacts.h"

#include "elementnames.h"

#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QDial>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFocusFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

namespace
{
constexpr char s_highlightNeutralProperty[] = "_vyr_highlight_neutral";
constexpr char s_forceFrameProperty[] = "_halcyon_force_frame";
constexpr char s_bordersSidesProperty[] = "_halcyon_borders_sides";

quint64 s_generation = 1;
quint64 s_generationApartFromActivation = 1;
quint64 s_factsStamp = 1;

using FactsTable = QHash<const QObject*, WidgetFacts>;

FactsTable& factsTable()
{
    static FactsTable table;
    return table;
}

// Entries of destroyed objects are found out when their address comes back;
// the others are swept out whenever the table has doubled.
qsizetype s_sweepAt = 256;

void sweep(FactsTable& table)
{
    table.removeIf([](const FactsTable::iterator& it) { return it->guard.isNull(); });
    s_sweepAt = std::max<qsizetype>(256, table.size() * 2);
}

template<typename T> bool isA(const QObject* object)
{
    return qobject_cast<const T*>(object) != nullptr;
}

// The element type of one object of a widget's parent chain; empty for an
// object that is none of these. The order matters: the first test that holds
// wins, so a QToolButton is never a "Button" and most QFrame subclasses are a
// "Frame".
QString memberType(const QObject* object)
{
    using namespace ElementNames;
    if (isA<QCheckBox>(object)) {
        return CheckBox;
    }
    if (isA<QRadioButton>(object)) {
        return RadioButton;
    }
    if (isA<QPushButton>(object)) {
        return Button;
    }
    if (isA<QToolButton>(object)) {
        return ToolButton;
    }
    if (isA<QAbstractButton>(object)) {
        return Button;
    }
    if (isA<QDial>(object)) {
        return Dial;
    }
    if (isA<QScrollBar>(object)) {
        return ScrollBar;
    }
    if (isA<QSlider>(object) || isA<QAbstractSlider>(object)) {
        return Slider;
    }
    if (isA<QColumnView>(object)) {
        return Column;
    }
    if (isA<QHeaderView>(object)) {
        return HeaderView;
    }
    if (isA<QTableView>(object)) {
        return TableView;
    }
    if (isA<QTreeView>(object)) {
        return TreeView;
    }
    if (isA<QListView>(object)) {
        return object->inherits("QComboBoxListView") ? Popup : ListView;
    }
    if (isA<QPlainTextEdit>(object) || isA<QTextEdit>(object)) {
        return TextArea;
    }
    if (isA<QGraphicsView>(object)) {
        return GraphicsView;
    }
    if (isA<QScrollArea>(object)) {
        return ScrollArea;
    }
    if (isA<QLabel>(object)) {
        return Label;
    }
    if (object->inherits("LoomSideTabBar")) {
        return TabBar;
    }
    if (isA<QFrame>(object)) {
        return Frame;
    }
    if (isA<QAbstractSpinBox>(object)) {
        return SpinBox;
    }
    if (isA<QGroupBox>(object)) {
        return GroupBox;
    }
    if (isA<QKeySequenceEdit>(object)) {
        return KeySequenceEdit;
    }
    if (isA<QComboBox>(object)) {
        return ComboBox;
    }
    if (isA<QDialog>(object)) {
        return Dialog;
    }
    if (isA<QDialogButtonBox>(object)) {
        return DialogButtonBox;
    }
    if (isA<QDockWidget>(object)) {
        return Dock;
    }
    if (isA<QFocusFrame>(object)) {
        return FocusFrame;
    }
    if (isA<QLineEdit>(object)) {
        return TextField;
    }
    if (isA<QMainWindow>(object)) {
        return ApplicationWindow;
    }
    if (isA<QMdiSubWindow>(object)) {
        return MdiSubWindow;
    }
    if (isA<QMenu>(object)) {
        return Menu;
    }
    if (isA<QMenuBar>(object)) {
        return MenuBar;
    }
    if (isA<QProgressBar>(object) || object->inherits("LoomMeterBar")) {
        return ProgressBar;
    }
    if (isA<QRubberBand>(object)) {
        return RubberBand;
    }
    if (isA<QSizeGrip>(object)) {
        return SizeGrip;
    }
    if (isA<QStatusBar>(object)) {
        return StatusBar;
    }
    if (isA<QTabBar>(object)) {
        return TabBar;
    }
    if (isA<QTabWidget>(object)) {
        return TabWidget;
    }
    if (isA<QToolBar>(object)) {
        return ToolBar;
    }
    return QString();
}

// The type depends on the class alone, and every widget polished asks for
// those of all its ancestors, each through some forty casts. Kept per class,
// and checked by name, in case a class made at run time leaves its place to
// another one.
QString classMemberType(const QObject* object)
{
    struct Known
    {
        QByteArray className;
        QString type;
    };
    static QHash<const QMetaObject*, Known> known;
    const QMetaObject* meta = object->metaObject();
    const char* className = meta->className();
    if (const auto it = known.constFind(meta); it != known.cend() && it->className == className) {
        return it->type;
    }
    QString type = memberType(object);
    known.insert(meta, Known { QByteArray(className), type });
    return type;
}
} // namespace

QStringList memberListForWidget(const QWidget* widget)
{
    QStringList members;
    for (const QObject* object = widget; object; object = object->parent()) {
        QString type = classMemberType(object);
        if (!type.isEmpty()) {
            members.prepend(std::move(type));
        }
    }
    return members;
}

const WidgetFacts* widgetFacts(const QObject* object)
{
    if (!object) {
        return nullptr;
    }
    FactsTable& table = factsTable();
    if (auto it = table.find(object); it != table.end() && it->guard == object) {
        return &*it;
    }
    if (table.size() >= s_sweepAt) {
        sweep(table);
    }
    // Reading a property by name first searches every property the class
    // declares, which for a view or a scroll area is most of the cost of a
    // new widget's first request. These are set as dynamic properties only:
    // those not among the object's are not read.
    const QList<QByteArray> dynamic = object->dynamicPropertyNames();
    const auto read = [&](const char* name) {
        return dynamic.contains(QByteArrayView(name)) ? object->property(name) : QVariant();
    };
    WidgetFacts facts;
    facts.guard = object;
    if (object->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(object);
        facts.memberNames = read(MemberListProperty).toStringList();
        if (facts.memberNames.isEmpty()) {
            facts.memberNames = memberListForWidget(widget);
        }
    }
    facts.highlightNeutral = read(s_highlightNeutralProperty).toBool();
    facts.forceFrame = read(s_forceFrameProperty);
    facts.bordersSides = read(s_bordersSidesProperty);
    facts.dockArea = Qt::DockWidgetArea(read(DockAreaProperty).toInt());
    return &*table.insert(object, std::move(facts));
}

void forgetWidgetFacts(const QObject* object)
{
    factsTable().remove(object);
    ++s_factsStamp;
}

void forgetAllWidgetFacts()
{
    factsTable().clear();
    ++s_factsStamp;
}

quint64 widgetFactsStamp()
{
    return s_factsStamp;
}

quint64 styleGeneration()
{
    return s_generation;
}

void advanceStyleGeneration()
{
    ++s_generation;
    ++s_generationApartFromActivation;
}

quint64 styleGenerationApartFromActivation()
{
    return s_generationApartFromActivation;
}

void advanceActivationGeneration()
{
    ++s_generation;
}

bool isActiveWindow(const QWidget* window)
{
    static QPointer<const QWidget> known;
    static quint64 generation = 0;
    static bool active = false;
    if (known != window || generation != styleGeneration() || !known) {
        known = window;
        generation = styleGeneration();
        active = window->isActiveWindow();
    }
    return active;
}
