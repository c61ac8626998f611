// POSIX implementation of the store's file operations (see store_file.h).

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "settings/store_file.h"

namespace settings::store_file {
namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

std::string Describe(std::string_view action, const std::filesystem::path& path, int error) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

WriteResult FailureOf(std::string_view action, const std::filesystem::path& path, int error) {
    return WriteResult::Failure(Describe(action, path, error));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports the error of the close, or 0.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all of `content`; returns 0 or the error.
int WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes a new private file and flushes it; returns 0 or the error.
int WriteAndFlush(int fd, std::string_view content) {
    if (::fchmod(fd, kPrivateFileMode) != 0) {
        return errno;
    }
    if (const int error = WriteAll(fd, content)) {
        return error;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes a rename in the folder durable. Some file systems cannot flush a
// folder; the rename has happened by then, so this stays best effort.
void FlushFolder(const std::filesystem::path& folder) {
    const Descriptor fd(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

WriteResult MakeFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), kPrivateFolderMode) == 0) {
        // The umask may have taken away the owner's rights.
        if (::chmod(folder.c_str(), kPrivateFolderMode) != 0) {
            return FailureOf("cannot set the mode of", folder, errno);
        }
        return WriteResult::Success();
    }
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return WriteResult::Success();  // made by someone else meanwhile
        }
        return FailureOf("cannot use as a folder", folder, ENOTDIR);
    }
    return FailureOf("cannot create the folder", folder, error);
}

}  // namespace

std::filesystem::path UserConfigFolder() {
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    if (config_home != nullptr && std::filesystem::path(config_home).is_absolute()) {
        return config_home;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".config";
}

std::string_view StoreFolderName() {
    return "clipmaven";
}

ReadOutcome ReadWhole(const std::filesystem::path& file) {
    ReadOutcome outcome;
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the reader.
    const Descriptor fd(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return outcome;
        }
        return {ReadOutcome::Status::kFailed, {}, Describe("cannot open", file, error)};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return {ReadOutcome::Status::kFailed, {}, Describe("cannot examine", file, errno)};
    }
    if (!S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return {ReadOutcome::Status::kFailed, {}, Describe("cannot read", file, error)};
    }
    // One byte more than the size, so that reading up to the end needs no growth.
    outcome.content.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == outcome.content.size()) {
            outcome.content.resize(filled + 4096);  // the file may have grown
        }
        const ssize_t got =
            ::read(fd.get(), outcome.content.data() + filled, outcome.content.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {ReadOutcome::Status::kFailed, {}, Describe("cannot read", file, errno)};
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    outcome.content.resize(filled);
    outcome.status = ReadOutcome::Status::kRead;
    return outcome;
}

WriteResult EnsureFolder(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        if (auto result = MakeFolder(partial); !result) {
            return result;
        }
    }
    return WriteResult::Success();
}

ExclusiveLock::ExclusiveLock(const std::filesystem::path& lock_file) {
    int fd = OpenRetrying(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                          kPrivateFileMode);
    const int create_error = errno;
    if (fd < 0 && (create_error == EACCES || create_error == EROFS)) {
        // A lock file that exists already can be locked without write access.
        fd = OpenRetrying(lock_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        failure_ = Describe("cannot open the lock file", lock_file, create_error);
        return;
    }
    ::fchmod(fd, kPrivateFileMode);  // against the umask; not ours to change otherwise
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        failure_ = Describe("cannot lock", lock_file, errno);
        ::close(fd);
        return;
    }
    handle_ = fd;
}

ExclusiveLock::~ExclusiveLock() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));  // closing releases the lock
    }
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

WriteResult ReplaceAtomically(const std::filesystem::path& file, std::string_view content) {
    // One fixed name is enough: writers hold the lock, and a temporary file
    // left by a killed writer is simply overwritten by the next one.
    const std::filesystem::path temporary = TemporaryFileFor(file);
    Descriptor fd(OpenRetrying(temporary.c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                               kPrivateFileMode));
    if (fd.get() < 0) {
        return FailureOf("cannot create", temporary, errno);
    }
    int error = WriteAndFlush(fd.get(), content);
    if (const int close_error = fd.Close(); error == 0) {
        error = close_error;
    }
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int rename_error = errno;
        ::unlink(temporary.c_str());
        return FailureOf("cannot replace", file, rename_error);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return FailureOf("cannot write", temporary, error);
    }
    FlushFolder(FolderOf(file));
    return WriteResult::Success();
}

CreateOutcome CreateNewFile(const std::filesystem::path& file, std::string_view content,
                            std::string& failure) {
    Descriptor fd(OpenRetrying(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                               kPrivateFileMode));
    if (fd.get() < 0) {
        if (errno == EEXIST) {
            return CreateOutcome::kNameTaken;
        }
        failure = Describe("cannot create", file, errno);
        return CreateOutcome::kFailed;
    }
    int error = WriteAndFlush(fd.get(), content);
    if (const int close_error = fd.Close(); error == 0) {
        error = close_error;
    }
    if (error != 0) {
        ::unlink(file.c_str());
        failure = Describe("cannot write", file, error);
        return CreateOutcome::kFailed;
    }
    return CreateOutcome::kCreated;
}

}  // namespace settings::store_file
