// The moments of an exhibition that the window test plays on from, taken
// by the headless game as the product's own save states: the keyboard's
// player on the left side against the computer, as the window test picks
// the match, with the shortest quarters.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quarn_test {

struct MatchStates {
    // The player's carrier a few yards from the goal line in a live play.
    std::filesystem::path before_a_touchdown;
    // The fourth quarter's last play just snapped, with under a second
    // left on the clock.
    std::filesystem::path late_in_the_match;
};

// The player's carrier, on the left side, within a few yards of the goal
// line he attacks in a live play.
bool carried_near_the_goal(uint8_t* rdram);

// Plays the exhibition headless in a process of its own, which writes the
// two states' files; true when the game came to both moments and both
// files are written.
bool write_match_states(const MatchStates& states);

} // namespace quarn_test
