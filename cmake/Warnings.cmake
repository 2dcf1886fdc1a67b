# Warnings as errors everywhere; sanitizers on our own targets when asked.
function(zelvane_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(ZELVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
