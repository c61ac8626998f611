#include "settings/store_snapshot.h"

#include "settings/guarded.h"
#include "settings/settings_store.h"
#include "settings/store_file.h"
#include "settings/store_names.h"

namespace settings {
namespace {

// FNV-1a, 64 bits: the same digest on every platform and build.
std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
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
    const StoreFileContent onDisk = ReadStoreFile(store);
    fingerprint_ = FingerprintOf(onDisk);
    if (onDisk && *onDisk) {
        try {
            document_ = ini::Document::Parse(**onDisk);
        } catch (...) {
            // Without the memory to parse it the store reads as empty.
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
            return document_.Find(section, key).value_or(std::string(fallback));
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
