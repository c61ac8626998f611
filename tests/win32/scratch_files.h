#pragma once

#include <string>
#include <string_view>

#include "desktop/win32/win32_api.h"
#include "tests/support/scratch_folder.h"

namespace win32_test {

// A scratch folder in which a test makes files and folders with the
// attributes it needs, all named by UTF-8 paths as the Win32 layer takes
// them.
class ScratchFiles {
public:
    ScratchFiles();

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const;

    // Writes a file with these bytes and attributes (FILE_ATTRIBUTE_*).
    std::string AddFile(std::string_view name, std::string_view bytes = "text",
                        DWORD attributes = FILE_ATTRIBUTE_NORMAL) const;
    std::string AddFolder(std::string_view name, DWORD attributes = 0) const;

private:
    testsupport::ScratchFolder folder_{"clipmaven-win32-"};
    std::string path_;
};

}  // namespace win32_test
