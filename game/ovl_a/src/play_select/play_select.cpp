// One side's play-select process: its human walks the cursor over the nine
// cells of the play menu, turns pages, mirrors the play and picks; the last
// pick stands when the selection ends, and a side that never picked gets
// the play under its cursor.
#include "play_select.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::play_select;

namespace {

constexpr uint32_t cursor_a_image = 0x0A0000B7;
constexpr uint32_t cursor_b_image = 0x0A0000B6;
constexpr int16_t cursor_a_dx = 3;
constexpr int16_t cursor_a_dy = 6;
constexpr int16_t cursor_b_dx = 3;
constexpr int16_t cursor_b_dy = -0x3F;
constexpr uint32_t settle_ticks = 20;
constexpr uint32_t hide_cue = 0x3C;
constexpr uint32_t hide_control = 10;
constexpr uint32_t no_direction = 0xFFFFFFFF;

// Each side owns two bits, side 0 bits 0 and 1, side 1 bits 2 and 3: a human_slots of 4 gives side
// 1 a human and side 0 none.
bool side_has_human(uint8_t* rdram, uint32_t side) { return ((word(rdram, human_slots) >> (2 * side)) & 3) != 0; }

bool leads_offense(uint8_t* rdram, uint32_t side) { return (word(rdram, offense_team) != 0) == (side != 0); }

// Only the exact value 1 ends the selection; the play clock writes 0 when it starts and 1 after
// its last number.
bool selection_over(uint8_t* rdram) { return signed_half(rdram, play_select_done) == 1; }

void start(uint8_t* rdram, dideve_context* ctx) {
    // Read before the frame is cleared and masked to 0 or 1, as the side later serves as a shift
    // count and a team index.
    const uint32_t side = word(rdram, low(ctx->r4)) & 1;
    // Clears the slots from 0x20 up to the end of the frame, so every plan starts as nothing to
    // do: no cue, no build, no_draw and no_pick_made are all 0. The side and the direction must be
    // written after this loop.
    for (uint32_t offset = slot::side; offset < frame_size; offset += 4)
        frame_word(rdram, ctx, offset) = 0;
    frame_word(rdram, ctx, slot::side) = side;
    frame_word(rdram, ctx, slot::direction) = no_direction;
    word(rdram, offense_menu_hidden) = 0;
    word(rdram, shown_menu_page) = 0;
    // The closing pass tests for this value to tell whether the side ever picked.
    team_word(rdram, side_play, side) = no_pick;
}

} // namespace

