// Light presets: named sets of named point lights, each with its own
// switch. An enabled preset adds its lights to every frame; a material can
// place any preset's lights at its draw calls.
#pragma once

#include "lantern/presets/lantern_preset.hpp"

#include <map>
#include <string>

namespace Lantern {

class PresetLights : public PresetBase {
public:
    struct Light {
        interop::PointLight description;
        bool enabled = true;
    };

    std::map<std::string, Light> lights;

    // A preset without "lights" is not read.
    bool readJson(const nlohmann::json& object) override;
    bool writeJson(nlohmann::json& object) const override;
};

extern template class PresetLibrary<PresetLights>;
using PresetLightsLibrary = PresetLibrary<PresetLights>;

} // namespace Lantern
