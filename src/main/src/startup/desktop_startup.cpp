/*
 * Prepares the environment of a desktop run before the window and renderer exist: it waits for the
 * previous process, then points the resources and the Vulkan loader at folders beside the program.
 * Variables that the user has already set decide first.
 */
#include "environment_variable.hpp"

#include <quarn/desktop_startup.hpp>

#include <devices/process.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path program_folder() {
    const fs::path program = quarn::devices::own_program_file();
    // Without a known program path the current folder stands in.
    return program.empty() ? fs::current_path() : program.parent_path();
}

std::vector<std::string> driver_names() {
    std::vector<std::string> names;
    if (const char* wanted = std::getenv("QUARN_VULKAN_DRIVER")) {
        std::istringstream list(wanted);
        // Wanted names go ahead of the built-in two and empty ones are dropped: "a,,b" gives a, b,
        // dozen, lavapipe.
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

void quarn::wait_for_predecessor() { devices::wait_for_process_in_environment(std::chrono::milliseconds(10000)); }

void quarn::set_resources_beside_program() {
    if (std::getenv("QUARN_RESOURCES") == nullptr) {
        set_environment_variable("QUARN_RESOURCES", program_folder());
    }
}

void quarn::choose_vulkan_driver_beside_program() {
    if (std::getenv("VK_DRIVER_FILES") != nullptr) {
        return;
    }
    const fs::path folder = program_folder();
    for (const std::string& name : driver_names()) {
        std::error_code error;
        // The error_code forms don't throw, so a missing driver folder just ends this loop and the
        // next name is tried.
        for (fs::directory_iterator it(folder / name, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() != ".json") {
                continue;
            }
            set_environment_variable("VK_DRIVER_FILES", it->path());
            // Older Vulkan loaders know only this name for the same setting.
            set_environment_variable("VK_ICD_FILENAMES", it->path());
            std::fprintf(stderr, "[vulkan] using the %s driver beside the app\n", name.c_str());
            return;
        }
    }
}
