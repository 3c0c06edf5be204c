/*
 * Connects an emulated console's core to the renderer: display lists go from the core's memory to
 * the interpreter, and video registers go as a snapshot to the state's screen update.
 * Configuration lives here as the application's own copies, which reach the other threads only
 * through the shared queue resources, under their configuration mutex. The user's part is also
 * read from and written to a file when a data path exists. SDL events pass through a filter that
 * offers them to the inspector first and then looks for developer keys.
 */
#include "lantern/application/lantern_application.hpp"

#include "lantern/common/lantern_statistics.hpp"
#include "lantern/config/lantern_configuration_json.hpp"
#include "lantern/inspector/lantern_file_dialog.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

namespace Lantern {

// The data path is detected before setupPaths because all user paths are set up from it.
// hardware_concurrency may return 0 when the count is unknown, so at least one thread is assumed.
Application::Application(Core core_, ApplicationConfiguration appConfig_)
    : core(core_), appConfig(std::move(appConfig_)),
      threadsAvailable(std::max(1u, std::thread::hardware_concurrency())) {
    if (appConfig.detectDataPath) {
        appConfig.dataPath = UserPaths::detectDataPath(appConfig.appId);
    }
    userPaths.setupPaths(appConfig.dataPath);
    if (!userPaths.isEmpty()) {
        checkDirectoryCreated(userPaths.dataPath);
    }
}

// Copies the registers by value, so later writes by the game do not alter a VI already handed on.
// The masks keep the low 24, 12 or 10 bits: an origin of 0x80200000 becomes 0x200000.
VI Application::Core::decodeVI() const {
    VI vi;
    vi.status = *VI_STATUS_REG;
    vi.origin = *VI_ORIGIN_REG & 0xFFFFFF;
    vi.width = *VI_WIDTH_REG & 0xFFF;
    vi.intr = *VI_V_INTR_REG & 0x3FF;
    vi.vCurrent = *VI_V_CURRENT_LINE_REG & 0x3FF;
    vi.burst = *VI_TIMING_REG;
    vi.vSync = *VI_V_SYNC_REG & 0x3FF;
    vi.hSync = *VI_H_SYNC_REG;
    vi.leap = *VI_LEAP_REG;
    vi.hStart = *VI_H_START_REG;
    vi.vStart = *VI_V_START_REG;
    vi.vBurst = *VI_V_BURST_REG;
    vi.xScale = *VI_X_SCALE_REG;
    vi.yScale = *VI_Y_SCALE_REG;
    return vi;
}

// Both addresses are byte offsets into rdram and are added to it unmasked. The watch phase is
// restored only at the end, so an early return added here would leave it at "dl".
void Application::processDisplayLists(uint8_t* rdram, uint32_t dlStartAddress, uint32_t dlEndAddress, bool isHLE) {
    statistics().watchPhase[0] = "dl";
    if (state->debuggerInspector.paused) {
        // The debugger holds the frame: the game goes on, its lists are not
        // drawn.
        state->dpInterrupt();
        if (isHLE) {
            state->spInterrupt();
        }
    } else if (isHLE) {
        displayListTimer.logAndRestart();
        interpreter->processDisplayLists(dlStartAddress, reinterpret_cast<DisplayList*>(rdram + dlStartAddress));
        // Raised after the interpreter call returns, so the game is not told its task is done
        // while that call is still reading the list.
        state->spInterrupt();
    } else {
        // An end address of 0 means that no end is given; it is passed as null rather than as a
        // pointer to the start of rdram.
        DisplayList* end = dlEndAddress != 0 ? reinterpret_cast<DisplayList*>(rdram + dlEndAddress) : nullptr;
        interpreter->processRDPLists(dlStartAddress, reinterpret_cast<DisplayList*>(rdram + dlStartAddress), end);
    }
    // A configuration changed by the developer panel is saved once the
    // render thread has validated it.
    if (state->configurationChanged) {
        // The flag is copied under the lock and the file written after its release, so disk access
        // never holds up a thread waiting for the configuration. Until validation,
        // configurationChanged stays set and the next list checks again.
        bool validated = false;
        {
            std::lock_guard lock(sharedQueueResources->configurationMutex);
            validated = sharedQueueResources->newConfigValidated;
        }
        if (validated) {
            saveConfiguration();
            state->configurationChanged = false;
        }
    }
    statistics().watchPhase[0] = "idle";
}

void Application::updateScreen() {
    statistics().watchPhase[0] = "screen";
    appWindow->sdlCheckFilterInstallation();
    screenUpdateTimer.logAndRestart();
    state->updateScreen(core.decodeVI(), false);
    statistics().watchPhase[0] = "idle";
}

void Application::updateUserConfig(bool discardFramebuffers) {
    std::lock_guard lock(sharedQueueResources->configurationMutex);
    sharedQueueResources->userConfig = userConfig;
    sharedQueueResources->newConfig = true;
    sharedQueueResources->newConfigDiscardFramebuffers = discardFramebuffers;
    // Reset under the same lock that publishes the new configuration; otherwise an earlier
    // validation would count for this one and processDisplayLists could save it too soon.
    sharedQueueResources->newConfigValidated = false;
}

void Application::updateEmulatorConfig() {
    std::lock_guard lock(sharedQueueResources->configurationMutex);
    // Replaces the shared copy without raising newConfig, which is set for the user configuration
    // alone.
    sharedQueueResources->emulatorConfig = emulatorConfig;
}

void Application::updateEnhancementConfig() {
    std::lock_guard lock(sharedQueueResources->configurationMutex);
    sharedQueueResources->enhancementConfig = enhancementConfig;
}

void Application::setFullScreen(bool fullScreen) { appWindow->setFullScreen(fullScreen); }

bool Application::loadConfiguration() {
    if (!appConfig.useConfigurationFile || userPaths.isEmpty()) {
        return false;
    }
    std::ifstream stream(userPaths.userConfigPath);
    if (!stream.is_open()) {
        return false;
    }
    const bool result = ConfigurationJSON::read(userConfig, stream);
    // Runs even when the read failed, since a partial read may already have changed some values.
    userConfig.validate();
    return result;
}

bool Application::saveConfiguration() {
    // The directory is created first because opening an ofstream does not create missing folders.
    if (!appConfig.useConfigurationFile || userPaths.isEmpty() || !checkDirectoryCreated(userPaths.dataPath)) {
        return false;
    }
    std::ofstream stream(userPaths.userConfigPath, std::ios::trunc);
    if (!stream.is_open()) {
        return false;
    }
    return ConfigurationJSON::write(userConfig, stream);
}

bool Application::usesWindowMessageFilter() { return userConfig.developerMode; }

// Returns true when the event is consumed here.
bool Application::sdlEventFilter(SDL_Event* event) {
    // What the inspector takes never reaches the developer keys, the game
    // or the program's interface. A dialog's own window has the input while
    // it is shown.
    if (userConfig.developerMode && presentQueue != nullptr && workloadQueue != nullptr && !FileDialog::isOpen) {
        // The lock must end with this block: F1 below reaches toggleInspector, which takes the
        // same mutex on this thread.
        std::lock_guard lock(presentQueue->inspectorMutex);
        if (presentQueue->inspector != nullptr && presentQueue->inspector->handleSdlEvent(event)) {
            return true;
        }
    }
    if (event->type != SDL_KEYDOWN) {
        return false;
    }
    switch (event->key.keysym.scancode) {
    case SDL_SCANCODE_F1:
        processDeveloperShortcut(DeveloperShortcut::Inspector);
        return true;
    case SDL_SCANCODE_F3:
        processDeveloperShortcut(DeveloperShortcut::ViewRDRAM);
        return true;
    default:
        return false;
    }
}

void Application::processDeveloperShortcut(DeveloperShortcut shortcut) {
    switch (shortcut) {
    case DeveloperShortcut::Inspector:
        toggleInspector();
        break;
    case DeveloperShortcut::ViewRDRAM:
        if (presentQueue != nullptr) {
            presentQueue->ignoreFramebuffers = !presentQueue->ignoreFramebuffers;
        }
        break;
    case DeveloperShortcut::Replacements:
        // Draws compare the replacements with the decoded textures.
        if (textureCache != nullptr) {
            std::lock_guard lock(textureCache->textureMapMutex);
            textureCache->textureMap.replacementMapEnabled = !textureCache->textureMap.replacementMapEnabled;
        }
        break;
    case DeveloperShortcut::WorkloadToggle:
        break;
    }
}

void Application::toggleInspector() {
    if (!userConfig.developerMode) {
        std::printf("Inspector is not available: developer mode is not enabled in the configuration.\n");
        return;
    }
    if (presentQueue == nullptr) {
        return;
    }
    // sdlEventFilter holds this mutex while the inspector handles an event, so the inspector
    // cannot be destroyed in the middle of one.
    std::lock_guard lock(presentQueue->inspectorMutex);
    if (presentQueue->inspector != nullptr) {
        presentQueue->inspector.reset();
        return;
    }
    presentQueue->inspector =
        std::make_unique<Inspector>(device.get(), swapChain.get(), createdGraphicsAPI, appWindow->sdlWindow);
    if (!userPaths.isEmpty()) {
        presentQueue->inspector->setIniPath(userPaths.imguiPath);
    }
    // Stays true when a later toggle closes the inspector.
    inspectorOpened = true;
}

// The directory test comes first because create_directories returns false for a directory that
// already exists. With the error_code overloads, file system errors give false instead of an
// exception.
bool Application::checkDirectoryCreated(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    return std::filesystem::create_directories(path, error);
}

} // namespace Lantern
