// The controller options drop-down: configure a controller's buttons, or
// put every controller's buttons back to the default map. The
// configuration runs inside a wrapper that sets a plain port assignment for
// the chain of controller screens and restores the old one afterwards.
#include "controller_chain.hpp"

#include <main_segment/flow_screens.hpp>
#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::dropdown;
using namespace main_segment::controller_chain;

namespace {

constexpr uint32_t rows = 2;
constexpr float box_scale_y = 4.0f;
// Y grows upwards, so each step is subtracted. With Y = 200 the two labels stand at 167 and 147,
// and the reset message, reset_down below Y, at 125.
constexpr int32_t row_step = 20;
constexpr int32_t reset_down = 75;
// A smaller depth lies in front: the box is at 61, its labels at 60 and the reset message at 5.
constexpr float reset_z = 5.0f;
constexpr uint32_t reset_ticks = 120;
// What the pause menu of a match shows again after the configuration.
constexpr uint32_t pause_menu_tags[8] = {0x5F07, 0x68E, 0x5F6A, 0x686, 0x68D, 0x5F69, 0x5F50, 0x700};

// The wrapper's caption and the no-op process it starts outside a match.
constexpr uint32_t caption_tag = 0x5F20;
constexpr uint32_t caption_font = 0x17;
constexpr uint32_t caption_owner = 0x687;
constexpr int32_t caption_x = 256;
constexpr int32_t caption_y = 362;
constexpr float caption_z = 98.0f;
constexpr uint32_t noop_number = 1;
constexpr uint32_t leftover_tag = 0x5F57;

constexpr uint32_t frame_message = frame_own;
constexpr uint32_t frame_changed = frame_own + 0x4;
constexpr uint32_t frame_cue = frame_own + 0x8;
// The three own words follow the shared frame at 0x5C, so the frame ends at 0x68. A further word
// needs a larger size here, since both opening and closing the frame use it.
constexpr uint32_t frame_size = frame_own + 0xC;

constexpr uint32_t wrapper_size = 0x28;
constexpr uint32_t wrapper_player = 0x20;
constexpr uint32_t wrapper_controller = 0x24;

// The cursor sits 2 below its label's y, because cursor_down is 35 and label_down 33. With Y = 200
// that gives 165 for row 0 and 145 for row 1.
float cursor_y(uint8_t* rdram, dideve_context* ctx) {
    return static_cast<float>(as_signed(frame_word(rdram, ctx, frame_y)) - cursor_down -
                              row_step * as_signed(frame_word(rdram, ctx, frame_row)));
}

bool pause_menu_open(uint8_t* rdram, dideve_context* ctx) {
    func_80263634(rdram, ctx);
    return low(ctx->r2) != 0;
}

// A change of the held direction. True when the menu cue is to be played.
bool take_direction(uint8_t* rdram, dideve_context* ctx, uint32_t held) {
    // Storing the direction first makes a held stick or button count once: the next pass finds no
    // difference until it is released or changed.
    frame_word(rdram, ctx, frame_previous) = held;
    func_8025A454(rdram, ctx);
    if (held == direction_up) {
        // Up on the lower row moves to the upper one. Up on the upper row leaves the list, by a
        // request that the main loop treats like the back button in the same pass.
        if (frame_word(rdram, ctx, frame_row) == 1)
            frame_word(rdram, ctx, frame_row) = 0;
        else
            frame_word(rdram, ctx, frame_back) = 1;
        return true;
    }
    // Down on the lower row falls through to false, so the selection does not wrap and no cue
    // plays. A release, held = 0, ends there too.
    if (held == direction_down && frame_word(rdram, ctx, frame_row) == 0) {
        frame_word(rdram, ctx, frame_row) = 1;
        return true;
    }
    return false;
}

} // namespace

