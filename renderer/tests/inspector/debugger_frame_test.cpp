// The frame debugger on the test frame (a blue fill rectangle, then a
// shaded triangle through an orthographic projection): F4 holds the frame
// while the game's lists go undrawn, tints change the drawn colours, and a
// right click lists the calls under the cursor, nearest first.
#include "fake_zenity.hpp"
#include "inspector_fixture.hpp"

#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/shaders/lantern_raster_shader.hpp>

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>

namespace lantern_test {
namespace {

using Calls = std::vector<Lantern::DebuggerInspector::CallIndices>;
using Color = velmor_test::WindowPixels::Color;

// The editor stays in the black beside the picture.
const char* const editorAside = "[Window][Game editor]\nPos=0,0\nSize=150,100\nCollapsed=0\n\n";

// A point inside the triangle, well away from its edges, and one where only
// the fill shows.
constexpr float insideX = 110.0f;
constexpr float insideY = 80.0f;
constexpr float fillX = 280.0f;
constexpr float fillY = 200.0f;

// The fill rectangle and the triangle, by pair, projection and call.
constexpr Lantern::DebuggerInspector::CallIndices fillCall = {0, 0, 0};
constexpr Lantern::DebuggerInspector::CallIndices triangleCall = {0, 1, 0};

std::string selectedTab() {
    ImGuiWindow* window = ImGui::FindWindowByName("Game editor");
    ImGuiTabBar* bar = window == nullptr ? nullptr : GImGui->TabBars.GetByKey(ImHashStr("##tabs", 0, window->ID));
    const ImGuiTabItem* tab = bar == nullptr ? nullptr : ImGui::TabBarFindTabByID(bar, bar->SelectedTabId);
    return tab == nullptr ? "" : bar->GetTabName(tab);
}

// The identifiers the tree's levels scope their headers and widgets by,
// down to a call's: each level lies under the identifier of its index, in
// the debugger's child region of the "Debugger" tab.
struct CallScope {
    ImGuiWindow* region = nullptr;
    ImGuiID pair = 0;
    ImGuiID projection = 0;
    ImGuiID call = 0;
};

CallScope callScope(const Lantern::DebuggerInspector::CallIndices& call) {
    CallScope scope;
    for (ImGuiWindow* window : GImGui->Windows) {
        if (std::string(window->Name).find("##debugger") != std::string::npos) {
            scope.region = window;
        }
    }
    if (scope.region == nullptr) {
        return scope;
    }
    const auto under = [](int index, ImGuiID seed) { return ImHashData(&index, sizeof(index), seed); };
    scope.pair = under(int(call.pairIndex), scope.region->ID);
    scope.projection = under(int(call.projectionIndex), scope.pair);
    scope.call = under(int(call.callIndex), scope.projection);
    return scope;
}

// Whether the tree's headers down to a call stand open.
std::vector<bool> headersOpen(const Lantern::DebuggerInspector::CallIndices& call, const char* projection) {
    const CallScope scope = callScope(call);
    if (scope.region == nullptr) {
        return {};
    }
    const std::string callName = "Call #" + std::to_string(call.callIndex);
    const std::string pairName = "Framebuffers #" + std::to_string(call.pairIndex);
    const ImGuiStorage& storage = scope.region->StateStorage;
    return {storage.GetInt(ImHashStr(pairName.c_str(), 0, scope.pair)) != 0,
            storage.GetInt(ImHashStr(projection, 0, scope.projection)) != 0,
            storage.GetInt(ImHashStr(callName.c_str(), 0, scope.call)) != 0};
}

class DebuggerFrame : public InspectorApp {
protected:
    void SetUp() override {
        InspectorApp::SetUp();
        writeLayout(editorAside);
    }

    // Clicks a button of the triangle's section, with the overlay open on
    // the held frame, the "Game editor" window filling the left of it, and
    // the call revealed in its tree. The buttons lie in the call's column,
    // three indents in.
    void clickCallButton(const char* label, const char* layout) {
        holdFrame();
        openWindowlessOverlay();
        writeLayout(layout);
        withDebugger([](Lantern::DebuggerInspector& d) {
            d.selectedCall = triangleCall;
            d.revealSelection = true;
        });
        refresh();
        refresh();
        const std::optional<float> row =
            rowHovering(100.0f, [&] { return ImHashStr(label, 0, callScope(triangleCall).call); });
        ASSERT_TRUE(row.has_value()) << "the call's section shows " << label;
        click(100.0f, *row, 0);
    }

