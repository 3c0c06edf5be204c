// The step from a main-menu choice to the kickoff: the set-up screen, then,
// unless the players back out, the Rumble Pak notice, team select, the
// versus screen and the match; backing out starts the menu again.
#include "selection_code.hpp"

#include <ovl_b/selection_names.hpp>

using namespace ovl_b;

namespace {

constexpr uint32_t block_menu_word = 0x4;
constexpr uint32_t closed_wipe = 2;
constexpr uint32_t start_cue = 9;
constexpr uint32_t start_volume = 180;
constexpr uint32_t music = 0x8000;
constexpr uint32_t backed_out = 0xFFFFFFFF;
constexpr uint32_t menu_process_id = 3072;

// Frame: the outgoing stack words, then the menu's word.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_menu_word = 0x20;

} // namespace

// a0: the menu's argument block, whose word +4 the menu gets back when the
// players back out.
extern "C" void ovl_b_func_802F5580(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F5580, 0x802F5580) {
        {
            const uint32_t menu_word = word(rdram, low(ctx->r4) + block_menu_word);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_menu_word) = menu_word;
        }
        set_arguments(ctx, 1);
        QUARN_CALL(ports, func_80249840);
        if (call_with(rdram, ctx, func_80261CA0, closed_wipe) == 0) {
            call_with(rdram, ctx, func_802741B0, 1);
            QUARN_CALL(close, func_80261CB4);
        }
        call_with(rdram, ctx, func_802741B0, 0);
        QUARN_CALL(reset, func_80248F58);
        set_arguments(ctx, one_tick);
        QUARN_CALL(settle, process_sleep);
        QUARN_CALL(bright, func_8027BB48);
        set_cue_arguments(rdram, ctx, voice_bank, start_cue, start_volume, centre_pan, music);
        QUARN_CALL(start_cue, func_8027BF6C);
        QUARN_CALL(wipe, func_80261EBC);
        QUARN_CALL(set_up, func_80265150);
        if (low(ctx->r2) != backed_out) {
            call_with(rdram, ctx, func_8025A188, 0);
            QUARN_CALL(end_idle, func_8025A3EC);
            QUARN_CALL(rumble_notice, ovl_b_func_802F8D24);
            QUARN_CALL(team_select, ovl_b_func_802F8594);
            word(rdram, match_start_scratch) = 0;
            QUARN_CALL(versus, func_8024C264);
            QUARN_CALL(match, func_8024922C);
        } else {
            set_process_arguments(rdram, ctx, menu_process_name, menu_process_id, mode_menu_restart_entry,
                                  {frame_word(rdram, ctx, frame_menu_word), 0, 0, 0});
            QUARN_CALL(menu_again, func_802740D4);
        }
        set_arguments(ctx, one_tick);
        QUARN_CALL(last_tick, process_sleep);
        close_frame(ctx, frame_size);
    }
}
