// The application manifest that both programs carry, read back by the
// system's own activation-context calls from the built programs beside this
// test. (That it brings the common controls' version 6 is tested where
// windows can be made: view/common_controls_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "program_context.h"

namespace {

using win32_test::BesideThisTest;
using win32_test::ProgramContext;

constexpr std::array kPrograms = {L"mavtray.exe", L"mavconf.exe"};

constexpr wchar_t kSettings2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr wchar_t kSettings2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

// The supportedOS ids of Windows 7, 8, 8.1 and 10 / 11.
constexpr std::array<GUID, 4> kSupportedSystems = {{
    {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},
    {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},
    {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},
    {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},
}};

class ManifestTest : public ::testing::TestWithParam<const wchar_t*> {
protected:
    ProgramContext context_{BesideThisTest(GetParam())};
};

TEST_P(ManifestTest, TheLoaderReadsIt) {
    EXPECT_TRUE(context_.Valid()) << "no valid manifest, error " << ::GetLastError();
}

// The programs take their sizes from the primary screen's resolution once,
// so they claim no more than system awareness: no per-monitor awareness,
// whose changes of resolution they would have to follow.
TEST_P(ManifestTest, AsksForSystemAwarenessOnly) {
    ASSERT_TRUE(context_.Valid());
    EXPECT_EQ(context_.Setting(kSettings2005, L"dpiAware"), L"true");
    EXPECT_EQ(context_.Setting(kSettings2016, L"dpiAwareness").value_or(L""), L"");
}

TEST_P(ManifestTest, NamesWindows7To11AsSupported) {
    ASSERT_TRUE(context_.Valid());
    const std::vector<GUID> systems = context_.SupportedSystems();
    EXPECT_EQ(systems.size(), kSupportedSystems.size());
    for (const GUID& wanted : kSupportedSystems) {
        EXPECT_NE(std::find(systems.begin(), systems.end(), wanted), systems.end())
            << "missing supportedOS {" << std::hex << wanted.Data1 << "-...}";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ManifestTest, ::testing::ValuesIn(kPrograms));

}  // namespace
