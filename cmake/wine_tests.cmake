# Tests of Windows executables under Wine. Every ctest run makes a fresh
# prefix in the build tree first (fixture "wine_prefix") and removes it at
# the end, so no test sees what an earlier run left behind.

# Cache variables, so that tests in any folder of the tree can use them.
set(CLIPMAVEN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE INTERNAL "")
# No debug output, and no menu entries on the host for Start-menu shortcuts
# made in the prefix (wine_prefix.cmake sets the same for wineboot).
set(CLIPMAVEN_WINE_ENVIRONMENT "WINEDEBUG=-all" "WINEDLLOVERRIDES=winemenubuilder.exe=d"
    CACHE INTERNAL "")

# Tests named by ctest are global, but `if(TEST)` sees only the current
# folder's: a global property remembers that the fixture exists.
function(clipmaven_wine_prefix_fixture)
    get_property(made GLOBAL PROPERTY CLIPMAVEN_WINE_PREFIX_FIXTURE)
    if(made)
        return()
    endif()
    set_property(GLOBAL PROPERTY CLIPMAVEN_WINE_PREFIX_FIXTURE ON)
    foreach(action create remove)
        add_test(NAME wine.prefix.${action}
                 COMMAND ${CMAKE_COMMAND} -DWINE=${CMAKE_CROSSCOMPILING_EMULATOR}
                         -DPREFIX=${CLIPMAVEN_WINE_PREFIX} -DACTION=${action}
                         -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine_prefix.cmake)
    endforeach()
    clipmaven_test_timeout(create_timeout 180)
    clipmaven_test_timeout(remove_timeout 60)
    set_tests_properties(wine.prefix.create PROPERTIES FIXTURES_SETUP wine_prefix
                         TIMEOUT ${create_timeout})
    set_tests_properties(wine.prefix.remove PROPERTIES FIXTURES_CLEANUP wine_prefix
                         TIMEOUT ${remove_timeout})
endfunction()

# Runs the named tests of the current folder in the fixture's prefix, with
# Wine's settings above. Other variables may be appended to the ENVIRONMENT
# property afterwards.
function(clipmaven_under_wine)
    clipmaven_wine_prefix_fixture()
    set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT
                 "WINEPREFIX=${CLIPMAVEN_WINE_PREFIX}" ${CLIPMAVEN_WINE_ENVIRONMENT})
endfunction()
