// The computer's ball holder after the snap (the passer excepted): he runs
// on through the steering search and, when the nearest chaser is close, may
// try one of three evasive moves, each limited per side and game by skill.
#include "behaviour.hpp"

using namespace ovl_a;

namespace {

constexpr float run_step = std::bit_cast<float>(0x3FACCCCDu); // 1.35
constexpr int32_t urgency_base = 60;
constexpr int32_t least_stay = 20;
constexpr uint32_t never_still = 3;
constexpr uint32_t flag_move_granted = 0x200000;
constexpr uint32_t refused_rest = 40;
constexpr int32_t move_range = 20;
constexpr int32_t ahead_arc = 161;
constexpr int32_t juke_range = 10;
constexpr uint32_t spin_buttons = 0x40;
constexpr uint32_t hurdle_buttons = 0x50;
constexpr uint32_t juke_buttons = 0x60;

int32_t chase_ticks(uint8_t* rdram, uint32_t position) { return signed_word(rdram, chase_time + 4 * position); }

// The list position of the chaser soonest at the holder, or -1.
int32_t nearest_chaser(uint8_t* rdram) {
    int32_t found = -1;
    for (uint32_t j = 0; j < list_length && word(rdram, chaser_list + 4 * j) != no_one; ++j)
        if (found == -1 || chase_ticks(rdram, j) < chase_ticks(rdram, static_cast<uint32_t>(found)))
            found = static_cast<int32_t>(j);
    return found;
}

bool busy(uint8_t* rdram, uint32_t record) {
    return ((word(rdram, record + player::anim_flags) | word(rdram, record + player::pose_flags)) & anim_action) != 0 ||
           ai_word(rdram, ai::countdown) != 0 || (word(rdram, weak_assist) != 0 && word(rdram, human_behind) != 0);
}

// A granted move, by where the chaser comes from: a juke when he is ahead
// and close, else a hurdle over one in the air or a spin from one on the
// ground while the side has moves left.
void try_move(uint8_t* rdram, uint32_t record, uint32_t chaser, int32_t ticks, int32_t off) {
    const uint32_t team = word(rdram, record + player::team);
    if (off < ahead_arc) {
        if (ticks < juke_range) {
            ai_word(rdram, ai::wanted_buttons) = juke_buttons;
            clear_ai_flag(rdram, flag_move_granted);
        }
        return;
    }
    if (float_of(rdram, chaser, player::pos_y) > 0.0f) {
        if (signed_word(rdram, team_count_b + 4 * team) < skill_entry(rdram, holder_hurdle_limits, team)) {
            ai_word(rdram, ai::wanted_buttons) = hurdle_buttons;
            clear_ai_flag(rdram, flag_move_granted);
        }
        return;
    }
    if (signed_word(rdram, team_count_a + 4 * team) < skill_entry(rdram, holder_spin_limits, team)) {
        ai_word(rdram, ai::wanted_buttons) = spin_buttons;
        word(rdram, record + player::b54) = 1;
        clear_ai_flag(rdram, flag_move_granted);
    }
}

} // namespace

// a0 the ball holder's record.
extern "C" void ovl_a_func_803122D8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const int32_t urgency = urgency_base - 2 * as_signed(ai_word(rdram, ai::stick_ticks));
    const float stay = static_cast<float>(urgency >= least_stay ? urgency : least_stay);
    search_direction(rdram, ctx, record, {run_step, run_step, 1.0f, stay, stay / 2.0f, run_scorer});
    ai_word(rdram, ai::wanted_buttons) = 0;
    if (ai_word(rdram, ai::wanted_stick) == stick_centre)
        ai_word(rdram, ai::wanted_stick) = never_still;
    if (busy(rdram, record))
        return;
    const int32_t k = nearest_chaser(rdram);
    if (k == -1 || chase_ticks(rdram, static_cast<uint32_t>(k)) >= move_range)
        return;
    const uint32_t chaser = word(rdram, chaser_list + 4 * static_cast<uint32_t>(k));
    const int32_t off = as_signed(call_with(rdram, ctx, ovl_a_func_8032665C, index_of(rdram, record), chaser));
    if (!ai_flag(rdram, flag_move_granted)) {
        const uint32_t side = word(rdram, record + player::team);
        if (as_signed(draw(rdram, ctx, 100)) >= skill_entry(rdram, holder_move_chances, side)) {
            ai_word(rdram, ai::countdown) = refused_rest;
            return;
        }
        set_ai_flag(rdram, flag_move_granted);
    }
    try_move(rdram, record, chaser, chase_ticks(rdram, static_cast<uint32_t>(k)), off);
}
