// Games saved on quitting whose pick-up at the next start went unused. Each
// was set aside as "quit.declined.state" ("quit.declined-2.state" and so on,
// numbered in the order they were set aside) beside its "quit.declined.txt".
// The newest five are kept and listed on a screen the Saves tab opens, where one is picked
// up again or deleted; older ones are removed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn {

struct SetAsideGame {
    std::filesystem::path state;
    std::filesystem::path text;
    // The game's line from its text ("ABC 21 - 14 XYZ, Q3 4:07, 2nd & 7"),
    // empty when there is none.
    std::string description;
    // When the game was saved.
    std::filesystem::file_time_type saved;
};

inline constexpr size_t set_aside_games_kept = 5;

// Newest first.
std::vector<SetAsideGame> set_aside_games();
bool delete_set_aside_game(const SetAsideGame& game);
// Makes the game the quit save again, picked up at once while the game runs
// or as soon as it has started; false, with the reason, when it can't be.
bool resume_set_aside_game(const SetAsideGame& game, std::string& refusal);

// The screen: opened from the Saves tab, run by the UI tick.
void set_aside_games_open();
void set_aside_games_update();

} // namespace quarn
