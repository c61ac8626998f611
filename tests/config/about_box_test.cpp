// The about box: its texts, its memory figures and its place.
#include "config/form6.h"
#include "config/memory_figures.h"
#include "tests/config/config_fixture.h"

namespace config_testing {
namespace {

// 64 bits wide, so that 24 * kGiB below does not overflow.
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

struct KilobytesCase {
    std::uint64_t bytes;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and shows the parameter with it.
void PrintTo(const KilobytesCase& c, std::ostream* out) {
    *out << "Bytes" + std::to_string(c.bytes);
}

class KilobytesPattern : public ::testing::TestWithParam<KilobytesCase> {};

TEST_P(KilobytesPattern, RoundsPadsAndGroups) {
    EXPECT_EQ(config::KilobytesText(GetParam().bytes, ","), GetParam().text);
}

// Bytes are divided by 1024 and rounded, with halves going to the even number: 1536 is 1.5 and
// gives 2, 2560 is 2.5 and also gives 2, 512 is 0.5 and gives 0. Results shorter than five digits
// are padded with zeros, so 8192 reads 08,192.
INSTANTIATE_TEST_SUITE_P(
    Figures, KilobytesPattern,
    ::testing::Values(KilobytesCase{16777216, "16,384"}, KilobytesCase{8388608, "08,192"},
                      KilobytesCase{1073741824, "1,048,576"}, KilobytesCase{2 * kGiB, "2,097,152"},
                      KilobytesCase{24 * kGiB, "25,165,824"}, KilobytesCase{33030400, "32,256"},
                      KilobytesCase{33030912, "32,257"}, KilobytesCase{512, "00,000"},
                      KilobytesCase{1536, "00,002"}, KilobytesCase{2560, "00,002"},
                      KilobytesCase{0, "00,000"}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        // Test names must be unique and cannot hold commas. The byte counts all differ, while
        // texts such as 00,000 repeat.
        return "Bytes" + std::to_string(c.bytes);
    });

TEST(KilobytesPattern, UsesTheLocalesSeparator) {
    EXPECT_EQ(config::KilobytesText(1073741824, "."), "1.048.576");
    // This separator takes three bytes in UTF-8, so it has to be inserted as a string and not as
    // one char.
    EXPECT_EQ(config::KilobytesText(1073741824, "\u202f"), "1\u202f048\u202f576");
}

class AboutBox : public ConfigTest {
protected:
    void SetUp() override {
        // The first figure is the percentage in use, the second the total in bytes: 16777216 /
        // 1024 gives the 16,384 KB expected below.
        desktop.memory = ui::MemoryStatus{37, 16777216, 10570342};
        main = std::make_unique<config::Form4>(desktop, store);
    }
};

TEST_F(AboutBox, ShowsTheMemoryFigures) {
    const config::Form6 about(*main);
    EXPECT_EQ(about.Label6.Caption(), "Physical Memory Available to Windows:  16,384 KB");
    EXPECT_EQ(about.Label7.Caption(), "Physical Memory Currently In Use:  37%");
}

TEST_F(AboutBox, LargeMemoryIsNotWrapped) {
    // 24 GiB is a multiple of 2^32, so a total cut to 32 bits would show as zero.
    desktop.memory = ui::MemoryStatus{5, 24 * kGiB, 23 * kGiB};
    const config::Form6 about(*main);
    EXPECT_EQ(about.Label6.Caption(), "Physical Memory Available to Windows:  25,165,824 KB");
    EXPECT_EQ(about.Label7.Caption(), "Physical Memory Currently In Use:  5%");
}

TEST_F(AboutBox, WithoutMemoryStatusTheLinesStayEmpty) {
    desktop.memory.reset();
    const config::Form6 about(*main);
    EXPECT_EQ(about.Label6.Caption(), "");
    EXPECT_EQ(about.Label7.Caption(), "");
    EXPECT_EQ(about.Pointer(), ui::MousePointer::Default);
}

// Main window at its design place 2475, 2325: the box goes to 3075, 2125,
// which is on the pixel at 3075, 2130.
TEST_F(AboutBox, OpensAgainstTheMainWindowWithThePointerOnOk) {
    const config::Form6 about(*main);
    EXPECT_EQ(about.Place(), (ui::Geometry{3075, 2130, 5640, 4290}));
    EXPECT_EQ(about.Icon(), main->Icon());
    EXPECT_EQ(about.Picture1.Image(), main->Icon());
    EXPECT_EQ(about.Pointer(), ui::MousePointer::Default);
    // (3075 + 3600 + 547.5 + 60) / 15 and (2130 + 3720 + 187.5 + 300) / 15.
    EXPECT_EQ(desktop.cursorMoves, (std::vector<ui::Point>{{486, 422}}));
}

TEST_F(AboutBox, MainWindowAtTheTopPutsItAboveTheScreen) {
    main->Move(0, 0);
    const config::Form6 about(*main);
    // 200 twips above the screen, on the pixel row at -195.
    EXPECT_EQ(about.Top(), -195);
}

TEST_F(AboutBox, Texts) {
    const config::Form6 about(*main);
    EXPECT_EQ(about.Caption(), "About Clipmaven");
    EXPECT_EQ(about.Label2.Caption(), "Clipmaven\u2122  V1.4");
    EXPECT_EQ(about.Label2.OwnFont(), (ui::Font{"Times New Roman", 18, true}));
    EXPECT_EQ(about.Label2.ForeColor(), (ui::Color{0, 0, 255}));
    EXPECT_EQ(about.Label3.Caption(), "Distributed Exclusively by:");
    EXPECT_EQ(about.Label3.ForeColor(), (ui::Color{64, 0, 0}));
    EXPECT_EQ(about.DistributorName.Caption(), "Clipmaven");
    EXPECT_EQ(about.DistributorName.OwnFont(), (ui::Font{"Times New Roman", 15.75, true}));
    EXPECT_EQ(about.DistributorPhone.OwnFont(), (ui::Font{"MS Sans Serif", 8.25, true}));
    EXPECT_EQ(about.Picture1.BackColor(), (ui::Color{192, 192, 192}));
    EXPECT_EQ(about.DefaultButton(), &about.Command1);
    EXPECT_EQ(about.Command1.Caption(), "OK");
}

TEST_F(AboutBox, OkCloses) {
    config::Form6 about(*main);
    about.Command1.Press();
    // The object outlives its closing, so it can still be asked whether it is loaded.
    EXPECT_FALSE(about.Loaded());
}

TEST_F(AboutBox, FiguresAreReadAtEveryOpening) {
    const config::Form6 first(*main);
    // The first box still exists here, so the second must read the desktop afresh and not reuse
    // earlier figures.
    desktop.memory = ui::MemoryStatus{50, 8388608, 0};
    const config::Form6 second(*main);
    EXPECT_EQ(second.Label6.Caption(), "Physical Memory Available to Windows:  08,192 KB");
    EXPECT_EQ(second.Label7.Caption(), "Physical Memory Currently In Use:  50%");
}

}  // namespace
}  // namespace config_testing
