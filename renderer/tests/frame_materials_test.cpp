// The materials of a frame's draws at its end: a draw that a draw-call preset
// matches takes its material's choice of frame interpolation; other draws
// keep theirs.
#include "renderer_harness.hpp"

#include <gtest/gtest.h>

using namespace Lantern;
using lantern_test::RendererHarness;

TEST(FrameMaterials, AMatchedDrawTakesItsMaterialsInterpolation) {
    for (const bool presets : {false, true}) {
        SCOPED_TRACE(presets ? "a preset matches every draw" : "no presets");
        RendererHarness h;
        if (presets) {
            PresetMaterial still;
            still.interpolationEnabled = false;
            h.state.presetMaterialLibrary.presetMap["still"] = still;
            PresetDrawCall everything; // an empty mask matches every draw
            everything.materialPresetName = "still";
            h.state.presetDrawCallLibrary.presetMap["all"] = everything;
        }
        Workload& workload = h.workload();
        workload.addFramebufferPair(0x100000, 0, 2, 320, 0x200000);
        FramebufferPair& pair = workload.currentFramebufferPair();
        pair.changeProjection(0, Projection::Type::Perspective);
        GameCall call{};
        call.interpolationEnabled = true;
        pair.addGameCall(call);

        h.state.applyMaterials(workload);
        EXPECT_EQ(pair.projections[0].gameCalls[0].interpolationEnabled, !presets);
    }
}
