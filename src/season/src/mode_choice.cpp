#include "mode_choice.hpp"

namespace quarn {

bool switch_set(const char* value) { return value != nullptr && value[0] != '\0'; }

bool switch_on(const char* value) { return switch_set(value) && value[0] == '1'; }

// A forced "0" plays today's teams even without the season content: the
// switch is for development, where that content may lie elsewhere.
Choice choose_game(const char* forced, uint32_t stored_game, bool season_content) {
    Choice choice;
    if (switch_set(forced))
        choice.on = switch_on(forced);
    else
        choice.on = stored_game == 1 || !season_content;
    if (!choice.on)
        choice.log = "[mode] game: Velmor\n";
    else if (season_content)
        choice.log = "[mode] game: Original 1999\n";
    else
        choice.log = "[mode] game: Original 1999 (no 2026 Season: Velmor comes with it)\n";
    return choice;
}

// The Advanced season needs today's 32 teams in their real divisions and a
// schedule; a league pak replaces the teams, so it plays the game's own
// Season.
Choice choose_advanced(const char* forced, uint32_t stored_mode, bool original, bool league_active,
                       bool has_pack_season) {
    Choice choice;
    choice.on = switch_set(forced) ? switch_on(forced) : stored_mode == 1;
    if (choice.on && original) {
        choice.on = false;
    } else if (choice.on && league_active) {
        choice.on = false;
        choice.log += "[mode] Advanced is off for a league pak\n";
    }
    if (choice.on && !has_pack_season) {
        choice.on = false;
        choice.log += "[mode] Advanced needs a season: Standard for this run (no 2026 Season)\n";
    }
    choice.log += choice.on ? "[mode] Advanced\n" : "[mode] Modern\n";
    return choice;
}

// Blocks of another length come from another layout and are let through,
// as are states made before these blocks existed.
std::string game_refusal(const std::vector<uint8_t>& block, bool original) {
    if (block.size() != 1 || (block[0] != 0) == original)
        return {};
    return std::string("This state was saved in ") + (block[0] != 0 ? "Original 1999" : "Velmor") +
           ". Change Settings \u2192 Teams \u2192 Game and restart the app to load it.";
}

std::string season_mode_refusal(const std::vector<uint8_t>& block, bool advanced) {
    if (block.size() != 1 || (block[0] != 0) == advanced)
        return {};
    return std::string("This state was saved with Season Mode set to ") + (block[0] != 0 ? "Advanced" : "Standard") +
           ". Change it in Settings \u2192 Teams and restart the app to load it.";
}

} // namespace quarn
