# Sanitizer builds, each in its own build folder (see the Makefile):
#   MB_SANITIZE=address,undefined  every library, test and the game (make asan)
#   MB_FUZZ=ON                     clang with libFuzzer instrumentation plus both sanitizers, and the
#                                  fuzz targets under fuzz/ (make fuzz)
set(MB_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined")
option(MB_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(MB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MB_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  set(MB_SANITIZE "address,undefined")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MB_SANITIZE)
  add_compile_options(-fsanitize=${MB_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${MB_SANITIZE})
endif()

# The sanitizer test run preloads this (see scripts/keep-libraries-loaded.c); it is not instrumented.
if(MB_SANITIZE AND NOT MB_FUZZ)
  add_library(mb_keep_libraries_loaded SHARED ${PROJECT_SOURCE_DIR}/scripts/keep-libraries-loaded.c)
  set_target_properties(mb_keep_libraries_loaded PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS ""
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endif()
