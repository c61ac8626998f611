#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <stdexcept>

#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"

namespace posix {

namespace {

using common::Failure;
using ui::FileRead;
using ui::ReadFailure;

// Why a file of this kind cannot be read; nothing for a regular file.
std::optional<ReadFailure> RefusalOfKind(mode_t mode) {
    if (S_ISDIR(mode)) {
        return ReadFailure::NotFound;
    }
    if (!S_ISREG(mode)) {
        return ReadFailure::NotRegular;
    }
    return std::nullopt;
}

// Why a file could not be opened: what lies at the path decides.
ReadFailure FailureOfOpen(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return (errno == ENOENT || errno == ENOTDIR) ? ReadFailure::NotFound
                                                     : ReadFailure::NotReadable;
    }
    return RefusalOfKind(info.st_mode).value_or(ReadFailure::NotReadable);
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
        return Failure(ReadFailure::NotFound);
    }
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file.Valid()) {
        return Failure(FailureOfOpen(path));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return Failure(ReadFailure::NotReadable);
    }
    if (const std::optional<ReadFailure> refusal = RefusalOfKind(info.st_mode)) {
        return Failure(*refusal);
    }
    std::string bytes;
    try {
        if (!ReadToEnd(file.Get(), static_cast<std::size_t>(info.st_size), bytes)) {
            return Failure(ReadFailure::NotReadable);
        }
    } catch (const std::bad_alloc&) {
        return Failure(ReadFailure::TooLarge);
    } catch (const std::length_error&) {
        return Failure(ReadFailure::TooLarge);
    }
    return bytes;
}

bool Files::IsLargeFile(const std::string& path, std::uint64_t bytes) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_size) > bytes;
}

}  // namespace posix
