# Cross-build for 64-bit Windows with Debian's mingw-w64 (POSIX thread model,
# so that std::thread and std::mutex are available). The programs and tests
# are linked statically: they need only the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CLIPMAVEN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CLIPMAVEN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CLIPMAVEN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${CLIPMAVEN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CLIPMAVEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package puts the loader outside the PATH.
find_program(CLIPMAVEN_WINE64 NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CLIPMAVEN_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CLIPMAVEN_WINE64})
endif()
