// The week's CPU skill table, as the game's own routine builds it for its
// 31 teams, carried over to 32 team slots.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace quarn::week_skills {

inline constexpr int slots = 32;

// Every slot's skill from the team data in play.
void fill(uint8_t* rdram);
// Seeds the game's generator and turns four picked skills around (13 - s);
// a slot picked twice turns back.
void flip_four(uint8_t* rdram, dideve_context* ctx, uint32_t seed);
// In the playoffs every team grows stronger each round, up to 11.
void playoff_bonus(uint8_t* rdram, int32_t bonus);

} // namespace quarn::week_skills
