// The week's CPU skill of every team: the team records' skills, four of them
// turned around from a seed that only week 0's results decide, and every team
// stronger with each playoff round. Its lasting effect on play is the state
// it leaves the random generator in for the games simulated after it.
#include "season_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t flips = 4;
constexpr int32_t flip_sum = 13;
constexpr int32_t strongest = 11;

} // namespace

extern "C" void ovl_b_func_802FBAAC(uint8_t* rdram, dideve_context* ctx) {
    if (quarn_adv != 0) {
        quarn_adv_cpu_skill(rdram, ctx);
        return;
    }
    if (quarn_s32 != 0) {
        quarn_s32_cpu_skill(rdram, ctx);
        return;
    }
    for (uint32_t team = 0; team < season_teams; ++team)
        word(rdram, week_cpu_skill + 4 * team) = word(rdram, team_record_of(team) + team_record::cpu_skill);
    const uint32_t week = byte(rdram, season_week);
    if (week != 0) {
        const uint32_t seed = call_with(rdram, ctx, func_8027B400, skill_seed_bytes, skill_seed_length);
        word(rdram, skill_flip_seed) = seed;
        call_with(rdram, ctx, srand_dideve, seed);
        for (uint32_t flip = 0; flip < flips; ++flip) {
            const uint32_t team = call_with(rdram, ctx, rand_mod, season_teams);
            uint32_t& skill = word(rdram, week_cpu_skill + 4 * team);
            skill = static_cast<uint32_t>(flip_sum - as_signed(skill));
        }
    }
    if (week < wild_card_week)
        return;
    for (uint32_t team = 0; team < season_teams; ++team) {
        uint32_t& skill = word(rdram, week_cpu_skill + 4 * team);
        const int32_t raised = wrapping_add(as_signed(skill), static_cast<int32_t>(week - (regular_weeks - 1)));
        skill = static_cast<uint32_t>(raised > strongest ? strongest : raised);
    }
}