    // The window's colour at a pixel of the frame, once the picture has
    // been shown.
    Color frameColor(float x, float y) {
        const velmor_test::WindowPixels pixels = pixelsWhen(
            [](const velmor_test::WindowPixels& p) { return std::count(p.rgb.begin(), p.rgb.end(), 255) > 1000; });
        const ImVec2 point = windowPoint(pixels, x, y);
        return pixels.at(uint32_t(point.x), uint32_t(point.y));
    }

    // The same, once it is no longer `before` (or whatever it is at the
    // bound).
    Color frameColorOtherThan(Color before, float x, float y) {
        Color now = before;
        velmor_test::wait_until([&] {
            now = frameColor(x, y);
            return now != before;
        });
        return now;
    }

    // The triangle drawn with black corners, when the game's list is drawn.
    void blackenTriangle() {
        for (uint32_t i = 0; i < 3; i++) {
            writeVertex(frame::vertexAddress + 16 * i, frame::corners[i].x, frame::corners[i].y, 0, 0, {0, 0, 0, 255});
        }
        runList();
        refresh();
    }
};

TEST_F(DebuggerFrame, F4HoldsTheFrameWhileTheGamesListsGoUndrawnAndF4AgainLetsThemThrough) {
    // Until the frame is held, the panel is drawn as each of the game's
    // frames ends.
    const auto gameFrame = [&] {
        runList();
        refresh();
    };
    writeFrame();
    app->updateScreen();
    gameFrame();
    pressKey(SDL_SCANCODE_F1);
    withDebugger([](Lantern::DebuggerInspector& d) { d.revealSelection = true; });
    gameFrame();
    gameFrame();
    const Color shaded = frameColor(insideX, insideY);
    ASSERT_NE(shaded, (Color{0, 0, 0}));

    // F4 held down for one frame of the panel, then released: the
    // overlay's own key state, which SDL's key events set (the display's
    // other windows may take the focus from this one meanwhile).
    const auto pressF4 = [&](const std::function<void()>& frame) {
        const auto holdF4 = [&](bool down) {
            withInspector([&](Lantern::Inspector*) { ImGui::GetIO().KeysDown[SDL_SCANCODE_F4] = down; });
        };
        holdF4(true);
        frame();
        holdF4(false);
        frame();
        return withDebugger([](Lantern::DebuggerInspector& d) { return d.paused; });
    };
    ASSERT_TRUE(pressF4(gameFrame));
    blackenTriangle();
    EXPECT_EQ(frameColor(insideX, insideY), shaded) << "the held frame shows again";

    ASSERT_FALSE(pressF4([&] { refresh(); }));
    gameFrame();
    EXPECT_EQ(frameColorOtherThan(shaded, insideX, insideY), (Color{0, 0, 0}));
}

TEST_F(DebuggerFrame, TintingByMatrixGroupChangesTheTrianglesColoursAndSwitchingItOffRestoresThem) {
    holdFrame();
    openDebugger();
    const Color shaded = frameColor(insideX, insideY);
    const Color fill = frameColor(fillX, fillY);

    withDebugger([](Lantern::DebuggerInspector& d) { d.viewTransformGroups = true; });
    const Color tinted = frameColorOtherThan(shaded, insideX, insideY);
    EXPECT_NE(tinted, shaded);
    EXPECT_EQ(frameColor(fillX, fillY), fill) << "a rectangle is never tinted by matrix group";

    withDebugger([](Lantern::DebuggerInspector& d) { d.viewTransformGroups = false; });
    EXPECT_EQ(frameColorOtherThan(tinted, insideX, insideY), shaded);
}

TEST_F(DebuggerFrame, ARightClickListsTheCallsUnderItNearestFirstAndChoosingOneRevealsIt) {
    holdFrame();
    openWindowlessOverlay();
    const velmor_test::WindowPixels pixels = pixelsWhen(
        [](const velmor_test::WindowPixels& p) { return std::count(p.rgb.begin(), p.rgb.end(), 255) > 1000; });
    struct Case {
        float x, y;
        Calls calls;
    };
    // The triangle lies at depth 0.5 in front of the rectangle, which, as
    // the frame's first call, counts as the farthest.
    const Case cases[] = {
        {insideX, insideY, {triangleCall, fillCall}},
        {fillX, fillY, {fillCall}},
    };
    for (const Case& c : cases) {
        const ImVec2 point = windowPoint(pixels, c.x, c.y);
        click(point.x, point.y, 1);
        EXPECT_EQ(withDebugger([](Lantern::DebuggerInspector& d) { return d.popupCalls; }), c.calls)
            << c.x << ", " << c.y;
        // Away from the popup, a left click closes it.
        click(5.0f, 700.0f, 0);
    }

    const ImVec2 point = windowPoint(pixels, insideX, insideY);
    click(point.x, point.y, 1);
    // The popup opens at the cursor; its first line lies a padding inside.
    const ImVec2 first(point.x + 30.0f, point.y + 14.0f);
    setMouse(first.x, first.y);
    refresh();
    EXPECT_TRUE(withDebugger([](Lantern::DebuggerInspector& d) { return d.hoveredCall == triangleCall; }));
    click(first.x, first.y, 0);
    refresh();
    EXPECT_TRUE(withDebugger([](Lantern::DebuggerInspector& d) { return d.selectedCall == triangleCall; }));
    EXPECT_EQ(withInspector([](Lantern::Inspector*) { return selectedTab(); }), "Debugger");
    EXPECT_EQ(withInspector([](Lantern::Inspector*) { return headersOpen(triangleCall, "Orthographic #1"); }),
              (std::vector<bool>{true, true, true}))
        << "the tree opens its pair, projection and call";
    EXPECT_EQ(withInspector([](Lantern::Inspector*) { return headersOpen(fillCall, "Rectangle #0"); }),
              (std::vector<bool>{true, false, false}))
        << "and leaves the rest closed";
}

// "Dump Pixel Shader" under a revealed call writes the texts generated for
// the call's shader to the file chosen.
TEST_F(DebuggerFrame, AShaderDumpWritesTheCallsGeneratedPixelShader) {
    FakeZenity zenity;
    const std::filesystem::path dump = zenity.folder / "call.hlsl";
    zenity.choose(dump);
    clickCallButton("Dump Pixel Shader", "[Window][Game editor]\nPos=0,0\nSize=700,720\nCollapsed=0\n\n");
    ASSERT_FALSE(HasFatalFailure());

    const Lantern::ShaderDescription shader = withDebugger([&](Lantern::DebuggerInspector&) {
        const Lantern::Workload& held = app->workloadQueue->workloads[app->workloadQueue->previousWriteCursor()];
        return held.fbPairs[0].projections[1].gameCalls[0].shaderDesc;
    });
    const std::string generated = Lantern::RasterShader::generateShaderText(shader, true).pixelShader;
    ASSERT_FALSE(generated.empty());
    EXPECT_EQ(readText(dump), generated);
    EXPECT_EQ(zenity.arguments(), "--file-selection\n--save\n--file-filter=HLSL | *.hlsl\n");
}

// "Create draw call mod" under a revealed call shows the draw-call library
// and asks for the name of a preset made from the call's key.
TEST_F(DebuggerFrame, ADrawCallModIsMadeFromTheCallsKey) {
    clickCallButton("Create draw call mod", "[Window][Game editor]\nPos=0,0\nSize=700,720\nCollapsed=0\n\n"
                                            "[Window][Draw call library]\nPos=720,0\nSize=540,400\nCollapsed=0\n\n");
    ASSERT_FALSE(HasFatalFailure());
    refresh();
    refresh();

    const bool asked = withInspector([&](Lantern::Inspector*) {
        ImGuiWindow* dialog = ImGui::FindWindowByName("New preset name");
        return app->state->presetWindows.drawCalls && dialog != nullptr && dialog->Active;
    });
    ASSERT_TRUE(asked) << "the library's window shows the name dialog";
    withInspector([](Lantern::Inspector*) { ImGui::GetIO().AddInputCharactersUTF8("picked"); });
    refresh();
    const float x =
        withInspector([](Lantern::Inspector*) { return ImGui::FindWindowByName("New preset name")->Pos.x + 16.0f; });
    const std::optional<float> ok =
        rowHovering(x, [] { return ImGui::FindWindowByName("New preset name")->GetID("OK"); });
    ASSERT_TRUE(ok.has_value());
    click(x, *ok, 0);

    const Lantern::PresetDrawCall preset = withDebugger(
        [&](Lantern::DebuggerInspector&) { return app->state->presetDrawCallLibrary.presetMap["picked"]; });
    const Lantern::GameCall call = withDebugger([&](Lantern::DebuggerInspector&) {
        const Lantern::Workload& held = app->workloadQueue->workloads[app->workloadQueue->previousWriteCursor()];
        return held.fbPairs[0].projections[1].gameCalls[0];
    });
    EXPECT_EQ(preset.key.combineL, call.callDesc.colorCombiner.L);
    EXPECT_EQ(preset.key.combineH, call.callDesc.colorCombiner.H);
    EXPECT_EQ(preset.key.otherModeL, call.callDesc.otherMode.L);
    EXPECT_EQ(preset.key.geometryMode, call.callDesc.geometryMode);
    EXPECT_EQ(preset.mask.attribute, Lantern::DrawCallMask::defaultAll().attribute);
}

} // namespace
} // namespace lantern_test
