/*
 * Converts a material preset to and from JSON. The to_json and from_json pair handles the
 * ExtraParams block, which PresetMaterial keeps under "description" beside its own light and
 * interpolation members. Reader and writer each spell out the keys, so a key must be the same in
 * both: one that differs loads as its default without an error.
 */
#include "lantern/presets/lantern_preset_material.hpp"

#include <nlohmann/json.hpp>

namespace interop {

// The JSON library finds this function through the namespace of ExtraParams, so it has to stay in
// interop for the assignment in writeJson to work. Each value is written even when its bit in
// enabledAttributes is clear, so switching an override off does not lose its value.
void to_json(nlohmann::json& j, const ExtraParams& params) {
    j["rspLightDiffuseMix"] = params.rspLightDiffuseMix;
    j["ignoreNormalFactor"] = params.ignoreNormalFactor;
    j["uvDetailScale"] = params.uvDetailScale;
    j["reflectionFactor"] = params.reflectionFactor;
    j["reflectionFresnelFactor"] = params.reflectionFresnelFactor;
    j["roughnessFactor"] = params.roughnessFactor;
    j["refractionFactor"] = params.refractionFactor;
    j["shadowCatcherFactor"] = params.shadowCatcherFactor;
    j["specularColor"] = params.specularColor;
    j["specularExponent"] = params.specularExponent;
    j["solidAlphaMultiplier"] = params.solidAlphaMultiplier;
    j["shadowAlphaMultiplier"] = params.shadowAlphaMultiplier;
    j["depthOrderBias"] = params.depthOrderBias;
    j["depthDecalBias"] = params.depthDecalBias;
    j["shadowRayBias"] = params.shadowRayBias;
    j["selfLight"] = params.selfLight;
    j["lightGroupMaskBits"] = params.lightGroupMaskBits;
    j["diffuseColorMix"] = params.diffuseColorMix;
    j["enabledAttributes"] = params.enabledAttributes;
}

// Missing keys give 1 for the specular colour, the specular exponent and the two alpha
// multipliers, and 0 for the rest. value() covers only a missing key; a member of the wrong type
// throws.
void from_json(const nlohmann::json& j, ExtraParams& params) {
    params.rspLightDiffuseMix = j.value("rspLightDiffuseMix", 0.0f);
    params.ignoreNormalFactor = j.value("ignoreNormalFactor", 0.0f);
    params.uvDetailScale = j.value("uvDetailScale", 0.0f);
    params.reflectionFactor = j.value("reflectionFactor", 0.0f);
    params.reflectionFresnelFactor = j.value("reflectionFresnelFactor", 0.0f);
    params.roughnessFactor = j.value("roughnessFactor", 0.0f);
    params.refractionFactor = j.value("refractionFactor", 0.0f);
    params.shadowCatcherFactor = j.value("shadowCatcherFactor", 0.0f);
    params.specularColor = j.value("specularColor", float3{1.0f, 1.0f, 1.0f});
    params.specularExponent = j.value("specularExponent", 1.0f);
    params.solidAlphaMultiplier = j.value("solidAlphaMultiplier", 1.0f);
    params.shadowAlphaMultiplier = j.value("shadowAlphaMultiplier", 1.0f);
    params.depthOrderBias = j.value("depthOrderBias", 0.0f);
    params.depthDecalBias = j.value("depthDecalBias", 0.0f);
    params.shadowRayBias = j.value("shadowRayBias", 0.0f);
    params.selfLight = j.value("selfLight", float3{0.0f, 0.0f, 0.0f});
    // The cast keeps the low 32 bits, so higher bits in the file are dropped.
    params.lightGroupMaskBits = uint32_t(Lantern::jsonUInt64Member(j, "lightGroupMaskBits", 0));
    params.diffuseColorMix = j.value("diffuseColorMix", float4{0.0f, 0.0f, 0.0f, 0.0f});
    params.enabledAttributes = uint32_t(Lantern::jsonUInt64Member(j, "enabledAttributes", 0));
}

} // namespace interop

namespace Lantern {

bool PresetMaterial::readJson(const nlohmann::json& object) {
    if (!PresetBase::readJson(object)) {
        return false;
    }
    const auto source = object.find("description");
    // Of the members read here only "description" is required; without it the preset is refused,
    // although the base part has been read by then.
    if (source == object.end()) {
        return false;
    }
    // Starting from a fresh block keeps values of an earlier read from staying behind.
    description = interop::ExtraParams{};
    from_json(*source, description);
    lightPresetName = object.value("lightPresetName", std::string());
    lightPrimColorTint = object.value("lightPrimColorTint", 0.0f);
    lightPrimAlphaAttenuation = object.value("lightPrimAlphaAttenuation", 0.0f);
    lightEnvColorTint = object.value("lightEnvColorTint", 0.0f);
    lightEnvAlphaAttenuation = object.value("lightEnvAlphaAttenuation", 0.0f);
    // The scale defaults to 1 and interpolation to on, while the tints and attenuations above
    // default to 0.
    lightScale = object.value("lightScale", 1.0f);
    interpolationEnabled = object.value("interpolationEnabled", true);
    return true;
}

bool PresetMaterial::writeJson(nlohmann::json& object) const {
    // The base's result is passed on, but the members below are written whatever it is.
    const bool result = PresetBase::writeJson(object);
    object["description"] = description;
    object["lightPresetName"] = lightPresetName;
    object["lightPrimColorTint"] = lightPrimColorTint;
    object["lightPrimAlphaAttenuation"] = lightPrimAlphaAttenuation;
    object["lightEnvColorTint"] = lightEnvColorTint;
    object["lightEnvAlphaAttenuation"] = lightEnvAlphaAttenuation;
    object["lightScale"] = lightScale;
    object["interpolationEnabled"] = interpolationEnabled;
    return result;
}

} // namespace Lantern
