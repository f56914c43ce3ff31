/*
 * Gives a test process three fixtures. The first sends every Qt log message through a handler that
 * records warnings and worse before chaining to the handler it replaced. The second rebuilds the
 * plug-in path so that only files other than the colour provider are linked in. The third counts
 * application palette changes with an event filter. The recorded list, its mutex and the replaced
 * handler are file-wide, so only one recorder works at a time.
 */
#include "processfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMutex>

#include <utility>

namespace QuiltTest
{
namespace
{
// Guards `recorded`, since Qt may log from any thread.
QMutex messagesMutex;
QStringList recorded;
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages are passed on but never recorded.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const QMutexLocker locker(&messagesMutex);
        recorded.append(QStringLiteral("%1: %2").arg(QLatin1StringView(context.category), message));
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}
} // namespace

MessageRecorder::MessageRecorder()
{
    previousHandler = qInstallMessageHandler(recordMessage);
}

MessageRecorder::~MessageRecorder()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

QStringList MessageRecorder::take()
{
    const QMutexLocker locker(&messagesMutex);
    // Reads and clears the list under one lock, so no message slips in between the two steps.
    return std::exchange(recorded, {});
}

QStringList MessageRecorder::messages()
{
    const QMutexLocker locker(&messagesMutex);
    return recorded;
}

bool hideColorProvider(const QString& folder)
{
    const QStringList paths = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& path : paths) {
        const QDir dir(path);
        for (const QString& kind : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir plugins(dir.filePath(kind));
            // A failure to make a kind folder returns false before QT_PLUGIN_PATH is touched.
            if (!QDir().mkpath(folder + u'/' + kind)) {
                return false;
            }
            for (const QString& file : plugins.entryList(QDir::Files)) {
                if (!file.contains(QLatin1StringView("loompalette"))) {
                    QFile::link(plugins.filePath(file), folder + u'/' + kind + u'/' + file);
                }
            }
        }
    }
    // Only `folder` stays on the path, so the linked files stand in for every original directory.
    qputenv("QT_PLUGIN_PATH", QFile::encodeName(folder));
    return true;
}

PaletteChangeCounter::PaletteChangeCounter()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaletteChangeCounter::~PaletteChangeCounter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaletteChangeCounter::eventFilter(QObject* watched, QEvent* event)
{
    // The filter also sees events sent to other objects; only the application's own palette change
    // counts.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        ++m_count;
    }
    // Returning false lets every event reach its target unchanged.
    return false;
}
} // namespace QuiltTest
