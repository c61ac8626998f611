#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ui {

// The notification-icon record in its first, 88-byte form: six 32-bit fields
// and a 64-byte tip in the system's 8-bit code page.
struct NotifyIconData {
    std::uint32_t cbSize = 0;
    std::uint32_t hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::uint32_t hIcon = 0;
    std::array<char, 64> szTip{};

    // The tip up to its first character 0.
    std::string_view Tip() const {
        const void* end = std::memchr(szTip.data(), 0, szTip.size());
        const std::size_t length =
            end ? static_cast<std::size_t>(static_cast<const char*>(end) - szTip.data())
                : szTip.size();
        return {szTip.data(), length};
    }
};
static_assert(sizeof(NotifyIconData) == 88, "the record keeps its 88-byte layout");

inline constexpr std::uint32_t kNotifyIconRecordSize = 88;
inline constexpr std::uint32_t kNifMessage = 1;
inline constexpr std::uint32_t kNifIcon = 2;
inline constexpr std::uint32_t kNifTip = 4;
inline constexpr std::uint32_t kNimAdd = 0;
inline constexpr std::uint32_t kNimModify = 1;
inline constexpr std::uint32_t kNimDelete = 2;

// Mouse message numbers that reach the icon's owner window.
inline constexpr int kMouseMove = 512;
inline constexpr int kLeftButtonDown = 513;
inline constexpr int kLeftButtonUp = 514;
inline constexpr int kLeftButtonDoubleClick = 515;
inline constexpr int kRightButtonDown = 516;
inline constexpr int kRightButtonUp = 517;
inline constexpr int kRightButtonDoubleClick = 518;
inline constexpr int kMiddleButtonDown = 519;

}  // namespace ui
