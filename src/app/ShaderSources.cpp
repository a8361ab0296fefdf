/*
 * Holds the GLSL text of two programs, each a vertex and fragment pair whose out and in variables
 * must agree in name and type. The lit pair takes mesh vertices through a model matrix and lights
 * them per pixel; the sprite pair applies only the view projection and carries a colour per
 * vertex.
 */
#include "app/ShaderSources.h"

namespace app::ShaderSources {

// Normals have a matrix of their own because a non-uniform scale in uModel would tilt them off the
// surface.
const char* const LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const LIT_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSmoothness;
uniform float uUnlit;
out vec4 oColor;
void main() {
    vec4 albedo = uBaseColor * texture(uBaseMap, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -normalize(uLightDirection);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness;
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight * 0.5;
    oColor = vec4(mix(lit, albedo.rgb, uUnlit), albedo.a);
}
)";

const char* const SPRITE_VERTEX = R"(#version 330 core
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

// The disc maps uv to -1..1, so d is 0 in the centre and 1 at the middle of an edge. Alpha is kept
// up to 0.35 and fades to nothing at 1, so corners, at about 1.41, are discarded.
const char* const SPRITE_FRAGMENT = R"(#version 330 core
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
