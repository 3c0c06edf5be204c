// Pasting one image into another on the CPU: per source texel inside the
// block's clipped rectangle, an opaque copy, a coverage blend or a tint blend
// into an RGBA16 destination (and its 4-bit mask), and the CI4 paste that
// remaps palette indices. One routine per pair of formats, as the game
// calls them.
#include "blit_layout.hpp"
#include "image_layout.hpp"
#include "../library_code.hpp"

using namespace boot;
using blit::Destination;
using blit::Rule;
using blit::Source;

namespace {

constexpr uint32_t sprite_colour = 0xD0;
constexpr uint32_t full_coverage = 15;

struct Block {
    uint32_t source_record;
    uint32_t source_palette;
    uint32_t destination_palette;
    uint32_t source_mask;
    uint32_t destination_mask;
    uint32_t destination_texels;
    uint32_t source_texels;
    int32_t destination_width;
    int32_t source_width;
    int32_t x;
    int32_t y;
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

Block read_block(uint8_t* rdram, uint32_t block) {
    const auto at = [&](uint32_t offset) { return word(rdram, block + offset); };
    const auto signed_at = [&](uint32_t offset) { return static_cast<int32_t>(at(offset)); };
    return {at(blit::source_record),        at(blit::source_palette),           at(blit::destination_palette),
            at(blit::source_mask),          at(blit::destination_mask),         at(blit::destination_texels),
            at(blit::source_texels),        signed_at(blit::destination_width), signed_at(blit::source_width),
            signed_at(blit::destination_x), signed_at(blit::destination_y),     signed_at(blit::source_left),
            signed_at(blit::source_right),  signed_at(blit::source_top),        signed_at(blit::source_bottom)};
}

uint32_t add(uint32_t address, int32_t offset) { return address + static_cast<uint32_t>(offset); }
uint32_t add_texels16(uint32_t address, int32_t index) { return address + 2 * static_cast<uint32_t>(index); }

// 4-bit data: the high nibble for even columns.
uint32_t read_nibble(uint8_t* rdram, uint32_t address, bool high) {
    const uint8_t value = byte(rdram, address);
    return high ? value >> 4 : value & 15u;
}

// Source row `row` of 4-bit texels starts at byte (row·width) div 2; a
// source mask row is width rounded up to even nibbles.
uint32_t nibble_texel(uint8_t* rdram, uint32_t base, int32_t width, int32_t row, int32_t column) {
    return read_nibble(rdram, add(base, wrapping_multiply(row, width) / 2 + column / 2), (column & 1) == 0);
}

uint32_t mask_nibble(uint8_t* rdram, uint32_t mask, int32_t width, int32_t row, int32_t column) {
    return nibble_texel(rdram, mask, wrapping_add(width, width & 1), row, column);
}

uint16_t palette_colour(uint8_t* rdram, uint32_t palette, uint32_t index) { return half(rdram, palette + 2 * index); }

// A destination row of 4-bit data, written nibble by nibble from the
// paste's first column on: the nibble is chosen by the parity of the
// destination x plus the source column, and the byte advances after each low
// nibble. A source rectangle that starts on an odd column would carry the
// row's last nibble one byte past the row's end; that nibble is dropped, so
// no paste writes outside its destination.
class NibbleRow {
public:
    NibbleRow(uint8_t* rdram, uint32_t start, uint32_t last) : rdram_(rdram), at_(start), last_(last) {}
    uint32_t read(bool high) const { return at_ <= last_ ? read_nibble(rdram_, at_, high) : 0; }
    void write(uint32_t value, bool high) {
        if (at_ > last_)
            return;
        uint8_t& target = byte(rdram_, at_);
        target = static_cast<uint8_t>(high ? (target & 0x0F) | (value << 4) : (target & 0xF0) | (value & 15u));
    }
    void next(bool high) {
        if (!high)
            at_ += 1;
    }

private:
    uint8_t* rdram_;
    uint32_t at_;
    uint32_t last_;
};

// The destination's mask row y: (width + 1) div 2 bytes a row.
NibbleRow mask_row(uint8_t* rdram, const Block& b, int32_t row) {
    const int32_t row_bytes = wrapping_add(b.destination_width, 1) / 2;
    const uint32_t start = add(b.destination_mask, wrapping_multiply(row, row_bytes));
    return {rdram, add(start, b.x / 2), add(start, row_bytes - 1)};
}

// The destination's CI4 row y starts at byte (y·width) div 2.
NibbleRow ci4_row(uint8_t* rdram, const Block& b, int32_t row) {
    const uint32_t start = add(b.destination_texels, wrapping_multiply(row, b.destination_width) / 2);
    return {rdram, add(start, b.x / 2), add(start, (b.destination_width - 1) / 2)};
}

// Each 5-bit channel: (source·weight + destination·(15 - coverage)) div 15;
// the result is opaque.
uint16_t blend(uint16_t source, uint16_t destination, uint32_t weight, uint32_t coverage) {
    uint32_t result = 1;
    for (uint32_t shift : {11u, 6u, 1u}) {
        const uint32_t s = (source >> shift) & 31u;
        const uint32_t d = (destination >> shift) & 31u;
        result |= (((s * weight + d * (full_coverage - coverage)) / full_coverage) & 31u) << shift;
    }
    return static_cast<uint16_t>(result);
}

uint32_t updated_mask(uint32_t coverage, uint32_t mask) {
    if (coverage == full_coverage)
        return full_coverage;
    return mask >= 2 ? (coverage + mask) / 2 : coverage;
}

struct Sample {
    uint16_t colour = 0;
    uint32_t coverage = 0;
    uint32_t intensity = 0;
};

Sample sample(uint8_t* rdram, const Block& b, Source source, Rule rule, int32_t row, int32_t column) {
    Sample s;
    switch (source) {
    case Source::texel16:
        s.colour =
            half(rdram, add_texels16(b.source_texels, wrapping_add(wrapping_multiply(row, b.source_width), column)));
        break;
    case Source::ci8:
        s.colour = palette_colour(
            rdram, b.source_palette,
            byte(rdram, add(b.source_texels, wrapping_add(wrapping_multiply(row, b.source_width), column))));
        break;
    case Source::ci4:
        s.colour =
            palette_colour(rdram, b.source_palette, nibble_texel(rdram, b.source_texels, b.source_width, row, column));
        break;
    case Source::i4:
        s.coverage = nibble_texel(rdram, b.source_texels, b.source_width, row, column);
        s.intensity = s.coverage;
        break;
    case Source::ia8: {
        // IA8 sources are read a byte a texel from (row·width) div 2.
        const uint8_t texel =
            byte(rdram, add(b.source_texels, wrapping_add(wrapping_multiply(row, b.source_width) / 2, column)));
        s.intensity = texel >> 4u;
        s.coverage = texel & 15u;
        break;
    }
    }
    if (rule == Rule::coverage)
        s.coverage = mask_nibble(rdram, b.source_mask, b.source_width, row, column);
    return s;
}

} // namespace

void blit::paste(uint8_t* rdram, uint32_t block, Source source, Rule rule, Destination destination) {
    const Block b = read_block(rdram, block);
    const auto tint = rule == Rule::tint ? static_cast<uint16_t>(word(rdram, b.source_record + sprite_colour)) : 0;
    const bool masked = destination == Destination::rgba16_masked;
    for (int32_t row = b.top, target_row = b.y; row < b.bottom; ++row, ++target_row) {
        NibbleRow mask = mask_row(rdram, b, target_row);
        const int32_t target_row_start = wrapping_multiply(target_row, b.destination_width);
        for (int32_t column = b.left; column < b.right; ++column) {
            const bool high = ((b.x + column) & 1) == 0;
            const Sample s = sample(rdram, b, source, rule, row, column);
            const int32_t target_column = b.x + (column - b.left);
            uint16_t& texel =
                half(rdram, add_texels16(b.destination_texels, wrapping_add(target_row_start, target_column)));
            if (rule == Rule::copy_opaque) {
                if ((s.colour & 1) != 0) {
                    texel = s.colour;
                    if (masked)
                        mask.write(full_coverage, high);
                }
            } else if (s.coverage != 0) {
                texel = blend(rule == Rule::tint ? tint : s.colour, texel,
                              rule == Rule::tint ? s.intensity : s.coverage, s.coverage);
                if (masked)
                    mask.write(updated_mask(s.coverage, mask.read(high)), high);
            }
            mask.next(high);
        }
    }
}

void blit::paste_ci4(uint8_t* rdram, uint32_t block) {
    const Block b = read_block(rdram, block);
    uint8_t remap[16];
    for (uint32_t i = 0; i < 16; ++i)
        remap[i] = byte(rdram, ci4_remap_table + i);
    // Source colours 1-3 take the destination's entries 13-15.
    for (uint32_t i = 1; i <= 3; ++i) {
        remap[i] = static_cast<uint8_t>(12 + i);
        half(rdram, b.destination_palette + 2 * (12 + i)) = palette_colour(rdram, b.source_palette, i);
    }
    for (int32_t row = b.top, target_row = b.y; row < b.bottom; ++row, ++target_row) {
        NibbleRow target = ci4_row(rdram, b, target_row);
        for (int32_t column = b.left; column < b.right; ++column) {
            const bool high = ((b.x + column) & 1) == 0;
            const uint32_t index = nibble_texel(rdram, b.source_texels, b.source_width, row, column);
            if ((palette_colour(rdram, b.source_palette, index) & 1) != 0)
                target.write(remap[index] & 15u, high);
            target.next(high);
        }
    }
}

// The pair routines, a0 the blit block.
extern "C" void func_800109F4(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ci4, Rule::copy_opaque, Destination::rgba16);
}
extern "C" void func_80010D78(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::i4, Rule::tint, Destination::rgba16);
}
extern "C" void func_8001057C(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::texel16, Rule::coverage, Destination::rgba16);
}
extern "C" void func_800107B4(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ci8, Rule::coverage, Destination::rgba16);
}
extern "C" void func_80010B10(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ci4, Rule::coverage, Destination::rgba16);
}
extern "C" void func_80010FA0(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ia8, Rule::tint, Destination::rgba16);
}
extern "C" void func_800111AC(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::texel16, Rule::copy_opaque, Destination::rgba16_masked);
}
extern "C" void func_800112FC(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::texel16, Rule::coverage, Destination::rgba16_masked);
}
extern "C" void func_80011600(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ci8, Rule::copy_opaque, Destination::rgba16_masked);
}
extern "C" void func_80011750(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ci8, Rule::coverage, Destination::rgba16_masked);
}
extern "C" void func_80011A58(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ci4, Rule::copy_opaque, Destination::rgba16_masked);
}
extern "C" void func_80011BE0(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ci4, Rule::coverage, Destination::rgba16_masked);
}
extern "C" void func_80011F10(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::i4, Rule::tint, Destination::rgba16_masked);
}
extern "C" void func_800121F4(uint8_t* rdram, dideve_context* ctx) {
    blit::paste(rdram, low(ctx->r4), Source::ia8, Rule::tint, Destination::rgba16_masked);
}
extern "C" void func_800124D8(uint8_t* rdram, dideve_context* ctx) { blit::paste_ci4(rdram, low(ctx->r4)); }
