// The words a play's result reads, planted for a second down at the 40
// after a gain of 5 by player 3, with a one-row presentation table, sound
// off and nobody else near the ball.
#pragma once

#include "main_console.hpp"

#include <cstdint>

namespace match_test {

inline constexpr uint32_t presentation_holder = 3;
inline constexpr uint32_t presentation_row = 3;

void plant_presentation_words(main_test::MainConsole& console);

} // namespace match_test
