// The play editor's two ways to save: its save item, which puts the edited
// play back into its slot and opens the save screen, and the step when the
// user leaves, which offers to save a changed play first.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t yes = 1;
constexpr uint32_t no_slot = 0xFFFFFFFF;
constexpr uint32_t slot_count = 18;
constexpr uint32_t screen_group = 0x6001;
constexpr uint32_t music_stop = 1;
constexpr uint32_t music_cue = 35;

// Puts the edit buffer back into its slot. A buffer that came from no slot
// (or from one beyond the eighteen) has nowhere to go: writing it at its
// index would land before or after the play records.
void store_edited_play(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = word(rdram, edit_slot);
    if (slot >= slot_count)
        return;
    call_with(rdram, ctx, ovl_b_func_80307410, word(rdram, play_slots) + play_record::size * slot, play_edit_buffer);
}

} // namespace

// No arguments.
extern "C" void ovl_b_func_80306730(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80306730, 0x80306730) {
        open_frame(ctx, outgoing_area);
        store_edited_play(rdram, ctx);
        QUARN_CALL(save, ovl_b_func_803091A8);
        close_frame(ctx, outgoing_area);
    }
}

// Called with the user's port in a0, which it does not need.
extern "C" void ovl_b_func_80306780(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80306780, 0x80306780) {
        open_frame(ctx, outgoing_area);
        if (word(rdram, play_changed) != 0) {
            set_arguments(ctx, save_question);
            QUARN_CALL(ask, ovl_b_func_80308324);
            if (low(ctx->r2) == yes) {
                byte(rdram, play_edit_buffer + play_record::flags) |= 1;
                store_edited_play(rdram, ctx);
                word(rdram, edit_slot) = no_slot;
                QUARN_CALL(save, ovl_b_func_803091A8);
            }
        }
        set_arguments(ctx, screen_group, 0xFFFFFFFF);
        QUARN_CALL(screen_released, func_80276478);
        set_arguments(ctx, music_stop);
        QUARN_CALL(music_stopped, func_8027C4B4);
        call_with(rdram, ctx, func_8027C4AC, music_cue);
        set_arguments(ctx, blink_process_id, 0xFFFFFFFF);
        QUARN_CALL(blinks_gone, func_80275058);
        close_frame(ctx, outgoing_area);
    }
}
