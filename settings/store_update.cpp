#include "settings/store_update.h"

#include <optional>
#include <string>
#include <system_error>

#include "settings/damaged_copy.h"
#include "settings/store_file.h"

namespace settings {
namespace {

constexpr int kMaxLinksFollowed = 40;

// Where the content goes: symbolic links are followed, also to a file that
// does not exist yet, so that a store kept elsewhere (e.g. with the user's
// other dotfiles) stays linked and its file (and folder) is made there. A
// relative link is taken from the link's own folder, as the system takes it.
store_file::FileResult<std::filesystem::path> WriteTarget(const std::filesystem::path& file) {
    std::filesystem::path target = file;
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error)) {
            return target;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            return common::Failure("cannot follow the link " + target.string() + ": " +
                                   error.message());
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return common::Failure("cannot follow the link " + file.string() + ": too many links in a row");
}

bool LeavesNothingToWrite(const std::filesystem::path& file, std::span<const Change> changes) {
    std::error_code error;
    if (std::filesystem::exists(file, error) || error) {
        return false;
    }
    ini::Document empty;
    for (const Change& change : changes) {
        empty.Apply(change);
    }
    return empty.Serialize().empty();
}

}  // namespace

std::filesystem::path LockFileFor(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

WriteResult UpdateStore(const std::filesystem::path& file, std::span<const Change> changes,
                        ini::Document* committed, UpdateCheck check) {
    // Deleting from a store that does not exist yet must not bring it into being.
    if (LeavesNothingToWrite(file, changes)) {
        if (check.expected != nullptr && check.expected->present) {
            return ChangedElsewhere();
        }
        if (check.written != nullptr) {
            *check.written = {};
        }
        if (committed != nullptr) {
            *committed = ini::Document();
        }
        return {};
    }
    if (file.empty()) {
        return WriteFailed("the settings have no place: the user's home folder is unknown");
    }
    if (auto made = store_file::EnsureFolder(file.parent_path()); !made) {
        return WriteFailed(made.error());
    }
    const auto lock = store_file::ExclusiveLock::Take(LockFileFor(file), check.lockPatience);
    if (!lock) {
        return WriteFailed(lock.error());
    }
    const auto foundTarget = WriteTarget(file);
    if (!foundTarget) {
        return WriteFailed(foundTarget.error());
    }
    const std::filesystem::path& target = *foundTarget;
    if (target != file) {
        // A link made before its target, maybe before the target's folder.
        if (auto made = store_file::EnsureFolder(target.parent_path()); !made) {
            return WriteFailed(made.error());
        }
    }
    const StoreFileContent onDisk = store_file::ReadWhole(target);
    if (!onDisk) {
        return WriteFailed(onDisk.error());
    }
    if (check.expected != nullptr && FingerprintOf(onDisk) != *check.expected) {
        return ChangedElsewhere();
    }
    const std::string_view oldContent = onDisk->has_value() ? **onDisk : std::string_view();
    ini::Document document = ini::Document::Parse(oldContent);
    if (document.Damaged()) {
        if (auto kept = KeepDamagedCopy(target, oldContent); !kept) {
            return kept;
        }
    }
    for (const Change& change : changes) {
        document.Apply(change);
    }
    const std::string content = document.Serialize();
    const bool unchanged = onDisk->has_value() && content == oldContent;
    if (!unchanged) {
        if (auto replaced = store_file::ReplaceAtomically(target, content); !replaced) {
            return WriteFailed(replaced.error());
        }
    }
    if (check.written != nullptr) {
        *check.written = FingerprintOfContent(content);
    }
    if (committed != nullptr) {
        *committed = std::move(document);
    }
    return {};
}

}  // namespace settings
