// The start-point screen: the stick moves one figure's start (and the path
// behind it) over the grid, across only or in both axes, and select keeps
// the place and opens the figure's path with the kind of its first point.
#include "formation_write.hpp"
#include "grid_steps.hpp"
#include "help_box.hpp"
#include "stick_steps.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// Mode 1 moves the start in both axes, any other mode only across; the
// grid's rules are those of the rows from 12 up in both.
constexpr uint32_t both_axes_mode = 1;
constexpr uint32_t start_area = 1;

// What differs between the two modes on screen: the help box's height, its texts and the
// instruction text.
struct StartScreen {
    float help_y;
    uint32_t help_texts;
    uint32_t instructions;
};
constexpr StartScreen both_axes{38.0f, 0x8032F940, 0x8032F9A8};
constexpr StartScreen across_only{135.0f, 0x8032F968, 0x8032F9B0};
constexpr float help_x = 365.0f;

constexpr uint32_t backdrop_owner = 0xC04;
constexpr uint32_t select_button = 0x10;
constexpr uint32_t select_cue = 0x59;
constexpr uint32_t select_volume = 0xFF;
constexpr uint32_t cue_priority = 15;

// What is due to the help box at the end of the loop's turn.
constexpr uint32_t help_removal = 1;

// Frame: the calls' argument slots, the figure, the mode, its path,
// whether the user selected, the steps and buttons of the tick, the move
// allowed along one axis, what is due to the help box, the help line being
// printed, the stick's state and the help box's description.
constexpr uint32_t frame_figure = outgoing_area;
constexpr uint32_t frame_mode = frame_figure + 4;
constexpr uint32_t frame_path = frame_figure + 8;
constexpr uint32_t frame_selected = frame_figure + 12;
constexpr uint32_t frame_steps = frame_figure + 16;
constexpr uint32_t frame_buttons = frame_figure + 20;
constexpr uint32_t frame_move = frame_figure + 24;
// A set of bits that outlives the calls between the decision to remove the help and the removal
// itself.
constexpr uint32_t frame_help_due = frame_figure + 28;
constexpr uint32_t frame_line = frame_figure + 32;
constexpr uint32_t frame_stick = frame_figure + 36;
// The last two areas take their sizes from their own headers, so a new frame word belongs before
// frame_stick, where the offsets after it follow by themselves.
constexpr uint32_t frame_help = frame_stick + 4 * stick_steps::frame_words;
constexpr uint32_t frame_size = frame_help + 4 * help_box::frame_words;

const StartScreen& screen(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_mode) == both_axes_mode ? both_axes : across_only;
}
// Returns a reference into rdram, through which the screen resets and advances the index in place.
// Point 0 is the start.
uint32_t& point_index(uint8_t* rdram) { return word(rdram, edited_point); }
// Worked out anew at each use, since the answer changes as soon as the index moves on.
uint32_t point_address(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_path) + player_path::point_size * point_index(rdram);
}

// The tick's steps along `axis` that the point under edit may take.
uint32_t moves(uint8_t* rdram, dideve_context* ctx, uint32_t axis) {
    // Judges the steps from where the point stands at the time of the call, so a move already
    // taken along one axis counts when the other is asked.
    return open_moves(rdram, ctx, point_address(rdram, ctx), point_index(rdram), frame_word(rdram, ctx, frame_figure),
                      start_area, frame_word(rdram, ctx, frame_steps), axis);
}

// While editing, the chosen figure gets one state and the other figures another; otherwise all are
// set to 0 and the figure passed makes no difference.
void set_markers(uint8_t* rdram, uint32_t figure, bool editing) {
    for (uint32_t j = 0; j < play_record::figures; ++j)
        word(rdram, path_marker_state + 4 * j) = !editing      ? 0
                                                 : j == figure ? marker_state::edited
                                                               : marker_state::other_edited;
}

void keep_start_help(uint8_t* rdram, dideve_context* ctx) {
    const float y = screen(rdram, ctx).help_y;
    // The four lines hang at fixed distances from the box's height: 135 gives 159, 147, 127 and
    // 114, and 38 gives 62, 50, 30 and 17.
    const auto line = [y](float offset) { return truncate_to_word(y + offset); };
    keep_help_box(
        rdram, ctx, frame_help,
        {help_x, y, 1.8f, 1.7f, {line(24.0f), line(12.0f), line(-8.0f), line(-21.0f)}, screen(rdram, ctx).help_texts});
}

} // namespace

