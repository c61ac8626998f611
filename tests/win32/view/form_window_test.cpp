// A form's window and its controls kept in step with the models both ways.
#include "desktop/win32/form_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "desktop/win32/wide_text.h"
#include "sample_form.h"
#include "ui/client_area.h"
#include "ui/units.h"

namespace {

using desktop::win32::DesktopContext;
using desktop::win32::FormWindow;
using desktop::win32::Widen;
using win32_test::SampleForm;

// Reads up to 255 characters of a window's text. The buffer starts zeroed, so a call that copies
// nothing gives an empty string.
std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// Gives a child's rectangle relative to its parent's client area. GetWindowRect answers in screen
// coordinates, and MapWindowPoints with a count of 2 converts the RECT as two points, its top left
// and its bottom right corner.
RECT PlaceInClient(HWND child) {
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Packs a position the way mouse messages carry it: x in the low word, y in the high word.
LPARAM PointAt(int x, int y) {
    return MAKELPARAM(x, y);
}

class FormWindowTest : public testing::Test {
protected:
    FormWindowTest() : form_(std::make_unique<FormWindow>(model_, context_, nullptr)) {}

    HWND Child(const ui::Control& control) const { return form_->ControlHandle(control); }
    // Converts with the horizontal scale. At 15 twips per pixel (96 dots per inch) 3360 twips
    // become 224 pixels.
    int Pixels(double twips) const { return ui::TwipsToPixels(twips, context_.Scale().x); }

    // The notification a child sends its window, as the platform sends it.
    void Notify(const ui::Control& control, int code) {
        // WM_COMMAND carries the control's identifier in the low word, the notification code in
        // the high word and the child's handle in the second parameter.
        HWND child = Child(control);
        ::SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(child), code),
                       reinterpret_cast<LPARAM>(child));
    }

    // The middle of a list's row, in the list's own pixels.
    LPARAM RowPoint(int row) const {
        // The list answers in its own client coordinates, which are also what its mouse messages
        // expect. The row must exist, so the tests fill the list first.
        RECT item{};
        ::SendMessageW(Child(model_.List1), LB_GETITEMRECT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&item));
        return PointAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    }

    void FillList() {
        // Added out of order and in mixed case on purpose. The sorted list holds address,
        // Greeting, Signature, while a plain byte comparison would put the lower-case name last.
        for (const char* name : {"Signature", "address", "Greeting"}) {
            model_.List1.AddItem(name);
        }
    }

    // The window is built on the context and the model, so both are declared before it. Members
    // are destroyed in reverse order, which takes the window down while the model still exists.
    DesktopContext context_;
    SampleForm model_;
    std::unique_ptr<FormWindow> form_;
};

TEST_F(FormWindowTest, ControlsStandAtTheirTwipsPlacesInTheClientArea) {
    // The expected numbers are Command1's place in SampleForm: 3360, 540, 1095, 375. At 15 twips
    // per pixel that is 224, 36, 73 and 25 pixels.
    const RECT button = PlaceInClient(Child(model_.Command1));
    EXPECT_EQ(button.left, Pixels(3360));
    EXPECT_EQ(button.top, Pixels(540));
    EXPECT_EQ(button.right - button.left, Pixels(1095));
    EXPECT_EQ(button.bottom - button.top, Pixels(375));
}

TEST_F(FormWindowTest, TheWindowsOuterFrameStandsAtItsTwipsPlace) {
    RECT outer{};
    ::GetWindowRect(form_->Handle(), &outer);
    // The form's place covers the whole window with its frame, hence GetWindowRect and not the
    // client area. At 15 twips per pixel 2475 and 2325 become 165 and 155.
    EXPECT_EQ(outer.left, Pixels(2475));
    EXPECT_EQ(outer.top, ui::TwipsToPixels(2325, context_.Scale().y));
    // A later move in the model must reach the window that already exists.
    model_.Move(1500, 900);
    ::GetWindowRect(form_->Handle(), &outer);
    EXPECT_EQ(outer.left, Pixels(1500));
}

TEST_F(FormWindowTest, TheClientAreaIsWhatTheDesignedFrameLeaves) {
    RECT client{};
    ::GetClientRect(form_->Handle(), &client);
    const desktop::win32::TwipsPerPixel scale = context_.Scale();
    // The expected size comes from the form's designed place through the shared calculation, so
    // the test holds whatever frame widths the running system uses.
    const ui::PixelSize designed = ui::DesignedClientSize(model_.Place(), true, scale.x, scale.y);
    EXPECT_EQ(client.right, designed.width);
    EXPECT_EQ(client.bottom, designed.height);
}

