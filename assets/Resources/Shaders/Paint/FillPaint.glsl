// Covers a whole paint target with one colour (_FillColor). Drawn as one
// full-target triangle.

#ifdef VERTEX
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

uniform vec4 _FillColor;

out vec4 fragColor;

void main() {
    fragColor = _FillColor;
}
#endif