// a0 = the figure (0-6), a1 = the mode (1 both axes, else across only). A
// figure outside 0-6 is refused, untouched.
extern "C" void ovl_b_func_8030AD80(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030AD80, 0x8030AD80) {
        {
            const uint32_t figure = low(ctx->r4);
            const uint32_t mode = low(ctx->r5);
            // Returns before the frame is opened, so there is nothing to close and no state has
            // been changed.
            if (figure >= play_record::figures)
                return;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_figure) = figure;
            frame_word(rdram, ctx, frame_mode) = mode;
            // Taken once, since the figure stays the same for the whole screen; only the point
            // index within the path moves.
            frame_word(rdram, ctx, frame_path) = figure_path(play_edit_buffer, figure);
            frame_word(rdram, ctx, frame_selected) = 0;
            frame_word(rdram, ctx, frame_help_due) = 0;
            // Markers, point index and view flag are all set before the first panel call.
            set_markers(rdram, figure, true);
            point_index(rdram) = 0;
            word(rdram, edit_view_flag) = 1;
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_mode));
        QUARN_CALL(first_panel, ovl_b_func_803074B4);
        word(rdram, centre_cross_side) = 0;
        // The stick's state lies in the frame, which starts with whatever was there, so it has to
        // be reset before stick_step_bits reads it.
        reset_stick_steps(rdram, ctx, frame_stick);
        // The help appears only while no path is drawn. The removal further down goes by owner, so
        // it asks for no record of whether the help was shown.
        if (!any_path_drawn(rdram)) {
            keep_start_help(rdram, ctx);
            set_help_frame_arguments(rdram, ctx, frame_help);
            QUARN_CALL(help_frame, func_8024D610);
            // Uses the frame sprite straight from r2, before the line calls replace it.
            stretch_help_frame(rdram, ctx, frame_help, low(ctx->r2));
            for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < help_box::lines;
                 ++frame_word(rdram, ctx, frame_line)) {
                set_help_line_arguments(rdram, ctx, frame_help, frame_word(rdram, ctx, frame_line));
                QUARN_CALL(help_line, func_8027A374);
            }
        }

        // Each turn prints the instructions, waits for one input, acts on it and redraws the
        // panel. A select still runs its turn to the end before the loop stops.
        while (frame_word(rdram, ctx, frame_selected) == 0) {
            set_arguments(ctx, screen(rdram, ctx).instructions);
            QUARN_CALL(instructions, ovl_b_func_803068DC);
            // Sleeps before each reading, so even the first look at the stick and the button comes
            // a tick after the instructions.
            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                frame_word(rdram, ctx, frame_steps) = stick_step_bits(rdram, ctx, frame_stick);
                frame_word(rdram, ctx, frame_buttons) = user_presses(rdram) & select_button;
            } while (frame_word(rdram, ctx, frame_steps) == 0 && frame_word(rdram, ctx, frame_buttons) == 0);

            // Select wins over a step in the same tick: the start stays where it is and the step
            // is dropped.
            if (frame_word(rdram, ctx, frame_buttons) != 0) {
                frame_word(rdram, ctx, frame_help_due) |= help_removal;
            } else {
                // Set by any step of the stick, even one the grid then refuses on both axes.
                word(rdram, play_changed) = 1;
                // The move across is asked for and taken before the one along is looked at, so a
                // diagonal step is checked as two, the second from the place the first has
                // reached.
                frame_word(rdram, ctx, frame_move) = moves(rdram, ctx, grid_steps::across);
                // The cue sounds only for a move the grid allows. An allowed diagonal step plays
                // it twice, once for each axis.
                if (frame_word(rdram, ctx, frame_move) != 0) {
                    set_grid_step_cue(rdram, ctx);
                    QUARN_CALL(x_cue, func_8027BF6C);
                }
                take_move(rdram, ctx, point_address(rdram, ctx), point_index(rdram),
                          frame_word(rdram, ctx, frame_move));
                // In the mode that moves across only, the second move is 0, so a purely upright
                // push changes no place but still leads to a redraw.
                frame_word(rdram, ctx, frame_move) =
                    frame_word(rdram, ctx, frame_mode) == both_axes_mode ? moves(rdram, ctx, grid_steps::along) : 0;
                if (frame_word(rdram, ctx, frame_move) != 0) {
                    set_grid_step_cue(rdram, ctx);
                    QUARN_CALL(y_cue, func_8027BF6C);
                }
                // Has to come before take_move, because it is given the point's old place together
                // with the move about to be made.
                if (leaves_help_row(rdram, point_address(rdram, ctx), frame_word(rdram, ctx, frame_move)))
                    frame_word(rdram, ctx, frame_help_due) |= help_removal;
                take_move(rdram, ctx, point_address(rdram, ctx), point_index(rdram),
                          frame_word(rdram, ctx, frame_move));
            }
            // Reached from both branches: by a select, and by a move that leaves the help's row.
            // Clearing the bit keeps later turns from repeating the removal.
            if ((frame_word(rdram, ctx, frame_help_due) & help_removal) != 0) {
                frame_word(rdram, ctx, frame_help_due) &= ~help_removal;
                set_arguments(ctx, help_box::text_owner, 0xFFFFFFFF);
                QUARN_CALL(help_texts_gone, func_8027A010);
                set_arguments(ctx, help_box::sprite_owner, 0xFFFFFFFF);
                QUARN_CALL(help_gone, func_80278088);
            }
            // The button is looked at a second time here so that the help is gone before the path
            // opens.
            if (frame_word(rdram, ctx, frame_buttons) != 0) {
                main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, select_cue, select_volume,
                                                choice_screen::pan_centre, cue_priority);
                QUARN_CALL(select_cue, func_8027BF6C);
                frame_word(rdram, ctx, frame_selected) = 1;
                // The start was point 0, so the path is opened at point 1. The index must go up
                // before the arguments are set, as it is one of them.
                ++point_index(rdram);
                set_arguments(ctx, frame_word(rdram, ctx, frame_path), point_index(rdram),
                              frame_word(rdram, ctx, frame_mode));
                QUARN_CALL(first_point, ovl_b_func_8030B57C);
            }
            // Redrawn after a move and also after the path call returns, so the panel follows both
            // kinds of change.
            set_arguments(ctx, frame_word(rdram, ctx, frame_mode));
            QUARN_CALL(panel, ovl_b_func_803074B4);
            set_arguments(ctx, backdrop_owner, 0xFFFFFFFF);
            QUARN_CALL(backdrop_gone, func_80278088);
        }

        // Markers and view flag are cleared before the last panel call, so that it runs with the
        // editing state switched off.
        set_markers(rdram, frame_word(rdram, ctx, frame_figure), false);
        word(rdram, edit_view_flag) = 0;
        set_arguments(ctx, frame_word(rdram, ctx, frame_mode));
        QUARN_CALL(last_panel, ovl_b_func_803074B4);
        close_frame(ctx, frame_size);
    }
}
