/*
 * Turns any string of bytes into a test case for the settings store: a file, or none, and one or
 * two changes to make to it. Decoding goes in two stages, because a change may take its names from
 * the file, whose content comes last in the input. First the raw requests are read, then the
 * remaining bytes become the content, and only then are the names picked from those found in it.
 * No input is rejected: short input reads as zeros and empty strings, and indexes wrap around the
 * name lists.
 */
#include "tests/fuzz/fuzz_case.h"

#include <algorithm>
#include <string_view>

#include "settings/ini_line.h"

namespace settings::fuzz {
namespace {

// "[S" here and " K" below are awkward on purpose: a bracket or a leading space inside a name can
// be read back differently from how it was written.
const std::vector<std::string> kUsualSections = {"Count",   "Text1", "Text2", "Highlight",
                                                 "Options", "Path",  "S",     "[S"};
const std::vector<std::string> kUsualKeys = {"Number", "Name",  "Path", "Sound",
                                             "Mouse",  "Setup", "K",    " K"};

// These two bits sit above the low six, which PickName uses as an index.
constexpr std::uint8_t kNameFollows = 0x40;
constexpr std::uint8_t kNameFromFile = 0x80;

// Reads the fuzzer's bytes front to back; past the end every read gives nothing.
class ByteSource {
public:
    explicit ByteSource(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    std::uint8_t Byte() {
        if (rest_.empty()) {
            return 0;
        }
        const std::uint8_t byte = rest_.front();
        rest_ = rest_.subspan(1);
        return byte;
    }
    // The length is one byte, so a chunk holds at most 255 bytes, and fewer when the input runs
    // out.
    std::string Chunk() { return Take(Byte()); }
    std::string Rest() { return Take(rest_.size()); }

private:
    std::string Take(std::size_t wanted) {
        const std::size_t size = std::min(wanted, rest_.size());
        std::string taken(reinterpret_cast<const char*>(rest_.data()), size);
        rest_ = rest_.subspan(size);
        return taken;
    }

    std::span<const std::uint8_t> rest_;
};

// "[Text1]" gives the section Text1. Without a closing bracket the count wraps to a huge number
// and substr stops at the line's end, so "[S" gives S. A line can give both kinds: "[a=b" yields
// the section "a=b" and the key "[a".
void AddNamesOfLine(std::string_view line, NamesInFile& names) {
    if (line.starts_with('[')) {
        names.sections.emplace_back(line.substr(1, line.find(']') - 1));
    }
    if (const auto equals = line.find('='); equals != std::string_view::npos) {
        names.keys.emplace_back(line.substr(0, equals));
    }
}

void Deduplicate(std::vector<std::string>& names) {
    // std::unique drops only neighbours that are equal, so the names have to be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

// The name asked for by `how`, with `chunk` the bytes that followed for it.
std::string PickName(std::uint8_t how, std::string chunk, const std::vector<std::string>& found,
                     const std::vector<std::string>& usual) {
    if (how & kNameFollows) {
        return chunk;
    }
    const std::size_t index = how & 0x3F;
    // With how = 0x82 the index is 2: two found names give found[0], since 2 % 2 is 0. With none
    // found the usual list is used, which also avoids dividing by zero.
    if ((how & kNameFromFile) && !found.empty()) {
        return found[index % found.size()];
    }
    return usual[index % usual.size()];
}

}  // namespace

NamesInFile NamesIn(std::string_view content) {
    NamesInFile names;
    std::string_view rest = content;
    while (!rest.empty()) {
        // A last line without a newline makes find return npos, and the minimum then ends the line
        // at the end of the content.
        const auto end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = ini::WithoutLineEnd(rest.substr(0, end));
        AddNamesOfLine(line, names);
        // A byte order mark means nothing inside the file, but a rewrite
        // could bring it to the front.
        if (line.starts_with(ini::kByteOrderMark)) {
            AddNamesOfLine(line.substr(ini::kByteOrderMark.size()), names);
        }
        // After such a last line end + 1 would lie one past the content, and remove_prefix must
        // not be given more than there is.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    Deduplicate(names.sections);
    Deduplicate(names.keys);
    return names;
}

namespace {

// A change as the bytes ask for it, before its names are picked.
struct AskedChange {
    std::uint8_t flags, section_how, key_how;
    std::string section_chunk, key_chunk, value;
};

AskedChange TakeChange(std::uint8_t flags, ByteSource& source) {
    // Braces evaluate their items from left to right, so the section's byte is read before the
    // key's. Function arguments would not guarantee that order.
    AskedChange asked{flags, source.Byte(), source.Byte(), {}, {}, {}};
    if (asked.section_how & kNameFollows) {
        asked.section_chunk = source.Chunk();
    }
    if (asked.key_how & kNameFollows) {
        asked.key_chunk = source.Chunk();
    }
    asked.value = source.Chunk();
    return asked;
}

Change PickChange(AskedChange asked, const NamesInFile& names) {
    std::string section =
        PickName(asked.section_how, std::move(asked.section_chunk), names.sections, kUsualSections);
    // A deletion has no use for the key and value, but TakeChange has read them anyway, so the
    // layout of the input does not depend on this bit.
    if (asked.flags & 1) {
        return Change::DeleteSection(section);
    }
    return Change::Save(section,
                        PickName(asked.key_how, std::move(asked.key_chunk), names.keys, kUsualKeys),
                        asked.value);
}

}  // namespace

FuzzCase DecodeFuzzCase(std::span<const std::uint8_t> bytes) {
    ByteSource source(bytes);
    const std::uint8_t flags = source.Byte();
    std::vector<AskedChange> asked = {TakeChange(flags, source)};
    if (flags & 4) {
        // Only bit 0 of this second flags byte has an effect: bits 1 and 2 are tested on the first
        // byte alone, so there are never more than two changes.
        asked.push_back(TakeChange(source.Byte(), source));
    }
    std::string content = source.Rest();

    const NamesInFile names = NamesIn(content);
    FuzzCase fuzz_case;
    for (AskedChange& change : asked) {
        fuzz_case.changes.push_back(PickChange(std::move(change), names));
    }
    // Even when there is to be no file, names were still picked from the content, so a change can
    // use names that the store has never held.
    if (!(flags & 2)) {
        fuzz_case.file = std::move(content);
    }
    return fuzz_case;
}

}  // namespace settings::fuzz
