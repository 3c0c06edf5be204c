#version 450

// One triangle that covers the viewport, made from the vertex index; the
// texture coordinate runs from (0, 0) at the top left to (1, 1).
layout(location = 0) out vec2 oUV;

void main() {
    vec2 uv = vec2(float((gl_VertexIndex << 1) & 2), float(gl_VertexIndex & 2));
    oUV = uv;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
