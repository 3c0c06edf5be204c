// Everything recorded for one emulated frame between two full syncs, and the
// ring of workloads that the display-list state fills one at a time.
#pragma once

#include "lantern/frames/lantern_command_warning.hpp"
#include "lantern/frames/lantern_draw_data.hpp"
#include "lantern/frames/lantern_framebuffer_pair.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace Lantern {

struct Workload {
    uint64_t submissionFrame = 0;
    DrawData drawData;
    std::vector<FramebufferPair> fbPairs; // the first fbPairCount are in use
    uint32_t fbPairCount = 0;
    uint32_t drawCallCount = 0;
    uint32_t gameCallCount = 0;
    uint32_t depthTestIndexCount = 0; // face indices drawn under a vertex depth test
    std::vector<CommandWarning> commandWarnings;

    Workload() { reset(); }

    void reset();
    void begin(uint64_t frame);
    // Reuses the last pair when it is empty (false), otherwise appends one
    // (true); the chosen pair is reset and receives the images.
    bool addFramebufferPair(uint32_t colorAddress, uint8_t colorFmt, uint8_t colorSiz, uint16_t colorWidth,
                            uint32_t depthAddress);
    uint32_t currentFramebufferPairIndex() const { return fbPairCount == 0 ? 0 : fbPairCount - 1; }
    FramebufferPair& currentFramebufferPair() { return fbPairs[currentFramebufferPairIndex()]; }
};

struct WorkloadQueue {
    std::array<Workload, 4> workloads;
    int32_t writeCursor = 0;
};

} // namespace Lantern
