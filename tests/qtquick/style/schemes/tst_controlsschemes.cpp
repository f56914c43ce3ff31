// The controls under the shipped style and the desktop's colour schemes:
// running controls take the colours of a rewritten scheme file, or of a
// scheme the application names, and pictures of a few controls under the default and the
// dark scheme land in the build's look/ folder for people to look at.
// QML's palette carries the colours the style draws with and follows the
// scheme as well, so that what applications and Qt's own dialogs paint with
// it agrees with the controls.
// With QUILT_TEST_HIDE_COLOR_PROVIDER set, the same controls run without the
// colour provider: everything is transparent, nothing crashes, and the only
// complaint is the one about the missing provider.

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuick/private/qquickpalette_p.h>

#include "contrast.h"
#include "heapinuse.h"
#include "processfixture.h"
#include "quicktestfixture.h"
#include "readabletext.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <QDeadlineTimer>
#include <random>
#include <thread>

namespace
{
bool providerHidden()
{
    return qEnvironmentVariableIsSet("QUILT_TEST_HIDE_COLOR_PROVIDER");
}

// Names `path` as the application's colour scheme and changes the palette,
// as an application does.
void useScheme(const QString& path)
{
    qApp->setProperty("VYR_COLOR_SCHEME_PATH", path);
    QEvent change(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(qApp, &change);
}

using QuiltTest::contrast;

bool fuzzyColor(const QColor& actual, const QColor& expected, int tolerance = 6)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

const QByteArray Controls = R"(
import QtQuick
import QtQuick.Controls
Pane {
    width: 420; height: 330
    Column {
        spacing: 8
        Row {
            spacing: 8
            Button { objectName: "button"; text: "Button"; width: 120; height: 32 }
            Button { text: "Default"; highlighted: true }
            Button { text: "Disabled"; enabled: false }
            RoundButton { text: "+"; checkable: true; checked: true }
            Label { objectName: "label"; text: "Label" }
        }
        Row {
            spacing: 8
            TextField { objectName: "field"; text: "Text field"; width: 140; height: 32 }
            TextField { placeholderText: "Placeholder"; width: 120 }
            TextField { text: "Disabled"; enabled: false; width: 100 }
        }
        Row {
            spacing: 8
            CheckBox { text: "Checked"; checked: true }
            CheckBox { text: "Disabled"; enabled: false }
            Switch { text: "Switch"; checked: true }
            RadioButton { text: "Radio"; checked: true }
        }
        Row {
            spacing: 8
            ComboBox { model: ["Combo box", "Two"] }
            SpinBox { value: 5 }
            Slider { value: 0.4; width: 100 }
        }
        Row {
            spacing: 8
            ProgressBar { value: 0.6; width: 120 }
            ItemDelegate { text: "Selected row"; highlighted: true; width: 140 }
            ItemDelegate { text: "Row"; width: 100 }
        }
        TabBar {
            width: 300
            TabButton { text: "Current" }
            TabButton { text: "Other" }
        }
    }
}
)";
} // namespace

class SchemesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QuiltQuickTest::installShippedStyle(QStringLiteral("halcyon")));
        m_output = QDir(qEnvironmentVariable("QUILT_LOOK_DIR"));
        QVERIFY(m_output.mkpath(QStringLiteral(".")));
        QVERIFY(m_folder.isValid());
        m_scheme = m_folder.filePath(QStringLiteral("scheme.colors"));
    }

    void init()
    {
        QVERIFY(writeScheme(QByteArray()));
        useScheme(m_scheme);
        // The style's palette follows a turn of the event loop later, and
        // controls follow the palette: a test starts from the default
        // scheme's colours, not from those the one before left.
        if (!providerHidden()) {
            QTRY_VERIFY(QGuiApplication::palette().color(QPalette::Window).lightness() > 128);
        }
        QuiltTest::MessageRecorder::take();
    }

    void cleanupTestCase() { useScheme(QString()); }

    void runningControlsRestyle()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QQuickWindow window;
        QQuickItem* root = show(&window);
        QVERIFY(root);
        QQuickItem* button = root->findChild<QQuickItem*>(QStringLiteral("button"));
        QQuickItem* field = root->findChild<QQuickItem*>(QStringLiteral("field"));
        QVERIFY(button && field);
        const auto face = [&] {
            return probeColor(&window, button, QPoint(6, 16));
        };
        const auto fieldGround = [&] {
            return probeColor(&window, field, QPoint(field->width() - 8, 16));
        };
        QVERIFY2(fuzzyColor(face(), QColor(0xfc, 0xfc, 0xfc)), qPrintable(face().name()));
        QVERIFY2(fuzzyColor(fieldGround(), QColor(0xfc, 0xfc, 0xfc)), qPrintable(fieldGround().name()));
        QVERIFY(fuzzyColor(probeColor(&window, root, QPoint(410, 320)), QColor(0xef, 0xf0, 0xf1)));
        // The colour the style gives the button's icon is written onto the
        // button, and written again for the new palette.
        const auto iconColor = [&] {
            return QQmlProperty::read(button, QStringLiteral("icon.color")).value<QColor>();
        };
        QVERIFY2(iconColor().alpha() == 255 && iconColor().lightness() < 128, qPrintable(iconColor().name()));
        QQuickItem* label = root->findChild<QQuickItem*>(QStringLiteral("label"));
        QVERIFY(label);
        const auto labelColor = [&] {
            return label->property("color").value<QColor>();
        };
        QVERIFY2(labelColor().lightness() < 128, qPrintable(labelColor().name()));

        QVERIFY(switchToDarkScheme());
        QTRY_VERIFY2(fuzzyColor(face(), QColor(0x29, 0x2c, 0x30)), qPrintable(face().name()));
        QVERIFY2(fuzzyColor(fieldGround(), QColor(0x14, 0x16, 0x18)), qPrintable(fieldGround().name()));
        QVERIFY(fuzzyColor(probeColor(&window, root, QPoint(410, 320)), QColor(0x20, 0x23, 0x26)));
        QVERIFY2(iconColor().lightness() > 128, qPrintable(iconColor().name()));
        QVERIFY2(labelColor().lightness() > 128, qPrintable(labelColor().name()));

        // And back, from the same file.
        QVERIFY(writeScheme(QByteArray()));
        useScheme(m_scheme);
        QTRY_VERIFY2(fuzzyColor(face(), QColor(0xfc, 0xfc, 0xfc)), qPrintable(face().name()));
    }

    // A running window follows its scheme file as it is rewritten, and
    // a scheme that the application names alone, with no palette change of
    // its own.
    void runningWindowFollowsTheScheme_data()
    {
        QTest::addColumn<bool>("property");
        QTest::newRow("scheme file rewritten") << false;
        QTest::newRow("property set alone") << true;
    }

    void runningWindowFollowsTheScheme()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QFETCH(bool, property);
        QQuickWindow window;
        QQuickItem* root = show(&window);
        QVERIFY(root);
        QQuickItem* button = root->findChild<QQuickItem*>(QStringLiteral("button"));
        QVERIFY(button);
        const auto looks = [&](const QColor& face, const QColor& pane) {
            return fuzzyColor(probeColor(&window, button, QPoint(6, 16)), face)
                && fuzzyColor(probeColor(&window, root, QPoint(410, 320)), pane);
        };
        QTRY_VERIFY(looks(QColor(0xfc, 0xfc, 0xfc), QColor(0xef, 0xf0, 0xf1)));

        if (property) {
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", QStringLiteral(QUILT_TEST_DARK_SCHEME));
        } else {
            QVERIFY(writeDarkScheme());
        }
        QTRY_VERIFY_WITH_TIMEOUT(looks(QColor(0x29, 0x2c, 0x30), QColor(0x20, 0x23, 0x26)), 2000);
        QTRY_COMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x20, 0x23, 0x26));

        if (property) {
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", m_scheme);
        } else {
            QVERIFY(writeScheme(QByteArray()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(looks(QColor(0xfc, 0xfc, 0xfc), QColor(0xef, 0xf0, 0xf1)), 2000);
        QTRY_COMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0xef, 0xf0, 0xf1));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("light") << QString();
        QTest::newRow("dark") << QStringLiteral(QUILT_TEST_DARK_SCHEME);
    }

    void pictures()
    {
        QFETCH(QString, scheme);
        useScheme(scheme);
        QQuickWindow window;
        window.setColor(QColor(0xff, 0x00, 0xff));
        QQuickItem* root = show(&window);
        QVERIFY(root);
        QTest::qWait(50);
        const QImage image = window.grabWindow();
        const QString name
            = providerHidden() ? QStringLiteral("no-provider") : QString::fromLatin1(QTest::currentDataTag());
        image.save(m_output.filePath(QStringLiteral("schemes-%1.png").arg(name)));
        const QStringList messages = QuiltTest::MessageRecorder::take();
        if (providerHidden()) {
            // Transparent everywhere: the window's own colour shows through.
            QCOMPARE(image.pixelColor(410, 320), QColor(0xff, 0x00, 0xff));
            const QString expected = QStringLiteral("quilt.general: No provider \"loompalette\" found");
            for (const QString& message : std::as_const(messages)) {
                QCOMPARE(message, expected);
            }
        } else {
            QVERIFY(messages.isEmpty());
        }
    }

    // Text that a control draws takes the style's colour, not the palette's,
    // which a scheme file leaves light: under the dark scheme it reads on
    // the control's dark ground.
    void textReadsInTheDark_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("ground");
        const QColor field(0x14, 0x16, 0x18);
        QTest::newRow("search field") << QByteArray("SearchField { text: \"query\" }") << QStringLiteral("query")
                                      << field;
        QTest::newRow("text field placeholder")
            << QByteArray("TextField { placeholderText: \"Name\" }") << QStringLiteral("Name") << field;
        QTest::newRow("header section") << QByteArray(R"(
            import Qt.labs.qmlmodels
            Column {
                HorizontalHeaderView {
                    syncView: table
                    delegate: HorizontalHeaderViewDelegate {}
                }
                TableView {
                    id: table
                    width: 100; height: 40
                    model: TableModel {
                        TableModelColumn { display: "name" }
                        rows: [{ name: "Apples" }]
                    }
                    delegate: TableViewDelegate {}
                }
            })") << QStringLiteral("1") << QColor(0x25, 0x28, 0x2c);
    }

    void textReadsInTheDark()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QFETCH(QByteArray, document);
        QFETCH(QString, text);
        QFETCH(QColor, ground);

        useScheme(QStringLiteral(QUILT_TEST_DARK_SCHEME));
        QQuickWindow window;
        const std::unique_ptr<QObject> object = showDocument(&window, document, QSize(240, 120));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(root);

        const auto drawnText = [&]() -> QQuickItem* {
            QList<QQuickItem*> items { root };
            while (!items.isEmpty()) {
                QQuickItem* item = items.takeFirst();
                if (item->isVisible() && item->property("text").toString() == text
                    && item->property("color").isValid()) {
                    return item;
                }
                items.append(item->childItems());
            }
            return nullptr;
        };
        QTRY_VERIFY(drawnText());
        const auto ratio = [&] {
            return contrast(drawnText()->property("color").value<QColor>(), ground);
        };
        QTRY_VERIFY2(ratio() >= 4.5,
                     qPrintable(QStringLiteral("%1 on %2: %3:1")
                                    .arg(drawnText()->property("color").value<QColor>().name(), ground.name())
                                    .arg(ratio(), 0, 'f', 2)));
    }

    // An item that paints with a palette role shows what the control that
    // stands for the role shows, under the default scheme and after a switch
    // to the dark one while both run.
    void paletteMatchesControls_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("role");
        // Where the control's own colour shows, or the property that holds
        // it (for texts).
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QByteArray>("colorProperty");
        QTest::newRow("window") << QByteArray("Pane { width: 40; height: 40 }") << QStringLiteral("window")
                                << QPoint(20, 20) << QByteArray();
        QTest::newRow("field") << QByteArray("TextField { width: 80; height: 32 }") << QStringLiteral("base")
                               << QPoint(72, 16) << QByteArray();
        QTest::newRow("button") << QByteArray("Button { width: 80; height: 32 }") << QStringLiteral("button")
                                << QPoint(6, 16) << QByteArray();
        QTest::newRow("window text") << QByteArray("Label { text: \"Label\" }") << QStringLiteral("windowText")
                                     << QPoint() << QByteArray("color");
        QTest::newRow("field text") << QByteArray("TextField { text: \"Text\" }") << QStringLiteral("text") << QPoint()
                                    << QByteArray("color");
    }

    void paletteMatchesControls()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QFETCH(QByteArray, control);
        QFETCH(QString, role);
        QFETCH(QPoint, probe);
        QFETCH(QByteArray, colorProperty);

        QQuickWindow window;
        const std::unique_ptr<QObject> object
            = showDocument(&window,
                           "Row {\n" + control.replace("{", "{ objectName: \"control\";")
                               + "\nRectangle { objectName: \"swatch\"; width: 40; height: 40; color: palette."
                               + role.toLatin1() + " }\n}",
                           QSize(200, 60));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(root);
        auto* item = root->findChild<QQuickItem*>(QStringLiteral("control"));
        auto* swatch = root->findChild<QQuickItem*>(QStringLiteral("swatch"));
        QVERIFY(item && swatch);

        const auto swatchColor = [&] {
            return probeColor(&window, swatch, QPoint(20, 20));
        };
        const auto controlColor = [&] {
            return colorProperty.isEmpty() ? probeColor(&window, item, probe)
                                           : item->property(colorProperty.constData()).value<QColor>();
        };
        QTRY_VERIFY2(fuzzyColor(swatchColor(), controlColor(), 2),
                     qPrintable(swatchColor().name() + u' ' + controlColor().name()));
        const QColor light = swatchColor();

        QVERIFY(switchToDarkScheme());
        QTRY_VERIFY2(!fuzzyColor(swatchColor(), light, 40), qPrintable(swatchColor().name()));
        QTRY_VERIFY2(fuzzyColor(swatchColor(), controlColor(), 2),
                     qPrintable(swatchColor().name() + u' ' + controlColor().name()));
    }

    // Qt's own dialogs draw with the palette: their texts read on their
    // surfaces under the default scheme and after a switch to the dark one
    // while they are open.
    void dialogTextsRead_data()
    {
        QTest::addColumn<QByteArray>("dialog");
        QTest::newRow("message") << QByteArray(R"(MessageDialog {
            text: "The document has been modified."
            informativeText: "Do you want to save your changes?"
            buttons: MessageDialog.Save | MessageDialog.Discard | MessageDialog.Cancel
        })");
        QTest::newRow("file") << QByteArray("FileDialog {}");
    }

    void dialogTextsRead()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QFETCH(QByteArray, dialog);
        // Nor does the style speak up as the window goes with the dialog open.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("org/vyr/quilt/")));

        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Dialogs\n"
                          "ApplicationWindow {\n width: 640; height: 480\n"
                              + dialog.replace("{", "{ objectName: \"dialog\";") + "\n}",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* opened = window->findChild<QObject*>(QStringLiteral("dialog"));
        QVERIFY(opened);
        QVERIFY(QMetaObject::invokeMethod(opened, "open"));

        int measured = 0;
        QStringList faults;
        // The dialog may come in a window of its own.
        const auto readable = [&] {
            measured = 0;
            faults = QuiltTest::unreadablePopupTexts({}, &measured);
            return measured > 0 && faults.isEmpty();
        };
        const auto save = [&](const QString& scheme) {
            const auto windows = QuiltTest::shownQuickWindows();
            for (int index = 0; index < windows.size(); ++index) {
                windows.at(index)->grabWindow().save(
                    m_output.filePath(QStringLiteral("schemes-dialog-%1-%2-%3.png")
                                          .arg(QLatin1StringView(QTest::currentDataTag()), scheme)
                                          .arg(index)));
            }
        };
        QTRY_VERIFY2(readable(), qPrintable(QString::number(measured) + u' ' + faults.join(u'\n')));
        save(QStringLiteral("light"));

        // The file alone, as a running application meets a new scheme.
        QVERIFY(writeDarkScheme());
        // The window turns dark (it draws with the style), and the dialog's
        // texts still read.
        QTRY_VERIFY(window->color().lightness() < 80);
        QTRY_VERIFY2(readable(), qPrintable(QString::number(measured) + u' ' + faults.join(u'\n')));
        save(QStringLiteral("dark"));
    }

    // A window with no palette of its own follows its scheme file through
    // light, dark, light, a file dialog opened (left open, or closed) and
    // dark again: its ground, its controls and the dialog. A switch takes
    // the ground straight to the new scheme's colour, never back to the
    // colour of the scheme it leaves. Paced: each step once the one before
    // shows; quick: one after another, just past the file's settle time.
    void windowFollowsPastFileDialog_data()
    {
        QTest::addColumn<bool>("closeDialog");
        QTest::addColumn<bool>("paced");
        QTest::newRow("dialog left open, paced") << false << true;
        QTest::newRow("dialog closed, paced") << true << true;
        QTest::newRow("dialog left open, quick") << false << false;
        QTest::newRow("dialog closed, quick") << true << false;
    }

    void windowFollowsPastFileDialog()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QFETCH(bool, closeDialog);
        QFETCH(bool, paced);

        QQmlComponent component(&m_engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import QtQuick.Dialogs
            ApplicationWindow {
                x: 100; y: 100; width: 800; height: 600
                Button { objectName: "button"; x: 10; y: 10; width: 120; height: 32; text: "Button" }
                FileDialog { objectName: "dialog" }
            })",
                          QUrl());
        const std::unique_ptr<QObject> object(component.create());
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* button = window->findChild<QQuickItem*>(QStringLiteral("button"));
        QObject* dialog = window->findChild<QObject*>(QStringLiteral("dialog"));
        QVERIFY(button && dialog);

        // Every colour the ground takes, in order.
        QList<QColor> grounds;
        connect(window, &QQuickWindow::colorChanged, window, [&] { grounds.append(window->color()); });

        struct Look
        {
            QColor ground;
            QColor face;
        };
        const Look light { QColor(0xef, 0xf0, 0xf1), QColor(0xfc, 0xfc, 0xfc) };
        const Look dark { QColor(0x20, 0x23, 0x26), QColor(0x29, 0x2c, 0x30) };
        QString shown;
        const auto looks = [&](const Look& look) {
            const QImage image = window->grabWindow();
            const QColor ground = image.pixelColor(image.width() - 10, image.height() - 10);
            const QColor face = image.pixelColor(button->mapToScene(QPointF(6, 16)).toPoint());
            shown = QStringLiteral("ground %1, button %2, window colour %3")
                        .arg(ground.name(), face.name(), window->color().name());
            return fuzzyColor(ground, look.ground) && fuzzyColor(face, look.face)
                && fuzzyColor(window->color(), look.ground, 0);
        };
        const auto onlyTook = [&](const QList<QColor>& colors, const Look& look) {
            return std::all_of(colors.cbegin(), colors.cend(),
                               [&](const QColor& color) { return fuzzyColor(color, look.ground, 0); });
        };
        const auto names = [](const QList<QColor>& colors) {
            QStringList list;
            for (const QColor& color : colors) {
                list.append(color.name());
            }
            return list.join(u' ');
        };
        const auto settle = [&](const Look& look) {
            if (paced) {
                QTRY_VERIFY2_WITH_TIMEOUT(looks(look), qPrintable(shown), 3000);
            } else {
                // Just past the time the file is left alone before it is
                // read.
                QTest::qWait(150);
            }
        };
        QTRY_VERIFY2(looks(light), qPrintable(shown));

        // The scheme file, rewritten as the desktop does.
        const auto switchTo = [&](const Look& look) {
            grounds.clear();
            return &look == &dark ? writeDarkScheme() : writeScheme(QByteArray());
        };
        QVERIFY(switchTo(dark));
        settle(dark);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(!paced || onlyTook(grounds, dark), qPrintable(names(grounds)));
        QVERIFY(switchTo(light));
        settle(light);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(!paced || onlyTook(grounds, light), qPrintable(names(grounds)));

        QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
        QTRY_VERIFY(dialog->property("visible").toBool());
        if (paced) {
            QTest::qWait(100);
            QVERIFY2(looks(light), qPrintable(shown));
        }
        if (closeDialog) {
            QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
            QTRY_VERIFY(!dialog->property("visible").toBool());
        }

        QVERIFY(switchTo(dark));
        QTRY_VERIFY2_WITH_TIMEOUT(looks(dark), qPrintable(shown), 3000);
        QVERIFY2(!paced || onlyTook(grounds, dark), qPrintable(names(grounds)));
        QTRY_COMPARE(QGuiApplication::palette().color(QPalette::Window), dark.ground);

        // And the screen shows it: the window's ground beside the dialog, and
        // the dialog's own window.
        const auto onScreen = [](QQuickWindow* shownWindow, const QPoint& point) {
            return shownWindow->screen()->grabWindow(0).toImage().pixelColor(shownWindow->mapToGlobal(point));
        };
        const QPoint corner(window->width() - 10, window->height() - 10);
        QTRY_VERIFY2(fuzzyColor(onScreen(window, corner), dark.ground), qPrintable(onScreen(window, corner).name()));
        if (!closeDialog) {
            const auto windows = QuiltTest::shownQuickWindows();
            QCOMPARE(windows.size(), 2);
            QQuickWindow* dialogWindow = windows.constFirst() == window ? windows.constLast() : windows.constFirst();
            const QPoint footer(4, dialogWindow->height() - 4);
            QTRY_VERIFY2(onScreen(dialogWindow, footer).lightness() < 80,
                         qPrintable(onScreen(dialogWindow, footer).name()));
        }
        window->screen()->grabWindow(0).save(m_output.filePath(QStringLiteral("schemes-file-dialog-%1.png")
                                                                   .arg(QLatin1StringView(QTest::currentDataTag()))
                                                                   .replace(QStringLiteral(", "), QStringLiteral("-"))
                                                                   .replace(u' ', u'-')));
    }

    // Links, followed or not, read on the surfaces that carry text, under
    // both schemes; a link in a rich text reads as drawn.
    void linksRead_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("light") << QString();
        QTest::newRow("dark") << QStringLiteral(QUILT_TEST_DARK_SCHEME);
    }

    void linksRead()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QFETCH(QString, scheme);
        useScheme(scheme);
        // The palette is made again once the colour provider has the scheme.
        QCoreApplication::processEvents();

        QQuickWindow window;
        const std::unique_ptr<QObject> object = showDocument(&window, R"(
            Pane {
                width: 200; height: 60
                Label {
                    objectName: "label"
                    textFormat: Text.RichText
                    font.pixelSize: 24
                    text: "<a href='target'>Link</a>"
                }
            })",
                                                             QSize(200, 60));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(root);

        const auto paletteColor = [&](const QString& role) {
            return QQmlExpression(qmlContext(root), root, QStringLiteral("palette.") + role).evaluate().value<QColor>();
        };
        for (const QString& link : { QStringLiteral("link"), QStringLiteral("linkVisited") }) {
            for (const QString& surface : { QStringLiteral("window"), QStringLiteral("base"), QStringLiteral("button"),
                                            QStringLiteral("alternateBase"), QStringLiteral("toolTipBase") }) {
                const double ratio = contrast(paletteColor(link), paletteColor(surface));
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("%1 %2 on %3 %4 %5:1")
                                        .arg(link, paletteColor(link).name(), surface, paletteColor(surface).name())
                                        .arg(ratio, 0, 'f', 2)));
            }
        }

        // The strongest pixel of the drawn link against the pane.
        QQuickItem* label = root->findChild<QQuickItem*>(QStringLiteral("label"));
        QVERIFY(label);
        QTest::qWait(50);
        const QImage image = window.grabWindow();
        const QRect rect = QuiltTest::shownRect(label, image);
        const QColor surface = QuiltTest::surfaceIn(image, rect);
        double strongest = 1.0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                strongest = std::max(strongest, contrast(image.pixelColor(x, y), surface));
            }
        }
        QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(strongest).arg(surface.name())));
    }

    // A hundred switches of the scheme leave the heap where one does: what
    // a switch makes (colours, looks, nodes, the palette) replaces what the
    // one before made.
    void schemeSwitchesKeepNothing()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QQuickWindow window;
        QVERIFY(show(&window));
        const auto switchScheme = [&](int i) {
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", i % 2 ? QStringLiteral(QUILT_TEST_DARK_SCHEME) : m_scheme);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            window.grabWindow();
        };
        for (int i = 0; i < 4; ++i) {
            switchScheme(i);
        }
        const QList<qint64> growths = QuiltTest::heapGrowths(3, 100, switchScheme);
        QVERIFY2(QuiltTest::leastOf(growths) < 512 * 1024, qPrintable(QuiltTest::describeGrowths(growths, 100)));
    }

    // However the scheme file is rewritten while the application runs (in
    // place, by another program, in bursts a little longer and shorter than
    // the settle time), once it has been quiet for a while every surface and
    // every text, of the items shown then and of those made afterwards,
    // draws the colours of its last contents.
    void lastWriteWins()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QQmlComponent component(&m_engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            ApplicationWindow {
                width: 300; height: 120
                visible: true
                property int round: 0
                Loader {
                    width: 240; height: 120
                    sourceComponent: round % 2 ? second : first
                }
                Component {
                    id: first
                    Pane { Label { objectName: "text"; text: "First" } }
                }
                Component {
                    id: second
                    Page { Label { objectName: "text"; text: "Second" } }
                }
            })",
                          QUrl());
        const std::unique_ptr<QObject> object(component.create());
        auto* windowObject = qobject_cast<QQuickWindow*>(object.get());
        QVERIFY2(windowObject, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(windowObject));
        QQuickWindow& window = *windowObject;
        QObject* root = windowObject;
        QFile darkFile(QStringLiteral(QUILT_TEST_DARK_SCHEME));
        QVERIFY(darkFile.open(QIODevice::ReadOnly));
        const QByteArray dark = darkFile.readAll();
        const QByteArray green = QByteArray(dark).replace("#202326", "#143d14").replace("#fcfcfc", "#c8f5c8");
        const QByteArray light;
        struct Expected
        {
            QColor ground;
            QColor text;
        };
        const auto expectedOf = [&](const QByteArray& scheme) {
            return scheme.isEmpty() ? Expected { QColor(0xef, 0xf0, 0xf1), QColor(0x23, 0x26, 0x29) }
                : scheme == green   ? Expected { QColor(0x14, 0x3d, 0x14), QColor(0xc8, 0xf5, 0xc8) }
                                    : Expected { QColor(0x20, 0x23, 0x26), QColor(0xfc, 0xfc, 0xfc) };
        };
        const QList<QByteArray> schemes { dark, green, light };
        const int rounds = qEnvironmentVariableIntValue("QUILT_TEST_ROUNDS") > 0
            ? qEnvironmentVariableIntValue("QUILT_TEST_ROUNDS")
            : 3;
        std::mt19937 random(20261213);
        for (int round = 0; round < rounds; ++round) {
            // Three writes 50 to 300 ms apart, the last two alike, from
            // another thread, each in pieces as a slow writer leaves them.
            QList<QByteArray> writes;
            writes.append(schemes.at(random() % 3));
            writes.append(schemes.at(random() % 3));
            writes.append(writes.last());
            std::atomic_bool written = false;
            std::thread writer([&, pace = std::mt19937(random())]() mutable {
                for (const QByteArray& contents : std::as_const(writes)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50 + pace() % 250));
                    QFile file(m_scheme);
                    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                        return;
                    }
                    for (qsizetype at = 0; at < contents.size(); at += 256) {
                        file.write(contents.mid(at, 256));
                        file.flush();
                        std::this_thread::sleep_for(std::chrono::microseconds(pace() % 6000));
                    }
                }
                written = true;
            });
            // Meanwhile the application palette changes now and then, as
            // when the desktop or the application itself sets one: each
            // change reads the scheme, whatever state the writer left it in.
            // None comes after the last write, which only the settled read
            // of the file may then show.
            const QDeadlineTimer done(2000);
            QDeadlineTimer nextChange(40 + random() % 80);
            while (!done.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (nextChange.hasExpired() && !written) {
                    QEvent change(QEvent::ApplicationPaletteChange);
                    QCoreApplication::sendEvent(qApp, &change);
                    nextChange.setRemainingTime(40 + random() % 80);
                }
            }
            writer.join();
            QTest::qWait(600);
            // A page switched after the file settled.
            root->setProperty("round", round + 1);
            const QString shown = (round + 1) % 2 ? QStringLiteral("Second") : QStringLiteral("First");
            const auto text = [&]() -> QQuickItem* {
                const auto texts = root->findChildren<QQuickItem*>(QStringLiteral("text"));
                for (QQuickItem* item : texts) {
                    if (item->property("text").toString() == shown) {
                        return item;
                    }
                }
                return nullptr;
            };
            QTRY_VERIFY(text());
            QTest::qWait(50);
            const Expected expected = expectedOf(writes.last());
            const QImage shot = window.grabWindow();
            const QColor ground = shot.pixelColor(200, 100);
            const QColor windowGround = shot.pixelColor(280, 100);
            const QColor drawnText = text()->property("color").value<QColor>();
            QVERIFY2(fuzzyColor(ground, expected.ground) && fuzzyColor(windowGround, expected.ground)
                         && fuzzyColor(drawnText, expected.text),
                     qPrintable(QStringLiteral("round %1: ground %2, window %3 (want %4), text %5 (want %6)")
                                    .arg(round)
                                    .arg(ground.name(), windowGround.name(), expected.ground.name(), drawnText.name(),
                                         expected.text.name())));
        }
    }

    // Roles that an application sets are its own: they stay while the scheme
    // changes, until the application gives the style's palette back.
    void ownPaletteWins()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        const QPalette style = QGuiApplication::palette();
        QPalette own = style;
        own.setColor(QPalette::Window, QColor(0x80, 0x20, 0x20));
        QGuiApplication::setPalette(own);
        QVERIFY(switchToDarkScheme());
        QTest::qWait(50);
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x80, 0x20, 0x20));
        QCOMPARE(QGuiApplication::palette().color(QPalette::Text), style.color(QPalette::Text));

        // Given back, the style's palette follows the scheme again.
        QGuiApplication::setPalette(style);
        useScheme(m_scheme);
        QTRY_COMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x20, 0x23, 0x26));
    }

    // A control whose palette the application set whole keeps drawing it
    // when the scheme changes, also where that palette is the one the
    // scheme's change replaces.
    void ownControlPaletteWins()
    {
        if (providerHidden()) {
            QSKIP("Without the colour provider there are no scheme colours");
        }
        QQuickWindow window;
        const std::unique_ptr<QObject> object = showDocument(&window, R"(
            Row {
                Pane { objectName: "own"; width: 40; height: 40 }
                Pane { width: 40; height: 40 }
            })",
                                                             QSize(80, 40));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(root);
        auto* own = root->findChild<QQuickItem*>(QStringLiteral("own"));
        QVERIFY(own);
        auto* palette = qobject_cast<QQuickPalette*>(own->property("palette").value<QObject*>());
        QVERIFY(palette);
        const QPalette light = QGuiApplication::palette();
        palette->fromQPalette(light);
        const auto ground = [&](int x) {
            return window.grabWindow().pixelColor(x, 20);
        };
        QTRY_COMPARE(ground(20), light.color(QPalette::Window));

        QVERIFY(writeDarkScheme());
        QTRY_COMPARE_WITH_TIMEOUT(ground(60), QColor(0x20, 0x23, 0x26), 3000);
        QTest::qWait(50);
        QCOMPARE(ground(20), light.color(QPalette::Window));
    }