TEST_F(FormWindowTest, WhatTheProgramChangesShowsAtOnce) {
    model_.SetCaption("Clipmaven Setup");
    model_.Command1.SetCaption("&Remove");
    model_.Command1.SetEnabled(false);
    model_.Check1.SetVisible(false);
    model_.Check1.SetChecked(true);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the final e would otherwise become part of the last byte.
    model_.Text1.SetText(
        "Gr\xC3\xBC\xC3\x9F"
        "e");
    EXPECT_EQ(TextOf(form_->Handle()), L"Clipmaven Setup");
    EXPECT_EQ(TextOf(Child(model_.Command1)), L"&Remove");
    EXPECT_FALSE(::IsWindowEnabled(Child(model_.Command1)));
    // IsWindowVisible would also depend on the parent being shown, so the check box's own style
    // bit is read instead.
    EXPECT_EQ(::GetWindowLongPtrW(Child(model_.Check1), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(::SendMessageW(Child(model_.Check1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(Child(model_.Text1)), L"Gr\u00FC\u00DFe");
}

TEST_F(FormWindowTest, TheListShowsTheModelsOrderAndSelection) {
    FillList();
    // Sorted row 1 is Greeting, although it was added last.
    model_.List1.SetListIndex(1);
    HWND list = Child(model_.List1);
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
    wchar_t text[64] = {};
    ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"address");
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    // Taking the selection off the current row leaves the native list with no row at all, which it
    // reports as LB_ERR.
    model_.List1.SetSelected(1, false);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(FormWindowTest, ASelectionInCharactersBecomesOneInUtf16Units) {
    // The four bytes after the a are one character in UTF-8 but a surrogate pair, two units, in
    // UTF-16.
    model_.Text1.SetText(
        "a\xF0\x9F\x98\x80"
        "bc");
    // The selection starts after one character and covers two, the pair and the b. In UTF-16 units
    // it runs from 1 to 1 + 2 + 1 = 4.
    model_.Text1.Select(1, 2);
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(Child(model_.Text1), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);
}

TEST_F(FormWindowTest, AnAutosizedLabelTakesTheSizeOfItsCaption) {
    // Label1 is designed with no width and no height, so any width found here comes from measuring
    // its caption.
    HWND label = Child(model_.Label1);
    const RECT before = PlaceInClient(label);
    model_.Label1.SetCaption("Menu Count: 12345");
    const RECT after = PlaceInClient(label);
    EXPECT_GT(before.right - before.left, 0);
    EXPECT_GT(after.right - after.left, before.right - before.left);
    // The label grows to the right and its left edge stays at the designed 310 twips.
    EXPECT_EQ(after.left, Pixels(310));
}

TEST_F(FormWindowTest, ControlsTakeTheWindowFontOrTheirOwn) {
    // Command1 gets a font of its own, while Text1 has none and falls back to the form's Arial at
    // 9 points.
    model_.Command1.SetFont({"Times New Roman", 18, true});
    LOGFONTW own{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Child(model_.Command1), WM_GETFONT, 0, 0)),
                 sizeof own, &own);
    LOGFONTW window{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Child(model_.Text1), WM_GETFONT, 0, 0)),
                 sizeof window, &window);
    // Points are 1/72 inch: 18 points are 24 pixels at 96 dots per inch,
    // 36 at 144.
    HDC screen = ::GetDC(nullptr);
    const int dotsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(own.lfWeight, FW_BOLD);
    // A negative lfHeight asks for the height of the characters without the internal leading,
    // which is what a point size means.
    EXPECT_EQ(own.lfHeight, -18 * dotsPerInch / 72);
    EXPECT_EQ(window.lfWeight, FW_NORMAL);
    EXPECT_EQ(window.lfHeight, -9 * dotsPerInch / 72);
}

TEST_F(FormWindowTest, AClickOnAButtonPressesIt) {
    ::SendMessageW(Child(model_.Command1), BM_CLICK, 0, 0);
    // BM_CLICK makes the button act out a press and a release, so the model hears of it through
    // the same notification as from a real click.
    EXPECT_EQ(model_.adds, 1);
}

