/*
 * Helpers for the POSIX tests: they set up files, folders and scripts, change the environment and
 * current folder for a scope, and run code in forked children. A failed system call passed to
 * Check throws, so a test stops at a broken set-up instead of judging it. The scoped classes save
 * state in the constructor and put it back in the destructor. ChildHoldingFile talks to its child
 * over two pipes, one to report that the file is open and one to tell the child to end.
 */
#include "posix_fixtures.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace posix_test {

namespace {

void Check(bool ok, const std::string& what) {
    if (!ok) {
        throw std::runtime_error(what + " failed (errno " + std::to_string(errno) + ")");
    }
}

// A signal can interrupt waitpid before the child has ended, so EINTR repeats the call; any other
// failure ends the wait.
void WaitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Gives up root for good: groups first, while the change is still allowed.
bool BecomeUser(uid_t user) {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 &&
           ::setresuid(user, user, user) == 0;
}

}  // namespace

// The inner block closes the stream before chmod. Setting the mode last lets a read-only file such
// as 0444 be filled first, and gives the exact mode whatever the umask is.
void WriteFile(const std::string& path, std::string_view bytes, mode_t mode) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Check(out.good(), "writing " + path);
    }
    Check(::chmod(path.c_str(), mode) == 0, "chmod " + path);
}

// A file that cannot be opened reads as an empty string, so a caller cannot tell a missing file
// from an empty one.
std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// An existing folder or a missing parent makes mkdir fail, and so throws.
void MakeFolder(const std::string& path) {
    Check(::mkdir(path.c_str(), 0755) == 0, "mkdir " + path);
}

void MakeScript(const std::string& path, std::string_view body) {
    WriteFile(path, "#!/bin/sh\n" + std::string(body) + "\n", 0755);
}

// No value removes the variable, while an empty string sets it to empty; the two are different
// cases. Only the pointer to the name is kept, so the name must outlive this object, as a string
// literal does.
ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        saved_ = old;
    }
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (saved_) {
        ::setenv(name_, saved_->c_str(), 1);
    } else {
        ::unsetenv(name_);
    }
}

ScopedCurrentFolder::ScopedCurrentFolder() : saved_(std::filesystem::current_path()) {}

// The overload with an error code is used because an exception leaving a destructor would end the
// program.
ScopedCurrentFolder::~ScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
}

ChildHoldingFile::ChildHoldingFile(const std::string& path, std::optional<uid_t> asUser) {
    int ready[2];
    int release[2];
    Check(::pipe(ready) == 0 && ::pipe(release) == 0, "pipe");
    child_ = ::fork();
    Check(child_ >= 0, "fork");
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // The user is changed before the file is opened, so the open is subject to that user's
        // rights. If the change fails, the file is not opened and the child reports 'n'.
        const int held = !asUser || BecomeUser(*asUser) ? ::open(path.c_str(), O_RDONLY) : -1;
        const char report = held >= 0 ? 'y' : 'n';
        (void)!::write(ready[1], &report, 1);
        char ignored = 0;
        // Nothing is ever written to this pipe: read blocks until the parent's end is closed, then
        // returns 0. The child closed its own copy of the write end above, since that copy would
        // keep the read waiting forever.
        while (::read(release[0], &ignored, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    releaseFd_ = release[1];
    char report = 0;
    // This waits until the child has tried to open the file, so the file is held once the
    // constructor returns. With the parent's write end closed, a child that dies early gives end
    // of file here instead of a hang.
    const bool reported = ::read(ready[0], &report, 1) == 1;
    ::close(ready[0]);
    Check(reported && report == 'y', "child opening " + path);
}

// The pipe is closed before the wait, because the child ends only on end of file. Resetting the
// child number makes a second call, such as the destructor's, do nothing.
void ChildHoldingFile::Release() {
    if (child_ > 0) {
        ::close(releaseFd_);
        WaitForExit(child_);
        child_ = -1;
    }
}

// The body works on a copy of this process's memory, so only its exit code comes back, cut to the
// low eight bits. _exit skips the exit handlers and stream buffers inherited from the parent. A
// body should not return 99 itself, as that reads as a failed user change.
int ExitCodeAsUser(uid_t user, const std::function<int()>& body) {
    const pid_t child = ::fork();
    Check(child >= 0, "fork");
    if (child == 0) {
        ::_exit(BecomeUser(user) ? body() : kCouldNotChangeUser);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ExitCodeOfChild(int (*body)(const std::string&), const std::string& argument) {
    const pid_t child = ::fork();
    Check(child >= 0, "fork");
    if (child == 0) {
        ::_exit(body(argument));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace posix_test
