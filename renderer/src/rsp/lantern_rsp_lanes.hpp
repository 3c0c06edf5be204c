// Four floats side by side in the compiler's generic vectors, which become
// the CPU's own vector instructions on every target: a vertex's transform
// and a triangle's bounds take a few operations for all four lanes.
#pragma once

#include "lantern/frames/lantern_draw_data.hpp"
#include "lantern/rsp/lantern_rsp.hpp"

#include <cstdint>
#include <cstring>

namespace Lantern {

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int32_t __attribute__((vector_size(16)));

inline Lanes lanesOf(const float* values) {
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof(lanes));
    return lanes;
}

inline void storeLanes(float* values, Lanes lanes) { std::memcpy(values, &lanes, sizeof(lanes)); }

// Lane by lane, as std::min and std::max compare.
inline Lanes lowest(Lanes a, Lanes b) { return b < a ? b : a; }
inline Lanes highest(Lanes a, Lanes b) { return a < b ? b : a; }

// The lanes that are not a number become 0.
inline Lanes numbersOnly(Lanes v) { return Lanes(LaneMask(v) & (v == v)); }

// A vertex's world matrix as a triangle corner's position holds it, in the
// last two lanes.
inline Lanes worldLanes(uint16_t world) { return Lanes{0.0f, 0.0f, float(world), -float(world)}; }

// What a triangle needs of a vertex of these texture coordinates and
// screen position (each in the first two lanes) and world lanes. A
// coordinate that is not a number bounds a tile like 0, as its conversion
// to texels gives, and a triangle like 0, as its conversion to quarter
// pixels gives; infinite ones saturate there.
inline void setTriangleCorner(RSP::TriangleCorner& corner, Lanes texcoord, Lanes screen, Lanes world) {
    storeLanes(corner.bounds, numbersOnly(__builtin_shufflevector(texcoord, screen, 0, 1, 4, 5)));
    storeLanes(corner.position, __builtin_shufflevector(screen, world, 0, 1, 6, 7));
}

// The same for a vertex recorded in the draw data.
inline void setTriangleCorner(RSP::TriangleCorner& corner, const DrawData& drawData, uint32_t vertex) {
    const float* texcoord = &drawData.texcoords[size_t(vertex) * 2];
    const float* screen = &drawData.screenPositions[size_t(vertex) * 4];
    setTriangleCorner(corner, Lanes{texcoord[0], texcoord[1], 0.0f, 0.0f}, lanesOf(screen),
                      worldLanes(drawData.worldIndices[vertex]));
}

} // namespace Lantern
