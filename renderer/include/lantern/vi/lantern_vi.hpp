// The console's video-interface registers and what the renderer derives
// from them: the scanned framebuffer's address, pixel size and size,
// whether anything is shown, gamma, scale and offset, and the display
// aspect ratio.
#pragma once

#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace Lantern {

struct VI {
    uint32_t status = 0;
    uint32_t origin = 0;
    uint32_t width = 0;
    uint32_t intr = 0;
    uint32_t vCurrent = 0;
    uint32_t burst = 0;
    uint32_t vSync = 0;
    uint32_t hSync = 0;
    uint32_t leap = 0;
    uint32_t hStart = 0;
    uint32_t vStart = 0;
    uint32_t vBurst = 0;
    uint32_t xScale = 0;
    uint32_t yScale = 0;

    struct Size {
        uint32_t width;
        uint32_t height;
        friend bool operator==(const Size&, const Size&) = default;
    };

    uint8_t fbSiz() const;
    uint32_t fbAddress() const;
    Size fbSize() const;
    bool visible() const;
    float gamma() const;
    bool compatibleWith(const VI& other) const;
    bool operator!=(const VI& other) const;
    float xScaleFloat() const;
    float yScaleFloat() const;
    float xOffsetFloat() const;
    float yOffsetFloat() const;
    // x, y, width and height as fractions of the framebuffer.
    hlslpp::float4 cropRectangle() const;
    float displayAspectRatio() const;
};

static_assert(sizeof(VI) == 56);

// The last three video-interface states with their framebuffer widths, and
// the last three frame-pacing factors.
struct VIHistory {
    struct Entry {
        VI vi;
        uint32_t fbWidth = 0;
    };

    Entry entries[3];
    uint32_t factors[3] = {};
    int32_t index = 0;
    int32_t factorIndex = 0;

    void pushVI(const VI& vi, uint32_t fbWidth);
    const Entry& top() const { return entries[index]; }
    void pushFactor(uint32_t factor);
    // 60 / factor when the three factors agree and are not zero, else 0.
    uint32_t logicalRateFromFactors() const;
};

} // namespace Lantern
