// The name entry: six characters typed on a grid of 32 cells with the
// direction pad and the confirm button, the character under the cursor
// previewed at the insertion point. Cell 30 deletes, cell 31 ends the name,
// which is filled with spaces to its six characters.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

#include <main_segment/flow_screens.hpp>

using namespace ovl_c;

namespace {

constexpr uint32_t initial_buffer_size = 7;
constexpr uint32_t box_height = 190;
constexpr uint32_t grid_image = 0x0A0002E5;

constexpr uint32_t cells = 32;
constexpr uint32_t columns = 4;
constexpr uint32_t delete_cell = 30;
constexpr uint32_t end_cell = 31;
constexpr uint32_t name_length = 6;
constexpr uint8_t deleted_mark = '-';
constexpr uint8_t space = ' ';

// Frame: the calls' argument slots, then the port, the destination, the
// box, the grid image and the cursor, the cursor's cell, the name's length,
// the cancelled and done flags, the last held directions and buttons,
// whether this frame moved the cursor, the buttons it pressed, and the name
// buffer (seven bytes and a terminator of its own).
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_destination = frame_port + 4;
constexpr uint32_t frame_box = frame_port + 8;
constexpr uint32_t frame_grid = frame_port + 12;
constexpr uint32_t frame_cursor = frame_port + 16;
constexpr uint32_t frame_cell = frame_port + 20;
constexpr uint32_t frame_length = frame_port + 24;
constexpr uint32_t frame_cancelled = frame_port + 28;
constexpr uint32_t frame_done = frame_port + 32;
constexpr uint32_t frame_last_held = frame_port + 36;
constexpr uint32_t frame_last_buttons = frame_port + 40;
constexpr uint32_t frame_moved = frame_port + 44;
constexpr uint32_t frame_pressed = frame_port + 48;
constexpr uint32_t frame_buffer = frame_port + 52;
constexpr uint32_t buffer_size = 8;
constexpr uint32_t frame_size = (frame_buffer + buffer_size + 7) & ~7u; // the stack stays 8-byte aligned

uint32_t buffer(dideve_context* ctx) { return low(ctx->r29) + frame_buffer; }
uint8_t character_of(uint8_t* rdram, uint32_t cell) { return byte(rdram, cell_characters + cell); }
uint32_t image_of(uint8_t* rdram, uint32_t cell) { return word(rdram, cell_images + 4 * cell); }

// The cell a change of the held directions moves the cursor to: left and
// right (alone or diagonal) step along the grid, up and down by a row,
// never off it.
uint32_t moved_cell(uint32_t cell, uint32_t directions) {
    const uint32_t v = directions - 1;
    if (v >= 3 && v <= 5)
        return cell > 0 ? cell - 1 : cell;
    if (v >= 7 && v <= 9)
        return cell < cells - 1 ? cell + 1 : cell;
    if (v == 0)
        return cell >= columns ? cell - columns : cell;
    if (v == 1)
        return cell < cells - columns ? cell + columns : cell;
    return cell;
}

// The name so far in the name row.
void set_name_text(uint8_t* rdram, dideve_context* ctx) {
    const Place place = row_place(rdram, 0);
    set_text_at(rdram, ctx, screen::row_font, screen::name_row, place.x, place.y, place.z - 1.0f);
    set_arguments(ctx, screen::plain_format, screen::centred, screen::yellow, buffer(ctx));
}

// Confirm on the cursor's cell.
void type(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
    uint32_t& length = frame_word(rdram, ctx, frame_length);
    if (cell == end_cell) {
        if (length >= 1) {
            fill_bytes(rdram, buffer(ctx) + length, space, name_length - length);
            frame_word(rdram, ctx, frame_done) = 1;
        }
    } else if (cell == delete_cell) {
        byte(rdram, buffer(ctx) + length) = deleted_mark;
        if (length > 0)
            length -= 1;
    } else {
        byte(rdram, buffer(ctx) + length) = character_of(rdram, cell);
        length += 1;
        if (length == name_length)
            frame_word(rdram, ctx, frame_done) = 1;
        else
            byte(rdram, buffer(ctx) + length) = character_of(rdram, cell);
    }
}

} // namespace

