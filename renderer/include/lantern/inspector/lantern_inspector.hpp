// The renderer's developer overlay: one Dear ImGui context drawn over the
// game's picture in the swap chain's pass. The renderer state builds its
// windows between newFrame and endFrame on the thread that interprets
// display lists; the present thread records the last ended frame with draw.
// It exists only in developer mode, while the developer has it toggled on.
#pragma once

#include "lantern/config/lantern_configuration.hpp"

#include <filesystem>
#include <memory>
#include <mutex>

struct SDL_Window;
union SDL_Event;

namespace gpu {
struct RenderCommandList;
struct RenderDevice;
struct RenderSwapChain;
} // namespace gpu

namespace Lantern {

struct RenderWorker;
struct VulkanContext;

class Inspector {
public:
    // Binds the overlay to the device and the swap chain; with an SDL
    // window, SDL's input reaches it through handleSdlEvent. Only Vulkan
    // has a backend that draws: with another API the widgets run and
    // nothing is shown.
    Inspector(gpu::RenderDevice* device, const gpu::RenderSwapChain* swapChain,
              UserConfiguration::GraphicsAPI graphicsAPI, SDL_Window* sdlWindow);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // Window positions and sizes persist in this file. Until it is given
    // the overlay keeps no layout file.
    void setIniPath(const std::filesystem::path& path);
    // Brackets the widgets of one frame; draw waits while a frame is being
    // built.
    void newFrame(RenderWorker* worker);
    void endFrame();
    // Records the last ended frame; the list must be inside the swap
    // chain's framebuffer pass.
    void draw(gpu::RenderCommandList* commandList);
    // True when the overlay consumed the event: a mouse event while it
    // wants the mouse, or a key while it wants the keyboard.
    bool handleSdlEvent(SDL_Event* event);

private:
    gpu::RenderDevice* device;
    const gpu::RenderSwapChain* swapChain;
    UserConfiguration::GraphicsAPI graphicsAPI;
    SDL_Window* sdlWindow;
    std::unique_ptr<VulkanContext> vulkanContext;
    std::mutex frameMutex;
};

} // namespace Lantern
