// The ball holder's label: his number and name over him while he holds the
// ball in a live play, for at most 49 ticks.
#include "labels.hpp"

#include <ovl_a/label_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr float label_setting = 2.5f;
constexpr uint32_t glyph_shift = 0x14;
constexpr uint32_t glyph_half_height = 0x16;
constexpr int16_t two_digit_shift = 15;
constexpr int16_t one_digit_shift = 9;
constexpr uint32_t draw_mode = 0xBC;
constexpr uint8_t holder_mode = 5;
constexpr uint32_t draw_colour = 0xD0;
constexpr uint32_t holder_colour = 0xFFFFFF00;
constexpr uint32_t longest = 49;
constexpr float holder_offset = 6.0f;

// The frame: the print's stack argument, the player, his label, the ticks
// left and whether the label was placed yet.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_text = 0x24;
constexpr uint32_t frame_left = 0x28;
constexpr uint32_t frame_placed = 0x2C;

void dress(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t draw = label_record(rdram, ctx, frame_word(rdram, ctx, frame_text));
    const uint32_t glyphs = word(rdram, draw + label::glyph_box);
    const bool two = two_digits(shirt_number(rdram, frame_word(rdram, ctx, frame_record)));
    half(rdram, glyphs + glyph_shift) = static_cast<uint16_t>(two ? two_digit_shift : one_digit_shift);
    half(rdram, glyphs + glyph_half_height) = static_cast<uint16_t>(signed_half(rdram, glyphs + label::height) / 2);
    byte(rdram, draw + draw_mode) = holder_mode;
    word(rdram, draw + draw_colour) = holder_colour;
}

bool still_holding(uint8_t* rdram, uint32_t record) {
    return word(rdram, play_state) == phase_live && is_holder(rdram, record);
}

void follow(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = frame_word(rdram, ctx, frame_record);
    const uint32_t draw = label_record(rdram, ctx, frame_word(rdram, ctx, frame_text));
    const bool reposition = frame_word(rdram, ctx, frame_placed) == 0 ||
                            label_moves(rdram, record, holder_label_speed_threshold, holder_label_camera_threshold);
    place_label(rdram, draw, record, holder_offset / real(rdram, record, player::screen_depth), reposition);
    frame_word(rdram, ctx, frame_placed) = 1;
}

} // namespace

// a0 the address of a word that holds the player's record.
extern "C" void ovl_a_func_803256B4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803256B4, 0x803256B4) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = word(rdram, low(ctx->r4));
        if (!has_name(rdram, frame_word(rdram, ctx, frame_record)))
            return close_frame(ctx, frame_size);
        ctx->f12.fl = label_setting;
        func_80279730(rdram, ctx);
        set_label_print(rdram, ctx, frame_word(rdram, ctx, frame_record));
        QUARN_CALL(label, func_8027A374);
        frame_word(rdram, ctx, frame_text) = low(ctx->r2);
        // A text the printer could not make is no label to follow.
        if (frame_word(rdram, ctx, frame_text) == 0 ||
            label_record(rdram, ctx, frame_word(rdram, ctx, frame_text)) == 0)
            return close_frame(ctx, frame_size);
        dress(rdram, ctx);
        frame_word(rdram, ctx, frame_left) = longest;
        frame_word(rdram, ctx, frame_placed) = 0;
        while (frame_word(rdram, ctx, frame_left) != 0 && still_holding(rdram, frame_word(rdram, ctx, frame_record))) {
            frame_word(rdram, ctx, frame_left) -= 1;
            follow(rdram, ctx);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        call_with(rdram, ctx, func_80279EB0, frame_word(rdram, ctx, frame_text));
        close_frame(ctx, frame_size);
    }
}
