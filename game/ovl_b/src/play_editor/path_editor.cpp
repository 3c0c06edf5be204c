// The path editor of one figure: from the figure's start the stick moves
// the point under edit over the grid, select fixes it with an action and
// goes on to the next point, back steps back, until the path is full, ends
// in an action that closes it, or the user backs out of the start point.
#include "grid_steps.hpp"
#include "help_box.hpp"
#include "stick_steps.hpp"
#include "choice_screen.hpp"
#include "formation_write.hpp"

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

constexpr uint32_t backdrop_owner = 0xC04;
constexpr uint32_t lead_backdrop = 0x0A0000B0;
constexpr uint32_t other_backdrop = 0x0A0000B2;
constexpr float backdrop_x = 0.0f;
constexpr float backdrop_y = 384.0f;
constexpr float backdrop_z = 490.0f;
// A start point with this flag has no action yet.
constexpr uint16_t bare_start = 0x80;
constexpr uint16_t closed_end = 0x80;
// The actions that close the path where they are set.
constexpr uint32_t end_action = 3;
constexpr uint32_t last_end_action = 8;
constexpr uint32_t delete_point = 7;
constexpr uint32_t no_action = 0xFFFFFFFF;

constexpr uint32_t select_button = 0x10;
constexpr uint32_t back_button = 0x20;
constexpr uint32_t select_cue = 0x59;
constexpr uint32_t select_volume = 0xFF;
constexpr uint32_t cue_priority = 15;

// Help box 1 until the first point is fixed, then help box 2, while no
// figure of the play has a path.
constexpr HelpBox first_help{365.0f, 135.0f, 1.8f, 1.5f, {159, 147, 127, 114}, 0x8032F904};
constexpr HelpBox second_help{325.0f, 155.0f, 1.8f, 1.5f, {179, 167, 147, 135}, 0x8032F918};
// What is due to the help box at the loop's next turn: the box described
// shown, the box shown gone (at the end of this turn).
constexpr uint32_t help_showing = 1;
constexpr uint32_t help_removal = 2;
// The second box's headings sit lower in the other layout.
constexpr int32_t second_help_other_layout[] = {176, 161};

// Frame: the calls' argument slots, the figure, its path, whether a path
// exists, whether the editor is finished, the steps and buttons of the
// tick, what is due to the help box, the line being printed, the move
// allowed along one axis, the stick's state and the help box's
// description.
constexpr uint32_t frame_figure = outgoing_area;
constexpr uint32_t frame_path = frame_figure + 4;
constexpr uint32_t frame_path_exists = frame_figure + 8;
constexpr uint32_t frame_finished = frame_figure + 12;
constexpr uint32_t frame_steps = frame_figure + 16;
constexpr uint32_t frame_buttons = frame_figure + 20;
constexpr uint32_t frame_help_due = frame_figure + 24;
constexpr uint32_t frame_line = frame_figure + 28;
constexpr uint32_t frame_move = frame_figure + 32;
constexpr uint32_t frame_stick = frame_figure + 36;
constexpr uint32_t frame_help = frame_stick + 4 * stick_steps::frame_words;
constexpr uint32_t frame_size = frame_help + 4 * help_box::frame_words;

uint32_t point_address(uint8_t* rdram, dideve_context* ctx, uint32_t point) {
    return frame_word(rdram, ctx, frame_path) + player_path::point_size * point;
}
uint8_t& point_x(uint8_t* rdram, dideve_context* ctx, uint32_t point) {
    return byte(rdram, point_address(rdram, ctx, point) + player_path::x);
}
uint16_t& point_flags(uint8_t* rdram, dideve_context* ctx, uint32_t point) {
    return half(rdram, point_address(rdram, ctx, point) + player_path::point_flags);
}
uint32_t& point_index(uint8_t* rdram) { return word(rdram, edited_point); }

// The tick's steps along `axis` that the point under edit may take.
uint32_t moves(uint8_t* rdram, dideve_context* ctx, uint32_t axis) {
    const uint32_t i = point_index(rdram);
    return open_moves(rdram, ctx, point_address(rdram, ctx, i), i, frame_word(rdram, ctx, frame_figure), 0,
                      frame_word(rdram, ctx, frame_steps), axis);
}

void clear_point(uint8_t* rdram, dideve_context* ctx, uint32_t point) {
    word(rdram, point_address(rdram, ctx, point)) = 0;
}

void mark_figures(uint8_t* rdram, uint32_t figure) {
    for (uint32_t j = 0; j < play_record::figures; ++j)
        word(rdram, path_marker_state + 4 * j) = j == figure ? marker_state::edited : marker_state::other_edited;
}

void keep_second_help(uint8_t* rdram, dideve_context* ctx) {
    HelpBox box = second_help;
    if (word(rdram, main_segment::alt_layout_flag) != 0) {
        box.line_y[0] = second_help_other_layout[0];
        box.line_y[1] = second_help_other_layout[1];
    }
    keep_help_box(rdram, ctx, frame_help, box);
}

