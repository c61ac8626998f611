#include "tests/support/scratch_folder.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

fs::path MakeNewFolder(const fs::path& parent, std::string_view prefix) {
    std::mt19937_64 random(std::random_device{}());
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        fs::path folder = parent / (std::string(prefix) + suffix);
        // Creation fails when the name exists: the folder is ours alone.
        if (fs::create_directory(folder)) {
            fs::permissions(folder, fs::perms::owner_all);
            return folder;
        }
    }
    throw std::runtime_error("cannot create a scratch folder in " + parent.string());
}

// Whether removing the entry needs its own rights given back: a folder's
// entries go only when the folder may be written, and on Windows a read-only
// file does not go at all. Links are left as they are: what they point at is
// not the test's.
bool NeedsRights(const fs::directory_entry& entry) {
    std::error_code error;
    if (entry.is_symlink(error) || error) {
        return false;
    }
#ifdef _WIN32
    return true;
#else
    return entry.is_directory(error);
#endif
}

void AddOwnerRights(const fs::path& path) {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
}

void GiveRightsBack(const fs::path& folder) {
    AddOwnerRights(folder);
    // The walk meets a folder before it goes into it, so it can open it.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(
             folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (NeedsRights(*it)) {
            AddOwnerRights(it->path());
        }
    }
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view prefix, const fs::path& parent)
    : path_(MakeNewFolder(parent, prefix)) {}

ScratchFolder::~ScratchFolder() {
    GiveRightsBack(path_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace testsupport
