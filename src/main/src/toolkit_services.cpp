/*
 * Gives the UI toolkit the program's own open_in_file_browser, as one entry of its platform
 * services record.
 */
#include <quarn/platform.hpp>
#include <quarn/toolkit_services.hpp>

#include <dideveui/platform_services.hpp>

void quarn::install_toolkit_services() {
    dideveui::PlatformServices services;
    services.open_in_file_browser = open_in_file_browser;
    dideveui::set_platform_services(services);
}
