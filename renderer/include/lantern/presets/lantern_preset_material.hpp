// Material presets: which extra parameters of a draw call to override, the
// light preset to place at the draw call and whether it is interpolated.
#pragma once

#include "lantern/interop/interop_extra_params.hpp"
#include "lantern/presets/lantern_preset.hpp"

#include <string>

namespace interop {

// All nineteen keys; reading takes each with its default when missing
// (specular colour 1, 1, 1 and the specular exponent and both alpha
// multipliers 1, everything else 0).
void to_json(nlohmann::json& j, const ExtraParams& params);
void from_json(const nlohmann::json& j, ExtraParams& params);

} // namespace interop

namespace Lantern {

class PresetMaterial : public PresetBase {
public:
    interop::ExtraParams description{}; // overrides nothing while enabledAttributes is 0
    std::string lightPresetName;
    float lightPrimColorTint = 0.0f;
    float lightPrimAlphaAttenuation = 0.0f;
    float lightEnvColorTint = 0.0f;
    float lightEnvAlphaAttenuation = 0.0f;
    float lightScale = 1.0f;
    bool interpolationEnabled = true;

    // A material without "description" is not read.
    bool readJson(const nlohmann::json& object) override;
    bool writeJson(nlohmann::json& object) const override;
};

extern template class PresetLibrary<PresetMaterial>;

} // namespace Lantern
