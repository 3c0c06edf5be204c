// The materials of a frame's draws at its end: a draw that draw-call presets
// match takes its materials' choice of whether it is interpolated between
// game frames.
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void State::applyMaterials(Workload& workload) {
    for (uint32_t i = 0; i < workload.fbPairCount; i++) {
        FramebufferPair& pair = workload.fbPairs[i];
        for (uint32_t p = 0; p < pair.projectionCount; p++) {
            Projection& projection = pair.projections[p];
            for (uint32_t c = 0; c < projection.gameCallCount; c++) {
                GameCall& gameCall = projection.gameCalls[c];
                const DrawCallKey key = DrawCallKey::fromDrawCall(gameCall.callDesc, workload.drawData, ext.textureCache);
                for (const uint32_t index : presetDrawCallLibrary.findMaterialsInCache(key, presetMaterialLibrary)) {
                    gameCall.interpolationEnabled = presetDrawCallLibrary.materialCache[index].interpolationEnabled;
                }
            }
        }
    }
}

} // namespace Lantern
