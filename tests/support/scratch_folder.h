#pragma once

#include <filesystem>
#include <string_view>

namespace testsupport {

// A new folder that is the test's alone: made in `parent` (the system's
// temporary folder unless told) under a name that starts with `prefix` and
// that no one else has taken, open to this user only. It goes with all it
// holds when the object goes, also where the test took rights away from a
// folder or left a file read-only.
class ScratchFolder {
public:
    explicit ScratchFolder(
        std::string_view prefix = "clipmaven-test-",
        const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
