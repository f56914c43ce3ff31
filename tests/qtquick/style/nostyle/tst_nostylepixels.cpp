// Without any style the controls stay readable and usable: text in the
// palette's colours on grounds that are the palette's too, frames around
// buttons and fields, and the marks of toggles and ranges visible.

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include "contrast.h"
#include "quicktestfixture.h"

#include <cmath>
#include <memory>

using QuiltTest::contrast;

namespace
{
double distance(const QColor& a, const QColor& b)
{
    const double red = a.red() - b.red();
    const double green = a.green() - b.green();
    const double blue = a.blue() - b.blue();
    return std::sqrt(red * red + green * green + blue * blue);
}

// The item's own box (a text item's bounding rectangle is its text's).
QRect sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

QColor averageOf(const QImage& image, const QRect& rect)
{
    double red = 0;
    double green = 0;
    double blue = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            red += colour.red();
            green += colour.green();
            blue += colour.blue();
        }
    }
    const double count = double(rect.width()) * rect.height();
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// The most common colour of the rectangle.
QColor groundOf(const QImage& image, const QRect& rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int count = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > count) {
            count = it.value();
            most = it.key();
        }
    }
    return QColor::fromRgb(most);
}

// The colour of the rectangle that stands out most from `ground`.
QColor markOn(const QImage& image, const QRect& rect, const QColor& ground)
{
    QColor mark = ground;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (contrast(colour, ground) > contrast(mark, ground)) {
                mark = colour;
            }
        }
    }
    return mark;
}
} // namespace

class NoStylePixelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One warning says what is missing, where it was looked for and what
    // is drawn instead, however many controls there are.
    void initTestCase()
    {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                R"(^Could not find style "quilt-no-such-style" nor "halcyon" in "[^;]*/quilt/styles".*; )"
                R"(drawing Qt Quick controls plainly in the palette's colours instead$)")));
        QVERIFY(show("Row { Button { text: \"One\" } Button { text: \"Two\" } CheckBox {} }"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("style")));
    }

    void cleanup()
    {
        m_object.reset();
        m_window.reset();
    }

    // A button's and a field's text reads on its ground, and both are
    // framed apart from the window.
    void textOnFramedGround_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("button") << QByteArray("Button { text: \"MMMM\" }");
        QTest::newRow("text field") << QByteArray("TextField { text: \"MMMM\" }");
        QTest::newRow("combo box") << QByteArray("ComboBox { model: [\"MMMM\"] }");
        QTest::newRow("spin box") << QByteArray("SpinBox { value: 88 }");
    }

    void textOnFramedGround()
    {
        QFETCH(QByteArray, document);
        QQuickItem* control = show(document);
        QVERIFY(control);
        const QImage image = m_window->grabWindow();
        const QRect rect = sceneRect(control);
        QVERIFY2(rect.width() > 30 && rect.height() > 16,
                 qPrintable(QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height())));

        const QColor window = image.pixelColor(2, 2);
        const QColor ground = groundOf(image, rect.adjusted(2, 2, -2, -2));
        const QColor text = markOn(image, rect.adjusted(3, 3, -3, -3), ground);
        QVERIFY2(contrast(text, ground) >= 4.5, qPrintable(QStringLiteral("%1 on %2").arg(text.name(), ground.name())));

        // The frame: the left edge, half way down, stands out from the
        // window beside it and from the ground inside.
        const int middle = rect.center().y();
        QColor edge = window;
        for (int x = rect.left() - 1; x <= rect.left() + 2; ++x) {
            if (distance(image.pixelColor(x, middle), window) > distance(edge, window)) {
                edge = image.pixelColor(x, middle);
            }
        }
        QVERIFY2(
            distance(edge, window) >= 40 && distance(edge, ground) >= 40,
            qPrintable(QStringLiteral("edge %1, window %2, ground %3").arg(edge.name(), window.name(), ground.name())));
    }

    // The box of a check box or radio button and the track of a switch are
    // there, and tell checked from unchecked.
    void indicatorsShowTheirState_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("check box") << QByteArray("CheckBox");
        QTest::newRow("radio button") << QByteArray("RadioButton");
        QTest::newRow("switch") << QByteArray("Switch");
        QTest::newRow("check delegate") << QByteArray("CheckDelegate");
    }

    void indicatorsShowTheirState()
    {
        QFETCH(QByteArray, type);
        QByteArray document = "Column { TYPE { text: \"Off\" } TYPE { text: \"On\"; checked: true } }";
        QQuickItem* column = show(document.replace("TYPE", type));
        QVERIFY(column);
        const auto children = column->childItems();
        QCOMPARE(children.size(), 2);
        const QImage image = m_window->grabWindow();
        const QColor window = image.pixelColor(2, 2);

        QColor looks[2];
        for (int i = 0; i < 2; ++i) {
            auto* indicator = children[i]->property("indicator").value<QQuickItem*>();
            QVERIFY(indicator);
            const QRect box = sceneRect(indicator);
            QVERIFY2(box.width() >= 12 && box.height() >= 12,
                     qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
            // Its outline shows against the window.
            QVERIFY(distance(markOn(image, box, window), window) >= 60);
            looks[i] = averageOf(image, box);
        }
        QVERIFY2(distance(looks[0], looks[1]) >= 60,
                 qPrintable(QStringLiteral("off %1, on %2").arg(looks[0].name(), looks[1].name())));
    }

    // A slider's groove and handle, and a progress bar's track, show.
    void rangesShow()
    {
        QQuickItem* column = show("Column { spacing: 10; Slider { value: 0.5 } ProgressBar { value: 0.5 } }");
        QVERIFY(column);
        const auto children = column->childItems();
        QCOMPARE(children.size(), 2);
        QQuickItem* slider = children[0];
        QQuickItem* bar = children[1];
        const QImage image = m_window->grabWindow();
        const QColor window = image.pixelColor(2, 2);

        auto* handle = slider->property("handle").value<QQuickItem*>();
        QVERIFY(handle);
        const QRect handleBox = sceneRect(handle);
        QVERIFY(handleBox.width() >= 10 && handleBox.height() >= 10);
        QVERIFY(distance(markOn(image, handleBox, window), window) >= 60);

        // The groove, away from the handle on either side: filled before
        // it, empty after it, both seen.
        const QRect sliderBox = sceneRect(slider);
        const int y = handleBox.center().y();
        const QColor filled = image.pixelColor(sliderBox.left() + 12, y);
        const QColor empty = image.pixelColor(sliderBox.right() - 12, y);
        QVERIFY2(distance(filled, window) >= 40 && distance(empty, window) >= 20 && distance(filled, empty) >= 40,
                 qPrintable(
                     QStringLiteral("filled %1, empty %2, window %3").arg(filled.name(), empty.name(), window.name())));

        const QRect barBox = sceneRect(bar);
        QVERIFY(barBox.height() >= 4);
        const QColor done = image.pixelColor(barBox.left() + barBox.width() / 4, barBox.center().y());
        const QColor toDo = image.pixelColor(barBox.right() - barBox.width() / 4, barBox.center().y());
        QVERIFY2(distance(done, toDo) >= 40, qPrintable(QStringLiteral("%1, %2").arg(done.name(), toDo.name())));
    }

private:
    QQuickItem* show(const QByteArray& body)
    {
        m_object.reset();
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(QGuiApplication::palette().color(QPalette::Window));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\n" + body, QUrl());
        m_object.reset(component.create());
        auto* root = qobject_cast<QQuickItem*>(m_object.get());
        if (!root) {
            qWarning() << component.errorString();
            return nullptr;
        }
        m_window->resize(300, 200);
        root->setParentItem(m_window->contentItem());
        root->setPosition(QPointF(10, 10));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get())) {
            return nullptr;
        }
        QTest::qWait(50);
        return root;
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_object;
};

QUILT_QUICK_TEST_MAIN(NoStylePixelsTest, "/* Not the default style. */")

#include "tst_nostylepixels.moc"
