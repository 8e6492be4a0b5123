# The Windows program's icon, made of the moon's own drawings at each size (never one scaled from another),
# and its resource script, which names the icon and the manifest with the project's version. The 256-pixel moon
# is for Windows alone (Explorer's large icons, the Start menu's tiles). Sets VELORINA_WINDOWS_ICON and
# VELORINA_WINDOWS_RC for the program and the installer.
find_program(VELORINA_CONVERT NAMES convert REQUIRED)
set(windows_resources ${CMAKE_CURRENT_LIST_DIR})
set(VELORINA_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows-resources/velorina.ico)
set(VELORINA_WINDOWS_MANIFEST ${PROJECT_BINARY_DIR}/windows-resources/velorina.manifest)
set(VELORINA_WINDOWS_RC ${PROJECT_BINARY_DIR}/windows-resources/velorina.rc)

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/windows-resources)
set(windows_moons)
foreach(size 16 32 48 64 128 256)
  list(APPEND windows_moons ${PROJECT_SOURCE_DIR}/resources/moon-${size}.xpm)
endforeach()
execute_process(COMMAND ${VELORINA_CONVERT} ${windows_moons} -strip ${VELORINA_WINDOWS_ICON}
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${windows_moons})
configure_file(${windows_resources}/velorina.manifest.in ${VELORINA_WINDOWS_MANIFEST} @ONLY)
configure_file(${windows_resources}/velorina.rc.in ${VELORINA_WINDOWS_RC} @ONLY)
