# The browser build's libraries: built from Debian's source packages by scripts/build-web.sh into
# DOLLCLUB_WEB_PREFIX, and given the names the desktop build's package look-ups give them, so the
# rest of the project reads the same for both targets.
set(DOLLCLUB_WEB_PREFIX "" CACHE PATH "Where scripts/build-web.sh installed the browser build's libraries")
set(DOLLCLUB_WEB_OUTPUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page, its script, module and data go")
if(NOT IS_DIRECTORY "${DOLLCLUB_WEB_PREFIX}/include")
  message(FATAL_ERROR "DOLLCLUB_WEB_PREFIX (${DOLLCLUB_WEB_PREFIX}) holds no libraries: build with scripts/build-web.sh")
endif()

# Exceptions are caught (a worker thread that cannot start falls back to the frame thread);
# the routines' symmetric transfer needs real tail calls.
add_compile_options(-fexceptions -mtail-call)
# The coroutines come from libc++ 13's experimental header (see platform/util/Coroutine.h). Warnings
# are the desktop build's to hold to -Werror (GCC); this compiler's own extra ones stay warnings.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

function(dollclub_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${DOLLCLUB_WEB_PREFIX}/include/${dir}")
  endforeach()
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${DOLLCLUB_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

dollclub_web_library(PkgConfig::SDL2 INCLUDES SDL2 LIBS SDL2)
dollclub_web_library(PkgConfig::STB INCLUDES stb LIBS stb)
dollclub_web_library(PkgConfig::IMGUI INCLUDES imgui LIBS imgui)
# WebGL 2 comes with emscripten's GLES3 headers; no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
dollclub_web_library(PkgConfig::BULLET INCLUDES bullet LIBS BulletDynamics BulletCollision LinearMath)
dollclub_web_library(dollclub_recast INCLUDES recastnavigation LIBS DetourCrowd Detour Recast)
dollclub_web_library(SQLite::SQLite3 INCLUDES . LIBS sqlite3)
dollclub_web_library(nlohmann_json::nlohmann_json INCLUDES .)
