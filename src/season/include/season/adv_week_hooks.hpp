// The Advanced season's week driver, which the game's week driver hands
// over to at its start in an Advanced season.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// a0 is the console address of the driver's parameter word.
void quarn_adv_week_driver(uint8_t* rdram, dideve_context* ctx);
}
