/*
 * Checks the answers the style gives from fixed rules, needing no element: zero pixel metrics,
 * constant style hints, the animation duration scaled by an environment variable, the rubber-band
 * mask, the header-arrow fallback, the menu margins, and the scroll-bar hit test. Each data-driven
 * check has a `_data` function that fills rows, and its test function reads them back with QFETCH.
 * Most checks ask the same question twice, once bare and once with an option and a widget, so the
 * answer cannot depend on either. Everything goes through the style from QuiltWidgetTest::style(),
 * and the pixel checks paint into images from QuiltWidgetTest::paintImage.
 */
#include <QCommonStyle>
#include <QListView>
#include <QPainter>
#include <QRubberBand>
#include <QStyleOption>
#include <QTest>

#include "dispatch/fixedanswers.h"
#include "style/quiltstyle.h"
#include "widgettest.h"

using QuiltWidgetTest::colorAt;
using QuiltWidgetTest::iconColor;

// What the style answers without an element.
class tst_FixedAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zeroMetrics_data();
    void zeroMetrics();
    void fixedHints_data();
    void fixedHints();
    void underlineFollowsAlt();
    void animationDuration_data();
    void animationDuration();
    void rubberBandMask();
    void rubberBandMaskWithoutOption();
    void headerArrowFallback_data();
    void headerArrowFallback();
    void menuMarginsDrawNothing();
    void scrollBarHitTest();
};

// The metric is stored as an int because the column type must be registered with the meta-type
// system. QStyle::PixelMetric is cast back in zeroMetrics.
void tst_FixedAnswers::zeroMetrics_data()
{
    QTest::addColumn<int>("metric");
    QTest::newRow("PM_ButtonShiftHorizontal") << int(QStyle::PM_ButtonShiftHorizontal);
    QTest::newRow("PM_ButtonShiftVertical") << int(QStyle::PM_ButtonShiftVertical);
    QTest::newRow("PM_MenuBarPanelWidth") << int(QStyle::PM_MenuBarPanelWidth);
    QTest::newRow("PM_TabBarTabShiftHorizontal") << int(QStyle::PM_TabBarTabShiftHorizontal);
    QTest::newRow("PM_TabBarTabShiftVertical") << int(QStyle::PM_TabBarTabShiftVertical);
    QTest::newRow("PM_TabBar_ScrollButtonOverlap") << int(QStyle::PM_TabBar_ScrollButtonOverlap);
    QTest::newRow("PM_ScrollView_ScrollBarOverlap") << int(QStyle::PM_ScrollView_ScrollBarOverlap);
}

void tst_FixedAnswers::zeroMetrics()
{
    QFETCH(int, metric);
    // A tab option is passed even for metrics that have nothing to do with tabs. A zero answer
    // here shows that the metric ignores both the type of the option and the widget.
    QStyleOptionTab option;
    QWidget widget;
    QStyle* style = QuiltWidgetTest::style();
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(metric)), 0);
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(metric), &option, &widget), 0);
}

void tst_FixedAnswers::fixedHints_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("expected");

    // Each row's name and hint are written out separately, so the row name labels a failure and
    // the int cast happens in one place.
    auto row = [](const char* name, QStyle::StyleHint hint, int expected) {
        QTest::newRow(name) << int(hint) << expected;
    };
    row("SH_ScrollBar_MiddleClickAbsolutePosition", QStyle::SH_ScrollBar_MiddleClickAbsolutePosition, 1);
    row("SH_ProgressDialog_CenterCancelButton", QStyle::SH_ProgressDialog_CenterCancelButton, 0);
    row("SH_Menu_SubMenuPopupDelay", QStyle::SH_Menu_SubMenuPopupDelay, 150);
    row("SH_ScrollView_FrameOnlyAroundContents", QStyle::SH_ScrollView_FrameOnlyAroundContents, 0);
    row("SH_ComboBox_ListMouseTracking", QStyle::SH_ComboBox_ListMouseTracking, 1);
    row("SH_Menu_MouseTracking", QStyle::SH_Menu_MouseTracking, 1);
    row("SH_MenuBar_MouseTracking", QStyle::SH_MenuBar_MouseTracking, 1);
    row("SH_TitleBar_NoBorder", QStyle::SH_TitleBar_NoBorder, 1);
    row("SH_Menu_Scrollable", QStyle::SH_Menu_Scrollable, 1);
    row("SH_GroupBox_TextLabelVerticalAlignment", QStyle::SH_GroupBox_TextLabelVerticalAlignment, 128);
    row("SH_Menu_SloppySubMenus", QStyle::SH_Menu_SloppySubMenus, 1);
    row("SH_ToolBox_SelectedPageTitleBold", QStyle::SH_ToolBox_SelectedPageTitleBold, 0);
    row("SH_ScrollBar_LeftClickAbsolutePosition", QStyle::SH_ScrollBar_LeftClickAbsolutePosition, 1);
    row("SH_FocusFrame_Mask", QStyle::SH_FocusFrame_Mask, 0);
    row("SH_MessageBox_TextInteractionFlags", QStyle::SH_MessageBox_TextInteractionFlags, 5);
    row("SH_DialogButtonBox_ButtonsHaveIcons", QStyle::SH_DialogButtonBox_ButtonsHaveIcons, 1);
    row("SH_MessageBox_CenterButtons", QStyle::SH_MessageBox_CenterButtons, 0);
    row("SH_FocusFrame_AboveWidget", QStyle::SH_FocusFrame_AboveWidget, 1);
    row("SH_DockWidget_ButtonsHaveFrame", QStyle::SH_DockWidget_ButtonsHaveFrame, 0);
    row("SH_RequestSoftwareInputPanel", QStyle::SH_RequestSoftwareInputPanel, 1);
    row("SH_Menu_SupportsSections", QStyle::SH_Menu_SupportsSections, 1);
}

