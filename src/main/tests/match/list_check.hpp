// The display lists of a graphics task walked as the console's F3DEX2
// microcode runs them, from the task's list through every list it calls or
// branches to: a list that does not end, reads outside console RAM, or
// draws with a vertex slot no command of the task has loaded is a fault of
// the game or of its cartridge, which a renderer can only drop.
#pragma once

#include <cstdint>
#include <string>

namespace match_test {

// What is wrong with the lists of the task whose list starts at `list`
// (its console address), or nothing when they run to their end.
std::string list_fault(uint8_t* rdram, uint32_t list, uint32_t microcode);

} // namespace match_test
