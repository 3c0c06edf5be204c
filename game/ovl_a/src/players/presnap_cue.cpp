// The short process the play loop starts before each scrimmage play: one of
// three cues, then it waits four seconds and for the snap. Beside it the
// behaviour tables' routines for the live play: the players' first scripts
// of the snap, and two that answer 0.
#include "../control/control_rules.hpp"

#include <ovl_a/player_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t presnap_cue_count = 3;
constexpr uint32_t cue_volume = 0x87;
constexpr uint32_t cue_pan = 0x7F;
constexpr uint32_t cue_control = 0xF;
constexpr uint32_t wait_seconds = 4;

constexpr uint32_t snapper_slot = 1;
constexpr uint32_t live_mode = 3;

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_record = 0x28;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

} // namespace

extern "C" {

void ovl_a_func_802F0B10(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F0B10, 0x802F0B10) {
        open_frame(ctx, outgoing_area);
        {
            const uint32_t cue = word(rdram, presnap_cues + 4 * draw(rdram, ctx, presnap_cue_count));
            set_cue_arguments(rdram, ctx, effects_bank, cue, cue_volume, cue_pan, cue_control);
        }
        QUARN_CALL(cue, func_8027BF6C);
        set_arguments(ctx, wait_seconds * word(rdram, tick_rate));
        QUARN_CALL(pause, process_sleep);
        while (word(rdram, play_state) != phase_live) {
            set_arguments(ctx, 1);
            QUARN_CALL(snap_wait, process_sleep);
        }
        close_frame(ctx, outgoing_area);
    }
}

// a0 a player: at the snap the defence and the offence but its snapper
// start their first scripts, and everyone runs live; v0 0.
void ovl_a_func_802F0E00(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F0E00, 0x802F0E00) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        if (word(rdram, play_state) == phase_live) {
            if (!on_offence(rdram, record_of(rdram, ctx))) {
                set_arguments(ctx, record_of(rdram, ctx), defence_snap_script);
                QUARN_CALL(defence_script, func_8027CB0C);
            } else if (word(rdram, record_of(rdram, ctx) + player::formation_slot) != snapper_slot) {
                set_arguments(ctx, record_of(rdram, ctx), offence_snap_script);
                QUARN_CALL(offence_script, func_8027CB0C);
            }
            word(rdram, record_of(rdram, ctx) + player::mode) = live_mode;
        }
        set_result(ctx, 0);
        close_frame(ctx, frame_size);
    }
}

void ovl_a_func_802F0DF0(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
void ovl_a_func_802F0DF8(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
}
