// The blit block every paste routine takes in a0 (0x40 bytes on the
// dispatcher's stack), and the routines that read it.
#pragma once

#include "../boot_code.hpp"

#include <cstdint>

namespace boot::blit {

inline constexpr uint32_t destination_record = 0x00; // 0 for bare buffers
inline constexpr uint32_t source_record = 0x04;
inline constexpr uint32_t source_palette = 0x08;
inline constexpr uint32_t destination_palette = 0x0C;
inline constexpr uint32_t source_mask = 0x10;
inline constexpr uint32_t destination_mask = 0x14;
inline constexpr uint32_t destination_texels = 0x18;
inline constexpr uint32_t source_texels = 0x1C;
inline constexpr uint32_t destination_width = 0x20;
inline constexpr uint32_t source_width = 0x24;
inline constexpr uint32_t destination_x = 0x28;
inline constexpr uint32_t destination_y = 0x2C;
inline constexpr uint32_t source_left = 0x30;
inline constexpr uint32_t source_right = 0x34;
inline constexpr uint32_t source_top = 0x38;
inline constexpr uint32_t source_bottom = 0x3C;
inline constexpr uint32_t block_size = 0x40;

// What a paste reads from each source texel.
enum class Source { texel16, ci8, ci4, i4, ia8 };
// What it does with it: copy an opaque colour, blend a colour by its mask's
// coverage, or blend the source sprite's tint by the texel's coverage.
enum class Rule { copy_opaque, coverage, tint };
enum class Destination { rgba16, rgba16_masked };

// Pastes the block's rectangle, which comes clipped to the destination.
void paste(uint8_t* rdram, uint32_t block, Source source, Rule rule, Destination destination);

// CI4 onto CI4 with the palette indices 1-3 remapped to 13-15.
void paste_ci4(uint8_t* rdram, uint32_t block);

} // namespace boot::blit
