#pragma once

#include <string>
#include <vector>

namespace ui {

// A folder opened once for the temporary-folder clean-up. Its files are
// listed and deleted through the open folder itself, by name, so that a
// folder of its path renamed or replaced by a link afterwards changes
// nothing: only entries of the folder that was opened are ever touched.
class CleanableFolder {
public:
    virtual ~CleanableFolder() = default;

    // The path the folder was opened by.
    virtual const std::string& Path() const = 0;
    // The names of its files that match a pattern such as "*.tmp": regular,
    // not hidden, not links; by name.
    virtual std::vector<std::string> MatchingFiles(const std::string& pattern) = 0;
    // Whether MatchingFiles would list any file; a desktop may answer at the
    // first one, without listing a large folder to its end.
    virtual bool HasMatchingFile(const std::string& pattern) {
        return !MatchingFiles(pattern).empty();
    }
    // Deletes one of its files by name; refuses (false) a name with a
    // separator, and a file that is read-only, in use, not the user's, or not
    // a regular file.
    virtual bool RemoveFile(const std::string& name) = 0;
    // Deletes several of its files by name, each as RemoveFile does; result i
    // tells whether names[i] was deleted. The names are independent of each
    // other: a desktop may delete them in any order, or several at once; this
    // one takes them one by one in the order given.
    virtual std::vector<bool> RemoveFiles(const std::vector<std::string>& names) {
        std::vector<bool> removed;
        removed.reserve(names.size());
        for (const std::string& name : names) {
            removed.push_back(RemoveFile(name));
        }
        return removed;
    }
};

}  // namespace ui
