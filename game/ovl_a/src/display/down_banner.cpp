// The down banner before a snap: a strip with the down and the distance to
// go, or the down and goal to go, up until the ball is live or for four
// waits of the tick rate. Kicks show none. When it ends it takes down every
// panel sprite and text, a clock panel still up among them.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_call_names.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>
#include <ovl_a/display_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// A play record's kick flags: a punt, a field goal and their fakes show no
// banner.
constexpr uint32_t play_kick_flags = 0x04;
constexpr uint32_t kick_plays = 0x36;

constexpr uint32_t strip = 0x0A000619;
constexpr float strip_x = 69.0f;
constexpr float strip_y = 75.0f;
constexpr float strip_depth = 1.2f;
constexpr uint32_t made_class = 0x520A;

constexpr uint32_t text_mode_word = 1;
constexpr uint32_t text_font = 6;
constexpr int32_t text_x = 256;
constexpr int32_t text_y = 64;
constexpr float text_depth = 1.19f;
constexpr uint32_t text_mode = 10;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr int32_t goal_line = 100;
constexpr uint32_t shown_waits = 4;
constexpr uint32_t every = 0xFFFFFFFF;

// The frame: the calls' stack arguments and the ticks left to wait.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_ticks_left = outgoing_area;

bool kick_play(uint8_t* rdram) {
    const uint32_t record = team_word(rdram, side_play, word(rdram, offense_team));
    return (word(rdram, record + play_kick_flags) & kick_plays) != 0;
}

void set_line(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80279704, text_mode_word);
    call_with(rdram, ctx, func_80279748, clock_panel_owner);
    call_with(rdram, ctx, func_802796A4, text_font);
    main_segment::set_text_place(rdram, ctx, text_x, text_y, text_depth);
    const uint32_t name = word(rdram, down_names + 4 * word(rdram, down));
    const int32_t to_gain = signed_word(rdram, first_down_yard);
    if (to_gain == goal_line) {
        set_arguments(ctx, result_format::goal_to_go, text_mode, yellow, name);
        return;
    }
    set_arguments(ctx, down_banner_distance_format, text_mode, yellow, name);
    set_stack_arguments(rdram, ctx, {static_cast<uint32_t>(to_gain - signed_word(rdram, scrimmage_yard))});
}

} // namespace

extern "C" void ovl_a_func_8030ABD0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030ABD0, 0x8030ABD0) {
        open_frame(ctx, frame_size);
        if (kick_play(rdram)) {
            close_frame(ctx, frame_size);
            return;
        }
        main_segment::set_sprite_arguments(rdram, ctx, strip, strip_x, strip_y, strip_depth, made_class);
        QUARN_CALL(strip, func_8027785C);
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + main_segment::sprite::tag) = clock_panel_class;
        set_line(rdram, ctx);
        QUARN_CALL(line, func_8027A374);
        call_with(rdram, ctx, ovl_a_func_8030925C, 0);
        for (frame_word(rdram, ctx, frame_ticks_left) = shown_waits * word(rdram, tick_rate);
             as_signed(frame_word(rdram, ctx, frame_ticks_left)) >= 1; --frame_word(rdram, ctx, frame_ticks_left)) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait, process_sleep);
            if (word(rdram, play_state) == phase_live)
                break;
        }
        call_with(rdram, ctx, ovl_a_func_8030925C, 1);
        set_arguments(ctx, clock_panel_class, every);
        QUARN_CALL(sprites, func_80278088);
        set_arguments(ctx, clock_panel_owner, every);
        QUARN_CALL(texts, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
