/*
 * Gives a fuzz run its settings file in a known state and reads it back afterwards. One folder
 * serves the whole process, so PrepareScratchFolder empties it before writing, and a run must be
 * done with its file before the next call.
 */
#include "tests/fuzz/scratch_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/scratch_folder.h"

namespace settings::fuzz {
namespace {

std::filesystem::path ScratchParent() {
    std::error_code error;
    // With the error_code overload a failed look-up counts as false instead of throwing.
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path PrepareScratchFolder(const std::optional<std::string>& content) {
    // Removed when the process ends normally; a crashed run leaves it for a look.
    static const testsupport::ScratchFolder folder("clipmaven-fuzz-", ScratchParent());
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    const std::filesystem::path file = folder / "settings.ini";
    // Nothing and empty text differ: the first leaves no file at the returned path, the second
    // makes one of zero bytes.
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
