/*
 * Checks that push buttons drawn by the fixture style take their face, border, text, menu
 * indicator and icon colours and places from the sheet below, in the plain, default, flat, hover
 * and pressed states. The drawing tests each fix a button at ButtonSize, wait until it is shown,
 * grab one image through shoot and sample colours at fixed points or search textArea for a text
 * colour. The remaining tests ask the style directly for sizes, sub-element rectangles and pixel
 * metrics and check them against sums worked from the sheet's inset, padding, border, spacing and
 * icon size. One test checks that repainting an already painted button creates no new chain
 * elements.
 */
#include <QMenu>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>

#include "style/abstractelement.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::containsColor;
using QuiltWidgetTest::fixtureColor;
using QuiltWidgetTest::iconColor;

namespace
{
// These repeat the hex colours written in the sheet, so a colour changed there must be changed
// here too.
const QColor BorderColor(0xc0, 0x20, 0x80);
const QColor HoverBorderColor(0x20, 0xc0, 0xb0);
const QColor PressedBorderColor(0x90, 0x50, 0xf0);
const QColor TextColor(0xf0, 0xb0, 0x10);
const QColor HoverTextColor(0x10, 0xa0, 0xf0);
const QColor PressedTextColor(0xf0, 0x50, 0x90);

QByteArray styleSheet()
{
    // The geometry asserted below comes from these numbers: inset 2, padding 5 above and below and
    // 10 at the sides, border 3, spacing 4, and icon and indicator 16.
    return QuiltWidgetTest::standardStyleSheet() + R"(
Button {
    inset: 2px;
    padding: 5px 10px;
    spacing: 4px;
    border: 3px solid #c02080;
    color: #f0b010;
    font-size: 20px;
    font-weight: bold;
    text-alignment-horizontal: center;
    text-alignment-vertical: center;
    icon-size: 16px;
    icon-alignment-horizontal: start;
    icon-alignment-vertical: center;
}
Button:hover { border-color: #20c0b0; color: #10a0f0; }
Button:pressed { border-color: #9050f0; color: #f05090; }
Button.flat { background: none; border: none; }
SmallIconSize { width: 16px; height: 16px; }
Button Indicator {
    width: 16px;
    height: 16px;
    layout-alignment-horizontal: end;
    layout-alignment-vertical: center;
    icon-name: pan-down-symbolic;
    font-size: 20px;
    font-weight: bold;
    text-alignment-horizontal: center;
    text-alignment-vertical: center;
}
)";
}

// Every sampled point and textArea assume this size; for example, a vertical centre of 25 comes
// from the height of 50.
const QSize ButtonSize(140, 50);
// Inside the inset, on the left border.
const QPoint BorderPoint(3, 25);
// Above the text, below the border.
const QPoint FacePoint(70, 6);

// One grab with the face and border colours already sampled, so a test reads both from the same
// paint.
struct Shot
{
    QImage image;
    QColor face;
    QColor border;
};

Shot shoot(QPushButton* button)
{
    const QImage image = QuiltWidgetTest::grabImage(button);
    return { image, colorAt(image, FacePoint), colorAt(image, BorderPoint) };
}

QRect textArea()
{
    // Spans x 20 to 119 and y 12 to 37, well inside the border on every side, so a centred short
    // label lands in it and the border never does.
    return QRect(20, 12, 100, 26);
}
} // namespace

// Push buttons drawn and measured from the fixture style.
class tst_ButtonElement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plain();
    void defaultAndFlat();
    void withMenu();
    void iconAndText();
    void hoverAndPress();
    void secondPaintMakesNoElements();
    void sizes();
    void rectsAndMetrics();
};

void tst_ButtonElement::plain()
{
    QPushButton button(QStringLiteral("OK"));
    button.setFixedSize(ButtonSize);
    // Grabbing only after showAndWait succeeds keeps the image from being taken before the button
    // has been shown.
    QVERIFY(QuiltWidgetTest::showAndWait(&button));

    const Shot shot = shoot(&button);
    QUILT_COMPARE_COLOR(shot.face, fixtureColor("Button"));
    QUILT_COMPARE_COLOR(shot.border, BorderColor);
    QVERIFY(containsColor(shot.image, textArea(), TextColor));
    // The inset leaves the outermost pixels to the window.
    QVERIFY(!QuiltWidgetTest::fuzzyColor(colorAt(shot.image, QPoint(0, 25)), BorderColor));
}

