// Records the renderer exchanges with its shaders through buffers, push
// constants and specialisation constants. The shader side declares them
// with the same members in the same order, tightly packed, so a record the
// CPU writes is read by a shader without conversion.
#pragma once

#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace interop {

using float2 = hlslpp::float2;
using float3 = hlslpp::float3;
using float4 = hlslpp::float4;
using float4x4 = hlslpp::float4x4;
using int2 = hlslpp::int2;
using uint2 = hlslpp::uint2;

// The RDP's set-other-mode words, bit for bit (the high word keeps its 24
// mode bits).
struct OtherMode {
    uint32_t L;
    uint32_t H;

    uint32_t cycleType() const { return (H >> 20) & 3; }
    friend bool operator==(const OtherMode&, const OtherMode&) = default;
};

enum CycleType : uint32_t {
    CycleOne = 0,
    CycleTwo = 1,
    CycleCopy = 2,
    CycleFill = 3,
};

// Per-draw RDP constants; colours are components / 255 in RGBA order.
struct RDPParams {
    float4 primColor;
    float2 primLOD;   // LOD fraction / 256, minimum level / 32
    float2 primDepth; // depth, delta depth
    float4 envColor;
    float4 fogColor;
    float4 blendColor;
    float3 keyCenter;
    float3 keyScale;
    int32_t convertK[6];
};

// One tile of a draw as the shaders sample it.
struct RDPTile {
    int32_t fmt;
    int32_t siz;
    int32_t stride;  // line width in bytes
    int32_t address; // TMEM byte address
    int32_t palette;
    int32_t masks; // wrap size in texels, 0 without a mask
    int32_t maskt;
    float shifts;
    float shiftt;
    float uls;
    float ult;
    float lrs;
    float lrt;
    int32_t cms; // bit 0 mirror, bit 1 clamp
    int32_t cmt;
    uint32_t nativeSampler; // 0: filtered by the shader; 1-9: a fixed linear sampler
};

struct GPUTile {
    float2 ulScale;
    float2 tcScale;
    int2 texelShift;
    int2 texelMask;
    uint32_t textureIndex;
    float3 textureDimensions;
    uint32_t flags;
};

struct RenderParams {
    uint32_t ccL;
    uint32_t ccH;
    uint32_t omL;
    uint32_t omH;
    uint32_t flags; // RenderFlags
};

struct RenderIndices {
    uint32_t instanceIndex;
    uint32_t faceIndicesStart;
    uint32_t rdpTileIndex;
    uint32_t rdpTileCount;
    uint32_t highlightColor;
};

struct PointLight {
    float3 position;
    float3 direction;
    float3 diffuseColor;
    float attenuationRadius;
    float pointRadius;
    float spotFalloffCosine;
    float spotMaxCosine;
    float3 specularColor;
    float shadowOffset;
    float attenuationExponent;
    float flickerIntensity;
    uint32_t groupBits;
};

struct RSPViewport {
    float3 scale;
    float3 translate;
};

struct RSPFog {
    float mul;
    float offset;
};

struct RSPLight {
    float3 posDir;
    float3 col;
    float3 colc;
    uint32_t kc;
    uint32_t kl;
    uint32_t kq;
};

struct RSPLookAt {
    float3 x;
    float3 y;
};

static_assert(sizeof(OtherMode) == 8);
static_assert(sizeof(RDPParams) == 128);
static_assert(sizeof(RDPTile) == 64);
static_assert(sizeof(GPUTile) == 52);
static_assert(sizeof(RenderParams) == 20);
static_assert(sizeof(RenderIndices) == 20);
static_assert(sizeof(PointLight) == 80);
static_assert(sizeof(RSPViewport) == 24 && sizeof(RSPFog) == 8 && sizeof(RSPLight) == 48 && sizeof(RSPLookAt) == 24);

} // namespace interop
