#include "settings/store_snapshot.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "settings/guarded.h"
#include "settings/ini_lookup.h"
#include "settings/settings_store.h"
#include "settings/store_file.h"
#include "settings/store_names.h"
#include "settings/value_escaping.h"

namespace settings {
namespace {

// A step of the digest: a bijection of 64 bits, so that two states that
// differ stay different.
std::uint64_t Mix(std::uint64_t state) {
    state *= 0x9E3779B97F4A7C15ULL;
    return state ^ (state >> 29);
}

// Eight bytes (or the last `count`) as a little-endian number, whatever the
// machine's order.
std::uint64_t WordAt(std::string_view bytes, std::size_t at, std::size_t count = 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, count);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The same digest on every platform and build, eight bytes a step in four
// lanes that do not wait for each other: a store of thousands of entries is
// digested in a fraction of a millisecond. Every step is a bijection, so
// content that differs in one word of it always gets another digest.
std::uint64_t Digest(std::string_view bytes) {
    constexpr std::size_t kLanes = 4;
    std::uint64_t lanes[kLanes] = {Mix(14695981039346656037ULL ^ bytes.size()), 1, 2, 3};
    std::size_t at = 0;
    for (; at + 8 * kLanes <= bytes.size(); at += 8 * kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            lanes[lane] = Mix(lanes[lane] ^ WordAt(bytes, at + 8 * lane));
        }
    }
    std::uint64_t hash = lanes[0];
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        hash = Mix(hash ^ lanes[lane]);
    }
    for (; at + 8 <= bytes.size(); at += 8) {
        hash = Mix(hash ^ WordAt(bytes, at));
    }
    return Mix(hash ^ WordAt(bytes, at, bytes.size() - at));
}

// The n of a name that is `prefix` followed by n in decimal, as Decimal
// writes it (no sign, no leading zero), when 1 <= n <= count.
std::optional<int> NumberAfter(std::string_view prefix, std::string_view name, int count) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 10 || digits[0] == '0') {
        return std::nullopt;
    }
    long long n = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        n = n * 10 + (digit - '0');
    }
    return n <= count ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
}

StoreFileContent ReadStoreFile(const SettingsStore& store) {
    try {
        return store_file::ReadWhole(store.File());
    } catch (...) {
        // An exception becomes an ordinary failure, which FingerprintOf treats like a missing
        // file.
        return common::Failure(std::string("unexpected error"));
    }
}

}  // namespace

StoreFingerprint FingerprintOfContent(std::string_view content) {
    // An empty file gives present = true and size 0, so it never equals the default fingerprint of
    // a missing one.
    return {true, content.size(), Digest(content)};
}

StoreFingerprint FingerprintOf(const StoreFileContent& onDisk) {
    if (!onDisk || !*onDisk) {
        return {};
    }
    return FingerprintOfContent(**onDisk);
}

StoreFingerprint CurrentFingerprint(const SettingsStore& store) {
    return FingerprintOf(ReadStoreFile(store));
}

StoreSnapshot::StoreSnapshot(const SettingsStore& store) {
    StoreFileContent onDisk = ReadStoreFile(store);
    fingerprint_ = FingerprintOf(onDisk);
    if (onDisk && *onDisk) {
        content_ = std::move(**onDisk);
    }
}

// Without the memory for the index a read gives its fallback (see Read).
const ini::SectionIndex& StoreSnapshot::Sections() const {
    if (!sections_) {
        sections_.emplace(content_);
    }
    return *sections_;
}

std::optional<std::string_view> StoreSnapshot::FindWrittenValue(std::string_view section,
                                                                std::string_view key) const {
    if (!sections_ && directReads_ < kDirectReads) {
        ++directReads_;
        return ini::FindWrittenValue(content_, section, key);
    }
    return Sections().FindWrittenValue(section, key);
}

std::string StoreSnapshot::Read(std::string_view section, std::string_view key) const {
    return Read(section, key, {});
}

std::string StoreSnapshot::Read(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return GuardedRead(
        [&]() -> std::string {
            if (!CheckSectionName(section) || !CheckKeyName(key)) {
                return std::string(fallback);
            }
            const std::optional<std::string_view> written = FindWrittenValue(section, key);
            return written ? ini::UnescapeValue(*written) : std::string(fallback);
        },
        fallback);
}

// Only the first section of a name counts, as for Read: a later one is
// passed over even when the first lacks the key.
// Without the memory for them, it gives none.
std::vector<std::string> StoreSnapshot::ReadNumbered(std::string_view prefix, int count,
                                                     std::string_view key) const {
    try {
        return ReadNumberedOrThrow(prefix, count, key);
    } catch (...) {
        return {};
    }
}

std::vector<std::string> StoreSnapshot::ReadNumberedOrThrow(std::string_view prefix, int count,
                                                            std::string_view key) const {
    std::vector<std::string> values(static_cast<std::size_t>(std::max(count, 0)));
    if (values.empty() || !CheckKeyName(key)) {
        return values;
    }
    std::vector<bool> seen(values.size());
    for (const ini::SectionIndex::Section& section : Sections().InFileOrder()) {
        const std::optional<int> n = NumberAfter(prefix, section.name, count);
        if (!n || seen[*n - 1]) {
            continue;
        }
        seen[*n - 1] = true;
        if (const std::optional<std::string_view> written = ini::FindKeyLine(section.lines, key)) {
            values[*n - 1] = ini::UnescapeValue(*written);
        }
    }
    return values;
}

WriteResult StoreSnapshot::Save(std::string_view, std::string_view, std::string_view) {
    return WriteFailed("a snapshot of the store cannot be written");
}

WriteResult StoreSnapshot::DeleteSection(std::string_view) {
    return WriteFailed("a snapshot of the store cannot be written");
}

}  // namespace settings
