// The product's hooks that team select, the team choosers, the match start
// and the team copies call, with the register and argument placement the
// game code gives them.
#pragma once

#include <divederirid/context.hpp>
#include <main_segment/opponent_hooks.hpp>

#include <cstdint>

extern "C" {
// The crew page: nonzero while it is pending or open.
int32_t quarn_crew_wait(uint8_t* rdram);

// Teams and uniforms.
void quarn_e32_team_select(uint8_t* rdram, dideve_context* ctx);
uint32_t quarn_e32_clash(uint8_t* rdram);
void quarn_uniform_reset(uint32_t side);
void quarn_uniform_picker(uint8_t* rdram, dideve_context* ctx);
int32_t quarn_v32_moved(uint8_t* rdram, uint32_t side, int32_t team);
int32_t quarn_v32_row(uint8_t* rdram, int32_t team, int32_t step);

// The settings: nonzero to skip the Rumble Pak notice.
int quarn_skip_rumble_screen();
}
