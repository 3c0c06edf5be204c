// How many frames the render thread draws for one game frame so that the
// picture reaches the display rate, and the blend weight of each: a game at
// rate V shown at rate T > V draws about T / V frames per game frame, each
// a step of V / T further from the previous game frame to the newest one.
#pragma once

#include <cstdint>

namespace Lantern {

class FramePacing {
public:
    struct Decision {
        bool match = false;         // whether game-frame matching runs
        bool interpolating = false; // frames between game frames are drawn
        uint32_t frameCount = 1;
        float frameTime = 0.0f; // seconds per drawn frame
    };

    struct Weights {
        float prevWeight = 0.0f;
        float curWeight = 1.0f;
    };

    // Decides for a workload at game rate V and target rate T. A paused
    // workload, an unknown game rate, a target not above the game rate or
    // a frame with nothing to present draws one frame.
    Decision decide(uint32_t gameRate, uint32_t targetRate, bool paused, bool nothingToPresent);
    // The weights of the next frame; interpolated frames advance the
    // consumed amount by one game-rate step.
    Weights nextWeights(bool paused, float pauseWeight);
    // A frame skipped for time, or the frames left when a newer workload
    // takes over, still count as consumed.
    void skipFrames(uint32_t count) { consumed += uint64_t(gameRate) * count; }
    // The render thread had to wait for the present thread.
    void setLagging() { lagging = true; }
    // Ends the workload.
    void finish() { accumulator = nextAccumulator; }

    // Whether frame i of count (i > 0) is skipped: the frames drawn so far
    // took longer than their share of the game frame's period, or one more
    // frame of average recording time would overrun it. Times in
    // microseconds; periodUs 0 (unknown game rate) never skips.
    static bool skipForTime(uint32_t i, uint32_t count, double periodUs, double elapsedBeforeLoopUs,
                            double elapsedInLoopUs, double averageRecordUs);

private:
    uint64_t accumulator = 0;     // A: target-rate steps of the game frames so far
    uint64_t nextAccumulator = 0; // A' for the workload in progress
    uint64_t consumed = 0;        // W: game-rate steps drawn
    uint32_t gameRate = 0;
    uint32_t targetRate = 0;
    uint32_t rememberedGameRate = 0;
    uint32_t rememberedTargetRate = 0;
    bool interpolating = false;
    bool lagging = false;
};

} // namespace Lantern
