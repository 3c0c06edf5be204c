// The Teams tab's "game" and "season_mode" options, and which settings the
// 1999 game hides.
#include "season_settings_values.hpp"

#include <content/content_dirs.hpp>
#include <dideve/config/config.hpp>
#include <dideveui/config_modal.hpp>
#include <season/adv_mode.hpp>

#include <variant>

namespace quarn {
namespace {

constexpr char game_description[] =
    "<b>Velmor</b>: today's 32 teams, rosters, uniforms and art, from the 2026 Season (Add-Ons).<br /><br "
    "/><b>Original 1999</b>: Ostrel Quarn 2000 as it shipped: its 31 teams and players, its art and its own Season. "
    "Keeps its own saves.<br /><br /><b>Takes effect the next time the game starts.</b>";

constexpr char season_mode_description[] =
    "<b>Standard</b>: the game's own Season, with all 32 teams in its six classic divisions (Houston in the AFC West, "
    "Seattle in the NFC West) and a 17-week schedule. Seasons saved with 31 teams keep playing as they were.<br /><br "
    "/><b>Advanced</b>: all 32 teams in today's eight divisions, the real schedule from the content pack (2026: 18 "
    "weeks, 17 games), Ostrel tiebreakers and 7-team playoffs. Teams are listed in the pack's order. Advanced keeps "
    "its own saves.<br /><br /><b>Takes effect the next time the game starts.</b>";

constexpr uint32_t game_default = 0;
constexpr uint32_t season_mode_default = 1;

// Options that other parts of the product add may not be there yet.
void hide(dideve::config::Config& config, const char* key, bool hidden) {
    if (config.has_option(key))
        config.update_option_hidden(key, hidden);
}

} // namespace

// Parts of the program that run without the settings pages (the save-state
// engine's start, say) see the options' defaults rather than ending the run.
uint32_t stored_season_setting(const char* key, uint32_t fallback) {
    const dideve::config::Config* season = dideveui::config::find_config("season");
    if (season == nullptr || !season->has_option(key))
        return fallback;
    return std::get<uint32_t>(season->get_option_value(key));
}

uint32_t stored_game() { return stored_season_setting("game", game_default); }

uint32_t stored_season_mode() { return stored_season_setting("season_mode", season_mode_default); }

void add_game_option(dideve::config::Config& season) {
    season.add_enum_option("game", "Game", game_description, {{0, "new", "Velmor"}, {1, "original", "Original 1999"}},
                           game_default, false);
    season.add_option_change_callback("game",
                                      [](dideve::config::ConfigValueVariant, dideve::config::ConfigValueVariant,
                                         dideve::config::OptionChangeContext) { original_settings_visibility(); });
}

// The stored key of Standard is "Modern", as earlier settings files hold it.
void add_season_mode_option(dideve::config::Config& season) {
    season.add_enum_option("season_mode", "Season Mode", season_mode_description,
                           {{0, "Modern", "Standard"}, {1, "Advanced", "Advanced"}}, season_mode_default, false);
}

// Season content that has just arrived is for today's teams: the game
// choice moves to them, and is stored so the next start plays them.
void season_arrived() {
    dideve::config::Config* season = dideveui::config::find_config("season");
    if (season != nullptr && season->has_option("game") && stored_game() != 0) {
        season->update_option_value("game", uint32_t{0});
        season->save_config();
    }
    original_settings_visibility();
}

uint32_t chosen_game() { return stored_game(); }

// The option's change handler shows and hides the settings that go with the
// game; the next start plays it.
void choose_game(uint32_t game) {
    dideve::config::Config* season = dideveui::config::find_config("season");
    if (game > 1 || season == nullptr || !season->has_option("game"))
        return;
    season->update_option_value("game", game);
    season->save_config();
}

// From the stored settings rather than the run's latches, so that the pages
// show at once what the next start will play.
void original_settings_visibility() {
    const bool missing = !season_content();
    const bool original_settings = missing || stored_game() == 1;
    dideve::config::Config& season = dideveui::config::get_config("season");
    hide(season, "game", missing);
    for (const char* key : {"rosters", "lineups", "live_rosters", "roster_room", "season_mode"})
        hide(season, key, original_settings);
    dideve::config::Config& rules = dideveui::config::get_config("rules");
    for (const char* key : {"uniform_picker", "cpu_uniforms", "pick_crew"})
        hide(rules, key, original_settings);
}

} // namespace quarn
