#include "lantern/inspector/lantern_inspector.hpp"
#include "lantern/inspector/lantern_inspector_vulkan.hpp"

#include <SDL2/SDL.h>
#include <gpu/render_interface.hpp>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <string>

namespace Lantern {

namespace {

// Dear ImGui keeps a pointer to its layout file's name, so the name lives
// as long as the process.
std::string IniFilenameUTF8;

} // namespace

Inspector::Inspector(gpu::RenderDevice* device_, const gpu::RenderSwapChain* swapChain_,
                     UserConfiguration::GraphicsAPI graphicsAPI_, SDL_Window* sdlWindow_)
    : device(device_), swapChain(swapChain_), graphicsAPI(graphicsAPI_), sdlWindow(sdlWindow_) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::StyleColorsDark();
    ImGuiIO& io = ImGui::GetIO();
    // Without the renderer's data folder there is nowhere the layout
    // belongs; it is not written into the working folder.
    io.IniFilename = nullptr;
    // The program's own interface owns the mouse cursor.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    if (sdlWindow != nullptr) {
        ImGui_ImplSDL2_InitForVulkan(sdlWindow);
    }
    if (graphicsAPI == UserConfiguration::GraphicsAPI::Vulkan) {
        vulkanContext = startVulkanBackend(device, swapChain);
    }
    // Without a backend that uploads the font, the widgets still need its
    // glyphs laid out.
    if (vulkanContext == nullptr) {
        io.Fonts->Build();
    }
}

Inspector::~Inspector() {
    if (vulkanContext != nullptr) {
        stopVulkanBackend();
        vulkanContext.reset();
    }
    if (sdlWindow != nullptr) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

void Inspector::setIniPath(const std::filesystem::path& path) {
    IniFilenameUTF8 = path.string();
    ImGui::GetIO().IniFilename = IniFilenameUTF8.c_str();
}

void Inspector::newFrame(RenderWorker*) {
    frameMutex.lock();
    if (sdlWindow != nullptr) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        // Without a platform backend the display keeps the swap chain's
        // size and time moves at the console's rate.
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(float(swapChain->getWidth()), float(swapChain->getHeight()));
        io.DeltaTime = 1.0f / 60.0f;
    }
    ImGui::NewFrame();
}

void Inspector::endFrame() {
    ImGui::Render();
    frameMutex.unlock();
}

void Inspector::draw(gpu::RenderCommandList* commandList) {
    std::lock_guard lock(frameMutex);
    ImDrawData* drawData = ImGui::GetDrawData();
    if (drawData == nullptr || vulkanContext == nullptr) {
        return;
    }
    recordVulkanDrawData(drawData, commandList);
}

bool Inspector::handleSdlEvent(SDL_Event* event) {
    if (sdlWindow == nullptr || !ImGui_ImplSDL2_ProcessEvent(event)) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    switch (event->type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

} // namespace Lantern
