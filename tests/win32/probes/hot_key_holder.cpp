// Another program that holds a hot key: registers Ctrl+Alt and the letter
// given (default V) for the whole session, writes "registered" to the file
// named by its first argument, and holds the key until it is ended.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return 2;
    }
    const UINT key = argc > 2 ? static_cast<UINT>(argv[2][0]) : 'V';
    if (!::RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, key)) {
        return 1;
    }
    if (FILE* out = ::_wfopen(argv[1], L"w")) {
        std::fputs("registered\n", out);
        std::fclose(out);
    }
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    }
    return 0;
}
