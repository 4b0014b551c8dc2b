# The Debian package: `cpack` in a build folder writes vantrel_<version>_<arch>.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number puzzle: slide rows and columns into rising sequences")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A 7 x 7 board of digits under a queue of upcoming digits. Drag a whole row\n"
  "or column, wrapping around, so that three or more neighbouring tiles rise by\n"
  "one; completed sequences explode and score, and the digits that fall in\n"
  "complete more as combos. Time Attack and Limited Turns modes, a tutorial and\n"
  "power-ups.")
set(CPACK_PACKAGE_CONTACT "The Vantrel developers <developers@vantrel.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries come from what the programs link; the data they open at run time does not
# show there: the font (through fontconfig). The music ships rendered.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
