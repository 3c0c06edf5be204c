// The Season pre-game page: a week's game of the current season waits on its
// Season menu while the page names the week and the teams and offers each
// team's uniform, Pick Your Crew, Play and Back.
#pragma once

#include <cstdint>

struct dideve_context;

// Game thread, as the game starts a week's game of its Season: a non-zero
// result in the result register holds the game on its Season menu for the
// page.
extern "C" void quarn_season_pregame(uint8_t* rdram, dideve_context* ctx);

namespace quarn {

// UI thread, once per UI tick: shows the page the game asked for and plays
// on Start.
void season_pregame_update();
// Game thread, every controller read: swallows the buttons held when the
// page closed until they are released.
void pregame_input_filter(int port, uint16_t* buttons);

} // namespace quarn