void tst_ButtonElement::defaultAndFlat()
{
    QPushButton defaultButton(QStringLiteral("Default"));
    defaultButton.setDefault(true);
    defaultButton.setFixedSize(ButtonSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&defaultButton));
    // A default button is drawn with the Button:highlighted face instead of the plain Button face.
    QUILT_COMPARE_COLOR(shoot(&defaultButton).face, fixtureColor("Button:highlighted"));

    QPushButton flat(QStringLiteral("Flat"));
    flat.setFlat(true);
    flat.setFixedSize(ButtonSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&flat));
    const Shot shot = shoot(&flat);
    // The Button.flat rule drops background and border, so neither colour may appear at the sample
    // points, while the text must still be drawn.
    QVERIFY(!QuiltWidgetTest::fuzzyColor(shot.face, fixtureColor("Button")));
    QVERIFY(!QuiltWidgetTest::fuzzyColor(shot.border, BorderColor));
    QVERIFY(containsColor(shot.image, textArea(), TextColor));
}

void tst_ButtonElement::withMenu()
{
    QPushButton button(QStringLiteral("Menu"));
    QMenu menu;
    button.setMenu(&menu);
    button.setFixedSize(ButtonSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&button));

    const Shot shot = shoot(&button);
    QUILT_COMPARE_COLOR(shot.face, fixtureColor("Button"));
    // The end group: right of the padding, 16 wide and spacing 4.
    const QRect indicator(ButtonSize.width() - 2 - 10 - 20, 17, 16, 16);
    // The indicator's centre works out to (115, 24); y 17 centres the 16-pixel indicator in the
    // 50-pixel height.
    QUILT_COMPARE_COLOR(colorAt(shot.image, indicator.center()), iconColor("pan-down-symbolic"));
    QVERIFY(containsColor(shot.image, textArea(), TextColor));
}

void tst_ButtonElement::iconAndText()
{
    QPushButton button(QIcon::fromTheme(QStringLiteral("window-close-symbolic")), QStringLiteral("Close"));
    button.setFixedSize(ButtonSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&button));

    // x 20 is the icon's middle column, 12 + 16 / 2, and y 25 is the button's vertical centre.
    const Shot shot = shoot(&button);
    // The icon starts the content: inset 2 and padding 10 from the left.
    QUILT_COMPARE_COLOR(colorAt(shot.image, QPoint(12 + 8, 25)), iconColor("window-close-symbolic"));
    QVERIFY(containsColor(shot.image, textArea(), TextColor));
}

void tst_ButtonElement::hoverAndPress()
{
    QPushButton button(QStringLiteral("Hover"));
    button.setFixedSize(ButtonSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&button));
    // Two moves, the first near the corner, so the pointer enters and then moves inside;
    // QTRY_VERIFY waits until the widget reports it.
    QTest::mouseMove(&button, QPoint(1, 1));
    QTest::mouseMove(&button, QPoint(70, 25));
    QTRY_VERIFY(button.underMouse());

    Shot shot = shoot(&button);
    QUILT_COMPARE_COLOR(shot.face, fixtureColor("Button:hover"));
    QUILT_COMPARE_COLOR(shot.border, HoverBorderColor);
    QVERIFY(containsColor(shot.image, textArea(), HoverTextColor));
    // The hover colour must replace the normal text colour entirely, not sit beside it.
    QVERIFY(!containsColor(shot.image, textArea(), TextColor));

    // The pointer leaves first so that hover has ended before setDown, and the shot shows the
    // pressed look alone.
    QTest::mouseMove(&button, QPoint(70, 200));
    QTRY_VERIFY(!button.underMouse());
    button.setDown(true);
    shot = shoot(&button);
    QUILT_COMPARE_COLOR(shot.face, fixtureColor("Button:pressed"));
    QUILT_COMPARE_COLOR(shot.border, PressedBorderColor);
    QVERIFY(containsColor(shot.image, textArea(), PressedTextColor));
}

