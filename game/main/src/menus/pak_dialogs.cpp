// The Controller Pak check's three dialogs: a damaged pak (try again,
// accept it, or leave it), paks none of which can be used (go back to the
// front end, or go on), and no pak at all.
#include "pak_dialog.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::pak_dialog;

namespace {

// The fields are packed without slack at the end: the list starts at 0x48 and its 80 bytes (0x50)
// reach 0x98, the frame size. The three handles from 0x34 likewise stop at 0x40, where frame_done
// begins, so a fourth choice or a longer list means moving offsets and growing the frame.
constexpr uint32_t frame_size = 0x98;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_port = 0x24; // the port, or the port mask
constexpr uint32_t frame_choice = 0x28;
constexpr uint32_t frame_result = 0x2C;
constexpr uint32_t frame_direction = 0x30;
constexpr uint32_t frame_choices = 0x34; // three text handles
constexpr uint32_t frame_done = 0x40;
// Shared by several steps of a dialog: loop index while texts are printed, the answer kept during
// a retry, and the number of listed ports. One use has to be finished before the next overwrites
// it.
constexpr uint32_t frame_probe = 0x44;
constexpr uint32_t frame_list = 0x48; // 80 bytes: the port list
constexpr uint32_t list_size = 80;

// The position in this table is the value of frame_choice that func_8025AA3C branches on: 0 tries
// again, 1 accepts the pak, 2 leaves it. Reordering the strings without the branches would attach
// a text to the wrong action.
constexpr uint32_t damaged_choices[3] = {0x802ABE9C, 0x802ABEC4, 0x802ABEDC};
constexpr uint32_t damaged_choice_y[3] = {135, 115, 95};
constexpr uint32_t question_lines[2] = {0x802ABDD0, 0x802ABDE4};
constexpr uint32_t unusable_choices[2] = {0x802ABE20, 0x802ABE30};
constexpr uint32_t unusable_choice_y[2] = {120, 100};
constexpr uint32_t no_pak_captions[2] = {0x802ABF24, 0x802ABF38};
constexpr uint32_t overlay_id = 0x6750;

constexpr uint32_t damaged_width = 330;
constexpr uint32_t notice_width = 240;
constexpr uint32_t retry_request_port_ticks = 120;
constexpr uint32_t leave_ticks = 20;
constexpr uint32_t settle_ticks = 30;

// The arguments are taken from a0 and a1 before later calls reuse those registers, and stored once
// the frame is open, because frame words lie in it. The direction, the handles and the probe word
// are not set here; a dialog must write them before reading them.
void open_dialog(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t port = low(ctx->r5);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_player) = player;
    frame_word(rdram, ctx, frame_port) = port;
    frame_word(rdram, ctx, frame_choice) = 0;
    frame_word(rdram, ctx, frame_result) = 0;
    frame_word(rdram, ctx, frame_done) = 0;
}

// Gives every handle its colour again instead of tracking which choice was left. count must not
// exceed the handles the dialog has stored: three for the damaged pak, two for the unusable ones,
// where the third word is never written.
void recolour(uint8_t* rdram, dideve_context* ctx, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_choices + 4 * i),
                  i == frame_word(rdram, ctx, frame_choice) ? chosen_colour : choice_colour);
}

// Compares with the direction stored last, so holding one moves the choice a single step. Letting
// go is a change too and returns true; callers therefore still look at the new value before moving
// anything.
bool direction_changed(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t now = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));
    if (now == frame_word(rdram, ctx, frame_direction))
        return false;
    frame_word(rdram, ctx, frame_direction) = now;
    return true;
}

// The ports of a mask, lowest first.
uint32_t listed_ports(uint32_t mask, uint32_t* ports) {
    // For mask 0b1010 the array receives 1 and 3 and the result is 2. The array needs room for
    // four entries, those past the count are left untouched, and mask bits above bit 3 are
    // ignored.
    uint32_t count = 0;
    for (uint32_t port = 0; port < 4; ++port)
        if ((mask & (1u << port)) != 0)
            ports[count++] = port;
    return count;
}

} // namespace

