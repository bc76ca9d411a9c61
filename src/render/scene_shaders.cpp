/*
 * Two GLSL programs that work in sequence: the shadow pair fills a depth map from the light's
 * side, and the scene pair compares against that map while it shades. Both vertex stages build the
 * model matrix from the same four per-instance columns, so a caster and its visible shape land in
 * the same place. Each string opens with its #version directive right after the raw-string
 * delimiter, because GLSL ES accepts nothing before it, not even a line break.
 */
#include "render/scene_shaders.h"

namespace tt::render::shaders {

// Dividing the normal by each column's squared length before multiplying by the matrix equals the
// inverse-transpose as long as the columns are perpendicular and none is zero. With a scale of 2
// along x, the normal (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0) before it is normalised.
// The shadow lookup is pushed along the normal by 0.4 times uShadowNormalOffset where the surface
// faces the light, and by 1.4 times where it is edge-on or turned away.
const char* const SCENE_VERTEX = R"GLSL(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;     // linear colour; a = how much the tint applies
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;      // linear colour; a = emissive amount
layout(location = 8) in vec4 aMaterial;  // shininess, specular, sheen, metallic
layout(location = 9) in vec2 aUv;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uLightDirection;  // towards the light
uniform float uShadowNormalOffset;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec3 vAlbedo;
out vec4 vMaterial;
out float vEmissive;
out vec4 vShadowCoord;
out vec2 vUv;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose for rotation and (non-uniform) scale without a matrix inverse.
    mat3 m = mat3(model);
    vec3 invScaleSq = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal * invScaleSq));

    vWorldPosition = world.xyz;
    vNormal = n;
    vAlbedo = aColor.rgb * mix(vec3(1.0), aTint.rgb, aColor.a);
    vMaterial = aMaterial;
    vEmissive = aTint.a;
    vUv = aUv;
    // Receivers look up the map a little off their surface, more where the
    // light grazes, which removes acne without detaching contact shadows.
    float grazing = 1.0 - clamp(dot(n, uLightDirection), 0.0, 1.0);
    vShadowCoord = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset * (0.4 + grazing), 1.0);
    gl_Position = uViewProjection * world;
}
)GLSL";

const char* const SCENE_FRAGMENT = R"GLSL(#version 300 es
precision highp float;
precision highp sampler2DShadow;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec3 vAlbedo;
in vec4 vMaterial;
in float vEmissive;
in vec4 vShadowCoord;
in vec2 vUv;

uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;      // linear, intensity applied
uniform vec3 uSkyColor;        // linear, intensity applied
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;     // texel size scaled by the softness
uniform sampler2DShadow uShadowMap;
uniform float uUseMask;    // 1 for a painted renderer
uniform sampler2D uMask;   // its paint: display colour, alpha = coverage

out vec4 fragColor;

float Sunlight(vec4 coord) {
    vec3 p = coord.xyz / coord.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // 4 x 4 taps, each a hardware 2 x 2 comparison: a smooth penumbra.
    float sum = 0.0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            vec2 offset = (vec2(float(x), float(y)) - 1.5) * uShadowTexel;
            sum += texture(uShadowMap, vec3(p.xy + offset, p.z));
        }
    return sum * (1.0 / 16.0);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 l = uLightDirection;
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float shininess = vMaterial.x;
    float specular = vMaterial.y;
    float sheen = vMaterial.z;
    float metallic = vMaterial.w;
    vec3 albedo = vAlbedo;
    if (uUseMask > 0.5) {
        vec4 paint = texture(uMask, vUv);
        vec3 c = paint.rgb;
        // The same display-to-linear curve the CPU applies to tints.
        albedo = mix(albedo, c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878), paint.a);
    }

    float ndl = dot(n, l);
    float lit = ndl > 0.0 ? mix(1.0, Sunlight(vShadowCoord), uShadowStrength) : 0.0;
    // Slightly wrapped diffuse keeps the sides of low-poly shapes from going flat.
    float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0) * lit;
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);

    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * specular * lit;
    vec3 specularColor = mix(vec3(1.0), albedo, metallic);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * sheen;

    // Metals trade some diffuse for a reflection of the sky, so they read as
    // metal from the steep game camera too, where highlights are rare.
    vec3 base = albedo * (1.0 - 0.35 * metallic);
    vec3 color = base * (ambient + uLightColor * diffuse) + specularColor * uLightColor * highlight +
                 specularColor * ambient * (0.6 * metallic) + albedo * rim * (ambient + uLightColor * 0.5 * lit);
    color = mix(color, albedo * 1.1, vEmissive);
    // Gentle shoulder: bright surfaces keep their hue instead of clipping to white.
    color = color / (1.0 + 0.18 * color);
    fragColor = vec4(pow(color * 1.12, vec3(1.0 / 2.2)), 1.0);
}
)GLSL";

// Attributes 3 to 6 carry the model matrix as in the scene pass; normals, colours and materials
// are not read because only depth comes out.
const char* const SHADOW_VERTEX = R"GLSL(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uLightViewProjection;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)GLSL";

// Writes no colour, since depth comes from rasterisation alone. The empty stage has to exist
// because a GLSL ES 3.00 program does not link without a fragment shader.
const char* const SHADOW_FRAGMENT = R"GLSL(#version 300 es
precision mediump float;
void main() {}
)GLSL";

}  // namespace tt::render::shaders
