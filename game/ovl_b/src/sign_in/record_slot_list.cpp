// The list of a Controller Pak record file's sixteen slots, two pages of
// eight, on which a player picks where a record goes: an empty slot is
// taken at once, one that holds a record only after the player agrees to
// write over it.
#include "sign_in_code.hpp"

#include <ovl_b/sign_in_names.hpp>

using namespace ovl_b;
using namespace ovl_b::sign_in;

namespace {

constexpr int32_t heading_rise = 15;
// Heights count upwards from the list's y. With y at 280 the heading prints at 295, the subheading
// at 280, the first row at 232 and the last at 280 - 48 - 7 * 15 = 127.
constexpr int32_t first_row_drop = 48;
constexpr int32_t row_spacing = 15;
// Eight rows on two pages cover slots 0 to 15. frame_rows reserves one word a row, so more rows
// would run into frame_name behind it.
constexpr uint32_t rows = 8;
constexpr uint32_t pages = 2;

constexpr uint32_t pointer_image = 0x0A00058F;
constexpr uint32_t pointer_owner = 5;
constexpr float pointer_left = 60.0f;
constexpr float pointer_drop = 50.0f;
constexpr uint32_t arrow_owner = 0;
constexpr uint32_t down_arrow = 0x0A00058D;
constexpr float down_arrow_drop = 165.0f;
constexpr uint32_t up_arrow = 0x0A000590;
constexpr float up_arrow_drop = 40.0f;

constexpr uint32_t overwrite_question = 8;
constexpr float question_drop = 80.0f;
constexpr float question_scale = 10.0f;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t name_size = entry::name_size;

// Frame: the outgoing stack words, the list's place and state, the row
// texts and the name of the row being printed (six bytes and a zero).
constexpr uint32_t frame_size = 0x80;
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_x = 0x24;
constexpr uint32_t frame_y = 0x28;
constexpr uint32_t frame_z = 0x2C;
constexpr uint32_t frame_file = 0x30;
constexpr uint32_t frame_page = 0x34;
constexpr uint32_t frame_row = 0x38;
constexpr uint32_t frame_direction = 0x3C;
constexpr uint32_t frame_pointer = 0x40;
constexpr uint32_t frame_arrow = 0x44;
constexpr uint32_t frame_index = 0x48;
constexpr uint32_t frame_chosen = 0x4C;
constexpr uint32_t frame_turned = 0x50;
constexpr uint32_t frame_rows = 0x54; // eight words
constexpr uint32_t frame_name = 0x74; // eight bytes

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
// Slot numbers run on across the pages: row 3 of the second page is 8 * 1 + 3 = slot 11.
uint32_t slot_of(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    return rows * frame_word(rdram, ctx, frame_page) + row;
}
uint32_t record_of(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    return frame_word(rdram, ctx, frame_file) + main_segment::player_record::size * slot;
}
// A record begins with its name, and a zero first byte marks the slot as empty; no other byte is
// looked at.
bool holds_record(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    return byte(rdram, record_of(rdram, ctx, slot)) != 0;
}

// x and y are cut to whole numbers before the rise is added, while the depth stays a float. The
// list's texts all go to the port's panel_texts owner, which lets them be hidden and removed
// together.
void set_list_text(uint8_t* rdram, dideve_context* ctx, int32_t rise) {
    set_text(rdram, ctx, screen_font, panel_texts(rdram, port(rdram, ctx)),
             truncate_to_word(bits_float(frame_word(rdram, ctx, frame_x))),
             truncate_to_word(bits_float(frame_word(rdram, ctx, frame_y))) + rise,
             bits_float(frame_word(rdram, ctx, frame_z)));
}

// Row `row` of the page: its slot's name, or the empty slot's text.
void set_row_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    set_list_text(rdram, ctx, -first_row_drop - row_spacing * static_cast<int32_t>(row));
    const uint32_t colour = row == frame_word(rdram, ctx, frame_row) ? bright : dim;
    const uint32_t slot = slot_of(rdram, ctx, row);
    if (!holds_record(rdram, ctx, slot)) {
        set_arguments(ctx, empty_format, text_layout, colour);
        return;
    }
    // In the record the PIN follows the six name bytes with no zero between them, so printing
    // straight from the record would run on into the PIN. The copy in the frame gets its own
    // ending zero.
    const uint32_t name = low(ctx->r29) + frame_name;
    copy_bytes(rdram, name, record_of(rdram, ctx, slot), name_size);
    byte(rdram, name + name_size) = 0;
    set_arguments(ctx, string_line_format, text_layout, colour, name);
}

float pointer_y(uint8_t* rdram, dideve_context* ctx) {
    return bits_float(frame_word(rdram, ctx, frame_y)) - pointer_drop -
           static_cast<float>(row_spacing) * static_cast<float>(frame_word(rdram, ctx, frame_row));
}

