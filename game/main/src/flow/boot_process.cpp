// The game's first process: the start-up of the main segment, its checks,
// the front-end overlay and the front end's entry process.
#include "flow_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t first_noted_word = 0xFF000000;
constexpr uint32_t start_button = 0x1000;
constexpr uint32_t any_id = 0xFFFFFFFF;
constexpr uint32_t port_count = 4;

// Frame: the creations' three stack words from sp+0x10.
constexpr uint32_t boot_frame_size = 0x28;

// The answer comes back in v0, and any nonzero value counts as still running. The call overwrites
// a0 and a1, so the caller must set its own arguments again afterwards.
bool start_held_screen_runs(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, start_held_group, any_id);
    func_80274DD4(rdram, ctx);
    return low(ctx->r2) != 0;
}

} // namespace

extern "C" void func_8024939C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024939C, 0x8024939C) {
        open_frame(ctx, boot_frame_size);
        word(rdram, boot::camera_function) = boot::main_segment_code; // func_80248F00, the segment's first function
        set_arguments(ctx, first_noted_word);
        func_802757E0(rdram, ctx);
        QUARN_CALL(resources, func_80249C6C);
        // Zeroed before frame_clock_routine is handed over; clearing it later would discard
        // anything counted by then.
        word(rdram, frame_counter) = 0;
        set_arguments(ctx, frame_clock_routine);
        QUARN_CALL(frame_clock, func_802756B0);
        QUARN_CALL(display, func_8025EEA8);
        set_arguments(ctx, 1);
        QUARN_CALL(display_1, func_8025EE30);
        set_arguments(ctx, 2);
        QUARN_CALL(display_2, func_8025EE30);
        set_arguments(ctx, 3);
        QUARN_CALL(display_3, func_8025EE30);
        QUARN_CALL(saved_data, func_8024A0A0);
        QUARN_CALL(sound_start, func_80249B70);
        QUARN_CALL(menu_banks, func_80249BE4);
        QUARN_CALL(television, func_80249D20);
        QUARN_CALL(controllers, func_80249ECC);
        // A plain local can count here because both calls in the loop are direct. A loop around a
        // QUARN_CALL keeps its counter in the frame or a saved register instead.
        for (uint32_t port = 0; port < port_count; ++port) {
            set_arguments(ctx, port);
            func_80250ED0(rdram, ctx);
            // The first call's result in v0 becomes the second call's a0.
            set_arguments(ctx, low(ctx->r2));
            func_8024D3D4(rdram, ctx);
        }
        clear_bytes(rdram, game_phase, match_record_size);
        // Written after the clear, so these four words end as all ones even where they overlap the
        // cleared range.
        for (uint32_t i = 0; i < 4; ++i)
            word(rdram, match_record_ports + 4 * i) = 0xFFFFFFFF;
        // Must come before the ovl_b_ call below, whose code belongs to this overlay.
        QUARN_CALL(front_end, load_overlay_b);
        set_arguments(ctx, 0);
        func_80000A50(rdram, ctx);
        // Tested once: a press that comes later in the start-up does not open this branch.
        if ((low(ctx->r2) & start_button) != 0) {
            QUARN_CALL(start_held_reset, func_80248F58);
            // Seven values: name, group, entry and the first zero fill a0-a3, and the other three
            // zeros take the stack words.
            set_process_arguments(rdram, ctx, start_held_name, start_held_group, pak_manager_entry, {0, 0, 0, 0});
            QUARN_CALL(start_held, func_80274160);
            // Holds back the front end until the group check returns zero. The one-tick sleep in
            // each pass gives other processes their turn; without it the loop would spin.
            while (start_held_screen_runs(rdram, ctx)) {
                set_arguments(ctx, 1);
                QUARN_CALL(start_held_wait, process_sleep);
            }
        }
        QUARN_CALL(front_end_start, ovl_b_func_802F4E30);
        set_process_arguments(rdram, ctx, front_end_entry_name, front_end_group, front_end_entry, {0, 0, 0, 0});
        QUARN_CALL(entry_process, func_80274160);
        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        close_frame(ctx, boot_frame_size);
    }
}
