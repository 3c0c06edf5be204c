/*
 * Unpacks the four inputs of each combiner cycle from the words L and H and answers whether a
 * tile's texel is read. The selector methods pull out raw bits, the decode methods turn them into
 * shared input values, and usesTexture searches those decoded values, because the same raw number
 * can mean different things for different inputs.
 */
#include "lantern/interop/interop_color_combiner.hpp"

namespace interop {

namespace {

// bits must stay below 32, since the mask shifts 1u by it; field(0x00300000, 20, 4) gives 3.
uint32_t field(uint32_t word, uint32_t position, uint32_t bits) { return (word >> position) & ((1u << bits) - 1); }

} // namespace

uint32_t ColorCombiner::colorSelector(uint32_t input, bool secondCycle) const {
    switch (input) {
    case 0:
        return secondCycle ? field(L, 5, 4) : field(L, 20, 4);
    case 1:
        return secondCycle ? field(H, 24, 4) : field(H, 28, 4);
    case 2:
        return secondCycle ? field(L, 0, 5) : field(L, 15, 5);
    case 3:
        return secondCycle ? field(H, 6, 3) : field(H, 15, 3);
    default:
        return 0;
    }
}

uint32_t ColorCombiner::alphaSelector(uint32_t input, bool secondCycle) const {
    switch (input) {
    case 0:
        return secondCycle ? field(H, 21, 3) : field(L, 12, 3);
    case 1:
        return secondCycle ? field(H, 3, 3) : field(H, 12, 3);
    case 2:
        return secondCycle ? field(H, 18, 3) : field(L, 9, 3);
    case 3:
        return secondCycle ? field(H, 0, 3) : field(H, 9, 3);
    default:
        return 0;
    }
}

// Raw selectors 0 to 5 mean the same for all four inputs and equal the enum's values; past them
// each input has its own meaning. Raw 7, for instance, is noise for input 0, K4 for input 1,
// combined alpha for input 2 and zero for input 3.
ColorCombiner::ColorInput ColorCombiner::decodeColorInput(uint32_t input, bool secondCycle) const {
    const uint32_t selector = colorSelector(input, secondCycle);
    switch (input) {
    case 0:
        if (selector <= 5) {
            return ColorInput(selector);
        }
        return selector == 6 ? C_ONE : (selector == 7 ? C_NOISE : C_ZERO);
    case 1:
        if (selector <= 6) {
            return ColorInput(selector);
        }
        return selector == 7 ? C_K4 : C_ZERO;
    case 2: {
        static constexpr ColorInput upper[10] = {
            C_KEY_SCALE,   C_COMBINED_ALPHA, C_TEXEL0_ALPHA, C_TEXEL1_ALPHA,  C_PRIMITIVE_ALPHA,
            C_SHADE_ALPHA, C_ENV_ALPHA,      C_LOD_FRACTION, C_PRIM_LOD_FRAC, C_K5};
        if (selector <= 5) {
            return ColorInput(selector);
        }
        // Raw 8 becomes upper[2], C_TEXEL0_ALPHA; 16 to 31 fit the 5-bit field but lie past the
        // table and read as zero.
        return selector <= 15 ? upper[selector - 6] : C_ZERO;
    }
    case 3:
        if (selector <= 5) {
            return ColorInput(selector);
        }
        return selector == 6 ? C_ONE : C_ZERO;
    default:
        return C_ZERO;
    }
}

ColorCombiner::AlphaInput ColorCombiner::decodeAlphaInput(uint32_t input, bool secondCycle) const {
    if (input > 3) {
        return A_ZERO;
    }
    const uint32_t selector = alphaSelector(input, secondCycle);
    // The multiplier differs from the other alpha inputs at two selectors: 0 is the LOD fraction
    // instead of the combined alpha, and 6 is the primitive LOD fraction instead of one.
    if (input == 2) {
        if (selector == 0) {
            return A_LOD_FRACTION;
        }
        if (selector == 6) {
            return A_PRIM_LOD_FRAC;
        }
        return selector == 7 ? A_ZERO : AlphaInput(selector);
    }
    if (selector <= 5) {
        return AlphaInput(selector);
    }
    return selector == 6 ? A_ONE : A_ZERO;
}

// Goes by selectors alone: a texel multiplied by a zero input still counts as used.
bool ColorCombiner::usesTexture(const OtherMode& otherMode, uint32_t tile, bool oneCycleAsSecond) const {
    const auto cycleUses = [this](bool secondCycle, ColorInput texel, ColorInput texelAlpha, AlphaInput alphaTexel) {
        for (uint32_t input = 0; input < 4; input++) {
            const ColorInput color = decodeColorInput(input, secondCycle);
            if (color == texel || color == texelAlpha || decodeAlphaInput(input, secondCycle) == alphaTexel) {
                return true;
            }
        }
        return false;
    };
    const auto texel0 = [&](bool secondCycle) { return cycleUses(secondCycle, C_TEXEL0, C_TEXEL0_ALPHA, A_TEXEL0); };
    const auto texel1 = [&](bool secondCycle) { return cycleUses(secondCycle, C_TEXEL1, C_TEXEL1_ALPHA, A_TEXEL1); };

    switch (otherMode.cycleType()) {
    case CycleCopy:
        return tile == 0;
    case CycleOne:
        if (!oneCycleAsSecond) {
            // The one-cycle combiner runs the second cycle's selectors; any
            // texel there comes from tile 0.
            return tile == 0 && (texel0(true) || texel1(true));
        }
        return tile == 0 ? texel0(true) : texel1(true);
    case CycleTwo:
        // The second cycle sees the tiles swapped: tile 0 is its texel 1.
        return tile == 0 ? (texel0(false) || texel1(true)) : (texel1(false) || texel0(true));
    default:
        return false;
    }
}

} // namespace interop
