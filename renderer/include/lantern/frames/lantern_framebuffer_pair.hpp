// A run of draws that go to one colour image and one depth image, grouped
// into projections.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"
#include "lantern/frames/lantern_framebuffer_operation.hpp"
#include "lantern/state/lantern_projection.hpp"

#include <cstdint>
#include <vector>

namespace Lantern {

struct FramebufferPair {
    enum class FlushReason : uint32_t {
        None = 0,
        SamplingFromColorImage = 1,
        SamplingFromDepthImage = 2,
        ColorImageChanged = 3,
        DepthImageChanged = 4,
        ProcessDisplayListsEnd = 5,
    };

    struct {
        uint32_t address = 0;
        uint8_t fmt = 0;
        uint8_t siz = 0;
        uint16_t width = 0;
    } colorImage;
    bool colorChanged = false;
    struct {
        uint32_t address = 0;
    } depthImage;
    bool depthChanged = false;
    uint8_t flags = 0;
    uint32_t displayListAddress = 0;
    uint64_t displayListCounter = 0;
    std::vector<Projection> projections; // only grows; the first projectionCount are in use
    uint32_t projectionCount = 0;
    uint32_t reserved = 0;
    uint32_t gameCallCount = 0;
    bool depthRead = false;
    bool depthWrite = false;
    bool syncRequired = false;
    bool fillRectanglesOnly = true;
    std::vector<uint32_t> discards;
    std::vector<FramebufferOperation> startFbOperations;
    std::vector<FramebufferOperation> endFbOperations;
    uint32_t ditherPatterns[4] = {};
    FixedRect scissorRect; // union of the scissors in force while triangles were drawn
    FixedRect drawColorRect;
    FixedRect drawDepthRect;
    FlushReason flushReason = FlushReason::None;

    void reset();
    bool inProjection(uint32_t transformsIndex, Projection::Type type) const {
        if (projectionCount == 0) {
            return false;
        }
        const Projection& last = projections[projectionCount - 1];
        return last.transformsIndex == transformsIndex && last.type == type;
    }
    uint32_t changeProjection(uint32_t transformsIndex, Projection::Type type);
    void addGameCall(const GameCall& call);
    // Widens the scissor union by the scissor in force and the drawn areas
    // by a draw's bounds clipped to it (the depth area only when the draw
    // updates depth). The scissor must not be null.
    void recordDrawArea(const FixedRect& scissor, const FixedRect& drawn, bool depthUpdate) {
        scissorRect.merge(scissor);
        const FixedRect clipped = drawn.intersection(scissor);
        if (clipped.isNull()) {
            return;
        }
        drawColorRect.merge(clipped);
        if (depthUpdate) {
            drawDepthRect.merge(clipped);
        }
    }
    bool isEmpty() const;
    static const char* flushReasonText(FlushReason reason);
};

} // namespace Lantern
