// halcyon where its colour provider is missing, as a broken installation has
// it: every colour resolves to transparent. The gallery still paints and
// takes its sweeps without a crash, and the only complaint is the one about
// the missing provider.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "gallerysweep.h"
#include "processfixture.h"
#include "style.h"
#include "style/quiltstyle.h"
#include "styleregistry.h"
#include "testfixture.h"

class tst_HalcyonNoProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QuiltTest::MessageRecorder::take(); }

    void loads()
    {
        const auto style = Quilt::StyleRegistry::instance()->defaultStyle();
        QVERIFY(style);
        QCOMPARE(style->id(), QStringLiteral("halcyon"));
    }

    void sweep_data() { GallerySweep::addPageRows(); }

    void sweep()
    {
        GallerySweep::sweepRow();
        const QString expected = QStringLiteral("quilt.general: No provider \"loompalette\" found");
        for (const QString& message : QuiltTest::MessageRecorder::take()) {
            QCOMPARE(message, expected);
        }
    }
};

int main(int argc, char** argv)
{
    QuiltTest::TemporaryXdg xdg;
    QTemporaryDir plugins;
    if (!plugins.isValid() || !QuiltTest::hideColorProvider(plugins.path())) {
        qFatal("Cannot make a plug-in folder without the colour provider");
    }
    qputenv("QUILT_STYLE_NAME", "halcyon");
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    qputenv("QUILT_FORCE_PLATFORM", "testplain");
    const QuiltTest::MessageRecorder recorder;
    QApplication application(argc, argv);
    QApplication::setStyle(new QuiltStyle);
    tst_HalcyonNoProvider test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_halcyon_noprovider.moc"
