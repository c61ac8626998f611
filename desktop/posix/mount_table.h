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
// mount point, type, options, two numbers per line), read with glibc's
// getmntent_r, which decodes the escapes the kernel writes for a blank (\040),
// a tab (\011), a newline (\012) and a backslash (\134). Lines with fewer
// than three fields are left out, as are comment lines ('#').
std::vector<MountEntry> ParseMountTable(std::string_view table);

// Decodes one field as the kernel writes it into the mount table (so holding
// no raw blank, tab or newline), the way ParseMountTable decodes its fields.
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
