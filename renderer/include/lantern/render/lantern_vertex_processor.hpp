// Transforms a workload's new vertices into world space on the GPU with
// the interpolated world matrices: world positions, normals and the
// velocity since the moment drawn before, for the passes that work in
// world space.
#pragma once

#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/shaders/lantern_library_descriptor_sets.hpp"

#include <cstdint>
#include <memory>

namespace Lantern {

class VertexProcessor {
public:
    using ProcessParams = RSPProcessor::ProcessParams;

    interop::RSPWorldCB worldCB = {};
    std::unique_ptr<RSPWorldDescriptorSet> worldSet;

    explicit VertexProcessor(gpu::RenderDevice* device);
    VertexProcessor(const VertexProcessor&) = delete;
    VertexProcessor& operator=(const VertexProcessor&) = delete;

    void process(const ProcessParams& params);
    void recordCommandList(RenderWorker* worker, const ShaderLibrary* library,
                           const OutputBuffers* outputBuffers) const;
};

} // namespace Lantern
