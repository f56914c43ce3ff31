// Two applications made, shown, run and destroyed one after the other in one
// process, as test runners, plug-in hosts and Python scripts do: the second
// shows the controls in the style as the first did, on the platform plug-in
// chosen for it, and each writes the style's cache when it goes. Nothing
// here calls the registry's load(): the import does, as in an application.

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include "messagerecorder.h"
#include "platformplugin.h"
#include "quicktestfixture.h"
#include "styleregistry.h"

namespace
{
const QColor ButtonColor(0x2e, 0x8b, 0x57);

const QByteArray Sheet = R"(
Button {
    background-color: #2e8b57;
    padding: 6px 12px;
}
)";

const QByteArray Document = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 160
    height: 80
    visible: true
    Button {
        objectName: "button"
        anchors.fill: parent
        text: "Press"
    }
}
)";

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quilt");
}

// What one application saw: the platform plug-in's name, and the colour in
// the middle of its button.
struct Round
{
    QString platform;
    QColor button;
};

bool runApplication(Round& round)
{
    int argc = 1;
    char name[] = "tst_controlstwice";
    char* argv[] = { name, nullptr };
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(qEnvironmentVariable("QML_IMPORT_PATH"));
    QQmlComponent component(&engine);
    component.setData(Document, QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (!window) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    const auto* button = window->findChild<QQuickItem*>(QStringLiteral("button"));
    if (!button || !QTest::qWaitForWindowExposed(window)) {
        qWarning() << "No button shown";
        return false;
    }
    // Until the first frame is drawn, a grab shows nothing.
    QTest::qWait(50);
    const QImage image = window->grabWindow();
    const QPointF middle = button->mapToScene(QPointF(button->width() / 2, 4));
    round.button = image.pixelColor((middle * image.devicePixelRatio()).toPoint());
    const auto platform = Quilt::StyleRegistry::instance()->platform();
    round.platform = platform ? platform->name() : QString();
    return true;
}
} // namespace

class ControlsTwiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoApplications();
};

void ControlsTwiceTest::twoApplications()
{
    QuiltQuickTest::Environment environment(Sheet);
    // The cache is what this test follows; the harness turns it off.
    qunsetenv("QUILT_DISABLE_STYLE_CACHE");
    QuiltQuickTest::startRecordingMessages();
    for (int i = 0; i < 2; ++i) {
        Round round;
        QVERIFY(runApplication(round));
        QCOMPARE(round.platform, QStringLiteral("testplain"));
        QVERIFY2(qAbs(round.button.red() - ButtonColor.red()) <= 4
                     && qAbs(round.button.green() - ButtonColor.green()) <= 4
                     && qAbs(round.button.blue() - ButtonColor.blue()) <= 4,
                 qPrintable(QStringLiteral("round %1: %2").arg(i + 1).arg(round.button.name())));
        const QStringList messages = QuiltQuickTest::takeMessages();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        // Written when the application went; taken away, so that the next
        // one has to write it again.
        QDir cache(cacheFolder());
        const QStringList files = cache.entryList(QDir::Files);
        QVERIFY2(!files.isEmpty(), qPrintable(QStringLiteral("round %1 wrote no cache").arg(i + 1)));
        for (const QString& file : files) {
            QVERIFY(cache.remove(file));
        }
    }
    QuiltQuickTest::stopRecordingMessages();
    QuiltQuickTest::pinLoadedLibraries();
}

QTEST_APPLESS_MAIN(ControlsTwiceTest)

#include "tst_controlstwice.moc"
