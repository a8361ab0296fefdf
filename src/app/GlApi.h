#pragma once
// The OpenGL entry points: libepoxy's loader on the desktop (OpenGL 3.3 core); in the browser
// WebGL 2, which is OpenGL ES 3.0, with the functions linked in directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace app {

// The first line of every shader: the two targets' shading languages differ only here and in the
// default precision ES asks for.
#ifdef __EMSCRIPTEN__
inline constexpr const char* GLSL_VERSION_LINE = "#version 300 es\nprecision highp float;\n";
inline constexpr const char* IMGUI_GLSL_VERSION = "#version 300 es";
#else
inline constexpr const char* GLSL_VERSION_LINE = "#version 330 core\n";
inline constexpr const char* IMGUI_GLSL_VERSION = "#version 330 core";
#endif

}  // namespace app
