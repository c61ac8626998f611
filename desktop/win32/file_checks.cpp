// Whether files and folders exist, and deleting files.
#include "desktop/win32/files.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

bool HasWildcards(const std::string& path) {
    return path.find_first_of("*?") != std::string::npos;
}

// No value for an empty path, a wildcard pattern or a failed lookup; the methods below treat all
// three as absent.
std::optional<DWORD> AttributesOf(const std::string& path) {
    if (path.empty() || HasWildcards(path)) {
        return std::nullopt;
    }
    const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
    // The failure value has every bit set, so unchecked it would make FolderExists report a
    // missing path as a folder.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    return attributes;
}

}  // namespace

bool Files::FileExists(const std::string& path) {
    const std::optional<DWORD> attributes = AttributesOf(path);
    // The three bits make 0x16. A plain archive file, 0x20, shares none of them and exists; a
    // hidden one, 0x22, leaves 0x02 and does not.
    constexpr DWORD kNotOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes && (*attributes & kNotOrdinary) == 0;
}

bool Files::FolderExists(const std::string& folder) {
    const std::optional<DWORD> attributes = AttributesOf(folder);
    // Hidden and system folders count, unlike such files in FileExists.
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Files::RemoveFile(const std::string& path) {
    const std::optional<DWORD> attributes = AttributesOf(path);
    // Hidden and system files pass this test, although FileExists does not report them.
    if (!attributes || (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    // DeleteFileW itself refuses a read-only file and one that is open
    // without sharing for deletion.
    return ::DeleteFileW(Widen(path).c_str()) != FALSE;
}

}  // namespace desktop::win32
