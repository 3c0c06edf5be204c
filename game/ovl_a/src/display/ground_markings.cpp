// What lies flat on the field: the line of scrimmage and the line to gain
// (each pulsing through a colour cycle when the play code asks), a marker
// under the player of each human slot with an arrow where its stick points,
// the spot where the ball will come down and the ball's shadow. The process
// registers their draw callback and, every tick, lights the receiver a
// human passer would throw to.
#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/ball_draw_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/display_names.hpp>

#include <resumable/resumable.hpp>

#include <bit>

namespace ovl_a {

namespace {

// The process's frame: the callees' stack arguments and the player lit
// last tick (-1 none).
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_target = outgoing_area;

constexpr uint32_t node_kind = 0x101;
constexpr uint32_t node_flags = 0x20010;

constexpr uint32_t snap_taker = 5;
constexpr uint32_t flag_no_target_search = 0x80000;
constexpr uint32_t flag_pass_target = 0x400;

// The callback's frame: a float 3x4 matrix of its own.
constexpr uint32_t draw_frame_size = 0x38;
constexpr uint32_t draw_matrix = 0x08;

constexpr uint32_t column_x = 0x0C;
constexpr uint32_t column_y = 0x1C;
constexpr uint32_t column_z = 0x2C;
constexpr uint32_t cycle_length = 36;
constexpr uint32_t opaque = 0xFF000000;
constexpr uint32_t line_alpha = 160;

struct Line {
    uint32_t mark;
    uint32_t pulse;
    uint32_t colour;
    uint32_t plain_colour;
    uint32_t matrices;
};
constexpr Line scrimmage_line{scrimmage_display, scrimmage_mark_pulse, 0x8036856C, 0xFFFFA800, 0x802E95E8};
constexpr Line to_gain_line{line_to_gain_display, first_down_mark_pulse, 0x80364B20, 0xFFFF1200, 0x802E9E70};

constexpr uint32_t marker_lists_size = 16;
constexpr uint32_t carrier_marker = 8;
constexpr uint32_t fogged_marker = 4;
constexpr uint32_t flag_marker_drawn = 0x2;
constexpr uint32_t anim_acting = 0x2;
constexpr uint32_t centred_stick = 24;
constexpr uint32_t slot_count = 4;
struct FixedList {
    uint32_t plain;
    uint32_t fogged;
};
constexpr FixedList arrow_list{0x802A3C00, 0x802A3C18};
constexpr FixedList landing_list{0x802A3AA0, 0x802A3AF0};
constexpr FixedList shadow_list{0x802A3CA0, 0x802A3D20};

constexpr uint32_t slot_set_size = 4 * fixed_matrix_size;

uint32_t fixed_list(uint8_t* rdram, const FixedList& list) {
    return word(rdram, main_segment::fog_option) != 0 ? list.fogged : list.plain;
}

// The line's colour this frame: the pulse's entry of the cycle, opaque,
// while it lasts, then the line's own.
uint32_t line_colour(uint8_t* rdram, const Line& line) {
    const uint32_t pulse = word(rdram, line.pulse);
    if (pulse == 0)
        return line.plain_colour;
    word(rdram, line.pulse) = pulse - 1;
    return word(rdram, cycle_last - 4 * (pulse % cycle_length)) | opaque;
}

void draw_matrix_at(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t matrix) {
    call_with(rdram, ctx, func_800100C0, slot, matrix);
    call_with(rdram, ctx, func_80010278, slot);
}

void set_flat_column(uint8_t* rdram, float x, float z) {
    write_float(rdram, flat_x, x);
    write_float(rdram, flat_y, 0.0f);
    write_float(rdram, flat_z, z);
}

// The line lies across the field at its yard, counted from the goal line of
// the side that had the ball at the snap.
void draw_line(uint8_t* rdram, dideve_context* ctx, const Line& line, uint32_t half) {
    const int32_t mark = signed_word(rdram, line.mark);
    if (mark == -1)
        return;
    const uint32_t colour = line_colour(rdram, line);
    word(rdram, line.colour) = colour;
    const int32_t yard = word(rdram, snap_offense_team) == 0 ? mark : 100 - mark;
    set_flat_column(rdram, static_cast<float>(yard) * units_per_yard - half_field, 0.0f);
    draw_matrix_at(rdram, ctx, line.matrices + fixed_matrix_size * half, flat_matrix);
    call_with(rdram, ctx, func_80273594, colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF, line_alpha);
}

void set_translation(uint8_t* rdram, uint32_t matrix, float x, float z) {
    write_float(rdram, matrix + column_x, x);
    write_float(rdram, matrix + column_y, 0.0f);
    write_float(rdram, matrix + column_z, z);
}

bool arrow_shown(uint8_t* rdram, uint32_t record) {
    return (word(rdram, record + player::team) != word(rdram, offense_team) || word(rdram, play_state) == phase_live) &&
           (word(rdram, record + player::anim_flags) & anim_acting) == 0 && word(rdram, arrows_on) != 0 &&
           word(rdram, record + player::stick_zone) != centred_stick;
}

// The slot's marker under its player, and the arrow that turns with the
// camera to where the stick points.
void draw_slot(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t half, uint32_t matrix) {
    const int32_t index = signed_word(rdram, controlled_player + 4 * slot);
    if (index < 0)
        return;
    const uint32_t record = player_at(static_cast<uint32_t>(index));
    if ((word(rdram, record + player::draw_flags) & flag_marker_drawn) == 0 ||
        (word(rdram, human_slots) >> slot & 1) == 0)
        return;
    const float x = read_float(rdram, record + player::pos_x);
    const float z = read_float(rdram, record + player::pos_z);
    set_flat_column(rdram, x, z);
    set_translation(rdram, matrix, x, z);
    draw_matrix_at(rdram, ctx, marker_matrices + slot_set_size * half + fixed_matrix_size * slot, flat_matrix);
    const uint32_t variant = (index == signed_word(rdram, ball_carrier) ? carrier_marker : 0) +
                             (word(rdram, main_segment::fog_option) != 0 ? fogged_marker : 0);
    call_with(rdram, ctx, func_8000F760, word(rdram, marker_lists + marker_lists_size * slot + variant));
    if (!arrow_shown(rdram, record))
        return;
    const float yaw_units = read_float(rdram, camera_yaw) * std::bit_cast<float>(angle_units_per_radian_bits);
    const uint32_t angle = (static_cast<uint32_t>(truncate_to_word(yaw_units)) +
                            word(rdram, zone_direction + 4 * word(rdram, record + player::stick_zone))) &
                           angle_mask;
    call_with(rdram, ctx, func_80281BC0, angle, matrix);
    draw_matrix_at(rdram, ctx, arrow_matrices + slot_set_size * half + fixed_matrix_size * slot, matrix);
    call_with(rdram, ctx, func_8000F760, fixed_list(rdram, arrow_list));
}

bool ball_loose(uint8_t* rdram) {
    return (signed_word(rdram, ball_carrier) == -1 && word(rdram, ball_mode) != ball_place_kick) ||
           (word(rdram, ball_flags) & ball_flag_released) != 0;
}

// Where the ball will land, during a live play once it has left the hand
// for good, and its shadow, turned with it and sized by its radius.
void draw_ball(uint8_t* rdram, dideve_context* ctx, uint32_t half, uint32_t matrix) {
    set_flat_column(rdram, read_float(rdram, ball + ball_field::land_x), read_float(rdram, ball + ball_field::land_z));
    if (word(rdram, play_state) == phase_live && (word(rdram, ball_flags) & ball_flag_released) == 0) {
        draw_matrix_at(rdram, ctx, landing_matrices + fixed_matrix_size * half, flat_matrix);
        call_with(rdram, ctx, func_8000F760, fixed_list(rdram, landing_list));
    }
    call_with(rdram, ctx, func_80281BC0, word(rdram, ball + ball_field::spin), matrix);
    const float scale = static_cast<float>(static_cast<double>(read_float(rdram, ball + ball_field::radius)) *
                                           read_double(rdram, shadow_scale));
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t column = 0; column < 3; ++column) {
            const uint32_t entry = matrix + 16 * row + 4 * column;
            write_float(rdram, entry, read_float(rdram, entry) * scale);
        }
    set_translation(rdram, matrix, read_float(rdram, ball + ball_field::pos_x),
                    read_float(rdram, ball + ball_field::pos_z));
    draw_matrix_at(rdram, ctx, shadow_matrices + fixed_matrix_size * half, matrix);
    call_with(rdram, ctx, func_8000F760, fixed_list(rdram, shadow_list));
}

// The receiver the human carrier would pass to now, -1 for none.
int32_t pass_target(uint8_t* rdram, dideve_context* ctx) {
    const int32_t carrier = signed_word(rdram, ball_carrier);
    if (carrier == -1)
        return -1;
    const uint32_t record = player_at(static_cast<uint32_t>(carrier));
    const int32_t slot = signed_word(rdram, record + player::controller);
    if (slot == -1 || (word(rdram, no_target_slots) >> (static_cast<uint32_t>(slot) & 31) & 1) != 0 ||
        word(rdram, record + player::mode) != snap_taker || word(rdram, play_state) != phase_live ||
        (word(rdram, record + player::draw_flags) & flag_no_target_search) != 0)
        return -1;
    return as_signed(call_with(rdram, ctx, ovl_a_func_802FBED0, record));
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

extern "C" void ovl_a_func_8032AA60(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032AA60, 0x8032AA60) {
        open_frame(ctx, frame_size);
        QUARN_CALL(textures, func_80273530);
        set_arguments(ctx, ground_markings_node_name, node_kind, 0, node_flags);
        set_stack_arguments(rdram, ctx, {0, markings_draw});
        QUARN_CALL(draw_node, func_8027ACF0);
        frame_word(rdram, ctx, frame_target) = 0xFFFFFFFF;
        for (;;) {
            {
                const int32_t last = as_signed(frame_word(rdram, ctx, frame_target));
                if (last >= 0)
                    word(rdram, player_at(static_cast<uint32_t>(last)) + player::draw_flags) &= ~flag_pass_target;
                const int32_t target = pass_target(rdram, ctx);
                if (target >= 0)
                    word(rdram, player_at(static_cast<uint32_t>(target)) + player::draw_flags) |= flag_pass_target;
                frame_word(rdram, ctx, frame_target) = static_cast<uint32_t>(target < 0 ? -1 : target);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}

// a0 the node's data (not used).
extern "C" void ovl_a_func_8032AC30(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, draw_frame_size);
    const uint32_t matrix = low(ctx->r29) + draw_matrix;
    const uint32_t half = call_with(rdram, ctx, func_80273CC0);
    draw_line(rdram, ctx, scrimmage_line, half);
    draw_line(rdram, ctx, to_gain_line, half);
    for (uint32_t slot = 0; slot < slot_count; ++slot)
        draw_slot(rdram, ctx, slot, half, matrix);
    if (ball_loose(rdram))
        draw_ball(rdram, ctx, half, matrix);
    close_frame(ctx, draw_frame_size);
}
