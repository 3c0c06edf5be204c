// One play outside a match: the front end's test drive sets the line, this
// driver sets up one series, starts the processes that run and draw the
// play, waits until the play is over or its time is up, applies the result
// with the match's own result handlers and shows it. The caller ends the
// processes afterwards. Everything needed after a call that can wait lives
// in the frame or in the match's words.
#include "series_words.hpp"

#include <ovl_a/names.hpp>

#include <resumable/resumable.hpp>

#include <array>

namespace ovl_a {

namespace {

constexpr uint32_t frame_size = 0x28;
// The frame words hold what must outlast a wait: the loop index at 0x20 and the tick budget at
// 0x24, which together end exactly at frame_size. The assertion keeps them above the area where
// calls place outgoing arguments.
constexpr uint32_t frame_process = 0x20;
constexpr uint32_t frame_ticks_left = 0x24;
static_assert(frame_process >= outgoing_area);

// The play's standing processes, each with its creation call and priority.
struct PlayProcess {
    uint32_t name;
    uint32_t id;
    uint32_t entry;
    // Chooses the creation call: func_80274160 when true, func_802740D4 when false. Of the rows
    // below, just the camera sets it.
    bool after_current;
    uint32_t priority;
};
// Rows are created from top to bottom, and the row number is what the frame keeps while a creation
// call waits.
constexpr PlayProcess play_processes[] = {
    {0x8033A270, 0x900, 0x80326A30, false, 40}, // the ball
    {0x8033A278, 0xA00, 0x8031DFD0, false, 35}, // contact
    {0x8033A280, 0x1400, 0x80319094, true, 5},  // camera
    {0x8033A288, 0x502, 0x802FB6A8, false, 29}, // culling
    {0x8033A290, 0x500, 0x802FDD04, false, 15}, // players
    {0x8033A298, 0xF81, 0x8032AA60, false, 30}, // ground markings
};
constexpr uint32_t play_id = 0xF82;

constexpr uint32_t set_up_ticks = 10;
constexpr uint32_t display_on = 1;
constexpr uint32_t limit_per_tick_unit = 8;
constexpr uint32_t shown = 1;
constexpr uint32_t taken_down = 0;
constexpr uint32_t shortest_show = 20;
constexpr uint32_t longest_show = 60;
constexpr uint32_t extra_records_size = 952;
constexpr uint32_t field_of_players = 14;

// Looks the row up afresh from the index in the frame, so no reference has to live across a wait.
// The index must be below the table's size, which the loop condition ensures.
const PlayProcess& current_process(uint8_t* rdram, dideve_context* ctx) {
    return play_processes[frame_word(rdram, ctx, frame_process)];
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// r4 is the play of the side with the ball, r5 the opposing play and r6 that side. They are read
// first because later calls reuse the argument registers.
extern "C" void ovl_a_func_80332B90(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80332B90, 0x80332B90) {
        open_frame(ctx, frame_size);
        set_up_series_words(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));

        QUARN_CALL(uniforms, ovl_a_func_80302ED4);
        QUARN_CALL(object_marks, ovl_a_func_80302F54);
        QUARN_CALL(stadium_first, ovl_a_func_8032395C);
        set_arguments(ctx, team_word(rdram, team_id, word(rdram, home_side)));
        QUARN_CALL(stadium, ovl_a_func_803234E0);
        QUARN_CALL(fixed_file, func_80273730);
        QUARN_CALL(stadium_again, ovl_a_func_8032395C);
        call_with(rdram, ctx, func_800268B0, player_records, 0, player_records_size);
        call_with(rdram, ctx, func_800268B0, draw_records, 0, extra_records_size);
        keep_side_1_off_field(rdram);
        QUARN_CALL(field_colour, ovl_a_func_80323A44);

        for (frame_word(rdram, ctx, frame_process) = 0;
             frame_word(rdram, ctx, frame_process) < std::size(play_processes);
             frame_word(rdram, ctx, frame_process) += 1) {
            {
                const PlayProcess& process = current_process(rdram, ctx);
                set_process_arguments(rdram, ctx, process.name, process.id, process.entry, {0, 0, 0, 0});
            }
            if (current_process(rdram, ctx).after_current) {
                QUARN_CALL(process_after_current, func_80274160);
            } else {
                QUARN_CALL(process_at_head, func_802740D4);
            }
            // Both creation calls leave their result in r2, so it is taken here before another
            // call can overwrite it.
            call_with(rdram, ctx, func_802754A0, low(ctx->r2), current_process(rdram, ctx).priority);
        }

        QUARN_CALL(slot_hud, ovl_a_func_8030A0AC);
        // The processes just created get ten ticks before the display_on call.
        set_arguments(ctx, set_up_ticks);
        QUARN_CALL(set_up_wait, process_sleep);
        call_with(rdram, ctx, ovl_a_func_802F8670);
        call_with(rdram, ctx, func_802741B0, display_on);
        func_8027BB48(rdram, ctx);
        QUARN_CALL(line_up, ovl_a_func_803026D0);

        word(rdram, play_state) = 0;
        QUARN_CALL(ai_records, ovl_a_func_8030EE90);
        QUARN_CALL(opening_scripts, ovl_a_func_803028EC);
        QUARN_CALL(defence_set_up, ovl_a_func_8030F4B0);

        // Must be set before the loop below, which would otherwise fall through at once with the
        // state still 0.
        word(rdram, play_state) = phase_set_up;
        fill_turbo_meters(rdram);
        set_process_arguments(rdram, ctx, play_name, play_id, play_entry, {0, 0, 0, 0});
        QUARN_CALL(play_start, func_802740D4);
        assign_series_slots(rdram, ctx);
        call_with(rdram, ctx, ovl_a_func_803266E4);
        set_up_snap(rdram);

        // Nothing in this loop changes play_state; each one-tick sleep lets other processes run
        // until one moves it on. This stage has no time limit.
        while (word(rdram, play_state) == phase_set_up) {
            set_arguments(ctx, 1);
            QUARN_CALL(readying, process_sleep);
        }
        // The budget starts once the play has left set-up: a tick_rate of 60 would give 60 * 8 =
        // 480 passes.
        frame_word(rdram, ctx, frame_ticks_left) = word(rdram, tick_rate) * limit_per_tick_unit;
        while (word(rdram, play_state) != phase_over && frame_word(rdram, ctx, frame_ticks_left) != 0) {
            // Repeated before every sleep, so anything done to side 1 during the last tick is
            // overwritten.
            keep_side_1_off_field(rdram);
            set_arguments(ctx, 1);
            QUARN_CALL(live, process_sleep);
            frame_word(rdram, ctx, frame_ticks_left) -= 1;
        }

        {
            // The yard goes both into ball_spot and to the handler as its second argument; the
            // local itself is not needed after the call.
            const int32_t yard = snap_ball_to_yard(rdram);
            word(rdram, previous_play_kind) = word(rdram, play_kind);
            word(rdram, play_result_aux) = 0;
            word(rdram, ball_spot) = static_cast<uint32_t>(yard);
            set_arguments(ctx, play_result_handlers, static_cast<uint32_t>(yard));
        }
        // The table has one row per play kind and result_columns four-byte entries in each. Kind 2
        // with column 1 reads the entry at byte 4 * (2 * result_columns + 1), so both words must
        // lie within the table.
        QUARN_CALL_INDIRECT(result_handler,
                            word(rdram, play_result_handlers + 4 * result_columns * word(rdram, play_kind) +
                                            4 * word(rdram, play_result_column)));
        // Has to follow the handler, since it works from the yard line the handler leaves.
        apply_series_result(rdram);

        // A play that ran out of time shows no result.
        if (frame_word(rdram, ctx, frame_ticks_left) != 0) {
            set_arguments(ctx, shown);
            QUARN_CALL(result_shown, ovl_a_func_80307A78);
            set_arguments(ctx, shortest_show, longest_show);
            QUARN_CALL(result_wait, func_8024D128);
            set_arguments(ctx, taken_down);
            QUARN_CALL(result_taken_down, ovl_a_func_80307A78);
        }
        call_with(rdram, ctx, ovl_a_func_802F8670);
        QUARN_CALL(flow_reset, func_80248F58);
        // Reached on both paths, whether or not a result was shown.
        word(rdram, player_count) = field_of_players;
        close_frame(ctx, frame_size);
    }
}
