// What the Teams tab adds and asks outside itself, answered by the tests.
#include "season_settings_fakes.hpp"

#include <content/content_dirs.hpp>
#include <content/rosters.hpp>
#include <crew/roster_room.hpp>
#include <dideve/config/config.hpp>
#include <season/adv_mode.hpp>

namespace season_settings_test {

// One instance for the whole test program, so values set in one test stay for the next unless they
// are reset.
Fakes& fakes() {
    static Fakes instance;
    return instance;
}

} // namespace season_settings_test

using season_settings_test::fakes;

bool quarn::original_game() { return fakes().original; }
bool quarn::season_content() { return fakes().season_content; }
std::vector<std::filesystem::path> quarn::content_dirs() { return fakes().content_roots; }
// Counts the calls, so a test can tell one opening from none or several.
void quarn::roster_room_open() { ++fakes().roster_room_opened; }

// Adds just a switch that is off by default, enough for the tab to have an option with this id.
void quarn::add_lineups_option(dideve::config::Config& config) {
    config.add_bool_option("lineups", "Lineups", "", false);
}

void quarn::add_live_rosters_option(dideve::config::Config& config) {
    config.add_bool_option("live_rosters", "Live rosters", "", false);
}
