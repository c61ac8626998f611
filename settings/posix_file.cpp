// POSIX implementation of the store's file operations (see store_file.h).

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "settings/store_file.h"

namespace settings::store_file {
namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

// Not an errno value: write() took no byte and named no error. Looping on it
// could spin for ever.
constexpr int kWroteNothing = -1;

std::string ErrorText(int error) {
    return error == kWroteNothing ? "the system wrote nothing and gave no reason"
                                  : std::strerror(error);
}

std::string Describe(std::string_view action, const std::filesystem::path& path, int error) {
    return std::string(action) + " " + path.string() + ": " + ErrorText(error);
}

common::Failure<std::string> FailureOf(std::string_view action, const std::filesystem::path& path,
                                       int error) {
    return common::Failure(Describe(action, path, error));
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
        if (written == 0) {
            return kWroteNothing;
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

// Makes a rename in the folder durable. A file system that cannot flush a
// folder at all says EINVAL; its renames are as durable as it makes them.
FileResult<> FlushFolder(const std::filesystem::path& folder) {
    const Descriptor fd(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int error = fd.get() < 0 ? errno : 0;
    if (error == 0 && ::fsync(fd.get()) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (error == 0) {
        return {};
    }
    return common::Failure(
        "the new settings are in place but a crash of the system could undo them: " +
        Describe("cannot flush the folder", folder, error));
}

// A file that the user made read-only (its owner may not write it, as
// "chmod a-w" leaves it) is the user's to change, not ours: the rename would
// replace it all the same, for root too.
FileResult<> RefuseReadOnly(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};  // the rename and its errors decide
    }
    if ((info.st_mode & S_IWUSR) == 0) {
        return common::Failure("cannot replace " + file.string() + ": the file is read-only");
    }
    return {};
}

// The home folder that the user database gives for the user, or the empty path.
std::filesystem::path HomeFromUserDatabase() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    constexpr std::size_t kMaxBuffer = 1 << 20;
    passwd entry{};
    passwd* found = nullptr;
    int error;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < kMaxBuffer) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    std::filesystem::path home = found->pw_dir;
    return home.is_absolute() ? home : std::filesystem::path();
}

// $HOME when it is an absolute path, else the user database's home folder.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return home;
    }
    return HomeFromUserDatabase();
}

std::string DescribePatience(std::chrono::milliseconds patience) {
    return patience.count() % 1000 == 0 ? std::to_string(patience.count() / 1000) + " s"
                                        : std::to_string(patience.count()) + " ms";
}

// Takes the lock on `fd`, waiting up to `patience` for another holder; returns
// 0, EWOULDBLOCK when the wait ran out, or the error.
int LockWithin(int fd, std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    std::chrono::milliseconds pause{1};
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return errno;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return EWOULDBLOCK;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds{16});
    }
    return 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

FileResult<> MakeFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), kPrivateFolderMode) == 0) {
        // The umask may have taken away the owner's rights.
        if (::chmod(folder.c_str(), kPrivateFolderMode) != 0) {
            return FailureOf("cannot set the mode of", folder, errno);
        }
        return {};
    }
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return {};  // made by someone else meanwhile
        }
        return FailureOf("cannot use as a folder", folder, ENOTDIR);
    }
    return FailureOf("cannot create the folder", folder, error);
}

}  // namespace

std::filesystem::path UserConfigFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && std::filesystem::path(configHome).is_absolute()) {
        return configHome;
    }
    const std::filesystem::path home = HomeFolder();
    return home.empty() ? home : home / ".config";
}

std::string_view StoreFolderName() {
    return "clipmaven";
}

FileResult<std::optional<std::string>> ReadWhole(const std::filesystem::path& file) {
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the reader.
    const Descriptor fd(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return std::nullopt;
        }
        return FailureOf("cannot open", file, error);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return FailureOf("cannot examine", file, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return FailureOf("cannot read", file, error);
    }
    // One byte more than the size, so that reading up to the end needs no growth.
    std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            content.resize(filled + 4096);  // the file may have grown
        }
        const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return FailureOf("cannot read", file, errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return std::optional(std::move(content));
}

FileResult<> EnsureFolder(const std::filesystem::path& folder) {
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
    return {};
}

FileResult<ExclusiveLock> ExclusiveLock::Take(const std::filesystem::path& lockFile,
                                              std::chrono::milliseconds patience) {
    int fd =
        OpenRetrying(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFileMode);
    const int createError = errno;
    if (fd < 0 && (createError == EACCES || createError == EROFS)) {
        // A lock file that exists already can be locked without write access.
        fd = OpenRetrying(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        return FailureOf("cannot open the lock file", lockFile, createError);
    }
    ::fchmod(fd, kPrivateFileMode);  // against the umask; not ours to change otherwise
    if (const int error = LockWithin(fd, patience); error != 0) {
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return common::Failure("cannot lock " + lockFile.string() +
                                   ": another process has held it for " +
                                   DescribePatience(patience));
        }
        return FailureOf("cannot lock", lockFile, error);
    }
    return ExclusiveLock(fd);
}

void ExclusiveLock::Release() noexcept {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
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
    if (auto refused = RefuseReadOnly(file); !refused) {
        return refused;
    }
    const std::filesystem::path temporary = TemporaryFileFor(file);
    Descriptor fd(OpenRetrying(temporary.c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                               kPrivateFileMode));
    if (fd.get() < 0) {
        return FailureOf("cannot create", temporary, errno);
    }
    int error = WriteAndFlush(fd.get(), content);
    if (const int closeError = fd.Close(); error == 0) {
        error = closeError;
    }
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return FailureOf("cannot replace", file, renameError);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return FailureOf("cannot write", temporary, error);
    }
    return FlushFolder(FolderOf(file));
}

FileResult<Creation> CreateNewFile(const std::filesystem::path& file, std::string_view content) {
    Descriptor fd(OpenRetrying(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                               kPrivateFileMode));
    if (fd.get() < 0) {
        if (errno == EEXIST) {
            return Creation::kNameTaken;
        }
        return FailureOf("cannot create", file, errno);
    }
    int error = WriteAndFlush(fd.get(), content);
    if (const int closeError = fd.Close(); error == 0) {
        error = closeError;
    }
    if (error != 0) {
        ::unlink(file.c_str());
        return FailureOf("cannot write", file, error);
    }
    return Creation::kCreated;
}

}  // namespace settings::store_file
