# Where an installation puts Clipmaven's files, relative to the install prefix
# unless absolute.
#
# Each program finds the other and the help page in its own folder (the real
# folder of its executable file), so the two programs and the help page share
# one private folder; bin/ holds relative symbolic links to the programs.

# A package's private programs belong in lib/<package>, whatever the prefix
# (not in the multiarch library folder, which is for libraries).
set(CLIPMAVEN_INSTALL_PROGRAMDIR "lib/clipmaven"
    CACHE STRING "Folder of the two programs and the help page")

# Desktops start what /etc/xdg/autostart lists at login, and look nowhere
# else for system-wide entries; an installation into a private prefix keeps
# the entry under that prefix instead.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    set(clipmaven_autostart_default "/etc/xdg/autostart")
else()
    set(clipmaven_autostart_default "${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart")
endif()
set(CLIPMAVEN_INSTALL_AUTOSTARTDIR "${clipmaven_autostart_default}"
    CACHE STRING "Folder of the entry that starts the tray program at login")

# Installs bin/<program> as a relative symbolic link to the program in its
# own folder, so that the link keeps working wherever the tree is unpacked.
function(clipmaven_install_program_link program)
    if(IS_ABSOLUTE "${CLIPMAVEN_INSTALL_PROGRAMDIR}")
        set(target "${CLIPMAVEN_INSTALL_PROGRAMDIR}/${program}")
    else()
        file(RELATIVE_PATH target "/${CMAKE_INSTALL_BINDIR}"
             "/${CLIPMAVEN_INSTALL_PROGRAMDIR}/${program}")
    endif()
    set(link "${CMAKE_CURRENT_BINARY_DIR}/program-links/${program}")
    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/program-links")
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
    install(FILES "${link}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()

# Installs `link` (a path under the install prefix) as a relative symbolic
# link to `target` (another such path), so that it works wherever the tree is
# unpacked.
function(clipmaven_install_relative_link link target)
    get_filename_component(link_folder "${link}" DIRECTORY)
    get_filename_component(link_name "${link}" NAME)
    file(RELATIVE_PATH relative "/${link_folder}" "/${target}")
    set(made "${CMAKE_CURRENT_BINARY_DIR}/relative-links/${link_name}")
    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/relative-links")
    file(CREATE_LINK "${relative}" "${made}" SYMBOLIC)
    install(FILES "${made}" DESTINATION "${link_folder}")
endfunction()
