#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"

namespace settings {

// Why a write to the store did not happen (for example "permission denied"
// or "no space left on device").
struct WriteFailure {
    std::string reason;
    // Refused because the store no longer held what the writer had read.
    bool changedElsewhere = false;
};

// The outcome of a write to the store: a success, or the failure's reason.
using WriteResult = common::Result<void, WriteFailure>;

inline common::Failure<WriteFailure> WriteFailed(std::string why) {
    return common::Failure(WriteFailure{std::move(why), false});
}
inline common::Failure<WriteFailure> ChangedElsewhere() {
    return common::Failure(WriteFailure{"the store was changed by another program", true});
}
// True when the write was refused because the store had changed meanwhile.
inline bool WasChangedElsewhere(const WriteResult& result) {
    return !result && result.error().changedElsewhere;
}

// Read and write access to the per-user settings, as both programs use it.
// SettingsStore writes through at once; SettingsBatch collects changes and
// commits them as one replacement of the store.
class SettingsAccess {
public:
    virtual ~SettingsAccess() = default;

    // The stored value, or the empty text when the key or its section is missing.
    virtual std::string Read(std::string_view section, std::string_view key) const = 0;
    // The stored value, or `fallback` when the key or its section is missing.
    // A stored empty text is a value: it reads as the empty text.
    virtual std::string Read(std::string_view section, std::string_view key,
                             std::string_view fallback) const = 0;
    virtual WriteResult Save(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    // Removes a section with all its keys; a missing section is no failure.
    virtual WriteResult DeleteSection(std::string_view section) = 0;
};

}  // namespace settings
