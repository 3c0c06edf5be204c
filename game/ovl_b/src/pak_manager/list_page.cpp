// One page of a pak's note list: eight numbered notes with their names and
// sizes in pages, the page's arrow and the pak's free pages below.
#include "pak_manager_code.hpp"

#include <ovl_b/pak_manager_names.hpp>

using namespace ovl_b;
using namespace ovl_b::pak_manager;

namespace {

// Indexed by page(), as is arrow_drops, so a page's picture and its drop must stay at the same
// index.
constexpr uint32_t page_arrows[2] = {0x0A00058D, 0x0A000590};
constexpr float arrow_drops[2] = {100.0f, 5.0f};
constexpr float arrow_gap = 320.0f;
constexpr int32_t row_gap = 15;
constexpr int32_t header_rise = 40;
constexpr int32_t name_gap = 0x20;
constexpr int32_t size_gap = 0x118;
constexpr int32_t footer_gap = 0x50;
constexpr int32_t footer_drop = 20;
constexpr uint32_t unreadable_kind = 5;

// Frame: the outgoing stack words, the arguments, the row and the pak's
// information as read.
constexpr uint32_t frame_page = 0x20;
constexpr uint32_t frame_player = 0x24;
constexpr uint32_t frame_port = 0x28;
constexpr uint32_t frame_x = 0x2C;
constexpr uint32_t frame_y = 0x30;
constexpr uint32_t frame_z = 0x34;
constexpr uint32_t frame_owner = 0x38;
constexpr uint32_t frame_row = 0x3C;
// Last in the frame, so frame_size grows with block_size and the words before it keep their
// offsets.
constexpr uint32_t frame_block = 0x40;
constexpr uint32_t frame_size = frame_block + block_size;

// Worked out from r29 at each use, so it is right only between open_frame and close_frame.
uint32_t block(dideve_context* ctx) { return low(ctx->r29) + frame_block; }
// Any page argument but 0 counts as 1, which keeps the two-element arrow tables in range.
uint32_t page(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_page) == 0 ? 0 : 1; }
// The note's index across both pages, from 0: with eight notes a page, row 3 of page 1 is note 11.
uint32_t note(uint8_t* rdram, dideve_context* ctx) {
    return notes_per_page * page(rdram, ctx) + frame_word(rdram, ctx, frame_row);
}
int32_t x(uint8_t* rdram, dideve_context* ctx) { return truncate_to_word(bits_float(frame_word(rdram, ctx, frame_x))); }
// Rows go down the screen as y falls: with y at 200.0, row 3 lies at 200 - 45 = 155.
int32_t row_y(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    return truncate_to_word(bits_float(frame_word(rdram, ctx, frame_y))) - row_gap * static_cast<int32_t>(row);
}

// Sets font, owner and position for the text printed next, so it comes before the arguments of
// each func_8027A374 call.
void place(uint8_t* rdram, dideve_context* ctx, int32_t at_x, int32_t at_y) {
    set_text(rdram, ctx, line_font, frame_word(rdram, ctx, frame_owner), at_x, at_y,
             bits_float(frame_word(rdram, ctx, frame_z)));
}

} // namespace

