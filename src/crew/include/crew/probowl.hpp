// The all-star crew: a crew drawn from every team's full line-up under a
// three-character code of the player's choice, with its own art.
#pragma once

#include <cstdint>
#include <string>

namespace quarn {

// Whether the human side 0 or 1 has entered a code.
bool probowl_code_saved(int side);
// Asks for the human side's code on the on-screen keyboard at the next UI
// tick.
void probowl_ask_code(int side);
// 0 never asked, 1 asked and waiting, 2 a code was saved, 3 no code.
int probowl_ask_state(int side);
// The code the side shows; for a computer side a new one is drawn that
// differs from the other side's.
std::string probowl_code(int side, bool human);
// Writes the all-star sides' codes and art into the team records while a
// finished crew page waits for kickoff.
void probowl_names(uint8_t* rdram);
// Registers the all-star art files as game files; once, at game start.
void probowl_register_files();

} // namespace quarn
