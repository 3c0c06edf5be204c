// The developer panel: one frame of the overlay per inspection, with the
// free camera and draw-call picking driven by the mouse over the game's
// picture and the "Game editor" window with its tabs. Configuration changes
// reach the render threads once the frame has ended.
#include "../inspector/lantern_developer_panel.hpp"

#include "lantern/application/lantern_application.hpp"
#include "lantern/inspector/lantern_inspector.hpp"
#include "lantern/presets/lantern_preset_draw_call.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/vi/lantern_vi_renderer.hpp"

#include <imgui.h>

#include <cmath>
#include <mutex>

namespace Lantern {

namespace {

// The point of the framebuffer the video interface shows at a point of the
// swap chain: the picture is drawn into the viewport from the VI's crop.
float2 framebufferPosition(const gpu::RenderSwapChain* swapChain, const VI& vi, ImVec2 point) {
    // Maps a swap chain point back through the viewport and the crop. With a viewport at x 100 and
    // 800 wide, a full crop and a framebuffer 320 wide, point x 500 gives (0 + 400 / 800 * 1) *
    // 320 = 160.
    gpu::RenderViewport viewport;
    gpu::RenderRect scissor;
    VIRenderer::getViewportAndScissor(swapChain, vi, {1.0f, 1.0f}, 1, true, viewport, scissor);
    // An empty viewport would be divided by below; the caller gets a point outside the framebuffer
    // instead.
    if (viewport.width <= 0.0f || viewport.height <= 0.0f) {
        return {-1.0f, -1.0f};
    }
    const VI::Size size = vi.fbSize();
    const float4 crop = vi.cropRectangle();
    return {(crop.x + (point.x - viewport.x) / viewport.width * crop.z) * float(size.width),
            (crop.y + (point.y - viewport.y) / viewport.height * crop.w) * float(size.height)};
}

// Whether any setting from the graphics interface through the aspect ratio
// changed: the render targets are then made again.
bool discardsFramebuffers(const UserConfiguration& before, const UserConfiguration& after) {
    // Settings such as threePointFiltering and upscale2D are left out, so a change to them alone
    // gives false.
    return before.graphicsAPI != after.graphicsAPI || before.resolution != after.resolution ||
           before.resolutionMultiplier != after.resolutionMultiplier ||
           before.downsampleMultiplier != after.downsampleMultiplier || before.antialiasing != after.antialiasing ||
           before.filtering != after.filtering || before.aspectRatio != after.aspectRatio ||
           before.aspectTarget != after.aspectTarget;
}

// The view of the frame's first perspective scene, or the free camera's
// while it flies, for the three-dimensional drawing over the picture.
void beginSceneOverlay(SceneOverlay& overlay, const Workload& workload, const DebuggerCamera& camera) {
    const ImGuiIO& io = ImGui::GetIO();
    // A click over an ImGui window is not the overlay's, but the held state is passed unfiltered,
    // so a drag goes on when the cursor crosses a window.
    const bool clicked = ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !io.WantCaptureMouse;
    const bool held = ImGui::IsMouseDown(ImGuiMouseButton_Left);
    if (camera.enabled) {
        overlay.beginFrame(camera.viewMatrix, camera.projMatrix, io.DisplaySize.x, io.DisplaySize.y, io.MousePos.x,
                           io.MousePos.y, clicked, held);
        return;
    }
    const DrawData& d = workload.drawData;
    for (uint32_t p = 0; p < workload.fbPairCount; p++) {
        const FramebufferPair& pair = workload.fbPairs[p];
        for (uint32_t j = 0; j < pair.projectionCount; j++) {
            const uint32_t t = pair.projections[j].transformsIndex;
            // The transform index is checked against both lists, and a projection that fails is
            // passed over for the next one.
            if (pair.projections[j].type == Projection::Type::Perspective && t < d.viewTransforms.size() &&
                t < d.projTransforms.size()) {
                overlay.beginFrame(d.viewTransforms[t], d.projTransforms[t], io.DisplaySize.x, io.DisplaySize.y,
                                   io.MousePos.x, io.MousePos.y, clicked, held);
                return;
            }
        }
    }
    // No usable perspective projection was found; the overlay's frame is still begun, without a
    // view.
    overlay.beginFrameWithoutView();
}

} // namespace

void State::moveFreeCamera() {
    Application& application = *ext.application;
    // The first call after the panel opens only takes the flag back and switches the camera off,
    // so no cursor movement is applied in that frame.
    if (application.inspectorOpened) {
        application.inspectorOpened = false;
        debuggerInspector.camera.enabled = false;
        return;
    }
    // ImGui marks a missing mouse with a huge negative position, which does not fit the int32_t
    // conversions below.
    if (!ImGui::IsMousePosValid()) {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    cameraController.moveCursor(debuggerInspector.camera, {int32_t(io.MousePos.x), int32_t(io.MousePos.y)},
                                {int32_t(io.DisplaySize.x), int32_t(io.DisplaySize.y)});
}

// Called by fullSync in developer mode, after lastWorkloadCursor is set and before the workload is
// handed over, so the tabs work on the frame that is just ending.
void State::inspect() {
    if (ext.presentQueue == nullptr || ext.application == nullptr) {
        return;
    }
    PresentQueue& presentQueue = *ext.presentQueue;
    Application& application = *ext.application;
    // The tabs may edit application.userConfig in place; this copy is what the checks after the
    // ImGui frame compare it with.
    const UserConfiguration userBefore = application.userConfig;
    ConfigurationChanges changes;
    {
        // Held from newFrame to endFrame, so the inspector stays in place for the whole ImGui
        // frame. The block ends before the configuration updates, which therefore run without this
        // lock.
        std::lock_guard lock(presentQueue.inspectorMutex);
        Inspector* inspector = presentQueue.inspector.get();
        if (inspector == nullptr) {
            return;
        }
        Workload& workload = ext.workloadQueue->workloads[lastWorkloadCursor];
        inspector->newFrame(ext.framebufferGraphicsWorker);
        // Moved ahead of beginSceneOverlay, so the overlay is drawn with this frame's camera.
        moveFreeCamera();
        const ImGuiIO& io = ImGui::GetIO();
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Right) && !io.WantCaptureMouse && ImGui::IsMousePosValid()) {
            // ImGui gives the mouse in display units, while the viewport is in pixels: at a scale
            // of 2, a mouse at (400, 300) is at pixel (800, 600).
            const ImVec2 point(io.MousePos.x * io.DisplayFramebufferScale.x,
                               io.MousePos.y * io.DisplayFramebufferScale.y);
            debuggerInspector.rightClick(workload, framebufferPosition(ext.swapChain, lastScreenVI, point));
        }
        const bool showDebugger = debuggerInspector.checkPopup(workload);
        // Begin returns false for a collapsed window, yet ImGui still needs the matching End, so
        // that call stands outside the conditions. Tab bars and tab items differ: they are ended
        // only when their Begin returned true.
        const bool editorShown = ImGui::Begin("Game editor");
        if (editorShown) {
            drawPresetWindowSwitches(*this);
        }
        if (editorShown && ImGui::BeginTabBar("##tabs")) {
            if (ImGui::BeginTabItem("Configuration")) {
                changes = drawConfigurationTab(application);
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Textures")) {
                drawTexturesTab(*this);
                ImGui::EndTabItem();
            }
            // When checkPopup returns true, this tab is brought to the front for the frame.
            if (ImGui::BeginTabItem("Debugger", nullptr, showDebugger ? ImGuiTabItemFlags_SetSelected : 0)) {
                DrawCallKey key;
                bool createPreset = false;
                debuggerInspector.inspect(lastScreenVI, workload, framebufferManager, ext.textureCache, key,
                                          createPreset);
                // The draw-call window is opened and given the key here, before drawPresetWindows
                // runs, so the prompt can appear in the same frame.
                if (createPreset) {
                    presetWindows.drawCalls = true;
                    presetDrawCallInspector.promptForNew(key);
                }
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Render")) {
                drawRenderTab(application);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
        ImGui::End();
        beginSceneOverlay(sceneOverlay, workload, debuggerInspector.camera);
        drawPresetWindows(*this);
        inspector->endFrame();
    }

    if (application.userConfig.msaaSampleCount() != userBefore.msaaSampleCount()) {
        application.updateMultisampling();
    }
    // validate may adjust the edited values, so it runs before discardsFramebuffers compares them
    // and before they are passed on.
    if (application.userConfig != userBefore) {
        configurationChanged = true;
        application.userConfig.validate();
        application.updateUserConfig(discardsFramebuffers(userBefore, application.userConfig));
    }
    // No earlier copy of the emulator and enhancement settings is kept; the Configuration tab
    // reports their changes, and both flags keep their defaults when that tab was not drawn.
    if (changes.emulator) {
        application.updateEmulatorConfig();
    }
    if (changes.enhancement) {
        application.updateEnhancementConfig();
    }
}

} // namespace Lantern
