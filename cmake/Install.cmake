# `cmake --install` lays the game out as Linux games are: the program in bin/, its assets (the
# generated ones and the hand-written language files, side by side as the game reads them) in
# share/zelvane/, and the desktop entry, icons, AppStream metadata and man page where desktops,
# software centres and man look for them. The program finds share/zelvane from its own place.

# Where the README's screenshots are published, for the metadata software centres show; a
# packager points these at the project's real pages.
set(ZELVANE_HOMEPAGE "https://zelvane.org/" CACHE STRING "Home page named in the AppStream metadata")
set(ZELVANE_SCREENSHOT_URL "${ZELVANE_HOMEPAGE}screenshots/" CACHE STRING
    "Base URL of docs/screenshots/*.png, named in the AppStream metadata")
set(ZELVANE_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version's release (YYYY-MM-DD)")
set(ZELVANE_MAN_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}/zelvane")

set(_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${_packaging}/zelvane.desktop.in ${_generated}/${ZELVANE_APP_ID}.desktop @ONLY)
configure_file(${_packaging}/zelvane.metainfo.xml.in ${_generated}/${ZELVANE_APP_ID}.metainfo.xml @ONLY)
configure_file(${_packaging}/zelvane.6.in ${_generated}/zelvane.6 @ONLY)

install(TARGETS zelvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ ${CMAKE_SOURCE_DIR}/Resources/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvane
        PATTERN ".*" EXCLUDE)
install(FILES ${_generated}/${ZELVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_generated}/${ZELVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${_generated}/zelvane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
