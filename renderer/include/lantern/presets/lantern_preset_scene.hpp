// Scene presets: the lighting and tone-mapping settings of a whole scene.
// A new preset carries the renderer's scene defaults; a file that leaves a
// key out reads it as 0 (the colours as black, the switch as on).
#pragma once

#include "lantern/presets/lantern_preset.hpp"

namespace Lantern {

class PresetScene : public PresetBase {
public:
    bool estimateAmbientLight = true;
    float ambientLightIntensity = 0.03f;
    interop::float3 ambientBaseColor = {0.03f, 0.03f, 0.03f};
    interop::float3 ambientNoGIColor = {0.03f, 0.03f, 0.03f};
    interop::float3 eyeLightDiffuseColor = {0.008f, 0.008f, 0.008f};
    interop::float3 eyeLightSpecularColor = {0.004f, 0.004f, 0.004f};
    float giDiffuseStrength = 1.5f;
    float giBackgroundStrength = 0.5f;
    float tonemapExposure = 0.35f;
    float tonemapWhite = 1.05f;
    float tonemapBlack = 0.0f;
    float minLuminance = 0.3f;
    float luminanceRange = 0.0f;
    float lumaUpdateTime = 1.1f;

    bool readJson(const nlohmann::json& object) override;
    bool writeJson(nlohmann::json& object) const override;
};

extern template class PresetLibrary<PresetScene>;
using PresetSceneLibrary = PresetLibrary<PresetScene>;

} // namespace Lantern
