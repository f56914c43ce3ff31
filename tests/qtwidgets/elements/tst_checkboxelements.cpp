#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>

#include <type_traits>

#include "dispatch/elementdispatch.h"
#include "style/abstractelement.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::fixtureColor;
using QuiltWidgetTest::iconColor;

namespace
{
const QColor Unchecked(0x20, 0x40, 0x80);
const QColor Checked(0x40, 0xa0, 0x20);
const QColor Indeterminate(0xa0, 0x40, 0x20);
const QColor RadioUnchecked(0x80, 0x20, 0x60);
const QColor RadioChecked(0x20, 0x80, 0x80);
const QColor TextColor(0xf0, 0xb0, 0x10);
// Thin glyphs are blended with the background all along.
const int ThinStrokes = 60;

QByteArray styleSheet()
{
    return QuiltWidgetTest::standardStyleSheet() + R"(
CheckBox, RadioButton { padding: 4px; spacing: 6px; color: #f0b010; }
CheckBox Indicator, RadioButton Indicator {
    layout-alignment-horizontal: start;
    layout-alignment-vertical: center;
    icon-alignment-horizontal: start;
    icon-alignment-vertical: center;
    text-alignment-horizontal: start;
    text-alignment-vertical: center;
}
CheckBox Indicator { width: 16px; height: 16px; background-color: #204080; }
CheckBox:checked Indicator { background-color: #40a020; }
CheckBox.indeterminate Indicator { background-color: #a04020; }
RadioButton Indicator { width: 14px; height: 14px; background-color: #802060; }
RadioButton:checked Indicator { background-color: #208080; }
)";
}

QuiltStyle* style()
{
    return QuiltWidgetTest::style();
}

const QSize BoxSize(140, 30);

// Inside the padding, vertically centred: (4, 7, 16, 16).
const QPoint IndicatorCentre(12, 15);

// Paints its label alone, into the contents rectangle, as a section title
// beside an arrow of its own does; or, with labelOnly false, as the button.
template<typename Button> class TitleButton : public Button
{
public:
    using Button::Button;
    static constexpr bool Radio = std::is_same_v<Button, QRadioButton>;
    static constexpr QStyle::SubElement Contents = Radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    bool labelOnly = true;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!labelOnly) {
            Button::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionButton label;
        this->initStyleOption(&label);
        label.rect = this->style()->subElementRect(Contents, &label, this);
        this->style()->drawControl(Radio ? QStyle::CE_RadioButtonLabel : QStyle::CE_CheckBoxLabel, &label, &painter,
                                   this);
    }
};

// A section title that paints its label on its own, beside an arrow of its
// own, into the contents rectangle that the style gives for it: the label
// stands at that rectangle's start and shows whole, as the button itself
// would draw it.
template<typename Button> void checkLabelAlone(Qt::LayoutDirection direction)
{
    TitleButton<Button> box(QStringLiteral("CATEGORIES"));
    QFont bold = box.font();
    bold.setBold(true);
    box.setFont(bold);
    box.setLayoutDirection(direction);
    box.setFixedSize(box.sizeHint());
    QVERIFY(QuiltWidgetTest::showAndWait(&box));

    // The columns that hold the text's colour.
    const auto ink = [](const QImage& image) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (QuiltWidgetTest::containsColor(image, QRect(x, 0, 1, image.height()), TextColor, ThinStrokes)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return std::pair(first, last);
    };
    const auto [first, last] = ink(QuiltWidgetTest::grabImage(&box));
    box.labelOnly = false;
    box.update();
    const auto [wholeFirst, wholeLast] = ink(QuiltWidgetTest::grabImage(&box));
    QVERIFY(wholeFirst >= 0);
    QCOMPARE(last - first, wholeLast - wholeFirst);

    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    const QRect contents = style()->subElementRect(TitleButton<Button>::Contents, &option, &box);
    if (direction == Qt::LeftToRight) {
        QVERIFY2(first >= contents.left() && first <= contents.left() + 4 + 2, qPrintable(QString::number(first)));
    } else {
        QVERIFY2(last <= contents.right() && last >= contents.right() - 4 - 2, qPrintable(QString::number(last)));
    }
}
} // namespace

// Check boxes and radio buttons drawn and measured from the fixture style.
class tst_CheckBoxElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkBoxStates_data();
    void checkBoxStates();
    void radioButtonStates();
    void iconAndText();
    void labelAlone_data();
    void labelAlone();
    void rects();
    void sizes();
    void metrics();
};

void tst_CheckBoxElements::checkBoxStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("unchecked") << int(Qt::Unchecked) << Unchecked;
    QTest::newRow("checked") << int(Qt::Checked) << Checked;
    // A hint, not the checked state.
    QTest::newRow("partially checked") << int(Qt::PartiallyChecked) << Indeterminate;
}

void tst_CheckBoxElements::checkBoxStates()
{
    QFETCH(int, state);
    QFETCH(QColor, expected);

    QCheckBox box(QStringLiteral("Check"));
    box.setTristate(true);
    box.setCheckState(Qt::CheckState(state));
    box.setFixedSize(BoxSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&box));

    const QImage image = QuiltWidgetTest::grabImage(&box);
    QUILT_COMPARE_COLOR(colorAt(image, IndicatorCentre), expected);
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(2, 2)),
                        fixtureColor(state == Qt::Checked ? "CheckBox:checked" : "CheckBox"));
    QVERIFY(QuiltWidgetTest::containsColor(image, QRect(26, 4, 100, 22), TextColor, ThinStrokes));
}

