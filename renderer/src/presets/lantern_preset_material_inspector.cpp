/*
 * Edits the presets of a material library. attributeRows ties a label to a bit of
 * enabledAttributes and to the place of a field in ExtraParams, so a single loop in
 * inspectSelection can draw all the overrides: attributeRow toggles the bit and, while it is set,
 * inspectValue edits the field. The settings for the linked light preset follow. Both public
 * methods return whether anything was changed.
 */
#include "lantern/presets/lantern_preset_material_inspector.hpp"

#include "lantern_preset_widgets.hpp"

#include <imgui.h>

#include <cfloat>

namespace Lantern {

namespace {

using Attribute = interop::ExtraParams::Attribute;

// One overridable field: its row's label and bit, and the drag that edits
// it (components 1, 3 or 4 floats; 0 for the integer field).
struct AttributeRow {
    // Also the row's ImGui ID, so no two rows may share a label.
    const char* label;
    uint32_t bit;
    // Bytes from the start of ExtraParams to the field. It must agree with components, which alone
    // tells inspectValue the field's type.
    size_t offset;
    int components;
    // The integer row leaves speed and both limits at 0, since inspectValue does not pass them on
    // for it.
    float speed;
    float low;
    float high;
};

#define LANTERN_FIELD(name) offsetof(interop::ExtraParams, name)

// The rows in the editor's order; rspLightDiffuseMix has none, only a file
// sets it.
const AttributeRow attributeRows[] = {
    {"Ignore normal factor", Attribute::IgnoreNormalFactor, LANTERN_FIELD(ignoreNormalFactor), 1, 1.0f, 0.0f, 1.0f},
    {"UV detail scale", Attribute::UVDetailScale, LANTERN_FIELD(uvDetailScale), 1, 0.01f, -50.0f, 50.0f},
    {"Reflection factor", Attribute::ReflectionFactor, LANTERN_FIELD(reflectionFactor), 1, 0.01f, 0.0f, 1.0f},
    {"Reflection fresnel factor", Attribute::ReflectionFresnelFactor, LANTERN_FIELD(reflectionFresnelFactor), 1, 0.01f,
     0.0f, 1.0f},
    {"Roughness factor", Attribute::RoughnessFactor, LANTERN_FIELD(roughnessFactor), 1, 0.001f, 0.0f, 1.0f},
    {"Refraction factor", Attribute::RefractionFactor, LANTERN_FIELD(refractionFactor), 1, 0.01f, 0.0f, 2.0f},
    {"Shadow catcher factor", Attribute::ShadowCatcherFactor, LANTERN_FIELD(shadowCatcherFactor), 1, 0.01f, 0.0f, 1.0f},
    {"Specular color", Attribute::SpecularColor, LANTERN_FIELD(specularColor), 3, 0.01f, 0.0f, 100.0f},
    {"Specular exponent", Attribute::SpecularExponent, LANTERN_FIELD(specularExponent), 1, 0.1f, 0.0f, 1000.0f},
    {"Solid alpha multiplier", Attribute::SolidAlphaMultiplier, LANTERN_FIELD(solidAlphaMultiplier), 1, 0.01f, 0.0f,
     10.0f},
    {"Shadow alpha multiplier", Attribute::ShadowAlphaMultiplier, LANTERN_FIELD(shadowAlphaMultiplier), 1, 0.01f, 0.0f,
     10.0f},
    {"Depth order bias", Attribute::DepthOrderBias, LANTERN_FIELD(depthOrderBias), 1, 0.01f, -10000.0f, 10000.0f},
    {"Depth decal bias", Attribute::DepthDecalBias, LANTERN_FIELD(depthDecalBias), 1, 0.01f, 0.0f, 1000.0f},
    {"Shadow ray bias", Attribute::ShadowRayBias, LANTERN_FIELD(shadowRayBias), 1, 1.0f, 0.0f, 1000.0f},
    {"Self light", Attribute::SelfLight, LANTERN_FIELD(selfLight), 3, 0.01f, 0.0f, 10.0f},
    {"Diffuse color mix", Attribute::DiffuseColorMix, LANTERN_FIELD(diffuseColorMix), 4, 0.01f, 0.0f, 1.0f},
    {"Light group mask bits", Attribute::LightGroupMaskBits, LANTERN_FIELD(lightGroupMaskBits), 0, 0.0f, 0.0f, 0.0f},
};

#undef LANTERN_FIELD

// Reaches the field by adding the row's offset to the start of params. With components at 3 it
// edits three floats, 12 bytes from there, so a new row must describe its field exactly.
bool inspectValue(const AttributeRow& row, interop::ExtraParams& params) {
    void* field = reinterpret_cast<uint8_t*>(&params) + row.offset;
    if (row.components == 0) {
        // Null steps leave out the plus and minus buttons.
        return ImGui::InputScalar("##value", ImGuiDataType_U32, field, nullptr, nullptr);
    }
    return ImGui::DragScalarN("##value", ImGuiDataType_Float, field, row.components, row.speed, &row.low, &row.high,
                              "%.3f");
}

// Draws the label to the left of the field, so id begins with "##" to keep ImGui from showing a
// second one on the right. The lower limit is 0 for each caller.
bool dragLightValue(const char* label, const char* id, float& value, float speed, float high) {
    ImGui::TextUnformatted(label);
    ImGui::SameLine();
    return ImGui::DragFloat(id, &value, speed, 0.0f, high, "%.3f");
}

} // namespace

bool PresetMaterialLibraryInspector::inspectLibrary(PresetMaterialLibrary& library) {
    const bool changed = inspectList(library, "##materialPresets");
    // inspectBottom comes first because || would skip it, and its widgets, once changed is true.
    return inspectBottom(library, PresetMaterial{}) || changed;
}

bool PresetMaterialLibraryInspector::inspectSelection(PresetMaterialLibrary& library,
                                                      const PresetLightsLibrary& lights) {
    // The selected name may match no preset, for instance while nothing is selected; then nothing
    // is drawn.
    const auto found = library.presetMap.find(selectedPresetName);
    if (found == library.presetMap.end()) {
        return false;
    }
    PresetMaterial& material = found->second;
    bool changed = false;
    // Scoped by preset, so that a widget's state does not carry over when another preset is
    // selected.
    ImGui::PushID(found->first.c_str());
    for (const AttributeRow& row : attributeRows) {
        // Rows share the IDs "##Checkbox" and "##value"; the label's scope tells them apart.
        ImGui::PushID(row.label);
        // A hidden field keeps its value and is still saved.
        if (attributeRow(row.label, material.description.enabledAttributes, row.bit, changed)) {
            ImGui::SameLine();
            // |= on a bool evaluates its right side every time, so the widget is drawn even after
            // an earlier change.
            changed |= inspectValue(row, material.description);
        }
        ImGui::PopID();
    }
    ImGui::NewLine();
    changed |= presetCombo("Light preset", material.lightPresetName, lights.presetMap);
    // Tested after the combo, so choosing "Clear" hides these rows in the same frame. Their values
    // stay in the preset and return with the next light preset.
    if (!material.lightPresetName.empty()) {
        // The scale has no practical upper limit, while the tints and attenuations below stop at
        // 1.
        changed |= dragLightValue("Light scale", "##lightScale", material.lightScale, 0.5f, FLT_MAX);
        changed |=
            dragLightValue("Light prim color tint", "##lightPrimColorTint", material.lightPrimColorTint, 0.01f, 1.0f);
        changed |= dragLightValue("Light prim alpha attenuation", "##lightPrimAlphaAttenuation",
                                  material.lightPrimAlphaAttenuation, 0.01f, 1.0f);
        changed |=
            dragLightValue("Light env color tint", "##lightEnvColorTint", material.lightEnvColorTint, 0.01f, 1.0f);
        changed |= dragLightValue("Light env alpha attenuation", "##lightEnvAlphaAttenuation",
                                  material.lightEnvAlphaAttenuation, 0.01f, 1.0f);
    }
    ImGui::TextUnformatted("Interpolation");
    ImGui::SameLine();
    changed |= ImGui::Checkbox("##enabled", &material.interpolationEnabled);
    ImGui::PopID();
    return changed;
}

} // namespace Lantern
