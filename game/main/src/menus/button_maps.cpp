// The toolkit over the controllers' button maps: which buttons produce an
// action, counting and picking buttons of a mask, clearing a map and
// writing an action into it, and a centred row of button pictures.
#include "menu_code.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t buttons = 9;
constexpr int32_t glyph_gap = 3;
constexpr uint32_t current_owner_pictures = 1;

uint32_t mask_word(uint8_t* rdram, uint32_t k) { return word(rdram, boot::button_masks + 4 * k); }

// The map that belongs to index i (the default map for -1).
uint32_t map_of(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    set_arguments(ctx, index);
    func_80000A64(rdram, ctx);
    return low(ctx->r2);
}

// The glyph row's frame.
constexpr uint32_t row_size = 0x68;
constexpr uint32_t row_mask = 0x20;
constexpr uint32_t row_x = 0x24;
constexpr uint32_t row_y = 0x28;
constexpr uint32_t row_z = 0x2C;
constexpr uint32_t row_tag = 0x30;
constexpr uint32_t row_button = 0x34;
constexpr uint32_t row_sum = 0x38;
constexpr uint32_t row_slots = 0x3C; // nine sprites, 0 for an empty slot

int32_t sprite_width(uint8_t* rdram, uint32_t record) { return signed_half(rdram, record + sprite::image_width); }

// Left to right in button order, 3 pixels apart, centred on x.
void centre_row(uint8_t* rdram, dideve_context* ctx) {
    const int32_t half = (as_signed(frame_word(rdram, ctx, row_sum)) - glyph_gap) / 2;
    int32_t cur = truncate_to_word(bits_float(frame_word(rdram, ctx, row_x)) - static_cast<float>(half));
    for (uint32_t k = 0; k < buttons; ++k) {
        const uint32_t record = frame_word(rdram, ctx, row_slots + 4 * k);
        if (record == 0)
            continue;
        write_float(rdram, record + sprite::x, static_cast<float>(cur));
        cur += sprite_width(rdram, record) + glyph_gap;
    }
}

} // namespace

extern "C" {

// a0 controller index, a1 input bits → v0 the buttons whose map word is
// exactly those bits. The glyph rows drawn next show that controller.
void func_80260620(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = low(ctx->r4);
    const uint32_t bits = low(ctx->r5);
    quarn_glyph_owner(as_signed(index));
    set_arguments(ctx, index);
    func_80000D58(rdram, ctx);
    const uint32_t map = map_of(rdram, ctx, low(ctx->r2));
    uint32_t found = 0;
    for (uint32_t k = 0; k < buttons; ++k)
        if (word(rdram, map + 4 * k) == bits)
            found |= mask_word(rdram, k);
    set_result(ctx, found);
}

// a0 controller index: every word of its map to 0.
void func_802605EC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t map = map_of(rdram, ctx, low(ctx->r4));
    for (uint32_t k = 0; k < buttons; ++k)
        word(rdram, map + 4 * k) = 0;
}

// a0 controller index, a1 buttons, a2 input bits: those buttons' map words
// take the bits; the others stay.
void func_80260694(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t chosen = low(ctx->r5);
    const uint32_t bits = low(ctx->r6);
    const uint32_t map = map_of(rdram, ctx, low(ctx->r4));
    for (uint32_t k = 0; k < buttons; ++k)
        if ((mask_word(rdram, k) & chosen) != 0)
            word(rdram, map + 4 * k) = bits;
}

// a0 buttons → v0 how many of the nine they name.
void func_802606F8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t chosen = low(ctx->r4);
    uint32_t count = 0;
    for (uint32_t k = 0; k < buttons; ++k)
        if ((mask_word(rdram, k) & chosen) != 0)
            ++count;
    set_result(ctx, count);
}

// a0 buttons → v0 the mask of the last of them in button order, 0 for none.
void func_80260730(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t chosen = low(ctx->r4);
    uint32_t last = 0;
    for (uint32_t k = 0; k < buttons; ++k)
        if ((mask_word(rdram, k) & chosen) != 0)
            last = mask_word(rdram, k);
    set_result(ctx, last);
}

// a0 buttons, a1 x, a2 y, a3 z (float bits), sp+0x10 tag: the row of their
// pictures, centred on x, in place of the tag's earlier row.
void func_80260768(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80260768, 0x80260768) {
        {
            const uint32_t tag = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t mask = low(ctx->r4);
            const uint32_t x = low(ctx->r5);
            const uint32_t y = low(ctx->r6);
            const uint32_t z = low(ctx->r7);
            open_frame(ctx, row_size);
            frame_word(rdram, ctx, row_mask) = mask;
            frame_word(rdram, ctx, row_x) = x;
            frame_word(rdram, ctx, row_y) = y;
            frame_word(rdram, ctx, row_z) = z;
            frame_word(rdram, ctx, row_tag) = tag;
            frame_word(rdram, ctx, row_sum) = 0;
            for (uint32_t k = 0; k < buttons; ++k)
                frame_word(rdram, ctx, row_slots + 4 * k) = 0;
            set_arguments(ctx, tag, 0xFFFFFFFF);
        }
        QUARN_CALL(delete_row, func_80278088);
        for (frame_word(rdram, ctx, row_button) = 0; frame_word(rdram, ctx, row_button) < buttons;
             ++frame_word(rdram, ctx, row_button)) {
            if ((mask_word(rdram, frame_word(rdram, ctx, row_button)) & frame_word(rdram, ctx, row_mask)) == 0)
                continue;
            {
                const uint32_t picture =
                    quarn_glyph_id(rdram, word(rdram, glyph_pictures + 4 * frame_word(rdram, ctx, row_button)),
                                   current_owner_pictures);
                set_arguments(ctx, picture, frame_word(rdram, ctx, row_x), frame_word(rdram, ctx, row_y),
                              frame_word(rdram, ctx, row_z));
                outgoing_argument(rdram, ctx, fifth_argument) = frame_word(rdram, ctx, row_tag);
            }
            QUARN_CALL(glyph, func_8027785C);
            // A picture that could not be made leaves its slot empty.
            if (low(ctx->r2) != 0) {
                frame_word(rdram, ctx, row_slots + 4 * frame_word(rdram, ctx, row_button)) = low(ctx->r2);
                frame_word(rdram, ctx, row_sum) += static_cast<uint32_t>(sprite_width(rdram, low(ctx->r2)) + glyph_gap);
            }
        }
        centre_row(rdram, ctx);
        close_frame(ctx, row_size);
    }
}
}
