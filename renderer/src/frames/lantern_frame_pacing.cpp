/*
 * Decides how many output frames to draw per game frame and how to blend each one. decide() sets
 * the rates and the accumulator's next value; nextWeights() is then called once per frame and
 * advances consumed, which both share.
 */
#include "lantern/frames/lantern_frame_pacing.hpp"

#include <algorithm>

namespace Lantern {

namespace {

// Games that do not report their rate are taken to run at 30 frames.
float gameFrameTime(uint32_t gameRate) { return gameRate == 0 ? 1.0f / 30.0f : 1.0f / float(gameRate); }

} // namespace

FramePacing::Decision FramePacing::decide(uint32_t V, uint32_t T, bool paused, bool nothingToPresent) {
    gameRate = V;
    targetRate = T;
    interpolating = false;
    Decision decision;
    decision.frameTime = gameFrameTime(V);
    nextAccumulator = accumulator;
    if (T == 0) {
        return decision;
    }
    decision.match = true;
    const bool rateChanged = V != rememberedGameRate || T != rememberedTargetRate;
    rememberedGameRate = V;
    rememberedTargetRate = T;
    if (paused || V == 0 || T <= V || nothingToPresent) {
        accumulator = consumed = nextAccumulator = 0;
        return decision;
    }
    if (rateChanged) {
        accumulator = consumed = 0;
    }
    interpolating = true;
    decision.interpolating = true;
    nextAccumulator = accumulator + T;
    // From zero, rates 20 and 60 give 60 / 20 = 3 frames. The min keeps the unsigned difference
    // from wrapping.
    decision.frameCount = uint32_t((nextAccumulator - std::min(consumed, nextAccumulator)) / V);
    decision.frameTime = 1.0f / float(T);
    // After the present thread held the render thread back, one frame fewer
    // lets it catch up.
    if (decision.frameCount >= 2 && lagging) {
        lagging = false;
        // Counts the dropped frame as consumed, so the remaining weights still end where they
        // would have: of three frames, the last two are drawn.
        consumed += V;
        decision.frameCount--;
    }
    return decision;
}

FramePacing::Weights FramePacing::nextWeights(bool paused, float pauseWeight) {
    if (!interpolating) {
        return paused ? Weights{1.0f - pauseWeight, pauseWeight} : Weights{};
    }
    auto weight = [&] {
        const double step = (double(consumed) - double(nextAccumulator) + double(targetRate)) / double(targetRate);
        return float(std::clamp(step, 0.0, 1.0));
    };
    Weights weights;
    // At rates 20 and 60 the three frames run from 0 to 1/3, 1/3 to 2/3 and 2/3 to 1.
    weights.prevWeight = weight();
    consumed += gameRate;
    weights.curWeight = weight();
    return weights;
}

bool FramePacing::skipForTime(uint32_t i, uint32_t count, double periodUs, double elapsedBeforeLoopUs,
                              double elapsedInLoopUs, double averageRecordUs) {
    // The first frame is never skipped.
    if (i == 0 || periodUs == 0.0) {
        return false;
    }
    const double budget = periodUs - elapsedBeforeLoopUs;
    return elapsedInLoopUs > i * (budget / count) || elapsedInLoopUs + averageRecordUs > budget;
}

} // namespace Lantern
