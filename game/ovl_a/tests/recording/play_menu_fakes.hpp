// Recording fakes of the play menus' contents and pages, which other parts
// of the match build: a cell's play is a made-up record address that names
// its page, cell and side, and every page drawn is noted.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace match_test {

struct PlayMenuFakes {
    // a0-a3 of each page drawn: side, page, mirror flag, cursor cell; and of
    // each custom page: slot, side, mark flag, custom page.
    std::vector<std::array<uint32_t, 4>> pages;
    std::vector<std::array<uint32_t, 4>> own_pages;
    std::vector<std::array<uint32_t, 4>> lookups;
    // The offence's cell on page 0 that holds the extra-point kick, if any.
    uint32_t kick_cell = 0xFFFFFFFF;
};

PlayMenuFakes& menu_fakes();
void reset_menu_fakes();
// The record the fake answers for a cell (kind 0 offence, 1 defence).
uint32_t cell_play(uint32_t page, uint32_t cell, uint32_t kind);

} // namespace match_test
