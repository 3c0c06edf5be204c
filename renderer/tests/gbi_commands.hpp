// Encoders of the F3DEX2 display-list commands and the RDP commands a
// display list passes through, as the console's graphics headers build
// them: the tests write lists of these into console memory.
#pragma once

#include <lantern/interpreter/lantern_display_list.hpp>

#include <cstdint>

namespace lantern_test::f3dex2 {

using Lantern::DisplayList;

// Matrix parameters as the game passes them (the encoding inverts push).
constexpr uint32_t matrixPush = 0x01;
// Replaces the current matrix; without this bit the new one is multiplied onto it.
constexpr uint32_t matrixLoad = 0x02;
constexpr uint32_t matrixProjection = 0x04;

// Geometry-mode bits of this microcode.
constexpr uint32_t shade = 0x00000004;
constexpr uint32_t cullFront = 0x00000200;
constexpr uint32_t cullBack = 0x00000400;
constexpr uint32_t fog = 0x00010000;
// With lighting on, the microcode reads a vertex's colour bytes as its normal.
constexpr uint32_t lighting = 0x00020000;
constexpr uint32_t textureGen = 0x00040000;
constexpr uint32_t shadeSmooth = 0x00200000;

// The low field holds the end of the range, not its start, so the microcode finds first by
// subtracting count. Three vertices from index 0 give 0x01003006: count 3 at bit 12 and end 3
// doubled to 6.
inline DisplayList vertex(uint32_t address, uint32_t count, uint32_t first) {
    return {0x01000000u | count << 12 | ((first + count) & 0x7F) << 1, address};
}
inline DisplayList modifyVertex(uint32_t index, uint32_t where, uint32_t value) {
    return {0x02000000u | where << 16 | index * 2, value};
}
inline DisplayList branchZ(uint32_t index, uint32_t zValue) { return {0x04000000u | index * 2, zValue}; }
// Indices are doubled and take one byte each, so 127 is the highest that fits. Corners 0, 1, 2
// give 0x05000204.
inline DisplayList tri1(uint32_t a, uint32_t b, uint32_t c) {
    return {0x05000000u | a * 2 << 16 | b * 2 << 8 | c * 2, 0};
}
inline DisplayList tri2(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
    return {0x06000000u | a * 2 << 16 | b * 2 << 8 | c * 2, d * 2 << 16 | e * 2 << 8 | f * 2};
}
// scaleS is widened before the shift because a uint16_t promotes to signed int, which 0x8000 and
// above would overflow.
inline DisplayList texture(uint32_t tile, uint32_t level, bool on, uint16_t scaleS, uint16_t scaleT) {
    return {0xD7000000u | level << 11 | tile << 8 | (on ? 2u : 0u), uint32_t(scaleS) << 16 | scaleT};
}
// The count travels as bytes, 64 a matrix: popping two sends 128.
inline DisplayList popMatrix(uint32_t count) { return {0xD8380002u, count * 64}; }
// The microcode ANDs the mode with keep, then ORs in set, so keep = 0 clears the old mode first.
// The mask stops keep from spilling into the opcode byte.
inline DisplayList geometryMode(uint32_t keep, uint32_t set) { return {0xD9000000u | (keep & 0xFFFFFF), set}; }
// The XOR flips the push bit: matrixLoad (2) is sent as 3, and matrixLoad | matrixPush (3) as 2.
inline DisplayList matrix(uint32_t address, uint32_t params) { return {0xDA380000u | (params ^ matrixPush), address}; }
// The number becomes a byte offset into a table of words, so segment 6 sends 0x18.
inline DisplayList segment(uint32_t number, uint32_t address) { return {0xDB060000u | number * 4, address}; }
inline DisplayList numLights(uint32_t count) { return {0xDB020000u, count * 24}; }
inline DisplayList viewport(uint32_t address) { return {0xDC080008u, address}; }
// Light n (0-based) of the move-memory lights block.
inline DisplayList light(uint32_t n, uint32_t address) { return {0xDC00000Au | ((n + 2) * 24 / 8) << 8, address}; }
inline DisplayList call(uint32_t address) { return {0xDE000000u, address}; }
// Bit 16 is the sole difference from call: no return address is pushed, so the next end returns to
// the caller of the list that branched.
inline DisplayList branch(uint32_t address) { return {0xDE010000u, address}; }
inline DisplayList end() { return {0xDF000000u, 0}; }
inline DisplayList rdpHalf1(uint32_t value) { return {0xE1000000u, value}; }
inline DisplayList otherMode(uint32_t high, uint32_t low) { return {0xEF000000u | (high & 0xFFFFFF), low}; }

// The width is stored less one: 320 goes in as 0x13F. A width of 0 would wrap and set every bit of
// the word.
inline DisplayList colorImage(uint32_t fmt, uint32_t siz, uint32_t width, uint32_t address) {
    return {0xFF000000u | fmt << 21 | siz << 19 | (width - 1), address};
}
inline DisplayList depthImage(uint32_t address) { return {0xFE000000u, address}; }
inline DisplayList textureImage(uint32_t fmt, uint32_t siz, uint32_t width, uint32_t address) {
    return {0xFD000000u | fmt << 21 | siz << 19 | (width - 1), address};
}
inline DisplayList combine(uint32_t low24, uint32_t high) { return {0xFC000000u | (low24 & 0xFFFFFF), high}; }
// Coordinates are in quarter pixels, 12 bits each and unmasked, so callers shift whole pixels left
// by 2.
inline DisplayList scissor(uint32_t ulx, uint32_t uly, uint32_t lrx, uint32_t lry) {
    return {0xED000000u | ulx << 12 | uly, lrx << 12 | lry};
}
// line and tmem count 64-bit words. The second word carries just the tile number, leaving palette,
// clamp, mask and shift at zero.
inline DisplayList setTile(uint32_t tile, uint32_t fmt, uint32_t siz, uint32_t line, uint32_t tmem) {
    return {0xF5000000u | fmt << 21 | siz << 19 | line << 9 | tmem, tile << 24};
}
inline DisplayList loadTile(uint32_t tile, uint32_t uls, uint32_t ult, uint32_t lrs, uint32_t lrt) {
    return {0xF4000000u | uls << 12 | ult, tile << 24 | lrs << 12 | lrt};
}
// Packed like loadTile, but sets the tile's bounds without loading texels.
inline DisplayList tileSize(uint32_t tile, uint32_t uls, uint32_t ult, uint32_t lrs, uint32_t lrt) {
    return {0xF2000000u | uls << 12 | ult, tile << 24 | lrs << 12 | lrt};
}

} // namespace lantern_test::f3dex2
