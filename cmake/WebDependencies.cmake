# The web build's libraries (Debian's emscripten, offline). Each desktop library's target name is
# defined here for its browser counterpart, so a module folder names one dependency for both
# platforms: the headers of the Debian packages, SQLite compiled from its amalgamation (fetched by
# scripts/install-deps.sh), and link flags for what the browser itself provides.

# Emscripten's own prebuilt system libraries are all there is: its ports would download.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The Debian header-only libraries, without putting all of /usr/include on the search path (its C
# library headers would shadow Emscripten's).
set(MB_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${MB_WEB_INCLUDE})
foreach(header_dir nlohmann glm)
  if(NOT EXISTS ${MB_WEB_INCLUDE}/${header_dir})
    file(CREATE_LINK /usr/include/${header_dir} ${MB_WEB_INCLUDE}/${header_dir} SYMBOLIC)
  endif()
endforeach()

function(mb_web_stand_in name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LINK_OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LINK_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${ARG_LINK_OPTIONS}")
  endif()
endfunction()

mb_web_stand_in(nlohmann_json::nlohmann_json INCLUDES ${MB_WEB_INCLUDE})
mb_web_stand_in(glm::glm INCLUDES ${MB_WEB_INCLUDE})
mb_web_stand_in(Threads::Threads)
# HTTP goes through the browser's fetch.
mb_web_stand_in(CURL::libcurl LINK_OPTIONS -sFETCH=1)
# No zlib in the browser build: request bodies go uncompressed (engine/net/Gzip.hpp).
mb_web_stand_in(ZLIB::ZLIB)
# WebGL 2 is OpenGL ES 3.0; there is no EGL and no GLFW (the page's canvas and html5.h instead).
mb_web_stand_in(PkgConfig::GLESV2 LINK_OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
mb_web_stand_in(PkgConfig::EGL)
mb_web_stand_in(glfw)
# Sound: emscripten's OpenAL over Web Audio.
add_library(mb_openal INTERFACE)
target_link_options(mb_openal INTERFACE -lopenal)

# SQLite from its amalgamation, small rather than fast: saves are few and short.
set(MB_SQLITE_DIR ${PROJECT_SOURCE_DIR}/third-party/sqlite)
if(NOT EXISTS ${MB_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "SQLite's source is missing from ${MB_SQLITE_DIR}: run scripts/install-deps.sh")
endif()
add_library(mb_sqlite STATIC ${MB_SQLITE_DIR}/sqlite3.c)
target_include_directories(mb_sqlite SYSTEM PUBLIC ${MB_SQLITE_DIR})
target_compile_options(mb_sqlite PRIVATE -Os -w)
target_compile_definitions(
  mb_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED SQLITE_OMIT_SHARED_CACHE
                    SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_DEFAULT_MEMSTATUS=0
                    SQLITE_DQS=0 SQLITE_MAX_EXPR_DEPTH=0)
add_library(SQLite::SQLite3 ALIAS mb_sqlite)

if(NOT TARGET mb_stb)
  add_library(mb_stb INTERFACE)
  target_include_directories(mb_stb SYSTEM INTERFACE /usr/include/stb)
endif()

# GoogleTest compiled from Debian's source package.
if(MB_BUILD_TESTS)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(gtest_target gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${gtest_target})
      add_library(GTest::${gtest_target} ALIAS ${gtest_target})
    endif()
  endforeach()
  include(GoogleTest)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/WebPage.cmake)
