/*
 * Reads and writes a preset's named lights as a JSON array; PresetBase handles the shared fields
 * first, and the name that keys the map is stored inside each element.
 */
#include "lantern/presets/lantern_preset_lights.hpp"

#include <nlohmann/json.hpp>

namespace Lantern {

bool PresetLights::readJson(const nlohmann::json& object) {
    if (!PresetBase::readJson(object)) {
        return false;
    }
    // A preset without lights is written without "lights": it reads back as
    // one without lights rather than being dropped.
    const auto list = object.find("lights");
    if (list == object.end()) {
        return true;
    }
    // An element without a name is skipped; of two with the same name the later one wins, since
    // insert_or_assign replaces.
    for (const nlohmann::json& element : *list) {
        const std::string name = element.value("name", std::string());
        if (name.empty()) {
            continue;
        }
        Light light;
        light.description = element.value("description", nlohmann::json::object()).get<interop::PointLight>();
        light.enabled = element.value("enabled", false);
        lights.insert_or_assign(name, light);
    }
    return true;
}

bool PresetLights::writeJson(nlohmann::json& object) const {
    const bool result = PresetBase::writeJson(object);
    for (const auto& [name, light] : lights) {
        // push_back turns the null that operator[] creates into an array, so the first light
        // starts the list.
        object["lights"].push_back({{"name", name}, {"description", light.description}, {"enabled", light.enabled}});
    }
    return result;
}

} // namespace Lantern
