#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace posix {

struct MountEntry {
    std::string source;
    std::string mountPoint;
    std::string type;
};

// The entries of a mount table in the form of /proc/self/mounts (source,
// mount point, type, options, two numbers per line), with the octal escapes
// of blanks and other characters (\040) decoded. Malformed lines are left out.
std::vector<MountEntry> ParseMountTable(std::string_view table);

// Decodes the \ooo escapes that the kernel writes into mount table fields.
std::string DecodeMountField(std::string_view field);

// File systems that only expose the kernel's workings, never the user's files.
bool IsPseudoFileSystem(std::string_view type);

// Kernel interfaces live below these folders, whatever file system they use.
bool InKernelInterfaceFolder(std::string_view mountPoint);

// The deepest of the mount points that holds an absolute path, matching at
// whole components only ("/mnt/a" holds "/mnt/a/x", not "/mnt/ab"); "/" when
// no other does.
std::string DeepestMountHolding(const std::vector<std::string>& mountPoints,
                                std::string_view absolutePath);

}  // namespace posix
