/*
 * Shows a modal message box through MessageBoxW and hands the pressed button back as the model's
 * answer. The assertions tie the enumerators they name to the platform's numbers, so style and
 * answer cross over by plain casts and need no mapping table. If the platform reports failure, the
 * answer comes from AnswerWithoutBox, which looks at the button set alone.
 */
#include "desktop/win32/message_box.h"

#include "desktop/win32/wide_text.h"
#include "ui/message_box.h"

namespace desktop::win32 {

namespace {

constexpr int Number(auto value) {
    return static_cast<int>(value);
}

}  // namespace

static_assert(Number(ui::MessageButtons::Ok) == MB_OK &&
                  Number(ui::MessageButtons::OkCancel) == MB_OKCANCEL &&
                  Number(ui::MessageButtons::YesNoCancel) == MB_YESNOCANCEL &&
                  Number(ui::MessageButtons::YesNo) == MB_YESNO &&
                  Number(ui::MessageIcon::Critical) == MB_ICONHAND &&
                  Number(ui::MessageIcon::Question) == MB_ICONQUESTION &&
                  Number(ui::MessageIcon::Exclamation) == MB_ICONEXCLAMATION &&
                  Number(ui::MessageIcon::Information) == MB_ICONASTERISK &&
                  ui::kSystemModalBit == MB_SYSTEMMODAL,
              "the programs' style numbers are the platform's");
static_assert(Number(ui::MessageAnswer::Ok) == IDOK &&
                  Number(ui::MessageAnswer::Cancel) == IDCANCEL &&
                  Number(ui::MessageAnswer::Yes) == IDYES && Number(ui::MessageAnswer::No) == IDNO,
              "the programs' answers are the platform's");

ui::MessageAnswer AnswerWithoutBox(ui::MessageStyle style) {
    // The cases are platform numbers, so a box with retry and cancel buttons answers Cancel too,
    // although the assertions name no such style.
    switch (Number(ui::ButtonsOf(style))) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return ui::MessageAnswer::Cancel;
        case MB_YESNO:
            return ui::MessageAnswer::No;
        default:
            return ui::MessageAnswer::Ok;
    }
}

ui::MessageAnswer RunMessageBox(std::string_view text, ui::MessageStyle style,
                                std::string_view title, HWND owner) {
    const std::wstring wideText = Widen(text);
    const std::wstring wideTitle = Widen(title);
    const int answer =
        ::MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), static_cast<UINT>(Number(style)));
    // MessageBoxW returns 0 only when it fails, and 0 is none of the asserted answers. A failed
    // YesNo box therefore comes back as No instead of a cast 0.
    return answer != 0 ? static_cast<ui::MessageAnswer>(answer) : AnswerWithoutBox(style);
}

}  // namespace desktop::win32
