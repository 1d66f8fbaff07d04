# One place sets the warnings (and, when asked, the sanitizers) for every target.
function(jb_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(JB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(JB_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
