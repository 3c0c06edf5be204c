#include "lantern/state/lantern_projection.hpp"

namespace Lantern {

void Projection::reset() {
    type = Type::None;
    transformsIndex = 0;
    gameCallCount = 0;
    pointLightCount = 0;
    scissorRect.reset();
    lightManager.reset();
}

void Projection::addGameCall(const GameCall& call) {
    const uint32_t index = gameCallCount++;
    adjustVector(gameCalls, gameCallCount);
    gameCalls[index] = call;
    if (!call.callDesc.scissorRect.isNull()) {
        scissorRect.merge(call.callDesc.scissorRect);
    }
}

void Projection::addPointLight(const interop::PointLight& light) {
    const uint32_t index = pointLightCount++;
    adjustVector(pointLights, pointLightCount);
    pointLights[index] = light;
}

bool Projection::usesViewport() const { return type == Type::Perspective || type == Type::Orthographic; }

} // namespace Lantern
