#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"

namespace posix {

namespace {

using ui::FileRead;
using ui::ReadStatus;

ReadStatus StatusOfKind(mode_t mode) {
    if (S_ISDIR(mode)) {
        return ReadStatus::NotFound;
    }
    return S_ISREG(mode) ? ReadStatus::Ok : ReadStatus::NotRegular;
}

// Why a file could not be opened: what lies at the path decides.
ReadStatus StatusOfFailedOpen(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::NotFound
                                                     : ReadStatus::NotReadable;
    }
    const ReadStatus kind = StatusOfKind(info.st_mode);
    return kind == ReadStatus::Ok ? ReadStatus::NotReadable : kind;
}

// Reads to the end; the size is only a first guess, since a file may grow
// meanwhile and files of /proc report none.
bool ReadToEnd(int fd, std::size_t sizeHint, std::string& bytes) {
    bytes.resize(sizeHint + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

}  // namespace

FileRead Files::ReadFile(const std::string& path) {
    if (path.empty()) {
        return {ReadStatus::NotFound, {}};
    }
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file.Valid()) {
        return {StatusOfFailedOpen(path), {}};
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return {ReadStatus::NotReadable, {}};
    }
    if (const ReadStatus kind = StatusOfKind(info.st_mode); kind != ReadStatus::Ok) {
        return {kind, {}};
    }
    FileRead result{ReadStatus::Ok, {}};
    try {
        if (!ReadToEnd(file.Get(), static_cast<std::size_t>(info.st_size), result.bytes)) {
            return {ReadStatus::NotReadable, {}};
        }
    } catch (const std::bad_alloc&) {
        return {ReadStatus::TooLarge, {}};
    } catch (const std::length_error&) {
        return {ReadStatus::TooLarge, {}};
    }
    return result;
}

bool Files::IsLargeFile(const std::string& path, std::uint64_t bytes) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_size) > bytes;
}

}  // namespace posix
