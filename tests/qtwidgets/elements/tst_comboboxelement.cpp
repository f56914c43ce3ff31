/*
 * Tests how the fixture style draws and measures a QComboBox, using the sheet returned by
 * styleSheet() on top of the standard one. Some tests show a real combo box and read pixels from a
 * grab. Others hand a QStyleOptionComboBox built by comboOption straight to the style's draw,
 * sub-control and metric calls. After a draw, the tests look up the element the dispatch cached
 * for the same control, option and widget, and check the hints and parent types of the last
 * element in its chain. Every expected rectangle and sampled point assumes the 160 by 30
 * ComboSize.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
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
// Each colour repeats a value from styleSheet: the ComboBox border, the ComboBox text colour and
// the highlighted combobox item. Sampled pixels can then be compared with them directly.
const QColor BorderColor(0xc0, 0x20, 0x80);
const QColor TextColor(0xf0, 0xb0, 0x10);
const QColor PopupCurrent(0x50, 0x20, 0xa0);

// The ComboBox rules set a 2px border, padding of 2px vertically and 4px horizontally, and 3px
// spacing. The icon goes first and the text second, with a 16px indicator aligned to the end. The
// expected rects and sizes below are worked out from these values.
QByteArray styleSheet()
{
    return QuiltWidgetTest::standardStyleSheet() + R"(
SmallIconSize { width: 16px; height: 16px; }
ItemViewItem.combobox:highlighted { background-color: #5020a0; }
ComboBox {
    border: 2px solid #c02080;
    padding: 2px 4px;
    spacing: 3px;
    color: #f0b010;
    icon-alignment-horizontal: start;
    icon-alignment-vertical: center;
    icon-alignment-order: 0;
    text-alignment-horizontal: start;
    text-alignment-vertical: center;
    text-alignment-order: 1;
}
ComboBox Indicator {
    width: 16px;
    height: 16px;
    layout-alignment-horizontal: end;
    layout-alignment-vertical: center;
    icon-name: pan-down-symbolic;
}
)";
}

QuiltStyle* style()
{
    return QuiltWidgetTest::style();
}

// Every test sizes or lays out at 160 by 30. The icon centre is the middle of its (4, 7, 16, 16)
// rect, (4 + 8, 7 + 8) = (12, 15).
const QSize ComboSize(160, 30);
// Inside the padding, vertically centred: (4, 7, 16, 16).
const QPoint IconCentre(12, 15);

// A half-transparent icon: painted twice in one place, it would come out
// darker than once.
QIcon translucentIcon()
{
    // The pixmap is red with alpha 128, so each extra paint over the same spot moves the pixel
    // further toward red.
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(255, 0, 0, 128));
    return QIcon(pixmap);
}

// This is source-over blending of that red over an opaque background, done once. For example, on
// white, a = 128/255, so red = 255 and green = blue = 255 − 128 = 127, giving (255, 127, 127).
QColor blendedOnce(const QColor& background)
{
    const double a = 128 / 255.0;
    return QColor(qRound(255 * a + background.red() * (1 - a)), qRound(background.green() * (1 - a)),
                  qRound(background.blue() * (1 - a)));
}

// The rect is fixed at the origin with ComboSize instead of taken from the widget, so results do
// not depend on the widget's own geometry. frame is on and the icon size is 16, matching
// SmallIconSize in the sheet.
QStyleOptionComboBox comboOption(const QComboBox* combo, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = QRect(QPoint(0, 0), ComboSize);
    option.direction = direction;
    option.frame = true;
    option.iconSize = QSize(16, 16);
    return option;
}
} // namespace

// Combo boxes drawn and measured from the fixture style.
class tst_ComboBoxElement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconPaintedOnce_data();
    void iconPaintedOnce();
    void editableHasNoLabelText();
    void flatHasNoBorder();
    void rects_data();
    void rects();
    void sizeAndFrameWidth();
    void popupItems();
};

void tst_ComboBoxElement::iconPaintedOnce_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("closed") << false;
    QTest::newRow("editable") << true;
}

// Each data row is tested both closed and editable. If the icon were drawn twice, the centre pixel
// would come out darker than blendedOnce predicts.
void tst_ComboBoxElement::iconPaintedOnce()
{
    QFETCH(bool, editable);

    QComboBox combo;
    combo.setEditable(editable);
    combo.setIconSize(QSize(16, 16));
    combo.addItem(translucentIcon(), QStringLiteral("Red"));
    combo.setFixedSize(ComboSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&combo));

    const QImage image = QuiltWidgetTest::grabImage(&combo);
    // This point lies inside the 2px border and above the icon, so it shows the plain background
    // the icon is blended over.
    const QColor background = colorAt(image, QPoint(80, 4));
    QUILT_COMPARE_COLOR(colorAt(image, IconCentre), blendedOnce(background));
    // The arrow at the end, from the style's icon name.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(145, 15)), iconColor("pan-down-symbolic"));
    // At x = 1 the pixel falls inside the 2px left border.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(1, 15)), BorderColor);
    // The search box starts at x = 24, just past the icon (4 + 16) and the 3px spacing. The label
    // colour is checked only for the closed combo box.
    if (!editable) {
        QVERIFY(QuiltWidgetTest::containsColor(image, QRect(24, 4, 100, 22), TextColor, 60));
    }
}

void tst_ComboBoxElement::editableHasNoLabelText()
{
    QComboBox combo;
    combo.setEditable(true);
    QStyleOptionComboBox option = comboOption(&combo);
    // editable is set on the option itself, because the style reads the option here; the widget's
    // own state is not consulted.
    option.editable = true;
    option.currentText = QStringLiteral("Typed");
    const QImage image = QuiltWidgetTest::paintImage(ComboSize, [&](QPainter* painter) {
        style()->drawControl(QStyle::CE_ComboBoxLabel, &option, painter, &combo);
    });
    QVERIFY(!QuiltWidgetTest::containsColor(image, image.rect(), TextColor, 100));
    // The lookup uses the same draw kind, control, option address and widget as the draw above.
    const auto element = ElementDispatch::cachedElement(
        { ElementDispatch::DrawControl, QStyle::CE_ComboBoxLabel, &option, &combo, {} });
    QVERIFY(element);
    QVERIFY(element->elementChain().last()->hints().contains(QStringLiteral("editable")));
}

void tst_ComboBoxElement::flatHasNoBorder()
{
    QComboBox combo;
    QStyleOptionComboBox option = comboOption(&combo);
    // With frame turned off, the middle still gets the ComboBox background but the 2px border area
    // stays transparent.
    option.frame = false;
    const QImage image = QuiltWidgetTest::paintImage(ComboSize, [&](QPainter* painter) {
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, painter, &combo);
    });
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(60, 15)), fixtureColor("ComboBox"));
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(1, 15)), QColor(Qt::transparent));
    const auto element = ElementDispatch::cachedElement(
        { ElementDispatch::DrawComplexControl, QStyle::CC_ComboBox, &option, &combo, {} });
    QVERIFY(element);
    // The hint list must be exactly {"flat"}, not merely contain it.
    QCOMPARE(element->elementChain().last()->hints(), QStringList { QStringLiteral("flat") });
}

void tst_ComboBoxElement::rects_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<QRect>("arrow");
    QTest::addColumn<QRect>("editField");

    // The arrow: the indicator (137, 7, 16, 16) grown by the spacing on both
    // sides. The edit field: inside the border, up to the arrow; with an icon
    // (4, 7, 16, 16) before the text (at 23), it starts so that QComboBox's
    // line edit, after the icon's width and 4, starts where the text does.
    QTest::newRow("left to right") << int(Qt::LeftToRight) << false << QRect(134, 7, 22, 16) << QRect(0, 2, 134, 26);
    // The icon occupies x 4 to 20 and the text starts at 23. The field starts at 3, so QComboBox's
    // line edit, placed after 16 + 4, lands at 3 + 20 = 23.
    QTest::newRow("with icon") << int(Qt::LeftToRight) << true << QRect(134, 7, 22, 16) << QRect(3, 2, 131, 26);
    // Mirrored: the arrow moves to 160 − 134 − 22 = 4, and the edit field starts right after it at
    // 4 + 22 = 26, keeping its width of 134.
    QTest::newRow("right to left") << int(Qt::RightToLeft) << false << QRect(4, 7, 22, 16) << QRect(26, 2, 134, 26);
}

void tst_ComboBoxElement::rects()
{
    QFETCH(int, direction);
    QFETCH(bool, withIcon);
    QFETCH(QRect, arrow);
    QFETCH(QRect, editField);

    QComboBox combo;
    QStyleOptionComboBox option = comboOption(&combo, Qt::LayoutDirection(direction));
    if (withIcon) {
        option.currentIcon = translucentIcon();
    }
    // The lambda reuses one option object for every sub-control, so all four queries see the same
    // direction and icon.
    auto rect = [&](QStyle::SubControl control) {
        return style()->subControlRect(QStyle::CC_ComboBox, &option, control, &combo);
    };
    QCOMPARE(rect(QStyle::SC_ComboBoxArrow), arrow);
    QCOMPARE(rect(QStyle::SC_ComboBoxEditField), editField);
    // Only the arrow and the edit field depend on direction and icon. The frame and the popup area
    // always cover the whole combo box.
    QCOMPARE(rect(QStyle::SC_ComboBoxFrame), QRect(QPoint(0, 0), ComboSize));
    QCOMPARE(rect(QStyle::SC_ComboBoxListBoxPopup), QRect(QPoint(0, 0), ComboSize));
}

void tst_ComboBoxElement::sizeAndFrameWidth()
{
    QComboBox combo;
    // The frame width equals the 2px border. In the size check, width 58 is 50 plus 4px padding on
    // each side, 24 is the 16px indicator plus that padding, and 3 is the spacing; height 20 is 16
    // plus 2px above and below.
    const QStyleOptionComboBox option = comboOption(&combo);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &option, &combo), 2);
    // Padding around the contents, then the indicator with the padding too,
    // and the spacing.
    QCOMPARE(style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(50, 16), &combo), QSize(58 + 24 + 3, 20));
}

void tst_ComboBoxElement::popupItems()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("One"));
    QAbstractItemView* list = combo.view();
    // The test relies on QComboBox's own list view class, which is what makes the element chain
    // contain a Popup.
    QVERIFY(list->inherits("QComboBoxListView"));
    combo.setFixedSize(ComboSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&combo));
    combo.showPopup();
    // The popup's current item, drawn as an item of a combo box's list.
    QTRY_VERIFY(list->isVisible());
    // The popup opens asynchronously, so the test retries until it can sample the single item's
    // row near the right edge, away from the text. There it expects the highlighted colour from
    // the combobox item rule.
    QTRY_VERIFY(QuiltWidgetTest::fuzzyColor(
        colorAt(list->viewport()->grab().toImage(), QPoint(list->viewport()->width() - 4, 8)), PopupCurrent));

    // This option is built by hand for the popup's list widget, so the dispatch places the item
    // inside the popup and not inside a plain view.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.rect = QRect(0, 0, 100, 20);
    option.text = QStringLiteral("One");
    const QImage image = QuiltWidgetTest::paintImage(option.rect.size(), [&](QPainter* painter) {
        style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, list);
    });
    // The popup is closed before the lookup. The cached element still reflects the draw done while
    // the popup was open.
    combo.hidePopup();
    const auto element
        = ElementDispatch::cachedElement({ ElementDispatch::DrawControl, QStyle::CE_ItemViewItem, &option, list, {} });
    QVERIFY(element);
    QVERIFY(element->elementChain().last()->hints().contains(QStringLiteral("combobox")));
    // The element before the last one in the chain is the popup, so the combobox item sits
    // directly inside it.
    QCOMPARE(element->elementChain().at(element->elementChain().size() - 2)->type(), QStringLiteral("Popup"));
}

// The test runs with the combo box sheet appended to the standard fixture style.
QUILT_WIDGET_TEST_MAIN(tst_ComboBoxElement, styleSheet())

#include "tst_comboboxelement.moc"
