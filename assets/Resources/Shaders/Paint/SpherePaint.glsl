// Paints a soft sphere into a mesh's paint mask. The mesh is drawn in its
// UV space (each vertex lands where its UV is), so every texel of the target
// sees the world position of the surface point it colours.
// _PrepareUV = 1 marks the texels the mesh covers (its UV islands) instead.
// The renderer adds "#version 300 es" and VERTEX or FRAGMENT before this text.

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;

uniform mat4 uModel;

out vec3 vWorldPosition;
out vec2 vUv;

void main() {
    vWorldPosition = (uModel * vec4(aPosition, 1.0)).xyz;
    vUv = aUv;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 vWorldPosition;
in vec2 vUv;

uniform float _PrepareUV;
uniform vec4 _PainterPosition;
uniform float _Radius;
uniform float _Hardness;
uniform float _Strength;
uniform vec4 _PainterColor;
uniform sampler2D _MainTex;  // the mask as it was before this spot

out vec4 fragColor;

void main() {
    if (_PrepareUV > 0.5) {
        fragColor = vec4(1.0);
        return;
    }
    vec4 previous = texture(_MainTex, vUv);
    float d = distance(vWorldPosition, _PainterPosition.xyz);
    // Hardness 1 gives a crisp rim; lower values fade from further inside.
    float inner = _Radius * clamp(_Hardness, 0.0, 0.999);
    float spot = 1.0 - smoothstep(inner, _Radius, d);
    float k = clamp(spot * _Strength * _PainterColor.a, 0.0, 1.0);
    // Straight-alpha "over": the rim of a spot keeps its colour and only thins out.
    float a = previous.a + k * (1.0 - previous.a);
    vec3 rgb = a > 0.0 ? (_PainterColor.rgb * k + previous.rgb * previous.a * (1.0 - k)) / a : vec3(0.0);
    fragColor = vec4(rgb, a);
}
#endif
