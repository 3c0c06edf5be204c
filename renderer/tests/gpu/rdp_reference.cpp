/*
 * Models on the CPU, in floating point, the colour the display processor should give a pixel.
 * Sampling decodes the texels of a tile image and filters them, the combiner mixes them with the
 * other colours, and a blend cycle mixes the result with the framebuffer; the caller carries each
 * result to the next stage. The remaining functions pack the same descriptions into the texture
 * memory bytes and mode words a draw takes, so a draw and its expected colour can come from one
 * source. No state is kept between calls.
 */
#include "rdp_reference.hpp"

#include <algorithm>
#include <cmath>

namespace lantern_test {

namespace {

float unit(uint32_t value, uint32_t maximum) { return float(value) / float(maximum); }

// Five bits widen to eight by repeating their top bits.
float channel5(uint32_t value) { return float((value << 3) | (value >> 2)) / 255.0f; }

// Five bits each of red, green and blue, then one of alpha: 0xF801 has red 31, which widens to 255
// and gives 1.0, no green or blue, and alpha 1.
Rgba fromRGBA16(uint32_t v) {
    return {channel5((v >> 11) & 31), channel5((v >> 6) & 31), channel5((v >> 1) & 31), float(v & 1)};
}

Rgba fromIA16(uint32_t v) {
    const float i = unit(v >> 8, 255);
    return {i, i, i, unit(v & 255, 255)};
}

// Alpha takes the value too, so an intensity texel is as opaque as it is bright.
Rgba grey(float value) { return {value, value, value, value}; }

Rgba operator+(Rgba x, Rgba y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
Rgba operator-(Rgba x, Rgba y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
Rgba operator*(Rgba x, float f) { return {x.r * f, x.g * f, x.b * f, x.a * f}; }

Rgba clamped(Rgba c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// RGBA32 falls under the default of 16 because each half of texture memory holds only 16 bits of
// such a texel.
int bitsPerTexel(TexelFormat format) {
    switch (format) {
    case TexelFormat::I4:
    case TexelFormat::CI4:
        return 4;
    case TexelFormat::IA8:
    case TexelFormat::I8:
    case TexelFormat::CI8:
        return 8;
    default:
        return 16;
    }
}

// Clamping comes before masking. maskTexels must be a power of two, or zero for no wrap. With a
// mask of 8, -1 wraps to 7; mirrored, 9 has bit 8 set, so ~9 & 7 gives 6. With neither clamp nor
// mask the coordinate passes unchanged, and the caller must keep it inside the tile.
int wrapAxis(int c, Addressing addressing, int clampMax) {
    if ((addressing.mode & 2) != 0) {
        c = std::clamp(c, 0, clampMax);
    }
    if (addressing.maskTexels != 0) {
        const bool mirrored = (addressing.mode & 1) != 0 && (c & addressing.maskTexels) != 0;
        c = mirrored ? ~c : c;
        c &= addressing.maskTexels - 1;
    }
    return c;
}

} // namespace

// The second field is the texel size: 0 for 4 bits, 1 for 8, 2 for 16 and 3 for 32.
TexelFormatFields formatFields(TexelFormat format) {
    switch (format) {
    case TexelFormat::RGBA16:
        return {0, 2};
    case TexelFormat::RGBA32:
        return {0, 3};
    case TexelFormat::IA8:
        return {3, 1};
    case TexelFormat::IA16:
        return {3, 2};
    case TexelFormat::I4:
        return {4, 0};
    case TexelFormat::I8:
        return {4, 1};
    case TexelFormat::CI4:
        return {2, 0};
    case TexelFormat::CI8:
        return {2, 1};
    }
    return {0, 0};
}

// values holds undecoded texels row by row; s and t must be below size, as nothing here checks
// them.
Rgba TileImage::texel(uint32_t s, uint32_t t) const {
    const uint32_t v = values[t * size + s];
    switch (format) {
    case TexelFormat::RGBA16:
        return fromRGBA16(v);
    case TexelFormat::RGBA32:
        return {unit(v >> 24, 255), unit((v >> 16) & 255, 255), unit((v >> 8) & 255, 255), unit(v & 255, 255)};
    case TexelFormat::IA8: {
        const float i = unit(v >> 4, 15);
        return {i, i, i, unit(v & 15, 15)};
    }
    case TexelFormat::IA16:
        return fromIA16(v);
    case TexelFormat::I4:
        return grey(unit(v, 15));
    case TexelFormat::I8:
        return grey(unit(v, 255));
    case TexelFormat::CI4:
        // The palette number selects a bank of 16 entries: number 2 and index 5 read entry 37.
        // Entries are decoded as RGBA16 here but as IA16 for CI8, so the palette must be filled to
        // suit the format.
        return fromRGBA16(palette[(paletteNumber << 4) | v]);
    case TexelFormat::CI8:
        return fromIA16(palette[v]);
    }
    return {};
}

// Rows start on 64-bit words: five 4-bit texels take 20 bits, so 3 bytes, rounded up to 8.
uint32_t TileImage::strideBytes() const {
    const uint32_t bytes = (size * uint32_t(bitsPerTexel(format)) + 7) / 8;
    return (bytes + 7) / 8 * 8;
}

// Writes only the bytes of the texels and palette and leaves the rest of the memory alone. The
// rows must fit in the 4096 bytes, and in the lower 2048 for RGBA32 and the palette formats, which
// use the upper half for their other data.
void TileImage::store(std::array<uint8_t, 4096>& tmem) const {
    const uint32_t stride = strideBytes();
    for (uint32_t t = 0; t < size; t++) {
        // Odd rows hold the two 32-bit halves of each 64-bit word exchanged.
        const uint32_t swap = (t & 1) != 0 ? 4 : 0;
        const uint32_t row = address + t * stride;
        for (uint32_t s = 0; s < size; s++) {
            const uint32_t v = values[t * size + s];
            switch (bitsPerTexel(format)) {
            case 4: {
                // Even texels take the high four bits and odd ones the low four; the other half of
                // the byte is kept. Flipping address bit 2 is what exchanges the 32-bit halves.
                uint8_t& byte = tmem[(row + s / 2) ^ swap];
                byte = uint8_t((s & 1) == 0 ? (byte & 0x0F) | (v << 4) : (byte & 0xF0) | (v & 15));
                break;
            }
            case 8:
                tmem[(row + s) ^ swap] = uint8_t(v);
                break;
            default: {
                // 32-bit texels keep red and green in the lower half and blue
                // and alpha at the same place in the upper half.
                const uint32_t address = (row + s * 2) ^ swap;
                const uint32_t first = format == TexelFormat::RGBA32 ? v >> 16 : v;
                // The high byte comes first. An RGBA32 texel 0x11223344 at address 0x10 puts 0x11
                // and 0x22 there and 0x33 and 0x44 at 0x810.
                tmem[address] = uint8_t(first >> 8);
                tmem[address + 1] = uint8_t(first);
                if (format == TexelFormat::RGBA32) {
                    tmem[address | 0x800] = uint8_t(v >> 8);
                    tmem[(address | 0x800) + 1] = uint8_t(v);
                }
                break;
            }
            }
        }
    }
    if (format == TexelFormat::CI4 || format == TexelFormat::CI8) {
        // Each palette entry fills a 64-bit word of the upper half, four
        // copies of it.
        for (uint32_t i = 0; i < 256; i++) {
            for (uint32_t copy = 0; copy < 4; copy++) {
                // Entry 3 fills bytes 0x818 to 0x81F. This runs after the texels, so it would
                // overwrite any stored in the upper half.
                tmem[0x800 + i * 8 + copy * 2] = uint8_t(palette[i] >> 8);
                tmem[0x800 + i * 8 + copy * 2 + 1] = uint8_t(palette[i]);
            }
        }
    }
}

Rgba sampleTile(const TileImage& image, float s, float t, Addressing addressS, Addressing addressT, Filter filter) {
    const int last = int(image.size) - 1;
    // floor and not a plain cast, which would round towards zero: -0.25 belongs to texel -1 with
    // fraction 0.75.
    const int s0 = int(std::floor(s));
    const int t0 = int(std::floor(t));
    const auto at = [&](int ds, int dt) {
        // Each neighbour is wrapped on its own, so a filter at the tile's edge blends with the
        // texel that wrapping or clamping gives.
        return image.texel(uint32_t(wrapAxis(s0 + ds, addressS, last)), uint32_t(wrapAxis(t0 + dt, addressT, last)));
    };
    if (filter == Filter::Point) {
        return at(0, 0);
    }
    // The display processor interpolates with five fraction bits.
    const float fs = std::floor((s - float(s0)) * 32.0f) / 32.0f;
    // A fraction of 0.7 is 22.4 steps of 1/32 and is cut to 22/32 = 0.6875.
    const float ft = std::floor((t - float(t0)) * 32.0f) / 32.0f;
    const Rgba t00 = at(0, 0), t10 = at(1, 0), t01 = at(0, 1), t11 = at(1, 1);
    if (filter == Filter::Bilinear) {
        return (t00 * (1 - fs) + t10 * fs) * (1 - ft) + (t01 * (1 - fs) + t11 * fs) * ft;
    }
    // The remaining filter uses the three nearest corners. Fractions 0.25 and 0.5 weigh t00, t10
    // and t01 by 0.25, 0.25 and 0.5. Past the diagonal t11 replaces t00; on it both formulas
    // agree.
    if (fs + ft < 1.0f) {
        return t00 + (t10 - t00) * fs + (t01 - t00) * ft;
    }
    return t11 + (t01 - t11) * (1 - fs) + (t10 - t11) * (1 - ft);
}

// Selectors are not masked, so each must fit its field or it spills into the next one.
CombinerWords packCombiner(const CombinerCycle& first, const CombinerCycle& second) {
    CombinerWords words;
    words.L = (0xFCu << 24) | (first.colorA << 20) | (first.colorC << 15) | (first.alphaA << 12) | (first.alphaC << 9) |
              (second.colorA << 5) | second.colorC;
    words.H = (first.colorB << 28) | (second.colorB << 24) | (second.alphaA << 21) | (second.alphaC << 18) |
              (first.colorD << 15) | (first.alphaB << 12) | (first.alphaD << 9) | (second.colorD << 6) |
              (second.alphaB << 3) | second.alphaD;
    return words;
}

namespace {

struct CycleInputs {
    Rgba combined;
    const CombinerInputs* inputs;

    // Selectors 0-5 of every position.
    Rgba common(uint32_t selector) const {
        switch (selector) {
        case 0:
            return combined;
        case 1:
            return inputs->texel0;
        case 2:
            return inputs->texel1;
        case 3:
            return inputs->primitive;
        case 4:
            return inputs->shade;
        default:
            return inputs->environment;
        }
    }

    Rgba colorA(uint32_t s) const { return s <= 5 ? common(s) : (s == 6 ? grey(1) : grey(0)); }
    Rgba colorB(uint32_t s) const { return s <= 5 ? common(s) : grey(0); }
    // Colour C 6 (key scale), 14 and 15 (primitive LOD fraction, K5) are
    // zero for the draws modelled here.
    Rgba colorC(uint32_t s) const {
        if (s <= 5) {
            return common(s);
        }
        switch (s) {
        case 7:
            return grey(combined.a);
        case 8:
            return grey(inputs->texel0.a);
        case 9:
            return grey(inputs->texel1.a);
        case 10:
            return grey(inputs->primitive.a);
        case 11:
            return grey(inputs->shade.a);
        case 12:
            return grey(inputs->environment.a);
        case 13:
            return grey(inputs->lodFraction);
        default:
            return grey(0);
        }
    }
    Rgba colorD(uint32_t s) const { return s <= 5 ? common(s) : (s == 6 ? grey(1) : grey(0)); }
    float alphaABD(uint32_t s) const { return s <= 5 ? common(s).a : (s == 6 ? 1.0f : 0.0f); }
    // Alpha C 0 is the LOD fraction; 6, the primitive's, is zero for the
    // draws modelled here.
    float alphaC(uint32_t s) const {
        if (s == 0) {
            return inputs->lodFraction;
        }
        return s <= 5 ? common(s).a : 0.0f;
    }

    // Computes (A - B) × C + D for colour and alpha, clamping only the final sum. A - B may be
    // negative: 0.25, 0.75, 0.5 and 0.5 give -0.25 + 0.5 = 0.25.
    Rgba evaluate(const CombinerCycle& c) const {
        Rgba color;
        const Rgba a = colorA(c.colorA), b = colorB(c.colorB), cc = colorC(c.colorC), d = colorD(c.colorD);
        color.r = (a.r - b.r) * cc.r + d.r;
        color.g = (a.g - b.g) * cc.g + d.g;
        color.b = (a.b - b.b) * cc.b + d.b;
        color.a = (alphaABD(c.alphaA) - alphaABD(c.alphaB)) * alphaC(c.alphaC) + alphaABD(c.alphaD);
        return clamped(color);
    }
};

} // namespace

// A single cycle uses the second cycle's selectors, with a combined colour of zero. With two, the
// first result, already clamped, becomes the second's combined colour and alpha.
Rgba combine(const CombinerCycle& first, const CombinerCycle& second, bool twoCycles, const CombinerInputs& inputs) {
    CycleInputs cycle{{}, &inputs};
    if (twoCycles) {
        cycle.combined = cycle.evaluate(first);
    }
    return cycle.evaluate(second);
}

// Two bits per selector in the upper half of the word, the first cycle's above the second's in
// each pair; the lower 16 bits stay zero for other modes.
uint32_t packBlender(const BlenderCycle& first, const BlenderCycle& second) {
    return (first.p << 30) | (second.p << 28) | (first.a << 26) | (second.a << 24) | (first.m << 22) |
           (second.m << 20) | (first.b << 18) | (second.b << 16);
}

// Computes P × A + M × B without dividing by A + B. With A = 0.25 from the input's alpha and B = 1
// - A, an input of 1 over a memory colour of 0.5 gives 0.25 + 0.375 = 0.625. Selector 3 makes
// either factor zero.
Rgba blendCycle(const BlenderCycle& cycle, const BlenderInputs& inputs) {
    const auto color = [&](uint32_t selector) {
        switch (selector) {
        case 0:
            return inputs.input;
        case 1:
            return inputs.memory;
        case 2:
            return inputs.blendColor;
        default:
            return inputs.fogColor;
        }
    };
    float a = 0.0f;
    switch (cycle.a) {
    case 0:
        a = inputs.input.a;
        break;
    case 1:
        a = inputs.fogColor.a;
        break;
    case 2:
        a = inputs.shadeAlpha;
        break;
    default:
        break;
    }
    float b = 0.0f;
    switch (cycle.b) {
    case 0:
        b = 1.0f - a;
        break;
    case 1:
        b = inputs.memory.a;
        break;
    case 2:
        b = 1.0f;
        break;
    default:
        break;
    }
    return clamped(color(cycle.p) * a + color(cycle.m) * b);
}

} // namespace lantern_test
