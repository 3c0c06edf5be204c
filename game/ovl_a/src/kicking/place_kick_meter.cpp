// The place-kick meter: a marker runs to and fro along a bar beside the
// kicking side's half of the screen until the ball is snapped; where it
// stands then is the kick's accuracy. A kick that came too late shows a
// blinking message until the play is over. The meter's kill callback takes
// its sprites, texts and blinker away however it ends.
#include "kick_meter.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

// The frame: the callees' stack arguments, the bar and the marker, the
// marker's own blend byte, the bar's half-range, the marker's speed and
// place (1/10000 pixel) and the meter's x.
constexpr uint32_t frame_size = outgoing_area + 0x20;
constexpr uint32_t frame_bar = outgoing_area;
constexpr uint32_t frame_marker = outgoing_area + 0x04;
constexpr uint32_t frame_blend = outgoing_area + 0x08;
constexpr uint32_t frame_range = outgoing_area + 0x0C;
constexpr uint32_t frame_speed = outgoing_area + 0x10;
constexpr uint32_t frame_place = outgoing_area + 0x14;
constexpr uint32_t frame_x = outgoing_area + 0x18;

constexpr uint32_t meter_runs = 0x14; // kick flags: the meter runs
constexpr uint32_t meter_reports = 0x04;
constexpr uint32_t bar_image = 0x0A000318;
constexpr uint32_t marker_image = 0x0A000317;
constexpr float meter_y = 56.0f;
constexpr float bar_depth = 9.0f;
constexpr float marker_depth = 8.0f;
constexpr float units_per_speed = 10000.0f;
constexpr float units_per_width = 4000.0f;
constexpr int32_t units_per_pixel = 10000;
constexpr uint8_t centre_blend = 0x11;
constexpr uint32_t centre_colour = 0xC0000000;
constexpr uint32_t plain_colour = 0xFF000000;
constexpr int32_t percent = 100;
constexpr uint32_t report_ticks = 30;
constexpr uint32_t late_text_mode = 1;

// With two slots a side either may be a human; otherwise the side's own.
bool side_has_human(uint8_t* rdram, uint32_t side) {
    const uint32_t humans = word(rdram, human_slots);
    if (word(rdram, four_player_mode) != 0)
        return (humans >> (2 * side) & 3) != 0;
    return (humans >> side & 1) != 0;
}

void set_meter_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t image, float depth) {
    main_segment::set_sprite_arguments(rdram, ctx, image,
                                       static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x))), meter_y, depth,
                                       meter::made_class);
}

// A sprite that could not be made is left alone.
void set_class(uint8_t* rdram, uint32_t sprite) {
    if (sprite != 0)
        word(rdram, sprite + main_segment::sprite::tag) = kick_meter_class;
}

// The marker's speed and the bar's half-range count in 1/10000 pixel; the
// speed is read once, with this frame's ticks.
void set_up_meter(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t bar = frame_word(rdram, ctx, frame_bar);
    const uint32_t marker = frame_word(rdram, ctx, frame_marker);
    set_class(rdram, bar);
    set_class(rdram, marker);
    frame_word(rdram, ctx, frame_blend) = marker != 0 ? byte(rdram, marker + main_segment::sprite::blend_byte) : 0;
    meter::set_kill_callback(rdram, place_kick_meter_gone);
    const uint32_t side = word(rdram, offense_team);
    const int32_t speed_index = signed_half(rdram, team_kick_speed + team_match_record_size * side);
    const int32_t unit = truncate_to_word(
        read_float(rdram, place_kick_meter_speeds + 4 * static_cast<uint32_t>(speed_index)) * units_per_speed);
    const float width = bar != 0 ? static_cast<float>(as_signed(meter::image_width(rdram, bar))) : 0.0f;
    frame_word(rdram, ctx, frame_range) = static_cast<uint32_t>(truncate_to_word(width * units_per_width));
    word(rdram, field_goal_meter_up) = 1;
    word(rdram, fg_blink_process) = 0;
    frame_word(rdram, ctx, frame_speed) = word(rdram, frame_step) * static_cast<uint32_t>(unit);
    frame_word(rdram, ctx, frame_place) = 0;
}

void follow_display(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t slot : {frame_bar, frame_marker})
        if (frame_word(rdram, ctx, slot) != 0)
            meter::follow_display(rdram, ctx, frame_word(rdram, ctx, slot));
}

// The marker's step; true when it passed an end of the bar and turned.
bool step_marker(uint8_t* rdram, dideve_context* ctx) {
    const int32_t place =
        as_signed(frame_word(rdram, ctx, frame_place)) + as_signed(frame_word(rdram, ctx, frame_speed));
    frame_word(rdram, ctx, frame_place) = static_cast<uint32_t>(place);
    const int32_t range = as_signed(frame_word(rdram, ctx, frame_range));
    if (place <= range && place >= -range)
        return false;
    frame_word(rdram, ctx, frame_speed) = 0 - frame_word(rdram, ctx, frame_speed);
    return true;
}

