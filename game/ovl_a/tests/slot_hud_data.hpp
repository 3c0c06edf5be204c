// The controller slots' display's overlay data planted in crafted console
// RAM: the rows' places, the row labels of both layouts, the state sprite's
// images, each slot's arrow images and the two processes' names.
#pragma once

#include "screen_fixture.hpp"

#include <cstdint>

namespace match_test {

inline constexpr int32_t slot_row_xs[4] = {40, 100, 160, 220};
inline constexpr int32_t slot_row_ys[2] = {30, 44};
inline uint32_t row_label(uint32_t layout, uint32_t slot) { return screen_test::picture(40 + 4 * layout + slot); }
inline uint32_t state_picture(uint32_t frame) { return screen_test::picture(20 + frame); }
// The arrow's level, diagonal and upright images, the same for every slot.
inline uint32_t arrow_picture(uint32_t kind) { return screen_test::picture(30 + kind); }

void plant_slot_hud_data(velmor_test::ConsoleView& ram);

} // namespace match_test
