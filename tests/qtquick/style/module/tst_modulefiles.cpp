// The module as files: its qmldir, its precompiled documents, and its import,
// which loads the style registry (through the items library's plug-in) for
// applications that select the style by name, in any of Qt's ways, and call
// nothing of the engine, and which leaves the application's own names alone.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <private/qqmlmetatype_p.h>

#include "quicktestfixture.h"

namespace
{
// The module's types in the order of its qmldir, with their documents.
const QStringList documents = {
    QStringLiteral("AbstractButton.qml"),
    QStringLiteral("Action.qml"),
    QStringLiteral("ActionGroup.qml"),
    QStringLiteral("ApplicationWindow.qml"),
    QStringLiteral("BusyIndicator.qml"),
    QStringLiteral("Button.qml"),
    QStringLiteral("Calendar.qml"),
    QStringLiteral("CheckBox.qml"),
    QStringLiteral("CheckDelegate.qml"),
    QStringLiteral("ComboBox.qml"),
    QStringLiteral("Container.qml"),
    QStringLiteral("Control.qml"),
    QStringLiteral("DayOfWeekRow.qml"),
    QStringLiteral("DelayButton.qml"),
    QStringLiteral("Dial.qml"),
    QStringLiteral("Dialog.qml"),
    QStringLiteral("DialogButtonBox.qml"),
    QStringLiteral("DoubleSpinBox.qml"),
    QStringLiteral("Drawer.qml"),
    QStringLiteral("Frame.qml"),
    QStringLiteral("GroupBox.qml"),
    QStringLiteral("HorizontalHeaderView.qml"),
    QStringLiteral("HorizontalHeaderViewDelegate.qml"),
    QStringLiteral("ItemDelegate.qml"),
    QStringLiteral("Label.qml"),
    QStringLiteral("Menu.qml"),
    QStringLiteral("MenuBar.qml"),
    QStringLiteral("MenuBarItem.qml"),
    QStringLiteral("MenuItem.qml"),
    QStringLiteral("MenuSeparator.qml"),
    QStringLiteral("MonthGrid.qml"),
    QStringLiteral("Page.qml"),
    QStringLiteral("PageIndicator.qml"),
    QStringLiteral("Pane.qml"),
    QStringLiteral("Popup.qml"),
    QStringLiteral("ProgressBar.qml"),
    QStringLiteral("RadioButton.qml"),
    QStringLiteral("RadioDelegate.qml"),
    QStringLiteral("RangeSlider.qml"),
    QStringLiteral("RoundButton.qml"),
    QStringLiteral("ScrollBar.qml"),
    QStringLiteral("ScrollIndicator.qml"),
    QStringLiteral("ScrollView.qml"),
    QStringLiteral("SearchField.qml"),
    QStringLiteral("SelectionRectangle.qml"),
    QStringLiteral("Slider.qml"),
    QStringLiteral("SpinBox.qml"),
    QStringLiteral("SplitView.qml"),
    QStringLiteral("StackView.qml"),
    QStringLiteral("SwipeDelegate.qml"),
    QStringLiteral("SwipeView.qml"),
    QStringLiteral("Switch.qml"),
    QStringLiteral("SwitchDelegate.qml"),
    QStringLiteral("TabBar.qml"),
    QStringLiteral("TabButton.qml"),
    QStringLiteral("TableViewDelegate.qml"),
    QStringLiteral("TreeViewDelegate.qml"),
    QStringLiteral("TextArea.qml"),
    QStringLiteral("TextField.qml"),
    QStringLiteral("ToolBar.qml"),
    QStringLiteral("ToolButton.qml"),
    QStringLiteral("ToolSeparator.qml"),
    QStringLiteral("ToolTip.qml"),
    QStringLiteral("Tumbler.qml"),
    QStringLiteral("VerticalHeaderView.qml"),
    QStringLiteral("WeekNumberColumn.qml"),
    QStringLiteral("VerticalHeaderViewDelegate.qml"),
    QStringLiteral("private/DefaultContentItem.qml"),
    QStringLiteral("private/TextFieldContextMenu.qml"),
    QStringLiteral("private/DisplayAttribute.qml"),
};

QString typeName(const QString& document)
{
    return document.section(u'/', -1).chopped(4);
}

constexpr char fixtureSheet[] = "Button { padding-left: 7px; }";

// The names the items library's module exports, from its type description
// on the import path; value types (lower case) cannot be an application's.
QStringList implNames()
{
    QStringList names;
    for (const QString& path : qEnvironmentVariable("QML_IMPORT_PATH").split(u':', Qt::SkipEmptyParts)) {
        QFile types(path + QStringLiteral("/org/vyr/quilt/impl/QuiltQuickImpl.qmltypes"));
        if (!types.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        static const QRegularExpression exported(QStringLiteral(R"("org\.vyr\.quilt\.impl/([A-Z]\w*) \d+\.\d+")"));
        const QString text = QString::fromUtf8(types.readAll());
        for (auto match = exported.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (!names.contains(name))
                names << name;
        }
        break;
    }
    return names;
}

// An application of its own, for styleChosenEveryWay(): a button of the
// style in use, and no name of the items library in the document's scope.
int runAsApplication(int argc, char** argv)
{
    QuiltQuickTest::Environment environment { fixtureSheet };
    QGuiApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--set-style")))
        QQuickStyle::setStyle(QStringLiteral("org.vyr.quilt"));
    QQmlEngine engine;
    QQmlComponent button(&engine);
    button.setData("import QtQuick\nimport QtQuick.Controls\nButton { text: \"OK\" }\n", QUrl());
    std::unique_ptr<QObject> object(button.create());
    if (!object) {
        qCritical().noquote() << button.errorString();
        return 1;
    }
    if (object->property("leftPadding").toReal() != 7.0) {
        qCritical() << "The button's left padding is" << object->property("leftPadding").toReal() << "in style"
                    << QQuickStyle::name();
        return 1;
    }
    QQmlComponent name(&engine);
    name.setData("import QtQuick\nimport QtQuick.Controls\nStyledRectangle {}\n", QUrl());
    if (!name.isError()) {
        qCritical() << "The items library's StyledRectangle is known to the application";
        return 1;
    }
    return 0;
}
} // namespace

class ModuleFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing in this process has loaded the registry, so the
    // button's padding can only come from the plug-in's load at the import.
    void importLoadsTheRegistry()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nButton { text: \"OK\" }\n", QUrl());
        std::unique_ptr<QObject> button(component.create());
        QVERIFY2(button, qPrintable(component.errorString()));
        QCOMPARE(button->property("leftPadding").toReal(), 7.0);
    }

    void qmldir()
    {
        QStringList expected = {
            QStringLiteral("module org.vyr.quilt"),
            QStringLiteral("linktarget QuiltQuickStyleplugin"),
            QStringLiteral("optional plugin QuiltQuickStyleplugin"),
            QStringLiteral("classname org_vyr_quiltPlugin"),
            QStringLiteral("typeinfo QuiltQuickStyle.qmltypes"),
            QStringLiteral("prefer :/qt/qml/org/vyr/quilt/"),
        };
        for (const QString& document : documents) {
            const QString line = typeName(document) + QStringLiteral(" 254.0 ") + document;
            expected << (document == QStringLiteral("Calendar.qml") ? QStringLiteral("singleton ") + line : line);
        }
        QCOMPARE(expected.size(), 76);

        QFile file(QStringLiteral(":/qt/qml/org/vyr/quilt/qmldir"));
        QVERIFY2(file.open(QIODevice::ReadOnly), "The library's qmldir resource is missing");
        // Each line ends with a new line, and an empty line ends the file.
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines, expected);
    }

    // However an application chooses the style, its controls are the
    // style's, with the registry loaded, and its scope has none of the items
    // library's names. Each way in a process of its own.
    void styleChosenEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("QT_QUICK_CONTROLS_STYLE") << QStringLiteral("environment") << QStringList();
        QTest::newRow("-style") << QString()
                                << QStringList { QStringLiteral("-style"), QStringLiteral("org.vyr.quilt") };
        QTest::newRow("QQuickStyle::setStyle") << QString() << QStringList { QStringLiteral("--set-style") };
        QTest::newRow("qtquickcontrols2.conf") << QStringLiteral("configuration") << QStringList();
    }

    void styleChosenEveryWay()
    {
        QFETCH(QString, way);
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QUICK_CONTROLS_STYLE"));
        environment.remove(QStringLiteral("QT_QUICK_CONTROLS_CONF"));
        if (way == QStringLiteral("environment")) {
            environment.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("org.vyr.quilt"));
        } else if (way == QStringLiteral("configuration")) {
            const QString conf = dir.filePath(QStringLiteral("qtquickcontrols2.conf"));
            QFile file(conf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Controls]\nStyle=org.vyr.quilt\n");
            file.close();
            environment.insert(QStringLiteral("QT_QUICK_CONTROLS_CONF"), conf);
        }
        QProcess application;
        application.setProcessEnvironment(environment);
        application.setProcessChannelMode(QProcess::MergedChannels);
        application.start(QCoreApplication::applicationFilePath(),
                          QStringList { QStringLiteral("--as-application") } + arguments);
        QVERIFY(application.waitForFinished(60000));
        QVERIFY2(application.exitStatus() == QProcess::NormalExit && application.exitCode() == 0,
                 application.readAll().constData());
    }

    // An application whose own singletons or types carry the names of the
    // items library's keeps them, with the style chosen through Qt Quick
    // Controls, as it keeps them with Basic imported in the same run: one
    // such name (`Style`) is a common singleton of applications.
    void applicationNamesKeepTheirMeaning()
    {
        const QStringList names = implNames();
        QVERIFY2(names.contains(QStringLiteral("Style")),
                 "The items library's type description is not on QML_IMPORT_PATH");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // One application whose names are all singletons, one whose names
        // are all types, each of them saying whose it is.
        for (const bool singletons : { true, false }) {
            const QString folder = dir.filePath(singletons ? QStringLiteral("singletons") : QStringLiteral("types"));
            QVERIFY(QDir().mkpath(folder));
            QByteArray qmldir;
            for (const QString& name : names) {
                QFile file(folder + u'/' + name + QStringLiteral(".qml"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(singletons ? "pragma Singleton\nimport QtQml\nQtObject { readonly property string owner: "
                                        "\"application\" }\n"
                                      : "import QtQuick\nItem { readonly property string owner: \"application\" }\n");
                qmldir += (singletons ? "singleton " : "") + name.toUtf8() + " 1.0 " + name.toUtf8() + ".qml\n";
            }
            QFile file(folder + QStringLiteral("/qmldir"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(qmldir);
        }

        QStringList faults;
        bool styleKeptUnderBasic = false;
        // An engine for each style: one engine keeps what the names of a
        // folder resolved to, so that the second style would see the first's.
        QQmlEngine engines[2];
        for (const QString& name : names) {
            for (const bool singleton : { true, false }) {
                const QByteArray use = singleton
                    ? "property string owner: " + name.toUtf8() + ".owner\n"
                    : "property string owner: own.owner\n" + name.toUtf8() + " { id: own }\n";
                const QUrl url = QUrl::fromLocalFile(
                    dir.filePath(singleton ? QStringLiteral("singletons/main.qml") : QStringLiteral("types/main.qml")));
                QString owners[2];
                for (const bool basic : { true, false }) {
                    QQmlComponent component(&engines[basic]);
                    component.setData(
                        "import QtQuick\n"
                            + QByteArray(basic ? "import QtQuick.Controls.Basic\n" : "import QtQuick.Controls\n")
                            + "Item {\n" + use + "Button {}\n}\n",
                        url);
                    std::unique_ptr<QObject> object(component.isError() ? nullptr : component.create());
                    owners[basic] = object ? object->property("owner").toString() : component.errorString();
                }
                if (singleton && name == QStringLiteral("Style"))
                    styleKeptUnderBasic = owners[true] == QStringLiteral("application");
                if (owners[true] == QStringLiteral("application") && owners[false] != owners[true])
                    faults << QStringLiteral("%1 %2: %3")
                                  .arg(singleton ? QStringLiteral("singleton") : QStringLiteral("type"), name,
                                       owners[false]);
            }
        }
        QVERIFY2(styleKeptUnderBasic, "The application's own Style singleton is not its own even under Basic");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void precompiledDocuments_data()
    {
        QTest::addColumn<QString>("document");
        for (const QString& document : documents)
            QTest::newRow(qPrintable(document)) << document;
    }

    void precompiledDocuments()
    {
        QFETCH(QString, document);
        QQmlMetaType::CachedUnitLookupError status = QQmlMetaType::CachedUnitLookupError::NoError;
        const QUrl url(QStringLiteral("qrc:/qt/qml/org/vyr/quilt/") + document);
        QVERIFY(QQmlMetaType::findCachedCompilationUnit(url, QQmlMetaType::AcceptUntyped, &status));
        QCOMPARE(status, QQmlMetaType::CachedUnitLookupError::NoError);
    }
};

// No call into the registry here: the plug-in has to load it.
int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--as-application") == 0)
        return runAsApplication(argc, argv);
    QuiltQuickTest::Environment environment { fixtureSheet };
    QGuiApplication app(argc, argv);
    ModuleFilesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&test, argc, argv);
    QuiltQuickTest::pinLoadedLibraries();
    return result;
}

#include "tst_modulefiles.moc"
