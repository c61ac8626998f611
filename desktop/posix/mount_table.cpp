#include "desktop/posix/mount_table.h"

#include <algorithm>
#include <array>

namespace posix {

namespace {

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// Splits at runs of blanks and tabs; the fields themselves hold none, since
// the kernel writes them escaped.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

bool IsBelow(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

bool Holds(std::string_view mountPoint, std::string_view path) {
    return mountPoint == "/" || path == mountPoint || IsBelow(path, mountPoint);
}

}  // namespace

std::string DecodeMountField(std::string_view field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] <= '3' &&
            IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
            IsOctalDigit(field[i + 3])) {
            decoded += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                         (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

std::vector<MountEntry> ParseMountTable(std::string_view table) {
    std::vector<MountEntry> entries;
    std::size_t lineStart = 0;
    while (lineStart < table.size()) {
        std::size_t lineEnd = table.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = table.size();
        }
        const std::vector<std::string_view> fields =
            Fields(table.substr(lineStart, lineEnd - lineStart));
        if (fields.size() >= 3) {
            entries.push_back({DecodeMountField(fields[0]), DecodeMountField(fields[1]),
                               DecodeMountField(fields[2])});
        }
        lineStart = lineEnd + 1;
    }
    return entries;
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