TEST_F(FormWindowTest, AClickOnTheCheckBoxAsksTheModelToChangeIt) {
    ::SendMessageW(Child(model_.Check1), BM_CLICK, 0, 0);
    EXPECT_TRUE(model_.Check1.Checked());
    // Exactly one click is counted: showing the model's new state in the box must not come back as
    // a second one.
    EXPECT_EQ(model_.checks, 1);
    EXPECT_EQ(::SendMessageW(Child(model_.Check1), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(FormWindowTest, TypingGoesToTheModelWhichMayRefuseIt) {
    // Setting an edit control's text raises the change notification as typing does, but the
    // control's own length limit does not hold it back. The refusal below therefore has to come
    // from the model.
    HWND edit = Child(model_.Text1);
    ::SetWindowTextW(edit, L"ab\u00E7");
    EXPECT_EQ(model_.Text1.Text(), "ab\xC3\xA7");
    EXPECT_EQ(model_.changes, 1);
    // A fourth character is past the limit of three characters.
    ::SetWindowTextW(edit, L"ab\u00E7d");
    EXPECT_EQ(model_.Text1.Text(), "ab\xC3\xA7");
    // The refused text must also leave the window, which goes back to what the model holds.
    EXPECT_EQ(TextOf(edit), L"ab\u00E7");
    // Neither the refused text nor putting the old one back counts as a change.
    EXPECT_EQ(model_.changes, 1);
}

TEST_F(FormWindowTest, ALeftPressOnARowMakesItCurrent) {
    FillList();
    HWND list = Child(model_.List1);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(2));
    ::SendMessageW(list, WM_LBUTTONUP, 0, RowPoint(2));
    EXPECT_EQ(model_.List1.ListIndex(), 2);
    EXPECT_TRUE(model_.List1.Selected(2));
    // The exact number of clicks is left open; the press must be reported at least once.
    EXPECT_GE(model_.listClicks, 1);
    EXPECT_EQ(model_.lastButton, ui::MouseButton::Left);
}

TEST_F(FormWindowTest, ARightPressIsReportedAndLeavesTheSelection) {
    FillList();
    model_.List1.SetListIndex(1);
    // Taken after SetListIndex, so clicks raised by that call do not matter and the right press
    // alone is measured.
    const int clicks = model_.listClicks;
    ::SendMessageW(Child(model_.List1), WM_RBUTTONDOWN, MK_RBUTTON, RowPoint(2));
    EXPECT_EQ(model_.lastButton, ui::MouseButton::Right);
    EXPECT_EQ(model_.List1.ListIndex(), 1);
    EXPECT_EQ(model_.listClicks, clicks);
    // The native list is asked as well, since it could have moved its own selection while the
    // model kept the old row.
    EXPECT_EQ(::SendMessageW(Child(model_.List1), LB_GETCURSEL, 0, 0), 1);
}

TEST_F(FormWindowTest, ADoubleClickOnARowIsReported) {
    FillList();
    ::SendMessageW(Child(model_.List1), WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint(0));
    EXPECT_EQ(model_.listDoubleClicks, 1);
    EXPECT_EQ(model_.List1.ListIndex(), 0);
}

TEST_F(FormWindowTest, AMoveOfTheSelectionByKeysMakesTheNewRowCurrent) {
    FillList();
    ::SendMessageW(Child(model_.List1), LB_SETCURSEL, 2, 0);
    // LB_SETCURSEL moves the selection without notifying the parent, so the notification that an
    // arrow key would cause is sent by hand.
    Notify(model_.List1, LBN_SELCHANGE);
    EXPECT_EQ(model_.List1.ListIndex(), 2);
}

TEST_F(FormWindowTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    // The dialog keyboard handling asks the window this question when Enter is pressed. The answer
    // has DC_HASDEFID in its high word and the button's identifier in its low word.
    const LRESULT defaultId = ::SendMessageW(form_->Handle(), DM_GETDEFID, 0, 0);
    EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
    EXPECT_EQ(LOWORD(defaultId), ::GetDlgCtrlID(Child(model_.Command1)));
    ::SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    // Esc arrives as a command with the identifier IDCANCEL, which must press the button marked as
    // cancel, here Command2.
    EXPECT_EQ(model_.closes, 1);
    model_.Command1.SetEnabled(false);
    // A disabled default button must not be offered to Enter, so the answer becomes 0, meaning no
    // default.
    EXPECT_EQ(::SendMessageW(form_->Handle(), DM_GETDEFID, 0, 0), 0);
}

TEST_F(FormWindowTest, TheMenuOpensFromTheModelAndItsItemsChooseByIndex) {
    HMENU dropdown = ::GetSubMenu(::GetMenu(form_->Handle()), 0);
    ASSERT_NE(dropdown, nullptr);
    // The item is disabled only while the menu opens, so finding it grayed proves that the model's
    // event ran and that its change reached the native menu before display.
    model_.mnuSetup.Opening.Connect([this] { model_.mnuSetup.Item(0).SetEnabled(false); });
    ::SendMessageW(form_->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(dropdown),
                   MAKELPARAM(0, FALSE));
    EXPECT_NE(::GetMenuState(dropdown, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    // The command number is read back from the native menu, so the test does not depend on how the
    // window assigns numbers. Position 2 is the item after the separator.
    const UINT close = ::GetMenuItemID(dropdown, 2);
    ::SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(close, 0), 0);
    EXPECT_EQ(model_.chosen, 2);
}

TEST_F(FormWindowTest, TheCloseBoxUnloadsTheModel) {
    ::SendMessageW(form_->Handle(), WM_CLOSE, 0, 0);
    // Closing must unload the model once, not once for the message and again when the window goes.
    EXPECT_EQ(model_.unloads, 1);
    EXPECT_FALSE(model_.Loaded());
}

// The notification area's callback 512 carries the mouse message in the low
// word of its second parameter, where a pointer move has its x position.
TEST_F(FormWindowTest, TheTrayCallbackArrivesAsAMoveWhoseXIsTheMouseMessage) {
    ::SendMessageW(form_->Handle(), WM_MOUSEMOVE, 1, ui::kRightButtonDown);
    // The model gets x in twips, so dividing by the scale restores the message number. At 15 twips
    // per pixel 516 arrives as 7740 and comes back as 516.
    ASSERT_TRUE(model_.moveX);
    EXPECT_EQ(ui::ToInt32(*model_.moveX / context_.Scale().x), ui::kRightButtonDown);
}

TEST_F(FormWindowTest, TheHourglassShowsOverTheWindowAndItsControls) {
    form_->Present();
    model_.SetPointer(ui::MousePointer::Hourglass);
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message that caused it
    // in the high word.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_TRUE(::SendMessageW(form_->Handle(), WM_SETCURSOR,
                               reinterpret_cast<WPARAM>(Child(model_.Text1)), overClient));
    // LoadCursorW returns a shared handle for a system cursor, so comparing handles tells which
    // one is showing.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
    model_.SetPointer(ui::MousePointer::Default);
    ::SendMessageW(form_->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form_->Handle()),
                   overClient);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(FormWindowTest, TheFocusGoesBothWays) {
    form_->Present();
    ::SetFocus(Child(model_.Text1));
    // First direction: the native focus change reaches the model and raises GotFocus once. The
    // second one starts in the model and ends at the native control.
    EXPECT_EQ(model_.Focused(), &model_.Text1);
    EXPECT_EQ(model_.textFocus, 1);
    model_.SetFocus(model_.Check1);
    EXPECT_EQ(::GetFocus(), Child(model_.Check1));
}

// The model lives in a buffer that is filled with garbage once it is gone:
// a window that still used it would crash.
TEST(FormWindowLifetimeTest, AWindowWhoseModelIsGoneTouchesItNoMore) {
    DesktopContext context;
    // Raw storage lets the test end the model's life by hand and still own the memory it lived in.
    // The buffer needs the model's alignment for placement new.
    alignas(SampleForm) unsigned char storage[sizeof(SampleForm)];
    auto* model = new (storage) SampleForm();
    auto form = std::make_unique<FormWindow>(*model, context, nullptr);
    // Kept apart because the window object is gone by the time the handle is checked at the end.
    HWND window = form->Handle();
    model->~SampleForm();
    std::memset(storage, 0xA5, sizeof storage);
    ::SendMessageW(window, WM_MOUSEMOVE, 1, ui::kLeftButtonDown);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    // Destroying the window comes last and must manage without the model too.
    form.reset();
    EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
