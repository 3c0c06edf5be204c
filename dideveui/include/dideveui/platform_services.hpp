// What the toolkit uses of the operating system through the program around
// it: showing a folder in the system's file browser. The platform layer is
// the product's, so the program hands its bodies in as a table at start-up;
// until then, and for an entry left null, the toolkit sees a system without
// that service (nothing is shown).
#pragma once

#include <filesystem>

namespace dideveui {

struct PlatformServices {
    // Shows a folder or opens a file in the file browser and returns at once.
    void (*open_in_file_browser)(const std::filesystem::path& path) = nullptr;
};

// Null entries are replaced by inert ones.
void set_platform_services(const PlatformServices& services);
const PlatformServices& platform_services();

} // namespace dideveui
