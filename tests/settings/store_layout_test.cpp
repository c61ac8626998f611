// The layout names against a store file written out by hand, as an earlier
// version of either program left it: a misspelt name would make both
// programs agree with each other and lose every store already on disk.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "settings/readings.h"
#include "settings/settings_store.h"
#include "settings/store_layout.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/case_names.h"

namespace settings {
namespace {

using testing::WriteBytes;
using testsupport::ScratchFolder;

// Typed out in full instead of being put together from the layout constants, since a wrong
// constant would then be wrong on both sides and go unnoticed. No two values are alike, so a name
// that hits the wrong line gives the wrong text.
const std::string kEveryKey =
    "[Count]\n"
    "Number=2\n"
    "[Text1]\n"
    "Name=Notes\n"
    "Path=/home/ann/notes.txt\n"
    "[Text2]\n"
    "Name=Mail\n"
    "Path=/home/ann/mail.txt\n"
    "[Highlight]\n"
    "Number=1\n"
    "[Options]\n"
    "Sound=quiet\n"
    "Mouse=7\n"
    "[Path]\n"
    "Setup=/opt/clipmaven/mavconf\n";

// Ties one pair of layout names to the value that stands under them in kEveryKey.
struct KeyCase {
    const char* what;
    // An owned string, because TextSection puts the names of entry sections together at run time.
    std::string section;
    std::string_view key;
    const char* stored;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class LayoutKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    // The store already exists at this point, which does no harm: it reads the file at each call,
    // not when it is made.
    void SetUp() override { WriteBytes(store.File(), kEveryKey); }

    // Must stay above the store, which takes its path from this folder when it is built.
    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

TEST_P(LayoutKeys, NameTheLinesOfTheFile) {
    // The default matches no value in the file, so a misspelt section or key shows up as missing
    // in the failure message.
    EXPECT_EQ(store.Read(GetParam().section, GetParam().key, "missing"), GetParam().stored);
}

// Entries count from 1: TextSection(1) must name [Text1], where the name is Notes, and
// TextSection(2) must name [Text2]. Number is looked up under both Count and Highlight, where it
// holds 2 and 1, so mixing up those two sections fails as well.
INSTANTIATE_TEST_SUITE_P(Keys, LayoutKeys,
                         ::testing::Values(KeyCase{.what = "entry_count",
                                                   .section = std::string(kCountSection),
                                                   .key = kNumberKey,
                                                   .stored = "2"},
                                           KeyCase{.what = "first_name",
                                                   .section = TextSection(1),
                                                   .key = kNameKey,
                                                   .stored = "Notes"},
                                           KeyCase{.what = "second_path",
                                                   .section = TextSection(2),
                                                   .key = kPathKey,
                                                   .stored = "/home/ann/mail.txt"},
                                           KeyCase{.what = "highlight",
                                                   .section = std::string(kHighlightSection),
                                                   .key = kNumberKey,
                                                   .stored = "1"},
                                           KeyCase{.what = "sound",
                                                   .section = std::string(kOptionsSection),
                                                   .key = kSoundKey,
                                                   .stored = "quiet"},
                                           KeyCase{.what = "mouse",
                                                   .section = std::string(kOptionsSection),
                                                   .key = kMouseKey,
                                                   .stored = "7"},
                                           KeyCase{.what = "setup_program",
                                                   .section = std::string(kPathSection),
                                                   .key = kSetupKey,
                                                   .stored = "/opt/clipmaven/mavconf"}),
                         testsupport::NameFromWhat{});

// Sets a literal file against the constants that the programs use for its option values.
struct OptionsCase {
    const char* what;
    // The raw file, with the values spelt as they stand on disk.
    const char* file;
    std::string_view sound;
    int mouse;
};

class LayoutValues : public ::testing::TestWithParam<OptionsCase> {};

// The suite above covers the names of sections and keys; this one covers the values. A changed
// constant would still work for new files but would no longer match what older files hold.
TEST_P(LayoutValues, AreTheTextsOnDisk) {
    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
    WriteBytes(store.File(), GetParam().file);
    EXPECT_EQ(store.Read(kOptionsSection, kSoundKey), GetParam().sound);
    // The button setting is stored as text, so it goes through the whole-text reading before it is
    // compared with the constant.
    EXPECT_EQ(WholeText16(store.Read(kOptionsSection, kMouseKey)), GetParam().mouse);
}

// Mouse=0 must equal kEntryMenuOnRight and Mouse=1 kEntryMenuOnLeft, so swapping the two constants
// fails both rows. The silent text contains the other one whole, which is why the texts are
// compared for equality and not searched.
INSTANTIATE_TEST_SUITE_P(
    Options, LayoutValues,
    ::testing::Values(OptionsCase{.what = "beep_and_right_button",
                                  .file = "[Options]\nSound=Audio Verification\nMouse=0\n",
                                  .sound = kAudioVerification,
                                  .mouse = kEntryMenuOnRight},
                      OptionsCase{.what = "silent_and_left_button",
                                  .file = "[Options]\nSound=No Audio Verification\nMouse=1\n",
                                  .sound = kNoAudioVerification,
                                  .mouse = kEntryMenuOnLeft}),
    testsupport::NameFromWhat{});

}  // namespace
}  // namespace settings
