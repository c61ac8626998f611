/*
 * Compares a name with a wildcard pattern in a single loop, without recursion or allocation.
 */
#include "desktop/win32/wildcard.h"

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

bool SameLetter(wchar_t a, wchar_t b) {
    return a == b || ::CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

}  // namespace

bool MatchesPattern(std::wstring_view name, std::wstring_view pattern) {
    // The classic greedy match with one backtracking point for the last star.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::wstring_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || SameLetter(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            // The star stands for nothing at first.
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::wstring_view::npos) {
            // The last star takes one more character and matching resumes behind it: for "aab" and
            // "*ab", 'b' fails at index 1, and the retry from there succeeds.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == L'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace desktop::win32