// Within one step of the centre the marker lights up.
void show_marker(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t marker = frame_word(rdram, ctx, frame_marker);
    if (marker == 0)
        return;
    const int32_t speed = as_signed(frame_word(rdram, ctx, frame_speed));
    const int32_t place = as_signed(frame_word(rdram, ctx, frame_place));
    const int32_t step = speed < 0 ? -speed : speed;
    const bool centred = speed != 0 && place >= -step && place <= step;
    byte(rdram, marker + main_segment::sprite::blend_byte) =
        centred ? centre_blend : static_cast<uint8_t>(frame_word(rdram, ctx, frame_blend));
    word(rdram, marker + main_segment::sprite::colour) = centred ? centre_colour : plain_colour;
    write_float(rdram, marker + main_segment::sprite::x,
                static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x)) + place / units_per_pixel));
}

// The accuracy: -100 at the centre, 0 at either end, near 100 just left of
// the centre (the products wrap as the console's do). A bar of no width
// counts as the marker at its end instead of dividing by zero.
void report(uint8_t* rdram, dideve_context* ctx) {
    const int32_t range = as_signed(frame_word(rdram, ctx, frame_range));
    if (range <= 0) {
        word(rdram, fg_accuracy) = 0;
        return;
    }
    const int32_t place = std::clamp(as_signed(frame_word(rdram, ctx, frame_place)), -range, range);
    const int32_t from_end = place >= 0 ? place - range : place + range;
    word(rdram, fg_accuracy) =
        static_cast<uint32_t>(as_signed(static_cast<uint32_t>(percent) * static_cast<uint32_t>(from_end)) / range);
}

} // namespace

extern "C" void ovl_a_func_803071A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803071A4, 0x803071A4) {
        open_frame(ctx, frame_size);
        {
            const uint32_t side = word(rdram, offense_team) & 1;
            if ((meter::kick_flags(rdram, side) & meter_runs) == 0 || word(rdram, game_phase) == 0 ||
                !side_has_human(rdram, side)) {
                close_frame(ctx, frame_size);
                return;
            }
            frame_word(rdram, ctx, frame_x) = static_cast<uint32_t>(meter::message_x[side]);
        }
        set_meter_sprite(rdram, ctx, bar_image, bar_depth);
        QUARN_CALL(bar, func_8027785C);
        frame_word(rdram, ctx, frame_bar) = low(ctx->r2);
        set_meter_sprite(rdram, ctx, marker_image, marker_depth);
        QUARN_CALL(marker, func_8027785C);
        frame_word(rdram, ctx, frame_marker) = low(ctx->r2);
        set_up_meter(rdram, ctx);
        while (meter::running(rdram)) {
            if (meter::stopped(rdram)) {
                close_frame(ctx, frame_size);
                return;
            }
            follow_display(rdram, ctx);
            if (step_marker(rdram, ctx)) {
                meter::set_end_click(rdram, ctx);
                QUARN_CALL(click, func_8027BF6C);
            }
            show_marker(rdram, ctx);
            set_arguments(ctx, 1);
            QUARN_CALL(run, process_sleep);
        }
        if ((meter::kick_flags(rdram, word(rdram, offense_team) & 1) & meter_reports) == 0) {
            close_frame(ctx, frame_size);
            return;
        }
        if (word(rdram, kickoff_wait_ticks) != 0) {
            report(rdram, ctx);
            set_arguments(ctx, report_ticks);
            QUARN_CALL(reported, process_sleep);
            close_frame(ctx, frame_size);
            return;
        }
        set_arguments(ctx, kick_meter_class, meter::every_id);
        QUARN_CALL(meter_off, func_80278088);
        meter::set_late_box(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_x)));
        QUARN_CALL(late_box, func_80266560);
        set_class(rdram, low(ctx->r2));
        call_with(rdram, ctx, func_80279704, late_text_mode);
        meter::set_late_text(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_x)));
        QUARN_CALL(late_text, func_8027A374);
        meter::set_late_blinker(rdram, ctx, low(ctx->r2));
        QUARN_CALL(late_blinker, func_802740D4);
        word(rdram, fg_blink_process) = low(ctx->r2);
        while (word(rdram, play_state) != phase_over) {
            set_arguments(ctx, 1);
            QUARN_CALL(late_wait, process_sleep);
        }
        set_arguments(ctx, word(rdram, fg_blink_process), 0);
        QUARN_CALL(blinker_off, process_kill);
        close_frame(ctx, frame_size);
    }
}

// The meter's kill callback: its sprites, its texts and its blinker go.
extern "C" void ovl_a_func_80307158(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80307158, 0x80307158) {
        open_frame(ctx, outgoing_area);
        set_arguments(ctx, kick_meter_class, meter::every_id);
        QUARN_CALL(sprites_off, func_80278088);
        set_arguments(ctx, kick_meter_text_owner, meter::every_id);
        QUARN_CALL(texts_off, func_8027A010);
        if (word(rdram, fg_blink_process) != 0) {
            set_arguments(ctx, word(rdram, fg_blink_process), 0);
            QUARN_CALL(blinker_off, process_kill);
        }
        word(rdram, field_goal_meter_up) = 0;
        close_frame(ctx, outgoing_area);
    }
}
