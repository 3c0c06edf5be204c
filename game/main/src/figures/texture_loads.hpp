// The texture loads of the player passes: each texture set is loaded once
// per frame into texture memory, and its tiles then serve every player of
// the set. Words as the display processor takes them.
#pragma once

#include "display_list.hpp"

#include <array>
#include <cstdint>

namespace main_segment {

inline constexpr Command load_sync{0xE6000000, 0x00000000};
inline constexpr Command tile_sync{0xE8000000, 0x00000000};
inline constexpr Command palettes_rgba{0xE3001001, 0x00008000};
inline constexpr Command no_palette{0xE3001001, 0x00000000};
inline constexpr Command bilinear_filter{0xE3001201, 0x00002000};

// One skin bank: its 16x32 and 16x64 4-bit parts with their palettes.
// Bank b uses tiles and palettes 2b and 2b + 1, at TMEM 0x60 x b and 0x20
// further.
inline constexpr std::array<Command, 27> skin_bank_load(uint32_t bank) {
    const uint32_t first_tile = 2 * bank;
    const uint32_t second_tile = first_tile + 1;
    const uint32_t first_tmem = 0x60 * bank;
    const uint32_t second_tmem = first_tmem + 0x20;
    return {{
        {segment_command(segment_skin_bank), skin_banks + skin_bank_size * bank},
        {0xFD500000, 0x0D000000 + skin_bank::first_part},
        {0xF5500000 | first_tmem, 0x07094240},
        load_sync,
        {0xF3000000, 0x0707F800},
        pipe_sync,
        {0xF5400200 | first_tmem, first_tile << 24 | first_tile << 20 | 0x00094240},
        {0xF2000000, first_tile << 24 | 0x0003C07C},
        {0xFD100000, 0x0D000000 + skin_bank::first_palette},
        tile_sync,
        {0xF5000100 | 0x10 * first_tile, 0x07000000},
        load_sync,
        {0xF0000000, 0x0703C000},
        pipe_sync,
        {0xFD500000, 0x0D000000 + skin_bank::second_part},
        {0xF5500000 | second_tmem, 0x07098140},
        load_sync,
        {0xF3000000, 0x070FF800},
        pipe_sync,
        {0xF5400200 | second_tmem, second_tile << 24 | second_tile << 20 | 0x00098140},
        {0xF2000000, second_tile << 24 | 0x0003C0FC},
        {0xFD100000, 0x0D000000 + skin_bank::second_palette},
        tile_sync,
        {0xF5000100 | 0x10 * second_tile, 0x07000000},
        load_sync,
        {0xF0000000, 0x0703C000},
        pipe_sync,
    }};
}

// A team's 256 palette colours (palettes 0-15 from the area's palettes),
// after its segment command.
inline constexpr Command team_palette_load[] = {
    palettes_rgba, {0xFD100000, 0x0C000000 + team_area::palettes},
    tile_sync,     {0xF5000100, 0x07000000},
    load_sync,     {0xF0000000, 0x073FC000},
    pipe_sync,
};

// A team's four uniform textures: image, load tile, load block, render tile
// and tile size of each; the syncs between them are the same for all.
struct UniformTexture {
    Command source;
    Command load_tile;
    Command load_block;
    Command render_tile;
    Command tile_size;
};
inline constexpr UniformTexture uniform_textures[] = {
    {{0xFD500000, 0x0C003C00},
     {0xF5500000, 0x07014050},
     {0xF3000000, 0x070FF400},
     {0xF5400400, 0x01114050},
     {0xF2000000, 0x0107C07C}},
    {{0xFD500000, 0x0C004000},
     {0xF5500040, 0x07090250},
     {0xF3000000, 0x0707F400},
     {0xF5400440, 0x02290250},
     {0xF2000000, 0x0207C03C}},
    {{0xFD500000, 0x0C004400},
     {0xF5500060, 0x07084230},
     {0xF3000000, 0x07003800},
     {0xF5400260, 0x03384230},
     {0xF2000000, 0x0301C004}},
    {{0xFD500000, 0x0C004800},
     {0xF5500062, 0x07084230},
     {0xF3000000, 0x07003800},
     {0xF5400262, 0x04484230},
     {0xF2000000, 0x0401C004}},
};

// A player's own body texture: the 40-texel-wide 4-bit texture of his slot,
// loaded as 8-bit texels 20 wide, into tile 0 at TMEM 0x64.
inline constexpr uint32_t body_image = 0xFD480013;
inline constexpr Command body_texture_tiles[] = {
    {0xF5480664, 0x07000000}, load_sync, {0xF4000000, 0x070500A0}, pipe_sync, {0xF5400664, 0x00000000},
    {0xF2000000, 0x000A00A0},
};

// The team's helmet textures: one RGBA 16-bit load, three tiles.
inline constexpr Command helmet_load[] = {
    no_palette,
    {0xFD100000, 0x0C000000 + team_area::helmet},
    {0xF5100000, 0x07000000},
    load_sync,
    {0xF3000000, 0x077FF100},
    pipe_sync,
    {0xF5101000, 0x00014050},
    {0xF2000000, 0x0007C07C},
    {0xF5101100, 0x0104C050},
    {0xF2000000, 0x0107C01C},
    {0xF5101140, 0x0204C050},
    {0xF2000000, 0x0207C01C},
};

// A head texture (64x32 RGBA 16-bit) into tile 0, after its image command.
inline constexpr uint32_t head_image = 0xFD100000;
inline constexpr Command head_texture_tiles[] = {
    {0xF5100000, 0x07094260}, load_sync, {0xF3000000, 0x077FF080}, pipe_sync, {0xF5102000, 0x00094260},
    {0xF2000000, 0x000FC07C},
};

// The shared block: its 32x32 part into tile 1 (palette 1) and its 16x8
// part into tile 0 (palette 0).
inline constexpr Command shared_load[] = {
    {segment_command(segment_shared), shared_textures},
    palettes_rgba,
    {0xFD500000, 0x0E000000 + shared_block::large},
    {0xF5500000, 0x07014050},
    load_sync,
    {0xF3000000, 0x070FF400},
    pipe_sync,
    {0xF5400400, 0x01114050},
    {0xF2000000, 0x0107C07C},
    {0xFD100000, 0x0E000000 + shared_block::large_palette},
    tile_sync,
    {0xF5000110, 0x07000000},
    load_sync,
    {0xF0000000, 0x0703C000},
    pipe_sync,
    {0xFD500000, 0x0E000000 + shared_block::small},
    {0xF5500040, 0x0700C040},
    load_sync,
    {0xF3000000, 0x0701F800},
    pipe_sync,
    {0xF5400240, 0x0000C040},
    {0xF2000000, 0x0003C01C},
    {0xFD100000, 0x0E000000 + shared_block::small_palette},
    tile_sync,
    {0xF5000100, 0x07000000},
    load_sync,
    {0xF0000000, 0x0703C000},
    pipe_sync,
};

// A team's decal texture and palette into tile 0, after its segment command.
inline constexpr Command decal_load[] = {
    palettes_rgba,
    {0xFD100000, 0x0C000000 + team_area::decal_palette},
    tile_sync,
    {0xF5000100, 0x07000000},
    load_sync,
    {0xF0000000, 0x0703C000},
    pipe_sync,
    {0xFD500000, 0x0C000000 + team_area::decal},
    {0xF5500000, 0x07014050},
    load_sync,
    {0xF3000000, 0x070FF400},
    pipe_sync,
    {0xF5400400, 0x00014050},
    {0xF2000000, 0x0007C07C},
    bilinear_filter,
};

} // namespace main_segment
