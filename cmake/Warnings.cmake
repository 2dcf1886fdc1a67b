# Warnings everywhere, as errors in our own builds (ZELVANE_WERROR: the presets, ./test.sh and CI);
# a packager's plain build keeps them as warnings, so a newer compiler's new check cannot stop it.
# Sanitizers on our own targets when asked, and the libFuzzer coverage instrumentation in the
# fuzz build.
option(ZELVANE_WERROR "Treat compiler warnings as errors" OFF)

# The warning set alone, for targets with flags of their own (the asset generator).
function(zelvane_warning_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZELVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ 12 reports -Wrestrict on plain std::string concatenation once inlined at -O2/-O3
  # (a known false positive of that release); later compilers keep the check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # The classes' init(args) overloads beside the base's init() are the engine's idiom: clang's
  # -Woverloaded-virtual (in its -Wall, not in g++'s) would flag every one of them.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()

function(zelvane_target_flags target)
  zelvane_warning_flags(${target})
  if(ZELVANE_SANITIZE)
    # "undefined" leaves out float-cast-overflow: a file's 1e99 converted to an int is undefined
    # behaviour too, and exactly what damaged resources contain.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  endif()
  if(ZELVANE_FUZZ)
    # Coverage feedback in every library the fuzz targets reach; the targets link libFuzzer itself.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
