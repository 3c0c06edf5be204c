// The material side of a frame at its end: the scene's lights, and for every
// draw its extra parameters (defaults that depend on its depth mode, then
// the materials of the draw-call presets it matches, which may also place
// lights at the draw).
#include "lantern/state/lantern_state.hpp"

#include <algorithm>

namespace Lantern {

namespace {

constexpr uint32_t zModeBits = 0xC00;
// Decal is the mode with both bits set, so the value equals the mask.
constexpr uint32_t zModeDecal = 0xC00;
constexpr uint32_t depthCompareAndUpdate = 0x30;
constexpr float decalBias = 0.02f;

// The defaults are mostly neutral: factors of 1 leave their values as they are, and the full group
// mask accepts lights of every group.
interop::ExtraParams defaultExtraParams(float diffuseMix) {
    interop::ExtraParams params{};
    params.rspLightDiffuseMix = diffuseMix;
    params.uvDetailScale = 1.0f;
    params.reflectionFresnelFactor = 1.0f;
    params.specularColor = interop::float3{0.5f, 0.5f, 0.5f};
    params.specularExponent = 5.0f;
    params.solidAlphaMultiplier = 1.0f;
    params.shadowAlphaMultiplier = 1.0f;
    params.shadowRayBias = 1.0f;
    params.selfLight = interop::float3{0.0f, 0.0f, 0.0f};
    params.lightGroupMaskBits = 0xFFFFFFFFu;
    params.diffuseColorMix = interop::float4(0.0f, 0.0f, 0.0f, 0.0f);
    return params;
}

// 1 + amount x (value - 1): a positive amount moves a factor of 1 toward the
// draw's colour or alpha.
float towards(float amount, float value) { return amount > 0.0f ? 1.0f + amount * (value - 1.0f) : 1.0f; }

interop::float3 tinted(const interop::float3& color, const PresetMaterial& material, const interop::RDPParams& rdp) {
    const interop::float3 prim = rdp.primColor.xyz();
    const interop::float3 env = rdp.envColor.xyz();
    interop::float3 result = color;
    for (int i = 0; i < 3; i++) {
        // The two tints multiply. A prim tint of 0.5 with a prim value of 0.2 gives 1 + 0.5 * (0.2
        // - 1) = 0.6; an env tint of 0 gives 1 and changes nothing.
        result[i] *= towards(material.lightPrimColorTint, prim[i]) * towards(material.lightEnvColorTint, env[i]);
    }
    return result;
}

} // namespace

// A light is added only if both it and its preset are enabled, and it keeps the position stored in
// the preset.
void State::addSceneLights(Workload& workload) const {
    for (const auto& [name, preset] : presetLightsLibrary.presetMap) {
        if (!preset.enabled) {
            continue;
        }
        for (const auto& [lightName, light] : preset.lights) {
            if (light.enabled) {
                workload.pointLights.push_back(light.description);
            }
        }
    }
}

void State::placeMaterialLights(Workload& workload, const DrawCall& call, const PresetMaterial& material) const {
    const auto preset = presetLightsLibrary.presetMap.find(material.lightPresetName);
    // An unknown preset name adds no lights, while the material's other attributes still apply.
    if (preset == presetLightsLibrary.presetMap.end()) {
        return;
    }
    const std::vector<hlslpp::float4x4>& transforms = workload.drawData.worldTransforms;
    // Takes only the translation of the draw's highest world matrix, so the light offsets do not
    // turn or scale with the object. An index outside the list falls back to the world origin.
    const interop::float3 origin =
        call.maxWorldMatrix < transforms.size() ? transforms[call.maxWorldMatrix][3].xyz() : interop::float3{0, 0, 0};
    const interop::RDPParams& rdp = call.rdpParams;
    const float attenuation = towards(material.lightPrimAlphaAttenuation, float(rdp.primColor.w)) *
                              towards(material.lightEnvAlphaAttenuation, float(rdp.envColor.w));
    for (const auto& [lightName, light] : preset->second.lights) {
        if (!light.enabled) {
            continue;
        }
        // Works on a copy, because the preset's light is shared by the other draws that match it.
        interop::PointLight placed = light.description;
        placed.position = origin + light.description.position * material.lightScale;
        placed.diffuseColor = tinted(light.description.diffuseColor, material, rdp);
        placed.specularColor = tinted(light.description.specularColor, material, rdp);
        // The scale stretches both offset and reach, but alpha affects the reach alone: radius 100
        // with scale 2 and attenuation 0.25 becomes 50.
        placed.attenuationRadius = light.description.attenuationRadius * material.lightScale * attenuation;
        workload.pointLights.push_back(placed);
    }
}

// Visits the calls in nested order and appends one extraParams entry for each, so the order of
// that list follows this walk. The loops go by the stored counts, since the containers can hold
// entries left from earlier use.
void State::finishExtraParams(Workload& workload) {
    const float diffuseMix = diffuseMixOverrideEnabled ? diffuseMixOverride : 0.0f;
    for (uint32_t i = 0; i < workload.fbPairCount; i++) {
        FramebufferPair& pair = workload.fbPairs[i];
        for (uint32_t p = 0; p < pair.projectionCount; p++) {
            Projection& projection = pair.projections[p];
            for (uint32_t c = 0; c < projection.gameCallCount; c++) {
                GameCall& gameCall = projection.gameCalls[c];
                DrawCall& call = gameCall.callDesc;
                interop::ExtraParams& params = call.extraParams;
                // Overwrites the whole struct, so it has to come before the depth rules and the
                // materials.
                params = defaultExtraParams(diffuseMix);
                // Decal is tested first: a decal draw gets the bias even when it neither compares
                // nor updates depth, and is then not treated as an overlay.
                if ((call.otherMode.L & zModeBits) == zModeDecal) {
                    params.depthOrderBias = decalBias;
                    params.depthDecalBias = decalBias;
                } else if ((call.otherMode.L & depthCompareAndUpdate) == 0) {
                    // Drawn without depth: a flat overlay that lights itself
                    // and takes no scene light.
                    params.selfLight = interop::float3{1.0f, 1.0f, 1.0f};
                    params.lightGroupMaskBits = 0;
                }
                const DrawCallKey key = DrawCallKey::fromDrawCall(call, workload.drawData, ext.textureCache);
                // Matches apply in the order found. Each one sets interpolationEnabled, so the
                // last match decides it; without a match it keeps its value.
                for (const uint32_t index :
                     presetDrawCallLibrary.findMaterialsInCache(key, presetMaterialLibrary)) {
                    const PresetMaterial& material = presetDrawCallLibrary.materialCache[index];
                    params.applyExtraAttributes(material.description);
                    gameCall.interpolationEnabled = material.interpolationEnabled;
                    if (!material.lightPresetName.empty()) {
                        placeMaterialLights(workload, call, material);
                    }
                }
                // Appended after the materials, because the list holds a copy that later changes
                // to params would not reach.
                workload.drawData.extraParams.push_back(params);
            }
            // Each perspective projection gets its own sun, estimated from the lights its own
            // manager gathered; the two parameters are intensity and distance.
            if (sunLightEnabled && projection.type == Projection::Type::Perspective) {
                projection.addPointLight(
                    projection.lightManager.estimatedSunLight(sunLightParams[0], sunLightParams[1]));
            }
        }
    }
}

} // namespace Lantern
