#include <quarn/notices.hpp>
#include <quarn/platform.hpp>
#include <quarn/toolkit_services.hpp>

#include <dideveui/platform_services.hpp>

namespace {

// The path is named so that the user can still find the folder by hand.
void say_file_browser_failed(const std::filesystem::path& path) {
    quarn::post_status("Couldn't open the file browser: " + path.string());
}

} // namespace

void quarn::install_toolkit_services() {
    dideveui::PlatformServices services;
    services.open_in_file_browser = open_in_file_browser;
    dideveui::set_platform_services(services);
    set_file_browser_failed(say_file_browser_failed);
}
