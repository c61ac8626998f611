# Makes or removes a throw-away Wine prefix:
#   cmake -DWINE=<wine64> -DPREFIX=<folder> -DACTION=create|remove -P wine_prefix.cmake
# The output goes to files, not to ctest's pipe: the Wine server and its
# helper processes outlive wineboot and would keep such a pipe open.
foreach(required WINE PREFIX ACTION)
    if(NOT ${required})
        message(FATAL_ERROR "wine_prefix.cmake needs -D${required}=...")
    endif()
endforeach()
get_filename_component(wine_folder ${WINE} DIRECTORY)
find_program(WINESERVER NAMES wineserver64 wineserver PATHS ${wine_folder} REQUIRED)
set(log ${PREFIX}.log)

function(stop_wine_server)
    # -k ends the server and its programs; -w waits until the server has
    # gone, so that nothing of the prefix outlives its removal.
    if(EXISTS ${PREFIX})
        foreach(flag -k -w)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} ${WINESERVER}
                                    ${flag}
                            INPUT_FILE /dev/null OUTPUT_FILE ${log} ERROR_FILE ${log})
        endforeach()
    endif()
endfunction()

stop_wine_server()
file(REMOVE_RECURSE ${PREFIX})
if(ACTION STREQUAL "remove")
    file(REMOVE ${log})
    return()
endif()

get_filename_component(parent ${PREFIX} DIRECTORY)
file(MAKE_DIRECTORY ${parent})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} WINEDEBUG=-all
            WINEDLLOVERRIDES=winemenubuilder.exe=d ${WINE} wineboot -i
    INPUT_FILE /dev/null OUTPUT_FILE ${log} ERROR_FILE ${log}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT IS_DIRECTORY ${PREFIX}/drive_c/windows/system32)
    file(READ ${log} output)
    message(FATAL_ERROR "wineboot failed (${result}):\n${output}")
endif()
