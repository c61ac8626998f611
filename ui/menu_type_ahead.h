#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Menu;

// Whether a menu caption, without its access-key marks, starts with a typed
// prefix, regardless of letter case and accents: the folding of the name
// order (FoldedForOrder).
bool CaptionStartsWith(std::string_view caption, std::string_view typed);

// What the letters typed so far do in an open menu whose items, in position
// order, are `visible` (indexes into `menu`).
struct TypedAnswer {
    enum class Kind {
        Select,     // move the selection to `position`
        AccessKey,  // the single letter is an item's access key: let it act
        Nothing,    // no item matches
    };
    Kind kind = Kind::Nothing;
    std::size_t position = 0;
};

// The first enabled, non-separator item whose name starts with `typed`
// selects. A single letter that is the access key of some items acts as that
// access key, unless an item other than those starts with the letter.
TypedAnswer AnswerTyped(const Menu& menu, const std::vector<int>& visible, std::string_view typed);

// The letters typed into an open menu. A letter typed after a pause starts
// a new prefix, as in the file lists of file managers.
class TypeAhead {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kPause{1000};

    // Adds typed text (UTF-8) and returns the prefix it makes.
    const std::string& Type(std::string_view text, Clock::time_point now);
    // Takes back the last character typed; false when there is none (after
    // a pause the prefix is gone).
    bool Backspace(Clock::time_point now);
    void Clear() { typed_.clear(); }
    const std::string& Typed() const { return typed_; }

private:
    bool Paused(Clock::time_point now) const;

    std::string typed_;
    Clock::time_point last_{};
};

}  // namespace ui
