// The fork of a player's body script into his upper body's channel (a0 his
// record): the second channel takes over the body's script where it stands,
// with its animation and its pose, and the upper body the body's facing, so
// that the two go their own ways from here. A second channel that runs
// already is left as it is.
#include "control_rules.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_record = 0x20;

namespace channel = main_segment::motion_channel;

constexpr uint32_t pose_b_runs = 0x4;
constexpr uint32_t restart = 0;

// The body's words the second channel takes before its animation is bound
// (the script, where it stands in it, the animation), and after.
constexpr uint32_t taken_before[] = {channel::script_start, channel::cursor, channel::anim_id};
constexpr uint32_t taken_after[] = {channel::wait, channel::base_pose, channel::frame_data, channel::frame,
                                    channel::anim_header};

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

template <size_t count>
void take_body_words(uint8_t* rdram, uint32_t record, const uint32_t (&words)[count]) {
    for (uint32_t offset : words) {
        const uint32_t body_word = field(rdram, record, main_segment::player::channel_a + offset);
        field(rdram, record, player::channel_b + offset) = body_word;
    }
}

} // namespace

extern "C" void ovl_a_func_802F81E8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F81E8, 0x802F81E8) {
        if (has(rdram, low(ctx->r4), player::pose_flags, pose_b_runs))
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        take_body_words(rdram, record_of(rdram, ctx), taken_before);
        set_arguments(ctx, record_of(rdram, ctx), record_of(rdram, ctx) + player::channel_b, restart,
                      field(rdram, record_of(rdram, ctx), player::anim_move));
        QUARN_CALL(bind, func_8027E11C);
        {
            const uint32_t record = record_of(rdram, ctx);
            take_body_words(rdram, record, taken_after);
            field(rdram, record, player::facing_upper) = field(rdram, record, player::facing);
            field(rdram, record, player::facing2_target) = field(rdram, record, player::facing_target);
            field(rdram, record, player::pose_flags) |= pose_b_runs;
        }
        close_frame(ctx, frame_size);
    }
}