// a0 player, a1 port; v0 = 1 when the pak is to be accepted as it is.
extern "C" void func_8025AA3C(uint8_t* rdram, dideve_context* ctx) {
    // A result of 0 makes func_8025B08C start the same port over from its file request, which
    // happens after both trying again and leaving the pak. With 1 the port keeps its damaged flag,
    // its file is not read, and it still counts as usable if a pak is in it.
    QUARN_RESUMABLE(func_8025AA3C, 0x8025AA3C) {
        open_dialog(rdram, ctx);
        set_dialog_text(rdram, ctx, caption_font, 212);
        set_print_arguments(ctx, caption_colour, damaged_caption);
        QUARN_CALL(caption, func_8027A374);
        set_dialog_text(rdram, ctx, caption_font, 182);
        set_arguments(ctx, damaged_port_format, text_size, caption_colour, damaged_port_text);
        // The four argument registers are already taken by format, size, colour and string, so the
        // number goes on the stack as the fifth argument. Ports count from 0 but are shown from 1:
        // port 2 reads as 3.
        set_stack_arguments(rdram, ctx, {frame_word(rdram, ctx, frame_port) + 1});
        QUARN_CALL(port_line, func_8027A374);
        for (frame_word(rdram, ctx, frame_probe) = 0; frame_word(rdram, ctx, frame_probe) < 3;
             ++frame_word(rdram, ctx, frame_probe)) {
            set_dialog_text(rdram, ctx, choice_font, damaged_choice_y[frame_word(rdram, ctx, frame_probe)]);
            // The first choice gets the chosen colour right here, matching the 0 that open_dialog
            // put in frame_choice, so no recolouring is needed before the input loop.
            set_print_arguments(ctx, frame_word(rdram, ctx, frame_probe) == 0 ? chosen_colour : choice_colour,
                                damaged_choices[frame_word(rdram, ctx, frame_probe)]);
            QUARN_CALL(choice, func_8027A374);
            frame_word(rdram, ctx, frame_choices + 4 * frame_word(rdram, ctx, frame_probe)) = low(ctx->r2);
        }
        set_dialog_panel_arguments(rdram, ctx, damaged_width);
        QUARN_CALL(panel, func_80266560);
        set_display(rdram, ctx, 1);
        // Sampled before the waits, so a direction held since the dialog appeared does not move
        // the choice. One that changes during the waits and is still held is seen as a change on
        // the first pass.
        frame_word(rdram, ctx, frame_direction) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));
        while (!wipe_open(rdram, ctx)) {
            set_arguments(ctx, 1);
            QUARN_CALL(wipe_wait, process_sleep);
        }
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);

        while (frame_word(rdram, ctx, frame_done) == 0) {
            if (direction_changed(rdram, ctx)) {
                const uint32_t choice = frame_word(rdram, ctx, frame_choice);
                // The choice stops at both ends and does not wrap: direction 1 at choice 0 and
                // direction 2 at choice 2 change nothing. Both tests use the value read before
                // either write, so one change moves by one at most.
                if (frame_word(rdram, ctx, frame_direction) == 1 && choice > 0)
                    frame_word(rdram, ctx, frame_choice) = choice - 1;
                if (frame_word(rdram, ctx, frame_direction) == 2 && choice < 2)
                    frame_word(rdram, ctx, frame_choice) = choice + 1;
                recolour(rdram, ctx, 3);
            }
            if ((pressed(rdram, ctx, frame_word(rdram, ctx, frame_player)) & press_confirm) != 0) {
                // Set before the outcome is shown, so the loop ends after this pass. The branches
                // below clear the texts, and another pass could recolour handles whose texts are
                // gone.
                frame_word(rdram, ctx, frame_done) = 1;
                if (frame_word(rdram, ctx, frame_choice) == 1) {
                    frame_word(rdram, ctx, frame_result) = 1;
                } else if (frame_word(rdram, ctx, frame_choice) == 0) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_port));
                    QUARN_CALL(probe, func_8000358C);
                    // Kept in the frame because it is needed twice after further calls have
                    // replaced v0: to pick the caption and to decide on the repair.
                    frame_word(rdram, ctx, frame_probe) = low(ctx->r2);
                    set_arguments(ctx, owner, 0xFFFFFFFF);
                    QUARN_CALL(clear_for_retry, func_8027A010);
                    set_dialog_text(rdram, ctx, caption_font, 192);
                    set_print_arguments(ctx, caption_colour,
                                        frame_word(rdram, ctx, frame_probe) == 0 ? no_pak_after_retry
                                                                                 : repaired_after_retry);
                    QUARN_CALL(retry_outcome, func_8027A374);
                    // With no pak found there is nothing to repair. The answer of the repair is
                    // not looked at here, since the result stays 0 and func_8025B08C repeats the
                    // request for this port and judges it itself.
                    if (frame_word(rdram, ctx, frame_probe) != 0) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_port));
                        QUARN_CALL(repair_again, func_80003394);
                    }
                    set_arguments(ctx, retry_request_port_ticks);
                    QUARN_CALL(show_outcome, process_sleep);
                } else {
                    set_arguments(ctx, owner, 0xFFFFFFFF);
                    QUARN_CALL(clear_for_leaving, func_8027A010);
                    set_dialog_text(rdram, ctx, caption_font, 212);
                    set_print_arguments(ctx, caption_colour, left_as_it_is);
                    QUARN_CALL(left_caption, func_8027A374);
                    set_arguments(ctx, leave_ticks);
                    QUARN_CALL(show_left, process_sleep);
                }
            }
            if (frame_word(rdram, ctx, frame_done) == 0) {
                set_arguments(ctx, 1);
                QUARN_CALL(frame, process_sleep);
            }
        }
        set_display(rdram, ctx, 0);
        set_arguments(ctx, owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        set_arguments(ctx, panel_tag, 0xFFFFFFFF);
        QUARN_CALL(clear_panel, func_80278088);
        // The result is read from the frame, so this has to come before close_frame.
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}

