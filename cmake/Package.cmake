# The Debian package, made by CPack from the install rules (scripts/package runs it). Its
# run-time dependencies are read off the shared libraries the program links (dpkg-shlibdeps), so
# they follow whatever SDL2 and friends the building machine has.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zelvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelvane developers")
set(CPACK_PACKAGE_CONTACT "The Zelvane developers <games@zelvane.org>" CACHE STRING "Maintainer of the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twin-stick arcade shooter with endless waves and bosses")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "You fly a small ship inside a square arena larger than the screen while waves of enemies\n"
  "come without end: flocks, elite ships, formations, turrets and bosses. Play with keyboard\n"
  "and mouse, a gamepad or a touch screen; progress is saved between games.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The labels' fonts are found through fontconfig at run time, not linked, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
