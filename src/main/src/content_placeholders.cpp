#include <quarn/content_services.hpp>

#include <main_segment/runtime_calls.hpp>

// Until the crew and season modes exist: the game runs with its own 1999
// teams and the Season settings' roster choice of that game, registers no
// other extra files and runs no season step after a front-end load.
void quarn::crew_update() {}
void quarn::season_pregame_update() {}
void quarn::pregame_input_filter(int, uint16_t*) {}
void quarn::roster_room_open() {}
void quarn::latch_season_choices() {}
bool quarn::original_game() { return true; }
bool quarn::advanced_mode() { return false; }
int quarn::rosters_setting() { return 2; }
std::string quarn::rosters_pack_id() { return {}; }
std::map<int, quarn::LineupPlayer> quarn::crew_players(const std::string&) { return {}; }
void quarn::adv_on_ovl_b(uint8_t*, const std::vector<std::string>&) {}
void quarn::s32_on_ovl_b(uint8_t*, const std::vector<std::string>&) {}
void quarn::league_register_files() {}
void quarn::uniform_sets_register(int) {}
void quarn::glyphs_init() {}
void quarn::probowl_register_files() {}

// Without uniform sets there are no mixed uniforms to add to a player.
extern "C" void quarn_mixed_body(uint8_t*, uint32_t) {}
extern "C" void quarn_mixed_helmet(uint8_t*, uint32_t) {}
