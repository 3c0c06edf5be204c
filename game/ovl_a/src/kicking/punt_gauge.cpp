// The punt gauge: a fill grows in a frame beside the kicking side's half of
// the screen, starting over when full, until the ball is snapped; the fill
// is the punt's power and the stick moves gauge and arrows across the field
// for its aim. A kick that came too late gets a random weak power and a
// blinking message. The gauge's kill callback takes its sprites, texts and
// blinker away however it ends.
#include "kick_meter.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/play_select_names.hpp>

using namespace ovl_a;

namespace {

// The frame: the callees' stack arguments, the frame's two halves, the
// fill, the pointer, the last arrow made, the gauge's x, the fill's speed
// and the late message's ticks.
constexpr uint32_t frame_size = outgoing_area + 0x20;
constexpr uint32_t frame_left = outgoing_area;
constexpr uint32_t frame_right = outgoing_area + 0x04;
constexpr uint32_t frame_fill = outgoing_area + 0x08;
constexpr uint32_t frame_pointer = outgoing_area + 0x0C;
constexpr uint32_t frame_arrow = outgoing_area + 0x10;
constexpr uint32_t frame_x = outgoing_area + 0x14;
constexpr uint32_t frame_speed = outgoing_area + 0x18;
constexpr uint32_t frame_ticks_waited = outgoing_area + 0x1C;

constexpr uint32_t gauge_runs = 0x22; // kick flags: the gauge runs
constexpr uint32_t gauge_reports = 0x02;

// The fill grows faster the lower the team's meter speed.
constexpr float fill_steps[6] = {0.34f, 0.31f, 0.28f, 0.25f, 0.22f, 0.19f};
constexpr float ticks_scale = 1.9f;
constexpr float empty_fill = 0.25f;
constexpr float full_fill = 1.0f;

constexpr uint32_t frame_image = 0x0A000512;
constexpr uint32_t fill_image = 0x0A000513;
constexpr uint32_t pointer_image = 0x0A000511;
constexpr float frame_y = 104.0f;
constexpr float fill_y = 50.0f;
constexpr float frame_depth = 9.0f;
constexpr float fill_depth = 8.0f;
constexpr uint32_t mirrored = 8;
constexpr int32_t gauge_in = 5;
constexpr int32_t arrows_in = 38;
constexpr float aim_pixels = 14.0f;

// The arrows: the base, then one a bit of the mask, in this order.
constexpr uint32_t arrow_base_image = 0x0A000782;
struct Arrow {
    uint32_t bit;
    uint32_t image;
    float y;
};
constexpr Arrow arrows[4] = {
    {0x1, 0x0A000784, 45.0f}, {0x2, 0x0A000783, 44.0f}, {0x4, 0x0A000785, 45.0f}, {0x8, 0x0A000786, 44.0f}};
constexpr float arrow_base_y = 45.0f;
constexpr float arrow_base_depth = 9.0f;
constexpr float arrow_depth = 8.0f;

// The held stick of the slot that leads the side's menu.
constexpr uint32_t stick_left = 0x04;
constexpr uint32_t stick_right = 0x08;
constexpr uint32_t report_ticks = 30;
constexpr uint32_t late_power_range = 250;
constexpr float late_power_unit = 0.001f;

float gauge_x(uint8_t* rdram, dideve_context* ctx) {
    return static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x)));
}

// The gauge tests for a human of the side by its two slots in either mode.
bool side_has_human(uint8_t* rdram, uint32_t side) { return (word(rdram, human_slots) >> (2 * side) & 3) != 0; }

void set_gauge_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float depth) {
    main_segment::set_sprite_arguments(rdram, ctx, image, gauge_x(rdram, ctx), y, depth, meter::made_class);
}

void set_arrow(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float depth) {
    const float x = static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x)) + gauge_in - arrows_in);
    set_arguments(ctx, image, float_bits(x), float_bits(y), float_bits(depth));
    set_stack_arguments(rdram, ctx, {meter::made_class, kick_meter_class, 0});
}

bool arrow_wanted(uint8_t* rdram, const Arrow& arrow) { return (word(rdram, punt_arrow_mask) & arrow.bit) != 0; }

// The left half of the frame is the right half mirrored, to its left.
void mirror_left_half(uint8_t* rdram, uint32_t sprite) {
    if (sprite == 0)
        return;
    word(rdram, sprite + main_segment::sprite::flags) = mirrored;
    write_float(rdram, sprite + main_segment::sprite::x,
                read_float(rdram, sprite + main_segment::sprite::x) -
                    static_cast<float>(as_signed(meter::image_width(rdram, sprite))));
}

