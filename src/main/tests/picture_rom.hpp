// The made-up cartridge image of the picture test: the test cartridge,
// whose boot data gives the video mode, the static lists every frame calls
// and the microcodes (which the test cartridge's programs teach the
// renderer to recognise), and a picture for the game to draw.
//
// The picture lies where the boot segment keeps
// code, which the native game never reads: a display list that fills a
// rectangle and draws a shaded and a textured triangle into the frame's
// colour image, with the matrices, viewport, vertices and texture it uses.
// The frame builder sets the colour image and ends the frame with the full
// sync; the fixture mod calls the picture's list from the frame's scene.
#pragma once

#include "test_rom.hpp"

#include <gbi_commands.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quarn_test::picture {

// The game's colour images: 512 x 256 pixels of 16 bits.
constexpr uint32_t frame_width = 512;
constexpr uint32_t frame_height = 256;

// The picture's records in console memory. The fixture mod names the list's
// address too.
constexpr uint32_t list = dideve::memory::console_base + 0x10400;
constexpr uint32_t projection = dideve::memory::console_base + 0x10600;
constexpr uint32_t model_view = dideve::memory::console_base + 0x10640;
constexpr uint32_t viewport_record = dideve::memory::console_base + 0x10680;
constexpr uint32_t shaded_vertices = dideve::memory::console_base + 0x106A0;
constexpr uint32_t textured_vertices = dideve::memory::console_base + 0x106E0;
constexpr uint32_t texels = dideve::memory::console_base + 0x10800;
constexpr uint32_t texture_size = 16;

struct Rgb {
    uint8_t r, g, b;
};

// A 16-bit pixel, 5 bits a colour and the coverage bit.
constexpr uint16_t rgba5551(uint32_t r5, uint32_t g5, uint32_t b5) {
    return static_cast<uint16_t>(r5 << 11 | g5 << 6 | b5 << 1 | 1);
}

// The rectangle filled in fill mode, corners inclusive, in the colour image,
// and its colour (orange).
constexpr uint32_t fill_left = 32;
constexpr uint32_t fill_top = 32;
constexpr uint32_t fill_right = 223;
constexpr uint32_t fill_bottom = 223;
constexpr uint32_t fill_r5 = 31;
constexpr uint32_t fill_g5 = 16;
constexpr uint32_t fill_b5 = 0;

// A corner in colour-image pixels with its shade colour or its texture
// coordinate in texels.
struct Corner {
    float x, y;
    Rgb colour;
    float s, t;
};

// The shaded triangle: red, green and blue corners.
constexpr std::array<Corner, 3> shaded = {{
    {288, 32, {255, 0, 0}, 0, 0},
    {480, 32, {0, 255, 0}, 0, 0},
    {288, 224, {0, 0, 255}, 0, 0},
}};

// The textured triangle: across the 16 x 16 texture one texel every ten
// pixels, with its texels' quadrants in three colours.
constexpr std::array<Corner, 3> textured = {{
    {480, 64, {}, 16, 0},
    {480, 224, {}, 16, 16},
    {320, 224, {}, 0, 16},
}};

// The texture's quadrants: s and t below 8 or not.
constexpr Rgb quadrant_colour(bool right, bool lower) {
    if (right && !lower) {
        return {255, 255, 0};
    }
    if (!right && lower) {
        return {0, 255, 255};
    }
    return right ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
}