// a0 player, a1 mask of the unusable ports; returns only when the player
// goes on without them.
extern "C" void func_8025A488(uint8_t* rdram, dideve_context* ctx) {
    // The mask arrives in a1 and is kept in frame_port. func_8025B08C calls this only when some
    // port has a pak and none is usable, so at least one bit is set. The wording then depends on
    // whether one port or several are listed.
    QUARN_RESUMABLE(func_8025A488, 0x8025A488) {
        open_dialog(rdram, ctx);
        call_with(rdram, ctx, func_802796A4, caption_font);
        call_with(rdram, ctx, func_80279748, owner);
        set_dialog_panel_arguments(rdram, ctx, notice_width);
        QUARN_CALL(panel, func_80266560);
        {
            uint32_t ports[4] = {};
            const uint32_t count = listed_ports(frame_word(rdram, ctx, frame_port), ports);
            frame_word(rdram, ctx, frame_probe) = count;
        }
        if (frame_word(rdram, ctx, frame_probe) > 1) {
            set_dialog_text(rdram, ctx, caption_font, 232);
            set_print_arguments(ctx, caption_colour, ports_caption);
            QUARN_CALL(ports_caption, func_8027A374);
            clear_bytes(rdram, low(ctx->r29) + frame_list, list_size);
            // The list: "n, " for every port but the last, "n" for it.
            frame_word(rdram, ctx, frame_result) = 0; // characters written
            for (frame_word(rdram, ctx, frame_choice) = 0;
                 frame_word(rdram, ctx, frame_choice) < frame_word(rdram, ctx, frame_probe);
                 ++frame_word(rdram, ctx, frame_choice)) {
                {
                    // The array is rebuilt on every pass because it lives only in this block,
                    // which ends before the QUARN_CALL; what must last across calls is kept in the
                    // frame.
                    uint32_t ports[4] = {};
                    listed_ports(frame_word(rdram, ctx, frame_port), ports);
                    const bool last = frame_word(rdram, ctx, frame_choice) + 1 == frame_word(rdram, ctx, frame_probe);
                    // Mask 0b1011 gives "1, 2, 4", with the pieces written at offsets 0, 3 and 6.
                    // The address must be formed before the count is advanced. The steps of 3 and
                    // 1 rely on one-digit port numbers and leave out the terminator, which the
                    // next piece overwrites; four ports need 10 characters.
                    set_arguments(ctx, low(ctx->r29) + frame_list + frame_word(rdram, ctx, frame_result),
                                  last ? last_port_format : port_list_format,
                                  ports[frame_word(rdram, ctx, frame_choice)] + 1);
                    frame_word(rdram, ctx, frame_result) += last ? 1 : 3;
                }
                QUARN_CALL(list_port, sprintf_dideve);
            }
            set_dialog_text(rdram, ctx, caption_font, 212);
            set_print_arguments(ctx, caption_colour, low(ctx->r29) + frame_list);
            QUARN_CALL(port_list, func_8027A374);
            set_dialog_text(rdram, ctx, caption_font, 192);
            set_print_arguments(ctx, caption_colour, ports_caption_after);
            QUARN_CALL(ports_after, func_8027A374);
        } else {
            {
                uint32_t ports[4] = {};
                listed_ports(frame_word(rdram, ctx, frame_port), ports);
                set_dialog_text(rdram, ctx, caption_font, 212);
                set_arguments(ctx, pak_dialogs_port_format, text_size, caption_colour, port_text);
                set_stack_arguments(rdram, ctx, {ports[0] + 1});
            }
            QUARN_CALL(port_caption, func_8027A374);
            set_dialog_text(rdram, ctx, caption_font, 192);
            set_print_arguments(ctx, caption_colour, port_caption_after);
            QUARN_CALL(port_after, func_8027A374);
        }
        set_dialog_text(rdram, ctx, caption_font, 172);
        set_print_arguments(ctx, caption_colour, question_lines[0]);
        QUARN_CALL(question, func_8027A374);
        set_dialog_text(rdram, ctx, caption_font, 152);
        set_print_arguments(ctx, caption_colour, question_lines[1]);
        QUARN_CALL(question_more, func_8027A374);
        set_display(rdram, ctx, 1);
        // The port list used this word as its index and left it at the number of ports, so it must
        // return to 0 before recolour and the input loop take it as the choice.
        frame_word(rdram, ctx, frame_choice) = 0;
        for (frame_word(rdram, ctx, frame_probe) = 0; frame_word(rdram, ctx, frame_probe) < 2;
             ++frame_word(rdram, ctx, frame_probe)) {
            set_dialog_text(rdram, ctx, choice_font, unusable_choice_y[frame_word(rdram, ctx, frame_probe)]);
            // Here the choice's own string is passed as the format, with no string argument behind
            // it, unlike the captions that go through caption_format.
            set_arguments(ctx, unusable_choices[frame_word(rdram, ctx, frame_probe)], text_size, choice_colour);
            QUARN_CALL(choice, func_8027A374);
            frame_word(rdram, ctx, frame_choices + 4 * frame_word(rdram, ctx, frame_probe)) = low(ctx->r2);
        }
        recolour(rdram, ctx, 2);

        while (!wipe_open(rdram, ctx)) {
            set_arguments(ctx, 4);
            QUARN_CALL(wipe_wait, process_sleep);
        }
        // A first confirm press is needed before the choices react. The settle sleep after it
        // keeps that press apart from the one that confirms, and the direction is sampled only
        // afterwards.
        while ((pressed(rdram, ctx, frame_word(rdram, ctx, frame_player)) & press_confirm) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(first_press, process_sleep);
        }
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        frame_word(rdram, ctx, frame_direction) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));

        while (frame_word(rdram, ctx, frame_done) == 0) {
            if (direction_changed(rdram, ctx)) {
                frame_word(rdram, ctx, frame_probe) = 0;
                if (frame_word(rdram, ctx, frame_direction) == 1 || frame_word(rdram, ctx, frame_direction) == 2) {
                    // With two choices the direction selects one outright: 1 gives the first, 2
                    // the second. The cue therefore also plays when that choice was already
                    // selected.
                    frame_word(rdram, ctx, frame_choice) = frame_word(rdram, ctx, frame_direction) == 1 ? 0 : 1;
                    set_arguments(ctx, menu_bank_name, 87, 255, 127);
                    set_stack_arguments(rdram, ctx, {15});
                    QUARN_CALL(move_cue, func_8027BF6C);
                    func_8025A454(rdram, ctx);
                }
                recolour(rdram, ctx, 2);
            }
            // The whole mask is compared, so confirm together with any other reported bit does not
            // count, unlike in the wait above.
            if (pressed(rdram, ctx, frame_word(rdram, ctx, frame_player)) == press_confirm) {
                set_arguments(ctx, menu_bank_name, 27, 180, 127);
                set_stack_arguments(rdram, ctx, {10});
                QUARN_CALL(confirm_cue, func_8027BF6C);
                func_8025A454(rdram, ctx);
                frame_word(rdram, ctx, frame_done) = 1;
            }
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }

        if (frame_word(rdram, ctx, frame_choice) == 1) {
            // Going on waits until nothing is reported as pressed, so the confirming press is not
            // still there for whatever reads the buttons after this dialog.
            while (pressed(rdram, ctx, frame_word(rdram, ctx, frame_player)) != 0) {
                set_arguments(ctx, 1);
                QUARN_CALL(release, process_sleep);
            }
            set_display(rdram, ctx, 0);
            set_arguments(ctx, owner, 0xFFFFFFFF);
            QUARN_CALL(clear_texts, func_8027A010);
            set_arguments(ctx, panel_tag, 0xFFFFFFFF);
            QUARN_CALL(clear_panel, func_80278088);
            close_frame(ctx, frame_size);
            return;
        }

        // Back to the front end: the overlay's screen first, then its start.
        call_with(rdram, ctx, func_8025BF0C, 0);
        QUARN_CALL(scene_reset, func_80248F58);
        word(rdram, submenu_open) = 0;
        set_process_arguments(rdram, ctx, overlay_name, overlay_id, 0x802FA6C0,
                              {frame_word(rdram, ctx, frame_player), 0, 0, 0});
        QUARN_CALL(overlay_screen, func_80274160);
        // Asks after the overlay by the id it was started with, sleeping between tries, and goes
        // on only when the answer is 0. The front end's start is requested after that, so the two
        // do not overlap.
        for (;;) {
            call_with(rdram, ctx, func_80274DD4, overlay_id, 0xFFFFFFFF);
            if (low(ctx->r2) == 0)
                break;
            set_arguments(ctx, 1);
            QUARN_CALL(overlay_wait, process_sleep);
        }
        set_process_arguments(rdram, ctx, front_end_start_name, front_end_start_id, 0x80249054, {0, 0, 0, 0});
        QUARN_CALL(front_end, func_80274160);
        func_80273D04(rdram, ctx);
    }
}

