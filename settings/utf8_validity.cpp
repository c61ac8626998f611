#include "settings/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace settings::utf8 {

namespace {

// The byte classes that the well-formed sequences of UTF-8 tell apart.
enum ByteClass : std::uint8_t {
    kAscii,       // 00-7F
    kCont80To8F,  // continuation bytes, in the ranges that leads restrict
    kCont90To9F,
    kContA0ToBF,
    kNever,   // C0, C1, F5-FF
    kLead2,   // C2-DF
    kLeadE0,  // E0: then A0-BF
    kLead3,   // E1-EC, EE, EF
    kLeadED,  // ED: then 80-9F (no surrogates)
    kLeadF0,  // F0: then 90-BF
    kLead4,   // F1-F3
    kLeadF4,  // F4: then 80-8F (nothing above U+10FFFF)
    kClassCount
};

// States: what the bytes so far still need.
enum State : std::uint8_t {
    kComplete,   // a whole number of characters
    kMalformed,  // never left again
    kNeed1,      // one more continuation byte
    kNeed2,
    kNeed3,
    kAfterE0,  // A0-BF, then one more
    kAfterED,  // 80-9F, then one more
    kAfterF0,  // 90-BF, then two more
    kAfterF4,  // 80-8F, then two more
    kStateCount
};

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        ByteClass kind = kNever;
        if (byte < 0x80) {
            kind = kAscii;
        } else if (byte < 0x90) {
            kind = kCont80To8F;
        } else if (byte < 0xA0) {
            kind = kCont90To9F;
        } else if (byte < 0xC0) {
            kind = kContA0ToBF;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            kind = kLead2;
        } else if (byte == 0xE0) {
            kind = kLeadE0;
        } else if (byte == 0xED) {
            kind = kLeadED;
        } else if (byte >= 0xE1 && byte <= 0xEF) {
            kind = kLead3;
        } else if (byte == 0xF0) {
            kind = kLeadF0;
        } else if (byte >= 0xF1 && byte <= 0xF3) {
            kind = kLead4;
        } else if (byte == 0xF4) {
            kind = kLeadF4;
        }
        classes[static_cast<std::size_t>(byte)] = kind;
    }
    return classes;
}

using Transitions = std::array<std::array<std::uint8_t, kClassCount>, kStateCount>;

constexpr Transitions MakeTransitions() {
    Transitions next{};
    for (auto& row : next) {
        row.fill(kMalformed);
    }
    next[kComplete][kAscii] = kComplete;
    next[kComplete][kLead2] = kNeed1;
    next[kComplete][kLeadE0] = kAfterE0;
    next[kComplete][kLead3] = kNeed2;
    next[kComplete][kLeadED] = kAfterED;
    next[kComplete][kLeadF0] = kAfterF0;
    next[kComplete][kLead4] = kNeed3;
    next[kComplete][kLeadF4] = kAfterF4;
    for (const ByteClass continuation : {kCont80To8F, kCont90To9F, kContA0ToBF}) {
        next[kNeed1][continuation] = kComplete;
        next[kNeed2][continuation] = kNeed1;
        next[kNeed3][continuation] = kNeed2;
    }
    next[kAfterE0][kContA0ToBF] = kNeed1;
    next[kAfterED][kCont80To8F] = kNeed1;
    next[kAfterED][kCont90To9F] = kNeed1;
    next[kAfterF0][kCont90To9F] = kNeed2;
    next[kAfterF0][kContA0ToBF] = kNeed2;
    next[kAfterF4][kCont80To8F] = kNeed2;
    return next;
}

// For each byte, the next state of every state packed in one word: state
// s is held as the bit offset 6 s, and its successor is the six bits found
// there. A step is then a shift and a mask, whose input does not wait on a
// table read that depends on the state.
constexpr unsigned kBitsPerState = 6;

constexpr std::array<std::uint64_t, 256> MakeRows() {
    const std::array<std::uint8_t, 256> classes = MakeClasses();
    const Transitions next = MakeTransitions();
    std::array<std::uint64_t, 256> rows{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        for (unsigned state = 0; state < kStateCount; ++state) {
            const std::uint64_t successor = next[state][classes[byte]] * kBitsPerState;
            rows[byte] |= successor << (state * kBitsPerState);
        }
    }
    return rows;
}

constexpr std::array<std::uint64_t, 256> kRows = MakeRows();
constexpr std::uint64_t kCompleteBits = kComplete * kBitsPerState;
constexpr std::uint64_t kMalformedBits = kMalformed * kBitsPerState;

bool EightAsciiBytes(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

// Bytes that go through the state machine before the next look for ASCII;
// the malformed state, which no byte leaves, is checked after each step.
constexpr std::size_t kStep = 8;

}  // namespace

bool IsValid(std::string_view bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    std::uint64_t state = kCompleteBits;
    while (at != end) {
        if (state == kCompleteBits) {
            while (end - at >= 16 && EightAsciiBytes(at) && EightAsciiBytes(at + 8)) {
                at += 16;
            }
            if (end - at >= 8 && EightAsciiBytes(at)) {
                at += 8;
                continue;
            }
        }
        const char* const stepEnd =
            end - at > static_cast<std::ptrdiff_t>(kStep) ? at + kStep : end;
        for (; at != stepEnd; ++at) {
            state = (kRows[static_cast<unsigned char>(*at)] >> state) & 63;
        }
        if (state == kMalformedBits) {
            return false;
        }
    }
    return state == kCompleteBits;
}

}  // namespace settings::utf8