// a0 is the page, a1 the player, a2 the port and a3 the bits of x as a float; y, z and the texts'
// owner come on the stack. The result is 0 once the page is drawn, or 1 when the pak could not be
// read and the error call returned 0.
extern "C" void ovl_b_func_802FB2B8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FB2B8, 0x802FB2B8) {
        {
            // All seven arguments are taken before open_frame moves the stack pointer, then stored
            // in the frame, where the steps after each QUARN_CALL read them again.
            const uint32_t arguments[4] = {low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7)};
            const uint32_t y = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t z = incoming_argument(rdram, ctx, sixth_argument);
            const uint32_t owner = incoming_argument(rdram, ctx, seventh_argument);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_page) = arguments[0];
            frame_word(rdram, ctx, frame_player) = arguments[1];
            frame_word(rdram, ctx, frame_port) = arguments[2];
            frame_word(rdram, ctx, frame_x) = arguments[3];
            frame_word(rdram, ctx, frame_y) = y;
            frame_word(rdram, ctx, frame_z) = z;
            frame_word(rdram, ctx, frame_owner) = owner;
        }
        // Reads the pak until a read returns 0. A failed read goes to func_80268F38 with its error
        // code, and any result but 0 from there leads to another read.
        for (;;) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_port), block(ctx));
            QUARN_CALL(read_pak, func_80003AB4);
            if (low(ctx->r2) == 0) {
                copy_snapshot(rdram, block(ctx));
                break;
            }
            set_error_arguments(rdram, ctx, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_port),
                                low(ctx->r2), unreadable_kind);
            QUARN_CALL(unreadable, func_80268F38);
            if (low(ctx->r2) == 0) {
                // Nothing has been printed yet, so giving up only has to close the frame.
                close_frame(ctx, frame_size);
                set_result(ctx, 1);
                return;
            }
        }

        place(rdram, ctx, x(rdram, ctx), row_y(rdram, ctx, 0) + header_rise);
        set_arguments(ctx, header_format);
        QUARN_CALL(header, func_8027A374);
        place(rdram, ctx, x(rdram, ctx) + size_gap, row_y(rdram, ctx, 0) + header_rise);
        set_arguments(ctx, page_format, page(rdram, ctx) + 1);
        QUARN_CALL(page_number, func_8027A374);
        // The arrow stands 320 right of x, and 100 below y on page 0 but 5 below it on page 1.
        set_sprite_arguments(rdram, ctx, page_arrows[page(rdram, ctx)],
                             bits_float(frame_word(rdram, ctx, frame_x)) + arrow_gap,
                             bits_float(frame_word(rdram, ctx, frame_y)) - arrow_drops[page(rdram, ctx)],
                             bits_float(frame_word(rdram, ctx, frame_z)), arrow_owner);
        QUARN_CALL(arrow, func_8027785C);
        // Runs only after a good read, so a failed one leaves the block that screen_block points
        // to as it was.
        copy_bytes(rdram, word(rdram, screen_block), block(ctx), block_size);

        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < notes_per_page;
             frame_word(rdram, ctx, frame_row) += 1) {
            place(rdram, ctx, x(rdram, ctx), row_y(rdram, ctx, frame_word(rdram, ctx, frame_row)));
            // Numbers shown start at 1, and the format changes at 10: on page 1, row 0 prints 9 in
            // the short format and row 1 prints 10 in the other.
            set_arguments(ctx, note(rdram, ctx) + 1 < 10 ? short_number_format : list_page_number_format,
                          note(rdram, ctx) + 1);
            QUARN_CALL(number, func_8027A374);
            place(rdram, ctx, x(rdram, ctx) + name_gap, row_y(rdram, ctx, frame_word(rdram, ctx, frame_row)));
            if (note_used(rdram, block(ctx), note(rdram, ctx)))
                set_arguments(ctx, note_name_format, note_entry(block(ctx), note(rdram, ctx)) + note_name);
            else
                set_arguments(ctx, free_entry_format);
            QUARN_CALL(name, func_8027A374);
            place(rdram, ctx, x(rdram, ctx) + size_gap, row_y(rdram, ctx, frame_word(rdram, ctx, frame_row)));
            // The size comes from the note's entry whether or not the note is used, so a free row
            // prints one too.
            set_arguments(ctx, list_page_number_format,
                          pages(word(rdram, note_entry(block(ctx), note(rdram, ctx)) + note_bytes)));
            QUARN_CALL(size, func_8027A374);
        }

        // Measured from the last row: 15 * 7 + 20 puts the footer 125 below y.
        place(rdram, ctx, x(rdram, ctx) + footer_gap, row_y(rdram, ctx, notes_per_page - 1) - footer_drop);
        set_arguments(ctx, free_pages_format, pages(word(rdram, block(ctx) + block_free)));
        QUARN_CALL(free_pages, func_8027A374);
        close_frame(ctx, frame_size);
        set_result(ctx, 0);
    }
}
