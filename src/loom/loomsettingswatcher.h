#pragma once

#include "loomexport.h"

#include "loomsettingsfile.h"
#include "loomsettingsgroup.h"

#include <QByteArrayList>
#include <QFileSystemWatcher>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

// Follows the files of a settings object: when one of them is written,
// replaced, created or removed, the settings are read again and
// configChanged() reports each group whose keys changed, with the names of
// the keys added, removed or given another value.
class LOOM_EXPORT LoomSettingsWatcher : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<LoomSettingsWatcher>;

    static Ptr create(const LoomSharedSettings::Ptr& settings);
    ~LoomSettingsWatcher() override;

    explicit LoomSettingsWatcher(const LoomSharedSettings::Ptr& settings);

    // How long the files must stay untouched before they are read again
    // (20 ms unless set): a burst of writes costs one read.
    void setSettleTime(std::chrono::milliseconds time);
    // Whether the files changed and are waiting to settle before they are
    // read again.
    bool isSettling() const;

Q_SIGNALS:
    void configChanged(const LoomSettingsGroup& group, const QByteArrayList& names);
    // The files were read again, after the changes they brought were
    // reported, also when they brought none.
    void configReread();

private:
    using Snapshot = QHash<QString, QMap<QByteArray, QString>>;

    void watch();
    void rescan();
    Snapshot snapshot() const;

    LoomSharedSettings::Ptr m_settings;
    QFileSystemWatcher m_watcher;
    // Editors write a file in several steps; one read after they settled.
    QTimer m_delay;
    Snapshot m_last;
};