void tst_ButtonElement::secondPaintMakesNoElements()
{
    QPushButton button(QIcon::fromTheme(QStringLiteral("window-close-symbolic")), QStringLiteral("Twice"));
    QMenu menu;
    button.setMenu(&menu);
    button.setFixedSize(ButtonSize);
    QVERIFY(QuiltWidgetTest::showAndWait(&button));
    // The first grab paints once so that later paints can reuse whatever it built.
    QuiltWidgetTest::grabImage(&button);

    // A running count of chain elements created; if it is unchanged after the second grab, that
    // paint built none.
    const quint64 before = AbstractElement::createdChainElements();
    QuiltWidgetTest::grabImage(&button);
    QCOMPARE(AbstractElement::createdChainElements(), before);
}

void tst_ButtonElement::sizes()
{
    QStyle* style = QuiltWidgetTest::style();
    QStyleOptionButton option;
    option.rect = QRect(QPoint(), ButtonSize);
    option.text = QStringLiteral("Size");

    // Contents plus padding, the larger of padding and inset on each side.
    QCOMPARE(style->sizeFromContents(QStyle::CT_PushButton, &option, QSize(50, 20)), QSize(70, 30));
    // A menu adds the spacing and the indicator's width, not its height.
    QStyleOptionButton menuButton = option;
    menuButton.features = QStyleOptionButton::HasMenu;
    // 90 is 70 plus spacing 4 plus the indicator's 16; the height stays 30.
    QCOMPARE(style->sizeFromContents(QStyle::CT_PushButton, &menuButton, QSize(50, 20)), QSize(90, 30));

    QPushButton plain(QStringLiteral("Size"));
    QPushButton withMenu(QStringLiteral("Size"));
    QMenu menu;
    withMenu.setMenu(&menu);
    QStyleOptionButton menuOption;
    menuOption.initFrom(&withMenu);
    const int commonIndicator = style->pixelMetric(QStyle::PM_MenuButtonIndicator, &menuOption, &withMenu);
    // QPushButton::sizeHint adds PM_MenuButtonIndicator itself for a menu, and the style adds
    // spacing 4 and indicator 16 on top of it.
    QCOMPARE(withMenu.sizeHint().width() - plain.sizeHint().width(), commonIndicator + 4 + 16);
    QCOMPARE(withMenu.sizeHint().height(), plain.sizeHint().height());
    const QFontMetrics metrics(plain.font());
    // At least the label's advance plus the 10-pixel padding on each side.
    QVERIFY(plain.sizeHint().width() >= metrics.horizontalAdvance(QStringLiteral("Size")) + 20);
}

void tst_ButtonElement::rectsAndMetrics()
{
    QuiltStyle* style = QuiltWidgetTest::style();
    QStyleOptionButton option;
    // The rectangle starts at (10, 10) so the results show they follow option.rect rather than the
    // origin.
    option.rect = QRect(QPoint(10, 10), ButtonSize);

    // Focus and bevel rectangles lose the inset; the contents rectangle is the
    // common style's.
    QCOMPARE(style->subElementRect(QStyle::SE_PushButtonFocusRect, &option), QRect(12, 12, 136, 46));
    // (10, 10, 140, 50) less the inset of 2 on every side gives (12, 12, 136, 46).
    QCOMPARE(style->subElementRect(QStyle::SE_PushButtonBevel, &option), QRect(12, 12, 136, 46));
    QCOMPARE(style->subElementRect(QStyle::SE_PushButtonContents, &option),
             style->QCommonStyle::subElementRect(QStyle::SE_PushButtonContents, &option, nullptr));

    // Mean padding (10 + 5 + 10 + 5) / 4 = 7.5, mean border 3, icon width 16;
    // Qt itself asks the icon size without an option.
    QCOMPARE(style->pixelMetric(QStyle::PM_ButtonMargin, &option), 7);
    QCOMPARE(style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option), 3);
    QCOMPARE(style->pixelMetric(QStyle::PM_ButtonIconSize, &option), 16);
}

QUILT_WIDGET_TEST_MAIN(tst_ButtonElement, styleSheet())

#include "tst_buttonelement.moc"
