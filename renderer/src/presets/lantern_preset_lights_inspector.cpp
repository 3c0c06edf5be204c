/*
 * Draws the light preset editor and, in the scene view, the markers, spheres and gizmo of the
 * lights. The selection is a pair of names, preset and light, not a pointer, so it is looked up
 * again at each use and may name nothing. inspectLibrary sets the pair from a click in the list or
 * on a marker, and inspectSelection edits the light it names. lightPickedInView carries a click on
 * a marker from the one to the other. view.alpha is state that stays until changed, so it is set
 * before the shapes it applies to and put back to 1 afterwards.
 */
#include "lantern/presets/lantern_preset_lights_inspector.hpp"

#include "lantern_preset_widgets.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Lantern {

namespace {

using float3 = hlslpp::float3;

// A light's colour at full brightness; a black light is marked in white.
float3 markerColor(const float3& diffuse) {
    // Dividing by the length keeps the hue and drops the brightness: {3, 0, 4} has length 5 and
    // gives {0.6, 0, 0.8}.
    const float length = hlslpp::length(diffuse);
    return length > 0.0f ? diffuse / length : float3{1.0f, 1.0f, 1.0f};
}

// A light made with "New##light", placed 150 units in front of the view
// (without a view, at the origin).
PresetLights::Light newLight(const SceneOverlay& view) {
    PresetLights::Light light;
    interop::PointLight& d = light.description;
    d.position = view.viewportHeight() > 0.0f ? view.viewOrigin() + view.viewDirection() * 150.0f : float3{};
    d.direction = {0.0f, -1.0f, 0.0f};
    d.diffuseColor = {1.0f, 1.0f, 1.0f};
    d.attenuationRadius = 500.0f;
    d.pointRadius = 15.0f;
    // With both cosines at 1 drawSpot returns early, so a new light shows no cone.
    d.spotFalloffCosine = 1.0f;
    d.spotMaxCosine = 1.0f;
    d.specularColor = {0.5f, 0.5f, 0.5f};
    d.shadowOffset = 5.0f;
    d.attenuationExponent = 1.0f;
    d.flickerIntensity = 0.0f;
    d.groupBits = 1;
    light.enabled = true;
    return light;
}

// Edits the light in place and returns nothing, so the caller gets no sign of a change. Limits of
// 0 and 0 mean no limits to ImGui, which leaves position, direction and both colours unbounded.
void inspectPointLight(interop::PointLight& d) {
    ImGui::DragFloat3("Position", &d.position.x, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat3("Direction", &d.direction.x, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat3("Diffuse color", &d.diffuseColor.x, 0.01f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("Attenuation radius", &d.attenuationRadius, 1.0f, 0.0f, FLT_MAX, "%.3f");
    ImGui::DragFloat("Point radius", &d.pointRadius, 1.0f, 0.0f, FLT_MAX, "%.3f");
    ImGui::DragFloat("Spot maximum cosine", &d.spotMaxCosine, 0.005f, -1.0f, 1.0f, "%.3f");
    // The maximum from the row above is this row's upper limit. Lowering the maximum does not
    // touch this row, which is why the falloff is also cut with std::min at the end.
    ImGui::DragFloat("Spot falloff cosine", &d.spotFalloffCosine, 0.005f, -1.0f, d.spotMaxCosine, "%.3f");
    ImGui::DragFloat3("Specular color", &d.specularColor.x, 0.01f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("Shadow offset", &d.shadowOffset, 1.0f, 0.0f, FLT_MAX, "%.3f");
    ImGui::DragFloat("Attenuation exponent", &d.attenuationExponent, 0.01f, 0.0f, 256.0f, "%.3f");
    ImGui::DragFloat("Flicker intensity", &d.flickerIntensity, 0.01f, 0.0f, 1.0f, "%.3f");
    const uint32_t step = 1, fastStep = 100;
    ImGui::InputScalar("Group bits", ImGuiDataType_U32, &d.groupBits, &step, &fastStep);
    // A falloff beyond the maximum would make the cone's edge brighter than
    // its inside.
    d.spotFalloffCosine = std::min(d.spotFalloffCosine, d.spotMaxCosine);
}

// Circles along the direction whose radii follow the cone of a cosine.
void coneCircles(const interop::PointLight& light, float cosine, const float3& color, SceneOverlay& view) {
    // The radius gained per unit of length: a cosine of -0.5 gives an angle of 60 degrees and a
    // spread of about 1.73. The cosine must be negative, because a positive one turns the spread
    // negative.
    const float spread = std::tan(std::acos(-cosine));
    const float length = hlslpp::length(light.direction);
    for (int i = 0; i < 20; i++) {
        // Runs from 0 to 2.85, so the first circle is a point at the light and the last lies 2.85
        // direction lengths away.
        const float step = 0.15f * float(i);
        view.circle(light.position + light.direction * step, light.direction, spread * length * step, color);
    }
}

} // namespace

// Returns true when a preset's check box, its inspectPresetEnd call or the bottom row reports a
// change. Edits to the lights are not part of the result, as inspectLights and inspectLightButtons
// return nothing.
bool PresetLightsLibraryInspector::inspectLibrary(PresetLightsLibrary& library, SceneOverlay& view) {
    bool changed = false;
    ImGui::BeginChild("##lightPresets", ImVec2(0.0f, ImGui::GetContentRegionAvail().y - 64.0f));
    for (auto& [presetName, preset] : library.presetMap) {
        // Every preset uses the same widget IDs, such as "##enabled" and "New##light"; the name's
        // scope keeps them apart.
        ImGui::PushID(presetName.c_str());
        changed |= ImGui::Checkbox("##enabled", &preset.enabled);
        ImGui::SameLine();
        const bool open = ImGui::CollapsingHeader(presetName.c_str(), ImGuiTreeNodeFlags_AllowItemOverlap);
        changed |= inspectPresetEnd(presetName);
        // The lights of a collapsed preset are not only unlisted: their markers are not drawn and
        // cannot be picked in the view either.
        if (open) {
            ImGui::Indent();
            inspectLights(presetName, preset, view);
            inspectLightButtons(presetName, preset, view);
            ImGui::Unindent();
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
    // inspectBottom stands on the left so that its widgets are drawn even when changed is already
    // true; || would skip it on the right.
    return inspectBottom(library, PresetLights{}) || changed;
}

void PresetLightsLibraryInspector::inspectLights(const std::string& presetName, PresetLights& preset,
                                                 SceneOverlay& view) {
    for (auto& [lightName, light] : preset.lights) {
        const interop::PointLight& d = light.description;
        // One hundredth of the viewport height, turned from pixels into a world size at the light:
        // 10.8 pixels for a height of 1080. The hit test and the drawn sphere share this radius,
        // so what is seen is what can be clicked.
        const float radius = view.pixelsToWorldSize(d.position, 0.01f * view.viewportHeight());
        if (SceneOverlay::rayHitsSphere(view.cursorOrigin(), view.cursorDirection(), d.position, radius)) {
            view.alpha = 1.0f;
            // Where markers overlap under the cursor each one takes the click, so the last in map
            // order stays selected.
            if (view.mouseClicked()) {
                selectedPresetName = presetName;
                selectedLightName = lightName;
                lightPickedInView = true;
            }
        } else {
            view.alpha = 0.5f;
        }
        view.sphere(d.position, radius, markerColor(d.diffuseColor), true);
        view.alpha = 1.0f;
        ImGui::PushID(lightName.c_str());
        ImGui::Checkbox("##enabled", &light.enabled);
        ImGui::SameLine();
        const bool selected = presetName == selectedPresetName && lightName == selectedLightName;
        if (ImGui::Selectable(lightName.c_str(), selected, ImGuiSelectableFlags_AllowDoubleClick)) {
            selectedPresetName = presetName;
            selectedLightName = lightName;
        }
        ImGui::PopID();
    }
}

void PresetLightsLibraryInspector::inspectLightButtons(const std::string& presetName, PresetLights& preset,
                                                       SceneOverlay& view) {
    if (ImGui::Button("New##light")) {
        // The base ends in digits, so it is counted up before the first test: the first light
        // becomes point_01 and the next point_02.
        const std::string name = freeLightName("point_00", preset.lights);
        preset.lights[name] = newLight(view);
        selectedPresetName = presetName;
        selectedLightName = name;
    }
    ImGui::SameLine();
    // Looked up after the New button, which may just have moved the selection to another light.
    const auto selected = preset.lights.find(selectedLightName);
    // Both names are compared because two presets may each hold a point_01, and these buttons
    // appear under every open preset.
    const bool holdsSelection = presetName == selectedPresetName && selected != preset.lights.end();
    ImGui::BeginDisabled(!holdsSelection);
    if (ImGui::Button("Duplicate##light") && holdsSelection) {
        const std::string name = freeLightName(selectedLightName, preset.lights);
        // Inserting into a std::map leaves iterators valid, so selected still points at the source
        // light.
        const PresetLights::Light copy = selected->second;
        preset.lights[name] = copy;
        selectedLightName = name;
    }
    ImGui::SameLine();
    if (ImGui::Button("Delete##light") && holdsSelection) {
        // The erase ends the life of the iterator; clearing both names makes selectedLight return
        // nullptr from here on.
        preset.lights.erase(selected);
        selectedLightName.clear();
        selectedPresetName.clear();
    }
    ImGui::EndDisabled();
}

// Resolves the two names to a light, or to nullptr when one is empty or not found. The pointer
// leads into the map and lasts until that light is erased.
PresetLights::Light* PresetLightsLibraryInspector::selectedLight(PresetLightsLibrary& library) {
    if (selectedPresetName.empty() || selectedLightName.empty()) {
        return nullptr;
    }
    const auto preset = library.presetMap.find(selectedPresetName);
    if (preset == library.presetMap.end()) {
        return nullptr;
    }
    const auto light = preset->second.lights.find(selectedLightName);
    return light == preset->second.lights.end() ? nullptr : &light->second;
}

// Applies the typed name as soon as it differs, is not empty and is free in this preset. The
// selected light must be in the preset, since extract would otherwise give an empty node without a
// key to set; inspectSelection checks this first.
void PresetLightsLibraryInspector::renameLight(PresetLights& preset) {
    char field[256];
    copyName(field, sizeof(field), selectedLightName);
    ImGui::InputText("Name", field, sizeof(field));
    const std::string text = field;
    if (text == selectedLightName) {
        return;
    }
    if (text.empty()) {
        ImGui::TextUnformatted("Please enter a valid name.");
    } else if (preset.lights.contains(text)) {
        ImGui::TextUnformatted("That name is already being used.");
    } else {
        // A map key cannot be changed in place, so the node is taken out, given its new key and
        // put back with its light uncopied.
        auto node = preset.lights.extract(selectedLightName);
        node.key() = text;
        preset.lights.insert(std::move(node));
        selectedLightName = text;
    }
}

void PresetLightsLibraryInspector::inspectSelection(PresetLightsLibrary& library, SceneOverlay& view) {
    if (selectedLight(library) == nullptr) {
        return;
    }
    // Runs outside the ID scope below, which is built from the light's name: inside it, the text
    // field's ID would change with each accepted letter and the field would lose focus.
    renameLight(library.presetMap.at(selectedPresetName));
    // Fetched again because the rename may have changed the name that leads to the light.
    PresetLights::Light* light = selectedLight(library);
    if (light == nullptr) {
        return;
    }
    interop::PointLight& d = light->description;
    ImGui::PushID((selectedPresetName + "_" + selectedLightName).c_str());
    inspectPointLight(d);
    ImGui::PopID();
    // The click that picked a marker does not also grab the gizmo.
    if (lightPickedInView) {
        lightPickedInView = false;
    } else {
        view.alpha = 1.0f;
        view.translationGizmo("GizmoPosition", d.position);
        drawSpot(d, view);
    }
    // One sphere each for the attenuation radius, the point radius and the shadow offset, fainter
    // in that order.
    const float3 color = markerColor(d.diffuseColor);
    const float alphas[3] = {1.0f, 0.75f, 0.5f};
    const float radii[3] = {d.attenuationRadius, d.pointRadius, d.shadowOffset};
    for (int i = 0; i < 3; i++) {
        view.alpha = alphas[i];
        view.sphere(d.position, radii[i], color, false);
    }
    view.alpha = 1.0f;
}

void PresetLightsLibraryInspector::drawSpot(const interop::PointLight& light, SceneOverlay& view) {
    // Cosines of 1 or more on both sides mean that the light has no cone to show.
    if (light.spotFalloffCosine >= 1.0f && light.spotMaxCosine >= 1.0f) {
        return;
    }
    // The tip lies one direction vector away, so the line also shows the direction's length.
    const float3 tip = light.position + light.direction;
    view.line(light.position, tip, 5.0f, {0.6f, 0.75f, 0.9f});
    view.sphere(tip, view.pixelsToWorldSize(tip, 0.01f * view.viewportHeight()), {0.9f, 0.75f, 0.6f}, true);
    // Only negative cosines have circles, as coneCircles needs; the maximum is drawn reddish and
    // the falloff greenish.
    if (light.spotMaxCosine < 0.0f) {
        coneCircles(light, light.spotMaxCosine, {1.0f, 0.6f, 0.6f}, view);
    }
    if (light.spotFalloffCosine < 0.0f) {
        coneCircles(light, light.spotFalloffCosine, {0.6f, 1.0f, 0.6f}, view);
    }
}

} // namespace Lantern
