// The controller select: the four controller ports in a panel, from which
// the player picks the controller whose buttons are to be set. Confirming a
// port with a controller hands over to the button configuration under the
// same process id; backing out ends the chain.
#include "controller_chain.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::dropdown;
using namespace main_segment::controller_chain;

namespace {

// Each port has two words in the picture table, first the highlighted picture and then the plain
// one. For port 2 they are at port_pictures + 16 and + 20.
constexpr uint32_t port_picture_size = 8;
constexpr uint32_t row_picture = 4;

constexpr uint32_t panel_style = 0x481;
constexpr uint32_t panel_width = 270;
constexpr uint32_t panel_height = 140;
constexpr float panel_x = 344.0f;
constexpr float panel_y = 192.0f;
// Smaller depths lie in front: the panel and plain rows at 50, the highlight over them at 49 and
// the texts at 48.
constexpr float panel_z = 50.0f;
constexpr float text_depth = 48.0f;
constexpr float highlight_z = 49.0f;

// Lines of the panel: title, then help; the help lines in the small font.
struct Line {
    // An address in the game's memory, as the image of a Picture is an id of the game; neither is
    // a host pointer.
    uint32_t format;
    int32_t x;
    int32_t y;
    uint32_t font;
    uint32_t size;
};
constexpr Line panel_lines[4] = {
    {0x802AC2B0, 344, 235, row_font, title_size},
    {0x802AC2CC, 344, 210, row_font, title_size},
    {0x802AC2E4, 320, 134, small_font, text_size},
    {0x802AC2F8, 330, 104, small_font, text_size},
};
struct Picture {
    uint32_t image;
    float x;
    float y;
};
constexpr Picture help_pictures[4] = {
    {0x0A000446, 285.0f, 130.0f},
    {0x0A000447, 235.0f, 100.0f},
    {0x0A00044C, 265.0f, 100.0f},
    {0x0A000448, 295.0f, 100.0f},
};

constexpr float port_x = 88.0f;
// The rows run downwards from here: ports 0 to 3 stand at y 220, 180, 140 and 100.
constexpr int32_t port_top = 220;
constexpr int32_t port_step = 40;
constexpr int32_t notice_x = 344;
constexpr int32_t notice_y = 170;
constexpr uint32_t notice_colour = 0xFFC00000;
constexpr uint32_t legend_number = 2;
constexpr uint32_t settle_ticks = 2;

// The last word starts at 0x54 and fills the frame to 0x58. The four label handles take 0x3C to
// 0x4B, so a fifth port would run into select_index.
constexpr uint32_t select_size = 0x58;
constexpr uint32_t select_controller = 0x20;
constexpr uint32_t select_tag = 0x24;
constexpr uint32_t select_owner = 0x28;
constexpr uint32_t select_previous = 0x2C;
constexpr uint32_t select_leave = 0x30;
constexpr uint32_t select_highlight = 0x34;
constexpr uint32_t select_notice = 0x38;
constexpr uint32_t frame_port_labels = 0x3C; // four text handles
constexpr uint32_t select_index = 0x4C;
constexpr uint32_t select_changed = 0x50;
constexpr uint32_t select_action = 0x54; // what a confirmation does: see the loop

// Both values are nonzero, so one test of select_action decides whether a confirmation gets its
// cue. Earlier in a pass the same word merely says that the selection moved.
constexpr uint32_t stays = 1;
constexpr uint32_t hands_over = 2;

// The selection lives in fixed game memory, not in the frame, so the helpers below read the
// current port without being passed it.
uint32_t selected(uint8_t* rdram) { return word(rdram, selected_port); }

float port_y(uint32_t port) { return static_cast<float>(port_top - port_step * as_signed(port)); }
uint32_t highlight_picture(uint8_t* rdram, uint32_t port) {
    return word(rdram, port_pictures + port_picture_size * port);
}

bool has_controller(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    call_with(rdram, ctx, func_80000A40, port);
    return low(ctx->r2) != 0;
}

// The notice shows only while the selected port has no controller.
void update_notice(uint8_t* rdram, dideve_context* ctx) {
    // Hiding first and showing again if needed handles both directions of change, so the caller
    // need not know whether the notice was visible.
    call_with(rdram, ctx, func_8027A840, frame_word(rdram, ctx, select_notice));
    if (!has_controller(rdram, ctx, selected(rdram)))
        call_with(rdram, ctx, func_8027A918, frame_word(rdram, ctx, select_notice));
}

void colour_ports(uint8_t* rdram, dideve_context* ctx) {
    // All four go to the plain colour before the selected one is highlighted; the other order
    // would paint over the highlight. The selection must be updated before the call.
    for (uint32_t port = 0; port < ports; ++port)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_port_labels + 4 * port), label_colour);
    call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_port_labels + 4 * selected(rdram)),
              current_colour);
}

