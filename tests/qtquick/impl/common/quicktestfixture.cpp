/*
 * Helpers shared by the Quick tests. They write CSS style packages into a temporary XDG home and
 * copy shipped styles there. They read the module's type names from its qmldir, create QML objects
 * with the module imported as Quilt, and reach the platform fixture's setters by name. Environment
 * must be built before the application exists, because it sets the variables the registry reads
 * and writes the fixture style. load(), or QmlSetup::applicationAvailable, then loads the registry
 * once the application exists. QmlSetup fits this order into Qt Quick Test's setup hooks.
 */
#include "quicktestfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>

#include <dlfcn.h>
#include <link.h>

#include "platformplugin.h"
#include "styleregistry.h"

namespace QuiltQuickTest
{
bool copyFolder(const QString& from, const QString& to)
{
    // Walks every file below `from`, in sub-folders too.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool copied = false;
    while (it.hasNext()) {
        const QString file = it.next();
        // For example, from/contents/css/style.css becomes to/contents/css/style.css.
        const QString target = to + QDir(from).relativeFilePath(file).prepend(u'/');
        // QFile::copy does not overwrite, so an existing target fails the whole copy. Copying
        // stops at the first failure.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) {
            return false;
        }
        copied = true;
    }
    // False when `from` held no files, for example when it does not exist.
    return copied;
}

