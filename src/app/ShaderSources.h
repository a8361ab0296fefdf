#pragma once
// GLSL 3.30 sources of the renderer's two programs.
//
// Lit: meshes. Albedo = _BaseColor × _BaseMap; one directional light, ambient light and a soft
// highlight; "_Unlit" draws the albedo as it is. Both faces are lit (the back face with its
// normal turned), so thin shapes seen from behind are not black.
// Sprite: particles and blob shadows, coloured per vertex; optionally a soft round cut-out from
// the texture coordinates (for sprites and shadows) and optional lighting (for cube particles).
namespace app::ShaderSources {

extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

}  // namespace app::ShaderSources
