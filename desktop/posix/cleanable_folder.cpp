/*
 * Opens a folder once, judges it by its descriptor, and then lists, tests and deletes files
 * through that same descriptor, so a path swapped later cannot redirect a deletion.
 */
#include "desktop/posix/cleanable_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "desktop/posix/file_batch_removal.h"
#include "desktop/posix/file_removal.h"
#include "desktop/posix/folder_entries.h"
#include "desktop/posix/posix_files.h"
#include "desktop/posix/steady_path.h"

namespace posix {

namespace {

bool MayBeCleaned(const struct stat& folder) {
    // For example, root's folder with mode 1777 passes for any user by its sticky bit, while
    // root's folder with mode 0755 passes only for root.
    return S_ISDIR(folder.st_mode) &&
           (folder.st_uid == ::geteuid() || (folder.st_mode & S_ISVTX) != 0);
}

}  // namespace

std::unique_ptr<ui::CleanableFolder> HeldFolder::Open(const std::string& path) {
    UniqueFd folder = OpenFolderOnSteadyPath(path);
    struct stat info {};
    if (!folder.Valid() || ::fstat(folder.Get(), &info) != 0 || !MayBeCleaned(info)) {
        return nullptr;
    }
    return std::make_unique<HeldFolder>(path, std::move(folder));
}

std::vector<std::string> HeldFolder::MatchingFiles(const std::string& pattern) {
    return MatchingFilesIn(folder_.Get(), pattern);
}

bool HeldFolder::HasMatchingFile(const std::string& pattern) {
    return HasMatchingFileIn(folder_.Get(), pattern);
}

bool HeldFolder::RemoveFile(const std::string& name) {
    return RemoveClosedFile(folder_.Get(), name);
}

std::vector<bool> HeldFolder::RemoveFiles(const std::vector<std::string>& names) {
    // A list of 100 names asks for 100 / 32 = 3 threads, or fewer on a machine with fewer cores.
    return RemoveClosedFiles(folder_.Get(), names, RemovalThreadsFor(names.size()));
}

}  // namespace posix

namespace posix {

std::unique_ptr<ui::CleanableFolder> Files::OpenCleanableFolder(const std::string& folder) {
    return posix::HeldFolder::Open(folder);
}

}  // namespace posix
