#pragma once

#include <memory>
#include <string>

#include "desktop/win32/unique_handle.h"
#include "ui/cleanable_folder.h"

namespace desktop::win32 {

// A folder held open for the clean-up. The open handle shares no delete
// access, so the folder cannot be renamed, removed or replaced by a link
// while it is held; its files are then deleted by their names inside it.
class HeldFolder final : public ui::CleanableFolder {
public:
    // None when the path names no folder or a reparse point (a link or a
    // junction).
    static std::unique_ptr<ui::CleanableFolder> Open(const std::string& path);

    HeldFolder(std::string path, UniqueHandle folder)
        : path_(std::move(path)), folder_(std::move(folder)) {}

    const std::string& Path() const override { return path_; }
    std::vector<std::string> MatchingFiles(const std::string& pattern) override;
    bool RemoveFile(const std::string& name) override;

private:
    std::string path_;
    UniqueHandle folder_;
};

}  // namespace desktop::win32
