#include "settings/ini_document.h"

#include <algorithm>

#include "settings/value_escaping.h"

namespace settings::ini {
namespace {

// The key of a key line (text up to the first '=').
std::string_view KeyOf(std::string_view keyLine) {
    return keyLine.substr(0, keyLine.find('='));
}

}  // namespace

Document Document::Parse(std::string_view content) {
    Document document;
    LineReader reader(content);
    document.has_bom_ = reader.HadByteOrderMark();
    std::string_view line;
    while (reader.Next(line)) {
        // A line that is not text is dropped and marks the document as damaged, but parsing goes
        // on with the next one.
        if (!IsText(line)) {
            document.damaged_ = true;
            continue;
        }
        const LineInfo info = ClassifyLine(line);
        if (info.kind == LineKind::kSection) {
            document.blocks_.push_back({std::string(line), std::string(info.name), {}});
        } else {
            // Lines before the first header land in block 0, so blocks_ must not be empty here.
            document.blocks_.back().lines.push_back({info.kind, std::string(line)});
        }
    }
    document.IndexSections();
    return document;
}

void Document::IndexSections() {
    first_block_of_.clear();
    for (std::size_t i = 1; i < blocks_.size(); ++i) {
        // try_emplace leaves an existing entry alone, so of several sections with the same name
        // the first one counts.
        first_block_of_.try_emplace(blocks_[i].name, i);
    }
}

const Document::Block* Document::FindSection(std::string_view section) const {
    const auto found = first_block_of_.find(section);
    return found == first_block_of_.end() ? nullptr : &blocks_[found->second];
}

// Searches only the first block of that name, and the first matching key in it wins.
std::optional<std::string> Document::Find(std::string_view section, std::string_view key) const {
    const Block* block = FindSection(section);
    if (block == nullptr) {
        return std::nullopt;
    }
    for (const Line& line : block->lines) {
        if (line.kind == LineKind::kKey && KeyOf(line.text) == key) {
            // The key ends at the first '=', so skipping its length plus one leaves the value: key
            // "a" in "a=b=c" gives "b=c" to unescape.
            return UnescapeValue(std::string_view(line.text).substr(key.size() + 1));
        }
    }
    return std::nullopt;
}

void Document::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string text = std::string(key) + '=' + EscapeValue(value);
    const auto found = first_block_of_.find(section);
    if (found == first_block_of_.end()) {
        first_block_of_.emplace(std::string(section), blocks_.size());
        std::string header = "[";
        header.append(section).append("]");
        blocks_.push_back(
            {std::move(header), std::string(section), {{LineKind::kKey, std::move(text)}}});
        return;
    }
    std::vector<Line>& lines = blocks_[found->second].lines;
    auto afterLastKey = lines.begin();
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (it->kind != LineKind::kKey) {
            continue;
        }
        if (KeyOf(it->text) == key) {
            it->text = std::move(text);
            return;
        }
        afterLastKey = it + 1;
    }
    lines.insert(afterLastKey, {LineKind::kKey, std::move(text)});
}

void Document::RemoveSection(std::string_view section) {
    if (FindSection(section) == nullptr) {
        return;
    }
    // Block 0 is no section and stays. All blocks of the name go, not just the indexed one, or the
    // next duplicate would take its place.
    const auto sections = blocks_.begin() + 1;
    blocks_.erase(std::remove_if(sections, blocks_.end(),
                                 [&](const Block& block) { return block.name == section; }),
                  blocks_.end());
    IndexSections();
}

void Document::Apply(const Change& change) {
    if (change.kind == Change::Kind::kSave) {
        Set(change.section, change.key, change.value);
    } else {
        RemoveSection(change.section);
    }
}

bool Document::StartsWithByteOrderMark() const {
    // Only the block before the first section can hold such a line: every
    // other block begins with its header.
    const std::vector<Line>& firstLines = blocks_.front().lines;
    return !firstLines.empty() && firstLines.front().text.starts_with(kByteOrderMark);
}

std::string Document::Serialize() const {
    std::size_t size = has_bom_ ? kByteOrderMark.size() : 0;
    for (const Block& block : blocks_) {
        size += block.header.size() + 1;
        for (const Line& line : block.lines) {
            size += line.text.size() + 1;
        }
    }
    std::string content;
    // The extra byte is for the blank line that may come first.
    content.reserve(size + 1);
    if (has_bom_) {
        content += kByteOrderMark;
    } else if (StartsWithByteOrderMark()) {
        // The lines before it were dropped; a blank line keeps the mark where
        // it was, inside a line of garbage, instead of opening the file.
        content += '\n';
    }
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& block = blocks_[i];
        // Block 0 has no header line to write.
        if (i > 0) {
            content += block.header;
            content += '\n';
        }
        for (const Line& line : block.lines) {
            content += line.text;
            content += '\n';
        }
    }
    return content;
}

}  // namespace settings::ini
