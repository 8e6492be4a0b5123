# What the Windows folder holds, for the zip and the installer alike: the program, the Qt and MinGW runtime
# DLLs it loads and no others, Qt's Windows platform and style plugins, Qt's Italian texts, the licences and a
# short LEGGIMI. Everything sits in one folder that runs wherever it is unpacked.
set(windows_texts ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS velorina RUNTIME DESTINATION .)
# Signed once it is stripped, when the environment names a certificate; else left as it is.
install(CODE "execute_process(COMMAND bash \"${PROJECT_SOURCE_DIR}/scripts/windows/sign.sh\"
                                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/velorina.exe\"
                              COMMAND_ERROR_IS_FATAL ANY)")

# Qt looks for its plugins and translations where qt.conf beside the program says, never where Qt was built.
install(FILES ${windows_texts}/qt.conf DESTINATION .)
set(windows_plugins
  ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms/qwindows.dll
  ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/styles/qwindowsvistastyle.dll)
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms/qwindows.dll DESTINATION plugins/platforms)
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION plugins/styles)

# Qt's texts (dialogue buttons, a scroll bar's menu) are the same files on every system: the host's serve.
find_file(VELORINA_QTBASE_IT qtbase_it.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${VELORINA_QTBASE_IT} DESTINATION translations)

# The notice names the Debian source that the cross-built Qt came from, as its build recorded it.
file(GLOB windows_qt_dsc ${QT6_INSTALL_PREFIX}/qt6-base_*.dsc)
if(NOT windows_qt_dsc)
  message(FATAL_ERROR "${QT6_INSTALL_PREFIX} has no record of its source; build it with scripts/windows/qt.sh")
endif()
file(STRINGS ${windows_qt_dsc} VELORINA_QT_SOURCE_VERSION REGEX "^Version: ")
string(REPLACE "Version: " "" VELORINA_QT_SOURCE_VERSION "${VELORINA_QT_SOURCE_VERSION}")
set(VELORINA_QT_VERSION ${Qt6_VERSION})
# Windows' own line ends, for Notepad of every age.
set(windows_staged ${PROJECT_BINARY_DIR}/windows-texts)
configure_file(${windows_texts}/LEGGIMI.txt.in ${windows_staged}/LEGGIMI.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${windows_texts}/Qt-LGPL.txt.in ${windows_staged}/Qt-LGPL.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_staged}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(FILES ${windows_staged}/LEGGIMI.txt ${windows_staged}/LICENSE.txt DESTINATION .)
install(FILES ${windows_staged}/Qt-LGPL.txt DESTINATION licenses)
install(FILES ${QT6_INSTALL_PREFIX}/licenses/LGPL-3.0-only.txt ${QT6_INSTALL_PREFIX}/licenses/GPL-3.0-only.txt
        DESTINATION licenses)
install(FILES ${QT6_INSTALL_PREFIX}/licenses/debian-copyright DESTINATION licenses RENAME qt6-base-copyright.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses RENAME gcc-runtime-copyright.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses RENAME mingw-w64-copyright.txt)

# The DLLs: those that the program and its two plugins import, found in Qt's folder or the compiler's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE windows_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE windows_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(windows_compiler_dlls ${windows_libstdcxx} DIRECTORY)
get_filename_component(windows_pthread_dlls ${windows_winpthread} REALPATH)
get_filename_component(windows_pthread_dlls ${windows_pthread_dlls} DIRECTORY)
install(CODE "
  set(VELORINA_OBJDUMP \"${CMAKE_OBJDUMP}\")
  set(VELORINA_STRIP \"${CMAKE_STRIP}\")
  set(VELORINA_MODULES \"$<TARGET_FILE:velorina>\" ${windows_plugins})
  set(VELORINA_DLL_FOLDERS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}\" \"${windows_compiler_dlls}\" \"${windows_pthread_dlls}\")
  include(\"${windows_texts}/runtime_dlls.cmake\")")
