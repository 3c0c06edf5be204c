// The Advanced season's seed: drawn when a season starts, kept with it, and
// the source of everything in it that must come out the same after a reload
// (the weekly CPU upsets, the tiebreakers' coin toss).
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace quarn {

unsigned long long adv_season_seed();
void adv_set_season_seed(unsigned long long seed);

} // namespace quarn

extern "C" {
void quarn_adv_new_season(uint8_t* rdram);
void quarn_adv_cpu_skill(uint8_t* rdram, dideve_context* ctx);
uint32_t quarn_adv_autosim();
}
