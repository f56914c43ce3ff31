/*
 * Follows the files of a shared settings object and reports what changed in them. The constructor
 * snapshots every group and starts watching. Each file or folder change restarts a single-shot
 * timer, so a burst of writes leads to one rescan(). rescan() reads the files again, watches
 * again, compares the new snapshot with the last one, and emits configChanged() per changed group,
 * in group order, followed by configReread().
 */
#include "loomsettingswatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

LoomSettingsWatcher::Ptr LoomSettingsWatcher::create(const LoomSharedSettings::Ptr& settings)
{
    return std::make_shared<LoomSettingsWatcher>(settings);
}

LoomSettingsWatcher::LoomSettingsWatcher(const LoomSharedSettings::Ptr& settings)
    : m_settings(settings)
{
    m_delay.setSingleShot(true);
    // The file is read once it has been left alone this long, not up to a
    // twentieth earlier or later, as a coarse timer may fire: a switch of
    // the colour scheme shows that much sooner.
    m_delay.setTimerType(Qt::PreciseTimer);
    m_delay.setInterval(20);
    connect(&m_delay, &QTimer::timeout, this, &LoomSettingsWatcher::rescan);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_delay, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_delay, qOverload<>(&QTimer::start));
    // Taken before any change arrives, so the first rescan compares against the settings as they
    // stood when the watcher was made.
    m_last = snapshot();
    watch();
}

LoomSettingsWatcher::~LoomSettingsWatcher() = default;

void LoomSettingsWatcher::setSettleTime(std::chrono::milliseconds time)
{
    m_delay.setInterval(time);
}

bool LoomSettingsWatcher::isSettling() const
{
    return m_delay.isActive();
}

void LoomSettingsWatcher::watch()
{
    if (!m_settings) {
        return;
    }
    QStringList paths;
    for (const QString& file : m_settings->candidateFiles()) {
        if (QFileInfo(file).isFile()) {
            paths.append(file);
        }
        // A file that is replaced or created shows in its folder; a folder
        // that does not exist yet shows in the nearest one that does.
        QDir folder = QFileInfo(file).dir();
        // A missing folder is climbed up from until one exists, stopping at the root or when
        // cdUp() fails. For example, "a/b/file" with neither "a" nor "b" present is followed
        // through the parent of "a".
        while (!folder.exists() && !folder.isRoot()) {
            if (!folder.cdUp()) {
                break;
            }
        }
        paths.append(folder.absolutePath());
    }
    paths.removeDuplicates();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    QStringList added;
    for (const QString& path : std::as_const(paths)) {
        // Only paths not watched yet are added. A removed file drops out of files(), so it is
        // added again here once it reappears.
        if (!watched.contains(path)) {
            added.append(path);
        }
    }
    if (!added.isEmpty()) {
        m_watcher.addPaths(added);
    }
}

LoomSettingsWatcher::Snapshot LoomSettingsWatcher::snapshot() const
{
    Snapshot groups;
    if (m_settings) {
        for (const QString& group : m_settings->groupList()) {
            groups.insert(group, m_settings->entries(group));
        }
    }
    return groups;
}

void LoomSettingsWatcher::rescan()
{
    if (!m_settings) {
        return;
    }
    m_settings->reparseConfiguration();
    // Runs after the reparse so that files and folders created since the last read are followed
    // too.
    watch();
    const Snapshot current = snapshot();
    const Snapshot previous = std::exchange(m_last, current);

    // Groups from both snapshots are walked, so a group that vanished reports each of its keys as
    // removed.
    QStringList groups = current.keys() + previous.keys();
    groups.removeDuplicates();
    std::sort(groups.begin(), groups.end());
    for (const QString& group : std::as_const(groups)) {
        const QMap<QByteArray, QString> before = previous.value(group);
        const QMap<QByteArray, QString> after = current.value(group);
        QByteArrayList names;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const auto old = before.constFind(it.key());
            if (old == before.cend() || *old != it.value()) {
                names.append(it.key());
            }
        }
        // Keys present only before are removed ones. Together with the loop above, each name is
        // listed once.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!after.contains(it.key())) {
                names.append(it.key());
            }
        }
        if (!names.isEmpty()) {
            std::sort(names.begin(), names.end());
            Q_EMIT configChanged(LoomSettingsGroup(m_settings, group), names);
        }
    }
    Q_EMIT configReread();
}
