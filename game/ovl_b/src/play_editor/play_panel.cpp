// The panel that shows the play being edited: its title (or a prompt when
// no play is open), the canvas started anew, and each figure's start, a
// plain marker for the figures of role 4 and the full drawing for the rest.
#include "editor_sprites.hpp"
#include "grid_screen.hpp"
#include "name_lines.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <boot/console_libraries.hpp>
#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t title_owner = 0x1020;
constexpr uint32_t title_font = 4;
constexpr int32_t title_x = 362;
constexpr int32_t title_y = 331;
constexpr float title_z = 5.0f;
constexpr uint32_t title_colour = 0xFF00FFFF;
constexpr uint32_t prompt_colour = 0xFFFFFFFF;

// The canvas's own hook runs before the segments' and boxes' hooks.
constexpr uint32_t canvas_hook_flags = 0x000400FF;

constexpr uint8_t plain_marker_role = 4;
// While a screen edits the play the plain markers show their other
// picture, farther back.
constexpr uint32_t plain_marker = 0x0A000680;
constexpr uint32_t switched_plain_marker = 0x0A000682;
constexpr float plain_marker_z = 9.4f;
constexpr float switched_plain_marker_z = 10.5f;

// Frame: the calls' argument slots, the title (24 bytes), the two name
// lines ended (12 bytes each), the marker mode and the figure.
constexpr uint32_t frame_size = outgoing_area + 0x40;
constexpr uint32_t frame_title = outgoing_area;
constexpr uint32_t frame_names = outgoing_area + 0x18;
constexpr uint32_t frame_name_size = 12;
constexpr uint32_t frame_mode = outgoing_area + 0x30;
constexpr uint32_t frame_figure = outgoing_area + 0x34;

void copy_name_lines(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t line = 0; line < 2; ++line)
        copy_name_line(rdram, play_edit_buffer + play_record::name_line_size * line,
                       (low(ctx->r29) + (frame_names + frame_name_size * line)), frame_name_size);
}

} // namespace

// a0 = the marker mode handed to each figure's drawing.
extern "C" void ovl_b_func_803074B4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803074B4, 0x803074B4) {
        {
            const uint32_t mode = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_mode) = mode;
        }
        set_arguments(ctx, title_owner, 0xFFFFFFFF);
        QUARN_CALL(title_gone, func_8027A010);
        set_arguments(ctx, panel_owner, 0xFFFFFFFF);
        QUARN_CALL(pictures_gone, func_80278088);
        set_arguments(ctx, panel_owner, 0xFFFFFFFF);
        QUARN_CALL(hooks_gone, func_8027B0DC);
        ovl_b_func_80308C98(rdram, ctx);
        word(rdram, path_segment_count) = 0;
        word(rdram, action_box_count) = 0;
        set_arguments(ctx, blink_process_id, 0xFFFFFFFF);
        QUARN_CALL(blinks_gone, func_80275058);

        if (as_signed(word(rdram, edit_slot)) == -1) {
            main_segment::set_text(rdram, ctx, title_font, title_owner, title_x, title_y, title_z);
            set_arguments(ctx, word(rdram, current_menu) != 0 ? no_play_prompt_in_menu : no_play_prompt, line_mode,
                          prompt_colour);
            QUARN_CALL(prompt, func_8027A374);
            close_frame(ctx, frame_size);
            return;
        }
        copy_name_lines(rdram, ctx);
        call_with(rdram, ctx, sprintf_dideve, low(ctx->r29) + frame_title, play_panel_title_format,
                  (low(ctx->r29) + frame_names), low(ctx->r29) + (frame_names + frame_name_size));
        main_segment::set_text(rdram, ctx, title_font, title_owner, title_x, title_y, title_z);
        set_arguments(ctx, single_item_format, line_mode, title_colour, low(ctx->r29) + frame_title);
        QUARN_CALL(title, func_8027A374);

        set_arguments(ctx, canvas_hook_name, panel_owner, 0, canvas_hook_flags);
        set_stack_arguments(rdram, ctx, {0, 0x80308C98});
        QUARN_CALL(canvas_hook, func_8027ACF0);

        for (frame_word(rdram, ctx, frame_figure) = 0; frame_word(rdram, ctx, frame_figure) < play_record::figures;
             ++frame_word(rdram, ctx, frame_figure)) {
            if (byte(rdram, play_edit_buffer + play_record::roles + frame_word(rdram, ctx, frame_figure)) ==
                plain_marker_role) {
                {
                    const uint32_t start = figure_path(play_edit_buffer, frame_word(rdram, ctx, frame_figure));
                    const bool switched = word(rdram, edit_view_flag) != 0;
                    set_owned_sprite_arguments(rdram, ctx, switched ? switched_plain_marker : plain_marker,
                                               grid_screen(byte(rdram, start + player_path::x), grid_left),
                                               grid_screen(byte(rdram, start + player_path::y), grid_bottom),
                                               switched ? switched_plain_marker_z : plain_marker_z, editor_sprite_flags,
                                               panel_owner);
                }
                QUARN_CALL(plain_marker, func_8024D610);
            } else {
                set_arguments(ctx, frame_word(rdram, ctx, frame_figure), frame_word(rdram, ctx, frame_mode));
                QUARN_CALL(figure, ovl_b_func_80307734);
            }
        }
        close_frame(ctx, frame_size);
    }
}
