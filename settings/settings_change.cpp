#include "settings/settings_change.h"

#include "settings/store_names.h"

namespace settings {

std::optional<std::string> ProblemWithChange(const Change& change) {
    if (auto problem = ProblemWithSectionName(change.section)) {
        return problem;
    }
    if (change.kind == Change::Kind::kDeleteSection) {
        return std::nullopt;
    }
    if (auto problem = ProblemWithKeyName(change.key)) {
        return problem;
    }
    return ProblemWithValue(change.value);
}

}  // namespace settings
