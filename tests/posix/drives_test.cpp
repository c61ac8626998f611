/*
 * Checks how mount table text becomes the list of drives and how a path is matched to its drive.
 * The first tests feed fixed text, type names and paths to the parsing and matching functions, so
 * their results do not depend on the machine. The later ones ask the running system through Files
 * and can therefore check only rules that hold for any set of mounts: the root comes first, no
 * drive appears twice, and each drive is its own drive.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "desktop/posix/mount_table.h"
#include "desktop/posix/posix_files.h"
#include "ui/name_order.h"

namespace {

using posix::Files;

TEST(MountTableTest, ParsesFieldsAndDecodesEscapes) {
    const std::string table =
        "/dev/vda / ext4 rw,relatime 0 0\n"
        "/dev/sdb1 /media/my\\040disk vfat rw 0 0\n"
        "server:/a\\134b /mnt/tab\\011here nfs4 rw 0 0\n"
        "two\\012lines /mnt/new\\012line ext4 rw 0 0\n"
        "broken-line-without-fields\n"
        "only two\n"
        "# a comment line\n"
        "\n"
        "proc /proc proc rw 0 0";
    const std::vector<posix::MountEntry> entries = posix::ParseMountTable(table);
    // Of the nine lines, four are dropped: two with too few fields, the empty one and the comment.
    // The comment has four words, so counting fields alone would let it in. The last line counts
    // although no newline ends it.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].type, "ext4");
    EXPECT_EQ(entries[1].mountPoint, "/media/my disk");
    EXPECT_EQ(entries[1].source, "/dev/sdb1");
    EXPECT_EQ(entries[2].source, "server:/a\\b");
    EXPECT_EQ(entries[2].mountPoint, "/mnt/tab\there");
    EXPECT_EQ(entries[3].source, "two\nlines");
    EXPECT_EQ(entries[3].mountPoint, "/mnt/new\nline");
    EXPECT_EQ(entries[4].type, "proc");
}

TEST(MountTableTest, DecodesOnlyCompleteOctalEscapes) {
    struct Case {
        const char* field;
        const char* decoded;
    };
    // An escape is a backslash and three octal digits that fit a byte: \040 is 32, a space, while
    // \400 would be 256 and stays as it is. Decoding runs once, so a backslash that came from \134
    // does not start a new escape.
    for (const Case& entry :
         {Case{"a\\040b", "a b"}, Case{"tab\\011", "tab\t"}, Case{"\\012", "\n"},
          Case{"\\134\\040", "\\ "}, Case{"end\\04", "end\\04"}, Case{"\\400", "\\400"},
          Case{"\\08x", "\\08x"}, Case{"plain", "plain"}, Case{"#lead", "#lead"}}) {
        EXPECT_EQ(posix::DecodeMountField(entry.field), entry.decoded) << entry.field;
    }
}

TEST(MountTableTest, TellsPseudoFileSystemsAndKernelFolders) {
    for (const char* type : {"proc", "sysfs", "cgroup2", "devpts", "tracefs", "nsfs", "autofs"}) {
        EXPECT_TRUE(posix::IsPseudoFileSystem(type)) << type;
    }
    for (const char* type :
         {"ext4", "xfs", "btrfs", "vfat", "tmpfs", "overlay", "nfs4", "fuseblk"}) {
        EXPECT_FALSE(posix::IsPseudoFileSystem(type)) << type;
    }
    for (const char* path : {"/proc", "/proc/sys/fs/binfmt_misc", "/sys", "/sys/fs/cgroup"}) {
        EXPECT_TRUE(posix::InKernelInterfaceFolder(path)) << path;
    }
    // A shared beginning is not enough: "/processes" starts with "/proc" but is a different
    // folder.
    for (const char* path : {"/", "/processes", "/system", "/home/sys", "/mnt/proc"}) {
        EXPECT_FALSE(posix::InKernelInterfaceFolder(path)) << path;
    }
}

TEST(MountTableTest, DeepestMountHoldingMatchesWholeComponents) {
    const std::vector<std::string> mounts{"/", "/mnt", "/mnt/data", "/media/my disk"};
    struct Case {
        const char* path;
        const char* drive;
    };
    // "/mnt/database" begins with the text "/mnt/data" but lies outside that folder, so it falls
    // to "/mnt".
    for (const Case& entry :
         {Case{"/etc/passwd", "/"}, Case{"/", "/"}, Case{"/mnt", "/mnt"}, Case{"/mnt/x", "/mnt"},
          Case{"/mnt/data/a/b", "/mnt/data"}, Case{"/mnt/database", "/mnt"}, Case{"/mntx/a", "/"},
          Case{"/media/my disk/t.txt", "/media/my disk"}, Case{"/media/my", "/"}}) {
        EXPECT_EQ(posix::DeepestMountHolding(mounts, entry.path), entry.drive) << entry.path;
    }
}

TEST(DrivesTest, RootFirstThenDistinctReadableMountPointsInNameOrder) {
    const std::vector<std::string> drives = Files().Drives();
    // Asserted, since front() and begin() + 1 below need at least one element.
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), "/");
    const std::set<std::string> distinct(drives.begin(), drives.end());
    EXPECT_EQ(distinct.size(), drives.size());
    EXPECT_TRUE(std::is_sorted(
        drives.begin() + 1, drives.end(),
        [](const std::string& a, const std::string& b) { return ui::NameLess(a, b); }));
    for (const std::string& drive : drives) {
        EXPECT_FALSE(posix::InKernelInterfaceFolder(drive)) << drive;
        EXPECT_TRUE(Files().FolderExists(drive)) << drive;
    }
}

TEST(DrivesTest, DriveOfAPathIsTheDeepestDriveHoldingIt) {
    for (const std::string& drive : Files().Drives()) {
        EXPECT_EQ(Files().DriveOf(drive), drive);
        // Appending to the root would give "//some/file", so the root is asked for itself. The
        // appended file need not exist.
        EXPECT_EQ(Files().DriveOf(drive == "/" ? "/" : drive + "/some/file"), drive);
    }
}

TEST(DrivesTest, RelativePathLiesOnTheDriveOfTheCurrentFolder) {
    EXPECT_EQ(Files().DriveOf("some/file"),
              Files().DriveOf(Files().CurrentFolder() + "/some/file"));
}

}  // namespace
