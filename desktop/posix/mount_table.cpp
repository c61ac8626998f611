#include "desktop/posix/mount_table.h"

#include <mntent.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <memory>

namespace posix {

namespace {

struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

bool IsBelow(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

bool Holds(std::string_view mountPoint, std::string_view path) {
    return mountPoint == "/" || path == mountPoint || IsBelow(path, mountPoint);
}

// A line with fewer than three fields comes back from getmntent_r with the
// missing fields empty.
bool HasTypeField(const mntent& entry) {
    return entry.mnt_dir[0] != '\0' && entry.mnt_type[0] != '\0';
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view table) {
    std::vector<MountEntry> entries;
    if (table.empty()) {
        return entries;  // fmemopen refuses an empty buffer
    }
    // Opened for reading only, so the buffer is never written.
    const std::unique_ptr<std::FILE, CloseStream> stream(
        ::fmemopen(const_cast<char*>(table.data()), table.size(), "r"));
    if (!stream) {
        return entries;
    }
    // Room for the whole table, so that no line is cut short.
    std::vector<char> line(std::min<std::size_t>(table.size() + 1, INT_MAX));
    mntent entry{};
    while (::getmntent_r(stream.get(), &entry, line.data(), static_cast<int>(line.size()))) {
        if (HasTypeField(entry)) {
            entries.push_back({entry.mnt_fsname, entry.mnt_dir, entry.mnt_type});
        }
    }
    return entries;
}

std::string DecodeMountField(std::string_view field) {
    if (field.empty()) {
        return {};
    }
    // Decoded the way the table's own fields are: as the mount point of a
    // one-line table, where a leading '#' cannot make it a comment.
    const std::vector<MountEntry> entries =
        ParseMountTable("none " + std::string(field) + " none\n");
    return entries.empty() ? std::string(field) : entries.front().mountPoint;
}

bool IsPseudoFileSystem(std::string_view type) {
    static constexpr std::array<std::string_view, 22> kPseudo = {
        "autofs",    "binfmt_misc", "bpf",      "cgroup",   "cgroup2",    "configfs",
        "debugfs",   "devpts",      "devtmpfs", "efivarfs", "fusectl",    "hugetlbfs",
        "mqueue",    "nsfs",        "proc",     "pstore",   "rpc_pipefs", "securityfs",
        "selinuxfs", "sysfs",       "tracefs",  "smackfs",
    };
    return std::find(kPseudo.begin(), kPseudo.end(), type) != kPseudo.end();
}

bool InKernelInterfaceFolder(std::string_view mountPoint) {
    for (const std::string_view folder : {"/proc", "/sys"}) {
        if (mountPoint == folder || IsBelow(mountPoint, folder)) {
            return true;
        }
    }
    return false;
}

std::string DeepestMountHolding(const std::vector<std::string>& mountPoints,
                                std::string_view absolutePath) {
    std::string deepest = "/";
    for (const std::string& mountPoint : mountPoints) {
        if (mountPoint.size() > deepest.size() && Holds(mountPoint, absolutePath)) {
            deepest = mountPoint;
        }
    }
    return deepest;
}

}  // namespace posix
