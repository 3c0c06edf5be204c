// The season's block and the processes around a season week: a new season
// with the player's team select, loading a saved block, the pre-game (which
// the product may take over with its own screen) and the week, each of
// which runs the front-end overlay's week driver and returns to the league
// menu.
#include "flow_calls.hpp"
#include "season_block.hpp"

#include <main_segment/product_words.hpp>
#include <main_segment/season_functions.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// The week table: every byte from here to the last one is 0xFF in a new
// season.
constexpr uint32_t week_table_first = 0x37F;
constexpr uint32_t week_table_last = 0x771;

constexpr uint32_t return_cue = 9;
constexpr uint32_t return_volume = 180;
constexpr uint32_t centre_pan = 127;
constexpr uint32_t return_priority = 0x8000;

// Frame of the processes: the calls' stack words from sp+0x10, then the
// argument block and the port.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_arguments = 0x20;
constexpr uint32_t frame_port = 0x24;

uint32_t group_word(uint8_t* rdram) { return word(rdram, process_current) + process::id; }
void keep_through_loads(uint8_t* rdram, bool keep) {
    if (keep)
        word(rdram, group_word(rdram)) |= keep_group;
    else
        word(rdram, group_word(rdram)) &= ~keep_group;
}

void open_process(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t arguments = low(ctx->r4);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_arguments) = arguments;
    frame_word(rdram, ctx, frame_port) = word(rdram, arguments);
}

void league_menu_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, league_menu_name, main_menu_group, mode_menu_restart_entry,
                          {frame_word(rdram, ctx, frame_port), 0, 0, 0});
}

} // namespace

extern "C" void func_80263640(uint8_t*, dideve_context* ctx) { set_result(ctx, running_season); }

// a0 = a saved block: it becomes the running season, which the product
// checks before the season counts as loaded.
extern "C" void func_8026364C(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, running_season, low(ctx->r4), season_block::size);
    quarn_s32_after_load(rdram);
    word(rdram, season_state) = season_block::state_running;
}

extern "C" void func_802636A0(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, season_state)); }

extern "C" void func_80263984(uint8_t* rdram, dideve_context*) {
    clear_bytes(rdram, running_season, season_block::size);
    byte(rdram, running_season + season_block::team) = season_block::blank;
    byte(rdram, running_season + season_block::week) = season_block::blank;
    for (uint32_t offset = week_table_first; offset <= week_table_last; ++offset)
        byte(rdram, running_season + offset) = season_block::blank;
    if (quarn_adv != 0)
        quarn_adv_new_season(rdram);
    else
        quarn_s32_new_season(rdram);
}

// The new season: the player picks the team in the front end's team select,
// and the league menu takes over with week 0 ahead; the process ends.
extern "C" void func_80263AFC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80263AFC, 0x80263AFC) {
        open_process(rdram, ctx);
        word(rdram, season_state) = season_block::state_running;
        func_80263984(rdram, ctx);
        keep_through_loads(rdram, true);
        QUARN_CALL(front_end, load_overlay_b);
        QUARN_CALL(fade_out, func_80261CB4);
        {
            const uint32_t port_bit = 1u << frame_word(rdram, ctx, frame_port);
            word(rdram, human_slots) = port_bit;
            word(rdram, select_ports) = port_bit;
        }
        QUARN_CALL(team_select, ovl_b_func_802F8594);
        word(rdram, select_ports) = 0;
        word(rdram, human_slots) = 0;
        set_arguments(ctx, 0);
        func_80000B38(rdram, ctx);
        keep_through_loads(rdram, false);
        {
            const uint32_t side = frame_word(rdram, ctx, frame_port) / 2;
            byte(rdram, running_season + season_block::team) = static_cast<uint8_t>(word(rdram, team_id + 4 * side));
        }
        byte(rdram, running_season + season_block::week) = 0;
        word(rdram, option_running) = 0;
        league_menu_arguments(rdram, ctx);
        QUARN_CALL(league_menu, func_802740D4);
        close_frame(ctx, frame_size);
    }
}

// The pre-game before a season game, unless the product shows its own.
extern "C" void func_802636AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802636AC, 0x802636AC) {
        quarn_season_pregame(rdram, ctx);
        if (low(ctx->r2) != 0)
            return;
        open_process(rdram, ctx);
        word(rdram, quit_word) = 0;
        keep_through_loads(rdram, true);
        QUARN_CALL(front_end, load_overlay_b);
        set_arguments(ctx, 0);
        func_8025BF0C(rdram, ctx);
        set_arguments(ctx, frame_word(rdram, ctx, frame_arguments));
        QUARN_CALL(week_driver, ovl_b_func_802FBBE4);
        word(rdram, option_running) = 0;
        keep_through_loads(rdram, false);
        QUARN_CALL(menu_banks, func_80249BE4);
        set_arguments(ctx, voice_bank, return_cue, return_volume, centre_pan);
        outgoing_argument(rdram, ctx, fifth_argument) = return_priority;
        QUARN_CALL(return_cue, func_8027BF6C);
        league_menu_arguments(rdram, ctx);
        QUARN_CALL(league_menu, func_802740D4);
        close_frame(ctx, frame_size);
    }
}

// A season week: the week driver runs with the running word set.
extern "C" void func_802638D4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802638D4, 0x802638D4) {
        open_process(rdram, ctx);
        word(rdram, quit_word) = 0;
        keep_through_loads(rdram, true);
        QUARN_CALL(front_end, load_overlay_b);
        word(rdram, season_no_user_games) = 1;
        set_arguments(ctx, frame_word(rdram, ctx, frame_arguments));
        QUARN_CALL(week_driver, ovl_b_func_802FBBE4);
        word(rdram, season_no_user_games) = 0;
        word(rdram, option_running) = 0;
        keep_through_loads(rdram, false);
        league_menu_arguments(rdram, ctx);
        QUARN_CALL(league_menu, func_802740D4);
        close_frame(ctx, frame_size);
    }
}

extern "C" void func_80263C0C(uint8_t*, dideve_context*) {}
