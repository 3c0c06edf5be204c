#include <quarn/content_services.hpp>

#include <main_segment/runtime_calls.hpp>

// Until the teams, crew and season modes exist: the game runs with its own
// 1999 teams and registers no extra files.
void quarn::crew_update() {}
void quarn::season_pregame_update() {}
void quarn::pregame_input_filter(int, uint16_t*) {}
void quarn::roster_room_open() {}
void quarn::latch_season_choices() {}
bool quarn::original_game() { return true; }
bool quarn::advanced_mode() { return false; }
std::string quarn::active_pack_id() { return {}; }
void quarn::fs_sync_ram_toc(uint8_t*) {}
void quarn::art_init() {}
void quarn::art_install_extras(uint8_t*) {}
void quarn::league_register_files() {}
void quarn::fs_mark(int) {}
void quarn::e32_register_files() {}
void quarn::e32_register_app_files() {}
void quarn::uniform_sets_register(int) {}
void quarn::glyphs_init() {}
void quarn::probowl_register_files() {}
void quarn::fs_commit_files() {}
extern "C" void quarn_fs_scan(uint8_t*, dideve_context*) {}
extern "C" void quarn_on_dma_done(uint8_t*, uint32_t, uint32_t) {}

// Without uniform sets there are no mixed uniforms to add to a player.
extern "C" void quarn_mixed_body(uint8_t*, uint32_t) {}
extern "C" void quarn_mixed_helmet(uint8_t*, uint32_t) {}
