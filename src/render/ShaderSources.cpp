/*
 * Holds the GLSL text of the lit and sprite programs and writes the define lines that pick a lit
 * variant. The same defines must precede both lit sources, since they decide which values the
 * vertex stage passes on and the fragment stage reads. Lighting is worked out in the fragment
 * stage for glossy variants and in the vertex stage for the others, so a change to the formula has
 * to be made in both.
 */
#include "render/ShaderSources.h"

namespace app::ShaderSources {

// Every switch is written out, as 0 or 1, because the sources test them with #if, and GLSL does
// not read an undefined name there as 0 the way C does.
std::string LitDefines(bool textured, bool glossy, bool vertexMaterial, bool instanced) {
    return std::string("#define LIT_TEXTURED ") + (textured ? "1" : "0") + "\n#define LIT_GLOSSY " +
           (glossy ? "1" : "0") + "\n#define LIT_VERTEX_MATERIAL " + (vertexMaterial ? "1" : "0") +
           "\n#define LIT_INSTANCED " + (instanced ? "1" : "0") + "\n";
}

// uLightDirection points the way the light travels, so it is negated to point at the light. The
// exponent runs from 8 to 96 with smoothness (52 at 0.5), and the highlight is also scaled by
// smoothness, so it vanishes at 0. With unlit at 1, light is 1 and shine 0, leaving the plain
// colour. The textured variant carries shine apart from light, as it is added after the texture is
// multiplied in and so is not tinted by it.
const char* const LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
#if LIT_INSTANCED
layout(location = 5) in mat4 aModel;         // 5 to 8
layout(location = 9) in mat3 aNormalMatrix;  // 9 to 11
#define MODEL aModel
#define NORMAL_MATRIX aNormalMatrix
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif
#if LIT_TEXTURED
out vec2 vUv;
#endif
#if LIT_GLOSSY
out vec3 vNormal;
out vec3 vWorld;
#else
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
#if LIT_VERTEX_MATERIAL
layout(location = 3) in vec4 aBaseColor;
layout(location = 4) in vec2 aSurface;  // smoothness, unlit
#define BASE_COLOR aBaseColor
#define SMOOTHNESS aSurface.x
#define UNLIT aSurface.y
#else
uniform float uSmoothness;
uniform float uUnlit;
#define SMOOTHNESS uSmoothness
#define UNLIT uUnlit
#endif
#if LIT_TEXTURED
out vec3 vLight;
out vec3 vHighlight;
#else
#if !LIT_VERTEX_MATERIAL
uniform vec4 uBaseColor;
#define BASE_COLOR uBaseColor
#endif
out vec3 vColor;
#endif
#endif
void main() {
    vec4 world = MODEL * vec4(aPosition, 1.0);
#if LIT_TEXTURED
    vUv = aUv;
#endif
#if LIT_GLOSSY
    vWorld = world.xyz;
    vNormal = NORMAL_MATRIX * aNormal;
#else
    vec3 n = normalize(NORMAL_MATRIX * aNormal);
    vec3 toLight = -normalize(uLightDirection);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 halfway = normalize(toLight + normalize(uCameraPosition - world.xyz));
    float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, SMOOTHNESS)) * SMOOTHNESS;
    vec3 light = mix(uAmbient + uLightColor * diffuse, vec3(1.0), UNLIT);
    vec3 shine = uLightColor * highlight * 0.5 * (1.0 - UNLIT);
#if LIT_TEXTURED
    vLight = light;
    vHighlight = shine;
#else
    // Without a texture the whole colour is known here: one value to carry to the pixels.
    vColor = BASE_COLOR.rgb * light + shine;
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// The glossy branch normalises the normal again, since interpolation shortens it, and turns it
// round on back faces; the per-vertex variants do not turn theirs. In the last branch vColor
// already contains the base colour, so uBaseColor gives only the opacity, even when the colours
// come with the vertices.
const char* const LIT_FRAGMENT = R"(
uniform vec4 uBaseColor;
#if LIT_TEXTURED
uniform sampler2D uBaseMap;
in vec2 vUv;
#endif
#if LIT_GLOSSY
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSmoothness;
uniform float uUnlit;
#elif LIT_TEXTURED
in vec3 vLight;
in vec3 vHighlight;
#else
in vec3 vColor;
#endif
out vec4 oColor;
void main() {
#if LIT_TEXTURED
    vec4 albedo = uBaseColor * texture(uBaseMap, vUv);
#else
    vec4 albedo = uBaseColor;
#endif
#if LIT_GLOSSY
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -normalize(uLightDirection);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness;
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight * 0.5;
    oColor = vec4(mix(lit, albedo.rgb, uUnlit), albedo.a);
#elif LIT_TEXTURED
    oColor = vec4(albedo.rgb * vLight + vHighlight, albedo.a);
#else
    oColor = vec4(vColor, albedo.a);
#endif
}
)";

// Positions are already in world space, so there is no model matrix. Locations 0 to 3 follow the
// order in which SpriteBatch lays out its floats.
const char* const SPRITE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The disc maps texture coordinates from 0..1 to -1..1, so d is 0 at the centre and 1 at the
// middle of a side. Opacity is full up to 0.35 and gone at 1: at (0.75, 0.5) d is 0.5 and about
// 0.86 of it remains. Nearly clear pixels are discarded, so they write no depth either. Lighting
// changes the colour but not the opacity.
const char* const SPRITE_FRAGMENT = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform float uSoftDisc;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;
void main() {
    vec4 color = vColor;
    if (uSoftDisc > 0.5) {
        float d = length(vUv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.35, 1.0, d);
        if (color.a <= 0.002) discard;
    }
    if (uLit > 0.5) {
        float diffuse = max(dot(normalize(vNormal), -normalize(uLightDirection)), 0.0);
        color.rgb *= uAmbient + uLightColor * diffuse;
    }
    oColor = color;
}
)";

}  // namespace app::ShaderSources
