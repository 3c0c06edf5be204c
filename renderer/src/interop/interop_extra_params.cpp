#include "lantern/interop/interop_extra_params.hpp"

namespace interop {

void ExtraParams::applyExtraAttributes(const ExtraParams& other) {
    const uint32_t enabled = other.enabledAttributes;
    const auto copy = [enabled](uint32_t bit, auto& target, const auto& source) {
        if (enabled & bit) {
            target = source;
        }
    };
    copy(IgnoreNormalFactor, ignoreNormalFactor, other.ignoreNormalFactor);
    copy(UVDetailScale, uvDetailScale, other.uvDetailScale);
    copy(ReflectionFactor, reflectionFactor, other.reflectionFactor);
    copy(ReflectionFresnelFactor, reflectionFresnelFactor, other.reflectionFresnelFactor);
    copy(RoughnessFactor, roughnessFactor, other.roughnessFactor);
    copy(RefractionFactor, refractionFactor, other.refractionFactor);
    copy(ShadowCatcherFactor, shadowCatcherFactor, other.shadowCatcherFactor);
    copy(SpecularColor, specularColor, other.specularColor);
    copy(SpecularExponent, specularExponent, other.specularExponent);
    copy(SolidAlphaMultiplier, solidAlphaMultiplier, other.solidAlphaMultiplier);
    copy(ShadowAlphaMultiplier, shadowAlphaMultiplier, other.shadowAlphaMultiplier);
    copy(DepthOrderBias, depthOrderBias, other.depthOrderBias);
    copy(DepthDecalBias, depthDecalBias, other.depthDecalBias);
    copy(ShadowRayBias, shadowRayBias, other.shadowRayBias);
    copy(SelfLight, selfLight, other.selfLight);
    copy(LightGroupMaskBits, lightGroupMaskBits, other.lightGroupMaskBits);
    copy(DiffuseColorMix, diffuseColorMix, other.diffuseColorMix);
    copy(RSPLightDiffuseMix, rspLightDiffuseMix, other.rspLightDiffuseMix);
}

} // namespace interop
