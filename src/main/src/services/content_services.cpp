/*
 * Fills the table through which the content code posts notices, presses buttons and reaches the
 * season settings, and installs it.
 */
#include <quarn/content_services.hpp>
#include <quarn/dev_input.hpp>
#include <quarn/notices.hpp>

#include <content/services.hpp>
#include <dideveui/config_modal.hpp>
#include <ovl_b/functions.hpp>

namespace {

// Looked up by id at each call, so installing these services doesn't need the tab to exist yet.
dideve::config::Config* season_config() { return dideveui::config::find_config("season"); }

void week_schedule(uint8_t* rdram, dideve_context* ctx) { ovl_b_func_802FDEF4(rdram, ctx); }

} // namespace

void quarn::install_content_services() {
    ContentServices services;
    services.post_notice = post_notice;
    services.post_status = post_status;
    services.season_config = season_config;
    services.inject_press = inject_press;
    services.week_schedule = week_schedule;
    set_content_services(services);
}
