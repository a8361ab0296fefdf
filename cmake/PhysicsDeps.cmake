# Third-party libraries of platform_physics; sets DOLLCLUB_PHYSICS_LIBS.
# Bullet (rigid bodies, joints, collision queries) ships a pkg-config file. Recast/Detour (navigation
# surface, path queries, and DetourCrowd that steers agents round each other; all in librecast-dev)
# ships neither pkg-config nor CMake files on Debian, so it is found by hand.
if(NOT TARGET PkgConfig::BULLET)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
endif()

if(NOT TARGET dollclub_recast)
  find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
  find_library(RECAST_LIBRARY Recast REQUIRED)
  find_library(DETOUR_LIBRARY Detour REQUIRED)
  find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
  add_library(dollclub_recast INTERFACE)
  target_include_directories(dollclub_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(dollclub_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
endif()

set(DOLLCLUB_PHYSICS_LIBS PkgConfig::BULLET dollclub_recast)
