// One contact handed to its handler: the two players become each other's
// partner, the words the handlers read are set from the pair, and the
// handler of the hit kind runs. A handler that moved the play to another
// phase is reported on the debug channel.
#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t full_turn = 0x400;
constexpr uint32_t debug_channel = 0;

constexpr uint32_t frame_attacker = outgoing_area;
constexpr uint32_t frame_victim = frame_attacker + 4;
constexpr uint32_t frame_kind = frame_victim + 4;
constexpr uint32_t frame_phase = frame_kind + 4;
constexpr uint32_t frame_size = frame_phase + 4;

struct Directions {
    uint32_t quadrant;
    uint32_t octant;
};

// How A comes at B: quadrant 0 and octant 0 face to face, quadrant 2 and
// octant 4 from behind.
Directions directions(uint8_t* rdram, uint32_t attacker, uint32_t victim) {
    int32_t relative = signed_word(rdram, attacker + player::facing) - signed_word(rdram, victim + player::facing);
    while (relative < 0)
        relative += full_turn;
    const uint32_t rel = static_cast<uint32_t>(relative);
    return {((rel + 0x680) >> 8) & 3, ((rel + 0x640) & 0x3FF) >> 7};
}

void note_pair(uint8_t* rdram, uint32_t attacker, uint32_t victim) {
    word(rdram, victim + player::partner) = attacker;
    word(rdram, attacker + player::partner) = victim;
    word(rdram, contact_victim_move) = word(rdram, victim + player::anim_move);
    word(rdram, contact_victim_y) = word(rdram, victim + player::pos_y);
    for (const auto& [field, mean] : {std::pair{player::vel_x, contact_vel_x}, std::pair{player::vel_z, contact_vel_z}})
        write_float(rdram, mean, (read_float(rdram, attacker + field) + read_float(rdram, victim + field)) * 0.5f);
}

} // namespace

extern "C" void ovl_a_func_8031EE20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031EE20, 0x8031EE20) {
        {
            const uint32_t attacker = low(ctx->r4);
            const uint32_t victim = low(ctx->r5);
            const uint32_t kind = low(ctx->r6);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_attacker) = attacker;
            frame_word(rdram, ctx, frame_victim) = victim;
            frame_word(rdram, ctx, frame_kind) = kind;
            frame_word(rdram, ctx, frame_phase) = word(rdram, play_state);
            const Directions from = directions(rdram, attacker, victim);
            note_pair(rdram, attacker, victim);
            set_arguments(ctx, attacker, victim, from.quadrant, from.octant);
        }
        QUARN_CALL_INDIRECT(handler, word(rdram, hit_handlers + 4 * frame_word(rdram, ctx, frame_kind)));
        if (word(rdram, play_state) != frame_word(rdram, ctx, frame_phase) &&
            word(rdram, play_result_column) != column_end_zone) {
            call_with(rdram, ctx, func_800011F8, debug_channel, phase_change_format,
                      word(rdram, phase_names + 4 * frame_word(rdram, ctx, frame_phase)),
                      word(rdram, phase_names + 4 * word(rdram, play_state)));
            outgoing_argument(rdram, ctx, fifth_argument) =
                word(rdram, frame_word(rdram, ctx, frame_victim) + player::anim_script);
            call_with(rdram, ctx, func_800011F8, debug_channel, handler_format, frame_word(rdram, ctx, frame_kind),
                      word(rdram, frame_word(rdram, ctx, frame_attacker) + player::anim_script));
        }
        close_frame(ctx, frame_size);
    }
}
