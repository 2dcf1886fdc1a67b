# Warnings as errors everywhere; sanitizers on our own targets when asked, and the libFuzzer
# coverage instrumentation in the fuzz build.
function(zelvane_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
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
