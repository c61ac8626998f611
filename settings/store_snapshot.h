#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_sections.h"
#include "settings/settings_access.h"
#include "settings/store_file.h"

namespace settings {

class SettingsStore;

// What a reader saw of the store file: whether it was there, and its length
// and a digest of its bytes. Two fingerprints are equal when the file held
// the same content (or was missing both times), on every platform alike.
struct StoreFingerprint {
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t digest = 0;

    friend bool operator==(const StoreFingerprint&, const StoreFingerprint&) = default;
};

// The fingerprint of a store file that holds `content`.
StoreFingerprint FingerprintOfContent(std::string_view content);

// The store file as read: its content, nothing when it is missing, or why it
// cannot be read.
using StoreFileContent = store_file::FileResult<std::optional<std::string>>;

// The fingerprint of a store file as read: missing when it was not read.
StoreFingerprint FingerprintOf(const StoreFileContent& onDisk);

// The fingerprint of the store file as it is on disk now. A file that cannot
// be read counts as missing.
StoreFingerprint CurrentFingerprint(const SettingsStore& store);

// The store read once: every Read answers from the same reading of the file,
// with the same results that SettingsStore::Read gives for that content. A
// snapshot is meant for one task (one rebuild of a menu, one command) and
// then dropped, so reads stay fresh. It cannot write: Save and DeleteSection
// refuse. It keeps the file's bytes as read. Its first few reads look
// through them as SettingsStore::Read does; a task that reads more, or reads
// numbered sections, gets an index of the sections, made once.
class StoreSnapshot final : public SettingsAccess {
public:
    explicit StoreSnapshot(const SettingsStore& store);
    StoreSnapshot(const StoreSnapshot&) = delete;
    StoreSnapshot& operator=(const StoreSnapshot&) = delete;

    std::string Read(std::string_view section, std::string_view key) const override;
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view fallback) const override;
    WriteResult Save(std::string_view section, std::string_view key,
                     std::string_view value) override;
    WriteResult DeleteSection(std::string_view section) override;

    // What Read(prefix + Decimal(n), key) gives for n = 1 … count, found in
    // one pass over the sections instead of a look-up each: element n - 1
    // holds section n's value, empty when it has none.
    std::vector<std::string> ReadNumbered(std::string_view prefix, int count,
                                          std::string_view key) const;

    // The fingerprint of the content that the reads answer from.
    const StoreFingerprint& Fingerprint() const { return fingerprint_; }

private:
    std::vector<std::string> ReadNumberedOrThrow(std::string_view prefix, int count,
                                                 std::string_view key) const;

    std::optional<std::string_view> FindWrittenValue(std::string_view section,
                                                     std::string_view key) const;
    const ini::SectionIndex& Sections() const;

    // Reads answered by a look through the whole content before the index
    // is made: each costs about a third of making it.
    static constexpr int kDirectReads = 3;

    std::string content_;
    // Made at the first need, viewing content_. A snapshot serves one task on
    // one thread, so it needs no lock.
    mutable std::optional<ini::SectionIndex> sections_;
    mutable int directReads_ = 0;
    StoreFingerprint fingerprint_;
};

}  // namespace settings
