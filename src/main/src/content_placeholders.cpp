#include <quarn/content_services.hpp>

// Until the Teams tab's roster choice exists: the Season settings' roster
// choice is the 1999 game's.
int quarn::rosters_setting() { return 2; }
std::string quarn::rosters_pack_id() { return {}; }
