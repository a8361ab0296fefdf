# Helpers shared by every folder's CMakeLists.

# Precompiled headers: the standard library, JSON and GoogleTest headers are parsed once per target
# instead of once per source file (a third of a test file's compile time). Only headers from outside
# the project go in, so a change to our own headers rebuilds no more than before. Switch off to check
# that every file still includes what it uses.
option(DOLLCLUB_PCH "Precompile the standard, JSON and test framework headers" ON)
set(DOLLCLUB_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <sstream> <string> <string_view> <unordered_map> <utility> <variant>
  <vector>)

# GCC 12 reports std::string's own copies as out of bounds (-Warray-bounds, -Wstringop-*; fixed in GCC 13) once
# the library headers come from a precompiled header, where they lose their system-header quiet.
# The sanitizer build still checks every access at run time.
if(DOLLCLUB_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(dollclub_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

# Precompiles the standard headers for TARGET, plus the EXTRA ones listed.
function(dollclub_precompile target)
  if(DOLLCLUB_PCH)
    target_precompile_headers(${target} PRIVATE ${DOLLCLUB_PCH_STD} ${ARGN})
  endif()
endfunction()

# Our own code: C++20, warnings on, includes rooted at src/ ("platform/scene/GameObject.h").
function(dollclub_target_defaults target)
  target_link_libraries(${target} PRIVATE dollclub_warnings)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A static library made of every .cpp below the listed folders (relative to the caller).
function(dollclub_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS;PRECOMPILE" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  dollclub_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  dollclub_precompile(${name} ${ARG_PRECOMPILE})
endfunction()

# A GoogleTest program made of every .cpp below the listed folders of tests/.
function(dollclub_test name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  dollclub_target_defaults(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  dollclub_precompile(${name} <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)
  # The game code a test calls is built optimised in its library; the test's own code (assertion
  # macros, fixtures) gains nothing from -O2 but a sixth more compile time.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}." PROPERTIES ENVIRONMENT "DOLLCLUB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# True in OUT when any .cpp lies below the listed folders.
function(dollclub_has_sources OUT)
  set(result FALSE)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(found)
      set(result TRUE)
    endif()
  endforeach()
  set(${OUT} ${result} PARENT_SCOPE)
endfunction()
