// A plain model of the display processor's pixel pipeline written from the
// console's documented formulas: texel formats in texture memory, tile
// addressing with wrap, mirror, clamp and mask, the point, three-point and
// bilinear filters, the colour combiner in one and two cycles and the
// blender. The raster shader tests compare the GPU's pixels with it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lantern_test {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// Texel formats by their set-tile fields.
enum class TexelFormat { RGBA16, RGBA32, IA8, IA16, I4, I8, CI4, CI8 };

struct TexelFormatFields {
    int32_t fmt;
    int32_t siz;
};

TexelFormatFields formatFields(TexelFormat format);

// A square tile of raw texel values (palette indices for the CI formats)
// with the palette the CI formats read.
struct TileImage {
    TexelFormat format = TexelFormat::RGBA16;
    uint32_t size = 4;
    std::vector<uint32_t> values;
    // Byte address of the tile in texture memory.
    uint32_t address = 0;
    // RGBA16 entries for CI4, IA16 entries for CI8.
    std::array<uint16_t, 256> palette{};
    // The 4-bit palette number of CI4 tiles.
    uint32_t paletteNumber = 0;

    // The texel's colour as the display processor reads it.
    Rgba texel(uint32_t s, uint32_t t) const;
    // Bytes of a row in texture memory, a whole number of 64-bit words.
    uint32_t strideBytes() const;
    // Writes the tile at its address, and the palette into the upper half.
    void store(std::array<uint8_t, 4096>& tmem) const;
};

// One axis of the tile's addressing: bit 0 mirror, bit 1 clamp; a mask of
// n texels (a power of two) wraps, 0 does not.
struct Addressing {
    int mode = 0;
    int maskTexels = 0;
};

enum class Filter { Point, ThreePoint, Bilinear };

// The filtered texel at texel coordinates (s, t), fractions in 5 bits.
Rgba sampleTile(const TileImage& image, float s, float t, Addressing addressS, Addressing addressT, Filter filter);

// Selector layout of the set-combine command for (A − B) × C + D.
struct CombinerCycle {
    uint32_t colorA, colorB, colorC, colorD;
    uint32_t alphaA, alphaB, alphaC, alphaD;
};

// The two words of the set-combine command.
struct CombinerWords {
    uint32_t L;
    uint32_t H;
};

CombinerWords packCombiner(const CombinerCycle& first, const CombinerCycle& second);

struct CombinerInputs {
    Rgba texel0;
    Rgba texel1;
    Rgba primitive;
    Rgba shade;
    Rgba environment;
    float lodFraction = 0.0f;
};

// The combined colour: one cycle evaluates the second cycle's equation; two
// cycles feed the first result into the second as COMBINED.
Rgba combine(const CombinerCycle& first, const CombinerCycle& second, bool twoCycles, const CombinerInputs& inputs);

// Blender selectors of one cycle: P and M (0 input, 1 memory, 2 blend
// colour, 3 fog colour), A (0 input alpha, 1 fog alpha, 2 shade alpha,
// 3 zero) and B (0 one minus A, 1 memory alpha, 2 one, 3 zero).
struct BlenderCycle {
    uint32_t p, a, m, b;
};

// The blender's low other-mode bits for both cycles.
uint32_t packBlender(const BlenderCycle& first, const BlenderCycle& second);

struct BlenderInputs {
    Rgba input;
    Rgba memory;
    Rgba blendColor;
    Rgba fogColor;
    float shadeAlpha;
};

// One blender cycle: P × A + M × B.
Rgba blendCycle(const BlenderCycle& cycle, const BlenderInputs& inputs);

} // namespace lantern_test
