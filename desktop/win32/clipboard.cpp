#include "desktop/win32/clipboard.h"

#include <limits>
#include <string>
#include <utility>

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

// Movable global memory that is freed unless the clipboard takes it.
class GlobalMemory {
public:
    explicit GlobalMemory(std::size_t bytes) : memory_(::GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    ~GlobalMemory() {
        if (memory_ != nullptr) {
            ::GlobalFree(memory_);
        }
    }
    HGLOBAL Get() const { return memory_; }
    HGLOBAL Release() { return std::exchange(memory_, nullptr); }

private:
    HGLOBAL memory_;
};

// The text as UTF-16 with its terminating zero, converted straight into the
// clipboard's memory; nullptr when the memory cannot be had. The converter
// counts in int, which bounds the text.
HGLOBAL GlobalText(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    const int units = WideLength(text);
    if (!text.empty() && units == 0) {
        return nullptr;
    }
    GlobalMemory memory((static_cast<std::size_t>(units) + 1) * sizeof(wchar_t));
    auto* wide = static_cast<wchar_t*>(memory.Get() ? ::GlobalLock(memory.Get()) : nullptr);
    if (wide == nullptr) {
        return nullptr;
    }
    WidenInto(text, wide, units);
    wide[units] = L'\0';
    ::GlobalUnlock(memory.Get());
    return memory.Release();
}

}  // namespace

ui::ClipboardStatus SetClipboardText(HWND owner, std::string_view text) {
    HGLOBAL memory = GlobalText(text);
    if (memory == nullptr) {
        return ui::ClipboardStatus::TooLarge;
    }
    const OpenClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !::EmptyClipboard() ||
        ::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        ::GlobalFree(memory);
        return ui::ClipboardStatus::Refused;
    }
    // The clipboard owns the memory now.
    return ui::ClipboardStatus::Set;
}

}  // namespace desktop::win32
