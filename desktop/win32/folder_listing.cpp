// Listing folders with FindFirstFileExW.
#include <algorithm>
#include <functional>

#include "desktop/win32/files.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/wildcard.h"
#include "desktop/win32/win32_api.h"
#include "ui/file_lists.h"

namespace desktop::win32 {

namespace {

using EntryFilter = std::function<bool(const WIN32_FIND_DATAW&)>;

// A search for "*" also returns the folder itself and its parent; if they were kept, Subfolders
// would hand them out as children.
bool IsDotEntry(const wchar_t* name) {
    return std::wstring_view(name) == L"." || std::wstring_view(name) == L"..";
}

bool IsFolder(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsHidden(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool IsSystem(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
}

// Compares by character code but without regard to case, so "a.txt" comes before "B.txt" although
// "B" has the smaller code. Names equal but for case are then compared exactly, which gives "A"
// and "a" a fixed order.
bool NameLess(const std::wstring& a, const std::wstring& b) {
    const int order = ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                             static_cast<int>(b.size()), TRUE);
    return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
}

// The names of a folder's entries that pass the filter, by name.
std::vector<std::wstring> ListFolder(const std::string& folder, const EntryFilter& keep) {
    std::vector<std::wstring> names;
    // A search for a bare "*" would read the current folder, so an empty name lists nothing.
    if (folder.empty()) {
        return names;
    }
    const std::wstring search = Widen(ui::JoinPath(folder, "*"));
    WIN32_FIND_DATAW entry;
    // FindExInfoBasic leaves the short names out of the entries; the filters here read the long
    // name and the attributes.
    HANDLE find = ::FindFirstFileExW(search.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                     nullptr, 0);
    // A missing or unreadable folder gives the same empty list as one without matches, so callers
    // cannot tell them apart.
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    // The opening call has already filled in the first entry, so the test comes after the body. An
    // error while reading on ends the loop as the last entry does, and the names found so far are
    // kept.
    do {
        if (!IsDotEntry(entry.cFileName) && keep(entry)) {
            names.emplace_back(entry.cFileName);
        }
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

std::vector<std::string> Narrowed(const std::vector<std::wstring>& names) {
    std::vector<std::string> narrow;
    narrow.reserve(names.size());
    for (const std::wstring& name : names) {
        narrow.push_back(Narrow(name));
    }
    return narrow;
}

}  // namespace

// The whole folder is listed and the pattern matched against each long name:
// the platform's own search matches the short (8.3) names too, so that
// "*.tmp" would find "notes.tmpl" through its short name NOTES~1.TMP.
std::vector<std::string> Files::MatchingFiles(const std::string& folder,
                                              const std::string& pattern) {
    // Widened once for all entries. The filter may hold it by reference because ListFolder has
    // finished with the filter before this method returns.
    const std::wstring widePattern = Widen(pattern);
    return Narrowed(ListFolder(folder, [&](const WIN32_FIND_DATAW& entry) {
        return !IsFolder(entry) && !IsHidden(entry) && !IsSystem(entry) &&
               MatchesPattern(entry.cFileName, widePattern);
    }));
}

std::vector<std::string> Files::Subfolders(const std::string& folder) {
    std::vector<std::string> paths;
    for (const std::wstring& name : ListFolder(folder, [](const WIN32_FIND_DATAW& entry) {
             return IsFolder(entry) && !IsHidden(entry);
         })) {
        // The names were sorted without their folder; the prefix they share leaves that order as
        // it is.
        paths.push_back(ui::JoinPath(folder, Narrow(name)));
    }
    return paths;
}

std::vector<std::string> Files::FileNames(const std::string& folder) {
    return Narrowed(ListFolder(folder, [](const WIN32_FIND_DATAW& entry) {
        return !IsFolder(entry) && !IsHidden(entry);
    }));
}

}  // namespace desktop::win32
