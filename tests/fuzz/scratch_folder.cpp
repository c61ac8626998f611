#include "tests/fuzz/scratch_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace settings::fuzz {
namespace {

std::filesystem::path ScratchParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

// Removed when the process ends normally; a crashed run leaves it for a look.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (ScratchParent() / "clipmaven-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder in " + pattern);
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::filesystem::path PrepareScratchFolder(const std::optional<std::string>& content) {
    static const ScratchFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::filesystem::remove_all(entry.path());
    }
    const std::filesystem::path file = folder.path() / "settings.ini";
    if (content) {
        std::ofstream out(file, std::ios::binary);
        out.write(content->data(), static_cast<std::streamsize>(content->size()));
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }
    return file;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace settings::fuzz
