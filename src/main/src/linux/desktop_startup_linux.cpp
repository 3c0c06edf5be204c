#include <quarn/desktop_startup.hpp>

#include <devices/process.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path program_folder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : program.parent_path();
}

std::vector<std::string> driver_names() {
    std::vector<std::string> names;
    if (const char* wanted = std::getenv("QUARN_VULKAN_DRIVER")) {
        std::istringstream list(wanted);
        for (std::string name; std::getline(list, name, ',');) {
            if (!name.empty()) {
                names.push_back(name);
            }
        }
    }
    names.emplace_back("dozen");
    names.emplace_back("lavapipe");
    return names;
}

} // namespace

// A handler that does nothing rather than SIG_IGN, because a handled signal
// is reset for the programs started from here (the file browser, dialogs),
// which expect the default.
void quarn::ignore_broken_pipes() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

void quarn::wait_for_predecessor() { devices::wait_for_process_in_environment(std::chrono::milliseconds(10000)); }

void quarn::set_resources_beside_program() {
    if (std::getenv("QUARN_RESOURCES") == nullptr) {
        ::setenv("QUARN_RESOURCES", program_folder().c_str(), 1);
    }
}

void quarn::choose_vulkan_driver_beside_program() {
    if (std::getenv("VK_DRIVER_FILES") != nullptr) {
        return;
    }
    const fs::path folder = program_folder();
    for (const std::string& name : driver_names()) {
        std::error_code error;
        for (fs::directory_iterator it(folder / name, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() != ".json") {
                continue;
            }
            ::setenv("VK_DRIVER_FILES", it->path().c_str(), 1);
            ::setenv("VK_ICD_FILENAMES", it->path().c_str(), 1);
            std::fprintf(stderr, "[vulkan] using the %s driver beside the app\n", name.c_str());
            return;
        }
    }
}