// a0 the address of {player, X, Y}: the drop-down process.
extern "C" void func_8025E1EC(uint8_t* rdram, dideve_context* ctx) {
    // What must outlast a QUARN_CALL is kept in frame words; the C++ locals below live in blocks
    // or loops that contain no such call.
    QUARN_RESUMABLE(func_8025E1EC, 0x8025E1EC) {
        open_dropdown(rdram, ctx, frame_size);
        QUARN_CALL(box, func_8027785C);
        frame_word(rdram, ctx, frame_box) = low(ctx->r2);
        // scale_box takes the box from r2, so nothing that changes r2 may come between the sprite
        // call and this line.
        scale_box(rdram, ctx, box_scale_y);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
             ++frame_word(rdram, ctx, frame_index)) {
            set_label_arguments(rdram, ctx, controller_options_row_labels, row_step);
            QUARN_CALL(label, func_8027A374);
            frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        // Both labels were made in label_colour. The frame starts on row 0, whose handle is the
        // first word of frame_labels.
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_labels), current_colour);
        set_cursor_arguments(rdram, ctx, static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x))),
                             cursor_y(rdram, ctx));
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        // Taking the direction already held as the last one seen keeps the input that opened the
        // list from moving the cursor on the first pass.
        frame_word(rdram, ctx, frame_previous) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));

        while (frame_word(rdram, ctx, frame_end) == 0) {
            {
                const uint32_t held = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));
                // The change is noted before take_direction overwrites frame_previous. It is kept
                // apart from the cue because a release changes the direction without earning a
                // sound.
                frame_word(rdram, ctx, frame_changed) = held != frame_word(rdram, ctx, frame_previous) ? 1 : 0;
                frame_word(rdram, ctx, frame_cue) =
                    held != frame_word(rdram, ctx, frame_previous) && take_direction(rdram, ctx, held) ? 1 : 0;
            }
            if (frame_word(rdram, ctx, frame_cue) != 0) {
                set_menu_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, frame_changed) != 0) {
                colour_rows(rdram, ctx, frame_labels, rows, frame_word(rdram, ctx, frame_row));
                move_sprite_y(rdram, frame_word(rdram, ctx, frame_cursor), cursor_y(rdram, ctx));
            }

            frame_word(rdram, ctx, frame_held) = pressed(rdram, ctx, frame_word(rdram, ctx, frame_player));
            // Leaving is tested first, so an up on row 0 wins over a confirmation in the same
            // pass. The buttons are compared as whole values: confirm and back together, 3, would
            // match neither branch.
            if (frame_word(rdram, ctx, frame_back) != 0 || frame_word(rdram, ctx, frame_held) == press_back) {
                func_8025A454(rdram, ctx);
                frame_word(rdram, ctx, frame_end) = 1;
            } else if (frame_word(rdram, ctx, frame_held) == press_confirm && frame_word(rdram, ctx, frame_row) == 0) {
                func_8025A454(rdram, ctx);
                func_802787C8(rdram, ctx);
                set_arguments(ctx, frame_word(rdram, ctx, frame_player));
                // This returns once no process of the controller chain is left, so the list reads
                // no input while those screens are up.
                QUARN_CALL(configure, func_8025F560);
                word(rdram, strip_redraw) = 1;
                // The pause menu's tags do not include the box's own tag, 0x5F56, so on that path
                // the box is shown separately.
                if (pause_menu_open(rdram, ctx)) {
                    for (uint32_t shown : pause_menu_tags)
                        call_with(rdram, ctx, func_80278924, shown, all);
                    show_sprite(rdram, ctx, frame_word(rdram, ctx, frame_box), true);
                } else {
                    func_802788C4(rdram, ctx);
                }
            } else if (frame_word(rdram, ctx, frame_held) == press_confirm) {
                func_8025A454(rdram, ctx);
                for (uint32_t controller = 0; controller < ports; ++controller)
                    call_with(rdram, ctx, func_80000ADC, controller);
                set_text(rdram, ctx, row_font, owner, as_signed(frame_word(rdram, ctx, frame_x)) + label_right,
                         as_signed(frame_word(rdram, ctx, frame_y)) - reset_down, reset_z);
                set_arguments(ctx, controller_options_reset_format, text_size, current_colour);
                QUARN_CALL(reset_message, func_8027A374);
                // The handle goes into the frame because it is needed again after the wait.
                frame_word(rdram, ctx, frame_message) = low(ctx->r2);
                set_arguments(ctx, reset_ticks);
                // The list itself sleeps for the 120 ticks the message stands, so directions and
                // buttons are not read until it is deleted.
                QUARN_CALL(reset_wait, process_sleep);
                set_arguments(ctx, frame_word(rdram, ctx, frame_message));
                QUARN_CALL(delete_message, func_80279EB0);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }

        // The texts go by owner and the sprites by tag, which takes the labels, box and cursor
        // without their handles. The running flag is cleared after both.
        set_arguments(ctx, owner, all);
        QUARN_CALL(delete_texts, func_8027A010);
        set_arguments(ctx, tag, all);
        QUARN_CALL(delete_sprites, func_80278088);
        word(rdram, option_running) = 0;
        close_frame(ctx, frame_size);
    }
}

