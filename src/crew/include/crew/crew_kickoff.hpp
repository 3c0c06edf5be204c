// At kickoff the picked players become the players on the field: names,
// numbers and looks in the match copies of both teams, and for an all-star
// side its code, art and each player's own team's kit.
#pragma once

#include <cstdint>

// Game thread, from the game's kickoff hook, with the sides' team-select
// slots and kit arguments (non-zero for a side in its away kit).
extern "C" int32_t quarn_crew_kickoff(uint8_t* rdram, int32_t left_slot, int32_t right_slot, int32_t left_kit,
                                      int32_t right_kit);
