/*
 * Checks SetClipboardText against the real clipboard of the session: the text it puts there, what
 * it replaces, and its refusal while the clipboard is open elsewhere. An AppWindow serves as
 * owner, and the two helpers read the clipboard or fill it directly through the system. The tests
 * overwrite whatever the clipboard held.
 */
#include "desktop/win32/clipboard.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "desktop/win32/app_window.h"

namespace {

using desktop::win32::AppWindow;
using desktop::win32::SetClipboardText;

std::wstring ClipboardUnicodeText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) {
        return text;
    }
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            // Copied while locked and open: the memory belongs to the clipboard and is not freed
            // here.
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void PutOtherFormat(HWND owner, UINT format) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    // Not freed here, since the memory belongs to the system once SetClipboardData has taken it.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    ::SetClipboardData(format, memory);
    ::CloseClipboard();
}

TEST(ClipboardTest, TheTextGoesOnAsUnicodeTextExactlyAsItIs) {
    const AppWindow owner;
    ASSERT_EQ(SetClipboardText(owner.Handle(),
                               "Gr\xC3\xBC\xC3\x9F"
                               "e \xE2\x9C\x93\nZeile\r\nEnde"),
              ui::ClipboardStatus::Set);
    EXPECT_EQ(ClipboardUnicodeText(), L"Gr\u00FC\u00DFe \u2713\nZeile\r\nEnde");
    // The system offers the 8-bit text from it.
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
}

TEST(ClipboardTest, TheTextReplacesEverythingTheClipboardHeld) {
    const AppWindow owner;
    const UINT other = ::RegisterClipboardFormatW(L"Clipmaven.Test.Other");
    PutOtherFormat(owner.Handle(), other);
    ASSERT_TRUE(::IsClipboardFormatAvailable(other));
    ASSERT_EQ(SetClipboardText(owner.Handle(), "text"), ui::ClipboardStatus::Set);
    EXPECT_FALSE(::IsClipboardFormatAvailable(other));
}

TEST(ClipboardTest, AClipboardThatAnotherProgramHoldsOpenRefusesTheText) {
    const AppWindow owner;
    std::promise<void> opened;
    std::promise<void> done;
    std::thread holder([&] {
        ::OpenClipboard(nullptr);
        opened.set_value();
        done.get_future().wait();
        ::CloseClipboard();
    });
    opened.get_future().wait();
    // Not an ASSERT: leaving the test here would destroy a thread that was not joined, which ends
    // the program.
    EXPECT_EQ(SetClipboardText(owner.Handle(), "text"), ui::ClipboardStatus::Refused);
    done.set_value();
    // After the join this thread no longer holds the clipboard open, so the next call must
    // succeed.
    holder.join();
    EXPECT_EQ(SetClipboardText(owner.Handle(), "text"), ui::ClipboardStatus::Set);
}

}  // namespace
