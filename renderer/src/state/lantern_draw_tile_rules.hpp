// The rules a draw's texture tile is measured by: how far each axis can be
// sampled, how many TMEM bytes that reaches, and whether the GPU's own
// sampler can stand in for the tile's wrapping and clamping.
#pragma once

#include "lantern/rdp/lantern_texture_load.hpp"

#include <algorithm>
#include <cstdint>

namespace Lantern::TileRules {

inline constexpr uint8_t clampBit = 2;

inline bool isRGBA32(const LoadTile& tile) { return tile.fmt == 0 && tile.siz == 3; }

// Whether an axis clamps: by its clamp bit, or always without a mask.
inline bool clamps(uint8_t mask, uint8_t clampMode) { return (clampMode & clampBit) || mask == 0; }

// How far one axis of a tile can be sampled: the smaller of the mask's wrap
// size and, where clamping applies, the clamp extent.
inline uint16_t axisLimit(uint8_t mask, uint8_t clampMode, uint16_t upperLeft, uint16_t lowerRight) {
    const int32_t maskWidth = mask != 0 ? 1 << std::min<uint8_t>(mask, 15) : 0xFFFF;
    const int32_t clampWidth =
        clamps(mask, clampMode) ? std::max(1, (int32_t(lowerRight) - int32_t(upperLeft) + 4) / 4) : 0xFFFF;
    return uint16_t(std::min(maskWidth, clampWidth));
}

// The TMEM bytes a tile sampled over width x height texels reaches, and
// what TMEM holds for it: half of it for 32-bit colour and with a palette.
inline uint32_t tmemBytesSampled(const LoadTile& tile, uint16_t width, uint16_t height) {
    return (uint32_t(height) * 8 - 8) * tile.line + ((uint32_t(width) << std::min<uint8_t>(tile.siz, 2)) >> 1);
}
inline uint32_t tmemBytesAvailable(const LoadTile& tile, uint32_t tlut) {
    return (isRGBA32(tile) || tlut != 0) ? 2048 : 4096;
}

// The row of a fixed linear sampler for one axis: wrap, mirror, clamp (a
// mode with both mirror and clamp counts as clamp).
inline uint32_t samplerAxis(uint32_t mode) { return mode >= 2 ? 2 : mode; }

// Whether the hardware sampler can stand in for one axis: without a mask,
// without clamping, or when the clamp extent equals the wrap size.
inline bool nativeAxis(uint8_t mask, uint8_t clampMode, uint16_t upperLeft, uint16_t lowerRight) {
    if (mask == 0 || !(clampMode & clampBit)) {
        return true;
    }
    return (int32_t(lowerRight) + 4) / 4 - int32_t(upperLeft) / 4 == (1 << std::min<uint8_t>(mask, 15));
}

inline uint32_t nativeSamplerOf(const LoadTile& d) {
    if (!nativeAxis(d.masks, d.cms, d.uls, d.lrs) || !nativeAxis(d.maskt, d.cmt, d.ult, d.lrt)) {
        return 0;
    }
    const uint32_t s = d.cms | (d.masks == 0 ? clampBit : 0);
    const uint32_t t = d.cmt | (d.maskt == 0 ? clampBit : 0);
    return samplerAxis(s & 3) * 3 + samplerAxis(t & 3) + 1;
}

} // namespace Lantern::TileRules
