/*
 * Tells from the low other-mode word whether the blender can be emulated simply and, for some
 * words where it cannot, picks an approximation. checkEmulationRequirements counts the cycles that
 * matter, unpacks each with cycleInputs and classifies it, and returns as soon as the answer is
 * known.
 */
#include "lantern/interop/interop_blender.hpp"

namespace interop {

namespace {

constexpr uint32_t forceBlenderBit = 1u << 14;

using CycleInputs = Blender::CycleInputs;

// The last case matters only to the first-cycle framebuffer test: with b at 0,
// numeratorCanOverflow is false anyway.
bool isPassthrough(const CycleInputs& c) { return c.a == 3 || c.b == 3 || (c.p == c.m && c.b == 0); }

Blender::EmulationRequirements::Cycle classify(const CycleInputs& c) {
    Blender::EmulationRequirements::Cycle result;
    result.passthrough = isPassthrough(c);
    result.numeratorCanOverflow = !result.passthrough && c.b != 0;
    result.usesFramebufferColor = c.p == 1 || c.m == 1;
    return result;
}

} // namespace

Blender::CycleInputs Blender::cycleInputs(uint32_t otherModeL, uint32_t cycle) {
    const uint32_t shift = cycle == 0 ? 0 : 2;
    return {(otherModeL >> (30 - shift)) & 3, (otherModeL >> (26 - shift)) & 3, (otherModeL >> (22 - shift)) & 3,
            (otherModeL >> (18 - shift)) & 3};
}

Blender::EmulationRequirements Blender::checkEmulationRequirements(const OtherMode& otherMode) {
    EmulationRequirements result;
    const uint32_t cycleType = otherMode.cycleType();
    const uint32_t cycles = cycleType == CycleOne ? 1 : (cycleType == CycleTwo ? 2 : 0);
    // Without the force bit the last cycle is not counted, so a two-cycle mode computes 1 and a
    // one-cycle mode 0.
    const uint32_t computed = (otherMode.L & forceBlenderBit) ? cycles : (cycles > 0 ? cycles - 1 : 0);
    if (computed == 0) {
        result.simpleEmulation = true;
        return result;
    }

    const CycleInputs first = cycleInputs(otherMode.L, 0);
    result.cycles[0] = classify(first);
    const EmulationRequirements::Cycle& c0 = result.cycles[0];
    const bool overflowsIntoFramebuffer0 = c0.numeratorCanOverflow && c0.usesFramebufferColor;
    if (computed == 1) {
        result.simpleEmulation = !overflowsIntoFramebuffer0;
        return result;
    }

    result.cycles[1] = classify(cycleInputs(otherMode.L, 1));
    const EmulationRequirements::Cycle& c1 = result.cycles[1];
    result.simpleEmulation = !(overflowsIntoFramebuffer0 || (!c0.passthrough && c0.usesFramebufferColor) ||
                               (c1.numeratorCanOverflow && c1.usesFramebufferColor));
    if (result.simpleEmulation) {
        return result;
    }
    // 0x500000 sets bits 22 and 20. A word that matches here also matches the last test, which
    // ignores bits 24 to 27, so this one must come first. If no branch matches, approximation
    // keeps its initial value.
    if (first.p == 0 && (otherMode.L & 0x3FFF0000u) == 0x500000u) {
        result.approximation = 1;
    } else if (first.p == 1) {
        result.approximation = 0;
    } else if ((otherMode.L & 0x30FF0000u) == 0x500000u) {
        result.approximation = 2;
    }
    return result;
}

} // namespace interop
