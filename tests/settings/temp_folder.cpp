/*
 * Writes and reads whole files byte for byte and lists a folder's names, for tests that compare
 * exact file content.
 */
#include "tests/settings/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace settings::testing {

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // Without binary mode, Windows would turn each \n into \r\n.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, as it leaves the stream failed.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened gives an empty string.
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace settings::testing
