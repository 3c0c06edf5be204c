#include <quarn/content_services.hpp>

#include <dideveui/config_modal.hpp>

#include <cstdint>

// Until the season modes exist: no Advanced or 32-team season runs, and the
// Teams tab holds only the roster settings.
extern "C" {
int32_t quarn_adv = 0;
int32_t quarn_s32 = 0;
}

void quarn::create_season_tab() {
    dideve::config::Config& season = dideveui::config::create_config_tab("Teams", "season", false);
    add_lineups_option(season);
    add_live_rosters_option(season);
}
