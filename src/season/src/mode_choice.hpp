// The decisions behind the run's two choices and the save-state refusals,
// apart from where their inputs come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

struct Choice {
    bool on = false;
    std::string log; // what the latch writes to standard error
};

// A development switch: unset or empty leaves the setting to decide.
bool switch_set(const char* value);
bool switch_on(const char* value);

// Original 1999 (on) or today's teams.
Choice choose_game(const char* forced, uint32_t stored_game, bool season_content);
// Advanced (on) or the game's own Season.
Choice choose_advanced(const char* forced, uint32_t stored_mode, bool original, bool league_active,
                       bool has_pack_season);

// Empty accepts the state's block; otherwise the refusal shown to the player.
std::string game_refusal(const std::vector<uint8_t>& block, bool original);
std::string season_mode_refusal(const std::vector<uint8_t>& block, bool advanced);

} // namespace quarn
