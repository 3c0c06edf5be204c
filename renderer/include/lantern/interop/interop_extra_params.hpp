// Material parameters of a draw as the material presets store them: each
// field has an enable bit that says whether the material sets it.
#pragma once

#include "lantern/interop/interop_types.hpp"

#include <cstdint>

namespace interop {

struct ExtraParams {
    enum Attribute : uint32_t {
        IgnoreNormalFactor = 0x1,
        UVDetailScale = 0x2,
        ReflectionFactor = 0x4,
        ReflectionFresnelFactor = 0x8,
        RoughnessFactor = 0x10,
        RefractionFactor = 0x20,
        ShadowCatcherFactor = 0x40,
        SpecularColor = 0x80,
        SpecularExponent = 0x100,
        SolidAlphaMultiplier = 0x200,
        ShadowAlphaMultiplier = 0x400,
        DepthOrderBias = 0x800,
        ShadowRayBias = 0x2000,
        SelfLight = 0x4000,
        LightGroupMaskBits = 0x8000,
        DiffuseColorMix = 0x10000,
        RSPLightDiffuseMix = 0x20000,
        DepthDecalBias = 0x40000,
    };

    float rspLightDiffuseMix;
    uint32_t reserved; // not part of the material's document form
    float ignoreNormalFactor;
    float uvDetailScale;
    float reflectionFactor;
    float reflectionFresnelFactor;
    float roughnessFactor;
    float refractionFactor;
    float shadowCatcherFactor;
    float3 specularColor;
    float specularExponent;
    float solidAlphaMultiplier;
    float shadowAlphaMultiplier;
    float depthOrderBias;
    float depthDecalBias;
    float shadowRayBias;
    float3 selfLight;
    uint32_t lightGroupMaskBits;
    float4 diffuseColorMix;
    uint32_t enabledAttributes;

    // Copies the fields whose bits are set in the source's
    // enabledAttributes; neither that word nor the reserved one is copied.
    void applyExtraAttributes(const ExtraParams& source);
};

static_assert(sizeof(ExtraParams) == 108);

} // namespace interop
