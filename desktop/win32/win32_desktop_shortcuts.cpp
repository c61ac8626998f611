// The Windows desktop's keyboard shortcuts: hot keys, and a report file
// for Setup in the user's local application data.
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "desktop/win32/hot_keys.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_desktop.h"

namespace desktop::win32 {

namespace {

std::filesystem::path ReportFile() {
    PWSTR folder = nullptr;
    std::filesystem::path path;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) {
        path = std::filesystem::path(folder) / L"Clipmaven" / L"shortcuts";
    }
    ::CoTaskMemFree(folder);
    return path;
}

}  // namespace

ui::ShortcutRoad Win32Desktop::GlobalShortcutRoad() {
    return ui::ShortcutRoad::Grab;
}

ui::ShortcutGrab Win32Desktop::GrabShortcut(ui::ShortcutAction action,
                                            const ui::Shortcut& shortcut) {
    if (!hotKeys_) {
        hotKeys_ = std::make_unique<HotKeys>();
        hotKeys_->OnPressed(shortcutPressed_);
    }
    return hotKeys_->Register(action, shortcut);
}

void Win32Desktop::ReleaseShortcut(ui::ShortcutAction action) {
    if (hotKeys_) {
        hotKeys_->Unregister(action);
    }
}

void Win32Desktop::OnShortcut(std::function<void(ui::ShortcutAction)> pressed) {
    shortcutPressed_ = std::move(pressed);
    if (hotKeys_) {
        hotKeys_->OnPressed(shortcutPressed_);
    }
}

// Written whole under another name first, then put in place.
void Win32Desktop::WriteShortcutReport(const std::string& text) {
    const std::filesystem::path file = ReportFile();
    if (file.empty()) {
        return;
    }
    std::error_code error;
    if (text.empty()) {
        std::filesystem::remove(file, error);
        return;
    }
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += L".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
}

std::string Win32Desktop::ShortcutReportFolder() {
    const std::filesystem::path file = ReportFile();
    return file.empty() ? std::string() : Narrow(file.parent_path().wstring());
}

std::string Win32Desktop::ReadShortcutReport() {
    const std::filesystem::path file = ReportFile();
    std::ifstream in(file, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

}  // namespace desktop::win32
