#include "ui/menu_type_ahead.h"

#include <algorithm>

#include "ui/menu.h"
#include "ui/name_folding.h"

namespace ui {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Plain ASCII, the common case, needs no Unicode data. Access-key marks are
// passed over as StripAccessKey drops them.
bool AsciiCaptionStartsWith(std::string_view caption, std::string_view typed) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < caption.size() && at < typed.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        if (AsciiLower(caption[i]) != AsciiLower(typed[at])) {
            return false;
        }
        ++at;
    }
    return at == typed.size();
}

bool Selectable(const MenuItem& item) {
    return item.Enabled() && !item.IsSeparator();
}

std::size_t LastCharacterStart(std::string_view text) {
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) {
        --at;
    }
    return at;
}

}  // namespace

bool CaptionStartsWith(std::string_view caption, std::string_view typed) {
    if (IsAscii(caption) && IsAscii(typed)) {
        return AsciiCaptionStartsWith(caption, typed);
    }
    const std::u32string prefix = FoldedForOrder(typed);
    return FoldedForOrder(StripAccessKey(std::string(caption))).starts_with(prefix);
}

TypedAnswer AnswerTyped(const Menu& menu, const std::vector<int>& visible, std::string_view typed) {
    if (typed.empty()) {
        return {};
    }
    const char key = typed.size() == 1 ? AsciiLower(typed[0]) : 0;
    bool hasAccessKey = false;
    std::optional<std::size_t> first;
    for (std::size_t position = 0; position < visible.size(); ++position) {
        const MenuItem& item = menu.Item(visible[position]);
        if (!Selectable(item)) {
            continue;
        }
        const bool owner = key != 0 && AccessKey(item.Caption()) == key;
        hasAccessKey = hasAccessKey || owner;
        if (!CaptionStartsWith(item.Caption(), typed)) {
            continue;
        }
        if (!first) {
            first = position;
        }
        if (key == 0) {
            break;
        }
        if (!owner) {
            // Another item starts with the letter: typing wins over the key.
            return {TypedAnswer::Kind::Select, *first};
        }
    }
    if (hasAccessKey) {
        return {TypedAnswer::Kind::AccessKey, 0};
    }
    if (first) {
        return {TypedAnswer::Kind::Select, *first};
    }
    return {};
}

bool TypeAhead::Paused(Clock::time_point now) const {
    return now - last_ >= kPause;
}

const std::string& TypeAhead::Type(std::string_view text, Clock::time_point now) {
    if (Paused(now)) {
        typed_.clear();
    }
    typed_ += text;
    last_ = now;
    return typed_;
}

bool TypeAhead::Backspace(Clock::time_point now) {
    if (Paused(now)) {
        typed_.clear();
    }
    if (typed_.empty()) {
        return false;
    }
    typed_.resize(LastCharacterStart(typed_));
    last_ = now;
    return true;
}

}  // namespace ui
