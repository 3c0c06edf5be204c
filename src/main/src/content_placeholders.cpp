#include <quarn/content_services.hpp>

// Until the crews' web page and the Teams tab's roster choice exist: the
// Season settings' roster choice is the 1999 game's and no default crew
// changes.
void quarn::roster_room_open() {}
int quarn::rosters_setting() { return 2; }
std::string quarn::rosters_pack_id() { return {}; }
std::atomic<bool> quarn::crews_changed{false};
