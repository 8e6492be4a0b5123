# Run at install time, and so when a package is made: converts the icons and compresses the manual pages and
# the changelog, then installs them. Only here are ImageMagick and gzip needed; the build itself needs neither.
# Expects VELORINA_RESOURCES, VELORINA_PACKAGING, VELORINA_STAGING and the relative install directories
# VELORINA_DATADIR, VELORINA_MANDIR and VELORINA_DOCDIR.
find_program(VELORINA_CONVERT NAMES convert)
find_program(VELORINA_GZIP NAMES gzip)
if(NOT VELORINA_CONVERT OR NOT VELORINA_GZIP)
  message(FATAL_ERROR "Installing Velorina's icons and manual pages needs ImageMagick's convert and gzip")
endif()

function(velorina_run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Each size of the moon was drawn for itself, so each PNG is converted from its own XPM, never scaled from another.
# Without a date chunk the same XPM always gives the same PNG.
foreach(size 16 32 48 64 128)
  set(icon ${VELORINA_STAGING}/icons/${size}x${size}/velorina.png)
  file(MAKE_DIRECTORY ${VELORINA_STAGING}/icons/${size}x${size})
  velorina_run(${VELORINA_CONVERT} ${VELORINA_RESOURCES}/moon-${size}.xpm -strip -define png:exclude-chunks=date,time
               PNG32:${icon})
  file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${VELORINA_DATADIR}/icons/hicolor/${size}x${size}/apps
       TYPE FILE FILES ${icon})
endforeach()

# Debian keeps manual pages and changelogs compressed; -n leaves the name and time out so packages are
# reproducible. A macro, so that what it installs goes into the install manifest.
macro(velorina_install_compressed source staged destination)
  get_filename_component(velorina_folder ${staged} DIRECTORY)
  file(MAKE_DIRECTORY ${velorina_folder})
  velorina_run(${VELORINA_GZIP} -9nc ${source} OUTPUT_FILE ${staged})
  file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${destination} TYPE FILE FILES ${staged})
endmacro()

# The English manual page is the default one; the Italian one goes where man looks for an Italian reader.
velorina_install_compressed(${VELORINA_RESOURCES}/velorina.6 ${VELORINA_STAGING}/man6/velorina.6.gz
                            ${VELORINA_MANDIR}/man6)
velorina_install_compressed(${VELORINA_RESOURCES}/velorina.it.6 ${VELORINA_STAGING}/it/man6/velorina.6.gz
                            ${VELORINA_MANDIR}/it/man6)
velorina_install_compressed(${VELORINA_PACKAGING}/changelog ${VELORINA_STAGING}/changelog.gz ${VELORINA_DOCDIR})