// Each hint must give the listed value both without arguments and with a plain option and an empty
// widget.
void tst_FixedAnswers::fixedHints()
{
    QFETCH(int, hint);
    QFETCH(int, expected);
    QStyleOption option;
    QWidget widget;
    QStyle* style = QuiltWidgetTest::style();
    QCOMPARE(style->styleHint(QStyle::StyleHint(hint)), expected);
    QCOMPARE(style->styleHint(QStyle::StyleHint(hint), &option, &widget), expected);
}

// The widget is shown first so that the Alt press and release are delivered as real key events.
void tst_FixedAnswers::underlineFollowsAlt()
{
    QWidget widget;
    QVERIFY(QuiltWidgetTest::showAndWait(&widget));
    QStyle* style = QuiltWidgetTest::style();

    // The hint is read without an option or widget, so the answer must come from state the style
    // keeps between calls. The calls are ordered: 0 before the press, 1 while Alt is held, and 0
    // again after the release.
    QCOMPARE(style->styleHint(QStyle::SH_UnderlineShortcut), 0);
    QTest::keyPress(&widget, Qt::Key_Alt);
    QCOMPARE(style->styleHint(QStyle::SH_UnderlineShortcut), 1);
    QTest::keyRelease(&widget, Qt::Key_Alt);
    QCOMPARE(style->styleHint(QStyle::SH_UnderlineShortcut), 0);
}

void tst_FixedAnswers::animationDuration_data()
{
    // A null QByteArray stands for the variable being unset, which is a different case from an
    // empty value.
    QTest::addColumn<QByteArray>("speed");
    QTest::addColumn<int>("duration");

    // The rows show the rule the style must keep: 150 ms scaled by the speed and rounded (0.33
    // gives 49.5, expected as 50), negatives give 0, very large speeds stop at 15000, and NaN or
    // infinity fall back to 150.
    QTest::newRow("unset") << QByteArray() << 150;
    QTest::newRow("0.33") << QByteArray("0.33") << 50;
    QTest::newRow("0.5") << QByteArray("0.5") << 75;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("2") << QByteArray("2") << 300;
    QTest::newRow("nan") << QByteArray("nan") << 150;
    QTest::newRow("inf") << QByteArray("inf") << 150;
    QTest::newRow("-1") << QByteArray("-1") << 0;
    QTest::newRow("1e300") << QByteArray("1e300") << 15000;
}

void tst_FixedAnswers::animationDuration()
{
    QFETCH(QByteArray, speed);
    QFETCH(int, duration);

    // The variable is set or unset before the hint is read. It is removed again straight after the
    // read, before QCOMPARE can return early, so a failing row does not leak it into later rows.
    if (speed.isNull()) {
        qunsetenv("QUILT_TEST_ANIMATION_SPEED");
    } else {
        qputenv("QUILT_TEST_ANIMATION_SPEED", speed);
    }
    const int answer = QuiltWidgetTest::style()->styleHint(QStyle::SH_Widget_Animation_Duration);
    qunsetenv("QUILT_TEST_ANIMATION_SPEED");
    QCOMPARE(answer, duration);

    // Whatever the platform makes of the text, the arithmetic holds too.
    if (!speed.isNull()) {
        // The text is parsed with the C locale, so "0.33" becomes 0.33 whatever the system's
        // decimal separator is. The pure function must then agree with the answer read through the
        // style.
        QCOMPARE(FixedAnswers::animationDuration(QLocale::c().toDouble(QString::fromLatin1(speed))), duration);
    }
    // A NaN speed and a negative infinite speed both fall back to the 150 ms default. The -1 row
    // gives 0, so only a finite negative speed is clamped to zero.
    QCOMPARE(FixedAnswers::animationDuration(qQNaN()), 150);
    QCOMPARE(FixedAnswers::animationDuration(-qInf()), 150);
}

