#pragma once

#include "loomexport.h"

#include <QByteArray>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Settings read from INI files: "[Group]" lines open a group, "key=value"
// lines set a key of it, lines that begin with '#' or ';' are comments.
// Keys are compared exactly; a later file, and a later line, wins.
class LOOM_EXPORT LoomSettingsFile
{
public:
    enum OpenFlag
    {
        SimpleConfig = 0x0,
        // Read the default file under a named one, so that what the named file
        // lacks comes from the desktop-wide settings.
        IncludeGlobals = 0x1,
        // Read the file of that name from every folder of the location, the
        // user's folder last, so that it overrides the system's.
        CascadeConfig = 0x2,
        FullConfig = IncludeGlobals | CascadeConfig,
    };
    Q_DECLARE_FLAGS(OpenFlags, OpenFlag)

    // The name of the default file, used for an empty file name.
    static QString defaultFileName();
    // The files that a settings object of these arguments reads.
    static QStringList filesFor(const QString& fileName, OpenFlags flags, QStandardPaths::StandardLocation location);

    // An absolute `fileName` is that file alone; a relative one (or the empty
    // one, the default file) is looked up in the folders of `location`.
    LoomSettingsFile(const QString& fileName, OpenFlags flags, QStandardPaths::StandardLocation location);
    virtual ~LoomSettingsFile();

    LoomSettingsFile(const LoomSettingsFile&) = delete;
    LoomSettingsFile& operator=(const LoomSettingsFile&) = delete;

    // The file name as given.
    QString name() const;
    // Every file that is read when it exists, the one of lowest priority
    // first.
    QStringList candidateFiles() const;

    // Reads the files again; later reads see what they hold now. A file that
    // is no settings file (larger than maximumFileSize(), not text, not a
    // plain file, or a path that cannot be followed) keeps what it held at
    // its last good read and is listed in rejectedFiles(); only a file that
    // is not there gives nothing. Nothing but a plain file is ever opened,
    // so a FIFO put in a file's place cannot stall the reader.
    void reparseConfiguration();
    // The same, but a file that is missing keeps what it held too: for a
    // read while a file may be in the middle of being replaced.
    void reparseKeepingMissingFiles();

    // Why a file was passed over.
    enum class Rejection
    {
        TooLarge,
        NotText,
        // A folder, FIFO, socket or device: `detail` says which.
        NotAFile,
        // The path cannot be followed (a link loop, no permission): `detail`
        // is the system's reason.
        Unreachable,
    };
    struct RejectedFile
    {
        QString path;
        Rejection reason;
        // The file's size for TooLarge and NotText.
        qint64 size = -1;
        QString detail;

        bool operator==(const RejectedFile&) const = default;
    };

    // The files that the last read passed over, in the order they are read.
    QStringList rejectedFiles() const;
    // The same, with the reasons.
    QList<RejectedFile> rejections() const;
    // The size in bytes above which a file is not read as settings.
    static qint64 maximumFileSize();

    QStringList groupList() const;
    bool hasGroup(const QString& group) const;
    std::optional<QString> value(const QString& group, const QByteArray& key) const;
    QMap<QByteArray, QString> entries(const QString& group) const;

private:
    using Groups = QHash<QString, QMap<QByteArray, QString>>;

    void reparse(bool keepMissing);

    QString m_name;
    QStringList m_files;
    // What each file gave at its last good read, and all of it merged.
    QHash<QString, Groups> m_read;
    Groups m_groups;
    QList<RejectedFile> m_rejected;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LoomSettingsFile::OpenFlags)

// A settings file shared by everyone who opens the same files: a reparse
// through one handle is seen through all.
class LOOM_EXPORT LoomSharedSettings : public LoomSettingsFile
{
public:
    using Ptr = std::shared_ptr<LoomSharedSettings>;

    static Ptr openConfig(const QString& fileName = QString(), OpenFlags flags = FullConfig,
                          QStandardPaths::StandardLocation location = QStandardPaths::GenericConfigLocation);

    LoomSharedSettings(const QString& fileName, OpenFlags flags, QStandardPaths::StandardLocation location);
    ~LoomSharedSettings() override;
};
