#pragma once
// GLSL sources of the renderer's programs, without their version line (GlShader adds it, so the
// same text can later serve OpenGL ES 3.0 with its own version and precision lines).
//
// Lit: meshes. Albedo = _BaseColor × _BaseMap; one directional light, ambient light and, for
// smooth materials, a highlight; "_Unlit" draws the albedo as it is. Built in variants, chosen per
// material, so that a frame's many pixels pay only for what their material shows:
//   LIT_TEXTURED   samples _BaseMap (an untextured material would sample a white pixel for nothing)
//   LIT_GLOSSY     light and highlight per pixel, for smooth materials whose tight highlight
//                  would fall between vertices; the others are lit per vertex (the same formula,
//                  evaluated at the corners), which looks the same for their broad highlight and
//                  a directional light, at a fraction of the cost per pixel
//   LIT_VERTEX_MATERIAL  (per-vertex lighting, untextured only) colour, smoothness and unlit come
//                  with each vertex (locations 3 and 4) instead of as uniforms, so that merged
//                  meshes of pieces in many colours are drawn at once
//   LIT_INSTANCED  the placement and normal matrix come per instance (locations 5 to 8 and 9 to
//                  11), for one draw of many copies of a mesh (coins, teeth)
// Sprite: particles and blob shadows, coloured per vertex; optionally a soft round cut-out from
// the texture coordinates (for sprites and shadows) and optional lighting (for cube particles).
#include <string>

namespace app::ShaderSources {

extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

// The define lines that select a lit variant ("#define LIT_TEXTURED 1\n..."), to go before the
// lit sources.
std::string LitDefines(bool textured, bool glossy, bool vertexMaterial = false, bool instanced = false);

// Materials smoother than this have their highlight worked out per pixel (LIT_GLOSSY): a tight
// highlight (coins, 0.8) would fall between the vertices. Below it the highlight is broad enough
// that lighting per vertex looks the same, at a fraction of the cost per pixel.
inline constexpr float GLOSSY_SMOOTHNESS = 0.5f;

}  // namespace app::ShaderSources
