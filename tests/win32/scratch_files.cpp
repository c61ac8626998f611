/*
 * Makes files and folders with chosen attributes in a scratch folder and returns their UTF-8
 * paths. PathOf joins a name to path_, and Widen makes the UTF-16 text that the system calls take.
 */
#include "scratch_files.h"

#include "desktop/win32/wide_text.h"
#include "ui/file_lists.h"

namespace win32_test {

using desktop::win32::Narrow;
using desktop::win32::Widen;

// folder_ is declared before path_, so it exists by the time its path is read here.
ScratchFiles::ScratchFiles() : path_(Narrow(folder_.Path().wstring())) {}

std::string ScratchFiles::PathOf(std::string_view name) const {
    return ui::JoinPath(path_, name);
}

std::string ScratchFiles::AddFile(std::string_view name, std::string_view bytes,
                                  DWORD attributes) const {
    const std::string path = PathOf(name);
    // Made as a normal file; the wanted attributes come after the writing and closing.
    HANDLE file = ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    ::SetFileAttributesW(Widen(path).c_str(), attributes);
    return path;
}

std::string ScratchFiles::AddFolder(std::string_view name, DWORD attributes) const {
    const std::string path = PathOf(name);
    ::CreateDirectoryW(Widen(path).c_str(), nullptr);
    if (attributes != 0) {
        ::SetFileAttributesW(Widen(path).c_str(), attributes);
    }
    return path;
}

}  // namespace win32_test
