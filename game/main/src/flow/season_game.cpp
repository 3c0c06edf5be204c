// One season game as the week driver plays it: the season's player becomes
// player 1, the versus screen and the match run as in a versus game, and the
// front-end overlay comes back once the match has ended or been quit.
#include "flow_calls.hpp"

#include <main_segment/season_functions.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t versus_group = 0xC01;
constexpr uint32_t any_id = 0xFFFFFFFF;
constexpr uint32_t playing_phase = 1;
constexpr uint32_t match_over = 4;
constexpr uint32_t record_port_words = 4;

constexpr uint32_t settle_ticks = 2;
constexpr uint32_t match_start_ticks = 5;
constexpr uint32_t match_poll_ticks = 2;
constexpr uint32_t after_match_ticks = 40;

// Frame: the calls' stack words from sp+0x10, then the port.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_port = 0x1C;

bool versus_screen_runs(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, versus_group, any_id);
    func_80274DD4(rdram, ctx);
    return low(ctx->r2) != 0;
}

// The port's entry of the player-to-port table takes port 0, and entry 0
// takes the port.
void make_first_player(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    set_arguments(ctx, port);
    func_80000D20(rdram, ctx);
    set_arguments(ctx, low(ctx->r2), 0);
    func_80000D0C(rdram, ctx);
    set_arguments(ctx, 0, port);
    func_80000D0C(rdram, ctx);
}

} // namespace

extern "C" void func_8026376C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8026376C, 0x8026376C) {
        {
            const uint32_t port = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
        }
        word(rdram, quit_word) = 0;
        set_arguments(ctx, 1);
        func_80000B38(rdram, ctx);
        QUARN_CALL(fade_out, func_80261CB4);
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        set_arguments(ctx, 0);
        func_802741B0(rdram, ctx);
        QUARN_CALL(screen_reset, func_80248F58);
        make_first_player(rdram, ctx, frame_word(rdram, ctx, frame_port));
        word(rdram, human_slots) = 1;
        word(rdram, menu_entry_word) = 1;
        word(rdram, select_ports) = 1;
        QUARN_CALL(versus, func_8024C264);
        while (versus_screen_runs(rdram, ctx)) {
            set_arguments(ctx, 1);
            QUARN_CALL(versus_tick, process_sleep);
        }
        for (uint32_t i = 0; i < record_port_words; ++i)
            word(rdram, match_record_ports + 4 * i) = 0xFFFFFFFF;
        word(rdram, game_phase) = playing_phase;
        word(rdram, period_index) = 0;
        set_process_arguments(rdram, ctx, match_start_name, match_start_group, match_start, {0, 0, 0, 0});
        QUARN_CALL(match_start, func_802740D4);
        set_arguments(ctx, match_start_ticks);
        QUARN_CALL(match_starts, process_sleep);
        while (word(rdram, game_phase) != match_over) {
            set_arguments(ctx, match_poll_ticks);
            QUARN_CALL(match_tick, process_sleep);
        }
        set_arguments(ctx, after_match_ticks);
        QUARN_CALL(after_match, process_sleep);
        QUARN_CALL(front_end, load_overlay_b);
        set_arguments(ctx, 0);
        func_80000B38(rdram, ctx);
        func_80000CDC(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}