namespace detail {

using lantern_test::f3dex2::DisplayList;

constexpr uint32_t physical(uint32_t address) { return address & 0x1FFFFFFF; }

// Colour-combiner words of one equation (a - b) * c + d for colour and for
// alpha, the same in both cycles.
struct Equation {
    uint32_t a, b, c, d;
    uint32_t alpha_a, alpha_b, alpha_c, alpha_d;
};

constexpr DisplayList combine(const Equation& e) {
    return {0xFC000000u | e.a << 20 | e.c << 15 | e.alpha_a << 12 | e.alpha_c << 9 | e.a << 5 | e.c,
            e.b << 28 | e.b << 24 | e.alpha_a << 21 | e.alpha_c << 18 | e.d << 15 | e.alpha_b << 12 | e.alpha_d << 9 |
                e.d << 6 | e.alpha_b << 3 | e.alpha_d};
}

// Inputs of the combiner: zero in each slot, the shade and texel 0.
constexpr uint32_t zero_a = 15, zero_b = 15, zero_c = 31, zero_alpha = 7;
constexpr uint32_t input_texel0 = 1, input_shade = 4;
constexpr Equation shade_only = {zero_a, zero_b, zero_c, input_shade, zero_alpha, zero_alpha, zero_alpha, input_shade};
constexpr Equation texel_only = {zero_a,     zero_b,     zero_c,     input_texel0,
                                 zero_alpha, zero_alpha, zero_alpha, input_texel0};

// Other modes: fill or one cycle, point sampling, no dither; an opaque
// surface blends the pixel's own colour at full weight.
constexpr uint32_t dither_off = 0x3u << 6 | 0x3u << 4;
constexpr uint32_t cycle_fill = 0x3u << 20;
constexpr uint32_t opaque_surface = 0x0F0A4000;
constexpr uint32_t clamp_s_and_t = 2u << 18 | 2u << 8;
constexpr uint32_t texture_scale_one = 0xFFFF;
constexpr uint32_t format_rgba = 0;
constexpr uint32_t size_16 = 2;
constexpr uint32_t load_tile = 7;
constexpr uint32_t render_tile = 0;

constexpr DisplayList pipe_sync() { return {0xE7000000u, 0}; }
constexpr DisplayList load_sync() { return {0xE6000000u, 0}; }
constexpr DisplayList fill_colour(uint16_t pixel) { return {0xF7000000u, uint32_t(pixel) << 16 | pixel}; }

// Corners inclusive, in pixels; the command holds them in quarter pixels.
constexpr DisplayList fill_rectangle(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    return {0xF6000000u | (right << 2) << 12 | bottom << 2, (left << 2) << 12 | top << 2};
}

// Writes a list's commands from a console address on.
inline void put_list(std::vector<uint8_t>& rom, uint32_t address, std::span<const DisplayList> commands) {
    for (uint32_t i = 0; i < commands.size(); i++) {
        put_boot_image(rom, address + 8 * i, commands[i].w0, 4);
        put_boot_image(rom, address + 8 * i + 4, commands[i].w1, 4);
    }
}

inline std::vector<DisplayList> picture_list() {
    using namespace lantern_test::f3dex2;
    const uint32_t line = texture_size * 2 / 8;
    const uint32_t last = (texture_size - 1) << 2;
    DisplayList render_tile_command = setTile(render_tile, format_rgba, size_16, line, 0);
    render_tile_command.w1 |= clamp_s_and_t;
    return {
        pipe_sync(),
        otherMode(cycle_fill | dither_off, 0),
        fill_colour(rgba5551(fill_r5, fill_g5, fill_b5)),
        fill_rectangle(fill_left, fill_top, fill_right, fill_bottom),
        pipe_sync(),
        otherMode(dither_off, opaque_surface),
        combine(shade_only),
        viewport(physical(viewport_record)),
        matrix(physical(projection), matrixProjection | matrixLoad),
        matrix(physical(model_view), matrixLoad),
        geometryMode(0, shade | shadeSmooth),
        vertex(physical(shaded_vertices), 3, 0),
        tri1(0, 1, 2),
        pipe_sync(),
        texture(render_tile, 0, true, texture_scale_one, texture_scale_one),
        textureImage(format_rgba, size_16, texture_size, physical(texels)),
        setTile(load_tile, format_rgba, size_16, line, 0),
        load_sync(),
        loadTile(load_tile, 0, 0, last, last),
        pipe_sync(),
        render_tile_command,
        tileSize(render_tile, 0, 0, last, last),
        combine(texel_only),
        geometryMode(0, 0),
        vertex(physical(textured_vertices), 3, 0),
        tri1(0, 1, 2),
        end(),
    };
}

// A matrix of s15.16 values on its diagonal: the integer halves of all
// sixteen entries, then their fraction halves.
inline void put_diagonal_matrix(std::vector<uint8_t>& rom, uint32_t address, const std::array<int32_t, 4>& diagonal) {
    for (uint32_t i = 0; i < 16; i++) {
        const uint32_t fixed = i % 5 == 0 ? static_cast<uint32_t>(diagonal[i / 5]) : 0;
        put_boot_image(rom, address + 2 * i, fixed >> 16, 2);
        put_boot_image(rom, address + 32 + 2 * i, fixed & 0xFFFF, 2);
    }
}

// Vertex positions are pixels from the colour image's centre, y up; the
// projection scales them into [-1, 1] and the viewport back to pixels.
inline void put_vertices(std::vector<uint8_t>& rom, uint32_t address, const std::array<Corner, 3>& corners) {
    for (uint32_t i = 0; i < corners.size(); i++) {
        const Corner& c = corners[i];
        const uint32_t at = address + 16 * i;
        put_boot_image(rom, at, static_cast<uint16_t>(static_cast<int16_t>(c.x - frame_width / 2)), 2);
        put_boot_image(rom, at + 2, static_cast<uint16_t>(static_cast<int16_t>(frame_height / 2 - c.y)), 2);
        put_boot_image(rom, at + 8, static_cast<uint16_t>(static_cast<int16_t>(c.s * 32)), 2);
        put_boot_image(rom, at + 10, static_cast<uint16_t>(static_cast<int16_t>(c.t * 32)), 2);
        put_boot_image(rom, at + 12,
                       uint32_t(c.colour.r) << 24 | uint32_t(c.colour.g) << 16 | uint32_t(c.colour.b) << 8 | 0xFF, 4);
    }
}

inline uint32_t five_bits(uint8_t value) { return value >> 3; }

inline void put_picture(std::vector<uint8_t>& rom) {
    put_list(rom, list, picture_list());
    constexpr int32_t one = 0x10000;
    put_diagonal_matrix(rom, projection,
                        {one / int32_t(frame_width / 2), one / int32_t(frame_height / 2), one / 1024, one});
    put_diagonal_matrix(rom, model_view, {one, one, one, one});
    // Scale and translation, four values each in quarter pixels: [-1, 1]
    // across the whole colour image, y downwards.
    const uint32_t half_width = frame_width * 2;
    const uint32_t half_height = frame_height * 2;
    const uint32_t depth = 511;
    for (uint32_t base : {viewport_record, viewport_record + 8}) {
        put_boot_image(rom, base, half_width, 2);
        put_boot_image(rom, base + 2, half_height, 2);
        put_boot_image(rom, base + 4, depth, 2);
    }
    put_vertices(rom, shaded_vertices, shaded);
    put_vertices(rom, textured_vertices, textured);
    for (uint32_t t = 0; t < texture_size; t++) {
        for (uint32_t s = 0; s < texture_size; s++) {
            const Rgb c = quadrant_colour(s >= texture_size / 2, t >= texture_size / 2);
            put_boot_image(rom, texels + 2 * (t * texture_size + s),
                           rgba5551(five_bits(c.r), five_bits(c.g), five_bits(c.b)), 2);
        }
    }
}

} // namespace detail

inline std::vector<uint8_t> make_picture_rom() {
    std::vector<uint8_t> rom = make_test_rom();
    detail::put_picture(rom);
    return rom;
}

} // namespace quarn_test::picture
