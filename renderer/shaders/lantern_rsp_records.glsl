// The RSP's tables as the vertex passes read them: records of scalars, so
// that their strides are those of the CPU's packed records. Matrices are
// stored row by row and used with row vectors; read as GLSL's column-major
// mat4 they come transposed, so p × M is written M * p and M × d is d * M.

#ifndef LANTERN_RSP_RECORDS_GLSL
#define LANTERN_RSP_RECORDS_GLSL

struct RSPViewport {
    float scale[3];
    float translate[3];
};

struct RSPFog {
    float mul;
    float offset;
};

struct RSPLight {
    float posDir[3];
    float col[3];
    float colc[3];
    uint kc;
    uint kl;
    uint kq;
};

struct RSPLookAt {
    float x[3];
    float y[3];
};

vec3 toVec3(float v[3]) {
    return vec3(v[0], v[1], v[2]);
}

#endif
