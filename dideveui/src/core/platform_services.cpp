/*
 * Keeps one process-wide set of platform callbacks and swaps a missing file browser hook for one
 * that does nothing, so callers can invoke it without a null test.
 */
#include <dideveui/platform_services.hpp>

namespace dideveui {

namespace {

void show_nothing(const std::filesystem::path&) {}

PlatformServices& installed() {
    static PlatformServices services{show_nothing};
    return services;
}

} // namespace

void set_platform_services(const PlatformServices& services) {
    PlatformServices complete = services;
    if (complete.open_in_file_browser == nullptr)
        complete.open_in_file_browser = show_nothing;
    installed() = complete;
}

const PlatformServices& platform_services() { return installed(); }

} // namespace dideveui
