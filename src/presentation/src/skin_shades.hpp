// Four extra skin shades made from the game's two skin blocks: recoloured
// copies of each block's two body palettes and its head texture, written to
// spare console RAM above the game's 4 MB where the game's drawing can load
// them like its own.
#pragma once

#include <main_segment/names.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace quarn::skin {

inline constexpr int first_shade = 2;
inline constexpr int last_shade = 5;
inline constexpr int shade_count = last_shade - first_shade + 1;

// The game's skin blocks, one per variant.
inline constexpr uint32_t block_start[2] = {main_segment::skin_banks,
                                            main_segment::skin_banks + main_segment::skin_bank_size};
using main_segment::skin_bank_size;
inline constexpr uint32_t body_offset = 0;
inline constexpr uint32_t palette_a_offset = 0x400;
inline constexpr uint32_t palette_b_offset = 0x820;
inline constexpr uint32_t head_offset = 0x840;
inline constexpr uint32_t body_bytes = 256;
inline constexpr int palette_colours = 16;
inline constexpr int head_texels = 2048;

// Where shade s puts its copies (t = s - 2): its second palette follows
// its first.
using main_segment::extra_skin_heads;
using main_segment::extra_skin_palettes;
inline constexpr uint32_t second_palettes = extra_skin_palettes + 32;
inline constexpr uint32_t palette_stride = 64;
inline constexpr uint32_t head_stride = 4096;

struct Shade {
    int variant;  // the game's block the shade is made from
    uint32_t aim; // 0xRRGGBB the skin's average moves to
};

using Shades = std::array<Shade, shade_count>;

// The shades as shipped.
Shades default_shades();
// Entries "shade=RRGGBB" separated by commas change the aims of shades 2-5;
// anything else is passed over.
void apply_aims(std::string_view text, Shades& shades);
// Writes every shade's palettes and head texture from the blocks as the game
// holds them now.
void build_shades(uint8_t* rdram, const Shades& shades);

} // namespace quarn::skin