void set_up_gauge(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t slot : {frame_left, frame_right, frame_fill, frame_pointer})
        if (frame_word(rdram, ctx, slot) != 0)
            word(rdram, frame_word(rdram, ctx, slot) + main_segment::sprite::tag) = kick_meter_class;
    meter::set_kill_callback(rdram, punt_gauge_gone);
    word(rdram, punt_meter_up) = 1;
    word(rdram, punt_blink_process) = 0;
    const uint32_t side = word(rdram, offense_team) & 1;
    const int32_t speed_index = signed_half(rdram, team_kick_speed + team_match_record_size * side);
    const float ticks = static_cast<float>(signed_word(rdram, frame_step)) * ticks_scale;
    const float step = speed_index >= 0 && speed_index < 6 ? fill_steps[speed_index] : 0.0f;
    frame_word(rdram, ctx, frame_speed) = float_bits(step / ticks);
}

void follow_display(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t slot : {frame_left, frame_right, frame_fill, frame_arrow, frame_pointer})
        if (frame_word(rdram, ctx, slot) != 0)
            meter::follow_display(rdram, ctx, frame_word(rdram, ctx, slot));
}

// The fill grows; true when it was full and started over.
bool grow_fill(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t fill = frame_word(rdram, ctx, frame_fill);
    if (fill == 0)
        return false;
    float scale =
        read_float(rdram, fill + main_segment::sprite::scale_y) + bits_float(frame_word(rdram, ctx, frame_speed));
    const bool over = scale > full_fill;
    if (over)
        scale = empty_fill;
    write_float(rdram, fill + main_segment::sprite::scale_y, scale);
    write_float(rdram, punt_power, scale);
    return over;
}

// The aim moves with the held stick, left before right, within its bounds.
void aim(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = call_with(rdram, ctx, ovl_a_func_8032D9B4, word(rdram, offense_team));
    const uint32_t held = call_with(rdram, ctx, func_80276ED8) >> (8 * (slot & 3));
    const double step = read_double(rdram, punt_aim_step);
    const double now = read_float(rdram, punt_aim);
    if ((held & stick_left) != 0) {
        const double lowest = read_double(rdram, punt_aim_low);
        write_float(rdram, punt_aim, static_cast<float>(now - step < lowest ? lowest : now - step));
    } else if ((held & stick_right) != 0) {
        write_float(rdram, punt_aim,
                    now + step > read_double(rdram, punt_aim_high) ? full_fill : static_cast<float>(now + step));
    }
    const float x = read_float(rdram, punt_aim) * aim_pixels + gauge_x(rdram, ctx);
    for (uint32_t slot_word : {frame_fill, frame_pointer})
        if (frame_word(rdram, ctx, slot_word) != 0)
            write_float(rdram, frame_word(rdram, ctx, slot_word) + main_segment::sprite::x, x);
}

// The ticks to wait after the kick: 30 of the game's own, in dispatcher
// ticks (a frame without ticks waits them all).
uint32_t report_wait(uint8_t* rdram) {
    const int32_t ticks = signed_word(rdram, frame_step);
    return ticks > 0 ? report_ticks / static_cast<uint32_t>(ticks) : report_ticks;
}

} // namespace

