#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/win32/win32_api.h"

namespace win32_test {

// The path of a file in the folder of the running test program, where the
// build puts the programs too.
std::wstring BesideThisTest(const wchar_t* name);

// The activation context that the system makes from a program's manifest
// (resource 1): what the loader applies when the program starts.
class ProgramContext {
public:
    explicit ProgramContext(const std::wstring& program);
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;
    ~ProgramContext();

    bool Valid() const { return context_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return context_; }

    // A windowsSettings value; none when the manifest has none.
    std::optional<std::wstring> Setting(const wchar_t* space, const wchar_t* name) const;
    // The supportedOS ids; none when the system cannot tell.
    std::vector<GUID> SupportedSystems() const;

private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

}  // namespace win32_test
