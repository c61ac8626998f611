/*
 * Keeps a file system watcher set on a folder and its files and reports changes through a
 * callback. Each signal first rebuilds the set of watched paths from what exists now, then runs
 * the callback, so the watch moves down from a parent to the folder itself once that appears.
 */
#include "desktop/qt/folder_watch.h"

#include <QDir>
#include <QFileInfo>

namespace desktop::qt {

namespace {

QString NearestExistingFolder(QString folder) {
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // A root is its own parent, which ends the climb with an empty result. For /a/b/c with
        // only /a present, the loop goes through /a/b and returns /a.
        if (parent == folder) {
            return {};
        }
        folder = parent;
    }
    return folder;
}

}  // namespace

FolderWatch::FolderWatch(QString folder, std::function<void()> changed)
    : folder_(QDir::cleanPath(std::move(folder))), changed_(std::move(changed)) {
    WatchWhatExists();
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::Changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatch::Changed);
}

void FolderWatch::Changed() {
    // Renewed before the callback, so that a file written after the callback has read it is
    // already under watch.
    WatchWhatExists();
    changed_();
}

void FolderWatch::WatchWhatExists() {
    QStringList wanted;
    if (const QString folder = NearestExistingFolder(folder_); !folder.isEmpty()) {
        wanted << folder;
    }
    if (QFileInfo(folder_).isDir()) {
        const QDir dir(folder_);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            wanted << dir.filePath(name);
        }
    }
    QStringList stale;
    for (const QString& path : watcher_.directories() + watcher_.files()) {
        // This drops the parent that stood in for the folder once the folder exists, and files
        // that are gone.
        if (!wanted.contains(path)) {
            stale << path;
        }
    }
    if (!stale.isEmpty()) {
        watcher_.removePaths(stale);
    }
    // A path that is watched already is refused; the replaced file's new
    // inode needs a fresh watch, so files are watched anew each time.
    if (!watcher_.files().isEmpty()) {
        watcher_.removePaths(watcher_.files());
    }
    QStringList added;
    for (const QString& path : wanted) {
        // Checking the folders is enough, as the file watches were all dropped just above.
        if (!watcher_.directories().contains(path)) {
            added << path;
        }
    }
    if (!added.isEmpty()) {
        watcher_.addPaths(added);
    }
}

}  // namespace desktop::qt
