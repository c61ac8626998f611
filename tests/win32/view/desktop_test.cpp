// The desktop's modal windows, the end of the program and the tray icon's
// owner window, on the platform's message loop.
#include "desktop/win32/win32_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "desktop/win32/wide_text.h"
#include "sample_form.h"
#include "tests/support/ui_printers.h"
#include "ui/units.h"

namespace {

using desktop::win32::Win32Desktop;
using win32_test::SampleForm;

// Runs a job from the message loop once the loop that is running now gets
// to it.
class Soon {
public:
    explicit Soon(std::function<void()> job) : job_(std::move(job)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 10, &Soon::Fire);
    }
    ~Soon() {
        if (timer_ != 0) {
            ::KillTimer(nullptr, timer_);
        }
    }

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        Soon* self = current_;
        self->timer_ = 0;
        self->job_();
    }

    static inline Soon* current_ = nullptr;
    std::function<void()> job_;
    UINT_PTR timer_ = 0;
};

// A small program that ends at once, quietly and without a window.
std::string QuickProgram() {
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    return desktop::win32::Narrow(std::wstring_view(system, length)) + "\\rundll32.exe";
}

ui::NotifyIconData IconRecord(const ui::Window& owner) {
    ui::NotifyIconData record;
    record.cbSize = ui::kNotifyIconRecordSize;
    record.hWnd = owner.Handle();
    record.uID = 7;
    record.uFlags = ui::kNifMessage | ui::kNifIcon | ui::kNifTip;
    record.uCallbackMessage = ui::kMouseMove;
    return record;
}

HWND ShownWindowWithCaption(const wchar_t* caption) {
    HWND window = ::FindWindowW(L"Clipmaven.Form", caption);
    return window != nullptr && ::IsWindowVisible(window) ? window : nullptr;
}

TEST(DesktopTest, AModalWindowDisablesTheOneBelowUntilItIsUnloaded) {
    Win32Desktop desktop("win32-view-tests-modal");
    SampleForm below;
    below.SetCaption("Below");
    SampleForm above;
    above.SetCaption("Above");
    bool belowTookInput = true;
    bool aboveShown = false;
    const Soon openAbove([&] {
        const Soon check([&] {
            aboveShown = ShownWindowWithCaption(L"Above") != nullptr;
            belowTookInput = ::IsWindowEnabled(ShownWindowWithCaption(L"Below")) != FALSE;
            above.Unload();
        });
        desktop.ShowModal(above);
        below.Unload();
    });
    desktop.ShowModal(below);
    EXPECT_TRUE(aboveShown);
    EXPECT_FALSE(belowTookInput);
    EXPECT_FALSE(below.Loaded());
    EXPECT_EQ(ShownWindowWithCaption(L"Below"), nullptr);
}

TEST(DesktopTest, TheEndOfTheProgramEndsEveryLoop) {
    Win32Desktop desktop("win32-view-tests-end");
    SampleForm form;
    const Soon end([&] { desktop.EndProgram(); });
    desktop.ShowModal(form);
    // The window is still loaded, but no loop runs any more.
    EXPECT_TRUE(form.Loaded());
    desktop.RunEventLoop();
    EXPECT_EQ(desktop.ShowMessage("not shown", ui::MessageStyle::QuestionYesNo, "Clipmaven"),
              ui::MessageAnswer::No);
    MSG quit;
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The tray icon's record names its owner by the form's 32-bit handle: a form
// that is never shown gets a hidden window, which receives the callbacks.
TEST(DesktopTest, AFormThatIsNeverShownGetsAHiddenWindowForItsIcon) {
    Win32Desktop desktop("win32-view-tests-icon");
    SampleForm form;
    form.SetCaption("Hidden host");
    const ui::NotifyIconData record = IconRecord(form);
    desktop.ShellNotifyIcon(ui::kNimAdd, record);
    HWND host = ::FindWindowW(L"Clipmaven.Form", L"Hidden host");
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(::IsWindowVisible(host));
    ::SendMessageW(host, WM_MOUSEMOVE, record.uID, ui::kLeftButtonDown);
    ASSERT_TRUE(form.moveX);
    EXPECT_EQ(ui::ToInt32(*form.moveX / desktop.Screen().twipsPerPixelX), ui::kLeftButtonDown);
    desktop.ShellNotifyIcon(ui::kNimDelete, record);
}

// The shell sends the icon's callbacks; one that arrives while the program
// waits for another program is delivered once the wait is over, and must find
// the program taking no input then.
TEST(DesktopTest, APressOnTheIconWhileAProgramRunsIsDroppedNotAnsweredLater) {
    Win32Desktop desktop("win32-view-tests-wait");
    SampleForm form;
    form.SetCaption("Waiting host");
    const ui::NotifyIconData record = IconRecord(form);
    desktop.ShellNotifyIcon(ui::kNimAdd, record);
    HWND host = ::FindWindowW(L"Clipmaven.Form", L"Waiting host");
    ASSERT_NE(host, nullptr);
    const std::optional<ui::ProcessId> process = desktop.StartProgram(QuickProgram());
    ASSERT_TRUE(process);
    std::thread([host] {
        ::SendNotifyMessageW(host, WM_MOUSEMOVE, 7, ui::kRightButtonDown);
    }).join();
    EXPECT_EQ(desktop.WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
    EXPECT_FALSE(form.moveX);
    ::SendMessageW(host, WM_MOUSEMOVE, 7, ui::kRightButtonDown);
    EXPECT_TRUE(form.moveX);
    desktop.ShellNotifyIcon(ui::kNimDelete, record);
}

}  // namespace
