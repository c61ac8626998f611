#include "desktop/win32/message_box.h"

#include "desktop/win32/wide_text.h"
#include "ui/message_box.h"

namespace desktop::win32 {

static_assert(ui::kMbYesNo == MB_YESNO && ui::kMbIconCritical == MB_ICONHAND &&
                  ui::kMbIconQuestion == MB_ICONQUESTION &&
                  ui::kMbIconExclamation == MB_ICONEXCLAMATION &&
                  ui::kMbIconInformation == MB_ICONASTERISK && ui::kMbSystemModal == MB_SYSTEMMODAL,
              "the programs' style numbers are the platform's");
static_assert(ui::kIdOk == IDOK && ui::kIdCancel == IDCANCEL && ui::kIdYes == IDYES &&
                  ui::kIdNo == IDNO,
              "the programs' answers are the platform's");

int AnswerWithoutBox(int style) {
    switch (ui::ButtonsOf(style)) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        default:
            return IDOK;
    }
}

int RunMessageBox(std::string_view text, int style, std::string_view title, HWND owner) {
    const std::wstring wideText = Widen(text);
    const std::wstring wideTitle = Widen(title);
    const int answer =
        ::MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), static_cast<UINT>(style));
    return answer != 0 ? answer : AnswerWithoutBox(style);
}

}  // namespace desktop::win32
