// The dust kicked up at a player's joints: two or four processes, each
// drawing a billboard that drifts the way the player faces and rises,
// showing ten frames of a strip; at most 33 at a time.
#include "effect_frame.hpp"

#include <ovl_a/effect_names.hpp>

#include <resumable/resumable.hpp>

#include <array>
#include <span>

namespace ovl_a {

namespace {

constexpr uint32_t frame_length = 1;
constexpr uint32_t short_form = 1;
constexpr std::array<uint32_t, 2> short_joints{14, 11};
constexpr std::array<uint32_t, 4> long_joints{8, 0, 13, 10};

// The start's frame: the callees' stack arguments, the player's index, the
// form and the joint being started.
constexpr uint32_t start_frame_size = 0x30;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_form = 0x24;
constexpr uint32_t frame_joint = 0x28;
static_assert(frame_player >= outgoing_area);

// The process's frame: the callees' stack arguments, its node, frame
// counters and frame length, the player and the joint, then the data block
// its callback draws.
constexpr uint32_t frame_node = 0x20;
constexpr uint32_t frame_next = 0x24;
constexpr uint32_t frame_ticks = 0x28;
constexpr uint32_t frame_hold = 0x2C;
constexpr effect::Frame dust_frame{0x1F8, 0x30, 0x34, 0x38};
static_assert(dust_frame.block + effect_block::size <= dust_frame.size);

constexpr int32_t most_dust = 33;
constexpr uint32_t first_frames = 3;
constexpr int32_t frames = 10;
constexpr float drift = 0.35f;
constexpr float rise = 0.1f;
constexpr uint32_t linger_ticks = 6;

uint32_t block_of(dideve_context* ctx) { return effect::block(ctx, dust_frame); }
float& block_float(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    return effect::block_float(rdram, ctx, dust_frame, field);
}

std::span<const uint32_t> joints_of(uint32_t form) {
    if (form == short_form)
        return short_joints;
    return long_joints;
}

float table(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t angle) {
    call_with(rdram, ctx, function, angle);
    return bits_float(ctx->f0.u32l);
}

// Where the dust starts and how it drifts: the game asks the cosine before
// the sine for the x speed and the other way round for the z speed.
void set_up_block(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t point = effect::joint_point(rdram, ctx, dust_frame);
    word(rdram, block_of(ctx) + effect_block::x) = word(rdram, point);
    block_float(rdram, ctx, effect_block::y) = 0.0f;
    word(rdram, block_of(ctx) + effect_block::z) = word(rdram, point + 8);
    word(rdram, block_of(ctx) + effect_block::frame) = 0;
}

void set_speeds(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t facing = word(rdram, player_at(effect::player_index(rdram, ctx, dust_frame)) + player::facing);
    table(rdram, ctx, func_8024D348, facing);
    block_float(rdram, ctx, effect_block::speed_x) = drift * table(rdram, ctx, func_8024D2C0, facing);
    table(rdram, ctx, func_8024D2C0, facing);
    block_float(rdram, ctx, effect_block::speed_z) = drift * table(rdram, ctx, func_8024D348, facing);
    block_float(rdram, ctx, effect_block::speed_y) = rise;
}

void drift_one_tick(uint8_t* rdram, dideve_context* ctx) {
    const float ticks = static_cast<float>(as_signed(word(rdram, main_segment::frame_step)));
    block_float(rdram, ctx, effect_block::x) += block_float(rdram, ctx, effect_block::speed_x) * ticks;
    block_float(rdram, ctx, effect_block::z) += block_float(rdram, ctx, effect_block::speed_z) * ticks;
    block_float(rdram, ctx, effect_block::y) += block_float(rdram, ctx, effect_block::speed_y) * ticks;
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 a player record, a1 1 for the short form.
extern "C" void ovl_a_func_80332698(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80332698, 0x80332698) {
        {
            const uint32_t record = low(ctx->r4);
            open_frame(ctx, start_frame_size);
            frame_word(rdram, ctx, frame_player) = word(rdram, record + player::index);
            frame_word(rdram, ctx, frame_form) = low(ctx->r5);
        }
        for (frame_word(rdram, ctx, frame_joint) = 0;
             frame_word(rdram, ctx, frame_joint) < joints_of(frame_word(rdram, ctx, frame_form)).size();
             frame_word(rdram, ctx, frame_joint) += 1) {
            set_process_arguments(rdram, ctx, process_name, joint_effect_id, process_entry,
                                  {frame_word(rdram, ctx, frame_player),
                                   joints_of(frame_word(rdram, ctx, frame_form))[frame_word(rdram, ctx, frame_joint)],
                                   frame_length, 0});
            QUARN_CALL(dust_process, func_80274118);
        }
        close_frame(ctx, start_frame_size);
    }
}

// a0 the argument block {player, joint, frame length, 0}.
extern "C" void ovl_a_func_80332480(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80332480, 0x80332480) {
        {
            const uint32_t arguments = low(ctx->r4);
            effect::open(rdram, ctx, dust_frame);
            frame_word(rdram, ctx, frame_hold) = word(rdram, arguments + 8);
        }
        if (signed_word(rdram, dust_effect_count) >= most_dust) {
            set_arguments(ctx, 0);
            QUARN_CALL(crowded, func_80273D04);
        } else {
            word(rdram, dust_effect_count) += 1;
            set_up_block(rdram, ctx);
            set_speeds(rdram, ctx);
            effect::set_node_arguments(rdram, ctx, dust_frame, dust_effect_node_name, dust_draw);
            QUARN_CALL(node, func_8027ACF0);
            frame_word(rdram, ctx, frame_node) = low(ctx->r2);
            {
                const uint32_t first = draw(rdram, ctx, first_frames);
                frame_word(rdram, ctx, frame_next) = first;
            }
            frame_word(rdram, ctx, frame_ticks) = 0;
            while (as_signed(frame_word(rdram, ctx, frame_next)) < frames) {
                if (as_signed(frame_word(rdram, ctx, frame_ticks)) > as_signed(frame_word(rdram, ctx, frame_hold))) {
                    frame_word(rdram, ctx, frame_ticks) = 0;
                    word(rdram, block_of(ctx) + effect_block::frame) = frame_word(rdram, ctx, frame_next);
                    frame_word(rdram, ctx, frame_next) += 1;
                }
                drift_one_tick(rdram, ctx);
                if (word(rdram, play_state) == 0)
                    break;
                set_arguments(ctx, 1);
                QUARN_CALL(drift, process_sleep);
                frame_word(rdram, ctx, frame_ticks) += 1;
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_node));
            QUARN_CALL(node_off, func_8027AF60);
            set_arguments(ctx, linger_ticks);
            QUARN_CALL(linger, process_sleep);
            word(rdram, dust_effect_count) -= 1;
            set_arguments(ctx, 0);
            QUARN_CALL(end, func_80273D04);
        }
        close_frame(ctx, dust_frame.size);
    }
}
