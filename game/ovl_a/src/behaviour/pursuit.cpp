// The pursuit role: on the side without the ball a player chases the
// carrier through the steering search and tackles the one ahead of him when
// close; on the side with the ball he blocks his paired opponent.
#include "behaviour.hpp"

#include <resumable/resumable.hpp>

#include <cmath>

using namespace ovl_a;

namespace {

constexpr uint32_t play_stopped = 0x400;
constexpr float block_speed = 1.5f;
constexpr float chase_step = 1.25f;
constexpr float turbo_step = 1.5f;
constexpr float turbo_sector_step = 1.6f;
constexpr float chase_stay_bonus = 20.0f;
constexpr float chase_direction_bonus = 40.0f;
constexpr float tackle_range = 30.0f;

// The side with the ball blocks the paired opponent: whether the escort
// toward him follows, with its arguments set; without a partner the stick
// centres.
bool escorts_partner(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    word(rdram, record + player::role) = behaviour_block;
    const uint32_t partner = ai_word(rdram, ai::partner);
    if (as_signed(partner) < 0) {
        ai_word(rdram, ai::wanted_stick) = stick_centre;
        return false;
    }
    word(rdram, record + player::draw_flags) |= draw_marking;
    word(rdram, record + player::face_target) = partner;
    set_arguments(ctx, index_of(rdram, record), partner, word(rdram, ball_carrier), float_bits(block_speed));
    return true;
}

void chase_carrier(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    ai_word(rdram, ai::wanted_buttons) = ai_flag(rdram, ai::flag_reaction_over) ? run_button : 0;
    const uint32_t holder = word(rdram, ball_carrier);
    if (holder != no_one &&
        std::fabs(read_float(rdram, record + player::pos_z) - float_of(rdram, holder, player::pos_z)) >
            std::fabs(read_float(rdram, record + player::pos_x) - float_of(rdram, holder, player::pos_x)))
        ai_word(rdram, ai::wanted_buttons) = run_button;
    const bool turbo = (ai_word(rdram, ai::wanted_buttons) & run_button) != 0;
    search_direction(rdram, ctx, record,
                     {turbo ? turbo_step : chase_step, turbo ? turbo_sector_step : chase_step, 1.0f, chase_stay_bonus,
                      chase_direction_bonus, chase_scorer});
    if (holder != no_one && distance_between(rdram, index_of(rdram, record), holder) < tackle_range &&
        call_with(rdram, ctx, ovl_a_func_80318014, record, holder) != 0 && ai_flag(rdram, ai::flag_alert))
        ai_word(rdram, ai::wanted_buttons) = tackle_buttons;
    word(rdram, record + player::role) = behaviour_rush;
}

} // namespace

// a0 the player's record.
extern "C" void ovl_a_func_8030FD58(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030FD58, 0x8030FD58) {
        {
            const uint32_t record = low(ctx->r4);
            if (word(rdram, play_state) == phase_over || (word(rdram, play_flags) & play_stopped) != 0 ||
                word(rdram, game_phase) == mode_offence_only) {
                stand_still(rdram);
                return;
            }
            if (word(rdram, record + player::team) != word(rdram, offense_team)) {
                chase_carrier(rdram, ctx, record);
                return;
            }
            if (!escorts_partner(rdram, ctx, record)) {
                ai_word(rdram, ai::wanted_buttons) = 0;
                return;
            }
        }
        QUARN_CALL(escort, ovl_a_func_8031607C);
        ai_word(rdram, ai::wanted_buttons) = 0;
    }
}
