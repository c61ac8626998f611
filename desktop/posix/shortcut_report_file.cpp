/*
 * Keeps a small text report in the per-user state folder, where one program writes it and another
 * reads it. Writer and reader both open the folder through OpenStateFolder and build the name from
 * the same stem, so they meet at the same file. Writing goes through a second file that is renamed
 * into place; failures are silent, and reading then gives an empty text.
 */
#include "desktop/posix/shortcut_report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "desktop/posix/instance_lock.h"

namespace posix {

namespace {

const std::string kStem = "shortcuts";

// One write may take only part of the text, so the rest is offered again from `done`.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

void WriteShortcutReportFile(const std::string& text) {
    const UniqueFd folder = OpenStateFolder();
    if (!folder.Valid()) {
        return;
    }
    const std::string name = StateFileName(kStem);
    if (text.empty()) {
        ::unlinkat(folder.Get(), name.c_str(), 0);
        return;
    }
    // A leftover from an interrupted write is removed first, since O_EXCL refuses an existing
    // name. The new file lies in the same folder, so the rename stays within one file system and
    // replaces the old report in one step.
    const std::string temporary = name + ".new";
    ::unlinkat(folder.Get(), temporary.c_str(), 0);
    UniqueFd file(::openat(folder.Get(), temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           S_IRUSR | S_IWUSR));
    if (!file.Valid()) {
        return;
    }
    if (!WriteAll(file.Get(), text) ||
        ::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0) {
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
    }
}

std::string ReadShortcutReportFile() {
    const UniqueFd folder = OpenStateFolder();
    if (!folder.Valid()) {
        return {};
    }
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a FIFO; the check on the
    // opened descriptor then turns away whatever is not a regular file.
    const UniqueFd file(::openat(folder.Get(), StateFileName(kStem).c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    std::string text;
    std::array<char, 1024> buffer{};
    ssize_t got = 0;
    // A report is a few lines; anything larger is not one.
    while ((got = ::read(file.Get(), buffer.data(), buffer.size())) > 0 && text.size() < 4096) {
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return text;
}

std::string ShortcutReportFolder() {
    const std::string lock = InstanceLock::LockPath("mavtray");
    const std::size_t slash = lock.rfind('/');
    return slash == std::string::npos ? std::string() : lock.substr(0, slash);
}

}  // namespace posix
