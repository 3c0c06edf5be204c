/*
 * Lists the scene presets and edits the selected one in place. inspectLibrary reports changes to
 * its caller; inspectSelection returns nothing, so edits to single values are not reported.
 */
#include "lantern/presets/lantern_preset_scene_inspector.hpp"

#include <imgui.h>

#include <cfloat>

namespace Lantern {

namespace {

// All scalars move in steps of 0.01, whatever their range; FLT_MAX as the high limit leaves only
// the low one in effect.
void dragFloat(const char* label, float& value, float low, float high) {
    ImGui::DragFloat(label, &value, 0.01f, low, high, "%.3f");
}

// ImGui treats the address of x as an array of three floats, so y and z must follow it directly.
// Components may go up to 100, well beyond plain white.
void dragColor(const char* label, interop::float3& value) {
    ImGui::DragFloat3(label, &value.x, 0.01f, 0.0f, 100.0f, "%.3f");
}

} // namespace

bool PresetSceneLibraryInspector::inspectLibrary(PresetSceneLibrary& library) {
    const bool changed = inspectList(library, "##scenePresets");
    // Called on the left of || so that the bottom row is drawn even after a change in the list.
    return inspectBottom(library, PresetScene{}) || changed;
}

void PresetSceneLibraryInspector::inspectSelection(PresetSceneLibrary& library) {
    const auto found = library.presetMap.find(selectedPresetName);
    if (found == library.presetMap.end()) {
        return;
    }
    PresetScene& scene = found->second;
    ImGui::PushID(found->first.c_str());
    ImGui::Checkbox("Estimate Ambient", &scene.estimateAmbientLight);
    // The hidden fields keep their values and are still saved.
    if (scene.estimateAmbientLight) {
        dragFloat("Ambient Intensity", scene.ambientLightIntensity, 0.0f, FLT_MAX);
    } else {
        dragColor("Ambient Base Color", scene.ambientBaseColor);
        dragColor("Ambient No GI Color", scene.ambientNoGIColor);
    }
    dragColor("Eye Light Diffuse Color", scene.eyeLightDiffuseColor);
    dragColor("Eye Light Specular Color", scene.eyeLightSpecularColor);
    dragFloat("GI Diffuse Strength", scene.giDiffuseStrength, 0.0f, 100.0f);
    dragFloat("GI Background Strength", scene.giBackgroundStrength, 0.0f, 100.0f);
    dragFloat("Exposure", scene.tonemapExposure, 0.0f, 20.0f);
    dragFloat("White Point", scene.tonemapWhite, 0.0f, 10.0f);
    dragFloat("Black Level", scene.tonemapBlack, 0.0f, 10.0f);
    dragFloat("Eye Adaption Minimum", scene.minLuminance, -20.0f, 20.0f);
    dragFloat("Eye Adaption Range", scene.luminanceRange, -20.0f, 20.0f);
    dragFloat("Eye Adaption Update Time", scene.lumaUpdateTime, 0.0f, 4.0f);
    ImGui::PopID();
}

} // namespace Lantern
