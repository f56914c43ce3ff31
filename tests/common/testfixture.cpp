/*
 * Keeps a test's files away from the user's own. TemporaryXdg saves the XDG folder variables,
 * points the data, cache and configuration homes at subfolders of its own temporary folder, and
 * puts the saved values back when it is destroyed. An object of it must therefore outlive
 * everything the test reads through those variables. writeFile is the one way these helpers put
 * bytes on disk: writePackage builds a style package from metadata and relative files through it,
 * and writeAccentedHalcyon derives a package from a halcyon package by rewriting its accent sheet
 * and hands the result to writePackage.
 */
#include "testfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QuiltTest
{
namespace
{
// Index-aligned with m_saved: saved value i belongs to variable i, and the constructor and
// destructor both walk all four in this order. XDG_DATA_DIRS is saved and restored but never
// changed here.
const char* const variables[] = { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS" };
}

TemporaryXdg::TemporaryXdg()
{
    for (int i = 0; i < 4; ++i) {
        m_saved[i] = qgetenv(variables[i]);
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    // Keep installed data (the default style sheet of the build tree) visible
    // but add nothing of the user's.
    QDir().mkpath(dataHome());
    QDir().mkpath(cacheHome());
    QDir().mkpath(configHome());
}

TemporaryXdg::~TemporaryXdg()
{
    for (int i = 0; i < 4; ++i) {
        // qgetenv gives a null array for an unset variable, so such a variable is unset again
        // rather than set to an empty value.
        if (m_saved[i].isNull()) {
            qunsetenv(variables[i]);
        } else {
            qputenv(variables[i], m_saved[i]);
        }
    }
}

bool TemporaryXdg::isValid() const
{
    return m_dir.isValid();
}

QString TemporaryXdg::path() const
{
    return m_dir.path();
}

QString TemporaryXdg::dataHome() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QString TemporaryXdg::cacheHome() const
{
    return m_dir.filePath(QStringLiteral("cache"));
}

QString TemporaryXdg::configHome() const
{
    return m_dir.filePath(QStringLiteral("config"));
}

QString TemporaryXdg::stylesFolder() const
{
    // The folder is created on every call, so a test may write into the returned path at once.
    const QString folder = dataHome() + QStringLiteral("/quilt/styles");
    QDir().mkpath(folder);
    return folder;
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Never through a link, nor into anything but a regular file: the suite
    // runs as root, and a fixture that planted a link must not have a later
    // write land on what it points to.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat info;
    // O_CREAT without O_TRUNC leaves an existing file untouched until fstat has shown it is a
    // regular file, and only then is it truncated, so a FIFO or device found at the path is
    // refused as it is. O_NONBLOCK keeps the open from waiting on a FIFO with no reader.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    QFile file;
    // With AutoCloseHandle the QFile closes fd when it goes out of scope; fd is closed by hand
    // only when the QFile refuses it.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return file.write(contents) == contents.size() && file.flush();
}

QString writePackage(const QString& folder, const QString& id, const QByteArray& metadata,
                     const QMap<QString, QByteArray>& files)
{
    const QString package = folder + QLatin1Char('/') + id;
    // The metadata is written first, and the contents folder is made even when files is empty. On
    // the first failure an empty string is returned and whatever was already written stays on
    // disk.
    if (!writeFile(package + QStringLiteral("/metadata.json"), metadata)
        || !QDir().mkpath(package + QStringLiteral("/contents"))) {
        return QString();
    }
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (!writeFile(package + QLatin1Char('/') + it.key(), it.value())) {
            return QString();
        }
    }
    return package;
}

QString writeAccentedHalcyon(const QString& folder, const QString& id, const QString& halcyon, const QByteArray& accent,
                             const QByteArray& alternate)
{
    QFile sheet(halcyon + QStringLiteral("/contents/css/accent.css"));
    if (!sheet.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QString accents = QString::fromUtf8(sheet.readAll());
    // Built once for all calls. It matches a loompalette selection-background custom() call
    // whatever its second argument, as in custom(loompalette, active, selection, background,
    // normal), and captures the last argument.
    static const QRegularExpression selection(
        QStringLiteral("custom\\(\\s*loompalette\\s*,\\s*\\w+\\s*,\\s*selection\\s*,\\s*background\\s*,\\s*(normal|"
                       "alternate)\\s*\\)"));
    QString replaced;
    qsizetype from = 0;
    // Rebuilds the sheet piece by piece. The text between matches is copied, and each match
    // becomes accent for normal and alternate otherwise; from marks where the last match ended.
    for (const QRegularExpressionMatch& match : selection.globalMatch(accents)) {
        replaced += QStringView(accents).sliced(from, match.capturedStart() - from);
        replaced += QString::fromLatin1(match.captured(1) == QLatin1StringView("normal") ? accent : alternate);
        from = match.capturedEnd();
    }
    replaced += QStringView(accents).sliced(from);
    // A sheet without such a call comes out unchanged, and that counts as failure.
    if (replaced == accents) {
        return QString();
    }
    // The new style.css imports halcyon's sheet by the folder path given, then the package's own
    // accent.css, so the accent rules come after halcyon's.
    const QByteArray main = "@import \"" + QFile::encodeName(halcyon)
        + "/contents/css/style.css\";\n"
          "@import \"accent.css\";\n";
    QMap<QString, QByteArray> files { { QStringLiteral("contents/css/style.css"), main },
                                      { QStringLiteral("contents/css/accent.css"), replaced.toUtf8() } };
    // Image urls are found beside the package's own sheets: halcyon's marks
    // are copied, as the guide says.
    const QDir images(halcyon + QStringLiteral("/contents/images"));
    for (const QString& name : images.entryList({ QStringLiteral("*.png") }, QDir::Files)) {
        QFile image(images.filePath(name));
        if (!image.open(QIODevice::ReadOnly)) {
            return QString();
        }
        files.insert(QStringLiteral("contents/images/") + name, image.readAll());
    }
    return writePackage(folder, id, R"({"input-type": "css", "name": "Accented"})", files);
}
} // namespace QuiltTest
