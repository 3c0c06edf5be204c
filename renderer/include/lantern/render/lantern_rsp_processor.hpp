// Turns the vertices a workload recorded in the console's own form into
// screen positions, texture coordinates and shaded colours on the GPU: one
// dispatch over the vertices appended since the last call, then one over
// the game's later edits of screen positions.
#pragma once

#include "lantern/frames/lantern_draw_buffer_slots.hpp"
#include "lantern/frames/lantern_draw_data.hpp"
#include "lantern/frames/lantern_output_buffers.hpp"
#include "lantern/interop/interop_constant_blocks.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_rsp_descriptor_sets.hpp"

#include <cstdint>
#include <memory>

namespace Lantern {

class ShaderLibrary;

class RSPProcessor {
public:
    struct ProcessParams {
        RenderWorker* worker = nullptr;
        const DrawData* drawData = nullptr;
        const DrawBuffers* drawBuffers = nullptr;
        OutputBuffers* outputBuffers = nullptr;
        float prevFrameWeight = 0.0f;
        float curFrameWeight = 1.0f;
    };

    interop::RSPProcessCB processCB = {};
    interop::RSPModifyCB modifyCB = {};
    std::unique_ptr<RSPProcessDescriptorSet> processSet;
    std::unique_ptr<RSPModifyDescriptorSet> modifySet;
    // Bound in place of a table the workload left empty (no fog, lights or
    // look-ats), so that every binding the pass declares holds a buffer.
    std::unique_ptr<gpu::RenderBuffer> emptyTable;

    explicit RSPProcessor(gpu::RenderDevice* device);
    ~RSPProcessor();
    RSPProcessor(const RSPProcessor&) = delete;
    RSPProcessor& operator=(const RSPProcessor&) = delete;

    // Binds the workload's buffers and grows the outputs by the new
    // vertices; records nothing.
    void process(const ProcessParams& params);
    void recordCommandList(RenderWorker* worker, const ShaderLibrary* library,
                           const OutputBuffers* outputBuffers) const;
};

} // namespace Lantern
