/*
 * Checks how the style paints and measures line edit panels and spin boxes against a fixture sheet
 * added to the standard one. Panels are painted from shown widgets or from editOption frames
 * through paintPanel. hintsOf paints first and then reads the element ElementDispatch cached for
 * the same option and widget. The spin box rect and size tests use spinOption with no widget, so
 * the option alone decides their results.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>

#include "dispatch/elementdispatch.h"
#include "style/abstractelement.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::fixtureColor;
using QuiltWidgetTest::iconColor;

namespace
{
// Equals the TextField border colour in the sheet.
const QColor BorderColor(0xc0, 0x20, 0x80);

QByteArray styleSheet()
{
    return QuiltWidgetTest::standardStyleSheet() + R"(
TextField { border: 2px solid #c02080; padding: 3px 5px; }
TextField LineEditIconSize { width: 18px; height: 18px; }
SpinBox { border: 1px solid #30a040; padding: 0px 4px; }
SpinBox Indicator { width: 20px; height: 12px; }
)";
}

QuiltStyle* style()
{
    return QuiltWidgetTest::style();
}

QStyleOptionFrame editOption(const QWidget* widget)
{
    // With a null widget the option keeps its default state and palette, the case panelAndBorder
    // uses to show that nothing is painted without a widget.
    QStyleOptionFrame option;
    if (widget) {
        option.initFrom(widget);
    }
    option.rect = QRect(0, 0, 100, 30);
    option.lineWidth = 1;
    option.frameShape = QFrame::StyledPanel;
    return option;
}

QImage paintPanel(const QStyleOptionFrame& option, const QWidget* widget)
{
    return QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, painter, widget);
    });
}

QStringList hintsOf(const QStyleOptionFrame& option, const QWidget* widget)
{
    // Painting first creates the element, which is then looked up by the same option address. When
    // nothing was cached a one-item "no element" list is returned, so comparisons against an empty
    // list fail instead of passing by accident.
    paintPanel(option, widget);
    const auto element = ElementDispatch::cachedElement(
        { ElementDispatch::DrawPrimitive, QStyle::PE_PanelLineEdit, &option, widget, {} });
    return element ? element->elementChain().last()->hints() : QStringList { QStringLiteral("no element") };
}

QStyleOptionSpinBox spinOption(QAbstractSpinBox::ButtonSymbols symbols, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    // No initFrom and no widget: only the fields set here reach the style.
    QStyleOptionSpinBox option;
    option.rect = QRect(0, 0, 120, 40);
    option.state = QStyle::State_Enabled;
    option.buttonSymbols = symbols;
    option.direction = direction;
    option.frame = true;
    return option;
}
} // namespace

// Line edits and spin boxes drawn and measured from the fixture style.
class tst_LineEditElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelAndBorder();
    void embeddedEditorsPaintNothing();
    void insideTable();
    void contentsAndMetrics();
    void spinBoxButtons_data();
    void spinBoxButtons();
    void spinBoxRects_data();
    void spinBoxRects();
    void spinBoxSize();
};

void tst_LineEditElements::panelAndBorder()
{
    QLineEdit edit;
    edit.setFixedSize(120, 30);
    QVERIFY(QuiltWidgetTest::showAndWait(&edit));
    QImage image = QuiltWidgetTest::grabImage(&edit);
    // Qt draws line edits sunken, which is the pressed state.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(60, 15)), fixtureColor("TextField:pressed"));
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(1, 15)), BorderColor);

    // Without a frame only the background is painted.
    edit.setFrame(false);
    image = QuiltWidgetTest::grabImage(&edit);
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(60, 15)), fixtureColor("TextField:pressed"));
    // fuzzyColor allows small differences, so the check fails on any near match of the border
    // colour.
    QVERIFY(!QuiltWidgetTest::fuzzyColor(colorAt(image, QPoint(1, 15)), BorderColor));

    // Without a widget nothing is painted.
    const QStyleOptionFrame option = editOption(nullptr);
    QUILT_COMPARE_COLOR(colorAt(paintPanel(option, nullptr), QPoint(50, 15)), QColor(Qt::transparent));
}

void tst_LineEditElements::embeddedEditorsPaintNothing()
{
    QComboBox combo;
    combo.setEditable(true);
    QSpinBox spin;
    // Both the editable combo's line edit and the spin box's inner edit must paint a transparent
    // panel.
    for (QLineEdit* editor : { combo.lineEdit(), spin.findChild<QLineEdit*>() }) {
        QVERIFY(editor);
        const QStyleOptionFrame option = editOption(editor);
        QUILT_COMPARE_COLOR(colorAt(paintPanel(option, editor), QPoint(50, 15)), QColor(Qt::transparent));
    }

    // So the spin box's own panel shows through its editor.
    spin.setFixedSize(120, 40);
    QVERIFY(QuiltWidgetTest::showAndWait(&spin));
    QUILT_COMPARE_COLOR(colorAt(QuiltWidgetTest::grabImage(&spin), QPoint(40, 20)), fixtureColor("SpinBox"));
}

void tst_LineEditElements::insideTable()
{
    QTableWidget table(2, 2);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("cell")));
    QVERIFY(QuiltWidgetTest::showAndWait(&table));
    // Opening the editor creates the table's line edit as a descendant of the table, where
    // findChild looks for it.
    table.editItem(table.item(0, 0));
    auto* editor = table.findChild<QLineEdit*>();
    QVERIFY(editor);
    QVERIFY(hintsOf(editOption(editor), editor).contains(QStringLiteral("inside-table")));

    // An edit without parent, or without grandparent, is in no table.
    QLineEdit orphan;
    // The expected empty list differs from hintsOf's "no element" fallback, so these checks also
    // require that an element was cached.
    QCOMPARE(hintsOf(editOption(&orphan), &orphan), QStringList());
    QWidget parent;
    auto* child = new QLineEdit(&parent);
    QCOMPARE(hintsOf(editOption(child), child), QStringList());
}

void tst_LineEditElements::contentsAndMetrics()
{
    QLineEdit edit;
    const QStyleOptionFrame option = editOption(&edit);
    // Only the padding is removed: x 5 and y 3, width 100 - 2 x 5 = 90, height 30 - 2 x 3 = 24.
    QCOMPARE(style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit), QRect(5, 3, 90, 24));
    QCOMPARE(style()->pixelMetric(QStyle::PM_LineEditIconSize, &option, &edit), 18);
    QCOMPARE(style()->pixelMetric(QStyle::PM_LineEditIconMargin, &option, &edit), 4);
    // The 50 x 20 contents grow by the padding on both sides, 10 in width and 6 in height, giving
    // 60 x 26.
    QCOMPARE(style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(50, 20), &edit), QSize(60, 26));
}

void tst_LineEditElements::spinBoxButtons_data()
{
    QTest::addColumn<int>("symbols");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");

    QTest::newRow("arrows") << int(QAbstractSpinBox::UpDownArrows) << "pan-up-symbolic"
                            << "pan-down-symbolic";
    QTest::newRow("plus and minus") << int(QAbstractSpinBox::PlusMinus) << "list-add-symbolic"
                                    << "list-remove-symbolic";
}

void tst_LineEditElements::spinBoxButtons()
{
    QFETCH(int, symbols);
    QFETCH(QString, up);
    QFETCH(QString, down);

    QSpinBox spin;
    spin.setButtonSymbols(QAbstractSpinBox::ButtonSymbols(symbols));
    spin.setFixedSize(120, 40);
    QVERIFY(QuiltWidgetTest::showAndWait(&spin));
    const QImage image = QuiltWidgetTest::grabImage(&spin);
    // Stacked at the top right, each of the indicator's size: (100, 0, 20, 12)
    // and (100, 12, 20, 12).
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(110, 6)), iconColor(up));
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(110, 18)), iconColor(down));
    // y 30 lies below both 12 px buttons, which end at y 23, so the spin box background shows
    // there.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(110, 30)), fixtureColor("SpinBox"));
}

void tst_LineEditElements::spinBoxRects_data()
{
    QTest::addColumn<int>("symbols");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QRect>("up");
    QTest::addColumn<QRect>("down");
    QTest::addColumn<QRect>("edit");

    // Left to right, the buttons take the rightmost 20 px of the 120 px width and the edit field
    // the other 100. Right to left mirrors them, putting the buttons at x 0 and the field at x 20.
    // With no buttons the field spans all 120 px.
    QTest::newRow("buttons") << int(QAbstractSpinBox::UpDownArrows) << int(Qt::LeftToRight) << QRect(100, 0, 20, 12)
                             << QRect(100, 12, 20, 12) << QRect(0, 0, 100, 40);
    QTest::newRow("right to left") << int(QAbstractSpinBox::UpDownArrows) << int(Qt::RightToLeft) << QRect(0, 0, 20, 12)
                                   << QRect(0, 12, 20, 12) << QRect(20, 0, 100, 40);
    QTest::newRow("no buttons") << int(QAbstractSpinBox::NoButtons) << int(Qt::LeftToRight) << QRect() << QRect()
                                << QRect(0, 0, 120, 40);
}

void tst_LineEditElements::spinBoxRects()
{
    QFETCH(int, symbols);
    QFETCH(int, direction);
    QFETCH(QRect, up);
    QFETCH(QRect, down);
    QFETCH(QRect, edit);

    const QStyleOptionSpinBox option
        = spinOption(QAbstractSpinBox::ButtonSymbols(symbols), Qt::LayoutDirection(direction));
    auto rect = [&](QStyle::SubControl control) {
        return style()->subControlRect(QStyle::CC_SpinBox, &option, control, nullptr);
    };
    QCOMPARE(rect(QStyle::SC_SpinBoxEditField), edit);
    QCOMPARE(rect(QStyle::SC_SpinBoxFrame), QRect(0, 0, 120, 40));
    // A null QRect in the data marks the rows without buttons, where the up and down rects only
    // need to be empty.
    if (up.isNull()) {
        QVERIFY(rect(QStyle::SC_SpinBoxUp).isEmpty());
        QVERIFY(rect(QStyle::SC_SpinBoxDown).isEmpty());
    } else {
        QCOMPARE(rect(QStyle::SC_SpinBoxUp), up);
        QCOMPARE(rect(QStyle::SC_SpinBoxDown), down);
    }
}

void tst_LineEditElements::spinBoxSize()
{
    QStyleOptionSpinBox option = spinOption(QAbstractSpinBox::UpDownArrows);
    // The frame width follows the sheet's 1 px SpinBox border.
    QCOMPARE(style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, &option, nullptr), 1);
    // Frame 1 on each side, padding 4 and 4, the button column; the height
    // is that of the two buttons, whatever the contents.
    QCOMPARE(style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(50, 20), nullptr), QSize(80, 24));
    QStyleOptionSpinBox bare = spinOption(QAbstractSpinBox::NoButtons);
    // Without buttons: width 50 + 1 + 1 + 4 + 4 = 60 and height 20 + 1 + 1 = 22. The contents then
    // set the height, since no 24 px button column is present.
    QCOMPARE(style()->sizeFromContents(QStyle::CT_SpinBox, &bare, QSize(50, 20), nullptr), QSize(60, 22));
}

QUILT_WIDGET_TEST_MAIN(tst_LineEditElements, styleSheet())

#include "tst_lineeditelements.moc"
