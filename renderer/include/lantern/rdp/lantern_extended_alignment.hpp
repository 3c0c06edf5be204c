// How the extended command set aligns rectangle and scissor edges to the
// colour image: an origin below 2048 moves a horizontal edge by
// origin · colour-image width / 256 quarter pixels (1024 is the full width),
// then offsets apply and the result is clamped to the bounds.
#pragma once

#include <cstdint>
#include <limits>

namespace Lantern {

struct ExtendedAlignment {
    static constexpr uint16_t NoOrigin = 2048;

    uint16_t leftOrigin = NoOrigin;
    uint16_t rightOrigin = NoOrigin;
    int32_t leftOffset = 0;
    int32_t topOffset = 0;
    int32_t rightOffset = 0;
    int32_t bottomOffset = 0;
    int32_t leftBound = std::numeric_limits<int32_t>::min();
    int32_t topBound = std::numeric_limits<int32_t>::min();
    int32_t rightBound = std::numeric_limits<int32_t>::max();
    int32_t bottomBound = std::numeric_limits<int32_t>::max();
};

} // namespace Lantern
