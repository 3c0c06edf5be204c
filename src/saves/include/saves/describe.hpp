// One-line descriptions of a saved game, read from a snapshot's copy of
// console RAM only: "ABC 21 - 14 XYZ, Q3 4:07, 2nd & 7 at the 35". The
// first ", " separates the score from where the play stands. The same
// reads of console RAM itself describe the match as it stands.
#pragma once

#include <saves/snapshot.hpp>

#include <cstdint>
#include <span>
#include <string>

namespace quarn {

// The period and clock, and the down and distance (or the kick).
std::string describe_play(std::span<const uint8_t> ram);
std::string describe_play(const Snapshot& snapshot);
// The two teams with their scores, then describe_play.
std::string describe_game(std::span<const uint8_t> ram);
std::string describe_game(const Snapshot& snapshot);

} // namespace quarn
