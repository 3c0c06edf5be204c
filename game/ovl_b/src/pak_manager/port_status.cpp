// The status of the port the picker shows: redrawn only when that port's
// status byte changed, so the pak is read once per change, not every tick.
#include "pak_manager_code.hpp"

#include <ovl_b/pak_manager_names.hpp>

using namespace ovl_b;
using namespace ovl_b::pak_manager;

namespace {

// Compares the port's status byte with the one last drawn and, when they differ, clears the
// owner's texts and draws the lines for the new state. The picker calls it each tick with the
// port, a place and an owner. The byte last drawn lives in the overlay's data and not in the
// frame, so it lasts from call to call, and the picker and the note list reset it to force a
// redraw. For a Controller Pak it also fills the screen's block, which the note list uses to tell
// whether a note is in use.
constexpr uint32_t other_device_formats[2] = {0x80339324, 0x80339340};
constexpr uint32_t unreadable_formats[2] = {0x803393A4, 0x803393BC};
constexpr uint32_t controller_pak_bit = 0x2;
constexpr uint32_t other_pak_bit = 0x4;
constexpr int32_t line_gap = 35;
constexpr int32_t count_gap = 20;
// Added to count_gap: with the picker's y of 192 the three pak lines stand at 192, 172 and 117.
constexpr int32_t free_gap = 55;

// Frame: the outgoing stack words, the arguments and the status byte.
constexpr uint32_t frame_size = 0x38;
constexpr uint32_t frame_port = 0x20;
// x, y and z are kept as raw float bits, just as they arrive in the registers; place_line turns
// them back into floats.
constexpr uint32_t frame_x = 0x24;
constexpr uint32_t frame_y = 0x28;
constexpr uint32_t frame_z = 0x2C;
constexpr uint32_t frame_owner = 0x30;
constexpr uint32_t frame_status = 0x34;

// The next line's font, owner and place, `drop` below the status's place.
void place_line(uint8_t* rdram, dideve_context* ctx, uint32_t font, int32_t drop) {
    set_text(rdram, ctx, font, frame_word(rdram, ctx, frame_owner),
             truncate_to_word(bits_float(frame_word(rdram, ctx, frame_x))),
             truncate_to_word(bits_float(frame_word(rdram, ctx, frame_y))) - drop,
             bits_float(frame_word(rdram, ctx, frame_z)));
}

} // namespace

extern "C" void ovl_b_func_802FB728(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FB728, 0x802FB728) {
        {
            const uint32_t port = low(ctx->r4);
            const uint32_t x = low(ctx->r5);
            const uint32_t y = low(ctx->r6);
            const uint32_t z = low(ctx->r7);
            // Read before open_frame, while the stack is still as the caller left it.
            const uint32_t owner = incoming_argument(rdram, ctx, fifth_argument);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_x) = x;
            frame_word(rdram, ctx, frame_y) = y;
            frame_word(rdram, ctx, frame_z) = z;
            frame_word(rdram, ctx, frame_owner) = owner;
            // The mask keeps the value within 0 to 255, so it cannot equal draw_again (0xFFFFFFFF)
            // and that marker forces a redraw for any status.
            frame_word(rdram, ctx, frame_status) = call_with(rdram, ctx, func_80000A40, port) & 0xFF;
        }
        if (frame_word(rdram, ctx, frame_status) != word(rdram, status_drawn)) {
            // Recorded before the pak is read, so a failed read counts as drawn too: it is not
            // repeated each tick, only after the byte changes or draw_again is written.
            word(rdram, status_drawn) = frame_word(rdram, ctx, frame_status);
            set_arguments(ctx, frame_word(rdram, ctx, frame_owner), every_bit);
            QUARN_CALL(clear, func_8027A010);
            // The order decides: 1 and 0 are matched as whole values, then the bits are tested. A
            // status of 6 has both pak bits and is handled as a Controller Pak, as that bit comes
            // first. A value such as 8 matches nothing and leaves the panel cleared.
            if (frame_word(rdram, ctx, frame_status) == 1) {
                place_line(rdram, ctx, title_font, 0);
                set_arguments(ctx, other_device_formats[0]);
                QUARN_CALL(other_device, func_8027A374);
                place_line(rdram, ctx, title_font, line_gap);
                set_arguments(ctx, other_device_formats[1]);
                QUARN_CALL(other_device_more, func_8027A374);
            } else if (frame_word(rdram, ctx, frame_status) == 0) {
                place_line(rdram, ctx, line_font, 0);
                set_arguments(ctx, no_controller_format);
                QUARN_CALL(no_controller, func_8027A374);
            } else if ((frame_word(rdram, ctx, frame_status) & controller_pak_bit) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_port), word(rdram, screen_block));
                QUARN_CALL(read_pak, func_80003AB4);
                if (low(ctx->r2) == 0) {
                    // Must come before the count and free lines. On success the block's first word
                    // is the snapshot's address, and the copy replaces the whole block, that word
                    // included.
                    copy_snapshot(rdram, word(rdram, screen_block));
                    place_line(rdram, ctx, line_font, 0);
                    set_arguments(ctx, pak_format);
                    QUARN_CALL(pak, func_8027A374);
                    place_line(rdram, ctx, line_font, count_gap);
                    set_arguments(ctx, pak_count_format, word(rdram, word(rdram, screen_block) + block_count));
                    QUARN_CALL(count, func_8027A374);
                    place_line(rdram, ctx, line_font, count_gap + free_gap);
                    // The free bytes become pages of 256: 0x7B00 bytes give 123, and 300 bytes
                    // give 1.
                    set_arguments(ctx, pak_free_format, pages(word(rdram, word(rdram, screen_block) + block_free)));
                    QUARN_CALL(free_pages, func_8027A374);
                } else {
                    place_line(rdram, ctx, line_font, 0);
                    set_arguments(ctx, unreadable_formats[0]);
                    QUARN_CALL(unreadable, func_8027A374);
                    place_line(rdram, ctx, line_font, line_gap);
                    set_arguments(ctx, unreadable_formats[1]);
                    QUARN_CALL(unreadable_more, func_8027A374);
                }
            } else if ((frame_word(rdram, ctx, frame_status) & other_pak_bit) != 0) {
                place_line(rdram, ctx, line_font, 0);
                set_arguments(ctx, other_pak_format);
                QUARN_CALL(other_pak, func_8027A374);
            }
        }
        close_frame(ctx, frame_size);
    }
}