// a0 = the controller port, a1 = where the six characters go; v0 = 1 when a
// name was entered, 0 when the player backed out (a1 untouched).
extern "C" void ovl_c_func_802F0498(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F0498, 0x802F0498) {
        {
            const uint32_t port = low(ctx->r4);
            const uint32_t destination = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_destination) = destination;
            frame_word(rdram, ctx, frame_cell) = 0;
            frame_word(rdram, ctx, frame_length) = 0;
            frame_word(rdram, ctx, frame_cancelled) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
            copy_bytes(rdram, buffer(ctx), initial_buffer, initial_buffer_size);
            // The name is printed as a string: it ends inside the buffer
            // whatever the image's seven bytes hold.
            byte(rdram, buffer(ctx) + initial_buffer_size) = 0;
        }
        set_pop_up_panel(rdram, ctx, box_height);
        QUARN_CALL(box, func_80266560);
        frame_word(rdram, ctx, frame_box) = low(ctx->r2);
        set_pop_up_image(rdram, ctx, grid_image, 0.0f, screen::screen_images);
        QUARN_CALL(grid, func_8027785C);
        frame_word(rdram, ctx, frame_grid) = low(ctx->r2);
        {
            const Place box = pop_up_place(rdram);
            main_segment::set_sprite_arguments(
                rdram, ctx, image_of(rdram, 0), static_cast<float>(truncate_to_word(box.x)),
                static_cast<float>(truncate_to_word(box.y)), box.z - 1.0f, screen::pop_up_cursors);
        }
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        byte(rdram, buffer(ctx)) = character_of(rdram, 0);
        set_arguments(ctx, screen::name_row, screen::every);
        QUARN_CALL(old_name_gone, func_8027A010);
        set_name_text(rdram, ctx);
        QUARN_CALL(first_name, func_8027A374);
        frame_word(rdram, ctx, frame_last_held) = held_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_last_buttons) = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
        call_with(rdram, ctx, func_802741B0, 1);

        while (frame_word(rdram, ctx, frame_done) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            {
                const uint32_t held = held_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_moved) = 0;
                if (field_changed(rdram, ctx, frame_last_held, held)) {
                    const uint32_t cell = moved_cell(frame_word(rdram, ctx, frame_cell), held);
                    frame_word(rdram, ctx, frame_moved) = cell != frame_word(rdram, ctx, frame_cell) ? 1 : 0;
                    frame_word(rdram, ctx, frame_cell) = cell;
                }
            }
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                set_move_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
                byte(rdram, buffer(ctx) + frame_word(rdram, ctx, frame_length)) =
                    character_of(rdram, frame_word(rdram, ctx, frame_cell));
                set_arguments(ctx, frame_word(rdram, ctx, frame_cursor),
                              image_of(rdram, frame_word(rdram, ctx, frame_cell)), screen::pop_up_cursors);
                QUARN_CALL(cursor_image, func_8024D6B0);
            }
            {
                const uint32_t buttons = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_pressed) =
                    field_changed(rdram, ctx, frame_last_buttons, buttons) ? buttons : 0;
            }
            if (frame_word(rdram, ctx, frame_pressed) == screen::confirm) {
                type(rdram, ctx);
                set_select_cue(rdram, ctx);
                QUARN_CALL(select_cue, func_8027BF6C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_cursor), screen::pop_up_cursors);
                QUARN_CALL(flash, func_8024F8AC);
            } else if (frame_word(rdram, ctx, frame_pressed) == screen::back) {
                frame_word(rdram, ctx, frame_cancelled) = 1;
                frame_word(rdram, ctx, frame_done) = 1;
            }
            set_arguments(ctx, screen::name_row, screen::every);
            QUARN_CALL(name_gone, func_8027A010);
            set_name_text(rdram, ctx);
            QUARN_CALL(name, func_8027A374);
        }

        if (frame_word(rdram, ctx, frame_cancelled) == 0)
            copy_bytes(rdram, frame_word(rdram, ctx, frame_destination), buffer(ctx), name_length);
        set_arguments(ctx, frame_word(rdram, ctx, frame_cursor));
        QUARN_CALL(cursor_gone, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_grid));
        QUARN_CALL(grid_gone, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_box));
        QUARN_CALL(box_gone, func_80277DE0);
        set_arguments(ctx, screen::name_row, screen::every);
        QUARN_CALL(last_name_gone, func_8027A010);
        set_result(ctx, 1 - frame_word(rdram, ctx, frame_cancelled));
        close_frame(ctx, frame_size);
    }
}
