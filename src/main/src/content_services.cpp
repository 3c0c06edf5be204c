/*
 * Hands the content code a table of functions for posting notices and status and for finding the
 * "season" settings, looked up afresh at each call.
 */
#include <quarn/content_services.hpp>
#include <quarn/notices.hpp>

#include <content/services.hpp>
#include <dideveui/config_modal.hpp>

namespace {

dideve::config::Config* season_config() { return dideveui::config::find_config("season"); }

} // namespace

void quarn::install_content_services() {
    ContentServices services;
    services.post_notice = post_notice;
    services.post_status = post_status;
    services.season_config = season_config;
    set_content_services(services);
}
