// The renderer's top object. The host creates it with the console's memory
// and register pointers and a window, calls setup once, and then feeds it
// every graphics task's display list, every video-interface update and
// every change of the graphics settings. It owns everything else of the
// renderer: the window, the GPU device and swap chain, the render workers
// and buffer uploaders, the shader library and caches, the workload and
// present queues with the resources they share, the renderer state and the
// display-list interpreter.
#pragma once

#include "lantern/application/lantern_application_window.hpp"
#include "lantern/common/lantern_timer.hpp"
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/config/lantern_user_paths.hpp"
#include "lantern/frames/lantern_present_queue.hpp"
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/shaders/lantern_raster_shader_cache.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"
#include "lantern/vi/lantern_vi.hpp"

#include <gpu/render_interface.hpp>
#include <gpu/render_records.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Lantern {

struct ApplicationConfiguration {
    std::string appId;
    std::filesystem::path dataPath;
    bool detectDataPath = false;
    bool useConfigurationFile = false;
};

class Application : public ApplicationWindow::Listener {
public:
    // The host's view of the console.
    struct Core {
        gpu::RenderWindow window;
        uint8_t* HEADER = nullptr;
        uint8_t* RDRAM = nullptr;
        // Bytes of console memory at RDRAM; no display list reads beyond them.
        uint64_t RDRAMSize = 0;
        uint8_t* DMEM = nullptr;
        uint8_t* IMEM = nullptr;
        uint32_t* MI_INTR_REG = nullptr;
        uint32_t* DPC_START_REG = nullptr;
        uint32_t* DPC_END_REG = nullptr;
        uint32_t* DPC_CURRENT_REG = nullptr;
        uint32_t* DPC_STATUS_REG = nullptr;
        uint32_t* DPC_CLOCK_REG = nullptr;
        uint32_t* DPC_BUFBUSY_REG = nullptr;
        uint32_t* DPC_PIPEBUSY_REG = nullptr;
        uint32_t* DPC_TMEM_REG = nullptr;
        uint32_t* VI_STATUS_REG = nullptr;
        uint32_t* VI_ORIGIN_REG = nullptr;
        uint32_t* VI_WIDTH_REG = nullptr;
        uint32_t* VI_V_INTR_REG = nullptr;
        uint32_t* VI_V_CURRENT_LINE_REG = nullptr;
        uint32_t* VI_TIMING_REG = nullptr;
        uint32_t* VI_V_SYNC_REG = nullptr;
        uint32_t* VI_H_SYNC_REG = nullptr;
        uint32_t* VI_LEAP_REG = nullptr;
        uint32_t* VI_H_START_REG = nullptr;
        uint32_t* VI_V_START_REG = nullptr;
        uint32_t* VI_V_BURST_REG = nullptr;
        uint32_t* VI_X_SCALE_REG = nullptr;
        uint32_t* VI_Y_SCALE_REG = nullptr;
        void (*checkInterrupts)() = nullptr;

        // The fourteen video-interface registers, masked as the console
        // reads them.
        VI decodeVI() const;
    };

    enum class SetupResult : uint32_t {
        Success = 0,
        DynamicLibrariesNotFound = 1,
        InvalidGraphicsAPI = 2,
        GraphicsAPINotFound = 3,
        GraphicsDeviceNotFound = 4,
    };

    enum class DeveloperShortcut : uint32_t {
        Inspector = 0,
        WorkloadToggle = 1,
        ViewRDRAM = 2,
        Replacements = 3,
    };

    Core core;
    UserConfiguration userConfig;
    EmulatorConfiguration emulatorConfig;
    EnhancementConfiguration enhancementConfig;
    ApplicationConfiguration appConfig;
    UserPaths userPaths;
    // The interface set-up was asked for, and the one it made (another when
    // the asked one could not draw).
    UserConfiguration::GraphicsAPI setupGraphicsAPI = UserConfiguration::GraphicsAPI::Automatic;
    UserConfiguration::GraphicsAPI createdGraphicsAPI = UserConfiguration::GraphicsAPI::Automatic;
    bool inspectorOpened = false;
    std::unique_ptr<Interpreter> interpreter;
    std::unique_ptr<State> state;
    std::unique_ptr<ApplicationWindow> appWindow;
    std::unique_ptr<gpu::RenderInterface> renderInterface;
    std::unique_ptr<gpu::RenderDevice> device;
    std::unique_ptr<gpu::RenderSwapChain> swapChain;
    std::unique_ptr<RenderWorker> framebufferGraphicsWorker;
    std::array<std::unique_ptr<BufferUploader>, 6> bufferUploaders;
    std::unique_ptr<RenderWorker> textureDirectWorker;
    std::unique_ptr<RenderWorker> textureCopyWorker;
    std::unique_ptr<RenderWorker> workloadGraphicsWorker;
    std::unique_ptr<RenderWorker> presentGraphicsWorker;
    std::unique_ptr<RasterShaderCache> rasterShaderCache;
    std::unique_ptr<TextureCache> textureCache;
    std::unique_ptr<ShaderLibrary> shaderLibrary;
    std::unique_ptr<WorkloadQueue> workloadQueue;
    std::unique_ptr<PresentQueue> presentQueue;
    std::unique_ptr<SharedQueueResources> sharedQueueResources;
    uint32_t threadsAvailable = 1;
    ProfilingTimer displayListTimer{120};
    ProfilingTimer screenUpdateTimer{120};

    Application(Core core, ApplicationConfiguration appConfig);
    ~Application() override;

    // Reads the configuration file (writing it when that fails, so a file
    // in use always holds valid settings), creates the interpreter and the
    // renderer state, binds them and hands the state the application's
    // configurations; the RDP then takes its raw-list command table.
    SetupResult setup(uint32_t threadId);
    // Both do nothing and return false unless the application uses the
    // configuration file and has a data folder.
    bool loadConfiguration();
    bool saveConfiguration();
    void processDisplayLists(uint8_t* rdram, uint32_t dlStartAddress, uint32_t dlEndAddress, bool isHLE);
    // One video-interface update of the game.
    void updateScreen();
    // Hand the host's current settings to the render threads.
    void updateUserConfig(bool discardFramebuffers);
    void updateEmulatorConfig();
    void updateEnhancementConfig();
    // The antialiasing setting of userConfig changed (after updateUserConfig):
    // once the queued work is drawn and shown, the raster shaders and every
    // render target and framebuffer are made again with the new sample
    // count. Nothing happens on a device whose sample locations cannot be
    // programmed, where every target keeps one sample.
    void updateMultisampling();
    void setFullScreen(bool fullScreen);
    // Tears the renderer down: the state and both queues (their threads
    // stop) first, then the UI's deinit hook, then every GPU object before
    // the device and the interface.
    void end();
    bool usesWindowMessageFilter() override;
    bool sdlEventFilter(SDL_Event* event) override;
#if defined(_WIN32)
    bool windowMessageFilter(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
#endif
    void processDeveloperShortcut(DeveloperShortcut shortcut);
    // F1: in developer mode opens the inspector's overlay, or closes it
    // when it is open; otherwise says why it cannot.
    void toggleInspector();
    static bool checkDirectoryCreated(const std::filesystem::path& path);
};

} // namespace Lantern
