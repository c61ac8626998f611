/*
 * Checks what callers may rely on in Result: it tells value from failure even when both have one
 * type, lets move-only contents be taken out, and throws when asked for the side it does not hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "common/result.h"

namespace {

using common::Failure;
using common::Result;

// The value and the reason may be of one type: which side a Result holds
// is what was asked for, not what type came in.
Result<std::string, std::string> FirstWord(const std::string& text) {
    const auto end = text.find(' ');
    // Empty text needs its own test, since find then gives npos and not 0. Text without a space
    // gives npos too, and substr(0, npos) returns all of it.
    if (end == 0 || text.empty()) {
        return Failure(std::string("no word"));
    }
    return text.substr(0, end);
}

TEST(Result, HoldsTheValueOrTheReasonEvenOfOneType) {
    const auto word = FirstWord("alpha beta");
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(*word, "alpha");
    EXPECT_EQ(word->size(), 5u);

    const auto none = FirstWord(" beta");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "no word");
    EXPECT_THROW(static_cast<void>(none.value()), std::bad_variant_access);
    EXPECT_THROW(static_cast<void>(word.error()), std::bad_variant_access);
}

TEST(Result, AnAbsentValueIsAValueNotAFailure) {
    const Result<std::optional<int>, std::string> missing = std::nullopt;
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());
}

TEST(Result, MovesItsValueAndReasonOut) {
    Result<std::unique_ptr<int>, std::string> held = std::make_unique<int>(7);
    // A unique_ptr cannot be copied, so this compiles only if value() on an rvalue lets the
    // pointer move out.
    const std::unique_ptr<int> taken = std::move(held).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);

    Result<int, std::unique_ptr<std::string>> failed =
        Failure(std::make_unique<std::string>("why"));
    const std::unique_ptr<std::string> reason = std::move(failed).error();
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(*reason, "why");
}

TEST(Result, WithoutAValueSucceedsByDefaultAndFailsWithAReason) {
    const Result<void, std::string> done;
    EXPECT_TRUE(done);
    // Without a value type the exception is bad_optional_access, not bad_variant_access as above.
    EXPECT_THROW(static_cast<void>(done.error()), std::bad_optional_access);

    const Result<void, std::string> failed = Failure("disk full");
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), "disk full");
}

}  // namespace
