// The attract mode's demo match: the flow has picked two teams and loaded
// the match; this starts the play process and lets the computer play both
// sides until a button is pressed or a play ends in a way that closes the
// demo, then fades out, shuts the match's sound and services down and hands
// over to the front end's flow process. The play process keeps running;
// the front end ends it.
#include "../ovl_a_code.hpp"

#include <ovl_a/names.hpp>

#include <resumable/resumable.hpp>

namespace ovl_a {

namespace {

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_first_wait = 0x20;
constexpr uint32_t frame_first_listen = 0x24;
constexpr uint32_t frame_pressed = 0x28;
static_assert(frame_first_wait >= outgoing_area);

constexpr uint32_t front_end_id = 0x100;
constexpr uint32_t transition_closed = 0;
constexpr uint32_t display_off = 0;
constexpr uint32_t display_on = 1;
constexpr uint32_t fade_ticks = 30;
constexpr uint32_t no_player = 0xFFFFFFFF;

// Ends with which the demo goes on to the next play: the others close it.
bool demo_goes_on(uint8_t* rdram) {
    switch (word(rdram, end_reason)) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

bool pressed(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_pressed) != 0; }
bool in_phase(uint8_t* rdram, uint32_t phase) { return word(rdram, play_state) == phase; }
uint32_t half_a_second(uint8_t* rdram) { return static_cast<uint32_t>(signed_word(rdram, tick_rate) / 2); }

} // namespace

} // namespace ovl_a

using namespace ovl_a;

extern "C" void ovl_a_func_80302410(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80302410, 0x80302410) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_first_wait) = low(ctx->r4);
        frame_word(rdram, ctx, frame_first_listen) = low(ctx->r5);
        for (uint32_t port = 0; port < 4; ++port)
            word(rdram, main_segment::match_record_ports + 4 * port) = no_player;
        if (call_with(rdram, ctx, func_80261CA0, transition_closed) != 0) {
            QUARN_CALL(transition_close, func_80261CB4);
        }
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(partial_screens, func_8026208C);
        QUARN_CALL(flow_reset, func_80248F58);
        call_with(rdram, ctx, func_802741B0, display_on);
        QUARN_CALL(opening, func_80261EBC);
        set_process_arguments(rdram, ctx, play_process_name, play_process_id, play_process_entry, {0, 0, 0, 0});
        QUARN_CALL(play_and_down, func_802740D4);
        word(rdram, play_process) = low(ctx->r2);

        while (!in_phase(rdram, phase_match_start)) {
            set_arguments(ctx, 1);
            QUARN_CALL(match_set_up, process_sleep);
        }
        while (in_phase(rdram, phase_match_start)) {
            set_arguments(ctx, 1);
            QUARN_CALL(match_start, process_sleep);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_first_wait), frame_word(rdram, ctx, frame_first_listen));
        QUARN_CALL(first_listen, func_8024CE30);
        frame_word(rdram, ctx, frame_pressed) = low(ctx->r2);

        while (!pressed(rdram, ctx)) {
            // Listen until the ball is live, then until the play is over.
            if (!in_phase(rdram, phase_live)) {
                do {
                    set_arguments(ctx, 0, 1);
                    QUARN_CALL(listen_before_snap, func_8024CE30);
                    frame_word(rdram, ctx, frame_pressed) = low(ctx->r2);
                } while (!pressed(rdram, ctx) && !in_phase(rdram, phase_live));
            }
            if (!pressed(rdram, ctx) && !in_phase(rdram, phase_over)) {
                do {
                    set_arguments(ctx, 0, half_a_second(rdram));
                    QUARN_CALL(listen_during_play, func_8024CE30);
                    frame_word(rdram, ctx, frame_pressed) = low(ctx->r2);
                } while (!pressed(rdram, ctx) && !in_phase(rdram, phase_over));
            }
            if (!demo_goes_on(rdram))
                break;
        }

        ctx->f12.fl = 0.0f;
        set_arguments(ctx, 0, fade_ticks, 0);
        QUARN_CALL(fade_out, func_8027BAB8);
        set_arguments(ctx, half_a_second(rdram));
        QUARN_CALL(fade_wait, process_sleep);
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(flow_reset_after, func_80248F58);
        QUARN_CALL(sound_off, func_8027C424);
        QUARN_CALL(music_stop, func_80005718);
        QUARN_CALL(effects_stop, func_80005990);
        QUARN_CALL(rumble_off, func_80002FA8);
        QUARN_CALL(data_files_free, func_8027C910);
        QUARN_CALL(animations_close, func_8027C970);
        set_process_arguments(rdram, ctx, front_end_name, front_end_id, main_segment::front_end_entry, {0, 0, 0, 0});
        QUARN_CALL(front_end, func_80274160);
        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        close_frame(ctx, frame_size);
    }
}
