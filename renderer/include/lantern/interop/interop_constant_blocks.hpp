// Constant blocks and push constants the shaders declare, member for member.
#pragma once

#include "lantern/interop/interop_types.hpp"

#include <cstdint>

namespace interop {

// Lays out the small parameter blocks that are handed to the shaders as raw bytes. Field order,
// width and padding are therefore the contract: a reordered or resized field still compiles here
// but makes the shader read other values, so both sides must change together. Switches are
// uint32_t because a C++ bool would usually take one byte, not four.
struct FrameParams {
    uint32_t frameCount;
    uint32_t viewUbershaders;
    float ditherNoiseStrength;
    uint32_t fastFilter;
};

struct FramebufferParams {
    float2 resolution;
    float2 resolutionScale;
    float horizontalMisalignment;
};

struct RasterParams {
    uint32_t renderIndex;
    // Keeps rectangleSteps at byte 8, screenScale at 16 and screenOffset at 24; without it each
    // would move down four bytes.
    uint32_t padding;
    // A rectangle's texture steps, texels a console pixel along s and t.
    float2 rectangleSteps;
    float2 screenScale;
    float2 screenOffset;
};

// RSPWorldCB is an alias of this type, so a field changed here changes that block too.
struct RSPProcessCB {
    uint32_t vertexStart;
    uint32_t vertexCount;
    float prevFrameWeight;
    float curFrameWeight;
};

using RSPWorldCB = RSPProcessCB;

struct RSPModifyCB {
    uint32_t modifyCount;
};

struct RSPSmoothNormalCB {
    uint32_t indexStart;
    uint32_t indexCount;
};

struct RSPVertexTestZCB {
    float2 resolutionScale;
    uint32_t vertexIndex;
    uint32_t srcIndexStart;
    uint32_t dstIndexStart;
    uint32_t indexCount;
};

struct FbCommonCB {
    int2 offset;
    int2 resolution;
    uint32_t fmt;
    uint32_t siz;
    uint32_t ditherPattern;
    uint32_t ditherRandomSeed;
    uint32_t usesHDR;
};

struct FbChangesDrawCommonCB {
    int2 Resolution;
};

struct FbReinterpretCB {
    int2 resolution;
    float sampleScale;
    // Size comes before format here, the reverse of FbCommonCB and TextureDecodeCB. Both are
    // uint32_t, so a swapped positional initialiser goes unnoticed.
    uint32_t srcSiz;
    uint32_t srcFmt;
    uint32_t dstSiz;
    uint32_t dstFmt;
    uint32_t tlutFormat;
    uint32_t ditherPattern;
    uint32_t ditherRandomSeed;
    int2 ditherOffset;
    uint32_t usesHDR;
};

struct TextureDecodeCB {
    int2 Resolution;
    uint32_t fmt;
    uint32_t siz;
    uint32_t address;
    uint32_t stride;
    uint32_t tlut;
    uint32_t palette;
};

struct TextureCopyCB {
    float2 uvScroll;
    float2 uvScale;
};

struct VideoInterfaceCB {
    float2 videoResolution;
    float2 textureResolution;
    float gamma;
    float padding;
    float2 viewportOrigin;
    float2 viewportSize;
};

struct RenderTargetCopyCB {
    uint32_t usesHDR;
};

struct BoxFilterCB {
    int2 Resolution;
    int2 ResolutionScale;
    int2 Misalignment;
};

struct BicubicCB {
    int2 InputResolution;
    int2 OutputResolution;
};

struct LuminanceHistogramCB {
    uint32_t inputWidth;
    uint32_t inputHeight;
    float minLuminance;
    float oneOverLuminanceRange;
};

// Carries the luminance range itself, while LuminanceHistogramCB carries its reciprocal: a range
// of 8 is 8 here and 0.125 there. The range must not be zero, and minLuminance has to match in
// both.
struct HistogramAverageCB {
    uint32_t pixelCount;
    float minLuminance;
    float luminanceRange;
    float timeDelta;
    float tau;
};

struct HistogramSetCB {
    float luminanceValue;
};

} // namespace interop
