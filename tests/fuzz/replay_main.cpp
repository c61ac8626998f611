// Runs the fuzz target once on each file given, or on each file of each
// folder given, without libFuzzer: the committed corpus replayed as a test.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int RunOn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int failures = 0;
    std::size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given = argv[i];
        if (!std::filesystem::is_directory(given)) {
            failures += RunOn(given);
            ++runs;
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(given)) {
            failures += RunOn(entry.path());
            ++runs;
        }
    }
    std::printf("%zu inputs replayed\n", runs);
    return failures == 0 && runs > 0 ? 0 : 1;
}
