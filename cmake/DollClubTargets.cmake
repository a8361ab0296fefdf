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

# Unity builds: a test program's files are compiled a few at a time as one unit, so the project and
# framework headers they share are parsed and their inline code generated once per batch rather than
# once per file (a test file's own code is small; its headers are most of its compile time).
option(DOLLCLUB_UNITY "Compile the test programs' sources in batches" ON)
set(DOLLCLUB_UNITY_BATCH 8 CACHE STRING "Test files per unity batch")

# The names a test file declares at file scope (its anonymous-namespace helpers: types, constants,
# functions, aliases), in OUT.
function(dollclub_file_scope_names file OUT)
  file(STRINGS ${file} lines REGEX "^[A-Za-z]")
  set(names)
  foreach(line IN LISTS lines)
    set(name "")
    if(line MATCHES "^(struct|class|enum class|enum|union) ([A-Za-z_0-9]+)")
      set(name ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using ([A-Za-z_0-9]+) =")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(TEST|TEST_F|TEST_P|INSTANTIATE_|TYPED_|namespace|using|template|return|#)")
    elseif(line MATCHES "^[^=(]*[ *&]([A-Za-z_0-9]+) *(=|\\{|\\[|;|\\()")
      set(name ${CMAKE_MATCH_1})
    endif()
    if(name AND NOT name MATCHES "^(operator|const|override|noexcept)$")
      list(APPEND names ${name})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${OUT} ${names} PARENT_SCOPE)
endfunction()

# Puts TARGET's sources into unity batches of up to DOLLCLUB_UNITY_BATCH files such that no two files
# in a batch declare the same file-scope name (their anonymous namespaces merge in a batch) and all
# files in a batch bring in the same namespaces with file-scope "using namespace" (a name that is
# plain in one file could turn ambiguous in the next). Files marked SKIP_UNITY_BUILD_INCLUSION are
# compiled on their own.
function(dollclub_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  set(count 0)
  foreach(src IN LISTS sources)
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(alone OR NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    dollclub_file_scope_names(${src} names)
    file(STRINGS ${src} usings REGEX "^using namespace ")
    string(MAKE_C_IDENTIFIER "${usings}" usings)
    set(chosen "")
    set(batches)
    if(count GREATER 0)
      foreach(batch RANGE 1 ${count})
        list(APPEND batches ${batch})
      endforeach()
    endif()
    foreach(batch IN LISTS batches)
      if(NOT batch_${batch}_usings STREQUAL usings)
        continue()
      endif()
      list(LENGTH batch_${batch}_files size)
      if(size GREATER_EQUAL DOLLCLUB_UNITY_BATCH)
        continue()
      endif()
      set(clash FALSE)
      foreach(name IN LISTS names)
        if(name IN_LIST batch_${batch}_names)
          set(clash TRUE)
          break()
        endif()
      endforeach()
      if(NOT clash)
        set(chosen ${batch})
        break()
      endif()
    endforeach()
    if(NOT chosen)
      math(EXPR count "${count} + 1")
      set(chosen ${count})
      set(batch_${chosen}_usings "${usings}")
      set(batch_${chosen}_names)
      set(batch_${chosen}_files)
    endif()
    list(APPEND batch_${chosen}_names ${names})
    list(APPEND batch_${chosen}_files ${src})
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${chosen})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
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
  if(DOLLCLUB_UNITY)
    dollclub_unity_batches(${name})
    # A fixture in a file's anonymous namespace is fine in that file; included into a batch, GCC
    # takes the file for a header and warns about it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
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
