# Installing and packaging: `cmake --install` lays the game out under a prefix the way Linux
# desktops expect (the program, its content, a desktop entry, icons, AppStream metadata and a
# manual page), and CPack turns that layout into a Debian package (scripts/package.sh).
#
#   <prefix>/${DOLLCLUB_INSTALL_BINDIR}/dollclub        bin, or games under /usr as Debian places games
#   <prefix>/share/dollclub/content/                    found from the program as ../share/dollclub/content
#   <prefix>/share/applications/org.dollclub.dollclub.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/org.dollclub.dollclub.png    64, 128, 256, 512
#   <prefix>/share/metainfo/org.dollclub.dollclub.metainfo.xml
#   <prefix>/share/man/man6/dollclub.6.gz
#   <prefix>/share/doc/dollclub/copyright, changelog.gz
#
# The icons are the doll drawn by the program itself (`dollclub icon`), which needs OpenGL (Mesa's
# software renderer is enough); DOLLCLUB_ICONS=OFF leaves them out of a build without it.
set(DOLLCLUB_APP_ID org.dollclub.dollclub)
set(DOLLCLUB_RELEASE_DATE 2027-01-03)
set(DOLLCLUB_INSTALL_BINDIR bin CACHE STRING "Where the program goes under the prefix (Debian: games)")
set(DOLLCLUB_HOMEPAGE "https://dollclub.org" CACHE STRING "The game's web page (AppStream metadata)")
set(DOLLCLUB_MAINTAINER "The Doll Club developers <maintainers@dollclub.org>" CACHE STRING
    "The package's maintainer field")
# Off by default in a sanitizer build, whose program would report the GL driver's own leaks.
if(DOLLCLUB_SANITIZE)
  set(icons_default OFF)
else()
  set(icons_default ON)
endif()
option(DOLLCLUB_ICONS "Draw the icons and the manual page with the program and install them" ${icons_default})

set(DOLLCLUB_ICON_SIZES 64 128 256 512)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS dollclub RUNTIME DESTINATION ${DOLLCLUB_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION share/dollclub/content)
install(FILES ${packaging}/${DOLLCLUB_APP_ID}.desktop DESTINATION share/applications)
configure_file(${packaging}/${DOLLCLUB_APP_ID}.metainfo.xml.in ${made}/${DOLLCLUB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${made}/${DOLLCLUB_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging}/copyright DESTINATION share/doc/dollclub)
add_custom_command(OUTPUT ${made}/changelog.gz
                   COMMAND gzip -9nc ${packaging}/changelog > ${made}/changelog.gz
                   DEPENDS ${packaging}/changelog VERBATIM)
add_custom_target(dollclub_changelog ALL DEPENDS ${made}/changelog.gz)
install(FILES ${made}/changelog.gz DESTINATION share/doc/dollclub)

if(DOLLCLUB_ICONS)
  set(drawn ${made}/dollclub.6.gz)
  add_custom_command(OUTPUT ${made}/dollclub.6.gz
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:dollclub> -DOUTPUT=${made}/dollclub.6
                             -DVERSION=${PROJECT_VERSION} -DDATE=${DOLLCLUB_RELEASE_DATE}
                             -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                     DEPENDS dollclub ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                     COMMENT "Writing the manual page from dollclub --help" VERBATIM)
  install(FILES ${made}/dollclub.6.gz DESTINATION share/man/man6)
  foreach(size IN LISTS DOLLCLUB_ICON_SIZES)
    set(icon ${made}/icons/${size}/${DOLLCLUB_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${made}/icons/${size}
                       COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1
                               $<TARGET_FILE:dollclub> icon ${size} ${icon}
                               --content-dir ${PROJECT_SOURCE_DIR}/content
                       DEPENDS dollclub ${PROJECT_SOURCE_DIR}/content/doll.json
                       COMMENT "Drawing the ${size} px icon" VERBATIM)
    list(APPEND drawn ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(dollclub_icons ALL DEPENDS ${drawn})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dollclub)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Doll Club developers")
set(CPACK_PACKAGE_CONTACT "${DOLLCLUB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "doll runner with an idle club")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A doll runs down a track and is changed by gates, obstacles,
pipes and pick-ups: hair, skin, clothes and a skill to perform at the
finish. Between runs the player walks through a club, buys dance floors,
stages, bars and hot tubs, places the finished dolls in them and collects
what the customers leave. Played with the mouse in a portrait window;
progress is saved at once.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DOLLCLUB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DOLLCLUB_HOMEPAGE}")
# Dependencies from the libraries the program links (dpkg-shlibdeps), plus the fonts it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
