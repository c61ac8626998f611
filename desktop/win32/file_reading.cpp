// Reading an entry's file whole.
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "desktop/win32/files.h"
#include "desktop/win32/unique_handle.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

// The most that one ReadFile call reads.
constexpr std::size_t kLargestRead = 1u << 30;

// Errors that mean the path leads to nothing; ReadFile reports other failures to open, such as
// denied access, as NotReadable.
bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
           error == ERROR_INVALID_DRIVE;
}

// Reads into one buffer, to the end as it is now, also when the file grew
// or shrank since its size was taken.
bool ReadToEnd(HANDLE file, std::size_t sizeHint, std::string& bytes) {
    // The extra byte leaves room for the last read, the one that returns zero, so an unchanged
    // file needs no growth. With a hint of 5 the buffer is 6: the first read gets 5, the next asks
    // for 1 and gets 0, and the text is cut to 5.
    bytes.resize(sizeHint + 1);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer must grow before the next read: asking for zero bytes would return zero
        // and look like the end. The buffer has at least one byte, so doubling makes room.
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        // The cap keeps the count within a DWORD; a larger file takes several turns of the loop.
        const auto wanted = static_cast<DWORD>(std::min(bytes.size() - filled, kLargestRead));
        DWORD got = 0;
        if (!::ReadFile(file, bytes.data() + filled, wanted, &got, nullptr)) {
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    bytes.resize(filled);
    return true;
}

}  // namespace

ui::FileRead Files::ReadFile(const std::string& path) {
    if (path.empty() || path.find_first_of("*?") != std::string::npos) {
        return common::Failure(ui::ReadFailure::NotFound);
    }
    const std::wstring wide = Widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Checked before opening, because CreateFileW refuses a directory without the backup flag and
    // the error would read as NotReadable. A failed lookup goes on, so that the error of
    // CreateFileW decides the result.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return common::Failure(ui::ReadFailure::NotFound);
    }
    // Other programs may go on reading and writing the file meanwhile.
    const UniqueHandle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return common::Failure(IsMissing(::GetLastError()) ? ui::ReadFailure::NotFound
                                                           : ui::ReadFailure::NotReadable);
    }
    // A path may also open a device or a pipe, which has no end to read to as a disk file has.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        return common::Failure(ui::ReadFailure::NotRegular);
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size)) {
        return common::Failure(ui::ReadFailure::NotReadable);
    }
    std::string bytes;
    // Growing the buffer throws bad_alloc when memory runs out and length_error beyond the
    // string's largest size; both become TooLarge.
    try {
        if (!ReadToEnd(file.Get(), static_cast<std::size_t>(size.QuadPart), bytes)) {
            return common::Failure(ui::ReadFailure::NotReadable);
        }
    } catch (const std::bad_alloc&) {
        return common::Failure(ui::ReadFailure::TooLarge);
    } catch (const std::length_error&) {
        return common::Failure(ui::ReadFailure::TooLarge);
    }
    return bytes;
}

// Takes the size from the directory data without opening the file for reading. A missing path or a
// folder is not large, nor is a file of exactly `bytes`.
bool Files::IsLargeFile(const std::string& path, std::uint64_t bytes) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    // Widened before the shift, since a 32-bit value cannot be shifted by 32. High 1 and low 0
    // give 4294967296.
    const std::uint64_t size =
        (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return size > bytes;
}

}  // namespace desktop::win32
