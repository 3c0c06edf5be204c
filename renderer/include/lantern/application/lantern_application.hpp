// The renderer's top object. The host creates it with the console's memory
// and register pointers, calls setup once, and then feeds it every graphics
// task's display list. It owns the display-list interpreter and the
// renderer state.
#pragma once

#include "lantern/config/lantern_configuration.hpp"
#include "lantern/config/lantern_user_paths.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/state/lantern_state.hpp"

#include <gpu/render_records.hpp>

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

class Application {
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
    UserConfiguration::GraphicsAPI createdGraphicsAPI = UserConfiguration::GraphicsAPI::Automatic;
    bool inspectorOpened = false;
    std::unique_ptr<Interpreter> interpreter;
    std::unique_ptr<State> state;
    uint32_t threadsAvailable = 1;

    Application(Core core, ApplicationConfiguration appConfig);
    virtual ~Application();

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
    virtual bool usesWindowMessageFilter();
    static bool checkDirectoryCreated(const std::filesystem::path& path);
};

} // namespace Lantern
