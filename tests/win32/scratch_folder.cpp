/*
 * Makes a folder of its own under the temporary folder and fills it with files and folders on
 * request. The constructor picks the name and creates the folder, the Add methods build their
 * paths with PathOf, and the destructor clears the attributes of the contents before it removes
 * them.
 */
#include "scratch_folder.h"

#include <atomic>
#include <filesystem>

#include "desktop/win32/files.h"
#include "desktop/win32/wide_text.h"
#include "ui/file_lists.h"

namespace win32_test {

using desktop::win32::Narrow;
using desktop::win32::Widen;

namespace {

void ClearAttributes(const std::filesystem::path& folder) {
    std::error_code error;
    // If the folder cannot be opened, the loop has no entries.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // Shared by the whole process: with the process id it makes each object's folder name
    // distinct, such as clipmaven-win32-1234-0 and then clipmaven-win32-1234-1 in process 1234.
    static std::atomic<int> counter{0};
    const std::string temp = desktop::win32::Files().TempFolder().value_or("C:\\");
    path_ = temp + "clipmaven-win32-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    ::CreateDirectoryW(Widen(path_).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    const std::filesystem::path folder(Widen(path_));
    // Comes before the removal because a read-only attribute can keep Windows from deleting a
    // file.
    ClearAttributes(folder);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

std::string ScratchFolder::PathOf(std::string_view name) const {
    return ui::JoinPath(path_, name);
}

std::string ScratchFolder::AddFile(std::string_view name, std::string_view bytes,
                                   DWORD attributes) const {
    const std::string path = PathOf(name);
    HANDLE file = ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    ::SetFileAttributesW(Widen(path).c_str(), attributes);
    return path;
}

std::string ScratchFolder::AddFolder(std::string_view name, DWORD attributes) const {
    const std::string path = PathOf(name);
    ::CreateDirectoryW(Widen(path).c_str(), nullptr);
    if (attributes != 0) {
        ::SetFileAttributesW(Widen(path).c_str(), attributes);
    }
    return path;
}

}  // namespace win32_test
