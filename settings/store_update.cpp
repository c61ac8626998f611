#include "settings/store_update.h"

#include <system_error>

#include "settings/damaged_copy.h"
#include "settings/store_file.h"

namespace settings {
namespace {

// Where the content goes: a symbolic link is followed, so that a store kept
// elsewhere (e.g. with the user's other dotfiles) stays linked.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) {
        return file;
    }
    const auto target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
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
            return WriteResult::ChangedElsewhere();
        }
        if (check.written != nullptr) {
            *check.written = {};
        }
        if (committed != nullptr) {
            *committed = ini::Document();
        }
        return WriteResult::Success();
    }
    if (auto made = store_file::EnsureFolder(file.parent_path()); !made) {
        return made;
    }
    const store_file::ExclusiveLock lock(LockFileFor(file));
    if (!lock.Held()) {
        return WriteResult::Failure(lock.Failure());
    }
    const std::filesystem::path target = WriteTarget(file);
    const auto on_disk = store_file::ReadWhole(target);
    if (on_disk.status == store_file::ReadOutcome::Status::kFailed) {
        return WriteResult::Failure(on_disk.reason);
    }
    if (check.expected != nullptr && FingerprintOf(on_disk) != *check.expected) {
        return WriteResult::ChangedElsewhere();
    }
    ini::Document document = ini::Document::Parse(on_disk.content);
    if (document.Damaged()) {
        if (auto kept = KeepDamagedCopy(target, on_disk.content); !kept) {
            return kept;
        }
    }
    for (const Change& change : changes) {
        document.Apply(change);
    }
    const std::string content = document.Serialize();
    const bool unchanged =
        on_disk.status == store_file::ReadOutcome::Status::kRead && content == on_disk.content;
    WriteResult result =
        unchanged ? WriteResult::Success() : store_file::ReplaceAtomically(target, content);
    if (result && check.written != nullptr) {
        *check.written = FingerprintOfContent(content);
    }
    if (result && committed != nullptr) {
        *committed = std::move(document);
    }
    return result;
}

}  // namespace settings
