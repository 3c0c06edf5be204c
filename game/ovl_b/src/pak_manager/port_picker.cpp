// The port picker: the four ports side by side, the chosen one bright with
// the cursor under it and its pak's status in the panel; confirming opens
// that pak's note list, Back ends the screen.
#include "pak_manager_code.hpp"

#include <ovl_b/pak_manager_names.hpp>

using namespace ovl_b;
using namespace ovl_b::pak_manager;

namespace {

// Draws the four ports and then loops once per tick, moving the choice, reading the button and
// letting the status routine refresh the panel. The shell starts it as a process and waits for
// screen_flags to reach 0, while this process in turn waits on the list_running bit when it opens
// a note list. The chosen port in the frame drives the cursor image, the text colours, the status
// and the argument given to the list. Writing draw_again to status_drawn is how the loop asks for
// a new status even when the status byte is the same.
constexpr uint32_t place_size = 12;
constexpr uint32_t layered = 0xBA;
constexpr uint16_t layer = 8;
constexpr uint32_t bright = 0xFFFFFF00;
constexpr uint32_t dim = 0xFFA3A300;
constexpr uint32_t picker_legend = 7;
// The port numbers stand under the ports.
constexpr float number_drop = 30.0f;

constexpr float status_x = 256.0f;
constexpr float status_y = 192.0f;
constexpr float status_z = 10.0f;

// Frame: the outgoing stack words, the player, the port shown, the last
// direction, the button, the cursor, the four port texts and a loop index.
constexpr uint32_t frame_size = 0x50;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_port = 0x24;
constexpr uint32_t frame_direction = 0x28;
constexpr uint32_t frame_button = 0x2C;
constexpr uint32_t frame_cursor = 0x30;
// One text handle per port, at 0x34, 0x38, 0x3C and 0x40; the loop index follows at 0x44, so a
// fifth entry would overwrite it.
constexpr uint32_t frame_texts = 0x34; // four words
constexpr uint32_t frame_index = 0x44;
constexpr uint32_t frame_leaving = 0x48;

// Each port has three floats, x, y and z, as fields 0 to 2: port 2's y is 12 * 2 + 4 * 1 = 28
// bytes into the table.
float place(uint8_t* rdram, uint32_t port, uint32_t field) {
    return read_float(rdram, port_places + place_size * port + 4 * field);
}

// Needed twice, since the note list starts the same banner with its own legend number, 8, and the
// picker has to bring 7 back afterwards.
void set_legend_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, banner_name, banner_id, legend_entry, {picker_legend, 0, 0, 0});
}

// Each port has its own cursor image as well as its own place, which is why a move deletes the
// sprite and makes another instead of shifting it.
void set_cursor_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t port = frame_word(rdram, ctx, frame_port);
    set_sprite_arguments(rdram, ctx, word(rdram, cursor_images + 4 * port), place(rdram, port, 0),
                         place(rdram, port, 1), place(rdram, port, 2), image_owner);
}

// A sprite handle of 0 means none was made, and the halfword would then be written near address 0.
void layer_sprite(uint8_t* rdram, uint32_t sprite) {
    if (sprite != 0)
        half(rdram, sprite + layered) = layer;
}

// Sets all four texts each time, so the port just left turns dim without its number being
// remembered.
void recolour_ports(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t port = 0; port <= last_port; ++port)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_texts + 4 * port),
                  port == frame_word(rdram, ctx, frame_port) ? bright : dim);
}

// A change of direction moves the port within 0..3; v0 whether it moved.
bool moved(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
    // Both a press and a release are stored, but only a new port returns true. Holding right from
    // port 0 stops at port 1 until the direction changes again, and left on port 0 gives false.
    if (direction == frame_word(rdram, ctx, frame_direction))
        return false;
    frame_word(rdram, ctx, frame_direction) = direction;
    const uint32_t port = frame_word(rdram, ctx, frame_port);
    frame_word(rdram, ctx, frame_port) = stepped(port, direction, left, right, last_port);
    return frame_word(rdram, ctx, frame_port) != port;
}

} // namespace