private:
    // The document's root item (the imports of Qt Quick and its controls
    // come first), shown alone in `window`.
    std::unique_ptr<QObject> showDocument(QQuickWindow* window, const QByteArray& document, const QSize& size)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\n" + document, QUrl());
        std::unique_ptr<QObject> object(component.create());
        auto* root = qobject_cast<QQuickItem*>(object.get());
        if (!root) {
            qWarning() << component.errorString();
            return nullptr;
        }
        window->resize(size);
        root->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            return nullptr;
        }
        return object;
    }

    // Rewrites the application's scheme file with the dark scheme, while
    // the application runs, and changes the palette as well.
    bool switchToDarkScheme()
    {
        if (!writeDarkScheme()) {
            return false;
        }
        useScheme(m_scheme);
        return true;
    }

    // Rewrites the application's scheme file with the dark scheme alone.
    bool writeDarkScheme()
    {
        QFile dark(QStringLiteral(QUILT_TEST_DARK_SCHEME));
        return dark.open(QIODevice::ReadOnly) && writeScheme(dark.readAll());
    }

    bool writeScheme(const QByteArray& contents)
    {
        QFile file(m_scheme);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
    }

    QQuickItem* show(QQuickWindow* window)
    {
        m_component = std::make_unique<QQmlComponent>(&m_engine);
        m_component->setData(Controls, QUrl());
        m_object.reset(m_component->create());
        auto* root = qobject_cast<QQuickItem*>(m_object.get());
        if (!root) {
            qWarning() << m_component->errorString();
            return nullptr;
        }
        window->resize(int(root->width()), int(root->height()));
        root->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            return nullptr;
        }
        return root;
    }

    static QColor probeColor(QQuickWindow* window, QQuickItem* item, const QPoint& point)
    {
        const QPointF scene = item->mapToScene(point);
        return window->grabWindow().pixelColor(scene.toPoint());
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<QObject> m_object;
    QTemporaryDir m_folder;
    QString m_scheme;
    QDir m_output;
};

int main(int argc, char** argv)
{
    QTemporaryDir plugins;
    if (providerHidden() && (!plugins.isValid() || !QuiltTest::hideColorProvider(plugins.path()))) {
        qFatal("Cannot make a plug-in folder without the colour provider");
    }
    QuiltQuickTest::Environment environment { "/* The controls draw with the shipped style. */" };
    auto recorder = std::make_unique<QuiltTest::MessageRecorder>();
    QGuiApplication app(argc, argv);
    environment.load();
    SchemesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&test, argc, argv);
    recorder.reset();
    QuiltQuickTest::pinLoadedLibraries();
    return result;
}

#include "tst_controlsschemes.moc"
