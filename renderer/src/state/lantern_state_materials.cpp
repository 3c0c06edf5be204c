// The presets' part of a frame's end: the lights of the enabled light
// presets join the frame's point lights, and every draw that draw-call
// presets match takes its materials in order: the extra parameters they
// override, their choice of frame interpolation, and their light presets'
// lights placed at the draw.
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

namespace {

// A tint blends each channel between 1 (tint 0) and the draw's colour
// (tint 1); a tint at or below 0 leaves the light as it is.
float tinted(float channel, float tint) { return 1.0f + (channel - 1.0f) * tint; }

void tintColors(interop::PointLight& light, const interop::float4& color, float tint) {
    if (!(tint > 0.0f)) {
        return;
    }
    const interop::float3 factor = {tinted(color.x, tint), tinted(color.y, tint), tinted(color.z, tint)};
    light.diffuseColor = light.diffuseColor * factor;
    light.specularColor = light.specularColor * factor;
}

void attenuate(interop::PointLight& light, float alpha, float attenuation) {
    if (attenuation > 0.0f) {
        light.attenuationRadius *= tinted(alpha, attenuation);
    }
}

// The enabled lights of the material's light preset, placed at the draw's
// world transform and scaled and tinted by the material.
void placeMaterialLights(const PresetMaterial& material, const PresetLightsLibrary& lights, const GameCall& call,
                         const DrawData& drawData, std::vector<interop::PointLight>& pointLights) {
    if (material.lightPresetName.empty()) {
        return;
    }
    const auto preset = lights.presetMap.find(material.lightPresetName);
    if (preset == lights.presetMap.end()) {
        return;
    }
    const uint32_t transform = call.callDesc.maxWorldMatrix;
    const interop::float3 origin =
        transform < drawData.worldTransforms.size() ? drawData.worldTransforms[transform][3].xyz() : interop::float3{};
    const interop::RDPParams& rdp = call.callDesc.rdpParams;
    for (const auto& [name, light] : preset->second.lights) {
        if (!light.enabled) {
            continue;
        }
        interop::PointLight placed = light.description;
        placed.position = origin + light.description.position * material.lightScale;
        placed.attenuationRadius *= material.lightScale;
        tintColors(placed, rdp.primColor, material.lightPrimColorTint);
        attenuate(placed, rdp.primColor.w, material.lightPrimAlphaAttenuation);
        tintColors(placed, rdp.envColor, material.lightEnvColorTint);
        attenuate(placed, rdp.envColor.w, material.lightEnvAlphaAttenuation);
        pointLights.push_back(placed);
    }
}

} // namespace

void State::applyMaterials(Workload& workload) {
    for (const auto& [presetName, preset] : presetLightsLibrary.presetMap) {
        if (!preset.enabled) {
            continue;
        }
        for (const auto& [lightName, light] : preset.lights) {
            if (light.enabled) {
                workload.pointLights.push_back(light.description);
            }
        }
    }
    for (uint32_t i = 0; i < workload.fbPairCount; i++) {
        FramebufferPair& pair = workload.fbPairs[i];
        for (uint32_t p = 0; p < pair.projectionCount; p++) {
            Projection& projection = pair.projections[p];
            for (uint32_t c = 0; c < projection.gameCallCount; c++) {
                GameCall& gameCall = projection.gameCalls[c];
                const DrawCallKey key =
                    DrawCallKey::fromDrawCall(gameCall.callDesc, workload.drawData, ext.textureCache);
                for (const uint32_t index : presetDrawCallLibrary.findMaterialsInCache(key, presetMaterialLibrary)) {
                    const PresetMaterial& material = presetDrawCallLibrary.materialCache[index];
                    gameCall.extraParams.applyExtraAttributes(material.description);
                    gameCall.interpolationEnabled = material.interpolationEnabled;
                    placeMaterialLights(material, presetLightsLibrary, gameCall, workload.drawData,
                                        workload.pointLights);
                }
            }
        }
    }
}

} // namespace Lantern
