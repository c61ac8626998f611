#pragma once

#include <functional>

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace desktop::qt {

// Watches one folder and the files in it. A file that is replaced by a
// rename changes the folder; a file written in place changes only itself,
// so both are watched, and the watch follows the files as they come and go.
// Until the folder exists its nearest existing parent stands in for it.
class FolderWatch final : public QObject {
public:
    FolderWatch(QString folder, std::function<void()> changed);

    bool Watching() const { return !watcher_.directories().isEmpty(); }

private:
    void Changed();
    void WatchWhatExists();

    QString folder_;
    std::function<void()> changed_;
    QFileSystemWatcher watcher_;
};

}  // namespace desktop::qt