void tst_CheckBoxElements::radioButtonStates()
{
    QRadioButton radio(QStringLiteral("Radio"));
    radio.setFixedSize(BoxSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&radio));
    // (4, 8, 14, 14)
    QUILT_COMPARE_COLOR(colorAt(QuiltWidgetTest::grabImage(&radio), QPoint(11, 15)), RadioUnchecked);
    radio.setChecked(true);
    QUILT_COMPARE_COLOR(colorAt(QuiltWidgetTest::grabImage(&radio), QPoint(11, 15)), RadioChecked);
}

void tst_CheckBoxElements::iconAndText()
{
    const QIcon icon = QIcon::fromTheme(QStringLiteral("window-close-symbolic"));
    QCheckBox box(QStringLiteral("Icon"));
    box.setIcon(icon);
    box.setIconSize(QSize(16, 16));
    box.setFixedSize(BoxSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&box));

    // Indicator, spacing, then the icon: (26, 7, 16, 16).
    const QImage image = QuiltWidgetTest::grabImage(&box);
    QUILT_COMPARE_COLOR(colorAt(image, IndicatorCentre), Unchecked);
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(34, 15)), iconColor("window-close-symbolic"));
    QVERIFY(QuiltWidgetTest::containsColor(image, QRect(48, 4, 80, 22), TextColor, ThinStrokes));

    // The label alone paints the icon and the text, not the indicator, from
    // the start of the rectangle it is given (inside the padding).
    QStyleOptionButton option;
    option.initFrom(&box);
    option.rect = QRect(QPoint(0, 0), BoxSize);
    option.icon = icon;
    option.iconSize = QSize(16, 16);
    option.text = QStringLiteral("Icon");
    option.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
    const QImage label = QuiltWidgetTest::paintImage(
        BoxSize, [&](QPainter* painter) { style()->drawControl(QStyle::CE_CheckBoxLabel, &option, painter, &box); });
    QUILT_COMPARE_COLOR(colorAt(label, QPoint(option.rect.left() + 4 + 8, 15)), iconColor("window-close-symbolic"));
    QUILT_COMPARE_COLOR(colorAt(label, IndicatorCentre), QColor(Qt::transparent));
    const auto element
        = ElementDispatch::cachedElement({ ElementDispatch::DrawControl, QStyle::CE_CheckBoxLabel, &option, &box, {} });
    QVERIFY(element);
    QVERIFY(element->elementChain().last()->hints().contains(QStringLiteral("with-icon")));
}

void tst_CheckBoxElements::labelAlone_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("check box, left to right") << false << Qt::LeftToRight;
    QTest::newRow("check box, right to left") << false << Qt::RightToLeft;
    QTest::newRow("radio button, left to right") << true << Qt::LeftToRight;
    QTest::newRow("radio button, right to left") << true << Qt::RightToLeft;
}

