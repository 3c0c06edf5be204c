#include <quarn/content_services.hpp>

#include <main_segment/runtime_calls.hpp>

// Until the content packs, crew and season modes exist: the game runs with
// its own 1999 teams, registers no extra files and runs no season step after
// a front-end load.
void quarn::crew_update() {}
void quarn::season_pregame_update() {}
void quarn::pregame_input_filter(int, uint16_t*) {}
void quarn::roster_room_open() {}
void quarn::latch_season_choices() {}
bool quarn::original_game() { return true; }
bool quarn::advanced_mode() { return false; }
std::string quarn::active_pack_id() { return {}; }
bool quarn::league_active() { return false; }
std::map<int, quarn::LineupPlayer> quarn::crew_players(const std::string&) { return {}; }
void quarn::adv_on_ovl_b(uint8_t*, const std::vector<std::string>&) {}
void quarn::s32_on_ovl_b(uint8_t*, const std::vector<std::string>&) {}
void quarn::art_init() {}
void quarn::league_register_files() {}
void quarn::e32_register_files() {}
void quarn::uniform_sets_register(int) {}
void quarn::glyphs_init() {}
void quarn::probowl_register_files() {}

// Without uniform sets there are no mixed uniforms to add to a player.
extern "C" void quarn_mixed_body(uint8_t*, uint32_t) {}
extern "C" void quarn_mixed_helmet(uint8_t*, uint32_t) {}
