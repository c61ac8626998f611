/*
 * Turns the platform's notifications about a folder into calls of a function on the thread that
 * made the watch. A second thread waits for changes and posts a message to a message-only window,
 * whose procedure makes the call, so the creating thread must run a message loop. If a step of the
 * setup fails, no thread is started and the watch stays idle. The watch must also be dropped on
 * the creating thread, since no other thread can destroy its window.
 */
#include "desktop/win32/folder_watch.h"

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

constexpr wchar_t kClassName[] = L"Clipmaven.FolderWatch";
constexpr UINT kFolderChanged = WM_APP + 2;
constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

// The static is initialized by the first call alone; later calls ignore their argument and find
// the class registered.
void RegisterClassOnce(WNDPROC procedure) {
    static const ATOM atom = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassExW(&windowClass);
    }();
    (void)atom;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder itself, or its nearest existing parent; empty when none exists.
std::wstring NearestExistingFolder(std::wstring folder) {
    // With C:\a present but not its subfolders, "C:\a\b\c" is cut to "C:\a\b" and then to "C:\a".
    // A name with no separator left ends the search.
    while (!folder.empty() && !IsFolder(folder)) {
        const std::size_t separator = folder.find_last_of(L"\\/");
        if (separator == std::wstring::npos) {
            return {};
        }
        folder.resize(separator);
    }
    return folder;
}

}  // namespace

FolderWatch::FolderWatch(const std::string& folder, std::function<void()> changed)
    : changed_(std::move(changed)) {
    const std::wstring wanted = Widen(folder);
    const std::wstring watched = NearestExistingFolder(wanted);
    if (watched.empty()) {
        return;
    }
    // A shortened path means that the wanted folder is missing, so the subfolders are included for
    // files that appear in it later.
    const BOOL wholeTree = watched != wanted;
    stop_.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop_.Valid()) {
        return;
    }
    change_ = ::FindFirstChangeNotificationW(watched.c_str(), wholeTree, kChanges);
    if (change_ == INVALID_HANDLE_VALUE) {
        return;
    }
    RegisterClassOnce(&FolderWatch::Procedure);
    window_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) {
        ::FindCloseChangeNotification(change_);
        // Watching() reads this value, and the destructor would otherwise close the handle a
        // second time.
        change_ = INVALID_HANDLE_VALUE;
        return;
    }
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Started last, because the thread reads stop_, change_ and window_ without a lock.
    waiter_ = std::thread([this] { Wait(); });
}

FolderWatch::~FolderWatch() {
    if (waiter_.joinable()) {
        ::SetEvent(stop_.Get());
        // The thread uses both the notification handle and the window, so it must have ended
        // before either is released.
        waiter_.join();
    }
    if (change_ != INVALID_HANDLE_VALUE) {
        ::FindCloseChangeNotification(change_);
    }
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }
}

// On the waiting thread: each change is passed to the window's thread, and
// the watch goes on until the watch is dropped.
void FolderWatch::Wait() {
    // The lowest signalled index is the one reported, so with the stop event first, stopping wins
    // over a change that arrives with it.
    const HANDLE handles[] = {stop_.Get(), change_};
    for (;;) {
        const DWORD woken = ::WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (woken != WAIT_OBJECT_0 + 1) {
            return;
        }
        ::PostMessageW(window_, kFolderChanged, 0, 0);
        // The handle has to be armed again after a change, or the next wait would not report a new
        // one.
        if (!::FindNextChangeNotification(change_)) {
            return;
        }
    }
}

LRESULT CALLBACK FolderWatch::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFolderChanged) {
        auto* self = reinterpret_cast<FolderWatch*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && self->changed_) {
            self->changed_();
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace desktop::win32
