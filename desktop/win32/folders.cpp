// The program's folders and the drives.
#include <cctype>

#include "desktop/win32/cleanable_folder.h"
#include "desktop/win32/files.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

// Plain ranges hold the test to ASCII letters whatever the locale, so no byte of a longer UTF-8
// sequence passes.
bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A path the platform gives through a buffer that it says is too small by
// returning the size it needs.
template <typename Call>
std::wstring GrowingBuffer(Call call) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // On success the length leaves out the terminator and is less than the size. If 300
        // characters are needed and there is room for 260, the call returns 300, the buffer grows
        // to 301 and the next call returns 299. The loop asks again as often as needed, since the
        // value may grow between calls.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(static_cast<std::size_t>(length) + 1);
    }
}

}  // namespace

// Cuts at the last separator of either kind: "C:\Apps\x.exe" gives "C:\Apps" and "C:\x.exe" gives
// "C:\". A name without a separator gives an empty string.
std::string FolderOfFile(const std::string& path) {
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string::npos) {
        return {};
    }
    std::string folder = path.substr(0, last);
    // "C:" alone names the drive's current folder: the root keeps its backslash.
    if (folder.size() == 2 && IsDriveLetter(folder[0]) && folder[1] == ':') {
        folder += '\\';
    }
    return folder;
}

std::optional<std::string> Files::TempFolder() {
    const std::wstring temp =
        GrowingBuffer([](wchar_t* buffer, DWORD size) { return ::GetTempPathW(size, buffer); });
    // Tested first because back() below needs at least one character.
    if (temp.empty()) {
        return std::nullopt;
    }
    std::string folder = Narrow(temp);
    if (folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

std::string Files::CurrentFolder() {
    return Narrow(GrowingBuffer(
        [](wchar_t* buffer, DWORD size) { return ::GetCurrentDirectoryW(size, buffer); }));
}

bool Files::SetCurrentFolder(const std::string& folder) {
    return !folder.empty() && ::SetCurrentDirectoryW(Widen(folder).c_str()) != FALSE;
}

// GetModuleFileNameW does not tell the size it needs: it cuts the path and returns the buffer's
// size, so GrowingBuffer cannot serve. A full buffer is doubled instead, from 260 to 520, and the
// call repeated.
std::string Files::ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return FolderOfFile(Narrow(path));
}

std::vector<std::string> Files::Drives() {
    std::vector<std::string> drives;
    const std::wstring list = GrowingBuffer(
        [](wchar_t* buffer, DWORD size) { return ::GetLogicalDriveStringsW(size, buffer); });
    // Each root ends with a null. For "C:\" and "D:\" the list has 8 characters: the nulls are
    // found at 3 and 7, and the roots start at 0 and 4.
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find(L'\0', at);
        const std::size_t stop = end == std::wstring::npos ? list.size() : end;
        if (stop > at) {
            drives.push_back(Narrow(std::wstring_view(list).substr(at, stop - at)));
        }
        at = stop + 1;
    }
    return drives;
}

std::string Files::DriveOf(const std::string& path) {
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
        return {static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))), ':', '\\'};
    }
    // "\\server\share\...": the share is the drive.
    if (path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // In "\\server\share\x" the separators are found at 8 and 14, and the first 14 characters
        // become the root. A separator at 2 means that the server's name is empty.
        const std::size_t server = path.find_first_of("\\/", 2);
        if (server == std::string::npos || server == 2) {
            return {};
        }
        const std::size_t share = path.find_first_of("\\/", server + 1);
        // When nothing follows the share's name, the search gives npos and the whole path is
        // taken.
        std::string root = path.substr(0, share);
        // "\\server\" leaves 9 characters, which equals server + 1: no share is named.
        if (root.size() == server + 1) {
            return {};
        }
        return root + '\\';
    }
    return {};
}

std::unique_ptr<ui::CleanableFolder> Files::OpenCleanableFolder(const std::string& folder) {
    return HeldFolder::Open(folder);
}

}  // namespace desktop::win32
