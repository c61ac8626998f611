/*
 * Copies a large file to a fake clipboard through the tray form, in a child process with little
 * address space, and checks that the text either arrives whole or is reported as too large. The
 * table sets the content, the size and the headroom. The parent writes the large file; the child
 * fills a store, drives the form and hands back one string, which is all the test can compare. A
 * small entry is copied first, so a copy that fails must leave that text on the clipboard.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "tests/large_copy/address_space_limit.h"
#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"
#include "ui/notify_icon_data.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// The fake desktop, but files are read from the real file system.
class RealFilesDesktop : public tray_testing::ObservedDesktop {
public:
    // Uses the real reader, so that loading the large file takes memory from the limited address
    // space.
    ui::FileRead ReadFile(const std::string& path) override { return posix::Files::ReadFile(path); }
};

// Decides how the size changes on the way: zeros keep their length, the Windows-1252 bytes double.
enum class Content { Zeros, Windows1252 };

struct LargeFileCase {
    const char* what;
    Content content;
    // The size on disk, which for Windows-1252 is half of what reaches the clipboard.
    std::size_t bytes;
    std::size_t headroom;  // address space the copy may add
    // The expected outcome; cases with false are skipped under AddressSanitizer.
    bool fits;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class LargeFileTest : public ::testing::TestWithParam<LargeFileCase> {
protected:
    // Zeros (valid UTF-8, copied as they are) in a sparse file; Windows-1252
    // bytes that each become two bytes of UTF-8.
    std::string MakeFile() {
        const std::string path = (folder.Path() / "large.txt").string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        if (GetParam().content == Content::Zeros) {
            // Extends the empty file without writing data; the gap reads back as zeros.
            EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(GetParam().bytes)), 0);
        } else {
            // In UTF-8, 0xE9 must be followed by continuation bytes, so a run of it is not valid
            // UTF-8. As Windows-1252 it is U+00E9, which takes the two bytes C3 A9.
            const std::string block(kMiB, '\xE9');
            // Writes whole blocks, so the size has to be a multiple of 1 MiB to come out exactly;
            // 8 MiB takes eight writes.
            for (std::size_t written = 0; written < GetParam().bytes; written += block.size()) {
                EXPECT_EQ(::write(fd, block.data(), block.size()),
                          static_cast<ssize_t>(block.size()));
            }
        }
        ::close(fd);
        return path;
    }

    // Holds the large file, and also the store and the small file that the child writes.
    testsupport::ScratchFolder folder{"mavtray-test-"};
};

// Copies entry 2 (the large file) after entry 1, and tells what followed:
// the messages shown and the size of the clipboard's text.
std::string CopyInLimitedMemory(const std::string& largePath, const std::string& storeFolder) {
    RealFilesDesktop desktop;
    settings::SettingsStore store{std::filesystem::path(storeFolder) / "settings.ini"};
    // The inner block closes the stream, so the text has reached the file before the form reads
    // it.
    const std::string smallPath = storeFolder + "/small.txt";
    { std::ofstream(smallPath) << "small"; }
    std::string refused;
    const auto save = [&](std::string_view section, std::string_view key, std::string_view value) {
        // Keeps the first refusal only. It travels back as the returned text, since a failed
        // expectation in the child would not reach the parent's test result.
        if (auto saved = store.Save(section, key, value); !saved && refused.empty()) {
            refused = saved.error().reason;
        }
    };
    save(settings::kCountSection, settings::kNumberKey, "2");
    save(settings::TextSection(1), settings::kNameKey, "Small");
    save(settings::TextSection(1), settings::kPathKey, smallPath);
    save(settings::TextSection(2), settings::kNameKey, "Large");
    save(settings::TextSection(2), settings::kPathKey, largePath);
    if (!refused.empty()) {
        return "store refused: " + refused;
    }
    tray::Form1 form(desktop, store);
    form.Load();
    // The small entry goes first, to leave a known text on the clipboard. Each choice is queued
    // before the click that opens the menu.
    for (const int entry : {1, 2}) {
        desktop.popupChoices.push_back(entry);
        // The form gets the mouse message as an x position in twips, hence the scaling.
        form.MouseMove(0, 0, ui::kRightButtonDown * desktop.screen.twipsPerPixelX, 0);
    }
    std::string told;
    for (const auto& message : desktop.messages) {
        told += message.text + "\n";
    }
    return told + "clipboard " + std::to_string(desktop.clipboard ? desktop.clipboard->size() : 0);
}

TEST_P(LargeFileTest, CopiesWhatFitsAndReportsWhatDoesNot) {
    if (large_copy::kAllocationFailureEndsTheProcess && !GetParam().fits) {
        GTEST_SKIP() << "AddressSanitizer ends the process where the copy would get bad_alloc";
    }
    // Made before the child starts, so writing it takes nothing from the headroom.
    const std::string path = MakeFile();
    const std::string storeFolder = folder.Path().string();
    const std::optional<std::string> told = large_copy::RunWithHeadroom(
        GetParam().headroom, [&] { return CopyInLimitedMemory(path, storeFolder); });

    ASSERT_TRUE(told.has_value()) << "the copy crashed or hung";
    const std::size_t copied =
        GetParam().content == Content::Zeros ? GetParam().bytes : 2 * GetParam().bytes;
    if (GetParam().fits) {
        // Full equality also proves that no message was shown, as messages would stand before this
        // text.
        EXPECT_EQ(*told, "clipboard " + std::to_string(copied));
    } else {
        // The message shows the path in capitals. The cast matters because toupper is undefined
        // for negative values other than EOF.
        std::string upper = path;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The 5 is the length of "small": the failed copy left the earlier text in place.
        EXPECT_EQ(*told, upper + " is too large to put on the clipboard.\nclipboard 5");
    }
}

// The last case fails in the second stage: 48 MiB can be read within 96 MiB, but the decoded text
// needs another 96 MiB. With 8 MiB the two together come to 24 MiB and fit.
INSTANTIATE_TEST_SUITE_P(Files, LargeFileTest,
                         ::testing::Values(LargeFileCase{.what = "fits",
                                                         .content = Content::Zeros,
                                                         .bytes = 16 * kMiB,
                                                         .headroom = 96 * kMiB,
                                                         .fits = true},
                                           LargeFileCase{.what = "larger_than_the_memory_left",
                                                         .content = Content::Zeros,
                                                         .bytes = 256 * kMiB,
                                                         .headroom = 96 * kMiB,
                                                         .fits = false},
                                           LargeFileCase{.what = "windows_1252_fits_twice",
                                                         .content = Content::Windows1252,
                                                         .bytes = 8 * kMiB,
                                                         .headroom = 96 * kMiB,
                                                         .fits = true},
                                           LargeFileCase{
                                               .what = "windows_1252_read_fits_decoding_does_not",
                                               .content = Content::Windows1252,
                                               .bytes = 48 * kMiB,
                                               .headroom = 96 * kMiB,
                                               .fits = false}),
                         testsupport::NameFromWhat());

}  // namespace
