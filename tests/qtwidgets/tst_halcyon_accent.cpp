// A style built on halcyon that overrides halcyon's accent sheet alone: every
// widget that shows the accent shows its accent instead, none keeps
// halcyon's blue.

#include <QApplication>
#include <QCheckBox>
#include <QDial>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "style/quiltstyle.h"
#include "testfixture.h"

#include <functional>
#include <memory>

namespace
{
// The derived style's accent: a magenta no colour of halcyon comes near.
constexpr char accent[] = "#e0218a";
constexpr char alternate[] = "#a0105f";

// The accent, pure or mixed into a light or dark surface, reads as much
// redder than it is green or blue; halcyon's blue reads the other way.
bool accentLike(QColor colour)
{
    // The accent #e0218a is (224, 33, 138), so red minus green is 191 and red minus blue is 86,
    // both well past the 25 and 10 thresholds.
    return colour.red() - colour.green() >= 25 && colour.red() - colour.blue() >= 10;
}

// Scans every pixel of the grab and returns how many pass accentLike; an empty image yields 0.
int accentPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += accentLike(image.pixelColor(x, y));
        }
    }
    return count;
}
} // namespace

class tst_HalcyonAccent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derivedAccent_data()
    {
        // Each row supplies a factory building a parentless widget and the least number of accent
        // pixels its grab must contain.
        QTest::addColumn<std::function<QWidget*()>>("make");
        QTest::addColumn<int>("least");
        QTest::newRow("checked check box") << std::function<QWidget*()>([] {
            auto* box = new QCheckBox(QStringLiteral("Checked"));
            box->setChecked(true);
            return box;
        }) << 40;
        QTest::newRow("tri-state box") << std::function<QWidget*()>([] {
            auto* box = new QCheckBox(QStringLiteral("Partly"));
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
            return box;
        }) << 40;
        // The fixed width keeps the filled part of the groove, 80 of 100, long enough to clear the
        // row's 60-pixel floor.
        QTest::newRow("slider's filled groove") << std::function<QWidget*()>([] {
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 100);
            slider->setValue(80);
            slider->setFixedWidth(200);
            return slider;
        }) << 60;
        QTest::newRow("selected item") << std::function<QWidget*()>([] {
            auto* list = new QListWidget;
            list->addItems({ QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") });
            list->setCurrentRow(1);
            list->resize(200, 120);
            return list;
        }) << 300;
        QTest::newRow("dial") << std::function<QWidget*()>([] {
            auto* dial = new QDial;
            dial->setNotchesVisible(true);
            dial->setRange(0, 100);
            dial->setValue(70);
            dial->resize(100, 100);
            return dial;
        }) << 10;
    }

    void derivedAccent()
    {
        QFETCH(std::function<QWidget*()>, make);
        QFETCH(int, least);
        // The widget has no parent, so the unique_ptr is its only owner and deletes it when the
        // row ends.
        std::unique_ptr<QWidget> widget(make());
        widget->show();
        // Grabbing before the window is exposed could capture an unpainted surface and undercount.
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        const QImage image = widget->grab().toImage();
        const int count = accentPixels(image);
        // A failing row saves its grab to one fixed file in the temporary folder, so each failure
        // overwrites the last.
        if (count < least) {
            image.save(QDir::tempPath() + QStringLiteral("/tst_halcyon_accent.png"));
        }
        // The failure message is the pixel count actually found.
        QVERIFY2(count >= least, qPrintable(QString::number(count)));
    }
};

int main(int argc, char** argv)
{
    QuiltTest::TemporaryXdg xdg;
    // locate returns an empty string when no installed halcyon directory exists.
    const QString halcyon = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("quilt/styles/halcyon"), QStandardPaths::LocateDirectory);
    // An empty result from writing the derived style, named accented, ends the run with status 1
    // before any test runs.
    if (QuiltTest::writeAccentedHalcyon(xdg.stylesFolder(), QStringLiteral("accented"), halcyon, accent, alternate)
            .isEmpty()) {
        qCritical("Could not write the style built on halcyon from %s", qPrintable(halcyon));
        return 1;
    }
    // These are set before QApplication and QuiltStyle are constructed, and the name matches the
    // one the style was written under.
    qputenv("QUILT_STYLE_NAME", "accented");
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    qputenv("QUILT_FORCE_PLATFORM", "testplain");
    QApplication application(argc, argv);
    // The application takes ownership of the style object.
    QApplication::setStyle(new QuiltStyle);
    tst_HalcyonAccent test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_halcyon_accent.moc"
