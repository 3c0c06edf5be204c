// The preset library windows in the program: opened from the "Game editor"
// window, they edit the renderer's own libraries, and a preset made there
// reaches the next frame's draws.
#include "inspector_fixture.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace lantern_test {
namespace {

class PresetWindows : public InspectorApp {
protected:
    void SetUp() override {
        InspectorApp::SetUp();
        writeLayout("[Window][Game editor]\nPos=0,0\nSize=600,300\nCollapsed=0\n\n"
                    "[Window][Draw call library]\nPos=620,0\nSize=600,420\nCollapsed=0\n\n");
    }

    // The identifier of a widget of a window, worked out inside a frame.
    static ImGuiID widget(const char* window, const char* label) {
        ImGuiWindow* found = ImGui::FindWindowByName(window);
        return found == nullptr ? 0 : ImHashStr(label, 0, found->ID);
    }

    // Whether the name dialog is shown, once the overlay drew a frame
    // after the last input.
    bool nameDialogOpen() {
        refresh();
        return withInspector([](Lantern::Inspector*) {
            ImGuiWindow* dialog = ImGui::FindWindowByName("New preset name");
            return dialog != nullptr && dialog->Active;
        });
    }

    // Text typed into the name dialog, whose field takes the keyboard once
    // the dialog has shown for a frame.
    void type(const char* text) {
        refresh();
        refresh();
        withInspector([&](Lantern::Inspector*) { ImGui::GetIO().AddInputCharactersUTF8(text); });
        refresh();
    }

    // Clicks a button of the name dialog, which stands where the overlay
    // centres it, offset pixels from its left edge.
    void clickInNameDialog(const char* label, float offset) {
        const float x = withInspector([&](Lantern::Inspector*) {
            ImGuiWindow* dialog = ImGui::FindWindowByName("New preset name");
            return dialog == nullptr ? 0.0f : dialog->Pos.x + offset;
        });
        const std::optional<float> row = rowHovering(x, [&] {
            ImGuiWindow* dialog = ImGui::FindWindowByName("New preset name");
            return dialog == nullptr ? 0 : dialog->GetID(label);
        });
        ASSERT_TRUE(row.has_value()) << "the dialog shows " << label;
        click(x, *row, 0);
    }
};

TEST_F(PresetWindows, ThePresetsMadeInTheDrawCallWindowMatchTheNextFramesDraws) {
    holdFrame();
    openWindowlessOverlay();
    const std::optional<float> box = rowHovering(14.0f, [] { return widget("Game editor", "Draw call library"); });
    ASSERT_TRUE(box.has_value()) << "the editor shows the window's switch";
    click(14.0f, *box, 0);
    const std::optional<float> newPreset =
        rowHovering(640.0f, [] { return widget("Draw call library", "New preset"); });
    ASSERT_TRUE(newPreset.has_value()) << "the window shows its bottom bar";

    struct Case {
        const char* typed;
        bool added;
    };
    const Case cases[] = {{"", false}, {"wall", true}, {"wall", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        click(640.0f, *newPreset, 0);
        ASSERT_TRUE(nameDialogOpen());
        type(c.typed);
        clickInNameDialog("OK", 16.0f);
        EXPECT_EQ(nameDialogOpen(), !c.added) << "a refused name keeps the dialog open";
        if (!c.added) {
            clickInNameDialog("Cancel", 56.0f);
            EXPECT_FALSE(nameDialogOpen());
        }
    }
    const auto& presets =
        withInspector([&](Lantern::Inspector*) { return app->state->presetDrawCallLibrary.presetMap; });
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_TRUE(presets.contains("wall"));

    // The new preset has a zero key and an empty mask: it matches every
    // draw, and with a material the next frame's draws take its choices.
    withInspector([&](Lantern::Inspector*) {
        Lantern::PresetMaterial& still = app->state->presetMaterialLibrary.presetMap["still"];
        still.interpolationEnabled = false;
        still.description.enabledAttributes = interop::ExtraParams::RoughnessFactor;
        still.description.roughnessFactor = 0.25f;
        app->state->presetDrawCallLibrary.presetMap["wall"].materialPresetName = "still";
        app->state->presetDrawCallLibrary.clearCache();
        app->state->debuggerInspector.paused = false;
    });
    writeFrame();
    runList();
    const Lantern::Workload& workload = app->workloadQueue->workloads[app->state->lastWorkloadCursor];
    ASSERT_GT(workload.fbPairCount, 0u);
    const Lantern::Projection& projection = workload.fbPairs[0].projections[0];
    ASSERT_GT(projection.gameCallCount, 0u);
    EXPECT_FALSE(projection.gameCalls[0].interpolationEnabled);
    EXPECT_EQ(projection.gameCalls[0].extraParams.roughnessFactor, 0.25f);
}

} // namespace
} // namespace lantern_test
