// The screen that loads the player's options record or the rules halfword
// from, or saves it to, the Controller Pak of a port the player picks among
// the four controller ports.
#include "pak_screen.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::pak_screen;

namespace {

// Runs one modal screen as a resumable process: it draws a panel and four numbered port icons,
// lets the controlling player move a highlight among the ports, and on confirm reads or writes the
// record before deleting its sprites and texts. func_80268620 holds the control flow, and the
// helpers above it load arguments or turn frame words into texts and colours. What must outlive a
// QUARN_CALL is kept in words of the stack frame, while C++ locals are confined to blocks that end
// before the next such call. Two of those words, frame_result and frame_index, change meaning from
// phase to phase.
constexpr uint32_t frame_size = 0x88;
constexpr uint32_t frame_direction = 0x20; // 0 load, 1 save
constexpr uint32_t frame_kind = 0x24;      // 1 options record, 2 rules halfword
// The player whose controller drives the screen. It stays fixed while frame_port moves, so player
// 0 can work on the pak in port 2.
constexpr uint32_t frame_player = 0x28;
constexpr uint32_t frame_port = 0x2C; // the cursor
// The direction and button words last seen; the loop acts on a new word only when it differs from
// the one kept here.
constexpr uint32_t frame_held = 0x30;
constexpr uint32_t frame_pressed = 0x34;
constexpr uint32_t frame_highlight = 0x38;
constexpr uint32_t frame_done = 0x3C;
// Serves in turn as loop counter, as the press accepted in this pass (0 for none) and as the
// result of the pak access.
constexpr uint32_t frame_index = 0x40;
// While a port is being chosen: 0 nothing to redraw, 1 draw the status, 2 left or right was
// pushed, 3 some other direction change. During the access it is a flag instead: 1 when the pak
// can be used, 0 when not.
constexpr uint32_t frame_result = 0x44;
constexpr uint32_t frame_numbers = 0x48;  // four text handles
constexpr uint32_t frame_statuses = 0x58; // four status bytes as words
// The areas lie end to end: handles from 0x48, statuses from 0x58, and these 20 bytes from 0x68 to
// 0x7B, inside the frame's 0x88. A longer record needs a larger frame_size.
constexpr uint32_t frame_buffer = 0x68;   // 20 bytes read from the pak

constexpr uint32_t port_count = 4;
constexpr uint32_t options_kind = 1;

constexpr uint32_t shown_tag = 0x5F20;
constexpr uint32_t screen_tag = 0x6000;
constexpr uint32_t title_font = 0x17;
constexpr uint32_t number_font = 0x14;
constexpr int32_t title_y = 0x16B;
constexpr int32_t status_line_y = 0x64;

constexpr uint32_t panel_tiles = 0x441;
constexpr uint32_t panel_width = 400;
constexpr uint32_t panel_height = 120;
constexpr float panel_x = 256.0f;
constexpr float panel_y = 160.0f;
constexpr float panel_z = 50.0f;
constexpr uint32_t legend_number = 2;

// Plain icon, lit icon and number lie almost on the same spot and are told apart by depth: 90, 85
// and 80.
constexpr float icon_y = 240.0f;
constexpr float icon_z = 90.0f;
constexpr float lit_z = 85.0f;
constexpr int32_t number_y = 241;
constexpr float number_z = 80.0f;
constexpr uint16_t icon_half = 8;

// The dialog stands at 180 after a failed repair and at 160 after a failed load or save.
constexpr uint32_t error_y = 0xB4;
constexpr uint32_t access_error_y = 0xA0;
constexpr uint32_t dialog_z = 8;
constexpr uint32_t access_ticks = 2;
// A bit to test in the status byte, not a value to compare it with.
constexpr uint32_t pak_usable = 2;
constexpr uint32_t direction_left = 4;
constexpr uint32_t direction_right = 8;
constexpr uint32_t last_port = port_count - 1;

uint32_t owner_player(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_player); }
uint32_t cursor(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
bool options_record(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_kind) == options_kind; }
float icon_x(uint8_t* rdram, uint32_t port) { return read_float(rdram, port_column_x + 4 * port); }

// Keeps a reading of all four ports for status_line. It is taken at the start and after a
// direction change, not on every tick, so a pak plugged in meanwhile shows up only after the next
// direction change.
void note_statuses(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t port = 0; port < port_count; ++port)
        frame_word(rdram, ctx, frame_statuses + 4 * port) = call_with(rdram, ctx, func_80000A40, port);
}

// Chooses the text from the low byte of the status noted for the cursor's port. A status of 1
// gives other_device_line, while 2 or 3 gives controller_pak_line because the tested bit is set.
uint32_t status_line(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t status = frame_word(rdram, ctx, frame_statuses + 4 * cursor(rdram, ctx)) & 0xFF;
    if (status == 0)
        return no_controller_line;
    return (status & pak_usable) != 0 ? controller_pak_line : other_device_line;
}

