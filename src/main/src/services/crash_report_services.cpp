/*
 * Fills the table through which crash reports read the version, the general options and the
 * server, and installs it.
 */
#include <content/season_server.hpp>
#include <quarn/platform.hpp>
#include <quarn/product.hpp>
#include <quarn/save_services.hpp>
#include <quarn/ui_services.hpp>

namespace {

// Wraps the version constant in a function, as the table's other entries are functions too.
std::string app_version() { return quarn::version_string; }

} // namespace

void quarn::install_crash_report_services() {
    CrashReportServices services;
    services.app_version = app_version;
    services.general_option = dideveui::config::general_option_enabled;
    services.set_general_option = dideveui::config::set_general_option;
    services.save_general_config = dideveui::config::save_general_config;
    services.pak_server = pak_server;
    services.http_post = http_post;
    set_crash_report_services(services);
}
