# One Debian package, velorina, made by `cpack -G DEB` from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorina)
set(CPACK_PACKAGE_VENDOR "the Velorina authors")
set(CPACK_PACKAGE_CONTACT "the Velorina authors <velorina@velorina.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program about day and night through the year")
# Debian shows the long description as it stands, so its lines stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Velorina is a small desktop program for the classroom, with an Italian user
interface. The year screen shows the year as a ring of day markers round the
Sun: pointing at a day shows its date, pressing it shades that day's night
across the window. The clock screen shows a 24-hour dial that follows the
system clock, and a disc of day and night that a scroll bar moves from winter
to summer.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Windows fonts that the screens name are matched best by Liberation's metric twins; Qt's own texts
# are in the user's language only with Qt's translations, which the program loads where it finds them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
