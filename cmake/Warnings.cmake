# One place sets the warnings (and, when asked, the sanitizers or the fuzz build's
# instrumentation, or precompiled headers) for every target.
option(JB_PCH "Precompile the standard and JSON headers in every target (CI's clang builds)" OFF)
# Line tables are all that crash reports and sanitizer stacks read; full debug info costs a
# quarter of a gcc build.
option(JB_LINE_TABLES "Debug info as line tables only (-g1), for CI's builds" OFF)
function(jb_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(JB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(JB_LINE_TABLES)
    target_compile_options(${target} PRIVATE -g1)
  endif()
  if(JB_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(JB_PCH AND NOT target STREQUAL "jb_vocabulary")
    # Only CI's clang builds use this: their PCH loads quickly, and the gcc build without it
    # still catches a missing include. Targets built with the same flags share one PCH (the
    # first of them builds it); the tests add GoogleTest to theirs. The vocabulary is headers.
    get_target_property(links ${target} LINK_LIBRARIES)
    set(group plain)
    if(JB_FUZZ AND target MATCHES "^jb_(platform|progression|app)$")
      set(group instrumented)
    endif()
    get_property(owner GLOBAL PROPERTY JB_PCH_OWNER_${group})
    if("GTest::gtest" IN_LIST links)
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h
                                <gtest/gtest.h>)
    elseif(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
      set_property(GLOBAL PROPERTY JB_PCH_OWNER_${group} ${target})
    endif()
  endif()
  if(JB_FUZZ)
    # The fuzz targets read with the engine, the save code and app; the game's own folders
    # only register their component types once at start, so they are built plain and fast.
    if(target MATCHES "^jb_(vocabulary|platform|progression|app)$")
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                             -fno-omit-frame-pointer)
    else()
      target_compile_options(${target} PRIVATE -O0 -g0)
    endif()
  endif()
endfunction()
