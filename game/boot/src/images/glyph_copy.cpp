// Copying one glyph of a font's sheet into a sprite's 8-bit image, for text
// the game composes on the CPU.
#include "../boot_code.hpp"
#include "image_layout.hpp"
#include "../library_code.hpp"

using namespace boot;

namespace {

// Font record and its glyph metrics.
constexpr uint32_t font_sheet = 0x10;
constexpr uint32_t font_metrics = 0x14;
constexpr uint32_t metrics_height = 0x0C;
constexpr uint32_t metrics_spacing = 0x14;
constexpr uint32_t metrics_pitch = 0x24;
constexpr uint32_t metrics_widths = 0x28; // a byte per character code

constexpr uint32_t sprite_image = 0x0C;

// An 8-bit image: its texels and size in bytes.
struct Bytes {
    uint32_t texels;
    int64_t width;
    int64_t size;

    bool holds(int64_t index) const { return index >= 0 && index < size; }
};

Bytes bytes_of(uint8_t* rdram, uint32_t image_record) {
    const auto width = static_cast<int32_t>(word(rdram, image_record + image::record_width));
    const auto height = static_cast<int32_t>(word(rdram, image_record + image::record_height));
    return {word(rdram, image_record + image::record_texels), width, int64_t{width} * height};
}

} // namespace

// a0 destination sprite, a1 dx, a2 dy, a3 font, sp+0x10 character code →
// v0 the advance: the font's spacing plus the glyph's width. The glyph's
// cells run along the sheet and wrap to the next band of glyph-height rows;
// each of its rows is the glyph's width plus one byte.
extern "C" void func_80012E8C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t destination = word(rdram, low(ctx->r4) + sprite_image);
    const auto dx = static_cast<int32_t>(low(ctx->r5));
    const auto dy = static_cast<int32_t>(low(ctx->r6));
    const uint32_t font = low(ctx->r7);
    const uint32_t character = incoming_argument(rdram, ctx, fifth_argument);
    const uint32_t metrics = word(rdram, font + font_metrics);
    const uint32_t glyph_width = byte(rdram, metrics + metrics_widths + character);
    const uint32_t advance = word(rdram, metrics + metrics_spacing) + glyph_width;
    const uint32_t sheet_record = word(rdram, font + font_sheet);
    if (sheet_record == 0) {
        print_debug(rdram, ctx, message_glyph_sheet);
        set_result(ctx, advance);
        return;
    }
    const Bytes sheet = bytes_of(rdram, sheet_record);
    const Bytes target = bytes_of(rdram, destination);
    const auto glyph_height = static_cast<int32_t>(word(rdram, metrics + metrics_height));
    const uint32_t position = word(rdram, metrics + metrics_pitch) * character;
    const auto sheet_width = static_cast<uint32_t>(sheet.width);
    int64_t column = position;
    int64_t first_row = 0;
    if (position >= sheet_width && sheet_width != 0) {
        column = position % sheet_width;
        first_row = int64_t{position / sheet_width} * glyph_height;
    }
    // The console copies without clipping; bytes that would come from
    // outside the sheet or land outside the destination are left out, so a
    // font's metrics cannot carry a copy past either image.
    for (int64_t row = 0; row < glyph_height; ++row) {
        for (int64_t i = 0; i <= glyph_width; ++i) {
            const int64_t from = (first_row + row) * sheet.width + column + i;
            const int64_t to = (dy + row) * target.width + dx + i;
            if (sheet.holds(from) && target.holds(to))
                byte(rdram, target.texels + static_cast<uint32_t>(to)) =
                    byte(rdram, sheet.texels + static_cast<uint32_t>(from));
        }
    }
    set_result(ctx, advance);
}
