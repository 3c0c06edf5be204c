// The route-end action picker: the point after a figure's last drawn one
// becomes the end of its path and carries one of eleven actions, stepped
// through on the play panel until the user confirms one or cancels.
#include "choice_screen.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t last_action = 10;
// The title's two lines, the second 0 for one.
constexpr uint32_t panel_mode = 1;
constexpr uint32_t path_owner = 0xC03;

constexpr uint32_t cancel_button = 0x20;
constexpr uint32_t confirm_button = 0x10;
constexpr uint32_t answer_bits = cancel_button | confirm_button | choice_screen::up | choice_screen::down;
constexpr uint32_t confirm_cue = 0x5B;
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_priority = 15;
constexpr uint32_t cancelled = 0xFFFFFFFF;

// Only the instruction box and the two instruction lines of the choice
// screens' layout.
constexpr ChoiceScreen instructions{0, 0, 0, 0.0f, 0.0f, 40.0f, 50};

// Frame: the calls' argument slots, the point, its flags on entry, the
// action, the result, whether the user answered and the line being printed.
constexpr uint32_t frame_size = outgoing_area + 0x18;
constexpr uint32_t frame_point = outgoing_area;
constexpr uint32_t frame_entry_flags = outgoing_area + 4;
constexpr uint32_t frame_action = outgoing_area + 8;
constexpr uint32_t frame_result = outgoing_area + 12;
constexpr uint32_t frame_answered = outgoing_area + 16;
constexpr uint32_t frame_line = outgoing_area + 20;

uint16_t& point_flags(uint8_t* rdram, dideve_context* ctx) {
    return half(rdram, frame_word(rdram, ctx, frame_point) + player_path::point_flags);
}
uint32_t action_value(uint8_t* rdram, uint32_t action) { return word(rdram, action_flags + 4 * action); }

uint32_t first_action_sharing(uint8_t* rdram, uint32_t flags) {
    for (uint32_t action = 0; action <= last_action; ++action)
        if ((action_value(rdram, action) & flags) != 0)
            return action;
    return 0;
}

// The action chosen shown on the point; a new action marks the play
// changed.
void show_action(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t value = action_value(rdram, frame_word(rdram, ctx, frame_action));
    if (value != 0 && (point_flags(rdram, ctx) & value) == 0)
        word(rdram, play_changed) = 1;
    point_flags(rdram, ctx) = static_cast<uint16_t>(value);
}

// The press's step up or down, wrapping.
void step_action(uint8_t* rdram, dideve_context* ctx, uint32_t pressed) {
    const uint32_t action = frame_word(rdram, ctx, frame_action);
    if ((pressed & choice_screen::up) != 0)
        frame_word(rdram, ctx, frame_action) = action == 0 ? last_action : action - 1;
    else
        frame_word(rdram, ctx, frame_action) = action == last_action ? 0 : action + 1;
}

} // namespace

// a0 = the figure's path, a1 = the point; v0 = the action chosen, or -1
// when the user cancels. A point past the path's eight is refused as a
// cancel, untouched.
extern "C" void ovl_b_func_8030CAF8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030CAF8, 0x8030CAF8) {
        {
            const uint32_t path = low(ctx->r4);
            const uint32_t point = low(ctx->r5);
            if (point >= player_path::points) {
                set_result(ctx, cancelled);
                return;
            }
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_point) = path + player_path::point_size * point;
            frame_word(rdram, ctx, frame_entry_flags) = point_flags(rdram, ctx);
            frame_word(rdram, ctx, frame_answered) = 0;
            byte(rdram, frame_word(rdram, ctx, frame_point) + player_path::x) = 0;
            byte(rdram, frame_word(rdram, ctx, frame_point) + player_path::y) = 0;
            frame_word(rdram, ctx, frame_action) =
                first_action_sharing(rdram, frame_word(rdram, ctx, frame_entry_flags));
            point_flags(rdram, ctx) = static_cast<uint16_t>(action_value(rdram, frame_word(rdram, ctx, frame_action)));
        }
        set_arguments(ctx, panel_mode);
        QUARN_CALL(first_panel, ovl_b_func_803074B4);
        set_choice_piece_arguments(rdram, ctx, instructions, choice_screen::box, 0);
        QUARN_CALL(box, func_8024D610);
        finish_choice_piece(rdram, choice_screen::box, low(ctx->r2));
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < choice_screen::lines;
             ++frame_word(rdram, ctx, frame_line)) {
            set_choice_line_arguments(rdram, ctx, instructions, frame_word(rdram, ctx, frame_line));
            QUARN_CALL(line, func_8027A374);
        }
        // The title prints as the menus' help does, in its place.
        set_arguments(ctx, route_end_picker_title_lines);
        QUARN_CALL(title, ovl_b_func_803068DC);

        while (frame_word(rdram, ctx, frame_answered) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if ((user_presses(rdram) & answer_bits) == 0)
                continue;
            if ((user_presses(rdram) & cancel_button) != 0) {
                frame_word(rdram, ctx, frame_result) = cancelled;
                point_flags(rdram, ctx) = static_cast<uint16_t>(frame_word(rdram, ctx, frame_entry_flags));
                set_arguments(ctx, panel_mode);
                QUARN_CALL(cancelled_panel, ovl_b_func_803074B4);
                break;
            }
            if ((user_presses(rdram) & confirm_button) != 0) {
                frame_word(rdram, ctx, frame_answered) = 1;
                frame_word(rdram, ctx, frame_result) = frame_word(rdram, ctx, frame_action);
                main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, confirm_cue, cue_volume,
                                                choice_screen::pan_centre, cue_priority);
                QUARN_CALL(confirm_cue, func_8027BF6C);
            } else {
                step_action(rdram, ctx, user_presses(rdram));
                set_choice_cue(rdram, ctx, false);
                QUARN_CALL(step_cue, func_8027BF6C);
            }
            show_action(rdram, ctx);
            set_arguments(ctx, panel_mode);
            QUARN_CALL(panel, ovl_b_func_803074B4);
        }

        set_arguments(ctx, path_owner, 0xFFFFFFFF);
        QUARN_CALL(path_pictures_gone, func_80278088);
        set_arguments(ctx, choice_screen::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(pictures_gone, func_80278088);
        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