void tst_CheckBoxElements::labelAlone()
{
    QFETCH(bool, radio);
    QFETCH(Qt::LayoutDirection, direction);
    if (radio) {
        checkLabelAlone<QRadioButton>(direction);
    } else {
        checkLabelAlone<QCheckBox>(direction);
    }
}

void tst_CheckBoxElements::rects()
{
    QCheckBox box(QStringLiteral("Check"));
    QStyleOptionButton option;
    option.initFrom(&box);
    option.rect = QRect(QPoint(0, 0), BoxSize);
    option.text = QStringLiteral("Check");

    // With a widget: the laid-out place; without widget and style object:
    // the common style's, from the indicator metrics.
    QCOMPARE(style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box), QRect(4, 7, 16, 16));
    QStyleOptionButton bare = option;
    bare.styleObject = nullptr;
    QCOMPARE(style()->subElementRect(QStyle::SE_CheckBoxIndicator, &bare, nullptr), QRect(0, 7, 16, 16));
    // The common style's contents: after the indicator and the spacing.
    QCOMPARE(style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box), QRect(25, 0, 118, 30));

    // A radio button's come from the same place: all beside the indicator.
    QRadioButton radio(QStringLiteral("Radio"));
    QStyleOptionButton radioOption;
    radioOption.initFrom(&radio);
    radioOption.rect = QRect(QPoint(0, 0), BoxSize);
    radioOption.text = QStringLiteral("Radio");
    QCOMPARE(style()->subElementRect(QStyle::SE_RadioButtonIndicator, &radioOption, &radio), QRect(4, 8, 14, 14));
    QCOMPARE(style()->subElementRect(QStyle::SE_RadioButtonContents, &radioOption, &radio), QRect(23, 0, 120, 30));

    // Right to left, the places are mirrored: the indicator at the right,
    // the contents to its left.
    const int width = BoxSize.width();
    option.direction = Qt::RightToLeft;
    QCOMPARE(style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box), QRect(width - 4 - 16, 7, 16, 16));
    QCOMPARE(style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box), QRect(width - 25 - 118, 0, 118, 30));
    radioOption.direction = Qt::RightToLeft;
    QCOMPARE(style()->subElementRect(QStyle::SE_RadioButtonIndicator, &radioOption, &radio),
             QRect(width - 4 - 14, 8, 14, 14));
    QCOMPARE(style()->subElementRect(QStyle::SE_RadioButtonContents, &radioOption, &radio),
             QRect(width - 23 - 120, 0, 120, 30));
}

void tst_CheckBoxElements::sizes()
{
    QCheckBox box(QStringLiteral("Check"));
    QStyleOptionButton option;
    option.initFrom(&box);
    // Padding on both sides, the spacing and the indicator's width; at least
    // the indicator's height, so that it is never cut.
    QCOMPARE(style()->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(50, 4), &box), QSize(50 + 8 + 6 + 16, 16));

    QRadioButton radio(QStringLiteral("Radio"));
    QStyleOptionButton radioOption;
    radioOption.initFrom(&radio);
    QCOMPARE(style()->sizeFromContents(QStyle::CT_RadioButton, &radioOption, QSize(50, 4), &radio),
             QSize(50 + 8 + 6 + 14, 14));
    // The widget's own size hint goes the same way.
    QCOMPARE(box.sizeHint().width() - radio.sizeHint().width(),
             option.fontMetrics.horizontalAdvance(QStringLiteral("Check"))
                 - radioOption.fontMetrics.horizontalAdvance(QStringLiteral("Radio")) + 2);
}

void tst_CheckBoxElements::metrics()
{
    QStyleOptionButton option;
    QCOMPARE(style()->pixelMetric(QStyle::PM_IndicatorWidth, &option), 16);
    QCOMPARE(style()->pixelMetric(QStyle::PM_IndicatorHeight, &option), 16);
    QCOMPARE(style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option), 6);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option), 14);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option), 14);
    QCOMPARE(style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option), 6);
}

QUILT_WIDGET_TEST_MAIN(tst_CheckBoxElements, styleSheet())

#include "tst_checkboxelements.moc"
