/*
 * Reads and writes a scene preset's lighting, tone mapping and luminance values as flat members
 * beside those of PresetBase. The keys are spelled out in both methods and must match, because a
 * missing key loads as its default without an error.
 */
#include "lantern/presets/lantern_preset_scene.hpp"

#include <nlohmann/json.hpp>

namespace Lantern {

bool PresetScene::readJson(const nlohmann::json& object) {
    if (!PresetBase::readJson(object)) {
        return false;
    }
    const interop::float3 black = {0.0f, 0.0f, 0.0f};
    // An object with none of these keys loads as estimated ambient light with an intensity of
    // 0.03, and 0 or black for the rest. A key that is present with the wrong type throws instead
    // of taking the default.
    estimateAmbientLight = object.value("estimateAmbientLight", true);
    ambientLightIntensity = object.value("ambientLightIntensity", 0.03f);
    ambientBaseColor = object.value("ambientBaseColor", black);
    ambientNoGIColor = object.value("ambientNoGIColor", black);
    eyeLightDiffuseColor = object.value("eyeLightDiffuseColor", black);
    eyeLightSpecularColor = object.value("eyeLightSpecularColor", black);
    giDiffuseStrength = object.value("giDiffuseStrength", 0.0f);
    giBackgroundStrength = object.value("giBackgroundStrength", 0.0f);
    tonemapExposure = object.value("tonemapExposure", 0.0f);
    tonemapWhite = object.value("tonemapWhite", 0.0f);
    tonemapBlack = object.value("tonemapBlack", 0.0f);
    minLuminance = object.value("minLuminance", 0.0f);
    luminanceRange = object.value("luminanceRange", 0.0f);
    lumaUpdateTime = object.value("lumaUpdateTime", 0.0f);
    return true;
}

bool PresetScene::writeJson(nlohmann::json& object) const {
    // The base's result goes back to the caller, but it does not stop the members below from being
    // written.
    const bool result = PresetBase::writeJson(object);
    object["estimateAmbientLight"] = estimateAmbientLight;
    object["ambientLightIntensity"] = ambientLightIntensity;
    object["ambientBaseColor"] = ambientBaseColor;
    object["ambientNoGIColor"] = ambientNoGIColor;
    object["eyeLightDiffuseColor"] = eyeLightDiffuseColor;
    object["eyeLightSpecularColor"] = eyeLightSpecularColor;
    object["giDiffuseStrength"] = giDiffuseStrength;
    object["giBackgroundStrength"] = giBackgroundStrength;
    object["tonemapExposure"] = tonemapExposure;
    object["tonemapWhite"] = tonemapWhite;
    object["tonemapBlack"] = tonemapBlack;
    object["minLuminance"] = minLuminance;
    object["luminanceRange"] = luminanceRange;
    object["lumaUpdateTime"] = lumaUpdateTime;
    return result;
}

} // namespace Lantern
