# The stricter warnings for Clipmaven's own C++ code. They go on the source
# files that the project's targets list, so neither GoogleTest built from
# source nor what moc, rcc and wayland-scanner write gets them (the files
# AUTOMOC and AUTORCC add are not in a target's list). CI makes them errors;
# a local build on a newer compiler only warns.
option(CLIPMAVEN_WERROR "Make warnings in Clipmaven's own code errors (CI turns it on)" OFF)
set(CLIPMAVEN_WARNINGS -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast -Wpedantic)
if(CLIPMAVEN_WERROR)
    list(APPEND CLIPMAVEN_WARNINGS -Werror)
endif()

# Gives the warnings to the C++ sources in the source tree of every target
# made in the folder and its subfolders there.
function(clipmaven_warnings_in folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        clipmaven_warnings_for(${target})
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subfolder} NORMALIZE inside)
        if(inside)
            clipmaven_warnings_in(${subfolder})
        endif()
    endforeach()
endfunction()

function(clipmaven_warnings_for target)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        return()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE ours)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE generated)
        if(NOT ours OR generated OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
            continue()
        endif()
        # A file that two targets of a folder share gets the flags once.
        get_property(given SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS)
        if(NOT "-Wshadow" IN_LIST given)
            set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY
                         COMPILE_OPTIONS ${CLIPMAVEN_WARNINGS})
        endif()
    endforeach()
endfunction()
