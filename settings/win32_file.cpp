// Windows implementation of the store's file operations (see store_file.h).
// Paths go to the wide (UTF-16) calls as they are; messages come back as UTF-8.
// Files and folders get the access rights they inherit from the user's profile
// folder, which only the user (and the administrators) may read.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>

#include "settings/store_file.h"
#include "settings/utf8.h"

namespace settings::store_file {
namespace {

std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring_view text(buffer != nullptr ? buffer : L"", length);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.remove_suffix(1);
    }
    std::string message = text.empty() ? "error " + std::to_string(error) : utf8::FromUtf16(text);
    ::LocalFree(buffer);
    return message;
}

std::string Describe(std::string_view action, const std::filesystem::path& path, DWORD error) {
    return std::string(action) + " " + utf8::FromUtf16(path.native()) + ": " + SystemMessage(error);
}

common::Failure<std::string> FailureOf(std::string_view action, const std::filesystem::path& path,
                                       DWORD error) {
    return common::Failure(Describe(action, path, error));
}

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (Valid()) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now and reports the error of the close, or 0.
    DWORD Close() {
        const BOOL closed = ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed ? 0 : ::GetLastError();
    }

private:
    HANDLE handle_;
};

// Readers let writers rename over the file and other readers in meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Open(const std::filesystem::path& file, DWORD access, DWORD share, DWORD disposition) {
    return ::CreateFileW(file.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

// Writes all of `content`; returns 0 or the error.
DWORD WriteAll(HANDLE file, std::string_view content) {
    constexpr std::size_t kMaxChunk = std::numeric_limits<DWORD>::max() / 2;
    while (!content.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min(content.size(), kMaxChunk));
        DWORD written = 0;
        if (!::WriteFile(file, content.data(), chunk, &written, nullptr)) {
            return ::GetLastError();
        }
        if (written == 0) {
            return ERROR_WRITE_FAULT;  // no progress and no reason: not to be retried for ever
        }
        content.remove_prefix(written);
    }
    return 0;
}

// Writes a new file, flushes it to the disk and closes it; returns 0 or the error.
DWORD WriteFlushAndClose(Handle& file, std::string_view content) {
    DWORD error = WriteAll(file.get(), content);
    if (error == 0 && !::FlushFileBuffers(file.get())) {
        error = ::GetLastError();
    }
    if (const DWORD closeError = file.Close(); error == 0) {
        error = closeError;
    }
    return error;
}

bool HasAttribute(const std::filesystem::path& path, DWORD attribute) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

bool IsFolder(const std::filesystem::path& path) {
    return HasAttribute(path, FILE_ATTRIBUTE_DIRECTORY);
}

FileResult<> MakeFolder(const std::filesystem::path& folder) {
    if (::CreateDirectoryW(folder.c_str(), nullptr)) {
        return {};
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        if (IsFolder(folder)) {
            return {};  // made by someone else meanwhile
        }
        return FailureOf("cannot use as a folder", folder, ERROR_DIRECTORY);
    }
    return FailureOf("cannot create the folder", folder, error);
}

// Another process (a virus scanner, a search indexer, a reader of the store
// on an older system) may hold the target open for a moment.
bool TransientlyBusy(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_LOCK_VIOLATION;
}

// Renames `from` over `to`; returns 0 or the error.
DWORD MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    constexpr int kAttempts = 20;
    constexpr DWORD kPauseMilliseconds = 25;
    DWORD error = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return 0;
        }
        error = ::GetLastError();
        // A folder or a file marked read-only stays in the way.
        if (!TransientlyBusy(error) ||
            HasAttribute(to, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
            break;
        }
        ::Sleep(kPauseMilliseconds);
    }
    return error;
}

std::string DescribePatience(std::chrono::milliseconds patience) {
    return patience.count() % 1000 == 0 ? std::to_string(patience.count() / 1000) + " s"
                                        : std::to_string(patience.count()) + " ms";
}

// Takes the lock of the whole possible range (a lock of the handle, not of
// any content), waiting up to `patience` for another holder; returns 0,
// ERROR_LOCK_VIOLATION when the wait ran out, or the error.
DWORD LockWithin(HANDLE handle, std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    DWORD pause = 1;
    while (true) {
        OVERLAPPED fromStart{};
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                         MAXDWORD, &fromStart)) {
            return 0;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            return error;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return ERROR_LOCK_VIOLATION;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        ::Sleep(std::min<DWORD>(pause, static_cast<DWORD>(left.count())));
        pause = std::min<DWORD>(pause * 2, 16);
    }
}

std::filesystem::path KnownRoamingAppData() {
    wchar_t* folder = nullptr;
    std::filesystem::path result;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
        result = folder;
    }
    ::CoTaskMemFree(folder);
    return result;
}

}  // namespace

