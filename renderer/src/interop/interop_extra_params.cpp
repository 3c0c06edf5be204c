/*
 * Overlays one set of extra parameters on another, taking from the source just the fields that its
 * enabledAttributes mask marks.
 */
#include "lantern/interop/interop_extra_params.hpp"

namespace interop {

// Can be called repeatedly to layer sources: where two enable the same field, the later one wins,
// and a field that no source enables keeps its value. This object's own enabledAttributes is left
// unchanged.
void ExtraParams::applyExtraAttributes(const ExtraParams& source) {
    const uint32_t bits = source.enabledAttributes;
    // The auto parameters let one helper serve fields of different types. A new attribute needs
    // its own line below, or its bit has no effect here.
    const auto copy = [bits](uint32_t bit, auto& target, const auto& value) {
        if ((bits & bit) != 0) {
            target = value;
        }
    };
    copy(IgnoreNormalFactor, ignoreNormalFactor, source.ignoreNormalFactor);
    copy(UVDetailScale, uvDetailScale, source.uvDetailScale);
    copy(ReflectionFactor, reflectionFactor, source.reflectionFactor);
    copy(ReflectionFresnelFactor, reflectionFresnelFactor, source.reflectionFresnelFactor);
    copy(RoughnessFactor, roughnessFactor, source.roughnessFactor);
    copy(RefractionFactor, refractionFactor, source.refractionFactor);
    copy(ShadowCatcherFactor, shadowCatcherFactor, source.shadowCatcherFactor);
    copy(SpecularColor, specularColor, source.specularColor);
    copy(SpecularExponent, specularExponent, source.specularExponent);
    copy(SolidAlphaMultiplier, solidAlphaMultiplier, source.solidAlphaMultiplier);
    copy(ShadowAlphaMultiplier, shadowAlphaMultiplier, source.shadowAlphaMultiplier);
    copy(DepthOrderBias, depthOrderBias, source.depthOrderBias);
    copy(DepthDecalBias, depthDecalBias, source.depthDecalBias);
    copy(ShadowRayBias, shadowRayBias, source.shadowRayBias);
    copy(SelfLight, selfLight, source.selfLight);
    copy(LightGroupMaskBits, lightGroupMaskBits, source.lightGroupMaskBits);
    copy(DiffuseColorMix, diffuseColorMix, source.diffuseColorMix);
    copy(RSPLightDiffuseMix, rspLightDiffuseMix, source.rspLightDiffuseMix);
}

} // namespace interop
