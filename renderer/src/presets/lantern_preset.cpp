/*
 * Converts a point light and the enabled flag shared by presets to and from JSON. The light's
 * functions are found by the JSON library through the type's namespace, so they must stay in
 * interop beside PointLight. Derived presets call the PresetBase methods first and then handle
 * their own members.
 */
#include "lantern/presets/lantern_preset.hpp"

#include <nlohmann/json.hpp>

namespace interop {

void to_json(nlohmann::json& j, const PointLight& light) {
    j["position"] = light.position;
    j["direction"] = light.direction;
    j["diffuseColor"] = light.diffuseColor;
    j["attenuationRadius"] = light.attenuationRadius;
    j["pointRadius"] = light.pointRadius;
    j["spotFalloffCosine"] = light.spotFalloffCosine;
    j["spotMaxCosine"] = light.spotMaxCosine;
    j["specularColor"] = light.specularColor;
    j["shadowOffset"] = light.shadowOffset;
    j["attenuationExponent"] = light.attenuationExponent;
    j["flickerIntensity"] = light.flickerIntensity;
    j["groupBits"] = light.groupBits;
}

// A missing member takes the default given here, so a light may list just what differs:
// {"pointRadius": 8} keeps an attenuation radius of 500. A member of the wrong type makes value()
// throw.
void from_json(const nlohmann::json& j, PointLight& light) {
    light.position = j.value("position", float3{0.0f, 0.0f, 0.0f});
    light.direction = j.value("direction", float3{0.0f, -10.0f, 0.0f});
    light.diffuseColor = j.value("diffuseColor", float3{1.0f, 1.0f, 1.0f});
    light.attenuationRadius = j.value("attenuationRadius", 500.0f);
    light.pointRadius = j.value("pointRadius", 5.0f);
    light.spotFalloffCosine = j.value("spotFalloffCosine", 1.0f);
    light.spotMaxCosine = j.value("spotMaxCosine", 1.0f);
    light.specularColor = j.value("specularColor", float3{0.5f, 0.5f, 0.5f});
    light.shadowOffset = j.value("shadowOffset", 5.0f);
    light.attenuationExponent = j.value("attenuationExponent", 1.0f);
    light.flickerIntensity = j.value("flickerIntensity", 0.0f);
    light.groupBits = uint32_t(Lantern::jsonUInt64Member(j, "groupBits", 1));
}

} // namespace interop

namespace Lantern {

bool PresetBase::readJson(const nlohmann::json& object) {
    // A preset without this member is read as disabled.
    enabled = object.value("enabled", false);
    return true;
}

bool PresetBase::writeJson(nlohmann::json& object) const {
    object["enabled"] = enabled;
    return true;
}

} // namespace Lantern
