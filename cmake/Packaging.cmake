# The Debian package: `cpack -G DEB` in the build folder after building.
set(CPACK_PACKAGE_NAME verzaneur)
set(CPACK_PACKAGE_VENDOR "The Verzaneur developers")
set(CPACK_PACKAGE_CONTACT "${VERZANEUR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Verzaneur helps organic-chemistry learners read a molecule's carbon skeleton.
The skeleton is typed as a list of carbon-carbon bonds; Verzaneur checks it,
lists every branch seen from one carbon, lays the skeleton out on a square
grid, shows it as a tree of carbons and draws it with its carbon numbers.
verzaneur-cli drives the same window from the command line.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# Every dependency is worked out by dpkg-shlibdeps from the libraries the
# binaries link, none written by hand: RDKit's included (librdkit1's shlibs
# file gives "librdkit1 (>= 202209.3)", and librdkit1 brings the Boost
# libraries RDKit links itself), and libqt6svg6, whose library both programs
# link for the pictures they write and whose plugins draw the SVG icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the file dialog, the standard buttons) in the desktop's
# language: the program runs without them, in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
