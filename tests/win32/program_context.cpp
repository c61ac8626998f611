/*
 * Has the system build an activation context from a program's manifest and asks it what the
 * manifest says. The constructor makes the context from the program's path, both queries pass its
 * handle on, and the destructor releases it. When the context cannot be made the handle stays
 * invalid, so callers check Valid before they query.
 */
#include "program_context.h"

#include <array>
#include <cstring>

namespace win32_test {

std::wstring BesideThisTest(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    // The backslash is kept: C:\out\tests.exe and mavconf.exe give C:\out\mavconf.exe.
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

ProgramContext::ProgramContext(const std::wstring& program) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // Without this flag the system ignores lpResourceName.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    context_ = ::CreateActCtxW(&request);
}

ProgramContext::~ProgramContext() {
    if (Valid()) {
        ::ReleaseActCtx(context_);
    }
}

std::optional<std::wstring> ProgramContext::Setting(const wchar_t* space,
                                                    const wchar_t* name) const {
    std::array<wchar_t, 256> value{};
    SIZE_T written = 0;
    // A value that does not fit in 256 characters, its null included, also ends up as none.
    if (!::QueryActCtxSettingsW(0, context_, space, name, value.data(), value.size(), &written)) {
        return std::nullopt;
    }
    return std::wstring(value.data());
}

// The record is a count followed by the elements, each an id and a type;
// systems since Windows 10 1903 (and Wine) add a 64-bit "highest version
// tested" to each element, which also aligns the elements on 8 bytes. The
// length written tells the two apart.
std::vector<GUID> ProgramContext::SupportedSystems() const {
    std::vector<BYTE> buffer(4096);
    SIZE_T written = 0;
    if (!::QueryActCtxW(0, context_, nullptr, CompatibilityInformationInActivationContext,
                        buffer.data(), buffer.size(), &written)) {
        return {};
    }
    DWORD count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    constexpr std::size_t kElement = sizeof(GUID) + sizeof(DWORD);
    constexpr std::size_t kLongElement = kElement + 4 + sizeof(ULONGLONG);
    // An element takes 16 + 4 = 20 bytes, or 20 + 4 + 8 = 32 in the long form. Two elements thus
    // give 4 + 40 = 44 or 8 + 64 = 72 bytes; a length that fits neither form is refused.
    const bool longElements = written == 8 + count * kLongElement;
    if (!longElements && written != sizeof count + count * kElement) {
        return {};
    }
    const std::size_t first = longElements ? 8 : sizeof count;
    const std::size_t step = longElements ? kLongElement : kElement;
    std::vector<GUID> systems;
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* element = buffer.data() + first + i * step;
        GUID id;
        DWORD type = 0;
        std::memcpy(&id, element, sizeof id);
        std::memcpy(&type, element + sizeof id, sizeof type);
        if (type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
            systems.push_back(id);
        }
    }
    return systems;
}

}  // namespace win32_test
