// The "Configuration" tab edits the user's settings in place: a setting
// the developer switches there is handed to the render threads and, once
// they have taken it, written to "lantern.json".
#include "inspector_fixture.hpp"

#include <imgui.h>
#include <imgui_internal.h>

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
};

TEST_F(ConfigurationTab, ASwitchedSettingReachesTheConfigurationFile) {
    holdFrame();
    openWindowlessOverlay();
    const bool before = app->userConfig.threePointFiltering;
    // The tab's checkboxes stand at the start of its rows.
    const std::optional<float> row =
        rowHovering(14.0f, [] { return widgetInTab("Configuration", "Three-Point Filtering"); });
    ASSERT_TRUE(row.has_value()) << "the tab shows the checkbox";
    click(14.0f, *row, 0);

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
