// The game's top-level flow: the short processes that load the right overlay
// and hand control to it. The front end's entry, the main menu after a start
// press in attract mode, the match start, the attract demo match and the
// greeting that the menus open with.
#include "flow_calls.hpp"

#include <boot/console_libraries.hpp>
#include <boot/names.hpp>
#include <main_segment/runtime_calls.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t any_id = 0xFFFFFFFF;
constexpr uint32_t transition_closed = 2;
constexpr uint32_t transition_closing = 1;
constexpr uint32_t transition_open = 0;
constexpr uint32_t screen_down_ticks = 20;
constexpr uint32_t opening_cue = 9;
constexpr uint32_t opening_volume = 0xB4;
constexpr uint32_t greeting_cue_high = 7;
constexpr uint32_t greeting_cue_low = 6;
constexpr uint32_t greeting_volume = 0xE1;
constexpr uint32_t centre_pan = 0x7F;
constexpr uint32_t opening_priority = 0x8000;
constexpr uint32_t greeting_priority = 0xE282;
constexpr int32_t team_count = 30;
constexpr uint32_t longest_wait_seconds = 45;
constexpr uint32_t attract_mode = 0;

// Frame: the calls' stack words from sp+0x10, then the player whose start
// press opened the menus.
constexpr uint32_t flow_frame_size = 0x28;
constexpr uint32_t frame_menu_player = 0x20;
// Frame of the front end's entry: its argument block across the load.
constexpr uint32_t entry_frame_size = 0x18;
constexpr uint32_t entry_arguments = 0x10;

void cue_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t volume, uint32_t priority) {
    set_arguments(ctx, voice_bank, cue, volume, centre_pan);
    outgoing_argument(rdram, ctx, fifth_argument) = priority;
}

bool transition_is(dideve_context* ctx, uint8_t* rdram, uint32_t state) {
    set_arguments(ctx, state);
    func_80261CA0(rdram, ctx);
    return low(ctx->r2) != 0;
}

int32_t draw_team(uint8_t* rdram, dideve_context* ctx) {
    rand_dideve(rdram, ctx);
    return as_signed(low(ctx->r2)) % team_count;
}

uint32_t ticks_per_second(uint8_t* rdram) { return word(rdram, boot::tick_rate); }

} // namespace

// The front end's entry process: the front-end overlay, then its entry
// routine with this process's argument block. Whoever starts it starts the
// front end afresh, in attract mode: a finished or quit match leaves the
// game-mode word at 4, the menus backed out of and the idle countdown leave
// it at 1, and the overlay's entry runs the attract sequence only while the
// word is 0, so without this the game would come to a screen with no
// process left to leave it. The word goes back before the load, which picks
// the attract mode's screen resources by it.
extern "C" void func_80249054(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249054, 0x80249054) {
        open_frame(ctx, entry_frame_size);
        word(rdram, game_phase) = attract_mode;
        frame_word(rdram, ctx, entry_arguments) = low((ctx->r4));
        QUARN_CALL(front_end, load_overlay_b);
        ctx->r4 = sign_extend(frame_word(rdram, ctx, entry_arguments));
        QUARN_CALL(entry, ovl_b_func_802EFE70);
        QUARN_CALL(end, func_80273D04);
    }
}

