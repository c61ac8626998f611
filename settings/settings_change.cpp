/*
 * Checks a change's section, then its key, then its value, returning the first failure; a deletion
 * needs only its section.
 */
#include "settings/settings_change.h"

namespace settings {

StorableCheck CheckChange(const Change& change) {
    if (auto section = CheckSectionName(change.section); !section) {
        return section;
    }
    if (change.kind == Change::Kind::kDeleteSection) {
        return {};
    }
    if (auto key = CheckKeyName(change.key); !key) {
        return key;
    }
    return CheckValue(change.value);
}

}  // namespace settings
