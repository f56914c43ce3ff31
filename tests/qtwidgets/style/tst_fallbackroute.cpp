// The route of the style that draws when no default style can be had: what
// that style asks of itself reaches the style that owns it, or a proxy the
// application set over the owner.

#include "style/fallbackroute.h"

#include <QCommonStyle>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

namespace
{
// The owner's indicator size, chosen to differ from what Fusion answers, so a result of 40 shows
// that the owner, and not the base, gave it.
constexpr int OwnIndicatorSize = 40;
// The proxy's size differs from the owner's, so 50 shows that the proxy answered and 40 that the
// request passed it by.
constexpr int ProxyIndicatorSize = 50;

// Says what it was asked, with answers that no other style gives.
class Owner : public QCommonStyle
{
public:
    // Mutable because every override is const; each override appends the name of its request, so a
    // test can tell how many requests reached the owner and which ones.
    mutable QStringList requests;

    // Answers 40 for both indicator width and height and passes every other metric to
    // QCommonStyle; the route cases only ask for indicator sizes.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        requests << QStringLiteral("pixelMetric");
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) {
            return OwnIndicatorSize;
        }
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        requests << QStringLiteral("styleHint");
        // Only the tooltip opacity hint gets the marker value 123; every other hint comes from
        // QCommonStyle.
        return hint == SH_ToolTipLabel_Opacity ? 123 : QCommonStyle::styleHint(hint, option, widget, returnData);
    }
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        requests << QStringLiteral("subElementRect");
        // The marker rectangle 1,2 of size 3 by 4 is what the test formats as "1,2 3x4".
        return element == SE_CheckBoxIndicator ? QRect(1, 2, 3, 4)
                                               : QCommonStyle::subElementRect(element, option, widget);
    }
    void drawPrimitive(PrimitiveElement primitive, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The primitive's number is kept in the entry, so a test can look for one element such as
        // PE_IndicatorCheckBox among many drawn.
        requests << QStringLiteral("drawPrimitive %1").arg(int(primitive));
        QCommonStyle::drawPrimitive(primitive, option, painter, widget);
    }
    QPalette standardPalette() const override
    {
        requests << QStringLiteral("standardPalette");
        // Only the Window role is set, to 1,2,3, whose name() gives "#010203" in the palette case.
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(1, 2, 3));
        return palette;
    }
};

// An application's proxy over the owner, with a say of its own.
class ApplicationProxy : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only the width is overridden; the height goes on through QProxyStyle to the owner, so
        // one style answers 50 for width and 40 for height.
        if (metric == PM_IndicatorWidth) {
            return ProxyIndicatorSize;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// An enabled, checked check box with rect, text and font metrics filled in, enough for Fusion to
// lay out and paint the control.
QStyleOptionButton checkBoxOption()
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 120, 60);
    option.state = QStyle::State_Enabled | QStyle::State_On;
    option.text = QStringLiteral("Check");
    option.fontMetrics = QFontMetrics(QFont());
    option.palette = QPalette();
    return option;
}
} // namespace

class tst_FallbackRoute : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownsItsBase();
    void requestsReachTheOwner_data();
    void requestsReachTheOwner();
    void baseAsksThroughTheOwner();
    void applicationProxyHasItsSay();
};

void tst_FallbackRoute::ownsItsBase()
{
    Owner owner;
    QPointer<QStyle> fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QVERIFY(fusion);
    {
        FallbackRoute route(&owner, fusion);
        QCOMPARE(route.base(), fusion.data());
        // Whatever the base asks of itself goes through the route.
        QCOMPARE(fusion->proxy(), static_cast<const QStyle*>(&route));
    }
    // QPointer becomes null once Fusion is deleted, so this shows that destroying the route also
    // destroyed the base it was given.
    QVERIFY(fusion.isNull());
}

void tst_FallbackRoute::requestsReachTheOwner_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");

    QTest::newRow("metric") << "pixelMetric" << QString::number(OwnIndicatorSize);
    QTest::newRow("hint") << "styleHint"
                          << "123";
    QTest::newRow("sub-element") << "subElementRect"
                                 << "1,2 3x4";
    QTest::newRow("palette") << "standardPalette"
                             << "#010203";
}

void tst_FallbackRoute::requestsReachTheOwner()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);

    Owner owner;
    // Per ownsItsBase, the route deletes this Fusion instance when it goes out of scope at the end
    // of the case.
    FallbackRoute route(&owner, QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyleOptionButton option = checkBoxOption();
    QString given;
    if (request == u"pixelMetric") {
        // Option and widget are left to QStyle's defaults; the owner's answer does not depend on
        // them.
        given = QString::number(route.pixelMetric(QStyle::PM_IndicatorWidth));
    } else if (request == u"styleHint") {
        given = QString::number(route.styleHint(QStyle::SH_ToolTipLabel_Opacity));
    } else if (request == u"subElementRect") {
        const QRect rect = route.subElementRect(QStyle::SE_CheckBoxIndicator, &option, nullptr);
        given = QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    } else if (request == u"standardPalette") {
        given = route.standardPalette().color(QPalette::Window).name();
    }
    QCOMPARE(given, answer);
    // Exactly one entry: the route asked the owner once, and the owner's answer was not routed
    // back into it a second time.
    QCOMPARE(owner.requests, QStringList { request });
}

void tst_FallbackRoute::baseAsksThroughTheOwner()
{
    // The base style draws a check box by asking itself for the indicator's
    // size and drawing: both reach the owner.
    Owner owner;
    FallbackRoute route(&owner, QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyleOptionButton option = checkBoxOption();

    // Asked of the base directly, not of the route: Fusion takes the indicator size through its
    // proxy, the route, so a width of at least 40 shows that the owner's size was used.
    const QSize size = route.base()->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(10, 10), nullptr);
    QVERIFY2(size.width() >= OwnIndicatorSize, qPrintable(QString::number(size.width())));
    QVERIFY(owner.requests.contains(u"pixelMetric"));

    // Cleared so that the check below sees only the requests made while drawing.
    owner.requests.clear();
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    route.base()->drawControl(QStyle::CE_CheckBox, &option, &painter, nullptr);
    QVERIFY2(owner.requests.contains(QStringLiteral("drawPrimitive %1").arg(int(QStyle::PE_IndicatorCheckBox))),
             qPrintable(owner.requests.join(u", ")));
}

void tst_FallbackRoute::applicationProxyHasItsSay()
{
    // On the heap because QProxyStyle takes ownership of its base style; the proxy on the stack
    // deletes the owner when the test ends.
    auto* owner = new Owner;
    // The proxy takes the owner over.
    ApplicationProxy proxy(owner);
    QCOMPARE(owner->proxy(), static_cast<const QStyle*>(&proxy));
    // Made after the proxy, so that the owner already points to the application's proxy when the
    // route is built over it.
    FallbackRoute route(owner, QStyleFactory::create(QStringLiteral("Fusion")));

    QCOMPARE(route.pixelMetric(QStyle::PM_IndicatorWidth), ProxyIndicatorSize);
    // The base's own requests also reach the application's proxy, not just requests made of the
    // route.
    QCOMPARE(route.base()->proxy()->pixelMetric(QStyle::PM_IndicatorWidth), ProxyIndicatorSize);
    // What the proxy leaves alone is the owner's.
    QCOMPARE(route.pixelMetric(QStyle::PM_IndicatorHeight), OwnIndicatorSize);
}

QTEST_MAIN(tst_FallbackRoute)
#include "tst_fallbackroute.moc"