// a0 player: the controller select and the button configurations it leads
// to, with the identity port assignment while they run.
extern "C" void func_8025F560(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025F560, 0x8025F560) {
        {
            const uint32_t player = low(ctx->r4);
            open_frame(ctx, wrapper_size);
            frame_word(rdram, ctx, wrapper_player) = player;
            // The player number serves as the controller outside a match. With the pause menu open
            // it is replaced below by what func_80000D20 returns for that player.
            frame_word(rdram, ctx, wrapper_controller) = player;
            call_with(rdram, ctx, func_80249840, 0);
        }
        if (!pause_menu_open(rdram, ctx)) {
            call_with(rdram, ctx, func_80278924, caption_tag, all);
            set_text(rdram, ctx, caption_font, caption_owner, caption_x, caption_y, caption_z);
            set_arguments(ctx, wrapper_caption, title_size, current_colour);
            QUARN_CALL(caption, func_8027A374);
            set_process_arguments(rdram, ctx, noop_name, legend_id, 0x8025A194, {noop_number, 0, 0, 0});
            QUARN_CALL(noop, func_802740D4);
        } else {
            call_with(rdram, ctx, func_80000D20, frame_word(rdram, ctx, wrapper_player));
            frame_word(rdram, ctx, wrapper_controller) = low(ctx->r2);
        }
        // All four assignments are read before func_80000CDC replaces them. They go to fixed
        // memory, port 2 at saved_assignment + 8, not to the frame, so a second run started before
        // the first has ended would overwrite them.
        for (uint32_t port = 0; port < ports; ++port) {
            call_with(rdram, ctx, func_80000D58, port);
            word(rdram, saved_assignment + 4 * port) = low(ctx->r2);
        }
        func_80000CDC(rdram, ctx);
        set_process_arguments(rdram, ctx, chain_name, chain_id, select_entry,
                              {frame_word(rdram, ctx, wrapper_controller), 0, 0, 0});
        QUARN_CALL(select, func_80274118);
        // The button configuration is started under the same id as the select, so this one wait
        // covers both. It asks before sleeping and costs no tick if the chain is already gone.
        for (;;) {
            call_with(rdram, ctx, func_80274DD4, chain_id, all);
            if (low(ctx->r2) == 0)
                break;
            set_arguments(ctx, 1);
            QUARN_CALL(chain_wait, process_sleep);
        }
        // Restoring waits for the end of the chain, because its screens rely on the plain
        // assignment while they run.
        for (uint32_t port = 0; port < ports; ++port)
            call_with(rdram, ctx, func_80000D0C, port, word(rdram, saved_assignment + 4 * port));
        set_arguments(ctx, leftover_tag, all);
        QUARN_CALL(delete_sprites, func_80278088);
        set_arguments(ctx, caption_owner, all);
        QUARN_CALL(delete_texts, func_8027A010);
        close_frame(ctx, wrapper_size);
    }
}