std::filesystem::path UserConfigFolder() {
    if (auto known = KnownRoamingAppData(); !known.empty()) {
        return known;
    }
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    return appData != nullptr ? std::filesystem::path(appData) : std::filesystem::path();
}

std::string_view StoreFolderName() {
    return "Clipmaven";
}

FileResult<std::optional<std::string>> ReadWhole(const std::filesystem::path& file) {
    Handle handle(Open(file, GENERIC_READ, kShareAll, OPEN_EXISTING));
    if (!handle.Valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return std::nullopt;
        }
        if (error == ERROR_ACCESS_DENIED && IsFolder(file)) {
            return FailureOf("cannot read", file, ERROR_DIRECTORY);
        }
        return FailureOf("cannot open", file, error);
    }
    // Devices and pipes can be opened by name too; only a disk file is a store.
    if (::GetFileType(handle.get()) != FILE_TYPE_DISK) {
        return FailureOf("cannot read", file, ERROR_INVALID_FUNCTION);
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle.get(), &size)) {
        return FailureOf("cannot examine", file, ::GetLastError());
    }
    // One byte more than the size, so that reading up to the end needs no growth.
    std::string content(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            content.resize(filled + 4096);  // the file may have grown
        }
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - filled, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(handle.get(), content.data() + filled, wanted, &got, nullptr)) {
            return FailureOf("cannot read", file, ::GetLastError());
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    content.resize(filled);
    return std::optional(std::move(content));
}

FileResult<> EnsureFolder(const std::filesystem::path& folder) {
    // The drive or the share itself is never made here.
    std::filesystem::path partial = folder.root_path();
    for (const auto& part : folder.relative_path()) {
        partial /= part;
        if (part.empty() || IsFolder(partial)) {
            continue;
        }
        if (auto result = MakeFolder(partial); !result) {
            return result;
        }
    }
    return {};
}

FileResult<ExclusiveLock> ExclusiveLock::Take(const std::filesystem::path& lockFile,
                                              std::chrono::milliseconds patience) {
    HANDLE handle = Open(lockFile, GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_ALWAYS);
    const DWORD createError = ::GetLastError();
    if (handle == INVALID_HANDLE_VALUE && createError == ERROR_ACCESS_DENIED) {
        // A lock file that exists already can be locked without write access.
        handle = Open(lockFile, GENERIC_READ, kShareAll, OPEN_EXISTING);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        return FailureOf("cannot open the lock file", lockFile, createError);
    }
    if (const DWORD error = LockWithin(handle, patience); error != 0) {
        ::CloseHandle(handle);
        if (error == ERROR_LOCK_VIOLATION) {
            return common::Failure("cannot lock " + utf8::FromUtf16(lockFile.native()) +
                                   ": another process has held it for " +
                                   DescribePatience(patience));
        }
        return FailureOf("cannot lock", lockFile, error);
    }
    return ExclusiveLock(reinterpret_cast<std::intptr_t>(handle));
}

void ExclusiveLock::Release() noexcept {
    if (handle_ >= 0) {
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = -1;
    }
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

FileResult<> ReplaceAtomically(const std::filesystem::path& file, std::string_view content) {
    // One fixed name is enough: writers hold the lock, and a temporary file
    // left by a killed writer is simply overwritten by the next one.
    // Windows refuses to rename over a read-only file, but not every
    // implementation of its calls does (Wine replaces it): ask first.
    if (HasAttribute(file, FILE_ATTRIBUTE_READONLY)) {
        return FailureOf("cannot replace", file, ERROR_ACCESS_DENIED);
    }
    const std::filesystem::path temporary = TemporaryFileFor(file);
    Handle handle(Open(temporary, GENERIC_WRITE, 0, CREATE_ALWAYS));
    if (!handle.Valid()) {
        return FailureOf("cannot create", temporary, ::GetLastError());
    }
    if (const DWORD error = WriteFlushAndClose(handle, content); error != 0) {
        ::DeleteFileW(temporary.c_str());
        return FailureOf("cannot write", temporary, error);
    }
    if (const DWORD error = MoveOver(temporary, file); error != 0) {
        ::DeleteFileW(temporary.c_str());
        return FailureOf("cannot replace", file, error);
    }
    return {};
}

FileResult<Creation> CreateNewFile(const std::filesystem::path& file, std::string_view content) {
    Handle handle(Open(file, GENERIC_WRITE, 0, CREATE_NEW));
    if (!handle.Valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return Creation::kNameTaken;
        }
        return FailureOf("cannot create", file, error);
    }
    if (const DWORD error = WriteFlushAndClose(handle, content); error != 0) {
        ::DeleteFileW(file.c_str());
        return FailureOf("cannot write", file, error);
    }
    return Creation::kCreated;
}

}  // namespace settings::store_file