// This prepares the arguments alone. The caller must make the text with func_8027A374 directly
// afterwards, before another call replaces them.
void set_line(uint8_t* rdram, dideve_context* ctx, const Line& line) {
    set_text(rdram, ctx, line.font, menu_owner, line.x, line.y, text_depth);
    set_arguments(ctx, line.format, line.size, current_colour);
}

void set_select_cue(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, menu_bank_name, select_cue, cue_volume, select_cue_pan, select_cue_control);
}

} // namespace

// a0 the address of {controller, ...}: the controller select process.
extern "C" void func_8025F6DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025F6DC, 0x8025F6DC) {
        {
            const uint32_t controller = word(rdram, low(ctx->r4));
            open_frame(ctx, select_size);
            frame_word(rdram, ctx, select_controller) = controller;
            frame_word(rdram, ctx, select_tag) = tag_of(rdram, controller);
            frame_word(rdram, ctx, select_owner) = owner_of(rdram, controller);
            frame_word(rdram, ctx, select_leave) = 0;
            // The cursor starts on the port of the controller that opened the screen: controller 2
            // begins on the third row, at y 140. That controller's input also steers the screen,
            // whichever port is selected.
            word(rdram, selected_port) = controller;
            set_arguments(ctx, frame_word(rdram, ctx, select_tag), all);
        }
        // What still carries this controller's tag and owner is removed before anything new is
        // made under them; done later, it would delete the new panel as well.
        QUARN_CALL(clear_sprites, func_80278088);
        set_arguments(ctx, frame_word(rdram, ctx, select_owner), all);
        QUARN_CALL(clear_texts, func_8027A010);

        // The panel and port rows carry the controller's tag, while the help pictures use help_tag
        // and the titles, help lines and notice use menu_owner. This split lets a hand-over remove
        // the second group and keep the first.
        set_panel_arguments(rdram, ctx, panel_style, panel_width, panel_height, panel_x, panel_y, panel_z,
                            frame_word(rdram, ctx, select_tag));
        QUARN_CALL(panel, func_80266560);
        // The first two entries of panel_lines are the titles; the help lines, entries 2 and 3,
        // follow after the pictures.
        for (frame_word(rdram, ctx, select_index) = 0; frame_word(rdram, ctx, select_index) < 2;
             ++frame_word(rdram, ctx, select_index)) {
            set_line(rdram, ctx, panel_lines[frame_word(rdram, ctx, select_index)]);
            QUARN_CALL(title_line, func_8027A374);
        }
        for (frame_word(rdram, ctx, select_index) = 0; frame_word(rdram, ctx, select_index) < 4;
             ++frame_word(rdram, ctx, select_index)) {
            {
                const Picture& picture = help_pictures[frame_word(rdram, ctx, select_index)];
                set_sprite_arguments(rdram, ctx, picture.image, picture.x, picture.y, panel_z, help_tag);
            }
            QUARN_CALL(help_picture, func_8027785C);
        }
        for (frame_word(rdram, ctx, select_index) = 2; frame_word(rdram, ctx, select_index) < 4;
             ++frame_word(rdram, ctx, select_index)) {
            set_line(rdram, ctx, panel_lines[frame_word(rdram, ctx, select_index)]);
            QUARN_CALL(help_line, func_8027A374);
        }
        for (frame_word(rdram, ctx, select_index) = 0; frame_word(rdram, ctx, select_index) < ports;
             ++frame_word(rdram, ctx, select_index)) {
            set_sprite_arguments(
                rdram, ctx,
                word(rdram, port_pictures + port_picture_size * frame_word(rdram, ctx, select_index) + row_picture),
                port_x, port_y(frame_word(rdram, ctx, select_index)), panel_z, frame_word(rdram, ctx, select_tag));
            QUARN_CALL(port_row, func_8027785C);
            // The label stands one unit above its row's y, so port 0 has its text at 221.
            set_text(rdram, ctx, small_font, frame_word(rdram, ctx, select_owner), static_cast<int32_t>(port_x),
                     static_cast<int32_t>(port_y(frame_word(rdram, ctx, select_index))) + 1, text_depth);
            // Ports count from 0 in memory and from 1 on screen, so port 3 is shown as 4.
            set_arguments(ctx, controller_select_port_format, title_size, label_colour,
                          frame_word(rdram, ctx, select_index) + 1);
            QUARN_CALL(port_text, func_8027A374);
            frame_word(rdram, ctx, frame_port_labels + 4 * frame_word(rdram, ctx, select_index)) = low(ctx->r2);
        }
        // The highlight is a separate sprite over the plain row. Moving the selection changes this
        // one sprite and leaves the four rows as they are.
        set_sprite_arguments(rdram, ctx, highlight_picture(rdram, selected(rdram)), port_x, port_y(selected(rdram)),
                             highlight_z, frame_word(rdram, ctx, select_tag));
        QUARN_CALL(highlight, func_8027785C);
        frame_word(rdram, ctx, select_highlight) = low(ctx->r2);
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_port_labels + 4 * selected(rdram)),
                  current_colour);

        set_process_arguments(rdram, ctx, controller_select_legend_name, legend_id, 0x80259CE0,
                              {legend_number, 0, 0, 0});
        QUARN_CALL(legend, func_80274160);
        set_text(rdram, ctx, small_font, menu_owner, notice_x, notice_y, text_depth);
        set_arguments(ctx, notice_format, title_size, notice_colour);
        QUARN_CALL(notice, func_8027A374);
        // update_notice finds the notice through this frame word, so it must be stored first.
        frame_word(rdram, ctx, select_notice) = low(ctx->r2);
        update_notice(rdram, ctx);
        call_with(rdram, ctx, func_802741B0, 1);
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        // The direction is sampled after the settling ticks, so one still held from the previous
        // screen does not count as a move.
        frame_word(rdram, ctx, select_previous) = direction(rdram, ctx, frame_word(rdram, ctx, select_controller));

        while (frame_word(rdram, ctx, select_leave) == 0) {
            {
                const uint32_t held = direction(rdram, ctx, frame_word(rdram, ctx, select_controller));
                const uint32_t port = selected(rdram);
                // This must be worked out before select_previous is overwritten below, since the
                // redraw further down depends on it.
                frame_word(rdram, ctx, select_changed) = held != frame_word(rdram, ctx, select_previous) ? 1 : 0;
                frame_word(rdram, ctx, select_action) = 0;
                if (held != frame_word(rdram, ctx, select_previous)) {
                    frame_word(rdram, ctx, select_previous) = held;
                    func_8025A454(rdram, ctx);
                    // The selection stops at both ends: up on port 0 and down on port 3 change
                    // nothing and play no cue.
                    if (held == direction_up && port > 0) {
                        word(rdram, selected_port) = port - 1;
                        frame_word(rdram, ctx, select_action) = 1;
                    } else if (held == direction_down && port < ports - 1) {
                        word(rdram, selected_port) = port + 1;
                        frame_word(rdram, ctx, select_action) = 1;
                    }
                }
            }
            if (frame_word(rdram, ctx, select_action) != 0) {
                set_menu_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            // Any change of direction redraws, even a release or a push against the end, which
            // then repeats the same picture and position. It also asks again whether the port has
            // a controller.
            if (frame_word(rdram, ctx, select_changed) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, select_highlight), highlight_picture(rdram, selected(rdram)),
                              frame_word(rdram, ctx, select_tag));
                QUARN_CALL(highlight_picture, func_8024D6B0);
                move_sprite_y(rdram, frame_word(rdram, ctx, select_highlight), port_y(selected(rdram)));
                update_notice(rdram, ctx);
                colour_ports(rdram, ctx);
            }

            {
                const uint32_t buttons = pressed(rdram, ctx, frame_word(rdram, ctx, select_controller));
                // The word is cleared before its second use. A 1 left from a move would otherwise
                // read as stays and be taken for a refused confirmation.
                frame_word(rdram, ctx, select_action) = 0;
                if (buttons == press_confirm) {
                    func_8025A454(rdram, ctx);
                    // The port is asked afresh here, because the notice is refreshed only when the
                    // direction changes and a controller may have been plugged in or pulled out
                    // since.
                    frame_word(rdram, ctx, select_action) =
                        has_controller(rdram, ctx, selected(rdram)) ? hands_over : stays;
                } else if (buttons == press_back) {
                    func_8025A454(rdram, ctx);
                    frame_word(rdram, ctx, select_leave) = 1;
                }
                if (frame_word(rdram, ctx, select_action) != 0 || buttons == press_back)
                    set_select_cue(rdram, ctx);
            }
            // The buttons are a local of the block above, so the same condition is put together
            // again from the frame words. Backing out has set select_leave by now.
            if (frame_word(rdram, ctx, select_action) != 0 || frame_word(rdram, ctx, select_leave) != 0) {
                QUARN_CALL(select_cue, func_8027BF6C);
            }
            // This shows the notice even when the controller was removed after the last direction
            // change, when update_notice had still hidden it.
            if (frame_word(rdram, ctx, select_action) == stays)
                call_with(rdram, ctx, func_8027A918, frame_word(rdram, ctx, select_notice));
            // The help pictures, the menu texts with the notice, and the legend go before the
            // configuration starts, with a few ticks between.
            if (frame_word(rdram, ctx, select_action) == hands_over) {
                call_with(rdram, ctx, func_802741B0, 0);
                set_arguments(ctx, help_tag, all);
                QUARN_CALL(hand_over_sprites, func_80278088);
                set_arguments(ctx, menu_owner, all);
                QUARN_CALL(hand_over_texts, func_8027A010);
                QUARN_CALL(hand_over_legend, func_80259CB4);
                set_arguments(ctx, handover_ticks);
                QUARN_CALL(hand_over_wait, process_sleep);
                // The port rows stay for the configuration, which removes them.
                set_process_arguments(
                    rdram, ctx, chain_name, chain_id, configuration_entry,
                    {frame_word(rdram, ctx, select_controller), selected(rdram), configuration_x, configuration_y});
                QUARN_CALL(configuration, func_802740D4);
                call_with(rdram, ctx, func_80273D04, 0);
            }
            // One pass runs per tick. After a back press this sleep still takes place before the
            // loop ends.
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }

        // Backing out removes both groups, including the panel and port rows that a hand-over
        // leaves standing. Nothing new is started under chain_id, so the wrapper's wait can end.
        set_arguments(ctx, help_tag, all);
        QUARN_CALL(leave_help_sprites, func_80278088);
        set_arguments(ctx, menu_owner, all);
        QUARN_CALL(leave_texts, func_8027A010);
        set_arguments(ctx, frame_word(rdram, ctx, select_tag), all);
        QUARN_CALL(leave_sprites, func_80278088);
        set_arguments(ctx, frame_word(rdram, ctx, select_owner), all);
        QUARN_CALL(leave_port_texts, func_8027A010);
        // The size must equal the one given to open_frame.
        close_frame(ctx, select_size);
    }
}
