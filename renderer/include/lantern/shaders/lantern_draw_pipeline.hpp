// The pipeline a draw is recorded with: its specialised pipeline once that
// is compiled and agrees with the frame's fast-filter mode, else the
// ubershader variant for its depth and coverage state.
#pragma once

#include "lantern/shaders/lantern_raster_shader_cache.hpp"
#include "lantern/shaders/lantern_shader_description.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>

namespace Lantern {

// Counts the draw in the statistics' drawsFast or drawsUber. The
// ubershader's pipelines must exist (waitForPipelineCreation).
const gpu::RenderPipeline* chooseDrawPipeline(RasterShaderCache& cache, const ShaderDescription& description,
                                              uint32_t fastFilterMode, bool ubershadersOnly);

} // namespace Lantern