void tst_FixedAnswers::rubberBandMask()
{
    // In a view's viewport: the full rectangle.
    QListView view;
    view.resize(200, 200);
    QVERIFY(QuiltWidgetTest::showAndWait(&view));
    // The band's parent is the viewport, not the view itself, because the full-rectangle rule
    // depends on the band sitting in a view's viewport.
    QRubberBand inView(QRubberBand::Rectangle, view.viewport());
    inView.setGeometry(10, 10, 50, 40);
    inView.show();
    // The mask is in the band's own coordinates, so a band placed at (10,10) still gets a region
    // starting at (0,0).
    QCOMPARE(inView.mask(), QRegion(0, 0, 50, 40));

    // Anywhere else: a frame one pixel wide.
    QWidget plain;
    plain.resize(200, 200);
    QVERIFY(QuiltWidgetTest::showAndWait(&plain));
    QRubberBand onPlain(QRubberBand::Rectangle, &plain);
    onPlain.setGeometry(10, 10, 50, 40);
    onPlain.show();
    // Removing the 48×38 inside from the 50×40 rectangle leaves a ring one pixel wide: 2000 − 1824
    // = 176 pixels.
    QCOMPARE(onPlain.mask(), QRegion(0, 0, 50, 40) - QRegion(1, 1, 48, 38));

    // Without a widget as well.
    QStyleOptionRubberBand option;
    option.rect = QRect(0, 0, 50, 40);
    QStyleHintReturnMask mask;
    // With no widget there is no viewport to find, so the frame shape is expected, and the hint
    // reports 1 after filling the mask.
    QCOMPARE(QuiltWidgetTest::style()->styleHint(QStyle::SH_RubberBand_Mask, &option, nullptr, &mask), 1);
    QCOMPARE(mask.region, QRegion(0, 0, 50, 40) - QRegion(1, 1, 48, 38));
}

void tst_FixedAnswers::rubberBandMaskWithoutOption()
{
    QStyle* style = QuiltWidgetTest::style();
    QStyleHintReturnMask mask;
    // The region is filled in beforehand so the test can prove that a rejected request leaves it
    // untouched.
    mask.region = QRegion(3, 4, 5, 6);

    // Without an option there is no rectangle to shape, so the hint must answer 0 and not write
    // into the mask.
    QCOMPARE(style->styleHint(QStyle::SH_RubberBand_Mask, nullptr, nullptr, &mask), 0);
    QCOMPARE(mask.region, QRegion(3, 4, 5, 6));

    QStyleOptionRubberBand option;
    option.rect = QRect(0, 0, 50, 40);
    // With no return data, or with return data of the wrong kind (a variant), the hint answers 0.
    // The style must check the type of the return data before writing a region into it.
    QCOMPARE(style->styleHint(QStyle::SH_RubberBand_Mask, &option, nullptr, nullptr), 0);
    QStyleHintReturnVariant notAMask;
    QCOMPARE(style->styleHint(QStyle::SH_RubberBand_Mask, &option, nullptr, &notAMask), 0);
}

void tst_FixedAnswers::headerArrowFallback_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("icon");

    QTest::newRow("up") << int(QStyle::State_UpArrow) << "pan-up-symbolic";
    QTest::newRow("down") << int(QStyle::State_DownArrow) << "pan-down-symbolic";
    // When both arrow flags are set, the up arrow wins.
    QTest::newRow("both") << int(QStyle::State_UpArrow | QStyle::State_DownArrow) << "pan-up-symbolic";
    // With no arrow flag, an empty icon name means nothing is drawn, so the centre pixel must stay
    // transparent.
    QTest::newRow("neither") << 0 << QString();
}

