/*
 * Picks the pipeline for a draw and counts which kind was used. A specialised shader from the
 * cache wins if there is one and its baked filter mode acts like the live one for this
 * description. Otherwise the draw falls through to the ubershader, whose variant is chosen by
 * three booleans.
 */
#include "lantern/shaders/lantern_draw_pipeline.hpp"

#include "lantern/common/lantern_statistics.hpp"

#include <atomic>
#include <cstdio>

namespace Lantern {

const gpu::RenderPipeline* chooseDrawPipeline(RasterShaderCache& cache, const ShaderDescription& description,
                                              uint32_t fastFilterMode, bool ubershadersOnly) {
    if (!ubershadersOnly) {
        if (const RasterShader* shader = cache.getGPUShader(description)) {
            if (shader->fastFilterAgrees(fastFilterMode)) {
                statistics().drawsFast++;
                return shader->pipeline.get();
            }
            static std::atomic<bool> reported{false};
            if (!reported.exchange(true)) {
                std::fprintf(stderr,
                             "[lantern] fast filter now %u: pipelines baked with %u draw with the ubershader until "
                             "it's back\n",
                             fastFilterMode, shader->bakedFastFilter);
            }
        }
    }
    statistics().drawsUber++;
    // Copy mode neither tests nor writes depth.
    const bool copyMode = ((description.omH >> 20) & 3) == 2;
    // The RasterShader constructor also leaves depth out in copy mode, so a draw keeps its depth
    // behaviour when it moves between the two kinds of pipeline.
    const bool zCmp = description.comparesDepth() && !copyMode;
    const bool zUpd = description.updatesDepth() && !copyMode;
    const bool cvgAdd = (description.omL & 0x100) != 0;
    return cache.getGPUShaderUber()->getPipeline(zCmp, zUpd, cvgAdd);
}

} // namespace Lantern
