#pragma once

#include <string>
#include <string_view>

#include "desktop/win32/win32_api.h"

namespace win32_test {

// A fresh folder in the temporary folder, removed with everything in it
// (read-only files too) when the object goes. Paths are UTF-8.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const;

    // Writes a file with these bytes and attributes (FILE_ATTRIBUTE_*).
    std::string AddFile(std::string_view name, std::string_view bytes = "text",
                        DWORD attributes = FILE_ATTRIBUTE_NORMAL) const;
    std::string AddFolder(std::string_view name, DWORD attributes = 0) const;

private:
    std::string path_;
};

}  // namespace win32_test