// Recolours all four numbers, so the port the cursor has left loses its highlight without being
// remembered.
void colour_numbers(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t port = 0; port < port_count; ++port)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_numbers + 4 * port),
                  port == cursor(rdram, ctx) ? highlight_colour : line_colour);
}

// Loads the arguments for the lit icon, which the caller then creates with func_8027785C. Image
// and column both depend on the port, so this must run again after the cursor moves.
void set_highlight_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t port = cursor(rdram, ctx);
    set_sprite_arguments(rdram, ctx, word(rdram, lit_port_icons + 4 * port), icon_x(rdram, port), icon_y, lit_z,
                         screen_tag);
}

// A record of 0 is skipped, since the write would otherwise land near the start of memory instead
// of in a sprite.
void mark_icon(uint8_t* rdram, uint32_t record) {
    if (record != 0)
        half(rdram, record + sprite_wipe_half) = icon_half;
}

// Only prepares the text; the caller must follow with func_8027A374 before the argument registers
// are used for anything else.
void set_message(uint8_t* rdram, dideve_context* ctx, uint32_t message) {
    set_text(rdram, ctx, message_font, status_owner, message_x, message_y, pak_text_z);
    set_arguments(ctx, message, text_size, line_colour);
}

} // namespace

// a0 direction (0 load, 1 save), a1 kind (1 options record, 2 rules
// halfword), a2 the controlling player: runs until the load or save is done
// or the player leaves.
extern "C" void func_80268620(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80268620, 0x80268620) {
        {
            // The arguments are read before any call is made, because the calls below load the
            // same registers.
            const uint32_t direction = low(ctx->r4);
            const uint32_t kind = low(ctx->r5);
            const uint32_t player = low(ctx->r6);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_direction) = direction;
            frame_word(rdram, ctx, frame_kind) = kind;
            frame_word(rdram, ctx, frame_player) = player;
            // The cursor starts on the controlling player's own port.
            frame_word(rdram, ctx, frame_port) = player;
            frame_word(rdram, ctx, frame_done) = 0;
            call_with(rdram, ctx, func_80278924, shown_tag, 0xFFFFFFFF);
            set_text(rdram, ctx, title_font, title_owner, message_x, title_y, pak_text_z);
            set_arguments(ctx, options_record(rdram, ctx) ? options_title : rules_title, text_size, highlight_colour);
        }
        QUARN_CALL(title, func_8027A374);
        set_panel_arguments(rdram, ctx, panel_tiles, panel_width, panel_height, panel_x, panel_y, panel_z, screen_tag);
        QUARN_CALL(panel, func_80266560);
        set_process_arguments(rdram, ctx, pak_options_legend_name, legend_id, legend_entry, {legend_number, 0, 0, 0});
        QUARN_CALL(legend, func_80274160);

        // Font and owner are set once for the four numbers. Owned by title_owner, they survive
        // each clearing of the status texts and go with the title at the end.
        call_with(rdram, ctx, func_802796A4, number_font);
        call_with(rdram, ctx, func_80279748, title_owner);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < port_count;
             ++frame_word(rdram, ctx, frame_index)) {
            {
                const uint32_t port = frame_word(rdram, ctx, frame_index);
                set_sprite_arguments(rdram, ctx, word(rdram, port_icons + 4 * port), icon_x(rdram, port), icon_y,
                                     icon_z, screen_tag);
            }
            QUARN_CALL(icon, func_8027785C);
            {
                const uint32_t port = frame_word(rdram, ctx, frame_index);
                // The new sprite's record is in r2, so it has to be used before the calls below
                // replace it.
                mark_icon(rdram, low(ctx->r2));
                // The text takes its x as a whole number and its depth as the raw bits of a float.
                set_arguments(ctx, static_cast<uint32_t>(truncate_to_word(icon_x(rdram, port))),
                              static_cast<uint32_t>(number_y), float_bits(number_z));
                func_80279670(rdram, ctx);
                // Ports count from 0 but are shown from 1, so port 0 reads as 1.
                set_arguments(ctx, port_number_format, text_size, line_colour, port + 1);
            }
            QUARN_CALL(number, func_8027A374);
            frame_word(rdram, ctx, frame_numbers + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        note_statuses(rdram, ctx);
        set_highlight_arguments(rdram, ctx);
        QUARN_CALL(highlight, func_8027785C);
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        mark_icon(rdram, low(ctx->r2));
        colour_numbers(rdram, ctx);
        frame_word(rdram, ctx, frame_result) = 1; // the status is to be drawn

        call_with(rdram, ctx, func_802741B0, 1);
        // Taking both words before the loop means that a button still down from the previous menu
        // does not count as a new press here.
        frame_word(rdram, ctx, frame_held) = call_with(rdram, ctx, func_8024D5E0, owner_player(rdram, ctx));
        frame_word(rdram, ctx, frame_pressed) = call_with(rdram, ctx, func_8024D548, owner_player(rdram, ctx));
        QUARN_CALL(reprobe, func_802649D4);

        while (frame_word(rdram, ctx, frame_done) == 0) {
            // A change of the held direction; the status is drawn first of all.
            if (frame_word(rdram, ctx, frame_result) == 0) {
                const uint32_t held = call_with(rdram, ctx, func_8024D5E0, owner_player(rdram, ctx));
                if (held != frame_word(rdram, ctx, frame_held)) {
                    frame_word(rdram, ctx, frame_held) = held;
                    func_8025A454(rdram, ctx);
                    // The cursor stops at the ends: right on port 3 stays at 3 and left on port 0
                    // stays at 0. Such a push still gives 2, so the cue plays and the highlight is
                    // rebuilt.
                    const uint32_t port = cursor(rdram, ctx);
                    if (held == direction_right)
                        frame_word(rdram, ctx, frame_port) = port < last_port ? port + 1 : last_port;
                    if (held == direction_left)
                        frame_word(rdram, ctx, frame_port) = port > 0 ? port - 1 : 0;
                    // Letting go of the stick gives 3, which renews the port readings and the
                    // status text without a cue.
                    frame_word(rdram, ctx, frame_result) = held == direction_left || held == direction_right ? 2 : 3;
                }
            }
            if (frame_word(rdram, ctx, frame_result) == 2) {
                set_cue_arguments(rdram, ctx, menu_bank_name, cursor_cue, cursor_volume, cue_pan, cursor_control);
                QUARN_CALL(cursor_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, frame_result) >= 2) {
                // The highlight is deleted and made anew rather than moved, as every port has its
                // own lit image.
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight));
                QUARN_CALL(delete_highlight, func_80277DE0);
                set_highlight_arguments(rdram, ctx);
                QUARN_CALL(new_highlight, func_8027785C);
                frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
                mark_icon(rdram, low(ctx->r2));
                colour_numbers(rdram, ctx);
                // Must come before the status block below, which picks its line from these
                // readings.
                note_statuses(rdram, ctx);
            }
            if (frame_word(rdram, ctx, frame_result) != 0) {
                set_arguments(ctx, status_owner, 0xFFFFFFFF);
                QUARN_CALL(clear_status, func_8027A010);
                set_text(rdram, ctx, message_font, status_owner, message_x, message_y, pak_text_z);
                set_arguments(ctx, pak_state_caption, text_size, line_colour);
                QUARN_CALL(heading, func_8027A374);
                set_text(rdram, ctx, line_font, status_owner, message_x, status_line_y, pak_text_z);
                set_arguments(ctx, status_line(rdram, ctx), text_size, line_colour);
                QUARN_CALL(status, func_8027A374);
                // Back to 0, so the texts are not redrawn on every tick and the direction is read
                // again in the next pass.
                frame_word(rdram, ctx, frame_result) = 0;
            }

            {
                const uint32_t pressed = call_with(rdram, ctx, func_8024D548, owner_player(rdram, ctx));
                // Cleared in every pass, so that a press is acted on once.
                frame_word(rdram, ctx, frame_index) = 0;
                if (pressed != frame_word(rdram, ctx, frame_pressed)) {
                    frame_word(rdram, ctx, frame_pressed) = pressed;
                    // The whole word is compared, so confirm and back together (3) are taken as
                    // neither.
                    if (pressed == press_back || pressed == press_confirm) {
                        func_8025A454(rdram, ctx);
                        frame_word(rdram, ctx, frame_index) = pressed;
                    }
                }
            }
            if (frame_word(rdram, ctx, frame_index) == press_confirm) {
                // The access begins only once confirm has been let go, with one tick of sleep
                // between checks.
                while (call_with(rdram, ctx, func_8024D548, owner_player(rdram, ctx)) == press_confirm) {
                    set_arguments(ctx, 1);
                    QUARN_CALL(release_wait, process_sleep);
                }
            }
            if (frame_word(rdram, ctx, frame_index) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, choice_cue, choice_volume, cue_pan, choice_control);
                QUARN_CALL(choice_cue, func_8027BF6C);
                // Set before the access, which runs in this same pass. Back, a finished access and
                // a refused retry therefore all end the screen; none returns to the choice of
                // port.
                frame_word(rdram, ctx, frame_done) = 1;
            }
            if (frame_word(rdram, ctx, frame_index) == press_confirm) {
                set_arguments(ctx, status_owner, 0xFFFFFFFF);
                QUARN_CALL(clear_for_access, func_8027A010);
                // The pak must be usable first; giving up there ends the screen.
                frame_word(rdram, ctx, frame_result) =
                    call_with(rdram, ctx, func_80003224, cursor(rdram, ctx)) != 0 ? 1 : 0;
                while (frame_word(rdram, ctx, frame_result) == 0) {
                    set_arguments(ctx, cursor(rdram, ctx));
                    QUARN_CALL(repair, func_80003394);
                    if (low(ctx->r2) == repaired) {
                        frame_word(rdram, ctx, frame_result) = 1;
                        break;
                    }
                    // The repair's result in r2 is passed on as the error to show, so no other
                    // call may come between.
                    set_dialog_arguments(rdram, ctx, owner_player(rdram, ctx), cursor(rdram, ctx), low(ctx->r2),
                                         error_y, dialog_z);
                    QUARN_CALL(pak_error, func_80268F38);
                    // An answer of 0 gives up and leaves frame_result at 0, which also skips the
                    // access loop below. Another answer tries the repair again.
                    if (low(ctx->r2) == 0)
                        break;
                }
                // Load or save, again as long as the player tries again.
                while (frame_word(rdram, ctx, frame_result) != 0) {
                    set_arguments(ctx, status_owner, 0xFFFFFFFF);
                    QUARN_CALL(clear_before_access, func_8027A010);
                    set_message(rdram, ctx, access_message);
                    QUARN_CALL(accessing, func_8027A374);
                    // Two ticks pass with the message up before the access starts.
                    set_arguments(ctx, access_ticks);
                    QUARN_CALL(access_pause, process_sleep);
                    if (frame_word(rdram, ctx, frame_direction) == 0) {
                        // A load goes into the frame's buffer first, so a failed read does not
                        // reach the record in use.
                        set_arguments(ctx, cursor(rdram, ctx), low(ctx->r29) + frame_buffer);
                        if (options_record(rdram, ctx)) {
                            QUARN_CALL(read_options, func_802642AC);
                        } else {
                            QUARN_CALL(read_rules, func_8026417C);
                        }
                    } else {
                        set_arguments(ctx, 0);
                        if (options_record(rdram, ctx))
                            func_8025F3B8(rdram, ctx);
                        else
                            func_8025F4F8(rdram, ctx);
                        // r2 holds what the call just above returned, and becomes the source of
                        // the write.
                        set_arguments(ctx, cursor(rdram, ctx), low(ctx->r2));
                        if (options_record(rdram, ctx)) {
                            QUARN_CALL(write_options, func_802641F0);
                        } else {
                            QUARN_CALL(write_rules, func_802640E4);
                        }
                    }
                    // Kept in the frame because the calls that follow overwrite r2, and the error
                    // dialog still needs the code.
                    frame_word(rdram, ctx, frame_index) = low(ctx->r2);
                    if (frame_word(rdram, ctx, frame_index) == 0) {
                        if (frame_word(rdram, ctx, frame_direction) == 0) {
                            // Only after a result of 0 are the bytes read handed over, through a
                            // different function for each kind.
                            if (options_record(rdram, ctx))
                                call_with(rdram, ctx, func_8025F3C4, low(ctx->r29) + frame_buffer);
                            else
                                call_with(rdram, ctx, func_8025F494, 0, low(ctx->r29) + frame_buffer);
                        }
                        set_message(rdram, ctx,
                                    frame_word(rdram, ctx, frame_direction) == 0 ? loaded_message : saved_message);
                        QUARN_CALL(done_message, func_8027A374);
                        set_arguments(ctx, message_ticks);
                        QUARN_CALL(done_pause, process_sleep);
                        break;
                    }
                    set_arguments(ctx, status_owner, 0xFFFFFFFF);
                    QUARN_CALL(clear_after_error, func_8027A010);
                    set_dialog_arguments(rdram, ctx, owner_player(rdram, ctx), cursor(rdram, ctx),
                                         frame_word(rdram, ctx, frame_index), access_error_y, dialog_z);
                    QUARN_CALL(access_error, func_80268F38);
                    // Answering 0 ends the attempts; another answer repeats the access alone,
                    // without going through the repair again.
                    if (low(ctx->r2) == 0)
                        break;
                }
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        // Sprites go by tag, texts by owner. The port numbers leave with the title, as they share
        // its owner.
        set_arguments(ctx, screen_tag, 0xFFFFFFFF);
        QUARN_CALL(delete_sprites, func_80278088);
        set_arguments(ctx, title_owner, 0xFFFFFFFF);
        QUARN_CALL(delete_titles, func_8027A010);
        set_arguments(ctx, status_owner, 0xFFFFFFFF);
        QUARN_CALL(delete_status, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
