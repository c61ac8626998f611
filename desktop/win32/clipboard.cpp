#include "desktop/win32/clipboard.h"

#include <cstring>
#include <string>

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kRetryMilliseconds = 10;

// The clipboard open for the lifetime of the object.
class OpenClipboard {
public:
    explicit OpenClipboard(HWND owner) {
        for (int attempt = 0; attempt < kOpenAttempts && !open_; ++attempt) {
            open_ = ::OpenClipboard(owner) != FALSE;
            if (!open_) {
                ::Sleep(kRetryMilliseconds);
            }
        }
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    ~OpenClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

// The text in movable global memory, as the clipboard takes it.
HGLOBAL GlobalText(const std::wstring& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return nullptr;
    }
    void* data = ::GlobalLock(memory);
    if (data == nullptr) {
        ::GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(data, text.c_str(), bytes);
    ::GlobalUnlock(memory);
    return memory;
}

}  // namespace

bool EmptyClipboard(HWND owner) {
    const OpenClipboard clipboard(owner);
    return clipboard.IsOpen() && ::EmptyClipboard() != FALSE;
}

bool SetClipboardText(HWND owner, std::string_view text) {
    const std::wstring wide = Widen(text);
    const OpenClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !::EmptyClipboard()) {
        return false;
    }
    HGLOBAL memory = GlobalText(wide);
    if (memory == nullptr) {
        return false;
    }
    if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        ::GlobalFree(memory);
        return false;
    }
    // The clipboard owns the memory now.
    return true;
}

}  // namespace desktop::win32
