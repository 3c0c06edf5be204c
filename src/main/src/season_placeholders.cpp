#include <quarn/content_services.hpp>

#include <dideveui/config_modal.hpp>
#include <season/adv_mode.hpp>

// The Teams tab until its own builder lands: the run's two choices and the
// roster settings.
void quarn::create_season_tab() {
    dideve::config::Config& season = dideveui::config::create_config_tab("Teams", "season", false);
    add_game_option(season);
    add_season_mode_option(season);
    add_lineups_option(season);
    add_live_rosters_option(season);
}
