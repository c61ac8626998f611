#pragma once

#include <string>
#include <string_view>

#include "settings/store_names.h"

namespace settings {

// One change to the store, as a Save or DeleteSection asks for it.
struct Change {
    enum class Kind { kSave, kDeleteSection };

    Kind kind = Kind::kSave;
    std::string section;
    std::string key;
    std::string value;

    static Change Save(std::string_view section, std::string_view key, std::string_view value) {
        return {Kind::kSave, std::string(section), std::string(key), std::string(value)};
    }
    static Change DeleteSection(std::string_view section) {
        return {Kind::kDeleteSection, std::string(section), {}, {}};
    }
};

// Whether the change can be stored, or why it cannot.
StorableCheck CheckChange(const Change& change);

}  // namespace settings
