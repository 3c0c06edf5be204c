// The developer overlay's host: F1 opens it over the game's picture and
// closes it again, its windows keep their places in the layout file across
// the toggle, it takes only the input it wants, and it runs without
// drawing where the graphics interface has no backend for it.
#include "inspector_fixture.hpp"

#include <lantern/inspector/lantern_inspector_vulkan.hpp>

#include <imgui.h>
#include <imgui_internal.h>

#include <atomic>
#include <cmath>
#include <sstream>
#include <thread>
#include <vector>

namespace lantern_test {
namespace {

using Color = velmor_test::WindowPixels::Color;

// A colour of Dear ImGui's dark style, as the window shows it.
Color darkStyleColor(ImGuiCol which) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    const ImVec4 c = style.Colors[which];
    const auto channel = [](float v) { return uint8_t(std::lround(v * 255.0f)); };
    return {channel(c.x), channel(c.y), channel(c.z)};
}

bool near(Color a, Color b) { return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4; }

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names of the tabs of the "Game editor" window's tab bar.
std::vector<std::string> editorTabs() {
    std::vector<std::string> names;
    ImGuiWindow* window = ImGui::FindWindowByName("Game editor");
    if (window == nullptr) {
        return names;
    }
    ImGuiTabBar* bar = GImGui->TabBars.GetByKey(ImHashStr("##tabs", 0, window->ID));
    for (int i = 0; bar != nullptr && i < bar->Tabs.Size; i++) {
        names.emplace_back(bar->GetTabName(&bar->Tabs[i]));
    }
    return names;
}

// The editor's title bar at (100, 42), above its title's letters: beside the
// picture, where the window is black without the overlay.
constexpr uint32_t titleX = 100;
constexpr uint32_t titleY = 42;
const char* const editorAt40 = "[Window][Game editor]\nPos=40,40\nSize=520,360\nCollapsed=0\n\n";

TEST_F(InspectorApp, F1ShowsTheEditorOverThePictureAndF1AgainRemovesIt) {
    writeLayout(editorAt40);
    holdFrame();
    pixelsWhen([](const velmor_test::WindowPixels& p) { return p.at(titleX, titleY) == Color{0, 0, 0}; });

    pressKey(SDL_SCANCODE_F1);
    ASSERT_TRUE(inspectorOpen());
    EXPECT_TRUE(app->inspectorOpened);
    refresh();
    const Color title = darkStyleColor(ImGuiCol_TitleBgActive);
    const velmor_test::WindowPixels shown =
        pixelsWhen([&](const velmor_test::WindowPixels& p) { return near(p.at(titleX, titleY), title); });
    EXPECT_TRUE(near(shown.at(titleX, titleY), title))
        << int(shown.at(titleX, titleY).r) << " " << int(shown.at(titleX, titleY).g) << " "
        << int(shown.at(titleX, titleY).b);
    EXPECT_EQ(withInspector([](Lantern::Inspector*) { return editorTabs(); }),
              (std::vector<std::string>{"Configuration", "Textures", "Debugger", "Render"}));
    EXPECT_FALSE(app->inspectorOpened) << "the panel takes note of the opening";

    pressKey(SDL_SCANCODE_F1);
    EXPECT_FALSE(inspectorOpen());
    refresh();
    const velmor_test::WindowPixels closed = pixelsWhen([](const velmor_test::WindowPixels& p) {
        return p.at(titleX, titleY) == Color{0, 0, 0};
    });
    EXPECT_EQ(closed.at(titleX, titleY), (Color{0, 0, 0}));
}

TEST_F(InspectorApp, WindowPlacesPersistInTheLayoutFileAcrossTheToggle) {
    writeLayout(editorAt40);
    holdFrame();
    pressKey(SDL_SCANCODE_F1);
    refresh();
    pressKey(SDL_SCANCODE_F1);
    const std::string saved = readFile(folder / "lantern-imgui.ini");
    EXPECT_NE(saved.find("[Window][Game editor]\nPos=40,40\n"), std::string::npos) << saved;

    writeLayout("[Window][Game editor]\nPos=300,200\nSize=520,360\nCollapsed=0\n\n");
    pressKey(SDL_SCANCODE_F1);
    refresh();
    const ImVec2 place = withInspector([](Lantern::Inspector*) { return ImGui::FindWindowByName("Game editor")->Pos; });
    EXPECT_EQ(place.x, 300.0f);
    EXPECT_EQ(place.y, 200.0f);
}

TEST_F(InspectorApp, F1WithoutDeveloperModeSaysSoAndOpensNothing) {
    holdFrame();
    app->userConfig.developerMode = false;
    testing::internal::CaptureStdout();
    pressKey(SDL_SCANCODE_F1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Inspector is not available: developer mode is not enabled in the configuration.\n");
    EXPECT_FALSE(inspectorOpen());
}

// The present thread draws the overlay while F1 creates and destroys it:
// the screen updates go on on their own thread meanwhile, and every present
// finds the overlay whole or finds none.
TEST_F(InspectorApp, F1PressedDuringPresentsNeverLeavesTheDrawingAHalfMadeOverlay) {
    writeLayout(editorAt40);
    holdFrame();
    std::atomic<bool> toggling{true};
    std::atomic<int> updates{0};
    std::thread screen([&] {
        while (toggling) {
            refresh();
            updates++;
        }
    });
    for (int press = 0; press < 24; press++) {
        const int before = updates;
        pressKey(SDL_SCANCODE_F1);
        // Each state of the overlay is drawn at least once.
        velmor_test::wait_until([&] { return updates > before + 1; });
    }
    toggling = false;
    screen.join();
    EXPECT_FALSE(inspectorOpen()) << "an even number of presses closes it";
    EXPECT_GT(updates.load(), 24);
}

// Text typed while the overlay wants the keyboard still reaches the game;
// the keys themselves do not.
TEST_F(InspectorApp, TextInputIsNeverTakenByTheOverlay) {
    holdFrame();
    pressKey(SDL_SCANCODE_F1);
    refresh();
    withInspector([](Lantern::Inspector* inspector) {
        ImGui::GetIO().WantCaptureKeyboard = true;
        SDL_Event text = {};
        text.type = SDL_TEXTINPUT;
        text.text.text[0] = 'a';
        EXPECT_FALSE(inspector->handleSdlEvent(&text));
        SDL_Event key = {};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.scancode = SDL_SCANCODE_A;
        EXPECT_TRUE(inspector->handleSdlEvent(&key));
        ImGui::GetIO().WantCaptureKeyboard = false;
        EXPECT_FALSE(inspector->handleSdlEvent(&key));
    });
}

// An interface without a backend for the overlay: its widgets run, and
// drawing records nothing (a list outside any pass shows it: a draw there
// would be a validation error).
TEST_F(InspectorApp, WithoutABackendTheWidgetsRunAndNothingIsDrawn) {
    Lantern::Inspector inspector(app->device.get(), app->swapChain.get(),
                                 Lantern::UserConfiguration::GraphicsAPI::Metal, nullptr);
    // A new window shows from its second frame.
    for (int frame = 0; frame < 2; frame++) {
        inspector.newFrame(nullptr);
        ImGui::Begin("Game editor");
        ImGui::TextUnformatted("A line");
        ImGui::End();
        inspector.endFrame();
    }
    ASSERT_NE(ImGui::GetDrawData(), nullptr);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    Lantern::RenderWorker worker(app->device.get(), "Inspector Test", gpu::RenderCommandListType::DIRECT);
    Lantern::RenderWorkerExecution execution(&worker);
    inspector.draw(worker.commandList.get());
}

TEST(InspectorVulkanResult, AFailureIsReportedInHexadecimalAndSuccessIsSilent) {
    testing::internal::CaptureStderr();
    Lantern::checkVulkanResult(VK_SUCCESS);
    Lantern::checkVulkanResult(VK_ERROR_OUT_OF_DEVICE_MEMORY);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ImGui Vulkan Backend failed with error code 0xFFFFFFFE.\n");
}

} // namespace
} // namespace lantern_test
