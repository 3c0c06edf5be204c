/*
 * Gathers the draw calls that share one colour and depth image, and keeps running facts about them
 * for later decisions. A projection has to be opened with changeProjection before addGameCall,
 * which files the call under the newest one and updates the depth, fill and dither summaries.
 * reset() readies the object for reuse without freeing its projections, so projectionCount, not
 * the vector's size, tells which entries are live.
 */
#include "lantern/frames/lantern_framebuffer_pair.hpp"

#include <algorithm>

namespace Lantern {

void FramebufferPair::reset() {
    flags = 0;
    flushReason = FlushReason::None;
    displayListAddress = 0;
    displayListCounter = 0;
    projectionCount = 0;
    reserved = 0;
    gameCallCount = 0;
    depthRead = false;
    depthWrite = false;
    syncRequired = false;
    // This starts true and is cleared by the first call that is not a fill rectangle, so it is
    // also true for a pair without calls; check gameCallCount too.
    fillRectanglesOnly = true;
    for (uint32_t& count : ditherPatterns) {
        count = 0;
    }
    scissorRect.reset();
    drawColorRect.reset();
    drawDepthRect.reset();
    discards.clear();
    startFbOperations.clear();
    endFbOperations.clear();
}

// The returned index stays valid until reset(), while references may not survive the vector
// growing.
uint32_t FramebufferPair::changeProjection(uint32_t transformsIndex, Projection::Type type) {
    projectionCount++;
    adjustVector(projections, projectionCount);
    Projection& projection = projections[projectionCount - 1];
    // The slot may still hold calls from an earlier use of the pair, as the pair's reset() sets
    // only the count back.
    projection.reset();
    projection.type = type;
    projection.transformsIndex = transformsIndex;
    return projectionCount - 1;
}

void FramebufferPair::addGameCall(const GameCall& call) {
    // The display-list state opens a projection before it draws; a call
    // without one has nowhere to go.
    if (projectionCount == 0) {
        return;
    }
    Projection& projection = projections[projectionCount - 1];
    projection.addGameCall(call);
    const interop::OtherMode& otherMode = call.callDesc.otherMode;
    depthRead = depthRead || (otherMode.L & (1u << 4));
    depthWrite = depthWrite || (otherMode.L & (1u << 5));
    const bool fillRectangle = projection.type == Projection::Type::Rectangle && (otherMode.H & 0x300000u) == 0x300000u;
    fillRectanglesOnly = fillRectanglesOnly && fillRectangle;
    gameCallCount++;
    // Two bits select one of four counters: an H of 0x80 counts towards pattern 2.
    ditherPatterns[(otherMode.H >> 6) & 3]++;
}

// Open projections without calls do not count, and neither do discards.
bool FramebufferPair::isEmpty() const {
    return gameCallCount == 0 && startFbOperations.empty() && endFbOperations.empty();
}

bool FramebufferPair::earlyPresentCandidate() const {
    if (gameCallCount != 1) {
        return true;
    }
    for (uint32_t i = 0; i < projectionCount; i++) {
        const Projection& projection = projections[i];
        if (projection.type != Projection::Type::Rectangle || projection.gameCallCount == 0) {
            continue;
        }
        const interop::OtherMode& otherMode = projection.gameCalls[0].callDesc.otherMode;
        const uint32_t cycleType = otherMode.H & 0x300000u;
        // Any other cycle type counts as 0 cycles and so passes both tests below. A two-cycle call
        // without force-blend drops to 1 and faces the first test only; a one-cycle call drops to
        // 0 and faces neither.
        int32_t cycles = cycleType == 0 ? 1 : (cycleType == 0x100000u ? 2 : 0);
        // Without force-blend the last cycle's blend is skipped.
        if ((otherMode.L & 0x4000u) == 0) {
            cycles = std::max(cycles - 1, 0);
        }
        // Blender inputs that read the colour already in the framebuffer,
        // in the form the first cycle and the second cycle use them.
        if (cycles != 0 && (otherMode.L & 0xCCC0000u) == 0xC840000u) {
            return false;
        }
        if (cycles != 0 && cycles != 1 && (otherMode.L & 0x3330000u) == 0x3210000u) {
            return false;
        }
    }
    return true;
}

const char* FramebufferPair::flushReasonText(FlushReason reason) {
    switch (reason) {
    case FlushReason::SamplingFromColorImage:
        return "The next framebuffer pair samples from this color image.";
    case FlushReason::SamplingFromDepthImage:
        return "The next framebuffer pair samples from this depth image.";
    case FlushReason::ColorImageChanged:
        return "The color image was changed.";
    case FlushReason::DepthImageChanged:
        return "The depth image was changed.";
    case FlushReason::ProcessDisplayListsEnd:
        return "All display lists were processed.";
    default:
        return "No valid reason provided.";
    }
}

} // namespace Lantern
