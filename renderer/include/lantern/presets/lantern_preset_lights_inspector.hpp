// The light library's editor: a list that unfolds each light preset into
// its lights, with markers at the lights' positions in the scene that can
// be picked with the mouse, and the property panel of the selected light
// with a translation gizmo and drawings of its radii and spot cone.
#pragma once

#include "lantern/inspector/lantern_scene_overlay.hpp"
#include "lantern/presets/lantern_preset_inspector.hpp"
#include "lantern/presets/lantern_preset_lights.hpp"

#include <string>

namespace Lantern {

// A name for a new light made from base that no light of lights has: a
// number at the end of base counts up ("lamp9" gives "lamp10"), otherwise,
// or when a name of nines ran out into a taken name of zeros, base gets
// "_000", "_001" and so on.
std::string freeLightName(const std::string& base, const std::map<std::string, PresetLights::Light>& lights);

class PresetLightsLibraryInspector : public PresetLibraryInspector<PresetLights, PresetLightsLibrary> {
public:
    std::string selectedLightName; // a light of selectedPresetName; empty: none
    bool lightPickedInView = false;

    // The list, its light buttons and the picking of markers, then the
    // bottom bar; true when the library changed.
    bool inspectLibrary(PresetLightsLibrary& library, SceneOverlay& view);
    void inspectSelection(PresetLightsLibrary& library, SceneOverlay& view);

private:
    // The selected light, when the selection names a light of the library.
    PresetLights::Light* selectedLight(PresetLightsLibrary& library);
    void inspectLights(const std::string& presetName, PresetLights& preset, SceneOverlay& view);
    void inspectLightButtons(const std::string& presetName, PresetLights& preset, SceneOverlay& view);
    void renameLight(PresetLights& preset);
    static void drawSpot(const interop::PointLight& light, SceneOverlay& view);
};

} // namespace Lantern
