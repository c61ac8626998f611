/*
 * Checks that reading a file gives back its exact bytes, or the right reason why it gave none.
 * Each test puts an entry of some kind into a fresh scratch folder, or takes one the system
 * provides, and passes its path to Files::ReadFile. The result is either the content or a
 * ReadFailure, which FailureOf takes out for comparison. An empty file is a success with empty
 * content, not a failure.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"
#include "posix_fixtures.h"
#include "tests/support/read_failure.h"

namespace {

using namespace std::string_literals;
using posix::Files;
using posix_test::WriteFile;
using testsupport::FailureOf;
using testsupport::ScratchFolder;
using ui::ReadFailure;

// Every byte value, in an order that repeats no block.
std::string PatternedBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // 31 is odd, so 256 steps in a row within a 4096-byte block meet each byte value once. The
        // second term shifts every block by one against the one before: byte 0 is 0 and byte 4096
        // is 1, so a block read twice or left out shows up.
        bytes[i] = static_cast<char>((i * 31 + i / 4096) & 0xff);
    }
    return bytes;
}

class ReadFileTest : public ::testing::Test {
protected:
    ScratchFolder folder{"clipmaven-read"};
};

TEST_F(ReadFileTest, WhatIsNoFileOrNoRegularFileIsNeverRead) {
    WriteFile(folder / "plain", "text");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    posix_test::MakeFolder(folder / "folder");
    // A folder counts as NotFound, not as NotRegular. So does a path that goes on below a plain
    // file, where the system reports ENOTDIR instead of ENOENT.
    struct Case {
        std::string path;
        ReadFailure failure;
    };
    // A FIFO without a writer and /dev/zero would each keep a reader waiting
    // or reading for ever.
    for (const Case& entry : {
             Case{"", ReadFailure::NotFound},
             Case{folder / "missing", ReadFailure::NotFound},
             Case{folder / "missing/inner", ReadFailure::NotFound},
             Case{folder / "plain/inner", ReadFailure::NotFound},
             Case{folder / "folder", ReadFailure::NotFound},
             Case{folder / "fifo", ReadFailure::NotRegular},
             Case{"/dev/null", ReadFailure::NotRegular},
             Case{"/dev/zero", ReadFailure::NotRegular},
         }) {
        const ui::FileRead read = Files::ReadFile(entry.path);
        EXPECT_EQ(FailureOf(read), entry.failure) << entry.path;
    }
}

// On Linux, open fails on a socket file with ENXIO, yet the answer has to be NotRegular and not
// NotReadable.
TEST_F(ReadFileTest, SocketIsNotRegular) {
    const posix::UniqueFd server(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_TRUE(server.Valid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder / "socket";
    // The path must be strictly shorter than sun_path, because the copy below takes its closing
    // NUL along.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(server.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
              0);
    EXPECT_EQ(FailureOf(Files::ReadFile(path)), ReadFailure::NotRegular);
}

TEST_F(ReadFileTest, FileWithoutReadPermissionIsNotReadable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads the file regardless of its permissions";
    }
    WriteFile(folder / "locked", "secret", 0000);
    const ui::FileRead read = Files::ReadFile(folder / "locked");
    EXPECT_EQ(FailureOf(read), ReadFailure::NotReadable);
}

TEST_F(ReadFileTest, ReadsEveryByteAsItStands) {
    const std::string empty;
    // The s suffix keeps the whole literal; as a plain C string it would end at the NUL after the
    // first line.
    const std::string mixed = "line\r\n\0after nul\n\xff\xfe\xc3\xa9 \x1a end"s;
    // The 17 extra bytes leave a last piece that fills no block.
    const std::string large = PatternedBytes(3 * 1024 * 1024 + 17);
    for (const std::string* bytes : {&empty, &mixed, &large}) {
        WriteFile(folder / "file", *bytes);
        const ui::FileRead read = Files::ReadFile(folder / "file");
        ASSERT_TRUE(read) << "size " << bytes->size();
        // Compared as a bool, so that a mismatch reports the size instead of printing megabytes.
        EXPECT_TRUE(*read == *bytes) << "size " << bytes->size();
    }
}

TEST_F(ReadFileTest, FollowsLinkToFile) {
    WriteFile(folder / "target", "through the link");
    ASSERT_EQ(::symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);
    const ui::FileRead read = Files::ReadFile(folder / "link");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "through the link");
}

// Files of /proc report a size of 0 but have content: the size is only a hint.
TEST_F(ReadFileTest, ReadsToTheEndWhateverSizeIsReported) {
    const ui::FileRead read = Files::ReadFile("/proc/self/status");
    ASSERT_TRUE(read);
    // rfind with position 0 looks only at the start of the text, so this means "begins with".
    EXPECT_EQ(read->rfind("Name:", 0), 0u);
    EXPECT_NE(read->find("\nPid:"), std::string::npos);
}

}  // namespace
