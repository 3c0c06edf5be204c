// The uniform picker on the cartridge: every team's uniform sets, as far as
// the cartridge keeps their images, appended to the image, with the code
// that steps the team under a side's cursor through them by C-left at team
// select.
#pragma once

#include <content/team.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace quarn::cart {

using BaseParts = std::array<uint16_t, 2 * teamdata::uniform_parts>;

// What the picker reads of the teams and their sets. The sets are asked of
// the running game's console RAM, which the caller holds still.
struct PickerTeams {
    std::vector<BaseParts> base;  // each team's own parts, home at 2p, away at 2p + 1
    uint32_t file_list_count = 0; // the files the cartridge keeps, 0 for all
    bool teams32 = false;
    std::size_t block_offset = 0; // where the 32-team table block starts
    int (*set_count)(int team) = nullptr;
    void (*set_parts)(uint8_t* rdram, int team, int set, const uint16_t* base, uint16_t* out) = nullptr;
};

// Returns the number of sets that went in, 0 when the picker did not (no
// console RAM, or team select's words are not the ones it replaces).
int install_picker(std::vector<uint8_t>& image, uint8_t* rdram, const PickerTeams& teams);

} // namespace quarn::cart
