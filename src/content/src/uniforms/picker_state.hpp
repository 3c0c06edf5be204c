// The picker's record, shared with the kickoff, which reads the picks and
// keeps its random draws in it; save states carry it whole.
#pragma once

#include <cstdint>

namespace quarn {

struct PickerState {
    int32_t pick[2] = {-1, -1};
    int32_t team[2] = {-1, -1};
    uint16_t held[2] = {};
    int32_t redress[2] = {};
    int32_t dark[2] = {};
    // The slot whose away uniform in RAM holds the side's set now, and that
    // slot's own away parts.
    int32_t lent[2] = {-1, -1};
    uint16_t saved_away[2][10] = {};
    int32_t random_key = -1;
    int32_t random_left = -1;
    int32_t random_right = -1;
};
static_assert(sizeof(PickerState) == 96, "save states hold the record as 96 bytes");

PickerState& picker_state();

// Puts the slot's own away parts back where the side lent its set.
void return_slots(uint8_t* rdram, int side);

} // namespace quarn
