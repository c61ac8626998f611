// The common controls that the programs' manifest brings: version 6, which
// alone knows BCM_GETIDEALSIZE. Made under the programs' own activation
// context, beside a button made without it (this test carries no manifest).
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "program_context.h"
// After the Windows API itself.
#include <commctrl.h>

namespace {

using win32_test::BesideThisTest;
using win32_test::ProgramContext;

// Whether a push button made under `context` (none: the process's own) is
// of version 6; none when no button could be made.
std::optional<bool> ButtonIsVersion6(HANDLE context) {
    ULONG_PTR cookie = 0;
    if (context != nullptr && !::ActivateActCtx(context, &cookie)) {
        return std::nullopt;
    }
    // The common controls register their classes when they are loaded, as
    // the programs load them at start.
    HMODULE controls = ::LoadLibraryW(L"comctl32.dll");
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"Test", WS_POPUP | BS_PUSHBUTTON, 0, 0, 80, 24,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    std::optional<bool> version6;
    if (button != nullptr) {
        SIZE ideal{};
        version6 =
            ::SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != FALSE;
        ::DestroyWindow(button);
    }
    if (controls != nullptr) {
        ::FreeLibrary(controls);
    }
    if (context != nullptr) {
        ::DeactivateActCtx(0, cookie);
    }
    return version6;
}

TEST(CommonControlsTest, TheProgramsButtonsAreVersion6AndTheOldOnesAreNot) {
    EXPECT_EQ(ButtonIsVersion6(nullptr), false);
    for (const wchar_t* program : {L"mavtray.exe", L"mavconf.exe"}) {
        const ProgramContext context(BesideThisTest(program));
        ASSERT_TRUE(context.Valid());
        EXPECT_EQ(ButtonIsVersion6(context.Get()), true) << "in the context of " << program;
    }
}

}  // namespace
