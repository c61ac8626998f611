#pragma once

#include <memory>
#include <string>

#include "desktop/posix/unique_fd.h"
#include "ui/cleanable_folder.h"

namespace posix {

// A folder held open by its descriptor for the clean-up: listed with
// fstatat, its files tested and deleted with openat and unlinkat, never by
// their paths.
class HeldFolder final : public ui::CleanableFolder {
public:
    // None when the path's last part is a link or no folder, when another
    // user could have steered the way there (see OpenFolderOnSteadyPath), or
    // when the folder is neither the user's own nor sticky (like /tmp, where
    // only a file's owner may remove or rename it).
    static std::unique_ptr<ui::CleanableFolder> Open(const std::string& path);

    HeldFolder(std::string path, UniqueFd folder)
        : path_(std::move(path)), folder_(std::move(folder)) {}

    const std::string& Path() const override { return path_; }
    std::vector<std::string> MatchingFiles(const std::string& pattern) override;
    bool HasMatchingFile(const std::string& pattern) override;
    bool RemoveFile(const std::string& name) override;
    // Several files at a time on a long list (see RemovalThreadsFor).
    std::vector<bool> RemoveFiles(const std::vector<std::string>& names) override;

private:
    std::string path_;
    UniqueFd folder_;
};

}  // namespace posix
