// Without any default style (the style named by QUILT_STYLE_NAME is missing
// and no data folder holds halcyon) the style hands every request to Qt's
// Fusion style, so that applications stay usable.

#include "style/quiltstyle.h"
#include "styleregistry.h"
#include "widgettest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace QuiltWidgetTest;

namespace
{
using WidgetFactory = std::function<QWidget*()>;

// Paints the check box indicator in one colour that no other style uses.
class MagentaIndicators : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Fills the check box indicator with solid magenta and hands every other primitive to the
    // wrapped style, so the colour shows whose drawing was used.
    void drawPrimitive(PrimitiveElement primitive, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (primitive == PE_IndicatorCheckBox) {
            painter->fillRect(option->rect, Qt::magenta);
            return;
        }
        QProxyStyle::drawPrimitive(primitive, option, painter, widget);
    }
};

// A template because QCheckBox and QRadioButton both have setChecked; the widget is returned so
// the calls can be nested in a factory.
template<typename Widget> Widget* checked(Widget* widget)
{
    widget->setChecked(true);
    return widget;
}

QWidget* disabled(QWidget* widget)
{
    widget->setEnabled(false);
    return widget;
}
} // namespace

// Lets std::function be used as a QTest data column type.
Q_DECLARE_METATYPE(WidgetFactory)

class tst_FusionFallback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void drawsAsFusion_data();
    void drawsAsFusion();
    void proxyOverTheStyleHasItsSay();
    void paletteIsFusions();
    void warnedOnce();
};

void tst_FusionFallback::initTestCase()
{
    // The whole test needs an environment with no default style; if one were found, every case
    // would be comparing some other style with Fusion.
    QVERIFY(!Quilt::StyleRegistry::instance()->defaultStyle());
    QVERIFY(style()->fallbackStyle());
}

void tst_FusionFallback::drawsAsFusion_data()
{
    QTest::addColumn<WidgetFactory>("create");

    QTest::newRow("push button") << WidgetFactory([] { return new QPushButton(QStringLiteral("Apply")); });
    QTest::newRow("default push button") << WidgetFactory([] {
        auto* button = new QPushButton(QStringLiteral("OK"));
        button->setDefault(true);
        return button;
    });
    QTest::newRow("tool button") << WidgetFactory([] {
        auto* button = new QToolButton;
        button->setText(QStringLiteral("Tool"));
        button->setAutoRaise(false);
        return button;
    });
    QTest::newRow("check box") << WidgetFactory([] { return new QCheckBox(QStringLiteral("Check")); });
    QTest::newRow("check box, checked") << WidgetFactory(
        [] { return checked(new QCheckBox(QStringLiteral("Check"))); });
    QTest::newRow("check box, disabled") << WidgetFactory(
        [] { return disabled(checked(new QCheckBox(QStringLiteral("Check")))); });
    QTest::newRow("radio button, checked")
        << WidgetFactory([] { return checked(new QRadioButton(QStringLiteral("Radio"))); });
    QTest::newRow("line edit") << WidgetFactory([] { return new QLineEdit(QStringLiteral("Text")); });
    QTest::newRow("combo box") << WidgetFactory([] {
        auto* box = new QComboBox;
        box->addItem(QStringLiteral("Item"));
        return box;
    });
    QTest::newRow("spin box") << WidgetFactory([] { return new QSpinBox; });
    QTest::newRow("slider") << WidgetFactory([] {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setValue(40);
        return slider;
    });
    QTest::newRow("scroll bar") << WidgetFactory([] {
        auto* bar = new QScrollBar(Qt::Horizontal);
        bar->setRange(0, 100);
        return bar;
    });
    QTest::newRow("progress bar") << WidgetFactory([] {
        auto* bar = new QProgressBar;
        bar->setValue(60);
        return bar;
    });
    QTest::newRow("group box") << WidgetFactory([] { return new QGroupBox(QStringLiteral("Group")); });
    QTest::newRow("tab widget") << WidgetFactory([] {
        auto* tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("One"));
        tabs->addTab(new QWidget, QStringLiteral("Two"));
        return tabs;
    });
}

// Pixel for pixel what Fusion paints, sizes included.
void tst_FusionFallback::drawsAsFusion()
{
    QFETCH(WidgetFactory, create);
    // Declared before the widgets, so it is destroyed after them; the widget does not take
    // ownership of the style set on it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion);

    // The factory runs twice, so each widget is fresh: one keeps the application's style and the
    // other is given Fusion.
    const std::unique_ptr<QWidget> ours(create());
    const std::unique_ptr<QWidget> theirs(create());
    theirs->setStyle(fusion.get());
    // Sizes are compared first, because equal images need equal sizes.
    QCOMPARE(ours->sizeHint(), theirs->sizeHint());
    // At least 120 by 60, so small widgets still paint enough pixels to compare.
    const QSize size = ours->sizeHint().expandedTo(QSize(120, 60));
    ours->resize(size);
    theirs->resize(size);

    const QImage ourImage = grabImage(ours.get());
    const QImage theirImage = grabImage(theirs.get());
    QCOMPARE(ourImage.size(), theirImage.size());
    QCOMPARE(ourImage, theirImage);
}

// What Fusion asks of itself on our behalf goes through a proxy style set
// over ours, as it would over Fusion itself.
void tst_FusionFallback::proxyOverTheStyleHasItsSay()
{
    // The proxy owns the QuiltStyle it wraps, and the unique_ptr owns the proxy; the check box is
    // declared later, so it is destroyed before either style.
    auto* proxy = new MagentaIndicators(new QuiltStyle);
    const std::unique_ptr<QStyle> owner(proxy);
    QCheckBox box(QStringLiteral("Check"));
    box.setStyle(proxy);
    box.resize(box.sizeHint());
    const QImage image = grabImage(&box);
    // A tolerance of 0 is enough, since the indicator is filled with exact magenta.
    QVERIFY(containsColor(image, image.rect(), QColor(Qt::magenta), 0));
    // A metric that the proxy does not override comes out the same as the fallback style's.
    QCOMPARE(proxy->pixelMetric(QStyle::PM_IndicatorWidth),
             style()->fallbackStyle()->pixelMetric(QStyle::PM_IndicatorWidth));
}

void tst_FusionFallback::paletteIsFusions()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(style()->standardPalette(), fusion->standardPalette());
}

// The registry said it when the first style was made; a second style, or
// another request for the default style, says nothing more.
void tst_FusionFallback::warnedOnce()
{
    // From here to the end of this function, any warning at all makes the case fail.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const QuiltStyle another;
    QVERIFY(another.fallbackStyle());
    QVERIFY(!Quilt::StyleRegistry::instance()->defaultStyle());
}

QUILT_WIDGET_TEST_MAIN(tst_FusionFallback)

#include "tst_fusionfallback.moc"