QStringList moduleTypes()
{
    QStringList types;
    // Only the first import path whose qmldir opens is read: the break below ends the loop.
    for (const QString& path : qEnvironmentVariable("QML_IMPORT_PATH").split(u':', Qt::SkipEmptyParts)) {
        QFile qmldir(path + QStringLiteral("/org/vyr/quilt/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) {
            continue;
        }
        while (!qmldir.atEnd()) {
            const QStringList words = QString::fromUtf8(qmldir.readLine()).split(u' ', Qt::SkipEmptyParts);
            // "Type 254.0 File.qml"; singletons are made by the engine, not here.
            if (words.size() == 3 && words.at(1) == QStringLiteral("254.0")) {
                types << words.at(0);
            }
        }
        break;
    }
    return types;
}

bool installShippedStyle(const QString& id)
{
    const QString styles
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quilt/styles/");
    // With QUILT_TEST_SHIPPED_STYLES unset, this reads from "/<id>".
    if (!copyFolder(qEnvironmentVariable("QUILT_TEST_SHIPPED_STYLES") + u'/' + id, styles + id)) {
        return false;
    }
    // Reloaded so that the registry finds the style it has just been given.
    Quilt::StyleRegistry::instance()->load();
    return true;
}

bool writeCssStyle(const QuiltTest::TemporaryXdg& xdg, const QString& id, const QByteArray& css)
{
    // The package declares CSS input and uses `id` as its name.
    const QByteArray metadata = R"({"input-type": "css", "name": ")" + id.toUtf8() + R"("})";
    // An empty result from writePackage means the package was not written.
    return !QuiltTest::writePackage(xdg.stylesFolder(), id, metadata,
                                    { { QStringLiteral("contents/css/style.css"), css } })
                .isEmpty();
}

Environment::Environment(const QByteArray& css)
    : m_xdg(std::make_unique<QuiltTest::TemporaryXdg>())
{
    // Read once by the registry: set before anything asks it. A test that
    // wants another default style (or none) sets the variable itself.
    if (qEnvironmentVariableIsEmpty("QUILT_STYLE_NAME")) {
        // Set only when empty, so a value chosen by the test itself wins.
        qputenv("QUILT_STYLE_NAME", FixtureStyle);
    }
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    // Hide the installed default style sheet: its rules for every element
    // would leave no element without matches.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_xdg->path() + QStringLiteral("/no-data-dirs")));
    if (!writeStyle(QString::fromLatin1(FixtureStyle), css)) {
        qFatal("Could not write the fixture style");
    }
}

Environment::~Environment() = default;

void Environment::load()
{
    Quilt::StyleRegistry::instance()->load();
}

const QuiltTest::TemporaryXdg& Environment::xdg() const
{
    return *m_xdg;
}

bool Environment::writeStyle(const QString& id, const QByteArray& css) const
{
    return writeCssStyle(*m_xdg, id, css);
}

std::unique_ptr<QObject> createObject(QQmlEngine* engine, const QByteArray& body)
{
    QQmlComponent component(engine);
    // Both imports are prefixed to `body`. With an empty URL, relative imports cannot resolve.
    component.setData("import QtQuick\nimport org.vyr.quilt.impl as Quilt\n" + body, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        // On failure the errors are printed and null is returned, which callers QVERIFY.
        qWarning().noquote() << component.errorString();
    }
    return object;
}

QString componentErrors(QQmlEngine* engine, const QByteArray& document)
{
    QQmlComponent component(engine);
    component.setData(document, QUrl());
    // The object is created only when the document compiles, so errors raised while creating it
    // are collected too. The object is deleted at once.
    if (!component.isError()) {
        std::unique_ptr<QObject> object(component.create());
    }
    QStringList errors;
    for (const QQmlError& error : component.errors()) {
        errors << error.description();
    }
    return errors.join(u'\n');
}

QObject* testPlatform()
{
    return Quilt::StyleRegistry::instance()->platform().get();
}

void setAnimationSpeedMultiplier(double multiplier)
{
    // The method is called by name, so any other platform plug-in fails this call and only a
    // warning results.
    if (!QMetaObject::invokeMethod(testPlatform(), "setAnimationSpeedMultiplier", Q_ARG(double, multiplier))) {
        qWarning("The platform plug-in is not the test fixture: is QUILT_FORCE_PLATFORM set?");
    }
}

void setSmoothScroll(bool smooth)
{
    if (!QMetaObject::invokeMethod(testPlatform(), "setSmoothScroll", Q_ARG(bool, smooth))) {
        qWarning("The platform plug-in is not the test fixture: is QUILT_FORCE_PLATFORM set?");
    }
}

void pinLoadedLibraries()
{
    // Visits each object currently loaded into the process. Returning 0 continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            // The main program's entry has an empty name and is skipped.
            if (info->dlpi_name && *info->dlpi_name) {
                // RTLD_NOLOAD loads nothing new, and RTLD_NODELETE keeps an already loaded object
                // mapped when it is later closed.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

QmlSetup::QmlSetup()
{
    QByteArray css;
    const QString path = qEnvironmentVariable("QUILT_TEST_STYLE_SHEET");
    // With no sheet named, the fixture style is written with empty CSS.
    if (!path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qFatal("Could not read the style sheet %s", qPrintable(path));
        }
        css = file.readAll();
    }
    // Built in the constructor, which Qt Quick Test runs before the application exists.
    m_environment = std::make_unique<Environment>(css);
}

QmlSetup::~QmlSetup() = default;

void QmlSetup::applicationAvailable()
{
    // The registry is loaded first, and installShippedStyle loads it again after copying.
    m_environment->load();
    // A test that runs under a shipped style names its folder and the style.
    if (!qEnvironmentVariableIsEmpty("QUILT_TEST_SHIPPED_STYLES")
        && !installShippedStyle(qEnvironmentVariable("QUILT_STYLE_NAME"))) {
        qFatal("Could not install the shipped style %s", qPrintable(qEnvironmentVariable("QUILT_STYLE_NAME")));
    }
}

void QmlSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    // The build's module, also when the test runs outside CTest.
    engine->addImportPath(QStringLiteral(QUILT_QML_IMPORT_PATH));
    // QML tests reach the platform fixture's setters through `testPlatform`.
    engine->rootContext()->setContextProperty(QStringLiteral("testPlatform"), testPlatform());
}
void QmlSetup::cleanupTestCase()
{
    // Pins the libraries before the harness shuts down.
    pinLoadedLibraries();
}
} // namespace QuiltQuickTest
