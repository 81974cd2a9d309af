# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
# The web build maps the same target names onto the browser's stand-ins.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
if(MB_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(MB_BUILD_BENCH)
  find_package(benchmark QUIET)
endif()

if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm INTERFACE ${GLM_INCLUDE_DIRS})
endif()
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)

# Drawing and the window: GLES 3 and EGL through pkg-config, GLFW through its own package.
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
  pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
  find_package(glfw3 3.3 REQUIRED)
endif()

# stb headers warn under -Wextra: a system include folder keeps them quiet. Each *_IMPLEMENTATION
# is compiled once in our own sources; libstb itself is not linked.
if(NOT TARGET mb_stb)
  add_library(mb_stb INTERFACE)
  target_include_directories(mb_stb SYSTEM INTERFACE /usr/include/stb)
endif()

# Sound: OpenAL Soft (the web build's is emscripten's own: WebDependencies.cmake).
if(NOT TARGET mb_openal)
  add_library(mb_openal INTERFACE)
  find_package(OpenAL REQUIRED)
  target_link_libraries(mb_openal INTERFACE ${OPENAL_LIBRARY})
endif()
