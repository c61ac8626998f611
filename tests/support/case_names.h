#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace testsupport {

// Makes text a GoogleTest name: every character that is not a letter or a
// digit becomes '_'; no text at all becomes "Empty".
inline std::string CaseName(std::string_view text) {
    if (text.empty()) {
        return "Empty";
    }
    std::string name(text);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// Names a case after a short value text, spelling out each character that
// is not a letter or a digit ("7 " gives "7Space", "-1" gives "Minus1"), so
// that texts which differ only there keep different names.
inline std::string SpelledName(std::string_view text) {
    if (text.empty()) {
        return "Empty";
    }
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case ' ':
                name += "Space";
                break;
            case '\t':
                name += "Tab";
                break;
            case '-':
                name += "Minus";
                break;
            case '+':
                name += "Plus";
                break;
            case '.':
                name += "Point";
                break;
            case ',':
                name += "Comma";
                break;
            case '&':
                name += "Amp";
                break;
            default:
                if (std::isalnum(byte)) {
                    name += c;
                } else {
                    static constexpr char kHex[] = "0123456789ABCDEF";
                    name += "_x";
                    name += kHex[byte / 16];
                    name += kHex[byte % 16];
                    name += '_';
                }
        }
    }
    return name;
}

// Names a stored value that may be missing: "Missing" when there is none.
inline std::string OptionalName(const std::optional<std::string>& text) {
    return text ? SpelledName(*text) : "Missing";
}

// Names a number for a case name: "Minus" before a negative one, and a
// fraction's point as '_'.
inline std::string NumberName(double number) {
    std::string digits = std::to_string(number);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (!digits.empty() && digits.back() == '.') {
        digits.pop_back();
    }
    if (digits.front() == '-') {
        return "Minus" + CaseName(digits.substr(1));
    }
    return CaseName(digits);
}

// Prints a case of a test table as its `what` text, where GoogleTest shows
// the parameter of a case (in a failure and in --gtest_list_tests).
// GoogleTest finds PrintTo by argument-dependent lookup, in the namespace of
// the case's type, so a test file brings this one in there:
//
//     namespace {
//     struct RemovalCase { const char* what; ... };
//     using testsupport::PrintTo;
//
// A PrintTo of the case's own type still comes first.
template <typename Case>
requires requires(const Case& c) {
    { c.what } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Names a case of a test table after its `what` text, with every character
// that is not a letter or a digit made '_', as GoogleTest wants its names.
struct NameFromWhat {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.what);
    }
};

// Names a case of a test table after one of its text members, as in
// `NameFrom<&PlatformCase::description>{}`.
template <auto Member>
struct NameFrom {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.*Member);
    }
};

}  // namespace testsupport