// The main menu, started by a start press in attract mode: argument word 1
// is the player who pressed. The screen goes down, the menus' overlay and
// sounds come up, the mode menu runs, and the front end's entry takes over.
extern "C" void func_80249088(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249088, 0x80249088) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, flow_frame_size);
            frame_word(rdram, ctx, frame_menu_player) = word(rdram, arguments + 4);
            word(rdram, game_phase) = 1;
            word(rdram, period_index) = 0;
            set_arguments(ctx, 0, keep_group);
            func_80275398(rdram, ctx);
            set_arguments(ctx, greeting_group, any_id);
        }
        QUARN_CALL(end_greetings, func_802749A4);
        QUARN_CALL(stop_music, func_80005718);
        QUARN_CALL(stop_effects, func_80005990);
        QUARN_CALL(menu_banks, func_80249BE4);
        if (!transition_is(ctx, rdram, transition_closed)) {
            set_arguments(ctx, 1);
            func_802741B0(rdram, ctx);
            if (transition_is(ctx, rdram, transition_open)) {
                QUARN_CALL(close, func_80261CB4);
            } else if (!transition_is(ctx, rdram, transition_closing)) {
                while (!transition_is(ctx, rdram, transition_open)) {
                    set_arguments(ctx, 1);
                    QUARN_CALL(wait_open, process_sleep);
                }
                QUARN_CALL(close_later, func_80261CB4);
            }
            while (!transition_is(ctx, rdram, transition_closed)) {
                set_arguments(ctx, 1);
                QUARN_CALL(wait_closed, process_sleep);
            }
        }
        set_arguments(ctx, screen_down_ticks);
        QUARN_CALL(screen_down, process_sleep);
        set_arguments(ctx, 0);
        func_802741B0(rdram, ctx);
        QUARN_CALL(front_end, load_overlay_b);
        set_process_arguments(rdram, ctx, greeting_name, greeting_group, menu_greeting, {0, 0, 0, 0});
        QUARN_CALL(greeting, func_802740D4);
        cue_arguments(rdram, ctx, opening_cue, opening_volume, opening_priority);
        QUARN_CALL(opening_cue, func_8027BF6C);
        word(rdram, attract_row) = 0;
        word(rdram, human_slots) = 0;
        word(rdram, menu_entry_word) = 0;
        set_arguments(ctx, frame_word(rdram, ctx, frame_menu_player));
        QUARN_CALL(mode_menu, func_80256AA0);
        set_process_arguments(rdram, ctx, front_end_entry_name, front_end_group, front_end_entry, {0, 0, 0, 0});
        QUARN_CALL(entry_process, func_80274160);
        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        QUARN_CALL(end, func_80273D04);
    }
}

// The match start: the uniform clash check, the match overlay and its
// entry routine with the registers as they stand. It never returns: the
// calling process ends here.
extern "C" void func_8024922C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024922C, 0x8024922C) {
        QUARN_CALL(clash_check, ovl_b_func_802F5360);
        QUARN_CALL(match, load_overlay_a);
        QUARN_CALL(entry, ovl_a_func_802FEEC4);
        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        QUARN_CALL(end, func_80273D04);
    }
}

// The attract demo: two different random teams that the computer plays. On
// a collision it is team A that is drawn again.
extern "C" void func_80249268(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249268, 0x80249268) {
        {
            osViGetCurrentLine_dideve(rdram, ctx);
            set_arguments(ctx, low(ctx->r2));
            srand_dideve(rdram, ctx);
            word(rdram, team_id) = static_cast<uint32_t>(draw_team(rdram, ctx));
            const int32_t b = draw_team(rdram, ctx);
            word(rdram, team_b) = static_cast<uint32_t>(b);
            if (b == as_signed(word(rdram, team_id))) {
                int32_t a = draw_team(rdram, ctx);
                while (a == b)
                    a = draw_team(rdram, ctx);
                word(rdram, team_id) = static_cast<uint32_t>(a);
            }
        }
        QUARN_CALL(clash_check, ovl_b_func_802F5360);
        QUARN_CALL(match, load_overlay_a);
        set_arguments(ctx, ticks_per_second(rdram), longest_wait_seconds * ticks_per_second(rdram));
        QUARN_CALL(demo, ovl_a_func_80302410);
        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        QUARN_CALL(end, func_80273D04);
    }
}

// The menus' greeting: one of two voice cues half a second after they open.
extern "C" void func_8024A024(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024A024, 0x8024A024) {
        open_frame(ctx, flow_frame_size);
        set_arguments(ctx, static_cast<uint32_t>(as_signed(ticks_per_second(rdram)) / 2));
        QUARN_CALL(half_second, process_sleep);
        set_arguments(ctx, 100);
        rand_mod(rdram, ctx);
        cue_arguments(rdram, ctx, as_signed(low(ctx->r2)) >= 50 ? greeting_cue_high : greeting_cue_low, greeting_volume,
                      greeting_priority);
        QUARN_CALL(greeting, func_8027BF6C);
        close_frame(ctx, flow_frame_size);
    }
}
