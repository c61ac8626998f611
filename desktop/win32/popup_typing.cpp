#include "desktop/win32/popup_typing.h"

#include <string>
#include <vector>

#include "settings/utf8.h"

namespace desktop::win32 {

namespace {

PopupTyping* innermost = nullptr;
constexpr wchar_t kBackspace = L'\b';

}  // namespace

PopupTyping::PopupTyping(HMENU popup, const ui::Menu& model)
    : popup_(popup), model_(model), outer_(innermost) {
    innermost = this;
}

PopupTyping::~PopupTyping() {
    innermost = outer_;
}

std::optional<LRESULT> PopupTyping::AnswerMenuChar(WPARAM wParam, LPARAM lParam) {
    if (innermost == nullptr || reinterpret_cast<HMENU>(lParam) != innermost->popup_) {
        return std::nullopt;
    }
    return innermost->Answer(static_cast<wchar_t>(LOWORD(wParam)));
}

LRESULT PopupTyping::Answer(wchar_t character) {
    const auto now = ui::TypeAhead::Clock::now();
    if (character == kBackspace) {
        if (!typing_.Backspace(now) || typing_.Typed().empty()) {
            return MAKELRESULT(0, MNC_IGNORE);
        }
    } else if (character < L' ' || (character >= 0xD800 && character <= 0xDFFF)) {
        return MAKELRESULT(0, MNC_IGNORE);
    } else {
        std::string text;
        settings::utf8::Append(text, static_cast<char32_t>(character));
        typing_.Type(text, now);
    }
    const std::vector<int> visible = model_.VisibleIndexes();
    const ui::TypedAnswer answer = ui::AnswerTyped(model_, visible, typing_.Typed());
    if (answer.kind != ui::TypedAnswer::Kind::Select) {
        return MAKELRESULT(0, MNC_IGNORE);
    }
    return MAKELRESULT(static_cast<WORD>(answer.position), MNC_SELECT);
}

}  // namespace desktop::win32
