#pragma once

// The Windows API as the desktop layer uses it: the wide (UTF-16) calls, no
// min/max macros. The build defines UNICODE and the target version.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>
