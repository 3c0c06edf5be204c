// The preset library windows: one per kind, opened from the "Game editor"
// window, each with the library's list beside the editor of its selected
// preset. Edits reach the frames through the draw-call library's material
// cache: changed draw-call presets clear it, an edited material refreshes
// its cached copy, and a material library that gained, lost or renamed
// presets clears it so that no frame keeps a material that is gone.
#include "lantern_developer_panel.hpp"

#include "lantern/state/lantern_state.hpp"

#include <imgui.h>

namespace Lantern {

namespace {

constexpr const char* lightWindowName = "Light library";
constexpr const char* materialWindowName = "Material library";
constexpr const char* sceneWindowName = "Scene library";

// A window of its own while shown, with the list in the left column and
// the selection's editor in the right one.
template <typename List, typename Selection>
void libraryWindow(const char* title, bool& shown, List list, Selection selection) {
    if (!shown) {
        return;
    }
    if (ImGui::Begin(title, &shown)) {
        ImGui::Columns(2, "##library");
        list();
        ImGui::NextColumn();
        selection();
        ImGui::Columns(1);
    }
    ImGui::End();
}

} // namespace

void drawPresetWindowSwitches(State& state) {
    State::PresetWindows& shown = state.presetWindows;
    ImGui::Checkbox(PresetDrawCallLibraryInspector::windowName, &shown.drawCalls);
    ImGui::SameLine();
    ImGui::Checkbox(lightWindowName, &shown.lights);
    ImGui::SameLine();
    ImGui::Checkbox(materialWindowName, &shown.materials);
    ImGui::SameLine();
    ImGui::Checkbox(sceneWindowName, &shown.scenes);
}

void drawPresetWindows(State& state) {
    State::PresetWindows& shown = state.presetWindows;
    PresetDrawCallLibrary& drawCalls = state.presetDrawCallLibrary;
    PresetMaterialLibrary& materials = state.presetMaterialLibrary;
    libraryWindow(
        PresetDrawCallLibraryInspector::windowName, shown.drawCalls,
        [&] { state.presetDrawCallInspector.inspectLibrary(drawCalls); },
        [&] { state.presetDrawCallInspector.inspectSelection(drawCalls, materials); });
    PresetLightsLibraryInspector& lightEditor = state.presetLightsInspector;
    libraryWindow(
        lightWindowName, shown.lights,
        [&] { lightEditor.inspectLibrary(state.presetLightsLibrary, state.sceneOverlay); },
        [&] { lightEditor.inspectSelection(state.presetLightsLibrary, state.sceneOverlay); });
    PresetMaterialLibraryInspector& materialEditor = state.presetMaterialInspector;
    libraryWindow(
        materialWindowName, shown.materials,
        [&] {
            if (materialEditor.inspectLibrary(materials)) {
                drawCalls.clearCache();
            }
        },
        [&] {
            if (materialEditor.inspectSelection(materials, state.presetLightsLibrary)) {
                const std::string& name = materialEditor.selectedPresetName;
                drawCalls.updateMaterialInCache(name, materials.presetMap.at(name));
            }
        });
    libraryWindow(
        sceneWindowName, shown.scenes, [&] { state.presetSceneInspector.inspectLibrary(state.presetSceneLibrary); },
        [&] { state.presetSceneInspector.inspectSelection(state.presetSceneLibrary); });
}

} // namespace Lantern