extern "C" void ovl_b_func_802FA898(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FA898, 0x802FA898) {
        {
            const uint32_t player = bounded(word(rdram, low(ctx->r4)), last_port + 1);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = player;
            frame_word(rdram, ctx, frame_port) = 0;
            frame_word(rdram, ctx, frame_leaving) = 0;
            // Set before the first QUARN_CALL, because the shell tests the flags after one tick
            // and would take the screen down if they were still 0.
            word(rdram, screen_flags) |= picker_running;
        }
        set_legend_arguments(rdram, ctx);
        QUARN_CALL(legend, func_802740D4);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) <= last_port;
             frame_word(rdram, ctx, frame_index) += 1) {
            {
                // The index is read from the frame again after each call; the local copies live
                // only inside their blocks.
                const uint32_t port = frame_word(rdram, ctx, frame_index);
                set_sprite_arguments(rdram, ctx, word(rdram, port_images + 4 * port), place(rdram, port, 0),
                                     place(rdram, port, 1), place(rdram, port, 2), image_owner);
            }
            QUARN_CALL(port_image, func_8027785C);
            {
                const uint32_t port = frame_word(rdram, ctx, frame_index);
                // The number is placed with whole coordinates: 30 is subtracted from y as a float
                // and the result is then truncated, while z stays a float.
                set_text(rdram, ctx, line_font, port_text_owner, truncate_to_word(place(rdram, port, 0)),
                         truncate_to_word(place(rdram, port, 1) - number_drop), place(rdram, port, 2));
                set_arguments(ctx, short_number_format, port + 1);
            }
            QUARN_CALL(port_number, func_8027A374);
            // Kept for recolour_ports, which needs the handles of all four texts; they are
            // complete only after this loop.
            frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        set_cursor_arguments(rdram, ctx);
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        layer_sprite(rdram, frame_word(rdram, ctx, frame_cursor));
        recolour_ports(rdram, ctx);
        // Takes the direction already held as the starting point, so the press that led here does
        // not move the port.
        frame_word(rdram, ctx, frame_direction) =
            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));

        while (frame_word(rdram, ctx, frame_leaving) == 0) {
            if (moved(rdram, ctx)) {
                // The new port may have the same status byte as the old one, two ports without a
                // controller for instance; the status routine would then see no change and leave
                // the old port's texts standing.
                word(rdram, status_drawn) = draw_again;
                set_move_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_cursor));
                QUARN_CALL(drop_cursor, func_80277DE0);
                set_cursor_arguments(rdram, ctx);
                QUARN_CALL(new_cursor, func_8027785C);
                frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
                layer_sprite(rdram, frame_word(rdram, ctx, frame_cursor));
                recolour_ports(rdram, ctx);
            }
            frame_word(rdram, ctx, frame_button) =
                call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_player));
            if (frame_word(rdram, ctx, frame_button) == back) {
                set_confirm_cue(rdram, ctx);
                QUARN_CALL(back_cue, func_8027BF6C);
                // Skips the status and the sleep below, so nothing more is drawn before the
                // process ends.
                frame_word(rdram, ctx, frame_leaving) = 1;
            } else if (frame_word(rdram, ctx, frame_button) == confirm) {
                QUARN_CALL(reprobe, func_802649D4);
                set_confirm_cue(rdram, ctx);
                QUARN_CALL(confirm_cue, func_8027BF6C);
                word(rdram, confirmed) = draw_again;
                // The list draws its texts under this same owner, so the status goes before the
                // list starts.
                set_arguments(ctx, status_owner, every_bit);
                QUARN_CALL(clear_status, func_8027A010);
                set_process_arguments(rdram, ctx, port_picker_list_name, screen_id, list_entry,
                                      {frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_port), 0, 0});
                QUARN_CALL(note_list, func_802740D4);
                // The list marks itself running when it first runs, before
                // this process wakes from its first tick.
                do {
                    // Sleeps first and tests afterwards, giving the list its chance to set the
                    // bit. Only list_running is tested: picker_running stays set throughout, so
                    // waiting for the whole word to be 0 would not end.
                    set_arguments(ctx, one_tick);
                    QUARN_CALL(list_open, process_sleep);
                } while ((word(rdram, screen_flags) & list_running) != 0);
                set_legend_arguments(rdram, ctx);
                QUARN_CALL(legend_again, func_802740D4);
            }
            if (frame_word(rdram, ctx, frame_leaving) == 0) {
                // Called on each tick and cheap when nothing changed. After a note list it draws
                // in the same pass, because the list left draw_again in status_drawn. The three
                // coordinates travel as float bits in integer registers and the owner goes on the
                // stack.
                set_arguments(ctx, frame_word(rdram, ctx, frame_port), float_bits(status_x), float_bits(status_y),
                              float_bits(status_z));
                set_stack_arguments(rdram, ctx, {status_owner});
                QUARN_CALL(status, ovl_b_func_802FB728);
                set_arguments(ctx, one_tick);
                QUARN_CALL(tick, process_sleep);
            }
        }
        // The bit has been set since the start, so the exclusive or clears it. The list's bit is
        // already clear by now, which brings the word to 0 and ends the shell's wait.
        word(rdram, screen_flags) ^= picker_running;
        close_frame(ctx, frame_size);
    }
}
