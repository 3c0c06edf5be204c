// Texture strips: texture memory holds 4 KB, so a sprite's source rectangle
// is cut into bands of as many rows as fit. Each band gets its tile and load
// commands and one texture rectangle, scaled and mirrored so that the bands
// join without gaps. Palettes are loaded once a sprite.
#include "../images/image_layout.hpp"
#include "../library_code.hpp"
#include "sprite_layout.hpp"

#include <algorithm>

using namespace boot;

namespace {

constexpr uint32_t fmt_ci = 2;
constexpr uint32_t siz_4bit = 0;

// SetTile second words: load tile 7 and draw tile 0 at TMEM word 0, mask
// tiles 6 and 1 at word 0x100, all clamped without mask or shift; the
// palette tile has none of these bits.
constexpr uint32_t load_tile_7 = 0x07080200;
constexpr uint32_t draw_tile_0 = 0x00080200;
constexpr uint32_t load_tile_6 = 0x06080200;
constexpr uint32_t draw_tile_1 = 0x01080200;
constexpr uint32_t palette_tile = 0x07000000;
constexpr uint32_t palette_tmem = 0x100;
constexpr uint32_t tile_7 = 0x07000000;
constexpr uint32_t tile_6 = 0x06000000;
constexpr uint32_t tile_1 = 0x01000000;
constexpr uint32_t image_8bit = 0x00080000;
constexpr uint32_t image_16bit = 0x00100000;
constexpr uint32_t tile_8bit = 0x00080000;
constexpr uint32_t tile_16bit = 0x00100000;
constexpr uint32_t fmt_i_8bit = 0x00880000;
constexpr uint32_t fmt_i_4bit = 0x00800000;
constexpr uint32_t ci4_tlut = 0x0703C000; // 16 colours
constexpr uint32_t ci8_tlut = 0x073FC000; // 256 colours

// 10.2 coordinates with 10 integer bits, at the upper (bit 12) or lower
// field; halved 4-bit columns keep 11 bits.
uint32_t upper(int32_t texel) { return (static_cast<uint32_t>(texel) & 0x3FF) << 14; }
uint32_t lower(int32_t texel) { return (static_cast<uint32_t>(texel) & 0x3FF) << 2; }
uint32_t upper_halved(int32_t texel) { return (static_cast<uint32_t>(texel) & 0x7FF) << 13; }
uint32_t line_field(int32_t line) { return (static_cast<uint32_t>(line) & 0x1FF) << 9; }

struct Strip {
    uint8_t* rdram;
    uint32_t pointer_word;
    int32_t format;
    uint32_t fmt_bits;
    int32_t width;
    uint32_t texels;
    uint32_t mask;
    int32_t even_width;
    uint32_t dsdx;
    uint32_t dtdy;
    float scale_x;
    float scale_y;
    bool clipping;

