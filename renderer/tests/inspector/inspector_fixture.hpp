// The renderer on the CPU Vulkan driver in developer mode, with its own
// window, a data folder for its configuration and overlay layout, and the
// crafted F3DEX2 test frame: helpers hold the frame with the debugger so
// that every screen update draws the developer panel over it again, send
// keys through SDL's queue as the keyboard does, and read the window back.
#pragma once

#include "display_list_app.hpp"

#include <lantern/inspector/lantern_inspector.hpp>

#include <imgui.h>
#include <imgui_internal.h>

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace lantern_test {

class InspectorApp : public DisplayListAppTest {
protected:
    InspectorApp() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        appConfig.dataPath = folder;
        appConfig.useConfigurationFile = true;
    }

    void SetUp() override {
        DisplayListAppTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        app->userConfig.developerMode = true;
        setNtscScreen(viRegisters, frame::colorAddress);
        // The capture keeps the window's own pictures from here on, whatever
        // other tests' windows cover it.
        window();
    }

    void TearDown() override {
        capture.reset();
        DisplayListAppTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Draws the test frame and shows it, then holds it with the debugger:
    // from then on every screen update draws the panel and shows the frame
    // again.
    void holdFrame() {
        writeFrame();
        app->updateScreen();
        runList();
        app->state->debuggerInspector.paused = true;
        refresh();
    }

    // One screen update, once the present thread has shown it.
    void refresh() {
        app->updateScreen();
        app->presentQueue->waitForPresentId(app->state->presentId);
        app->presentQueue->waitForIdle();
    }

    // A key pressed and released, through SDL's queue and so through the
    // renderer's event filter, as the keyboard sends it.
    void pressKey(SDL_Scancode code) {
        pushKey(SDL_KEYDOWN, code);
        pushKey(SDL_KEYUP, code);
    }

    void pushKey(uint32_t type, SDL_Scancode code) {
        SDL_Event event = {};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_GetKeyFromScancode(code);
        event.key.windowID = SDL_GetWindowID(app->appWindow->sdlWindow);
        SDL_PushEvent(&event);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Runs f with the open inspector (or null) while it cannot go away.
    template <typename F>
    auto withInspector(F f) {
        std::lock_guard lock(app->presentQueue->inspectorMutex);
        return f(app->presentQueue->inspector.get());
    }

    bool inspectorOpen() {
        return withInspector([](Lantern::Inspector* inspector) { return inspector != nullptr; });
    }

    // The renderer's own window, read back from the display.
    velmor_test::WindowCapture& window() {
        if (capture == nullptr) {
            velmor_test::wait_until([&] {
                SDL_PumpEvents();
                capture = std::make_unique<velmor_test::WindowCapture>("Lantern", ::getpid());
                return capture->found();
            });
        }
        return *capture;
    }

    // The window's contents once shows holds for them, or the last ones
    // read when it never does within the bound. The held frame is shown
    // again before each read: the overlay shows a new window from its
    // second frame, and the display may take the picture in parts.
    velmor_test::WindowPixels pixelsWhen(const std::function<bool(const velmor_test::WindowPixels&)>& shows) {
        velmor_test::WindowPixels pixels;
        velmor_test::wait_until([&] {
            refresh();
            pixels = window().pixels();
            return pixels.width != 0 && shows(pixels);
        });
        return pixels;
    }

    void writeLayout(const std::string& text) { std::ofstream(folder / "lantern-imgui.ini") << text; }

    // Opens the overlay with F1 and shows its "Debugger" tab, as choosing a
    // call from the picking popup does.
    void openDebugger() {
        pressKey(SDL_SCANCODE_F1);
        showDebuggerTab();
    }

    void showDebuggerTab() {
        withInspector([&](Lantern::Inspector*) { app->state->debuggerInspector.revealSelection = true; });
        refresh();
        refresh();
    }

    // Runs f on the debugger while the state cannot inspect.
    template <typename F>
    auto withDebugger(F f) {
        return withInspector([&](Lantern::Inspector*) { return f(app->state->debuggerInspector); });
    }

    // The overlay bound to no window: the test then moves the overlay's
    // mouse itself, where SDL would read the display's one pointer, which
    // other tests' windows share.
    void openWindowlessOverlay() {
        withInspector([&](Lantern::Inspector*) {
            app->presentQueue->inspector = std::make_unique<Lantern::Inspector>(app->device.get(), app->swapChain.get(),
                                                                                app->createdGraphicsAPI, nullptr);
            app->presentQueue->inspector->setIniPath(folder / "lantern-imgui.ini");
        });
    }

    // The overlay's mouse at a point of the window, with the buttons given
    // (0 left, 1 right, 2 middle) held, for the next screen update.
    void setMouse(float x, float y, std::initializer_list<int> held = {}) {
        withInspector([&](Lantern::Inspector*) {
            ImGuiIO& io = ImGui::GetIO();
            io.MousePos = ImVec2(x, y);
            std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
            for (int button : held) {
                io.MouseDown[button] = true;
            }
        });
    }

    // The row of the window where the overlay's mouse, moved down the
    // column at x a frame at each point, hovers the widget of an
    // identifier (worked out inside the frame); none when it never does.
    std::optional<float> rowHovering(float x, const std::function<ImGuiID()>& widget) {
        for (float y = 20.0f; y < 720.0f; y += 4.0f) {
            setMouse(x, y);
            refresh();
            const bool hovered = withInspector([&](Lantern::Inspector*) {
                const ImGuiID hoveredId = ImGui::GetCurrentContext()->HoveredIdPreviousFrame;
                return hoveredId != 0 && hoveredId == widget();
            });
            if (hovered) {
                return y;
            }
        }
        return std::nullopt;
    }

    // A click of a button at a point: pressed for one screen update, then
    // released for the next.
    void click(float x, float y, int button) {
        setMouse(x, y, {button});
        refresh();
        setMouse(x, y);
        refresh();
    }

    // Where the window shows a pixel of the test frame: the picture is
    // found as the part of the window the frame's fill colour covers.
    ImVec2 windowPoint(const velmor_test::WindowPixels& pixels, float frameX, float frameY) {
        uint32_t left = pixels.width, top = pixels.height, right = 0, bottom = 0;
        for (uint32_t y = 0; y < pixels.height; y++) {
            for (uint32_t x = 0; x < pixels.width; x++) {
                if (pixels.at(x, y) == velmor_test::WindowPixels::Color{0, 0, 255}) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        if (right <= left || bottom <= top) {
            ADD_FAILURE() << "the window shows no picture";
            return {0.0f, 0.0f};
        }
        return {float(left) + frameX * float(right - left) / float(frame::width),
                float(top) + frameY * float(bottom - top) / float(frame::height)};
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lantern-inspector-" + std::to_string(::getpid()));
    std::unique_ptr<velmor_test::WindowCapture> capture;
};

} // namespace lantern_test
