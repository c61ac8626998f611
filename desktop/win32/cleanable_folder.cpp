/*
 * Opens a folder, checks it through the open handle, and lists or deletes the files in it. Open
 * gives nullptr unless the handle proves to be a real directory; the object then keeps the handle
 * beside the path. That path ends in a separator, so a file's path is the two strings joined.
 */
#include "desktop/win32/cleanable_folder.h"

#include "desktop/win32/files.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

// Separators and dot names could lead out of the folder, a colon could name a drive or a stream,
// and a wildcard names no single file.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/:*?") == std::string::npos;
}

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder;
}

}  // namespace

std::unique_ptr<ui::CleanableFolder> HeldFolder::Open(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    // Opening a directory needs the backup flag. The reparse flag opens a link itself, so the
    // check below sees the link's attributes and not its target's.
    UniqueHandle folder(::CreateFileW(
        Widen(path).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.Valid() || ::GetFileInformationByHandle(folder.Get(), &info) == FALSE) {
        return nullptr;
    }
    const DWORD attributes = info.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return nullptr;
    }
    return std::make_unique<HeldFolder>(WithSeparator(path), std::move(folder));
}

std::vector<std::string> HeldFolder::MatchingFiles(const std::string& pattern) {
    return Files::MatchingFiles(path_, pattern);
}

bool HeldFolder::RemoveFile(const std::string& name) {
    return IsPlainName(name) && Files::RemoveFile(path_ + name);
}

}  // namespace desktop::win32