    void append(uint32_t w0, uint32_t w1) const { sprite::append(rdram, pointer_word, w0, w1); }
};

struct Band {
    int32_t s;
    int32_t t;
    int32_t lrs;
    int32_t lrt;
    bool same_size;
};

uint32_t tile_corner(const Band& band) { return upper(band.s) | lower(band.t); }
uint32_t tile_far_corner(const Band& band) { return upper(band.lrs) | lower(band.lrt); }

void load_8bit(const Strip& strip, const Band& band) {
    const int32_t line = (band.lrs - band.s + 8) / 8;
    const uint32_t set_tile = sprite::set_tile | tile_8bit | strip.fmt_bits | line_field(line);
    if (!band.same_size) {
        strip.append(sprite::set_texture_image | image_8bit | strip.fmt_bits | ((strip.width - 1) & 0xFFF),
                     strip.texels);
        strip.append(set_tile, load_tile_7);
    }
    strip.append(sprite::load_sync, 0);
    strip.append(sprite::load_tile | tile_corner(band), tile_7 | tile_far_corner(band));
    if (!band.same_size)
        strip.append(set_tile, draw_tile_0);
    strip.append(sprite::set_tile_size | tile_corner(band), tile_far_corner(band));
}

void set_colour_image(const Strip& strip) {
    strip.append(sprite::set_texture_image | image_16bit | strip.fmt_bits | ((strip.width - 1) & 0xFFF), strip.texels);
}

// The RGBA16 colour texture; a plain RGBA16 image waits for the pipeline
// before its draw tile changes.
void load_16bit(const Strip& strip, const Band& band, bool pipe_sync) {
    const int32_t line = (2 * (band.lrs - band.s) + 9) / 8;
    const uint32_t set_tile = sprite::set_tile | tile_16bit | strip.fmt_bits | line_field(line);
    if (!band.same_size) {
        set_colour_image(strip);
        strip.append(set_tile, load_tile_7);
    }
    strip.append(sprite::load_sync, 0);
    strip.append(sprite::load_tile | tile_corner(band), tile_7 | tile_far_corner(band));
    if (!band.same_size) {
        if (pipe_sync)
            strip.append(sprite::pipe_sync, 0);
        strip.append(set_tile, draw_tile_0);
    }
    strip.append(sprite::set_tile_size | tile_corner(band), tile_far_corner(band));
}

// 4-bit texels are loaded as bytes, two texels each.
void load_4bit(const Strip& strip, const Band& band) {
    const int32_t line = (band.lrs - band.s + 15) / 16;
    if (!band.same_size) {
        strip.append(sprite::set_texture_image | image_8bit | strip.fmt_bits | ((strip.width / 2 - 1) & 0xFFF),
                     strip.texels);
        strip.append(sprite::set_tile | tile_8bit | strip.fmt_bits | line_field(line), load_tile_7);
    }
    strip.append(sprite::load_sync, 0);
    strip.append(sprite::load_tile | upper_halved(band.s) | lower(band.t),
                 tile_7 | upper_halved(band.lrs) | lower(band.lrt));
    if (!band.same_size)
        strip.append(sprite::set_tile | strip.fmt_bits | line_field(line), draw_tile_0);
    strip.append(sprite::set_tile_size | tile_corner(band), tile_far_corner(band));
}

// The colour texture, then the 4-bit mask through tiles 6 and 1. The mask
// replaces the texture image, so even a band of the same size names the
// colour image again.
void load_masked(const Strip& strip, const Band& band) {
    if (band.same_size)
        set_colour_image(strip);
    load_16bit(strip, band, false);
    const int32_t line = (band.lrs - band.s + 15) / 16;
    const uint32_t mask_image = sprite::set_texture_image | fmt_i_8bit | ((strip.even_width / 2 - 1) & 0xFFF);
    if (!band.same_size)
        strip.append(sprite::load_sync, 0);
    strip.append(mask_image, strip.mask);
    if (band.same_size)
        strip.append(sprite::load_sync, 0);
    else
        strip.append(sprite::set_tile | fmt_i_8bit | palette_tmem | line_field(line), load_tile_6);
    strip.append(sprite::load_tile | upper_halved(band.s) | lower(band.t),
                 tile_6 | upper_halved(band.lrs) | lower(band.lrt));
    if (!band.same_size)
        strip.append(sprite::set_tile | fmt_i_4bit | palette_tmem | line_field(line), draw_tile_1);
    strip.append(sprite::set_tile_size | tile_corner(band), tile_1 | tile_far_corner(band));
}

void load_band(const Strip& strip, const Band& band) {
    switch (strip.format) {
    case image::ci8:
    case image::ia8:
        load_8bit(strip, band);
        return;
    case image::rgba16:
        load_16bit(strip, band, true);
        return;
    case image::ci4:
    case image::i4:
        load_4bit(strip, band);
        return;
    case image::rgba16_masked:
        load_masked(strip, band);
        return;
    default:
        return;
    }
}

// gSPScisTextureRectangle's origin correction for a corner left of or above
// the screen: the origin moves by the hidden part times the step (10.2 by
// 5.10 gives .12; >> 7 gives s10.5), toward the visible texels.
int32_t hidden_texels(int16_t corner, int16_t step) {
    if (corner >= 0)
        return 0;
    const int32_t moved = (static_cast<int32_t>(corner) * step) >> 7;
    return step < 0 ? std::max(moved, 0) : std::min(moved, 0);
}

uint32_t corner_field(int32_t value) { return static_cast<uint32_t>(value) & 0xFFF; }

void rectangle(const Strip& strip, const Band& band, float x, float y, int32_t s_origin, int32_t t_origin) {
    const int32_t ulx = truncate_to_word(4.0f * x);
    const int32_t uly = truncate_to_word(4.0f * y);
    const float right = x + strip.scale_x * static_cast<float>(band.lrs - band.s + 1);
    const float bottom = y + strip.scale_y * static_cast<float>(band.lrt - band.t + 1);
    const int32_t lrx = truncate_to_word(4.0f * right);
    const int32_t lry = truncate_to_word(4.0f * bottom);
    const uint32_t steps = (strip.dsdx << 16) | (strip.dtdy & 0xFFFF);
    if (!strip.clipping) {
        strip.append(sprite::texture_rectangle | corner_field(lrx) << 12 | corner_field(lry),
                     corner_field(ulx) << 12 | corner_field(uly));
        strip.append(sprite::rdp_half_1,
                     static_cast<uint32_t>(s_origin) << 21 | (static_cast<uint32_t>(t_origin) & 0x7FF) << 5);
        strip.append(sprite::rdp_half_2, steps);
        return;
    }
    const auto xl = static_cast<int16_t>(ulx);
    const auto yl = static_cast<int16_t>(uly);
    const auto xh = static_cast<int16_t>(lrx);
    const auto yh = static_cast<int16_t>(lry);
    const auto ds = static_cast<int16_t>(strip.dsdx);
    const auto dt = static_cast<int16_t>(strip.dtdy);
    const auto visible = [](int16_t corner) { return corner_field(std::max<int32_t>(corner, 0)); };
    const int32_t s = s_origin * 32 - hidden_texels(xl, ds);
    const int32_t t = t_origin * 32 - hidden_texels(yl, dt);
    strip.append(sprite::texture_rectangle | visible(xh) << 12 | visible(yh), visible(xl) << 12 | visible(yl));
    strip.append(sprite::rdp_half_1, (static_cast<uint32_t>(s) & 0xFFFF) << 16 | (static_cast<uint32_t>(t) & 0xFFFF));
    strip.append(sprite::rdp_half_2, steps);
}

int32_t block_int(uint8_t* rdram, uint32_t block, uint32_t offset) {
    return static_cast<int32_t>(word(rdram, block + offset));
}

// Where the first band starts on one axis, the texel offset inside a band,
// the step between bands and the sign of the texture step.
struct Axis {
    float start;
    int32_t offset;
    float step;
    uint32_t texture_step;
};

Axis axis(bool mirrored, int32_t screen, uint32_t image_size, uint32_t band_size, float scale, uint32_t texture_step) {
    const float band_span = static_cast<float>(band_size) * scale;
    if (!mirrored)
        return {static_cast<float>(screen), 0, band_span, texture_step};
    const float far_edge = static_cast<float>(screen) + static_cast<float>(image_size) * scale;
    const float start = static_cast<float>(
        truncate_to_word(far_edge - static_cast<float>(truncate_to_word(scale * static_cast<float>(band_size)))));
    return {start, static_cast<int32_t>(band_size) - 1, -band_span, (0u - texture_step) & 0xFFFF};
}

// The palette mode follows the texels: RGBA16 palettes for CI images, none
// for the rest.
void set_palette_mode(const Strip& strip, uint32_t fmt) {
    const uint32_t wanted = fmt == fmt_ci ? 1 : 0;
    if (word(strip.rdram, palette_mode) == wanted)
        return;
    strip.append(sprite::pipe_sync, 0);
    strip.append(sprite::set_texture_lut, wanted != 0 ? sprite::lut_rgba16 : sprite::lut_none);
    word(strip.rdram, palette_mode) = wanted;
}

void load_palette(const Strip& strip, uint32_t siz, int32_t height) {
    const uint32_t texel_bytes = siz == siz_4bit ? static_cast<uint32_t>(wrapping_multiply(strip.width / 2, height))
                                                 : static_cast<uint32_t>(wrapping_multiply(strip.width, height));
    strip.append(sprite::set_texture_image | image_16bit, strip.texels + image::round_up_8(texel_bytes));
    strip.append(sprite::tile_sync, 0);
    strip.append(sprite::set_tile | palette_tmem, palette_tile);
    strip.append(sprite::load_sync, 0);
    strip.append(sprite::load_tlut, siz == siz_4bit ? ci4_tlut : ci8_tlut);
    strip.append(sprite::pipe_sync, 0);
}

} // namespace

