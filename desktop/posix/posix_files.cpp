#include "desktop/posix/posix_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "desktop/posix/path_parts.h"

namespace posix {

namespace {

bool IsKind(const std::string& path, mode_t kind) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// The folder is later made the current folder; a relative one would name
// another folder then.
bool UsableTempFolder(const char* folder) {
    return folder[0] == '/' && IsKind(folder, S_IFDIR);
}

std::string WithTrailingSeparator(std::string folder) {
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

// A TMPDIR that names no usable folder means no temporary folder: the files
// of /tmp are not the ones the user pointed to.
std::optional<std::string> Files::TempFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    const char* folder =
        fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment : "/tmp";
    if (!UsableTempFolder(folder)) {
        return std::nullopt;
    }
    return WithTrailingSeparator(folder);
}

// A hidden file does not count, as the file lists do not show it either.
bool Files::FileExists(const std::string& path) {
    const std::optional<PathParts> parts = SplitLastName(path);
    return parts && !IsHidden(parts->name) && IsKind(path, S_IFREG);
}

bool Files::FolderExists(const std::string& folder) {
    return IsKind(folder, S_IFDIR);
}

std::string Files::CurrentFolder() {
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

bool Files::SetCurrentFolder(const std::string& folder) {
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

std::string Files::ProgramFolder() {
    const std::unique_ptr<char, decltype(&std::free)> program(::realpath("/proc/self/exe", nullptr),
                                                              &std::free);
    if (!program) {
        return {};
    }
    return ParentFolder(program.get());
}

}  // namespace posix
