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

# The installer and uninstaller are our own NSIS script (nsis/NSIS.template.in), in Italian throughout;
# cpack fills in the staged files and the names below. Debian's Wine runs 64-bit programs only, and so do the
# classrooms' Windows: the installer is one too, and installs into the 64-bit Program Files.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_NSIS_MUI_ICON ${VELORINA_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${VELORINA_WINDOWS_ICON})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_VELORINA_SIGN ${PROJECT_SOURCE_DIR}/scripts/windows/sign.sh)
include(CPack)
