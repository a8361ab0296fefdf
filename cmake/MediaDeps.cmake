# Third-party libraries of platform_media; sets DOLLCLUB_MEDIA_LIBS.
# SDL2: window, input events, audio device, haptics. Dear ImGui (libimgui.a carries the SDL2 and
# OpenGL3 back ends): draw lists and fonts of the interface, the debug console. libepoxy: the GL loader.
# Guarded so the file can be included from more than one folder.
if(NOT TARGET PkgConfig::SDL2)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
endif()
if(NOT TARGET PkgConfig::IMGUI)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET GLOBAL imgui)
endif()
if(NOT TARGET PkgConfig::EPOXY)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
endif()

set(DOLLCLUB_MEDIA_LIBS PkgConfig::SDL2 PkgConfig::IMGUI PkgConfig::EPOXY ${CMAKE_DL_LIBS})

# stb (Debian's libstb, which libimgui needs too): stb_image_write for the front end's PNG
# screenshots and stb_image to read them back in tests. The front end links PkgConfig::STB itself.
if(NOT TARGET PkgConfig::STB)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
endif()
