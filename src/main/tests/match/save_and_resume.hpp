// Save states in a headless run: a script asks at a controller read, the
// game's tick takes the state between two frames once the game stands where
// one can be taken, the state is written to its file in the run's folder,
// and the game is loaded back from that file as the product's load of a
// slot does. The frames run between the save and the load are undone by
// the load, so the script never sees their controller reads: for the
// script the run goes on from the saved frame as if nothing had happened.
#pragma once

#include <cstdint>
#include <filesystem>

namespace match_test {

// Asks for a save state and its resume, from a script's step; none is
// asked while one is still under way.
void save_and_resume();
// Asks for a save state into the product's slot (1 to 4) that is not
// loaded back: once its file is complete it is copied to `kept`, where it
// outlives the run's folder, and the run goes on from the saved frame.
void keep_state(int32_t slot, const std::filesystem::path& kept);
bool save_state_under_way();
// How many states have been taken and resumed so far.
int states_resumed();

// At each controller read before the script steps: false while the
// state's frames are being undone, when the script must not step.
bool script_may_step();

} // namespace match_test