// The start point's backdrop, its own for the lead figure.
uint32_t backdrop_image(uint8_t* rdram, dideve_context* ctx) {
    return byte(rdram, play_edit_buffer + play_record::lead_figure) == frame_word(rdram, ctx, frame_figure)
               ? lead_backdrop
               : other_backdrop;
}

// Point i removed: the later points move down one place and the last place
// is left empty.
void delete_point_at(uint8_t* rdram, dideve_context* ctx, uint32_t point) {
    for (uint32_t p = point; p + 1 < player_path::points; ++p)
        word(rdram, point_address(rdram, ctx, p)) = word(rdram, point_address(rdram, ctx, p + 1));
    clear_point(rdram, ctx, player_path::points - 1);
    if (point_x(rdram, ctx, point) == 0)
        --point_index(rdram);
}

// The action's flags on the point under edit, and the editor on to the
// next point: a new one is placed on a free cell near it. True when the
// path is full or closed by the action.
bool apply_action(uint8_t* rdram, dideve_context* ctx, uint32_t action) {
    const uint32_t i = point_index(rdram);
    point_flags(rdram, ctx, i) =
        static_cast<uint16_t>(point_flags(rdram, ctx, i) | word(rdram, point_action_flags + 4 * action));
    point_index(rdram) = i + 1;
    if (i + 1 == player_path::points)
        return true;
    if (action == end_action || action == last_end_action) {
        if (point_x(rdram, ctx, i + 1) != 0)
            point_flags(rdram, ctx, i) = static_cast<uint16_t>(point_flags(rdram, ctx, i) & ~closed_end);
        return true;
    }
    if (point_x(rdram, ctx, i + 1) == 0)
        call_with(rdram, ctx, ovl_b_func_80308A94, frame_word(rdram, ctx, frame_path), i,
                  point_address(rdram, ctx, i + 1));
    return false;
}

} // namespace

// a0 = the play's point-flag source (a play record): counts each counted
// flag over the points of its seven paths.
extern "C" void ovl_b_func_80309044(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t counted_bits[point_flag_counters] = {0, 1, 3, 4, 5, 6};
    const uint32_t record = low(ctx->r4);
    for (uint32_t counter = 0; counter < point_flag_counters; ++counter)
        word(rdram, point_flag_counts + 4 * counter) = 0;
    for (uint32_t figure = 0; figure < play_record::figures; ++figure) {
        for (uint32_t point = 0; point < player_path::points; ++point) {
            const uint32_t at = figure_path(record, figure) + player_path::point_size * point;
            if (byte(rdram, at + player_path::x) == 0)
                break;
            const uint16_t flags = half(rdram, at + player_path::point_flags);
            for (uint32_t counter = 0; counter < point_flag_counters; ++counter)
                if ((flags >> counted_bits[counter] & 1) != 0)
                    ++word(rdram, point_flag_counts + 4 * counter);
        }
    }
}

