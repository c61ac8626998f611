#include "settings/store_snapshot.h"

#include "settings/guarded.h"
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

// Eight bytes as a little-endian number, whatever the machine's order.
std::uint64_t WordAt(std::string_view bytes, std::size_t at, std::size_t count = 8) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    }
    return word;
}

// The same digest on every platform and build, eight bytes a step: a store
// of thousands of entries is digested in a fraction of a millisecond. Content
// that differs in one word of it always gets another digest.
std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t hash = Mix(14695981039346656037ULL ^ bytes.size());
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        hash = Mix(hash ^ WordAt(bytes, at));
    }
    return Mix(hash ^ WordAt(bytes, at, bytes.size() - at));
}

StoreFileContent ReadStoreFile(const SettingsStore& store) {
    try {
        return store_file::ReadWhole(store.File());
    } catch (...) {
        return common::Failure(std::string("unexpected error"));
    }
}

}  // namespace

StoreFingerprint FingerprintOfContent(std::string_view content) {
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
        try {
            sections_ = ini::SectionIndex(content_);
        } catch (...) {
            // Without the memory to index it the store reads as empty.
        }
    }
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
            const std::optional<std::string_view> written =
                sections_.FindWrittenValue(section, key);
            return written ? ini::UnescapeValue(*written) : std::string(fallback);
        },
        fallback);
}

WriteResult StoreSnapshot::Save(std::string_view, std::string_view, std::string_view) {
    return WriteFailed("a snapshot of the store cannot be written");
}

WriteResult StoreSnapshot::DeleteSection(std::string_view) {
    return WriteFailed("a snapshot of the store cannot be written");
}

}  // namespace settings
