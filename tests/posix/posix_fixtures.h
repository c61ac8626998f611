#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/scratch_folder.h"

namespace posix_test {

void WriteFile(const std::string& path, std::string_view bytes, mode_t mode = 0644);
std::string ReadBack(const std::string& path);
bool Exists(const std::string& path);  // anything at the path, links not followed
void MakeFolder(const std::string& path);
void MakeScript(const std::string& path, std::string_view body);

// Sets or removes an environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv();

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Restores the current folder at the end of a scope.
class ScopedCurrentFolder {
public:
    ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
    ~ScopedCurrentFolder();

private:
    std::string saved_;
};

// A child process that holds a file open until released, as this user or,
// when this process is root, as another one.
class ChildHoldingFile {
public:
    explicit ChildHoldingFile(const std::string& path, std::optional<uid_t> asUser = std::nullopt);
    ChildHoldingFile(const ChildHoldingFile&) = delete;
    ChildHoldingFile& operator=(const ChildHoldingFile&) = delete;
    ~ChildHoldingFile() { Release(); }

    // Lets the child close the file and end, and waits for its end.
    void Release();

private:
    pid_t child_ = -1;
    int releaseFd_ = -1;
};

// Runs a function in a forked child and returns its exit code (-1 when it did
// not exit normally).
int ExitCodeOfChild(int (*body)(const std::string&), const std::string& argument);

// Runs a function in a forked child that has become another user (its uid
// and gid, no supplementary groups; needs root) and returns its exit code;
// kCouldNotChangeUser when the change failed.
inline constexpr int kCouldNotChangeUser = 99;
int ExitCodeAsUser(uid_t user, const std::function<int()>& body);

// Two users that are not root and not this test's user; the tests that need
// them run only as root.
inline constexpr uid_t kFirstUser = 61001;
inline constexpr uid_t kSecondUser = 61002;

}  // namespace posix_test