void set_arrow_arguments(uint8_t* rdram, dideve_context* ctx) {
    // The page decides both the picture and the height: the first page has a down arrow at y -
    // 165, below its last row, the second an up arrow at y - 40, above its first.
    const bool first_page = frame_word(rdram, ctx, frame_page) == 0;
    set_sprite_arguments(rdram, ctx, first_page ? down_arrow : up_arrow, bits_float(frame_word(rdram, ctx, frame_x)),
                         bits_float(frame_word(rdram, ctx, frame_y)) - (first_page ? down_arrow_drop : up_arrow_drop),
                         bits_float(frame_word(rdram, ctx, frame_z)), arrow_owner);
}

// The rows recoloured for the current one, and the pointer beside it.
void show_row(uint8_t* rdram, dideve_context* ctx) {
    // Every row is recoloured, so the row left behind needs no remembering; only colours change
    // and the texts stay in place.
    for (uint32_t row = 0; row < rows; ++row)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_rows + 4 * row),
                  row == frame_word(rdram, ctx, frame_row) ? bright : dim);
    // A zero handle means there is no sprite to move; without the test the write would land near
    // address zero.
    if (frame_word(rdram, ctx, frame_pointer) != 0)
        write_float(rdram, frame_word(rdram, ctx, frame_pointer) + sprite::y, pointer_y(rdram, ctx));
}

// A new direction moves the row, turning the page between the first page's
// last row and the second page's first; whether the page turned.
bool moved(uint8_t* rdram, dideve_context* ctx, uint32_t direction) {
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    const uint32_t page = frame_word(rdram, ctx, frame_page);
    if (direction == up) {
        // Slot 0 is the top end: with row and page both 0 neither branch runs. From slot 8 (page
        // 1, row 0) up leads to page 0, row 7, which is slot 7; down takes the same step back, and
        // stops at slot 15.
        if (row > 0) {
            frame_word(rdram, ctx, frame_row) = row - 1;
        } else if (page > 0) {
            frame_word(rdram, ctx, frame_page) = page - 1;
            frame_word(rdram, ctx, frame_row) = rows - 1;
        }
    } else if (direction == down) {
        if (row + 1 < rows) {
            frame_word(rdram, ctx, frame_row) = row + 1;
        } else if (page + 1 < pages) {
            frame_word(rdram, ctx, frame_page) = page + 1;
            frame_word(rdram, ctx, frame_row) = 0;
        }
    }
    // `page` still holds the value from before the move, so a move within a page gives false, as
    // does being stopped at either end.
    return frame_word(rdram, ctx, frame_page) != page;
}

void set_visible(uint8_t* rdram, dideve_context* ctx, bool visible) {
    // The sprites and texts stay in existence while hidden, so the list comes back without being
    // built again. Sprites go one by one through their handles, skipping a zero one, the texts all
    // at once by owner.
    for (uint32_t sprite : {frame_word(rdram, ctx, frame_pointer), frame_word(rdram, ctx, frame_arrow)})
        if (sprite != 0)
            call_with(rdram, ctx, visible ? func_802788A0 : func_802787A8, sprite);
    call_with(rdram, ctx, visible ? func_8027A8CC : func_8027A884, panel_texts(rdram, port(rdram, ctx)), every_bit);
}

} // namespace

