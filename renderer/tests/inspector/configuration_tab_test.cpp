// The "Configuration" tab edits the user's settings in place: a setting
// the developer switches there is handed to the render threads and, once
// they have taken it, written to "lantern.json".
#include "inspector_fixture.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>

namespace lantern_test {
namespace {

// The identifier of a widget of a tab of the "Game editor" window: tabs
// scope their widgets by their own identifier.
ImGuiID widgetInTab(const char* tab, const char* widget) {
    ImGuiWindow* window = ImGui::FindWindowByName("Game editor");
    ImGuiTabBar* bar = window == nullptr ? nullptr : GImGui->TabBars.GetByKey(ImHashStr("##tabs", 0, window->ID));
    for (int i = 0; bar != nullptr && i < bar->Tabs.Size; i++) {
        if (std::string(bar->GetTabName(&bar->Tabs[i])) == tab) {
            return ImHashStr(widget, 0, bar->Tabs[i].ID);
        }
    }
    return 0;
}

class ConfigurationTab : public InspectorApp {
protected:
    // The editor fills the window's height, so that the whole tab shows.
    void SetUp() override {
        InspectorApp::SetUp();
        writeLayout("[Window][Game editor]\nPos=0,0\nSize=700,720\nCollapsed=0\n\n");
    }

    // Where the mouse hovers a widget of the shown tab: found by moving it
    // down the column of the tab's checkboxes, a frame at each point.
    std::optional<ImVec2> findWidget(const char* tab, const char* widget) {
        for (float y = 20.0f; y < 720.0f; y += 4.0f) {
            setMouse(14.0f, y);
            refresh();
            const bool hovered = withInspector([&](Lantern::Inspector*) {
                return GImGui->HoveredIdPreviousFrame != 0 && GImGui->HoveredIdPreviousFrame == widgetInTab(tab, widget);
            });
            if (hovered) {
                return ImVec2(14.0f, y);
            }
        }
        return std::nullopt;
    }
};

TEST_F(ConfigurationTab, ASwitchedSettingReachesTheConfigurationFile) {
    holdFrame();
    openWindowlessOverlay();
    const bool before = app->userConfig.threePointFiltering;
    const std::optional<ImVec2> box = findWidget("Configuration", "Three-Point Filtering");
    ASSERT_TRUE(box.has_value()) << "the tab shows the checkbox";
    click(box->x, box->y, 0);

    const std::filesystem::path file = folder / "lantern.json";
    const std::string expected = std::string("\"threePointFiltering\": ") + (before ? "false" : "true");
    std::string saved;
    // The file is written by the thread that runs the game's lists, once the
    // render threads have taken the change.
    velmor_test::wait_until([&] {
        runList();
        std::ifstream stream(file);
        saved.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        return saved.find(expected) != std::string::npos;
    });
    EXPECT_NE(saved.find(expected), std::string::npos) << saved;
    EXPECT_NE(app->userConfig.threePointFiltering, before);
}

} // namespace
} // namespace lantern_test
