# The help page of one build, made from packaging/help/clipmaven-help.html at
# configure time. Passages that hold for one platform only stand between
# marker lines:
#   <!-- windows -->            <!-- linux -->
#   ...                         ...
#   <!-- /windows -->           <!-- /linux -->
# The page for `platform` keeps its own passages without the markers and
# drops the other platform's.
if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# Also usable from a script: cmake -DPLATFORM=... -DOUTPUT=... [-DSOURCE=...]
#   -P help_page.cmake
if(NOT CLIPMAVEN_HELP_SOURCE)
    set(CLIPMAVEN_HELP_SOURCE ${CMAKE_CURRENT_LIST_DIR}/clipmaven-help.html)
endif()
set(CLIPMAVEN_HELP_PLATFORMS linux windows)

function(clipmaven_help_page platform output)
    if(NOT platform IN_LIST CLIPMAVEN_HELP_PLATFORMS)
        message(FATAL_ERROR "No help page for the platform ${platform}")
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CLIPMAVEN_HELP_SOURCE})
    endif()
    file(READ ${CLIPMAVEN_HELP_SOURCE} page)
    # A line break before the first line, so that every marker line has one
    # on both sides.
    set(page "\n${page}")
    foreach(other IN LISTS CLIPMAVEN_HELP_PLATFORMS)
        if(other STREQUAL platform)
            _clipmaven_drop_lines(page "\n<!-- ${other} -->\n")
            _clipmaven_drop_lines(page "\n<!-- /${other} -->\n")
        else()
            _clipmaven_drop_passages(page "\n<!-- ${other} -->\n" "\n<!-- /${other} -->\n")
        endif()
    endforeach()
    if(page MATCHES "<!-- /?[a-z]+ -->")
        message(FATAL_ERROR "${CLIPMAVEN_HELP_SOURCE}: a marker of no known platform, "
                            "or one not on a line of its own: ${CMAKE_MATCH_0}")
    endif()
    string(SUBSTRING "${page}" 1 -1 page)
    # Written only when it changes, so that what depends on it is not rebuilt
    # at every configure.
    set(old "")
    if(EXISTS ${output})
        file(READ ${output} old)
    endif()
    if(NOT old STREQUAL page)
        file(WRITE ${output} "${page}")
    endif()
endfunction()

# Replaces each `line` (a marker line with the line breaks around it) by one
# line break, also where two such lines follow each other.
function(_clipmaven_drop_lines variable line)
    set(text "${${variable}}")
    while(TRUE)
        string(REPLACE "${line}" "\n" shorter "${text}")
        if(shorter STREQUAL text)
            break()
        endif()
        set(text "${shorter}")
    endwhile()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Replaces every passage from `open` to `close`, the markers included, by one
# line break.
function(_clipmaven_drop_passages variable open close)
    set(text "${${variable}}")
    string(LENGTH "${close}" close_length)
    while(TRUE)
        string(FIND "${text}" "${open}" start)
        if(start EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${text}" ${start} -1 rest)
        string(FIND "${rest}" "${close}" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "${CLIPMAVEN_HELP_SOURCE}: ${open} without ${close}")
        endif()
        math(EXPR after "${end} + ${close_length}")
        string(SUBSTRING "${text}" 0 ${start} before)
        string(SUBSTRING "${rest}" ${after} -1 rest)
        set(text "${before}\n${rest}")
    endwhile()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(SOURCE)
        set(CLIPMAVEN_HELP_SOURCE ${SOURCE})
    endif()
    clipmaven_help_page(${PLATFORM} ${OUTPUT})
endif()
