# `make deb`: a Debian package of the installed files. Its dependencies are
# the libraries the program links (dpkg-shlibdeps) and what it loads at run
# time that no linker sees: the Japanese fonts, libheif and Qt's image format
# plugins; and libical, which reads the family's iCalendar files.
# The package takes the files as built: `make deb` builds first, and the
# package test must not rebuild the whole tree on its way.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hiyomi)
set(CPACK_PACKAGE_VENDOR "The Hiyomi developers")
set(CPACK_PACKAGE_CONTACT "The Hiyomi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "photo calendar of one year with the Japanese public holidays")
set(CPACK_PACKAGE_DESCRIPTION
  "Hiyomi makes a calendar for one year as twelve month pages with pictures and\n\
a grid of days that follows the Japanese public holidays. The layout is edited\n\
in one settings window and kept as presets; the pages are exported as images\n\
or a PDF and printed from a print page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-noto-cjk, fonts-motoya-l-maruberi, libheif1, libical3, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)
