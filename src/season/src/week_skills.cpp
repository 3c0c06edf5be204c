/*
 * Sets the week's CPU skills in the game's memory, one word per slot. fill overwrites every slot,
 * so it has to run before flip_four or playoff_bonus, which change the stored values in place.
 */
#include "week_skills.hpp"

#include "season_ram.hpp"

#include <boot/console_libraries.hpp>
#include <content/team_live.hpp>
#include <game_code.hpp>
#include <main_segment/functions.hpp>

#include <algorithm>

namespace quarn::week_skills {
namespace {

constexpr int flips = 4;
constexpr int32_t flip_sum = 13;
constexpr int32_t strongest = 11;

uint32_t& skill(uint8_t* rdram, int slot) {
    return game_code::word(rdram, season_ram::week_cpu_skill + 4 * static_cast<uint32_t>(slot));
}

} // namespace

void fill(uint8_t* rdram) {
    for (int slot = 0; slot < slots; ++slot)
        skill(rdram, slot) = teamdata::live::cpu_skill(rdram, slot);
}

void flip_four(uint8_t* rdram, dideve_context* ctx, uint32_t seed) {
    game_code::word(rdram, season_ram::skill_flip_seed) = seed;
    // Seeding before the draws makes the same seed pick the same slots.
    game_code::call_with(rdram, ctx, srand_dideve, seed);
    for (int flip = 0; flip < flips; ++flip) {
        const uint32_t picked = game_code::call_with(rdram, ctx, rand_mod, slots) & (slots - 1);
        uint32_t& value = skill(rdram, static_cast<int>(picked));
        // A skill of 11 becomes 2 and 2 becomes 11, so a slot picked twice returns to its old
        // value.
        value = static_cast<uint32_t>(flip_sum - game_code::as_signed(value));
    }
}

void playoff_bonus(uint8_t* rdram, int32_t bonus) {
    for (int slot = 0; slot < slots; ++slot) {
        uint32_t& value = skill(rdram, slot);
        // The cap applies after the bonus: 9 + 3 gives 11, not 12.
        value = static_cast<uint32_t>(std::min(game_code::as_signed(value) + bonus, strongest));
    }
}

} // namespace quarn::week_skills