void tst_FixedAnswers::headerArrowFallback()
{
    QFETCH(int, state);
    QFETCH(QString, icon);

    // A plain QStyleOption is used rather than a header option, so the arrow must be chosen from
    // the state flags alone.
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    option.state = QStyle::State_Enabled | QStyle::State(state);
    const QImage image = QuiltWidgetTest::paintImage(QSize(16, 16), [&](QPainter* painter) {
        QuiltWidgetTest::style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, painter);
    });
    const QColor expected = icon.isEmpty() ? QColor(Qt::transparent) : iconColor(icon);
    // Only the centre pixel (8,8) of the 16×16 image is compared, against the colour the named
    // icon paints.
    QUILT_COMPARE_COLOR(colorAt(image, QPoint(8, 8)), expected);
}

void tst_FixedAnswers::menuMarginsDrawNothing()
{
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 16, 16);
    // Three controls are checked: the vertical margin, the horizontal margin and the empty area.
    // Each must leave the centre pixel transparent.
    for (auto control : { QStyle::CE_MenuVMargin, QStyle::CE_MenuHMargin, QStyle::CE_MenuEmptyArea }) {
        // The variable is declared outside the callback, so the render hints read just after
        // drawControl can still be checked once paintImage returns.
        QPainter::RenderHints hints;
        const QImage image = QuiltWidgetTest::paintImage(QSize(16, 16), [&](QPainter* painter) {
            // Antialiasing is switched off before the call. After the call it must be on again,
            // which is what the check on hints requires.
            painter->setRenderHint(QPainter::Antialiasing, false);
            QuiltWidgetTest::style()->drawControl(control, &option, painter);
            hints = painter->renderHints();
        });
        QUILT_COMPARE_COLOR(colorAt(image, QPoint(8, 8)), QColor(Qt::transparent));
        QVERIFY(hints & QPainter::Antialiasing);
    }
}

void tst_FixedAnswers::scrollBarHitTest()
{
    // The vertical bar is 16×200 with range 0–100, page step 10 and position 50, so the slider
    // sits in the middle of the groove and there are page areas on both sides.
    QuiltStyle* style = QuiltWidgetTest::style();
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 16, 200);
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 10;
    option.sliderPosition = 50;
    option.sliderValue = 50;
    option.orientation = Qt::Vertical;
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_All;

    auto hit = [&](const QPoint& point) {
        return style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point);
    };
    // Both helpers pass the same option, so each change to it below is seen by later calls.
    auto rect = [&](QStyle::SubControl control) {
        return style->subControlRect(QStyle::CC_ScrollBar, &option, control);
    };

    QRect groove = rect(QStyle::SC_ScrollBarGroove);
    QRect slider = rect(QStyle::SC_ScrollBarSlider);
    QVERIFY(groove.contains(slider));
    // The slider must start below the groove's top, or there would be no pixel above it for the
    // sub-page check.
    QVERIFY(slider.top() > groove.top());
    // The slider's top edge is on the slider; a pixel above is the sub page.
    QCOMPARE(hit(QPoint(8, slider.top())), QStyle::SC_ScrollBarSlider);
    QCOMPARE(hit(QPoint(8, slider.top() - 1)), QStyle::SC_ScrollBarSubPage);
    QCOMPARE(hit(QPoint(8, slider.bottom() + 1)), QStyle::SC_ScrollBarAddPage);
    // Outside the groove the common style decides.
    const QPoint outside(8, groove.top() - 1);
    QVERIFY(!groove.contains(outside));
    // The qualified call skips virtual dispatch and asks QCommonStyle directly. Outside the
    // groove, the style's answer must equal the common style's answer.
    QCOMPARE(hit(outside), style->QCommonStyle::hitTestComplexControl(QStyle::CC_ScrollBar, &option, outside));

    // Horizontal, both directions.
    option.rect = QRect(0, 0, 200, 16);
    option.orientation = Qt::Horizontal;
    // State_Horizontal is set as well as the orientation, so both are consistent for horizontal
    // bars.
    option.state |= QStyle::State_Horizontal;
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        option.direction = direction;
        groove = rect(QStyle::SC_ScrollBarGroove);
        slider = rect(QStyle::SC_ScrollBarSlider);
        const QPoint left(slider.left() - 2, 8);
        const QPoint right(slider.right() + 2, 8);
        QVERIFY(groove.contains(left) && groove.contains(right));
        const bool ltr = direction == Qt::LeftToRight;
        // In right-to-left layouts the page areas swap: the area left of the slider is the add
        // page, and the area right of it is the sub page.
        QCOMPARE(hit(left), ltr ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage);
        QCOMPARE(hit(right), ltr ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
    }
}

QUILT_WIDGET_TEST_MAIN(tst_FixedAnswers, QuiltWidgetTest::standardStyleSheet())

#include "tst_fixedanswers.moc"
