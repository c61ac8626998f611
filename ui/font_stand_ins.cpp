/*
 * Looks a font face up in a small fixed table, ignoring letter case, and returns a view of a
 * string literal, which stays valid for the whole run.
 */
#include "ui/font_stand_ins.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace ui {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kStandIns{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must match first, since std::equal reads as many characters of b as a has. The
    // casts keep negative char values away from tolower, where they are undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string_view> FontStandIn(std::string_view face) {
    for (const auto& [named, standIn] : kStandIns) {
        if (SameIgnoringCase(face, named)) {
            return standIn;
        }
    }
    return std::nullopt;
}

}  // namespace ui