// a0 address of the display-list pointer word, a1 the strip parameter block.
extern "C" void sprite_texrect(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pointer_word = low(ctx->r4);
    const uint32_t block = low(ctx->r5);
    const uint32_t record = word(rdram, block + sprite::block_record);
    const uint32_t fmt = word(rdram, block + sprite::block_fmt);
    const uint32_t siz = word(rdram, block + sprite::block_siz);
    const uint32_t band_width = word(rdram, block + sprite::block_band_width);
    const uint32_t band_height = word(rdram, block + sprite::block_band_height);
    const int32_t height = block_int(rdram, block, sprite::block_height);
    const int32_t screen_x = block_int(rdram, block, sprite::block_screen_x);
    const int32_t screen_y = block_int(rdram, block, sprite::block_screen_y);
    const uint32_t flags = word(rdram, record + sprite::flags);

    Strip strip{};
    strip.rdram = rdram;
    strip.pointer_word = pointer_word;
    strip.format = block_int(rdram, block, sprite::block_format);
    strip.fmt_bits = fmt << 21;
    strip.texels = word(rdram, block + sprite::block_texels);
    strip.scale_x = read_float(rdram, block + sprite::block_scale_x);
    strip.scale_y = read_float(rdram, block + sprite::block_scale_y);
    strip.clipping = strip.scale_x > 1.0f || strip.scale_y > 1.0f ||
                     (half(rdram, record + sprite::options) & sprite::option_clipping) != 0;
    const uint32_t dsdx = static_cast<uint32_t>(truncate_to_word(1024.0f / strip.scale_x)) & 0xFFFF;
    const uint32_t dtdy = static_cast<uint32_t>(truncate_to_word(1024.0f / strip.scale_y)) & 0xFFFF;
    set_palette_mode(strip, fmt);

    strip.width = block_int(rdram, block, sprite::block_width);
    if (siz == siz_4bit && (strip.width & 1) != 0) {
        strip.width = wrapping_add(strip.width, 1);
        word(rdram, block + sprite::block_width) = static_cast<uint32_t>(strip.width);
    }
    if (fmt == fmt_ci) {
        load_palette(strip, siz, height);
    } else {
        strip.even_width = wrapping_add(strip.width, strip.width & 1);
        strip.mask =
            strip.texels +
            image::round_up_8(static_cast<uint32_t>(wrapping_multiply(wrapping_multiply(2, strip.width), height)));
    }

    const Axis across = axis((flags & sprite::mirror_horizontally) != 0, screen_x, static_cast<uint32_t>(strip.width),
                             band_width, strip.scale_x, dsdx);
    Axis down = axis((flags & sprite::mirror_vertically) != 0, screen_y, static_cast<uint32_t>(height), band_height,
                     strip.scale_y, dtdy);
    strip.dsdx = across.texture_step;
    strip.dtdy = down.texture_step;
    const bool mirrored_vertically = (flags & sprite::mirror_vertically) != 0;

    // A band of no width or no rows would never end; such a sprite (its
    // rows too wide for texture memory) gets only the commands above.
    if (band_width == 0 || band_height == 0)
        return;
    const int32_t left = block_int(rdram, block, sprite::block_left);
    const int32_t right = block_int(rdram, block, sprite::block_right);
    const int32_t top = block_int(rdram, block, sprite::block_top);
    const int32_t bottom = block_int(rdram, block, sprite::block_bottom);
    int32_t last_columns = -1;
    int32_t last_rows = -1;
    float y = down.start;
    for (int64_t t = top; t < bottom; t += band_height) {
        float x = across.start;
        for (int64_t s = left; s < right; s += band_width) {
            Band band{static_cast<int32_t>(s), static_cast<int32_t>(t), 0, 0, false};
            band.lrs = static_cast<int32_t>(std::min<int64_t>(s + band_width - 1, int64_t{right} - 1));
            band.lrt = static_cast<int32_t>(std::min<int64_t>(t + band_height - 1, int64_t{bottom} - 1));
            band.same_size = band.lrs - band.s == last_columns && band.lrt - band.t == last_rows;
            load_band(strip, band);
            // A short last band of a vertically mirrored sprite starts on its
            // own last row.
            if (mirrored_vertically && band.lrt - band.t < down.offset)
                down.offset = band.lrt - band.t;
            rectangle(strip, band, x, y, band.s + across.offset, band.t + down.offset);
            last_columns = band.lrs - band.s;
            last_rows = band.lrt - band.t;
            x = x + across.step;
            if (x < static_cast<float>(screen_x))
                x = static_cast<float>(screen_x);
        }
        y = y + down.step;
        if (y < static_cast<float>(screen_y))
            y = static_cast<float>(screen_y);
    }
}
