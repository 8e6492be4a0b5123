# The Windows packages, made by `cpack` from the install rules: a zip of the portable folder and an NSIS
# installer (64-bit, as the program is), both named Velorina-VERSION-win64.
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME Velorina)
set(CPACK_PACKAGE_VENDOR "the Velorina authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME Velorina-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velorina)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velorina)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The values below reach the NSIS script as they are written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_per_generator.cmake)

# Debian's Wine runs 64-bit programs only, and so do the classrooms' Windows: the installer is one too, and
# installs into the 64-bit Program Files.
# The uninstaller is signed as makensis makes it, before it goes into the installer (see scripts/windows/sign.sh).
set(CPACK_NSIS_DEFINES "Unicode true\n  Target amd64-unicode
  !uninstfinalize 'bash \"${PROJECT_SOURCE_DIR}/scripts/windows/sign.sh\" \"%1\"' = 0")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Velorina)
set(CPACK_NSIS_DISPLAY_NAME Velorina)
set(CPACK_NSIS_MUI_ICON ${VELORINA_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${VELORINA_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME velorina.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")

# The Start-menu entry, with a description in both languages; removed again by the uninstaller, which also
# takes away the publisher's registry key that the installer's own key sits under, once that is empty.
set(windows_lnk "$SMPROGRAMS\\$STARTMENU_FOLDER\\Velorina.lnk")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
  "  CreateShortCut \"${windows_lnk}\" \"$INSTDIR\\velorina.exe\" \"\" \"$INSTDIR\\velorina.exe\" 0 SW_SHOWNORMAL \"\" \"${PROJECT_DESCRIPTION} (Day and night through the year)\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA
  "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Velorina.lnk\"\n  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
include(CPack)
