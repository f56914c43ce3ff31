// What a spin box's size depends on beyond its own style: the longer end of
// its range as text, in its font, and the width the style gives the buttons.

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSValue>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include "positioner/spinboxmetrics.h"
#include "quicktestfixture.h"

#include <cmath>
#include <limits>

using Quilt::Quick::SpinBoxMetrics;
using namespace Qt::StringLiterals;

namespace
{
const QByteArray s_css = R"(
SpinBox Indicator { width: 16px; }
SpinBox.constrained Indicator { width: 1px; }
)";

constexpr double IndicatorWidth = 16;

QRectF textRect(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).boundingRect(text);
}
} // namespace

class tst_SpinBoxMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longerEnd_data();
    void longerEnd();
    void followsRangeAndFont();
    void ownFormatting_data();
    void ownFormatting();
    void constrained();
    void withoutSpinBox();

private:
    // A template spin box, as the style's document gets it, with its metrics.
    std::unique_ptr<QObject> spinBox(const QByteArray& body = {});
    SpinBoxMetrics* metricsOf(QObject* control);

    QQmlEngine m_engine;
};

std::unique_ptr<QObject> tst_SpinBoxMetrics::spinBox(const QByteArray& body)
{
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick\nimport QtQuick.Templates as T\nimport org.vyr.quilt.impl as Quilt\n"
                      "T.SpinBox {\n font.pixelSize: 14\n"
                          + body + "\n}\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        qWarning().noquote() << component.errorString();
    }
    return object;
}

SpinBoxMetrics* tst_SpinBoxMetrics::metricsOf(QObject* control)
{
    return QuiltQuickTest::attached<SpinBoxMetrics>(control, true);
}

void tst_SpinBoxMetrics::longerEnd_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("measured");

    QTest::newRow("upper end") << 0.0 << 99.0 << 99.0;
    QTest::newRow("negative lower end") << -1000.0 << 5.0 << -1000.0;
    QTest::newRow("ends of one length") << -5.0 << 10.0 << 10.0;
    QTest::newRow("empty range") << 0.0 << 0.0 << 0.0;
}

void tst_SpinBoxMetrics::longerEnd()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, measured);

    const auto control = spinBox("from: " + QByteArray::number(from) + "; to: " + QByteArray::number(to));
    QVERIFY(control);
    SpinBoxMetrics* metrics = metricsOf(control.get());
    QVERIFY(metrics);
    // Formatted as the template's own function does, in the default locale.
    const QRectF expected = textRect(control->property("font").value<QFont>(), QLocale().toString(measured, 'f', 0));
    QCOMPARE(metrics->textWidth(), expected.width());
    QCOMPARE(metrics->textHeight(), expected.height());
}

void tst_SpinBoxMetrics::followsRangeAndFont()
{
    const auto control = spinBox("from: 0; to: 9");
    QVERIFY(control);
    SpinBoxMetrics* metrics = metricsOf(control.get());
    const double narrow = metrics->textWidth();
    QSignalSpy changed(metrics, &SpinBoxMetrics::textChanged);

    control->setProperty("to", 99999);
    QCOMPARE(changed.size(), 1);
    QVERIFY(metrics->textWidth() > narrow);

    // A range whose longer end stays as wide changes nothing.
    control->setProperty("from", 1);
    QCOMPARE(changed.size(), 1);

    QFont font = control->property("font").value<QFont>();
    font.setPixelSize(40);
    control->setProperty("font", font);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(metrics->textWidth(),
             textRect(control->property("font").value<QFont>(), QLocale().toString(99999.0, 'f', 0)).width());
}

void tst_SpinBoxMetrics::ownFormatting_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("measured");

    QTest::newRow("text") << QByteArray("function(value, locale) { return \"value \" + value }") << u"value -100"_s;
    QTest::newRow("number") << QByteArray("function(value, locale) { return value * 1000 }") << u"-100000"_s;
    // A function that gives nothing leaves nothing to measure.
    QTest::newRow("null") << QByteArray("function(value, locale) { return null }") << QString();
    QTest::newRow("undefined") << QByteArray("function(value, locale) { }") << QString();
}

void tst_SpinBoxMetrics::ownFormatting()
{
    QFETCH(QByteArray, function);
    QFETCH(QString, measured);

    // Set after the metrics exist, as a binding that changes later is.
    const auto control = spinBox("from: -100; to: 5");
    QVERIFY(control);
    SpinBoxMetrics* metrics = metricsOf(control.get());
    const double before = metrics->textWidth();
    QSignalSpy changed(metrics, &SpinBoxMetrics::textChanged);
    const QJSValue format = m_engine.evaluate("(" + QString::fromLatin1(function) + ")");
    QVERIFY(format.isCallable());
    QVERIFY(control->setProperty("textFromValue", QVariant::fromValue(format)));

    const QRectF expected = textRect(control->property("font").value<QFont>(), measured);
    QCOMPARE(metrics->textWidth(), expected.width());
    QCOMPARE(changed.size(), expected.width() != before ? 1 : 0);
}

void tst_SpinBoxMetrics::constrained()
{
    const auto control = spinBox("from: 0; to: 100; spacing: 3");
    QVERIFY(control);
    SpinBoxMetrics* metrics = metricsOf(control.get());
    // The bare spin box's buttons, never the compact ones of a constrained
    // one: the hint must not change its own input.
    QCOMPARE(metrics->indicatorWidth(), IndicatorWidth);
    QCOMPARE(metrics->availableWidth(), std::numeric_limits<double>::infinity());
    QVERIFY(!metrics->constrained());

    const double needed = metrics->textWidth() + 2 * IndicatorWidth + 2 * 3;
    QSignalSpy changed(metrics, &SpinBoxMetrics::constrainedChanged);
    metrics->setAvailableWidth(needed);
    QVERIFY(!metrics->constrained());
    metrics->setAvailableWidth(std::floor(needed - 1));
    QVERIFY(metrics->constrained());
    QCOMPARE(changed.size(), 1);

    // Less spacing makes it fit again; a wider range does not.
    control->setProperty("spacing", 0);
    QVERIFY(!metrics->constrained());
    control->setProperty("to", 100000000);
    QVERIFY(metrics->constrained());
    QCOMPARE(changed.size(), 3);
}

void tst_SpinBoxMetrics::withoutSpinBox()
{
    // An object without a spin box's properties, and none at all, measure
    // what there is and never fail.
    QObject plain;
    SpinBoxMetrics onPlain(&plain);
    QCOMPARE(onPlain.textWidth(), textRect(QFont(), QLocale().toString(0.0, 'f', 0)).width());
    onPlain.setAvailableWidth(0);
    QVERIFY(onPlain.constrained());

    SpinBoxMetrics orphan(nullptr);
    QCOMPARE(orphan.textWidth(), 0.0);
    QCOMPARE(orphan.indicatorWidth(), 0.0);
    orphan.setAvailableWidth(0);
    QVERIFY(!orphan.constrained());
}

QUILT_QUICK_TEST_MAIN(tst_SpinBoxMetrics, s_css)
#include "tst_spinboxmetrics.moc"
