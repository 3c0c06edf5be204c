// The switch of a human's control to another team-mate (a0 the player the
// port drives, a1 the new player's index). A team-mate caught in a block is
// pulled out of it first, but one blocking (mode 3) only by his team's
// chance; either way the human gets him.
#include "switching.hpp"

#include <ovl_a/names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::switching;

namespace {

// The frame: the port and the new player's index.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_to = outgoing_area + 0x4;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t blocking_mode = 3;
constexpr uint32_t block_bits = 0xC00000;

uint32_t to_record(uint8_t* rdram, dideve_context* ctx) { return player_at(frame_word(rdram, ctx, frame_to)); }

bool pulled_out(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = to_record(rdram, ctx);
    if (!engaged(rdram, record, engaged_bound))
        return false;
    if (field(rdram, record, player::mode) != blocking_mode)
        return true;
    const uint32_t skill = team_word(rdram, team_skill, word(rdram, offense_team));
    const uint32_t roll = draw(rdram, ctx, 100);
    return as_signed(roll) < signed_word(rdram, unblock_chance + 4 * skill);
}

} // namespace

extern "C" void ovl_a_func_802FAF88(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FAF88, 0x802FAF88) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_port) = field(rdram, low(ctx->r4), player::controller);
        frame_word(rdram, ctx, frame_to) = low(ctx->r5);
        if (pulled_out(rdram, ctx)) {
            field(rdram, to_record(rdram, ctx), player::anim_flags) &= ~block_bits;
            if (field(rdram, to_record(rdram, ctx), player::linked) != 0) {
                {
                    const uint32_t partner = field(rdram, to_record(rdram, ctx), player::linked);
                    field(rdram, partner, player::linked) = 0;
                    field(rdram, partner, player::anim_flags) &= ~block_bits;
                    set_arguments(ctx, partner, partner_let_go_script);
                }
                QUARN_CALL(partner_let_go, func_8027CB0C);
            }
            field(rdram, to_record(rdram, ctx), player::linked) = 0;
            set_arguments(ctx, to_record(rdram, ctx));
            QUARN_CALL(steer, ovl_a_func_802F67C0);
        }
        hand_control(rdram, ctx, frame_word(rdram, ctx, frame_port), frame_word(rdram, ctx, frame_to));
        close_frame(ctx, frame_size);
    }
}
