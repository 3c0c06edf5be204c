#include <quarn/content_services.hpp>

#include <crew/team_services.hpp>
#include <main_segment/runtime_calls.hpp>

// Until the crews' web page, league paks, the uniform sets and the Teams
// tab's roster choice exist: the Season settings' roster choice is the 1999
// game's, no other extra files are registered, no side plays as the
// all-star crew and a player without a photo shows no face.
void quarn::roster_room_open() {}
int quarn::rosters_setting() { return 2; }
std::string quarn::rosters_pack_id() { return {}; }
void quarn::league_register_files() {}
void quarn::uniform_sets_register(int) {}
bool quarn::probowl_on(int) { return false; }
bool quarn::quarn_portrait(int, const std::string&, std::vector<uint8_t>&, int&, int&) { return false; }
int quarn::uniform_set_pick(int, int, bool, uint32_t) { return 0; }
void quarn::mixed_plan(int, int, int, int) {}
bool quarn::uniform_picker_on() { return false; }
int quarn::uniform_current(int, int) { return -1; }
std::vector<quarn::UniformChoice> quarn::uniform_choices(int) { return {{-1, "Auto"}}; }
void quarn::uniform_season_pick(uint8_t*, int, int, int) {}

// Without uniform sets there are no mixed uniforms to add to a player.
extern "C" void quarn_mixed_body(uint8_t*, uint32_t) {}
extern "C" void quarn_mixed_helmet(uint8_t*, uint32_t) {}
