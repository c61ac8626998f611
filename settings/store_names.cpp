#include "settings/store_names.h"

#include "settings/ini_line.h"

namespace settings {
namespace {

StorableCheck NameFailure(std::string_view what, std::string_view reason) {
    return common::Failure(std::string(what) + " name " + std::string(reason));
}

StorableCheck CheckName(std::string_view what, std::string_view name) {
    if (name.empty()) {
        return NameFailure(what, "is empty");
    }
    if (!ini::IsText(name)) {
        return NameFailure(what, "is not UTF-8 text or holds a NUL byte");
    }
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return NameFailure(what, "holds a line break");
    }
    return {};
}

}  // namespace

StorableCheck CheckSectionName(std::string_view section) {
    if (auto named = CheckName("section", section); !named) {
        return named;
    }
    if (section.find(']') != std::string_view::npos) {
        return common::Failure("section name holds ']'");
    }
    return {};
}

StorableCheck CheckKeyName(std::string_view key) {
    if (auto named = CheckName("key", key); !named) {
        return named;
    }
    if (key.find('=') != std::string_view::npos) {
        return common::Failure("key name holds '='");
    }
    // Reading key[0] relies on CheckName having refused the empty name. Only the first character
    // counts: "#a" is refused, "a#" passes.
    if (key[0] == '[' || key[0] == ';' || key[0] == '#') {
        return common::Failure("key name begins with '[', ';' or '#'");
    }
    return {};
}

// Line breaks are not tested here, unlike in names.
StorableCheck CheckValue(std::string_view value) {
    if (!ini::IsText(value)) {
        return common::Failure("value is not UTF-8 text or holds a NUL byte");
    }
    return {};
}

}  // namespace settings