// a0 = the port, a1 = the Controller Pak, a2 and a3 = x and y (float bits),
// then on the stack the depth (float bits) and the record file's buffer,
// which the list reads again. v0 = the chosen slot, 0-15.
extern "C" void ovl_b_func_802F77E0(uint8_t* rdram, dideve_context* ctx) {
    // What must outlast a QUARN_CALL is held in frame words, loop counters included; plain locals
    // sit in inner blocks that end before the next such call. New state should follow this.
    QUARN_RESUMABLE(ovl_b_func_802F77E0, 0x802F77E0) {
        {
            const uint32_t p = bounded(low(ctx->r4), ports);
            const uint32_t pak = bounded(low(ctx->r5), ports);
            const uint32_t x = low(ctx->r6), y = low(ctx->r7);
            // The fifth and sixth arguments lie on the caller's stack, so they are fetched before
            // open_frame moves the stack pointer.
            const uint32_t z = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t file = incoming_argument(rdram, ctx, sixth_argument);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = p;
            frame_word(rdram, ctx, frame_x) = x;
            frame_word(rdram, ctx, frame_y) = y;
            frame_word(rdram, ctx, frame_z) = z;
            frame_word(rdram, ctx, frame_file) = file;
            frame_word(rdram, ctx, frame_page) = 0;
            frame_word(rdram, ctx, frame_row) = 0;
            frame_word(rdram, ctx, frame_chosen) = 0;
            set_arguments(ctx, pak, file);
        }
        // What the slots hold now; a failed read leaves the buffer as the
        // operation read it.
        QUARN_CALL(read, func_802646B0);

        set_list_text(rdram, ctx, heading_rise);
        set_arguments(ctx, record_slot_list_heading, text_layout, bright);
        QUARN_CALL(heading, func_8027A374);
        set_list_text(rdram, ctx, 0);
        set_arguments(ctx, subheading, text_layout, bright);
        QUARN_CALL(subheading, func_8027A374);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
             frame_word(rdram, ctx, frame_index) += 1) {
            set_row_arguments(rdram, ctx, frame_word(rdram, ctx, frame_index));
            QUARN_CALL(row, func_8027A374);
            frame_word(rdram, ctx, frame_rows + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        set_sprite_arguments(rdram, ctx, pointer_image, bits_float(frame_word(rdram, ctx, frame_x)) - pointer_left,
                             pointer_y(rdram, ctx), bits_float(frame_word(rdram, ctx, frame_z)), pointer_owner);
        QUARN_CALL(pointer, func_8027785C);
        frame_word(rdram, ctx, frame_pointer) = low(ctx->r2);
        set_arrow_arguments(rdram, ctx);
        QUARN_CALL(arrow, func_8027785C);
        frame_word(rdram, ctx, frame_arrow) = low(ctx->r2);
        // The direction already held on entry counts as old, so one still pushed from the screen
        // before does not move the pointer on the first pass.
        frame_word(rdram, ctx, frame_direction) = call_with(rdram, ctx, func_8024D5E0, port(rdram, ctx));

        for (;;) {
            {
                const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, port(rdram, ctx));
                frame_word(rdram, ctx, frame_turned) = 0;
                // Only a change of direction acts. Holding down for many ticks moves one row;
                // letting go and pushing down again moves the next.
                if (direction != frame_word(rdram, ctx, frame_direction)) {
                    frame_word(rdram, ctx, frame_direction) = direction;
                    frame_word(rdram, ctx, frame_turned) = moved(rdram, ctx, direction) ? 1 : 0;
                    show_row(rdram, ctx);
                }
            }
            if (frame_word(rdram, ctx, frame_turned) != 0) {
                // Each row's old text is removed before its replacement is printed, and the new
                // handle overwrites the old in frame_rows, so that later recolouring reaches the
                // texts on screen.
                for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
                     frame_word(rdram, ctx, frame_index) += 1) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_rows + 4 * frame_word(rdram, ctx, frame_index)));
                    QUARN_CALL(row_gone, func_80279EB0);
                    set_row_arguments(rdram, ctx, frame_word(rdram, ctx, frame_index));
                    QUARN_CALL(page_row, func_8027A374);
                    frame_word(rdram, ctx, frame_rows + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
                }
                set_arguments(ctx, frame_word(rdram, ctx, frame_arrow));
                QUARN_CALL(arrow_gone, func_80277DE0);
                set_arrow_arguments(rdram, ctx);
                QUARN_CALL(page_arrow, func_8027785C);
                frame_word(rdram, ctx, frame_arrow) = low(ctx->r2);
            }
            if (call_with(rdram, ctx, func_8024D548, port(rdram, ctx)) == confirm) {
                frame_word(rdram, ctx, frame_chosen) = slot_of(rdram, ctx, frame_word(rdram, ctx, frame_row));
                if (!holds_record(rdram, ctx, frame_word(rdram, ctx, frame_chosen)))
                    break;
                // The question is placed at y - 80, within the height of the rows, so the list is
                // hidden first.
                set_visible(rdram, ctx, false);
                set_arguments(ctx, overwrite_question, port(rdram, ctx), frame_word(rdram, ctx, frame_x),
                              float_bits(bits_float(frame_word(rdram, ctx, frame_y)) - question_drop));
                set_stack_arguments(rdram, ctx, {float_bits(question_scale)});
                QUARN_CALL(overwrite, func_80264A20);
                // A zero answer brings the list back on the same page and row.
                if (low(ctx->r2) != 0)
                    break;
                set_visible(rdram, ctx, true);
            }
            // A pass that does not leave the loop sleeps a tick, also after a declined question;
            // without this the waiting loop would keep control from the other processes.
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
        }

        set_arguments(ctx, panel_texts(rdram, port(rdram, ctx)), every_bit);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, frame_word(rdram, ctx, frame_pointer));
        QUARN_CALL(pointer_gone, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_arrow));
        QUARN_CALL(arrow_gone_at_end, func_80277DE0);
        // The result is read from the frame, so it has to be set before close_frame gives the
        // frame back.
        set_result(ctx, frame_word(rdram, ctx, frame_chosen));
        close_frame(ctx, frame_size);
    }
}
