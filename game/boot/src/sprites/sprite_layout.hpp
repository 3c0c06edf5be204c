// Sprites as the drawing code reads them: list nodes, sprite records, the
// texture-strip parameter block that sprite_draw fills for sprite_texrect,
// and the display-list commands both append.
#pragma once

#include "../frames/frame_layout.hpp"

#include <cstdint>

namespace boot::sprite {

// List node.
inline constexpr uint32_t node_next = 0x00;
inline constexpr uint32_t node_record = 0x08;
inline constexpr uint32_t node_flags = 0x0C;
inline constexpr uint32_t node_hidden = 0x2;

// Sprite record.
inline constexpr uint32_t flags = 0x08;
inline constexpr uint32_t mirror_horizontally = 0x8;
inline constexpr uint32_t mirror_vertically = 0x10;
inline constexpr uint32_t translucent = 0x200;
inline constexpr uint32_t image = 0x0C;
inline constexpr uint32_t x = 0x24;
inline constexpr uint32_t y = 0x28;
inline constexpr uint32_t scale_x = 0x54;
inline constexpr uint32_t scale_y = 0x58;
inline constexpr uint32_t marker = 0x94;
inline constexpr uint32_t marker_value = 0x01020304;
inline constexpr uint32_t source_mode = 0x98;
inline constexpr uint32_t anchor_x = 0xA8; // s16, then anchor y
inline constexpr uint32_t anchor_y = 0xAA;
inline constexpr uint32_t cell_width = 0xAC; // s16, then height and index
inline constexpr uint32_t cell_height = 0xAE;
inline constexpr uint32_t cell_index = 0xB0;
inline constexpr uint32_t rectangle_left = 0xB2; // s16, then top, right, bottom; -1 = the image's edge
inline constexpr uint32_t rectangle_top = 0xB4;
inline constexpr uint32_t rectangle_right = 0xB6;
inline constexpr uint32_t rectangle_bottom = 0xB8;
inline constexpr uint32_t options = 0xBA; // u16
inline constexpr uint16_t option_bilinear = 0x4;
inline constexpr uint16_t option_clipping = 0x8;
inline constexpr uint32_t flat_value = 0xBC;  // byte, with flat_switch: 0x10 and 1 select the flat combine
inline constexpr uint32_t flat_switch = 0xC0; // byte
inline constexpr uint32_t colour = 0xD0;      // ARGB

inline constexpr int32_t source_rectangle = 1;
inline constexpr int32_t source_last_sheet_mode = 4;

// Texture-strip parameter block.
inline constexpr uint32_t block_left = 0x00;
inline constexpr uint32_t block_right = 0x04;
inline constexpr uint32_t block_top = 0x08;
inline constexpr uint32_t block_bottom = 0x0C;
inline constexpr uint32_t block_width = 0x10;
inline constexpr uint32_t block_height = 0x14;
inline constexpr uint32_t block_band_width = 0x18;
inline constexpr uint32_t block_band_height = 0x1C;
inline constexpr uint32_t block_fmt = 0x20;
inline constexpr uint32_t block_siz = 0x24;
inline constexpr uint32_t block_format = 0x28;
inline constexpr uint32_t block_screen_x = 0x2C;
inline constexpr uint32_t block_screen_y = 0x30;
inline constexpr uint32_t block_scale_x = 0x34;
inline constexpr uint32_t block_scale_y = 0x38;
inline constexpr uint32_t block_record = 0x3C;
inline constexpr uint32_t block_texels = 0x40;
inline constexpr uint32_t block_size = 0x44;

// Display-list commands.
using frame::pipe_sync;
inline constexpr uint32_t tile_sync = 0xE8000000;
inline constexpr uint32_t load_sync = 0xE6000000;
inline constexpr uint32_t set_other_mode_l_render = 0xE200001C;
inline constexpr uint32_t set_cycle_type = 0xE3000A01;
inline constexpr uint32_t set_texture_filter = 0xE3001201;
inline constexpr uint32_t set_texture_lut = 0xE3001001;
inline constexpr uint32_t set_combine = 0xFC000000;
inline constexpr uint32_t set_primitive_colour = 0xFA008000; // minimum level 0x80
inline constexpr uint32_t set_texture_image = 0xFD000000;
inline constexpr uint32_t set_tile = 0xF5000000;
inline constexpr uint32_t load_tile = 0xF4000000;
inline constexpr uint32_t load_tlut = 0xF0000000;
inline constexpr uint32_t set_tile_size = 0xF2000000;
inline constexpr uint32_t texture_rectangle = 0xE4000000;
inline constexpr uint32_t rdp_half_1 = 0xE1000000;
inline constexpr uint32_t rdp_half_2 = 0xF1000000;
inline constexpr uint32_t lut_rgba16 = 0x8000;
inline constexpr uint32_t lut_none = 0;

// Appends one command at the pointer held in a word.
using frame::append;

} // namespace boot::sprite
