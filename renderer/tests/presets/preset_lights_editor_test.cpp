// The light library's editor: names of new and duplicated lights, the
// property panel's limits and renames, and lights picked and moved in the
// scene through the frame's view.
#include "editor_frames.hpp"

#include <lantern/presets/lantern_preset_lights_inspector.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Lantern;
using lantern_test::EditorFrames;

namespace {

using Lights = std::map<std::string, PresetLights::Light>;

Lights lightsNamed(std::initializer_list<std::string> names) {
    Lights lights;
    for (const std::string& name : names) {
        lights[name] = {};
    }
    return lights;
}

// The base itself is no valid answer even when it is free: "point_00" with nothing taken gives
// "point_01". A number can gain a digit, "a9" to "a10", but a name of digits alone wraps, "99" to
// "00", and once that is taken too it falls back to the suffix, "99_000".
TEST(LightNamesTest, NumbersCountUpAndOtherNamesGetASuffix) {
    struct Case {
        const char* base;
        Lights taken;
        const char* name;
    };
    const Case cases[] = {
        {"point_00", {}, "point_01"},
        {"point_00",
         lightsNamed({"point_01", "point_02", "point_03", "point_04", "point_05", "point_06", "point_07", "point_08",
                      "point_09"}),
         "point_10"},
        {"lamp", lightsNamed({"lamp"}), "lamp_000"},
        {"lamp", lightsNamed({"lamp", "lamp_000"}), "lamp_001"},
        {"lamp_000", lightsNamed({"lamp", "lamp_000"}), "lamp_001"},
        {"a9", lightsNamed({"a9"}), "a10"},
        {"x_099", {}, "x_100"},
        {"99", lightsNamed({"99"}), "00"},
        {"99", lightsNamed({"99", "00"}), "99_000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(freeLightName(c.base, c.taken), c.name) << c.base;
    }
}

// A perspective view from the origin down the negative z axis with a
// field of view of 90 degrees vertically, over the whole display.
hlslpp::float4x4 perspective() {
    // The display is two EditorFrames widths across, its right half holding the Selection window,
    // so the aspect needs the doubled width here and in worldAt.
    const float aspect = 2.0f * EditorFrames::width / EditorFrames::height;
    const float nearPlane = 1.0f, farPlane = 1000.0f;
    // The rows suit row vectors: the -1 that ends the third row makes w equal to -z. After the
    // division a point at z = -1 has depth -1 and one at z = -1000 has depth 1.
    return {{{1.0f / aspect, 0.0f, 0.0f, 0.0f},
             {0.0f, 1.0f, 0.0f, 0.0f},
             {0.0f, 0.0f, (nearPlane + farPlane) / (nearPlane - farPlane), -1.0f},
             {0.0f, 0.0f, 2.0f * nearPlane * farPlane / (nearPlane - farPlane), 0.0f}}};
}

// The point 100 units away that the view shows at a pixel of the display.
hlslpp::float3 worldAt(float x, float y) {
    // Inverts perspective(): the pixel becomes a value from -1 to 1 and is scaled by half the
    // view's extent, which at distance 100 is 100 vertically and 100 * aspect horizontally. y is
    // flipped because pixels count downwards. The display's centre gives (0, 0, -100).
    const float aspect = 2.0f * EditorFrames::width / EditorFrames::height;
    return {(2.0f * x / (2.0f * EditorFrames::width) - 1.0f) * aspect * 100.0f,
            (1.0f - 2.0f * y / EditorFrames::height) * 100.0f, -100.0f};
}

class LightEditor : public testing::Test {
protected:
    LightEditor() {
        // At the eye, the lamp's marker has no size and cannot be picked.
        library.presetMap["room"].lights["lamp"] = {};
        library.presetMap["empty"] = {};
    }

    // The host feeds the view with the mouse of every frame.
    void draw() {
        const ImGuiIO& io = ImGui::GetIO();
        // The view needs its matrices and mouse before the editor calls below use it. It reads the
        // same ImGui mouse state as the panels, so one simulated press reaches both.
        view.beginFrame(hlslpp::float4x4::identity(), perspective(), io.DisplaySize.x, io.DisplaySize.y, io.MousePos.x,
                        io.MousePos.y, ImGui::IsMouseClicked(0), ImGui::IsMouseDown(0));
        editor.inspectLibrary(library, view);
        ImGui::SetNextWindowPos(ImVec2(EditorFrames::width, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(EditorFrames::width, EditorFrames::height));
        ImGui::Begin("Selection");
        editor.inspectSelection(library, view);
        ImGui::End();
    }

    // The text after ## is not drawn but is part of an ImGui id, so labels have to be passed
    // whole, as in "New##light".
    ImGuiID button(const std::string& preset, const std::string& label) {
        return EditorFrames::id("##lightPresets", {preset, label});
    }

    // Opens a preset's header.
    void unfold(const std::string& preset) { ASSERT_TRUE(frames.click(button(preset, preset))); }

    // The names come out sorted because the map is ordered. An unknown preset would be inserted
    // empty by the lookup, so pass only presets the library has.
    std::vector<std::string> lightNames(const std::string& preset) {
        std::vector<std::string> names;
        for (const auto& [name, light] : library.presetMap[preset].lights) {
            names.push_back(name);
        }
        return names;
    }

    PresetLightsLibrary library;
    PresetLightsLibraryInspector editor;
    SceneOverlay view;
    // Declared last, so that the library, editor and view its callback draws are built before it
    // and destroyed after it.
    EditorFrames frames{[this] { draw(); }};
};

TEST_F(LightEditor, NewDuplicateAndDeleteLights) {
    unfold("empty");
    ASSERT_TRUE(frames.click(button("empty", "New##light")));
    ASSERT_TRUE(frames.click(button("empty", "New##light")));
    EXPECT_EQ(lightNames("empty"), (std::vector<std::string>{"point_01", "point_02"}));
    const PresetLights::Light& made = library.presetMap["empty"].lights["point_01"];
    EXPECT_EQ(made.description.direction, (hlslpp::float3{0.0f, -1.0f, 0.0f}));
    EXPECT_EQ(made.description.pointRadius, 15.0f);
    EXPECT_EQ(made.description.position, (hlslpp::float3{0.0f, 0.0f, -150.0f})) << "150 ahead of the view";

    unfold("room");
    ASSERT_TRUE(frames.click(EditorFrames::id("##lightPresets", {"room", "lamp", "lamp"})));
    EXPECT_EQ(editor.selectedPresetName, "room");
    ASSERT_TRUE(frames.click(button("room", "Duplicate##light")));
    EXPECT_EQ(lightNames("room"), (std::vector<std::string>{"lamp", "lamp_000"}));
    EXPECT_EQ(editor.selectedLightName, "lamp_000");

    ASSERT_TRUE(frames.click(button("room", "Delete##light")));
    EXPECT_EQ(lightNames("room"), (std::vector<std::string>{"lamp"}));
    EXPECT_EQ(editor.selectedLightName, "");
    EXPECT_EQ(editor.selectedPresetName, "");
    // Without a selection both buttons are disabled in every preset.
    ASSERT_TRUE(frames.click(button("room", "Duplicate##light")));
    // The click returns true for a disabled button as well, so it is the unchanged lists below
    // that show nothing happened.
    ASSERT_TRUE(frames.click(button("empty", "Delete##light")));
    EXPECT_EQ(lightNames("room"), (std::vector<std::string>{"lamp"}));
    EXPECT_EQ(lightNames("empty").size(), 2u);
}

TEST_F(LightEditor, TheSpotFalloffStaysWithinTheMaximum) {
    interop::PointLight& lamp = library.presetMap["room"].lights["lamp"].description;
    // The falloff starts above the maximum, and a single drawn frame has to lower it from 0.8 to
    // 0.5 while the maximum stays where it is.
    lamp.spotMaxCosine = 0.5f;
    lamp.spotFalloffCosine = 0.8f;
    editor.selectedPresetName = "room";
    editor.selectedLightName = "lamp";
    frames.frame();
    EXPECT_EQ(lamp.spotFalloffCosine, 0.5f);
    EXPECT_EQ(lamp.spotMaxCosine, 0.5f);
}

TEST_F(LightEditor, ALightKeepsItsNameWhenTheNewOneIsEmptyOrTaken) {
    library.presetMap["room"].lights["desk"] = {};
    editor.selectedPresetName = "room";
    editor.selectedLightName = "lamp";
    const ImGuiID field = EditorFrames::id("Selection", {"Name"});
    struct Case {
        const char* typed;
        const char* message;
        const char* selected;
    };
    // The cases share one library and run in order. The successful rename has to come last, since
    // the first two expect "lamp" to be there still.
    const Case cases[] = {
        {"", "Please enter a valid name.", "lamp"},
        {"desk", "That name is already being used.", "lamp"},
        {"bulb", nullptr, "bulb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(frames.click(field));
        frames.clearText();
        frames.type(c.typed);
        if (c.message) {
            EXPECT_TRUE(frames.shows(c.message)) << frames.shownText();
        }
        // Checked before Enter is pressed: a valid name takes effect while it is typed, and a
        // refused one leaves the old selection and map entry in place.
        EXPECT_EQ(editor.selectedLightName, c.selected);
        EXPECT_TRUE(library.presetMap["room"].lights.contains(c.selected));
        frames.pressKey(ImGuiKey_Enter);
    }
    EXPECT_EQ(lightNames("room"), (std::vector<std::string>{"bulb", "desk"}));
}

TEST_F(LightEditor, AMarkerPickedInTheSceneSelectsItsLightAndTheGizmoMovesIt) {
    const float x = 1000.0f, y = 600.0f;
    interop::PointLight& lamp = library.presetMap["room"].lights["lamp"].description;
    lamp.position = worldAt(x, y);
    unfold("room");
    frames.moveMouse(x, y);
    // ImGui counts a click only in the frame where the button goes down, so the button has to be
    // released for a frame before the next press can count.
    ImGui::GetIO().MouseDown[0] = true;
    frames.frame();
    EXPECT_EQ(editor.selectedPresetName, "room");
    EXPECT_EQ(editor.selectedLightName, "lamp");
    ImGui::GetIO().MouseDown[0] = false;
    frames.frame();
    EXPECT_FALSE(editor.lightPickedInView) << "the panel took the pick";

    // The x handle runs 80 pixels to the right of the light: dragging its
    // middle 40 pixels further moves the light half the handle's length.
    const hlslpp::float3 before = lamp.position;
    frames.moveMouse(x + 40.0f, y);
    ImGui::GetIO().MouseDown[0] = true;
    frames.frame();
    // The last movement and the release arrive in the same frame, so the drag still has to follow
    // the mouse in the frame that ends it.
    frames.moveMouse(x + 80.0f, y);
    ImGui::GetIO().MouseDown[0] = false;
    frames.frame();
    // The size is taken at the position before the drag, where the handle was drawn. The tolerance
    // of a twentieth of the handle is worth 4 pixels of mouse travel.
    const float handle = view.pixelsToWorldSize(before, 80.0f);
    EXPECT_NEAR(lamp.position.x, before.x + handle * 0.5f, handle * 0.05f);
    EXPECT_EQ(lamp.position.y, before.y);
    EXPECT_EQ(lamp.position.z, before.z);
}

} // namespace
