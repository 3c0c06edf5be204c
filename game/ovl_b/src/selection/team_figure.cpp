// A team picker's player figure, a process: it sets up one player record of
// the match's array as a figure in the side's team uniform, standing beside
// the side's panel and turned towards the middle, gives it a draw hook and
// its first animation, and then animates and poses it every tick.
#include "picker_panel.hpp"

#include <ovl_b/selection_names.hpp>

using namespace ovl_b;

namespace {

constexpr float side_x[sides] = {20.0f, -20.0f};
constexpr float figure_y = -4.0f;
constexpr float figure_z = 65.0f;
constexpr uint32_t side_facing[sides] = {0x1EA, 0x200};
constexpr uint32_t first_animations[sides] = {0x8026AC64, 0x8026AC51};

// The record's pose buffers: the two of each motion channel and those of
// the blend targets, 240 bytes each in the record's own block.
constexpr uint32_t pose_buffers[][2] = {{0x84, 0x1B0}, {0x88, 0x2A0},  {0xD8, 0x390},
                                        {0xDC, 0x480}, {0x12C, 0x570}, {0x180, 0x660}};
constexpr uint32_t pose_data = 0x80;
constexpr uint32_t two_part_pose = 0x40000;
constexpr uint32_t facing_left = 0x1;
constexpr uint32_t blinking = 0x100;
constexpr uint32_t blink_ticks = 0xAF4;

// The draw hook: with the players' hooks of a match (team select removes
// them by that group when it ends), drawn with the front end's one-player
// routine.
constexpr uint32_t hook_group = 0x200;
constexpr uint32_t hook_key = 0x40100;

// The argument block: the record's slot, the side, its body texture slot
// and the team.
constexpr uint32_t argument_slot = 0x0;
constexpr uint32_t argument_side = 0x4;
constexpr uint32_t argument_texture = 0x8;
constexpr uint32_t argument_team = 0xC;

// Frame: the outgoing stack words, the record, and the root matrix (three
// rows of four floats).
constexpr uint32_t matrix_size = 48;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_matrix = 0x28;
constexpr uint32_t frame_size = frame_matrix + matrix_size;

uint32_t record(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

void set_up_record(uint8_t* rdram, uint32_t block, uint32_t figure) {
    namespace field = main_segment::player;
    const uint32_t side = bounded(word(rdram, block + argument_side), sides);
    const uint32_t team = bounded(word(rdram, block + argument_team), team_slots);
    clear_bytes(rdram, figure, player_record_size);
    write_float(rdram, figure + field::position, side_x[side]);
    write_float(rdram, figure + field::position + 4, figure_y);
    write_float(rdram, figure + field::position + 8, figure_z);
    word(rdram, figure + field::facing) = side_facing[side];
    word(rdram, figure + field::heading) = side_facing[side];
    if (side == 0)
        word(rdram, figure + field::flags) |= facing_left;
    word(rdram, figure + field::index) = word(rdram, block + argument_slot);
    word(rdram, figure + field::side) = side;
    word(rdram, figure + field::menu_texture_slot) = word(rdram, block + argument_texture);
    word(rdram, figure + field::roster) = picker::team_data(rdram, team) + team_data_uniform;
    for (const auto& [pointer, buffer] : pose_buffers)
        word(rdram, figure + pointer) = figure + buffer;
    word(rdram, figure + field::channel_b) = two_part_pose;
    word(rdram, figure + field::flags) |= field::flag_in_view;
}

// The yaw of the figure's facing with its place as the translation.
void build_root_matrix(uint8_t* rdram, dideve_context* ctx) {
    namespace field = main_segment::player;
    const uint32_t figure = record(rdram, ctx);
    const uint32_t matrix = low(ctx->r29) + frame_matrix;
    call_with(rdram, ctx, func_80281BC0, word(rdram, figure + field::facing), matrix);
    for (uint32_t row = 0; row < 3; ++row)
        word(rdram, matrix + 16 * row + 12) = word(rdram, figure + field::position + 4 * row);
}

} // namespace

// a0: its argument block {slot, side, body texture slot, team}. Never
// returns.
extern "C" void ovl_b_func_802F9E08(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F9E08, 0x802F9E08) {
        {
            const uint32_t block = low(ctx->r4);
            const uint32_t slot = bounded(word(rdram, block + argument_slot), main_segment::player_record_count);
            const uint32_t figure = main_segment::player_records + player_record_size * slot;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_record) = figure;
            set_up_record(rdram, block, figure);
            set_arguments(ctx, figure_name, hook_group, 0, hook_key + slot);
            set_stack_arguments(rdram, ctx, {figure, one_player_drawing});
        }
        QUARN_CALL(draw_hook, func_8027ACF0);
        set_arguments(ctx, record(rdram, ctx),
                      first_animations[word(rdram, record(rdram, ctx) + main_segment::player::side)]);
        QUARN_CALL(first_animation, func_8027CB0C);
        for (;;) {
            {
                uint32_t& ticks = word(rdram, record(rdram, ctx) + blink_ticks);
                if (as_signed(ticks) > 0) {
                    ticks -= 1;
                    if (ticks == 0)
                        word(rdram, record(rdram, ctx) + main_segment::player::flags) &= ~blinking;
                }
            }
            set_arguments(ctx, record(rdram, ctx));
            QUARN_CALL(animate, func_8027CCA0);
            // The figure is posed once its animation has given it a pose:
            // before that there are no joint turns to read.
            if (word(rdram, record(rdram, ctx) + pose_data) != 0) {
                build_root_matrix(rdram, ctx);
                set_arguments(ctx, joint_order, record(rdram, ctx), joint_table, low(ctx->r29) + frame_matrix);
                set_stack_arguments(rdram, ctx, {word(rdram, record(rdram, ctx) + pose_data)});
                func_80280A10(rdram, ctx);
            }
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
        }
    }
}
