/*
 * Collects the draw calls of one projection and the union of their scissors; gameCallCount, not
 * the vector's size, tells how many are live, since reset leaves old entries in place.
 */
#include "lantern/state/lantern_projection.hpp"

namespace Lantern {

void Projection::reset() {
    type = Type::None;
    transformsIndex = 0;
    gameCallCount = 0;
    scissorRect.reset();
}

void Projection::addGameCall(const GameCall& call) {
    const uint32_t index = gameCallCount++;
    adjustVector(gameCalls, gameCallCount);
    gameCalls[index] = call;
    if (!call.callDesc.scissorRect.isNull()) {
        scissorRect.merge(call.callDesc.scissorRect);
    }
}

bool Projection::usesViewport() const { return type == Type::Perspective || type == Type::Orthographic; }

} // namespace Lantern
