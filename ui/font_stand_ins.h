#pragma once

#include <optional>
#include <string_view>

namespace ui {

// The metric-compatible face that stands in for one of the classic faces the
// forms name ("MS Sans Serif" and "Arial": "Liberation Sans"; "Times New
// Roman": "Liberation Serif"), compared without regard to letter case; none
// for any other face.
std::optional<std::string_view> FontStandIn(std::string_view face);

}  // namespace ui
