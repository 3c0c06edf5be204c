// The house rules of the Rules tab, as the game and the ROM export use them:
// hooks that the game's code calls on the game thread, the rules summarised
// for an exported cartridge, and the Quick Setup a party start chooses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

struct ExportRules {
    // Addresses to set to 15: the codes that are on and allowed in Season,
    // then each look choice's selected word.
    std::vector<uint32_t> codes;
    // The codes that are on but kept out of Season by the game.
    std::vector<uint32_t> season_off_codes;
    bool home_field = false;
    bool field_game_decides = false;
    bool weather_game_decides = false;
    // 15 or 20 seconds, 0 for the game's own clock.
    int32_t play_clock = 0;
    int32_t first_down = 30;
    int32_t touchback = 20;
    int32_t two_point = 90;
    bool pat_miss = false;
    bool overtime_one = false;
};

ExportRules export_rules();
// 0 for a team not known; else 1, plus 2 for artificial turf and 4 for a
// stadium with a roof.
uint32_t export_venue(const std::string& team);

// Applies a Quick Setup entry by its index (2 is "Party") and saves it.
void set_rules_preset(uint32_t preset);

} // namespace quarn

extern "C" {
// At every VS screen: the codes and looks that are on, the home field, and
// the realism rules for the match that follows.
void quarn_house_rules(uint8_t* rdram);
// The seconds to call a play, given the game's own.
int quarn_play_clock_seconds(uint8_t* rdram, int seconds);
// After each settled play: the ball and the first-down line as the realism
// rules place them, and the extra point's text.
void quarn_rules_play_ended(uint8_t* rdram);
// 1 when this extra point misses.
int quarn_pat_missed();
// 1 ends a game level at the end of this period.
int quarn_rules_end_tied_game(uint8_t* rdram, int period);
}
