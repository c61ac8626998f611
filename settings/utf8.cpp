#include "settings/utf8.h"

#include <algorithm>

namespace settings::utf8 {

namespace {

// What a lead byte begins: the sequence's length, the bits of the lead that
// belong to the code point, and the range its second byte must be in (which
// keeps out overlong forms, surrogates and code points above U+10FFFF).
struct Lead {
    std::size_t length = 0;  // 0: the byte begins no sequence
    unsigned char bits = 0;
    unsigned char lowestSecond = 0x80;
    unsigned char highestSecond = 0xBF;
};

constexpr Lead LeadOf(unsigned char byte) {
    Lead lead;
    if (byte >= 0xC2 && byte <= 0xDF) {
        lead = {2, static_cast<unsigned char>(byte & 0x1F)};
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        lead = {3, static_cast<unsigned char>(byte & 0x0F)};
        if (byte == 0xE0) {
            lead.lowestSecond = 0xA0;  // overlong below
        } else if (byte == 0xED) {
            lead.highestSecond = 0x9F;  // surrogates above
        }
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        lead = {4, static_cast<unsigned char>(byte & 0x07)};
        if (byte == 0xF0) {
            lead.lowestSecond = 0x90;  // overlong below
        } else if (byte == 0xF4) {
            lead.highestSecond = 0x8F;  // above U+10FFFF
        }
    }
    return lead;
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& at) {
    const auto first = static_cast<unsigned char>(text[at++]);
    if (first < 0x80) {
        return first;
    }
    const Lead lead = LeadOf(first);
    if (lead.length == 0) {
        return kReplacement;
    }
    char32_t codePoint = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
        if (at == text.size()) {
            return kReplacement;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const unsigned char lowest = k == 1 ? lead.lowestSecond : 0x80;
        const unsigned char highest = k == 1 ? lead.highestSecond : 0xBF;
        if (byte < lowest || byte > highest) {
            return kReplacement;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
        ++at;
    }
    return codePoint;
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !IsContinuation(byte); }));
}

std::optional<std::size_t> OffsetAfterCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; seen < count; ++seen) {
        if (at >= text.size()) {
            return std::nullopt;
        }
        ++at;
        while (at < text.size() && IsContinuation(text[at])) {
            ++at;
        }
    }
    return at;
}

std::size_t FittingLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t length = limit;
    while (length > 0 && IsContinuation(text[length])) {
        --length;
    }
    return length;
}

}  // namespace settings::utf8
