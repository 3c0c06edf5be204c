// "Pick Your Crew" between the game and the UI: the team-select hook that
// holds the game while the crew page is up, the Season pre-game screen's way
// into the page, the team-select cursor's rest and the setting.
#pragma once

#include <cstdint>
#include <string>

namespace dideve::config {
class Config;
}

// Game thread, once per frame as the game leaves team select: non-zero holds
// the game one more frame.
extern "C" int32_t quarn_crew_wait(uint8_t* rdram);

namespace quarn {

// UI thread: opens the crew page for the player's team without holding the
// game; true when the page was asked for.
bool crew_pregame_start(const std::string& team, const std::string& opponent);
// 0 no pre-game page (never opened, or left with Back), 1 asked for or open,
// 2 once when it ended with "Go Play".
int crew_pregame_state();
// Game thread, every frame of team select: the slot the side's cursor is on.
void crew_hover(int side, int slot);
// The Rules tab's "pick_crew" switch.
void add_crew_option(dideve::config::Config& rules);

} // namespace quarn