// a0 player: the notice that no port holds a Controller Pak; v0 = 1.
extern "C" void func_8025AE64(uint8_t* rdram, dideve_context* ctx) {
    // Shows a fixed notice without choices, so neither the handles nor frame_port are read.
    // func_8025B08C closes its own frame straight after this returns and does not look at the
    // result.
    QUARN_RESUMABLE(func_8025AE64, 0x8025AE64) {
        open_dialog(rdram, ctx);
        for (frame_word(rdram, ctx, frame_probe) = 0; frame_word(rdram, ctx, frame_probe) < 4;
             ++frame_word(rdram, ctx, frame_probe)) {
            {
                // The notice's own two lines come first, followed by the question lines shared
                // with the unusable-pak dialog. Both tables use the same index, so a caption added
                // to one needs a height in the other and a higher loop limit.
                constexpr uint32_t captions[4] = {no_pak_captions[0], no_pak_captions[1], question_lines[0],
                                                  question_lines[1]};
                constexpr uint32_t ys[4] = {232, 202, 172, 142};
                set_dialog_text(rdram, ctx, caption_font, ys[frame_word(rdram, ctx, frame_probe)]);
                set_print_arguments(ctx, caption_colour, captions[frame_word(rdram, ctx, frame_probe)]);
            }
            QUARN_CALL(caption, func_8027A374);
        }
        // The icon carries panel_tag and not owner, so it is cleared along with the panel and not
        // with the texts.
        set_sprite_arguments(rdram, ctx, legend::confirm_icon, 190.0f, 105.0f, dialog_z, panel_tag);
        QUARN_CALL(icon, func_8027785C);
        call_with(rdram, ctx, func_802796A4, 4);
        // The depth travels in an integer argument register, so its bit pattern is passed: 0.6f
        // becomes 0x3F19999A. Passing the float itself would convert it to 0.
        set_arguments(ctx, 226, 105, float_bits(dialog_z));
        func_80279670(rdram, ctx);
        set_arguments(ctx, caption_format, 8, caption_colour, no_pak_label);
        QUARN_CALL(label, func_8027A374);
        set_dialog_panel_arguments(rdram, ctx, notice_width);
        QUARN_CALL(panel, func_80266560);
        set_display(rdram, ctx, 1);
        while (!wipe_open(rdram, ctx)) {
            set_arguments(ctx, 1);
            QUARN_CALL(wipe_wait, process_sleep);
        }
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        while ((pressed(rdram, ctx, frame_word(rdram, ctx, frame_player)) & press_confirm) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(press_wait, process_sleep);
        }
        // The press that dismissed the notice must be let go before the paks are probed again and
        // the dialog is taken down.
        while (pressed(rdram, ctx, frame_word(rdram, ctx, frame_player)) != 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(release_wait, process_sleep);
        }
        QUARN_CALL(reprobe, func_802649D4);
        set_display(rdram, ctx, 0);
        set_arguments(ctx, owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        set_arguments(ctx, panel_tag, 0xFFFFFFFF);
        QUARN_CALL(clear_panel, func_80278088);
        set_result(ctx, 1);
        close_frame(ctx, frame_size);
    }
}
