// The ubershader: raster pipelines that draw any draw call, reading its
// combiner, other mode and flags from a buffer at run time. Eight variants
// differ only in depth compare, depth update and coverage add; three more
// draw the post-blend dither noise. Pipeline 0 is created first and alone,
// the other seven in parallel on background threads, so that start-up is
// not blocked; a draw needs them only after waitForPipelineCreation.
#pragma once

#include "lantern/shaders/lantern_pipeline_creation.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <gpu/render_interface.hpp>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Lantern {

class RasterShaderUber {
public:
    static constexpr uint32_t PipelineCount = 8;

    std::unique_ptr<gpu::RenderPipeline> pipelines[PipelineCount];
    std::unique_ptr<gpu::RenderPipeline> postBlendDitherNoiseAddPipeline;
    std::unique_ptr<gpu::RenderPipeline> postBlendDitherNoiseSubPipeline;
    std::unique_ptr<gpu::RenderPipeline> postBlendDitherNoiseSubNegativePipeline;
    // The layout every raster pipeline shares: the framebuffer renderer's
    // common, texture, TMEM and framebuffer sets and the raster push
    // constants.
    std::unique_ptr<gpu::RenderPipelineLayout> pipelineLayout;

    // A shader format other than SPIR-V or Metal creates nothing.
    RasterShaderUber(gpu::RenderDevice* device, gpu::RenderShaderFormat shaderFormat,
                     const gpu::RenderMultisampling& multisampling, const ShaderLibrary* shaderLibrary,
                     uint32_t threadCount);
    ~RasterShaderUber();
    RasterShaderUber(const RasterShaderUber&) = delete;
    RasterShaderUber& operator=(const RasterShaderUber&) = delete;

    // Joins the pipeline threads; later calls do nothing. The full sync's
    // thread and the render thread may both wait, at once.
    void waitForPipelineCreation();
    uint32_t pipelineStateIndex(bool zCmp, bool zUpd, bool cvgAdd) const;
    // Valid once waitForPipelineCreation has returned.
    const gpu::RenderPipeline* getPipeline(bool zCmp, bool zUpd, bool cvgAdd) const;

private:
    void threadCreatePipelines(uint32_t listIndex);

    std::unique_ptr<gpu::RenderShader> vertexShader;
    std::unique_ptr<gpu::RenderShader> pixelShader;
    std::vector<std::vector<PipelineCreation>> creationLists;
    std::vector<std::thread> threads;
    std::mutex firstPipelineMutex;
    std::condition_variable firstPipelineCondition;
    // Set once pipeline 0 was made, even when making it failed.
    bool firstPipelineDone = false;
    // Guards the threads' join and pipelinesCreated.
    std::mutex creationMutex;
    bool pipelinesCreated = false;
};

} // namespace Lantern
