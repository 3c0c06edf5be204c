// The free camera on a held frame drawn through a perspective projection:
// middle-button drags pan, dolly and turn the view the frame is drawn
// from, and switching the camera off draws the game's view again.
#include "inspector_fixture.hpp"

#include <lantern/frames/lantern_workload_queue.hpp>

#include <imgui.h>

namespace lantern_test {
namespace {

// Near and far planes of the game's perspective; its camera stands 128
// units in front of the triangle, where the perspective shows it as the
// test frame's orthographic projection does.
constexpr float nearPlane = 64.0f;
constexpr float farPlane = 256.0f;

// Pixels of two window captures that differ, outside the overlay's editor
// (kept in the corner).
uint32_t differingPixels(const velmor_test::WindowPixels& a, const velmor_test::WindowPixels& b) {
    uint32_t count = 0;
    for (uint32_t y = 0; y < std::min(a.height, b.height); y++) {
        for (uint32_t x = 0; x < std::min(a.width, b.width); x++) {
            if ((x >= 160 || y >= 110) && a.at(x, y) != b.at(x, y)) {
                count++;
            }
        }
    }
    return count;
}

class FreeCameraView : public InspectorApp {
protected:
    void SetUp() override {
        InspectorApp::SetUp();
        writeLayout("[Window][Game editor]\nPos=0,0\nSize=150,100\nCollapsed=0\n\n");
    }

    // A matrix of four rows in the console's s15.16 layout: the integer
    // halves of all 16 entries, then the fraction halves.
    void writeRows(uint32_t address, const float (&rows)[4][4]) {
        for (uint32_t i = 0; i < 16; i++) {
            const uint32_t fixed = uint32_t(int32_t(std::lround(rows[i / 4][i % 4] * 65536.0f)));
            writeHalf(address + 2 * i, uint16_t(fixed >> 16));
            writeHalf(address + 32 + 2 * i, uint16_t(fixed & 0xFFFF));
        }
    }

    // The test frame seen through a perspective: x and y over the depth,
    // 128 units away, scale as the frame's orthographic projection does.
    void holdPerspectiveFrame() {
        writeFrame();
        const float a = -(farPlane + nearPlane) / (farPlane - nearPlane);
        const float b = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
        writeRows(frame::projectionAddress, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, a, -1}, {0, 0, b, 0}});
        writeRows(frame::modelViewAddress, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -128, 1}});
        app->updateScreen();
        runList();
        app->state->debuggerInspector.paused = true;
        refresh();
    }

    // The window once it differs from `before` (or as it is at the bound).
    velmor_test::WindowPixels changedFrom(const velmor_test::WindowPixels& before) {
        return pixelsWhen([&](const velmor_test::WindowPixels& p) { return differingPixels(p, before) > 500; });
    }

    // A middle-button drag across the window from (300, 400), with the keys
    // given held: the cursor is placed, then moved with the button down.
    void drag(float dx, float dy, std::initializer_list<int> keys = {}) {
        setMouse(300.0f, 400.0f);
        refresh();
        setMouse(300.0f + dx, 400.0f + dy, {2});
        withInspector([&](Lantern::Inspector*) {
            for (int key : keys) {
                ImGui::GetIO().KeysDown[key] = true;
            }
        });
        refresh();
        setMouse(300.0f + dx, 400.0f + dy);
        withInspector([&](Lantern::Inspector*) {
            for (int key : keys) {
                ImGui::GetIO().KeysDown[key] = false;
            }
        });
    }
};

TEST_F(FreeCameraView, DragsMoveTheViewAndSwitchingTheCameraOffRestoresTheGamesView) {
    holdPerspectiveFrame();
    openWindowlessOverlay();
    const velmor_test::WindowPixels game = pixelsWhen(
        [](const velmor_test::WindowPixels& p) { return std::count(p.rgb.begin(), p.rgb.end(), 255) > 1000; });
    ASSERT_TRUE(withDebugger([&](Lantern::DebuggerInspector& d) {
        const Lantern::Workload& held = app->workloadQueue->workloads[app->workloadQueue->previousWriteCursor()];
        d.enableFreeCamera(held, 0, 1);
        return d.camera.enabled && std::abs(d.camera.nearPlane - nearPlane) < 0.5f &&
               std::abs(d.camera.farPlane - farPlane) < 1.0f;
    })) << "the camera starts from the game's perspective";
    velmor_test::WindowPixels seen =
        pixelsWhen([&](const velmor_test::WindowPixels& p) { return differingPixels(p, game) == 0; });
    EXPECT_EQ(differingPixels(seen, game), 0u) << "started, the camera sees what the game's camera saw";

    struct Step {
        const char* what;
        float dx, dy;
        std::initializer_list<int> keys;
    };
    const Step steps[] = {
        {"pan", 400.0f, 0.0f, {}},
        {"dolly", 0.0f, 200.0f, {SDL_SCANCODE_LCTRL}},
        {"turn", 100.0f, 0.0f, {SDL_SCANCODE_LALT}},
    };
    for (const Step& step : steps) {
        drag(step.dx, step.dy, step.keys);
        const velmor_test::WindowPixels moved = changedFrom(seen);
        EXPECT_GT(differingPixels(moved, seen), 500u) << step.what;
        seen = moved;
    }

    withDebugger([](Lantern::DebuggerInspector& d) { d.camera.enabled = false; });
    const velmor_test::WindowPixels restored =
        pixelsWhen([&](const velmor_test::WindowPixels& p) { return differingPixels(p, game) == 0; });
    EXPECT_EQ(differingPixels(restored, game), 0u);
}

} // namespace
} // namespace lantern_test
