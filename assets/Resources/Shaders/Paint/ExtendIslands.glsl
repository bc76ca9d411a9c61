// Grows painted texels outwards across the border of the mesh's UV islands,
// so bilinear sampling at a seam never blends paint with the empty texels
// around an island. Texels inside an island are copied unchanged; a texel
// outside takes the most opaque neighbour _OffsetUV texels away that lies
// inside an island. Drawn as one full-target triangle.

#ifdef VERTEX
out vec2 vUv;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec2 vUv;

uniform sampler2D _MainTex;    // the paint mask
uniform sampler2D _UVIslands;  // 1 where the mesh covers the texture
uniform float _OffsetUV;       // texels

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, vUv);
    if (texture(_UVIslands, vUv).r > 0.5) {
        fragColor = color;
        return;
    }
    vec2 texel = _OffsetUV / vec2(textureSize(_MainTex, 0));
    vec4 best = color;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 uv = vUv + vec2(float(x), float(y)) * texel;
            if ((x == 0 && y == 0) || texture(_UVIslands, uv).r < 0.5) continue;
            vec4 c = texture(_MainTex, uv);
            if (c.a > best.a) best = c;
        }
    }
    fragColor = best;
}
#endif
