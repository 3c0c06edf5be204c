// Hooks of the neighbouring views that the display-list hooks call: the
// painted routes and the tall view.
#pragma once

#include <cstdint>

extern "C" {
// After each camera load's tags, with the loads earlier in the frame.
void quarn_play_art_camera(uint8_t* rdram, uint32_t head_word, uint32_t camera, int32_t earlier_loads);
// The display list of each graphics task; returns it unchanged.
uint32_t quarn_play_art_list(uint32_t list);
// True while the tall view places the game's 2-D sprites itself.
bool quarn_tall_2d();
}
