# Helpers shared by every module, test and benchmark folder.

# The platform being built: "desktop" (Linux, GLFW, EGL) or "web" (Emscripten, WebGL 2). Where the
# two differ, a module keeps each side's files in a subfolder named after the platform; mb_library
# adds the one for this build.
if(EMSCRIPTEN)
  set(MB_PLATFORM web)
else()
  set(MB_PLATFORM desktop)
endif()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt.
function(mb_add_module_folders dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# mb_library(NAME SOURCES ... DEPS ...): a module library; includes are rooted at the repository,
# so code includes "engine/core/GameObject.hpp".
function(mb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  file(GLOB platform_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${MB_PLATFORM}/*.cpp)
  list(APPEND ARG_SOURCES ${platform_sources})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# mb_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, each case registered with ctest.
function(mb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} mb_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(EMSCRIPTEN)
    # Under node, with the machine's own files (assets, font, temporary folders).
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# mb_bench(NAME SOURCES ... DEPS ...): one Google Benchmark executable.
function(mb_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
