/*
 * Checks that a style sheet's font-size rules reach each kind of widget only through the rule for
 * the element type that widget is drawn as. make builds the widget for one row, sometimes inside a
 * container that owns it, and returns both the owner and the widget to inspect. The test polishes
 * both and compares the inspected widget's point size with the row's size, or with the
 * application's size when the row gives zero. The sheet has no catch-all rule, so a widget that
 * picks up another type's size fails its row.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "widgettest.h"

namespace
{
// A font for each type the widgets polished take theirs from, and none for
// all types at once: each widget must find the rule written for its own type.
// Some rules ask more of the element than its type.
QByteArray styleSheet()
{
    // Every size in the sheet is distinct and at least 11, so a widget's point size names the one
    // rule that reached it. Two rules need more than the type: the radio button rule needs the
    // disabled state, and the label rule needs a group box around the label.
    return R"(
Button { font-size: 11pt; }
CheckBox { font-size: 12pt; }
RadioButton:disabled { font-size: 13pt; }
ToolButton { font-size: 14pt; }
ComboBox { font-size: 15pt; }
TextField { font-size: 16pt; }
SpinBox { font-size: 17pt; }
TabButton { font-size: 18pt; }
MenuItem { font-size: 19pt; }
MenuBarItem { font-size: 20pt; }
HeaderViewDelegate { font-size: 21pt; }
GroupBox Label { font-size: 22pt; }
Label.changed { font-size: 24pt; }
Label.header { font-size: 25pt; }
ItemViewItem { font-size: 23pt; }
GroupBox { font-size: 30pt; }
)";
}

// top owns the whole widget tree and keeps it alive. polished points into that tree at the widget
// whose font is checked, and is the same pointer as top for a widget made alone.
struct Made
{
    std::unique_ptr<QWidget> top;
    QWidget* polished = nullptr;
};

// Any kind not listed falls through to a bare label, which is how the "label alone" row gets its
// widget.
Made make(const QString& kind)
{
    const auto alone = [](QWidget* widget) {
        return Made { std::unique_ptr<QWidget>(widget), widget };
    };
    if (kind == u"push button") {
        return alone(new QPushButton(QStringLiteral("Go")));
    }
    if (kind == u"check box") {
        return alone(new QCheckBox(QStringLiteral("On")));
    }
    // Disabled before polishing, since only the RadioButton:disabled rule carries a size.
    if (kind == u"disabled radio button") {
        auto* button = new QRadioButton(QStringLiteral("One"));
        button->setEnabled(false);
        return alone(button);
    }
    if (kind == u"tool button") {
        auto* button = new QToolButton;
        button->setText(QStringLiteral("Tool"));
        return alone(button);
    }
    if (kind == u"combo box") {
        return alone(new QComboBox);
    }
    if (kind == u"line edit") {
        return alone(new QLineEdit);
    }
    if (kind == u"spin box") {
        return alone(new QSpinBox);
    }
    if (kind == u"tab bar") {
        auto* bar = new QTabBar;
        bar->addTab(QStringLiteral("Tab"));
        return alone(bar);
    }
    // The tool box's tab is a private Qt class, found by its class name; the last match is kept.
    // If nothing matches, polished stays null and the test fails at its first check.
    if (kind == u"tool box tab") {
        auto box = std::make_unique<QToolBox>();
        box->addItem(new QWidget, QStringLiteral("Page"));
        QWidget* tab = nullptr;
        const auto children = box->findChildren<QWidget*>();
        for (QWidget* child : children) {
            if (child->inherits("QToolBoxButton")) {
                tab = child;
            }
        }
        return { std::move(box), tab };
    }
    if (kind == u"menu") {
        return alone(new QMenu);
    }
    if (kind == u"menu bar") {
        return alone(new QMenuBar);
    }
    if (kind == u"header") {
        return alone(new QHeaderView(Qt::Horizontal));
    }
    // The layout puts the label inside the box, so the GroupBox Label rule can match it. The box
    // itself must keep the application's size, even though the sheet has a GroupBox rule.
    if (kind == u"label in a group box") {
        auto box = std::make_unique<QGroupBox>(QStringLiteral("Box"));
        auto* label = new QLabel(QStringLiteral("Label"));
        (new QVBoxLayout(box.get()))->addWidget(label);
        return { std::move(box), label };
    }
    if (kind == u"changed label") {
        auto* label = new QLabel(QStringLiteral("Label"));
        // With this property set, the row expects the Label.changed size of 24pt rather than the
        // Label.header size.
        label->setProperty("_vyr_highlight_neutral", true);
        return alone(label);
    }
    if (kind == u"list") {
        return alone(new QListWidget);
    }
    return alone(new QLabel(QStringLiteral("Label")));
}
} // namespace

// A style that gives one type of element a font gives it to the widgets
// drawn as that type, and to no others.
class tst_WidgetFontTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachTypeTakesItsOwnRule_data();
    void eachTypeTakesItsOwnRule();
};

void tst_WidgetFontTypes::eachTypeTakesItsOwnRule_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("size");
    // The tool box tab expects 18, the same as the tab bar, because both are covered by the
    // TabButton rule.
    const std::pair<const char*, double> rows[] = {
        { "push button", 11 },
        { "check box", 12 },
        { "disabled radio button", 13 },
        { "tool button", 14 },
        { "combo box", 15 },
        { "line edit", 16 },
        { "spin box", 17 },
        { "tab bar", 18 },
        { "tool box tab", 18 },
        { "menu", 19 },
        { "menu bar", 20 },
        { "header", 21 },
        { "label in a group box", 22 },
        { "list", 23 },
        // A label's element gives no hints of its own but "changed".
        { "changed label", 24 },
        // No rule for a label outside a group box: it keeps the
        // application's font.
        { "label alone", 0 },
    };
    for (const auto& [kind, size] : rows) {
        QTest::newRow(kind) << QString::fromLatin1(kind) << size;
    }
}

void tst_WidgetFontTypes::eachTypeTakesItsOwnRule()
{
    QFETCH(QString, kind);
    QFETCH(double, size);
    const Made made = make(kind);
    QVERIFY(made.polished);
    // Both widgets are polished, the owner first, so a container has had its turn before the
    // inspected widget's font is read.
    made.top->ensurePolished();
    made.polished->ensurePolished();
    const double applicationSize = QApplication::font().pointSizeF();
    // Every rule's size is at least 11, so an application size below that keeps a widget that
    // matched no rule from passing by accident.
    QVERIFY(applicationSize < 11);
    // A zero size in the row means no rule should apply, and the application's size is expected
    // instead.
    QCOMPARE(made.polished->font().pointSizeF(), size > 0 ? size : applicationSize);
    // Nor does a container pass its own on.
    if (made.top.get() != made.polished) {
        QCOMPARE(made.top->font().pointSizeF(), applicationSize);
    }
}

QUILT_WIDGET_TEST_MAIN(tst_WidgetFontTypes, styleSheet())

#include "tst_widgetfonttypes.moc"