// a0 = the figure (0-6) whose path is drawn; another figure is refused,
// nothing touched.
extern "C" void ovl_b_func_80305D30(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80305D30, 0x80305D30) {
        {
            const uint32_t figure = low(ctx->r4);
            if (figure >= play_record::figures)
                return;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_figure) = figure;
            frame_word(rdram, ctx, frame_path) = figure_path(play_edit_buffer, figure);
            frame_word(rdram, ctx, frame_finished) = 0;
            frame_word(rdram, ctx, frame_help_due) = 0;
            point_index(rdram) = 0;
            mark_figures(rdram, figure);
            word(rdram, edit_view_flag) = 1;
        }
        set_arguments(ctx, 0);
        QUARN_CALL(first_panel, ovl_b_func_803074B4);
        reset_stick_steps(rdram, ctx, frame_stick);
        word(rdram, centre_cross_side) = 0;
        frame_word(rdram, ctx, frame_path_exists) = any_path_drawn(rdram) ? 1 : 0;

        if (point_x(rdram, ctx, 1) != 0) {
            set_arguments(ctx, erase_question);
            QUARN_CALL(erase_question, ovl_b_func_80308324);
            if (low(ctx->r2) == 0) {
                frame_word(rdram, ctx, frame_path_exists) = 1;
            } else {
                for (uint32_t point = 1; point < player_path::points; ++point)
                    clear_point(rdram, ctx, point);
                point_flags(rdram, ctx, 0) = bare_start;
                word(rdram, play_changed) = 1;
                set_arguments(ctx, 0);
                QUARN_CALL(erased_panel, ovl_b_func_803074B4);
            }
        }
        if (frame_word(rdram, ctx, frame_path_exists) == 0) {
            keep_help_box(rdram, ctx, frame_help, first_help);
            frame_word(rdram, ctx, frame_help_due) = help_showing;
        }

        while (frame_word(rdram, ctx, frame_finished) == 0) {
            if ((frame_word(rdram, ctx, frame_help_due) & help_showing) != 0) {
                frame_word(rdram, ctx, frame_help_due) &= ~help_showing;
                set_help_frame_arguments(rdram, ctx, frame_help);
                QUARN_CALL(help_frame, func_8024D610);
                stretch_help_frame(rdram, ctx, frame_help, low(ctx->r2));
                for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < help_box::lines;
                     ++frame_word(rdram, ctx, frame_line)) {
                    set_help_line_arguments(rdram, ctx, frame_help, frame_word(rdram, ctx, frame_line));
                    QUARN_CALL(help_line, func_8027A374);
                }
            }
            set_arguments(ctx, point_index(rdram) == 0 ? start_caption : path_caption);
            QUARN_CALL(caption, ovl_b_func_803068DC);
            word(rdram, main_segment::alt_layout_flag) = 0;
            if (point_index(rdram) == 0) {
                set_owned_sprite_arguments(rdram, ctx, backdrop_image(rdram, ctx), backdrop_x, backdrop_y, backdrop_z,
                                           editor_sprite_flags, backdrop_owner);
                QUARN_CALL(backdrop, func_8024D610);
            }
            call_with(rdram, ctx, ovl_b_func_80309044, play_edit_buffer);

            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                frame_word(rdram, ctx, frame_steps) = stick_step_bits(rdram, ctx, frame_stick);
                frame_word(rdram, ctx, frame_buttons) = user_presses(rdram) & (select_button | back_button);
            } while (frame_word(rdram, ctx, frame_steps) == 0 && frame_word(rdram, ctx, frame_buttons) == 0);

            if ((frame_word(rdram, ctx, frame_buttons) & back_button) != 0) {
                if (point_index(rdram) > 0) {
                    --point_index(rdram);
                } else {
                    frame_word(rdram, ctx, frame_finished) = 1;
                }
            } else if ((frame_word(rdram, ctx, frame_buttons) & select_button) != 0) {
                if (point_index(rdram) == 0) {
                    point_flags(rdram, ctx, 0) = 0;
                    if (frame_word(rdram, ctx, frame_path_exists) == 0) {
                        keep_second_help(rdram, ctx);
                        frame_word(rdram, ctx, frame_help_due) |= help_removal | help_showing;
                    }
                    frame_word(rdram, ctx, frame_finished) = apply_action(rdram, ctx, 0) ? 1 : 0;
                } else {
                    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, select_cue, select_volume,
                                                    choice_screen::pan_centre, cue_priority);
                    QUARN_CALL(select_cue, func_8027BF6C);
                    set_arguments(ctx, frame_word(rdram, ctx, frame_path), point_index(rdram));
                    QUARN_CALL(action_menu, ovl_b_func_803069B0);
                    {
                        const uint32_t action = low(ctx->r2);
                        if (action == delete_point)
                            delete_point_at(rdram, ctx, point_index(rdram));
                        else if (action != no_action)
                            frame_word(rdram, ctx, frame_finished) = apply_action(rdram, ctx, action) ? 1 : 0;
                    }
                }
            } else {
                word(rdram, play_changed) = 1;
                frame_word(rdram, ctx, frame_move) = moves(rdram, ctx, grid_steps::across);
                if (frame_word(rdram, ctx, frame_move) != 0) {
                    set_grid_step_cue(rdram, ctx);
                    QUARN_CALL(x_cue, func_8027BF6C);
                }
                take_move(rdram, ctx, point_address(rdram, ctx, point_index(rdram)), point_index(rdram),
                          frame_word(rdram, ctx, frame_move));
                frame_word(rdram, ctx, frame_move) = moves(rdram, ctx, grid_steps::along);
                if (frame_word(rdram, ctx, frame_move) != 0) {
                    set_grid_step_cue(rdram, ctx);
                    QUARN_CALL(y_cue, func_8027BF6C);
                }
                if (leaves_help_row(rdram, point_address(rdram, ctx, point_index(rdram)),
                                    frame_word(rdram, ctx, frame_move)))
                    frame_word(rdram, ctx, frame_help_due) |= help_removal;
                take_move(rdram, ctx, point_address(rdram, ctx, point_index(rdram)), point_index(rdram),
                          frame_word(rdram, ctx, frame_move));
            }

            // The editor leaves no help behind, however it finishes.
            if (frame_word(rdram, ctx, frame_finished) != 0)
                frame_word(rdram, ctx, frame_help_due) |= help_removal;
            if ((frame_word(rdram, ctx, frame_help_due) & help_removal) != 0) {
                frame_word(rdram, ctx, frame_help_due) &= ~help_removal;
                set_arguments(ctx, help_box::text_owner, 0xFFFFFFFF);
                QUARN_CALL(help_texts_gone, func_8027A010);
                set_arguments(ctx, help_box::sprite_owner, 0xFFFFFFFF);
                QUARN_CALL(help_gone, func_80278088);
            }
            set_arguments(ctx, 0);
            QUARN_CALL(panel, ovl_b_func_803074B4);
            set_arguments(ctx, backdrop_owner, 0xFFFFFFFF);
            QUARN_CALL(backdrop_gone, func_80278088);
        }

        for (uint32_t j = 0; j < play_record::figures; ++j)
            word(rdram, path_marker_state + 4 * j) = 0;
        word(rdram, edit_view_flag) = 0;
        set_arguments(ctx, 0);
        QUARN_CALL(last_panel, ovl_b_func_803074B4);
        close_frame(ctx, frame_size);
    }
}
