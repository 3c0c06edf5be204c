// The material and scene editors: which fields show for which switches,
// and that hidden fields keep their values.
#include "editor_frames.hpp"

#include <lantern/presets/lantern_preset_material_inspector.hpp>
#include <lantern/presets/lantern_preset_scene_inspector.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Lantern;
using lantern_test::EditorFrames;

namespace {

// Draws the list in the test's window and the selection's editor in a
// second one beside it.
void besideList(const std::function<void()>& list, const std::function<void()>& selection) {
    list();
    // Set beside the list so that neither window hides the other's widgets from the mouse.
    ImGui::SetNextWindowPos(ImVec2(EditorFrames::width, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(EditorFrames::width, EditorFrames::height));
    ImGui::Begin("Selection");
    selection();
    ImGui::End();
}

// Starts with the estimate off, so the base colours show and the intensity doesn't. One click
// swaps them, and the saved JSON then shows that the hidden colour was not reset.
TEST(SceneEditorTest, EstimatedAmbientHidesTheAmbientColoursAndKeepsThem) {
    PresetSceneLibrary library;
    library.presetMap["day"].estimateAmbientLight = false;
    library.presetMap["day"].ambientBaseColor = {0.1f, 0.2f, 0.3f};
    PresetSceneLibraryInspector editor;
    editor.selectedPresetName = "day";
    EditorFrames frames(
        [&] { besideList([&] { editor.inspectLibrary(library); }, [&] { editor.inspectSelection(library); }); });
    frames.frame();
    EXPECT_TRUE(frames.shows("Ambient Base Color"));
    EXPECT_TRUE(frames.shows("Ambient No GI Color"));
    EXPECT_FALSE(frames.shows("Ambient Intensity"));

    ASSERT_TRUE(frames.click(EditorFrames::id("Selection", {"day", "Estimate Ambient"})));
    EXPECT_TRUE(library.presetMap["day"].estimateAmbientLight);
    EXPECT_TRUE(frames.shows("Ambient Intensity"));
    EXPECT_FALSE(frames.shows("Ambient Base Color"));
    // These fields don't depend on the switch and must still show after the click.
    for (const char* label : {"Eye Light Diffuse Color", "Eye Light Specular Color", "GI Diffuse Strength",
                              "GI Background Strength", "Exposure", "White Point", "Black Level",
                              "Eye Adaption Minimum", "Eye Adaption Range", "Eye Adaption Update Time"}) {
        EXPECT_TRUE(frames.shows(label)) << label;
    }
    nlohmann::json saved;
    library.writeJson(saved);
    // The expected numbers pass through float because 0.1 parsed as a double differs from 0.1f
    // widened to a double, and a direct comparison would fail.
    EXPECT_EQ(saved["presets"][0]["ambientBaseColor"],
              nlohmann::json::parse("[0.1, 0.2, 0.3]").get<std::vector<float>>());
}

class MaterialEditor : public testing::Test {
protected:
    MaterialEditor() {
        PresetMaterial& material = materials.presetMap["metal"];
        // Only the specular colour is ticked, and its middle component appears as "3.000". The
        // light scale is 3 too, but its row is hidden while no light preset is chosen, so that
        // text stands for the colour alone.
        material.description.enabledAttributes = interop::ExtraParams::SpecularColor;
        material.description.specularColor = {2.0f, 3.0f, 4.0f};
        material.lightScale = 3.0f;
        lights.presetMap["lamps"] = {};
        editor.selectedPresetName = "metal";
    }

    // The path runs through the preset, then the row, as each row has a "##Checkbox" of its own.
    ImGuiID field(const std::string& row, const std::string& widget) {
        return EditorFrames::id("Selection", {"metal", row, widget});
    }

    PresetMaterialLibrary materials;
    PresetLightsLibrary lights;
    PresetMaterialLibraryInspector editor;
    // Gathers the result of every frame with |=, since a click can span several frames and a later
    // frame without a change must not erase the report.
    bool changed = false;
    // Comes after the members its callback draws, so they outlive it.
    EditorFrames frames{[this] {
        besideList([&] { editor.inspectLibrary(materials); },
                   [&] { changed |= editor.inspectSelection(materials, lights); });
    }};
};

TEST_F(MaterialEditor, AnUntickedAttributeHidesItsFieldAndKeepsItsValue) {
    // Only the ticked row's field shows its value.
    frames.frame();
    EXPECT_TRUE(frames.shows("3.000"));
    // An unticked row keeps its checkbox, or it could never be ticked again; only the value field
    // is left out.
    EXPECT_TRUE(frames.find(field("Roughness factor", "##Checkbox")));
    EXPECT_FALSE(frames.find(field("Roughness factor", "##value")));
    ASSERT_TRUE(frames.click(field("Specular color", "##Checkbox")));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(frames.shows("3.000"));

    nlohmann::json saved;
    materials.writeJson(saved);
    const nlohmann::json& description = saved["presets"][0]["description"];
    // The specular bit was the only one set, so unticking it brings the mask to zero while the
    // colour is still written.
    EXPECT_EQ(description["enabledAttributes"], 0u);
    // Whole numbers such as these are exact in float and double alike, so the parsed values can be
    // compared directly.
    EXPECT_EQ(description["specularColor"], nlohmann::json::parse("[2.0, 3.0, 4.0]"));
}

TEST_F(MaterialEditor, LightRowsShowOnlyWhileALightPresetIsChosen) {
    frames.frame();
    EXPECT_FALSE(frames.shows("Light scale"));
    ASSERT_TRUE(frames.click(EditorFrames::id("Selection", {"metal", "Light preset"})));
    // The choices are in ImGui's popup window for the outermost combo, not in "Selection".
    ASSERT_TRUE(frames.click(EditorFrames::id("##Combo_00", {"lamps"})));
    EXPECT_EQ(materials.presetMap["metal"].lightPresetName, "lamps");
    EXPECT_TRUE(changed);
    for (const char* label : {"Light scale", "Light prim color tint", "Light prim alpha attenuation",
                              "Light env color tint", "Light env alpha attenuation"}) {
        EXPECT_TRUE(frames.shows(label)) << label;
    }

    // Clearing the choice hides the light rows again, but the scale set in the fixture must
    // survive, so that choosing a preset later brings it back.
    ASSERT_TRUE(frames.click(EditorFrames::id("Selection", {"metal", "Light preset"})));
    ASSERT_TRUE(frames.click(EditorFrames::id("##Combo_00", {"Clear"})));
    EXPECT_EQ(materials.presetMap["metal"].lightPresetName, "");
    EXPECT_FALSE(frames.shows("Light scale"));
    EXPECT_EQ(materials.presetMap["metal"].lightScale, 3.0f);
}

// Guards against an editor that reports a change merely by drawing, for instance by writing a
// value back; a report from either frame would stay in the flag.
TEST_F(MaterialEditor, AnUnchangedFrameReportsNoChange) {
    frames.frame();
    frames.frame();
    EXPECT_FALSE(changed);
}

} // namespace
