#include "settings/ini_sections.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

#include "settings/ini_line.h"
#include "settings/ini_lookup.h"

namespace settings::ini {
namespace {

std::size_t SlotOf(std::string_view name, std::size_t slotCount) {
    return std::hash<std::string_view>{}(name) & (slotCount - 1);
}

}  // namespace

// Only a line that begins with '[' can be a header, so the search jumps from
// one '[' to the next instead of reading every line.
SectionIndex::SectionIndex(std::string_view content) {
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    std::size_t bodyStart = 0;
    for (std::size_t start = content.find('['); start != std::string_view::npos;
         start = content.find('[', start + 1)) {
        if (start > 0 && content[start - 1] != '\n') {
            continue;
        }
        const std::size_t end = LineEndAt(content, start);
        const LineInfo info = ClassifyLine(WithoutLineEnd(content.substr(start, end - start)));
        if (info.kind != LineKind::kSection) {
            continue;
        }
        if (!sections_.empty()) {
            sections_.back().lines = content.substr(bodyStart, start - bodyStart);
        }
        sections_.push_back({info.name, {}});
        bodyStart = std::min(end + 1, content.size());
    }
    if (!sections_.empty()) {
        sections_.back().lines = content.substr(bodyStart);
    }
}

void SectionIndex::IndexNames() const {
    if (sections_.size() >= UINT32_MAX / 4) {
        throw std::length_error("too many sections");
    }
    slots_.assign(std::bit_ceil(sections_.size() * 2 + 1), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t position = 0; position < sections_.size(); ++position) {
        const std::string_view name = sections_[position].name;
        for (std::size_t slot = SlotOf(name, slots_.size());; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) {
                slots_[slot] = static_cast<std::uint32_t>(position + 1);
                break;
            }
            if (sections_[slots_[slot] - 1].name == name) {
                break;  // only the first section of a name counts
            }
        }
    }
}

const SectionIndex::Section* SectionIndex::FirstNamed(std::string_view name) const {
    if (slots_.empty()) {
        IndexNames();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = SlotOf(name, slots_.size()); slots_[slot] != 0;
         slot = (slot + 1) & mask) {
        const Section& section = sections_[slots_[slot] - 1];
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

std::optional<std::string_view> SectionIndex::FindWrittenValue(std::string_view section,
                                                               std::string_view key) const {
    const Section* found = FirstNamed(section);
    return found == nullptr ? std::nullopt : FindKeyLine(found->lines, key);
}

}  // namespace settings::ini
