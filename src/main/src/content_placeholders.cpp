#include <quarn/content_services.hpp>

// Until the crew page and the Teams tab's roster choice exist: the Season
// settings' roster choice is the 1999 game's.
void quarn::season_pregame_update() {}
void quarn::pregame_input_filter(int, uint16_t*) {}
void quarn::roster_room_open() {}
int quarn::rosters_setting() { return 2; }
std::string quarn::rosters_pack_id() { return {}; }
// No crew cards follow the team-select cursor and no default crew changes.
void quarn::crew_hover(int, int) {}
std::atomic<bool> quarn::crews_changed{false};

// No crew is written into the teams at kickoff until the crew page exists.
extern "C" void quarn_crew_kickoff(uint8_t*, int32_t, int32_t, int32_t, int32_t) {}
