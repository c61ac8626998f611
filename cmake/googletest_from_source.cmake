# GoogleTest for a cross-build: no GoogleTest is installed for the target, so
# it is built here from the sources that Debian's googletest package puts in
# /usr/src/googletest. Nothing is downloaded.
set(CLIPMAVEN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross-builds")
if(NOT EXISTS ${CLIPMAVEN_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${CLIPMAVEN_GOOGLETEST_SOURCE}: "
                        "install Debian's googletest package")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${CLIPMAVEN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Not our code: its warnings are not ours to fix. GoogleTest's own build
# defines the GTest:: names that find_package(GTest) gives natively.
foreach(library gtest gtest_main gmock gmock_main)
    target_compile_options(${library} PRIVATE -w)
    if(NOT TARGET GTest::${library})
        add_library(GTest::${library} ALIAS ${library})
    endif()
endforeach()
