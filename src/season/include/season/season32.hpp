// The 32-team Standard Season: the game's own Season with today's 32
// franchises in its six classic divisions and a 17-week schedule of its own.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// After each load of the front-end overlay outside an Advanced run, with the
// franchise of each team slot.
void s32_on_ovl_b(uint8_t* rdram, const std::vector<std::string>& franchise_by_slot);

} // namespace quarn

extern "C" {
// Non-zero while the Season being played has 32 teams.
extern int32_t quarn_s32;
int32_t quarn_s32_capable();
uint32_t quarn_s32_div_size(uint32_t division);
void quarn_s32_new_season(uint8_t* rdram);
void quarn_s32_after_load(uint8_t* rdram);
void quarn_s32_cpu_skill(uint8_t* rdram, dideve_context* ctx);
}
