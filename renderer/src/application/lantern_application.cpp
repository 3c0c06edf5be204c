#include "lantern/application/lantern_application.hpp"

#include "lantern/config/lantern_configuration_json.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

namespace Lantern {

Application::Application(Core core_, ApplicationConfiguration appConfig_)
    : core(core_), appConfig(std::move(appConfig_)), threadsAvailable(std::max(1u, std::thread::hardware_concurrency())) {
    if (appConfig.detectDataPath) {
        appConfig.dataPath = UserPaths::detectDataPath(appConfig.appId);
    }
    userPaths.setupPaths(appConfig.dataPath);
    if (!userPaths.isEmpty()) {
        checkDirectoryCreated(userPaths.dataPath);
    }
}

Application::~Application() = default;

Application::SetupResult Application::setup(uint32_t) {
    if (!loadConfiguration()) {
        saveConfiguration();
    }
    interpreter = std::make_unique<Interpreter>();
    state = std::make_unique<State>(core.RDRAM, core.RDRAMSize, core.MI_INTR_REG, core.checkInterrupts);
    interpreter->setup(state.get());

    State::External& ext = state->ext;
    ext.application = this;
    ext.interpreter = interpreter.get();
    ext.emulatorConfig = &emulatorConfig;
    ext.enhancementConfig = &enhancementConfig;
    ext.userConfig = &userConfig;
    ext.createdGraphicsAPI = uint32_t(createdGraphicsAPI);
    state->rdp->setGBI();
    return SetupResult::Success;
}

void Application::processDisplayLists(uint8_t* rdram, uint32_t dlStartAddress, uint32_t dlEndAddress, bool isHLE) {
    if (isHLE) {
        interpreter->processDisplayLists(dlStartAddress, reinterpret_cast<DisplayList*>(rdram + dlStartAddress));
        state->spInterrupt();
        return;
    }
    DisplayList* end = dlEndAddress != 0 ? reinterpret_cast<DisplayList*>(rdram + dlEndAddress) : nullptr;
    interpreter->processRDPLists(dlStartAddress, reinterpret_cast<DisplayList*>(rdram + dlStartAddress), end);
}

bool Application::loadConfiguration() {
    if (!appConfig.useConfigurationFile || userPaths.isEmpty()) {
        return false;
    }
    std::ifstream stream(userPaths.userConfigPath);
    if (!stream.is_open()) {
        return false;
    }
    const bool result = ConfigurationJSON::read(userConfig, stream);
    userConfig.validate();
    return result;
}

bool Application::saveConfiguration() {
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

bool Application::checkDirectoryCreated(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    return std::filesystem::create_directories(path, error);
}

} // namespace Lantern
