// Reading an entry's file whole.
#include "desktop/win32/files.h"
#include "desktop/win32/unique_handle.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

constexpr DWORD kChunkBytes = 1 << 16;

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
           error == ERROR_INVALID_DRIVE;
}

}  // namespace

ui::FileRead Files::ReadFile(const std::string& path) {
    if (path.empty() || path.find_first_of("*?") != std::string::npos) {
        return {ui::ReadStatus::NotFound, {}};
    }
    const std::wstring wide = Widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {ui::ReadStatus::NotFound, {}};
    }
    // Other programs may go on reading and writing the file meanwhile.
    const UniqueHandle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return {
            IsMissing(::GetLastError()) ? ui::ReadStatus::NotFound : ui::ReadStatus::NotReadable,
            {}};
    }
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        return {ui::ReadStatus::NotRegular, {}};
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size)) {
        return {ui::ReadStatus::NotReadable, {}};
    }
    ui::FileRead read{ui::ReadStatus::Ok, {}};
    read.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    // To the end as it is now, also when the file grew or shrank since.
    std::string chunk(kChunkBytes, '\0');
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), chunk.data(), kChunkBytes, &got, nullptr)) {
            return {ui::ReadStatus::NotReadable, {}};
        }
        if (got == 0) {
            break;
        }
        read.bytes.append(chunk.data(), got);
    }
    return read;
}

}  // namespace desktop::win32