extern "C" void ovl_a_func_80306878(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80306878, 0x80306878) {
        open_frame(ctx, frame_size);
        {
            const uint32_t side = word(rdram, offense_team) & 1;
            if ((meter::kick_flags(rdram, side) & gauge_runs) == 0 || word(rdram, game_phase) == 0 ||
                !side_has_human(rdram, side)) {
                close_frame(ctx, frame_size);
                return;
            }
            // The same arrows the punt's action sound picks.
            call_with(rdram, ctx, ovl_a_func_80306760);
            write_float(rdram, punt_power, 0.0f);
            write_float(rdram, punt_aim, 0.0f);
            frame_word(rdram, ctx, frame_x) = static_cast<uint32_t>(meter::gauge_x[side] - gauge_in);
        }
        set_gauge_sprite(rdram, ctx, frame_image, frame_y, frame_depth);
        QUARN_CALL(left_half, func_8027785C);
        frame_word(rdram, ctx, frame_left) = low(ctx->r2);
        mirror_left_half(rdram, frame_word(rdram, ctx, frame_left));
        set_gauge_sprite(rdram, ctx, frame_image, frame_y, frame_depth);
        QUARN_CALL(right_half, func_8027785C);
        frame_word(rdram, ctx, frame_right) = low(ctx->r2);
        set_gauge_sprite(rdram, ctx, fill_image, fill_y, fill_depth);
        QUARN_CALL(fill, func_8027785C);
        frame_word(rdram, ctx, frame_fill) = low(ctx->r2);
        if (low(ctx->r2) != 0)
            write_float(rdram, low(ctx->r2) + main_segment::sprite::scale_y, empty_fill);
        set_gauge_sprite(rdram, ctx, pointer_image, fill_y, fill_depth);
        QUARN_CALL(pointer, func_8027785C);
        frame_word(rdram, ctx, frame_pointer) = low(ctx->r2);
        set_arrow(rdram, ctx, arrow_base_image, arrow_base_y, arrow_base_depth);
        QUARN_CALL(arrow_base, func_8024D610);
        frame_word(rdram, ctx, frame_arrow) = low(ctx->r2);
        if (arrow_wanted(rdram, arrows[0])) {
            set_arrow(rdram, ctx, arrows[0].image, arrows[0].y, arrow_depth);
            QUARN_CALL(arrow_1, func_8024D610);
            frame_word(rdram, ctx, frame_arrow) = low(ctx->r2);
        }
        if (arrow_wanted(rdram, arrows[1])) {
            set_arrow(rdram, ctx, arrows[1].image, arrows[1].y, arrow_depth);
            QUARN_CALL(arrow_2, func_8024D610);
            frame_word(rdram, ctx, frame_arrow) = low(ctx->r2);
        }
        if (arrow_wanted(rdram, arrows[2])) {
            set_arrow(rdram, ctx, arrows[2].image, arrows[2].y, arrow_depth);
            QUARN_CALL(arrow_4, func_8024D610);
            frame_word(rdram, ctx, frame_arrow) = low(ctx->r2);
        }
        if (arrow_wanted(rdram, arrows[3])) {
            set_arrow(rdram, ctx, arrows[3].image, arrows[3].y, arrow_depth);
            QUARN_CALL(arrow_8, func_8024D610);
            frame_word(rdram, ctx, frame_arrow) = low(ctx->r2);
        }
        set_up_gauge(rdram, ctx);
        while (meter::running(rdram)) {
            if (meter::stopped(rdram)) {
                close_frame(ctx, frame_size);
                return;
            }
            follow_display(rdram, ctx);
            if (grow_fill(rdram, ctx)) {
                meter::set_end_click(rdram, ctx);
                QUARN_CALL(click, func_8027BF6C);
            }
            aim(rdram, ctx);
            set_arguments(ctx, 1);
            QUARN_CALL(run, process_sleep);
        }
        if ((meter::kick_flags(rdram, word(rdram, offense_team) & 1) & gauge_reports) == 0) {
            close_frame(ctx, frame_size);
            return;
        }
        if (signed_word(rdram, kickoff_wait_ticks) >= 1) {
            set_arguments(ctx, report_wait(rdram));
            QUARN_CALL(reported, process_sleep);
            close_frame(ctx, frame_size);
            return;
        }
        set_arguments(ctx, kick_meter_class, meter::every_id);
        QUARN_CALL(gauge_off, func_80278088);
        {
            const uint32_t power = draw(rdram, ctx, late_power_range);
            write_float(rdram, punt_power, static_cast<float>(power) * late_power_unit);
        }
        meter::set_late_box(rdram, ctx, meter::message_x[word(rdram, offense_team) & 1]);
        QUARN_CALL(late_box, func_80266560);
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + main_segment::sprite::tag) = kick_meter_class;
        meter::set_late_text(rdram, ctx, meter::message_x[word(rdram, offense_team) & 1]);
        QUARN_CALL(late_text, func_8027A374);
        meter::set_late_blinker(rdram, ctx, low(ctx->r2));
        QUARN_CALL(late_blinker, func_802740D4);
        word(rdram, punt_blink_process) = low(ctx->r2);
        frame_word(rdram, ctx, frame_ticks_waited) = 0;
        while (as_signed(frame_word(rdram, ctx, frame_ticks_waited)) < 2 * signed_word(rdram, tick_rate) &&
               word(rdram, play_state) != phase_over) {
            frame_word(rdram, ctx, frame_ticks_waited) += 1;
            set_arguments(ctx, 1);
            QUARN_CALL(late_wait, process_sleep);
        }
        set_arguments(ctx, word(rdram, punt_blink_process), 0);
        QUARN_CALL(blinker_off, process_kill);
        close_frame(ctx, frame_size);
    }
}

// The gauge's kill callback: its sprites, its texts and its blinker go.
extern "C" void ovl_a_func_80306824(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80306824, 0x80306824) {
        open_frame(ctx, outgoing_area);
        set_arguments(ctx, kick_meter_class, meter::every_id);
        QUARN_CALL(sprites_off, func_80278088);
        set_arguments(ctx, kick_meter_text_owner, meter::every_id);
        QUARN_CALL(texts_off, func_8027A010);
        if (word(rdram, punt_blink_process) != 0) {
            set_arguments(ctx, word(rdram, punt_blink_process), 0);
            QUARN_CALL(blinker_off, process_kill);
        }
        word(rdram, punt_blink_process) = 0;
        word(rdram, punt_meter_up) = 0;
        close_frame(ctx, outgoing_area);
    }
}