// a0: the argument block, whose first word is the side.
extern "C" void ovl_a_func_8032DB48(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032DB48, 0x8032DB48) {
        open_frame(ctx, frame_size);
        start(rdram, ctx);
        // A side without a human stays in this loop and does not look at play_select_done, so it
        // gets no closing pick from this process; its side_play keeps the no_pick set by start
        // unless other code writes it.
        while (!side_has_human(rdram, frame_word(rdram, ctx, slot::side))) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_for_human, process_sleep);
        }
        if (leads_offense(rdram, frame_word(rdram, ctx, slot::side))) {
            QUARN_CALL(lead, ovl_a_func_803268EC);
            // The lead comes back in v0 and must be taken before another call replaces it.
            take_picker(rdram, ctx, low(ctx->r2));
        } else {
            take_picker(rdram, ctx, word(rdram, default_lead_teammate));
        }
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        // Each sprite is made and finished before the arguments of the next are set. Both use the
        // same dx of 3 but sit apart in y, at 6 and -63.
        set_cursor_arguments(rdram, ctx, cursor_a_image);
        QUARN_CALL(cursor_a, func_8027785C);
        finish_cursor(rdram, ctx, slot::cursor_a, cursor_a_dx, cursor_a_dy);
        set_cursor_arguments(rdram, ctx, cursor_b_image);
        QUARN_CALL(cursor_b, func_8027785C);
        finish_cursor(rdram, ctx, slot::cursor_b, cursor_b_dx, cursor_b_dy);
        if (word(rdram, main_segment::four_player_mode) != 0) {
            set_marker_arguments(rdram, ctx);
            QUARN_CALL(marker, func_8027785C);
            mark_marker(rdram, ctx);
        }
        for (;;) {
            // The end of the selection is sampled once a pass and kept in the frame. The calls
            // below can wait while the clock sets play_select_done, and a fresh read further down
            // could then treat an ordinary pass as the closing one and leave without the closing
            // pick.
            frame_word(rdram, ctx, slot::closing) = selection_over(rdram) ? 1 : 0;
            if (frame_word(rdram, ctx, slot::closing) != 0) {
                // A pick already made stands as it is, with nothing built, drawn or recorded
                // again.
                if (team_word(rdram, side_play, frame_word(rdram, ctx, slot::side)) != no_pick)
                    break;
                plan_closing_pick(rdram, ctx);
            } else {
                steer(rdram, ctx, call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, slot::picker)));
                if (frame_word(rdram, ctx, slot::hide_sound) != 0) {
                    set_menu_cue(rdram, ctx, hide_cue, hide_control);
                    QUARN_CALL(hide_sound, func_8027BF6C);
                }
                // The cursor and the buttons share slot::cue and slot::cue_control, so the
                // cursor's sound is played before plan_button can put its own cue there.
                if (frame_word(rdram, ctx, slot::cue_control) != 0) {
                    set_menu_cue(rdram, ctx, frame_word(rdram, ctx, slot::cue),
                                 frame_word(rdram, ctx, slot::cue_control));
                    QUARN_CALL(cursor_sound, func_8027BF6C);
                }
                plan_button(rdram, ctx, call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, slot::picker)));
            }
            // Reached from both branches: it plays what plan_button or plan_closing_pick left in
            // the shared cue slots.
            if (frame_word(rdram, ctx, slot::cue_control) != 0) {
                set_menu_cue(rdram, ctx, frame_word(rdram, ctx, slot::cue), frame_word(rdram, ctx, slot::cue_control));
                QUARN_CALL(button_sound, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, slot::build_source) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, slot::build_source),
                              frame_word(rdram, ctx, slot::build_into));
                QUARN_CALL(build_own_play, func_8025032C);
            }
            if (frame_word(rdram, ctx, slot::lookup) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, slot::picker), frame_word(rdram, ctx, slot::lookup_page),
                              frame_word(rdram, ctx, slot::lookup_cell), frame_word(rdram, ctx, slot::lookup_kind));
                QUARN_CALL(cell_play, ovl_a_func_8032D590);
            }
            // The two drawers take their arguments in different orders, the picker first for the
            // own page and the side first for a menu page. With no_draw neither runs.
            if (frame_word(rdram, ctx, slot::draw) == own_page) {
                set_arguments(ctx, frame_word(rdram, ctx, slot::picker), frame_word(rdram, ctx, slot::side),
                              frame_word(rdram, ctx, slot::flip), frame_word(rdram, ctx, slot::draw_kind));
                QUARN_CALL(draw_own_page, ovl_a_func_8032FC94);
            } else if (frame_word(rdram, ctx, slot::draw) == menu_page) {
                set_arguments(ctx, frame_word(rdram, ctx, slot::side), frame_word(rdram, ctx, slot::page),
                              frame_word(rdram, ctx, slot::flip), frame_word(rdram, ctx, slot::cell));
                QUARN_CALL(draw_menu_page, ovl_a_func_8032F274);
            }
            // Comes after the build and the lookup because it records the play they produce; it is
            // called on passes without a pick as well.
            record_pick(rdram, ctx);
            // The closing pass is the last one, so it leaves before the blink and the sleep.
            if (frame_word(rdram, ctx, slot::closing) != 0) {
                if (frame_word(rdram, ctx, slot::ends_process) != 0)
                    func_80273D04(rdram, ctx);
                break;
            }
            blink(rdram, ctx);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}
