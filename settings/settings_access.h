#pragma once

#include <string>
#include <string_view>

namespace settings {

// The outcome of a write to the store. A failed write names its reason
// (for example "permission denied" or "no space left on device").
struct WriteResult {
    bool ok = true;
    std::string reason;
    // Refused because the store no longer held what the writer had read.
    bool changedElsewhere = false;

    explicit operator bool() const { return ok; }
    static WriteResult Success() { return {}; }
    static WriteResult Failure(std::string why) { return {false, std::move(why)}; }
    static WriteResult ChangedElsewhere() {
        return {false, "the store was changed by another program", true};
    }
};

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
