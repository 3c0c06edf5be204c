// What the raster shaders read: the four descriptor sets of the framebuffer
// renderer and the raster push constants. Records are declared with scalar
// members only so that their strides are those of the CPU side's tightly
// packed records.

#ifndef LANTERN_RASTER_RESOURCES_GLSL
#define LANTERN_RASTER_RESOURCES_GLSL

struct RenderParams {
    uint ccL;
    uint ccH;
    uint omL;
    uint omH;
    uint flags;
};

struct RDPParams {
    vec4 primColor;
    vec2 primLOD;
    vec2 primDepth;
    vec4 envColor;
    vec4 fogColor;
    vec4 blendColor;
    float keyCenter[3];
    float keyScale[3];
    int convertK[6];
};

struct RDPTile {
    int fmt;
    int siz;
    int stride;
    int address;
    int palette;
    int masks;
    int maskt;
    float shifts;
    float shiftt;
    float uls;
    float ult;
    float lrs;
    float lrt;
    int cms;
    int cmt;
    uint nativeSampler;
};

struct GPUTile {
    float ulScaleX;
    float ulScaleY;
    float tcScaleX;
    float tcScaleY;
    int texelShiftX;
    int texelShiftY;
    int texelMaskX;
    int texelMaskY;
    uint textureIndex;
    float textureWidth;
    float textureHeight;
    float textureDepth;
    uint flags;
};

struct RenderIndices {
    uint instanceIndex;
    uint faceIndicesStart;
    uint rdpTileIndex;
    uint rdpTileCount;
    uint highlightColor;
};

layout(set = 0, binding = 1, std140) uniform FrParams {
    uint frameCount;
    uint viewUbershaders;
    float ditherNoiseStrength;
    uint fastFilter;
} frameParams;

layout(set = 0, binding = 2, std430) readonly buffer InstanceRDPParams {
    RDPParams instanceRDPParams[];
};

layout(set = 0, binding = 3, std430) readonly buffer RDPTilesBuffer {
    RDPTile RDPTiles[];
};

layout(set = 0, binding = 4, std430) readonly buffer GPUTilesBuffer {
    GPUTile GPUTiles[];
};

layout(set = 0, binding = 5, std430) readonly buffer InstanceRenderIndices {
    RenderIndices instanceRenderIndices[];
};

layout(set = 0, binding = 6, std430) readonly buffer DynamicRenderParamsBuffer {
    RenderParams DynamicRenderParams[];
};

layout(set = 0, binding = 7) uniform sampler gLinearWrapWrapSampler;
layout(set = 0, binding = 8) uniform sampler gLinearWrapMirrorSampler;
layout(set = 0, binding = 9) uniform sampler gLinearWrapClampSampler;
layout(set = 0, binding = 10) uniform sampler gLinearMirrorWrapSampler;
layout(set = 0, binding = 11) uniform sampler gLinearMirrorMirrorSampler;
layout(set = 0, binding = 12) uniform sampler gLinearMirrorClampSampler;
layout(set = 0, binding = 13) uniform sampler gLinearClampWrapSampler;
layout(set = 0, binding = 14) uniform sampler gLinearClampMirrorSampler;
layout(set = 0, binding = 15) uniform sampler gLinearClampClampSampler;

layout(set = 1, binding = 0) uniform texture2D gTextures[8192];
layout(set = 2, binding = 0) uniform utexture1D gTMEM[8192];

layout(set = 3, binding = 0, std140) uniform FbParams {
    vec2 resolution;
    vec2 resolutionScale;
    float horizontalMisalignment;
} framebufferParams;

#ifdef MULTISAMPLING
layout(set = 3, binding = 2) uniform texture2DMS gBackgroundDepth;
#else
layout(set = 3, binding = 2) uniform texture2D gBackgroundDepth;
#endif

layout(push_constant, std430) uniform RasterParams {
    uint renderIndex;
    uint padding;
    // A rectangle's texture steps, texels a console pixel along s and t.
    vec2 rectangleSteps;
    vec2 screenScale;
    vec2 screenOffset;
} rasterParams;

#endif
