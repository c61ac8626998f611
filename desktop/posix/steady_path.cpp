/*
 * Opens a folder by walking its path one component at a time, each step relative to the descriptor
 * of the folder before it. A step checks who may change the entry, then either follows a link by
 * walking its target through the same code or opens the folder and confirms that it is the one
 * checked. The open folders form a stack whose top is the current position and, at the end, the
 * result.
 */
#include "desktop/posix/steady_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string_view>
#include <vector>

namespace posix {

namespace {

// Counted over the whole walk, links inside link targets included, so a circle of links ends in a
// refusal at the 41st.
constexpr int kMostLinks = 40;

bool TrustedOwner(uid_t owner) {
    return owner == 0 || owner == ::geteuid();
}

// Only root and the user can add, remove, rename or replace this entry of
// the folder.
bool EntryIsSteady(const struct stat& folder, const struct stat& entry) {
    if (!TrustedOwner(folder.st_uid)) {
        return false;
    }
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    // For a root-owned /tmp with mode 1777 the write bits are set, so the sticky bit must be there
    // and the entry's owner decides: root's or the user's passes, another user's fails.
    return (folder.st_mode & S_ISVTX) != 0 && TrustedOwner(entry.st_uid);
}

std::vector<std::string> SplitParts(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < path.size()) {
        // Without a further slash, find gives npos and min turns it into the end of the path.
        // "a//./b/" yields "a" and "b".
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        at = end + 1;
    }
    return parts;
}

std::optional<struct stat> StatusOf(int fd, const char* name, int flags) {
    struct stat info {};
    if (::fstatat(fd, name, &info, flags) != 0) {
        return std::nullopt;
    }
    return info;
}

std::optional<std::string> LinkTarget(int folderFd, const std::string& name) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlinkat(folderFd, name.c_str(), target.data(), target.size());
    // readlinkat does not report a cut target, so one that fills all 4096 bytes is refused as
    // possibly incomplete.
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// The folders walked so far, the root first; ".." goes back one of them,
// as the kernel goes to the parent of the folder it reached.
class Walk {
public:
    bool Start() {
        folders_.clear();
        folders_.emplace_back(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return folders_.back().Valid();
    }

    // Walks a path from the current folder, or from the root when it is
    // absolute; `final` when its last part must be a folder, not a link.
    bool Follow(std::string_view path, bool final) {
        // An absolute link target drops the stack and begins again at the root; a relative one
        // goes on from the folder that holds the link, still on top.
        if (path.starts_with('/') && !Start()) {
            return false;
        }
        const std::vector<std::string> parts = SplitParts(path);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!Step(parts[i], final && i + 1 == parts.size())) {
                return false;
            }
        }
        return true;
    }

    // Only for use after a successful Follow, and once: the descriptor is moved out of the stack.
    UniqueFd TakeFolder() { return std::move(folders_.back()); }

private:
    bool Step(const std::string& name, bool last) {
        if (name == "..") {
            // At the root ".." stays there, as in the kernel. Folders further down the stack
            // passed the check when they were entered.
            if (folders_.size() > 1) {
                folders_.pop_back();
            }
            return true;
        }
        const int folder = folders_.back().Get();
        const std::optional<struct stat> here = StatusOf(folder, "", AT_EMPTY_PATH);
        const std::optional<struct stat> entry =
            StatusOf(folder, name.c_str(), AT_SYMLINK_NOFOLLOW);
        if (!here || !entry || !EntryIsSteady(*here, *entry)) {
            return false;
        }
        if (S_ISLNK(entry->st_mode)) {
            const std::optional<std::string> target = LinkTarget(folder, name);
            // The target is walked with `final` false, so its own last part may be another link.
            // The caller's remaining parts then continue from wherever the target led.
            return !last && ++links_ <= kMostLinks && target && Follow(*target, false);
        }
        UniqueFd next(
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // The entry could be exchanged between the check and the open; equal device and inode
        // numbers show that the opened folder is the checked one.
        const std::optional<struct stat> opened =
            next.Valid() ? StatusOf(next.Get(), "", AT_EMPTY_PATH) : std::nullopt;
        if (!opened || opened->st_dev != entry->st_dev || opened->st_ino != entry->st_ino) {
            return false;
        }
        folders_.push_back(std::move(next));
        return true;
    }

    std::vector<UniqueFd> folders_;
    int links_ = 0;
};

}  // namespace

UniqueFd OpenFolderOnSteadyPath(const std::string& path) {
    Walk walk;
    if (!path.starts_with('/') || !walk.Follow(path, true)) {
        return UniqueFd();
    }
    return walk.TakeFolder();
}

}  // namespace posix
