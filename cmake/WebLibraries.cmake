# The web build's libraries and assets: SDL2, its image, mixer and font libraries, freetype,
# libmpg123 and zlib from the prefix scripts/web-build-libs fills (linked by path: emscripten's
# -l flags would switch to its ports, which download), and the assets from the native generator.
set(ZELVANE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web")
set(ZELVANE_ASSETGEN "${CMAKE_SOURCE_DIR}/build/release/tools/assetgen/zelvane_assetgen" CACHE FILEPATH
    "The native asset generator")

foreach(lib z freetype mpg123 SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT EXISTS "${ZELVANE_WEB_PREFIX}/lib/lib${lib}.a")
    message(FATAL_ERROR "${ZELVANE_WEB_PREFIX}/lib/lib${lib}.a is missing: run scripts/web-build-libs")
  endif()
endforeach()

add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ZELVANE_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${ZELVANE_WEB_PREFIX}/lib/libz.a")

# Same name as the desktop's pkg-config target, so the backend's CMake file serves both.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ZELVANE_WEB_PREFIX}/include/SDL2;${ZELVANE_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES
    "${ZELVANE_WEB_PREFIX}/lib/libSDL2_ttf.a;${ZELVANE_WEB_PREFIX}/lib/libfreetype.a;${ZELVANE_WEB_PREFIX}/lib/libSDL2_mixer.a;${ZELVANE_WEB_PREFIX}/lib/libmpg123.a;${ZELVANE_WEB_PREFIX}/lib/libSDL2_image.a;${ZELVANE_WEB_PREFIX}/lib/libSDL2.a;${ZELVANE_WEB_PREFIX}/lib/libz.a"
  # No fontconfig here: the backend reads the fonts shipped with the page.
  INTERFACE_COMPILE_DEFINITIONS "ZELVANE_SHIPPED_FONTS=\"/fonts\"")

if(NOT EXISTS "${ZELVANE_ASSETGEN}")
  message(FATAL_ERROR "${ZELVANE_ASSETGEN} is missing: build it natively first (scripts/web-build does)")
endif()
# The generator's web form: music and long sounds compressed for the download.
set(_stamp ${CMAKE_BINARY_DIR}/Resources/.assetgen.stamp)
add_custom_command(
  OUTPUT ${_stamp}
  COMMAND ${ZELVANE_ASSETGEN} --web ${CMAKE_BINARY_DIR}/Resources
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
  DEPENDS ${ZELVANE_ASSETGEN}
  COMMENT "Generating the web build's assets into Resources/"
  VERBATIM)
add_custom_target(zelvane_assets ALL DEPENDS ${_stamp})
set(ZELVANE_RESOURCES_DIR ${CMAKE_BINARY_DIR}/Resources)
