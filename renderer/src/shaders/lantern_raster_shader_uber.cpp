/*
 * Builds the ubershader's pipelines, one for each mix of three depth and coverage flags, plus
 * three post-blend pipelines for dither noise. The constructor shares the flag mixes out among
 * worker threads and creates the post-blend pipelines itself while they run.
 * waitForPipelineCreation joins the threads and frees the shaders; it has to return before
 * getPipeline is used, because the pipeline slots are written without a lock that readers could
 * take. The pipeline layout made here also serves the specialised shaders of RasterShaderCache.
 */
#include "lantern/shaders/lantern_raster_shader_uber.hpp"

#include "lantern/render/lantern_renderer_descriptor_sets.hpp"
#include "lantern/shaders/lantern_raster_shader.hpp"
#include "lantern/shaders/lantern_shader_blob.hpp"

#include <velmor_shaders/PostBlendDitherNoiseAddPS.hpp>
#include <velmor_shaders/PostBlendDitherNoiseSubNegativePS.hpp>
#include <velmor_shaders/PostBlendDitherNoiseSubPS.hpp>
#include <velmor_shaders/RasterPSDynamic.hpp>
#include <velmor_shaders/RasterPSDynamicMS.hpp>
#include <velmor_shaders/RasterVSDynamic.hpp>

#include <algorithm>

namespace Lantern {

namespace {

constexpr uint32_t rasterPushConstantSize = 32;

// The sets get their index from the order in which they are added: common, textures, tmem,
// framebuffer. They are constructed with a null device, as just their builders are needed for the
// layout.
std::unique_ptr<gpu::RenderPipelineLayout> createRasterLayout(gpu::RenderDevice* device,
                                                              const ShaderLibrary* shaderLibrary) {
    const gpu::RenderDeviceCapabilities& caps = device->getCapabilities();
    const FramebufferRendererDescriptorCommonSet common(shaderLibrary->samplerLibrary, caps.raytracing, nullptr);
    const FramebufferRendererDescriptorTextureSet textures(caps, false, nullptr);
    const FramebufferRendererDescriptorTextureSet tmem(caps, true, nullptr);
    const FramebufferRendererDescriptorFramebufferSet framebuffer(nullptr);
    gpu::RenderPipelineLayoutBuilder builder;
    builder.begin();
    builder.addPushConstant(0, 0, rasterPushConstantSize,
                            gpu::RenderShaderStageFlag::VERTEX | gpu::RenderShaderStageFlag::PIXEL);
    builder.addDescriptorSet(common.builder);
    builder.addDescriptorSet(textures.builder);
    builder.addDescriptorSet(tmem.builder);
    builder.addDescriptorSet(framebuffer.builder);
    builder.end();
    return builder.create(device);
}

// The noise passes add or subtract their output and leave alpha alone.
std::unique_ptr<gpu::RenderPipeline> createPostBlendPipeline(PipelineCreation creation,
                                                             gpu::RenderBlendOperation colorOperation) {
    // creation is a copy, so the caller's description keeps its own value.
    creation.NoN = true;
    gpu::RenderGraphicsPipelineDesc desc = describeRasterPipeline(creation);
    gpu::RenderBlendDesc& blend = desc.renderTargetBlend[0];
    blend.blendEnabled = true;
    // With both factors at one, ADD gives target + noise and REV_SUBTRACT gives target - noise: a
    // target of 0.50 and noise of 0.02 become 0.52 or 0.48.
    blend.srcBlend = gpu::RenderBlend::ONE;
    blend.dstBlend = gpu::RenderBlend::ONE;
    blend.blendOp = colorOperation;
    // Alpha comes out as source * 0 + target * 1, the value already there.
    blend.srcBlendAlpha = gpu::RenderBlend::ZERO;
    blend.dstBlendAlpha = gpu::RenderBlend::ONE;
    blend.blendOpAlpha = gpu::RenderBlendOperation::ADD;
    return creation.device->createGraphicsPipeline(desc);
}

} // namespace

RasterShaderUber::RasterShaderUber(gpu::RenderDevice* device, gpu::RenderShaderFormat shaderFormat,
                                   const gpu::RenderMultisampling& multisampling, const ShaderLibrary* shaderLibrary,
                                   uint32_t threadCount) {
    // For other formats the object stays empty: getPipeline then returns null, and
    // waitForPipelineCreation finds no thread to join.
    if (shaderFormat != gpu::RenderShaderFormat::SPIRV && shaderFormat != gpu::RenderShaderFormat::METAL) {
        return;
    }
    const ShaderBlob vertex = LANTERN_SHADER_BLOB(shaderFormat, RasterVSDynamic);
    // The pixel shader has a separate multisampled variant; the vertex shader is the same for any
    // sample count.
    const ShaderBlob pixel = multisampling.sampleCount > 1 ? LANTERN_SHADER_BLOB(shaderFormat, RasterPSDynamicMS)
                                                           : LANTERN_SHADER_BLOB(shaderFormat, RasterPSDynamic);
    vertexShader = device->createShader(vertex.data, vertex.size, "VSMain", shaderFormat);
    pixelShader = device->createShader(pixel.data, pixel.size, "PSMain", shaderFormat);
    pipelineLayout = createRasterLayout(device, shaderLibrary);

    // A request for zero threads still gets one, which also keeps the modulo below from dividing
    // by zero.
    threadCount = std::max(threadCount, 1u);
    // No more lists than pipelines, so that no thread starts without work.
    creationLists.resize(std::min(threadCount, PipelineCount));
    PipelineCreation creation;
    creation.device = device;
    creation.pipelineLayout = pipelineLayout.get();
    creation.vertexShader = vertexShader.get();
    creation.pixelShader = pixelShader.get();
    creation.alphaBlend = true;
    creation.NoN = true;
    creation.usesHDR = shaderLibrary->usesHDR;
    creation.multisampling = multisampling;
    uint32_t list = 0;
    for (uint32_t i = 0; i < PipelineCount; i++) {
        // The bits of i must agree with pipelineStateIndex, which turns the flags back into the
        // slot number.
        creation.zCmp = (i & 1) != 0;
        creation.zUpd = (i & 2) != 0;
        creation.cvgAdd = (i & 4) != 0;
        creationLists[list].push_back(creation);
        // Deals the pipelines out in turn: with three threads, list 0 gets 0, 3 and so on, list 1
        // gets 1, 4 and so on. When threadCount exceeds the number of lists, list still stays in
        // range, because i ends at PipelineCount.
        list = (list + 1) % threadCount;
    }
    // Started after the lists are complete, since the threads read them without a lock and a
    // growing vector would move its elements.
    for (uint32_t i = 0; i < creationLists.size(); i++) {
        threads.emplace_back(&RasterShaderUber::threadCreatePipelines, this, i);
    }

    PipelineCreation postBlend;
    postBlend.device = device;
    postBlend.pipelineLayout = pipelineLayout.get();
    postBlend.vertexShader = vertexShader.get();
    postBlend.usesHDR = shaderLibrary->usesHDR;
    postBlend.multisampling = multisampling;
    const auto makePostBlend = [&](ShaderBlob blob, gpu::RenderBlendOperation operation) {
        std::unique_ptr<gpu::RenderShader> shader = device->createShader(blob.data, blob.size, "PSMain", shaderFormat);
        // The shader lives just until this call returns, which is long enough to create the
        // pipeline. The pointer left in postBlend is replaced by the next call before it is used.
        postBlend.pixelShader = shader.get();
        return createPostBlendPipeline(postBlend, operation);
    };
    postBlendDitherNoiseAddPipeline =
        makePostBlend(LANTERN_SHADER_BLOB(shaderFormat, PostBlendDitherNoiseAddPS), gpu::RenderBlendOperation::ADD);
    postBlendDitherNoiseSubPipeline = makePostBlend(LANTERN_SHADER_BLOB(shaderFormat, PostBlendDitherNoiseSubPS),
                                                    gpu::RenderBlendOperation::REV_SUBTRACT);
    postBlendDitherNoiseSubNegativePipeline = makePostBlend(
        LANTERN_SHADER_BLOB(shaderFormat, PostBlendDitherNoiseSubNegativePS), gpu::RenderBlendOperation::REV_SUBTRACT);
}

RasterShaderUber::~RasterShaderUber() {
    // The threads write to pipelines and use the layout, so they must have ended before either is
    // released.
    waitForPipelineCreation();
    postBlendDitherNoiseSubNegativePipeline.reset();
    postBlendDitherNoiseSubPipeline.reset();
    postBlendDitherNoiseAddPipeline.reset();
    for (uint32_t i = PipelineCount; i > 0; i--) {
        pipelines[i - 1].reset();
    }
    pipelineLayout.reset();
}

// Can be called repeatedly and from several threads: the first caller joins while the others block
// on the mutex, and later calls return at once.
void RasterShaderUber::waitForPipelineCreation() {
    std::lock_guard lock(creationMutex);
    if (pipelinesCreated) {
        return;
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Released after the joins, because the creation lists hold raw pointers to these shaders and
    // the threads walk the lists.
    threads.clear();
    creationLists.clear();
    pixelShader.reset();
    vertexShader.reset();
    pipelinesCreated = true;
}

// Gives 0 to 7. For example, zCmp and cvgAdd without zUpd give 1 + 0 + 4 = 5, the slot that the
// constructor's loop fills at i = 5.
uint32_t RasterShaderUber::pipelineStateIndex(bool zCmp, bool zUpd, bool cvgAdd) const {
    return uint32_t(zCmp) + uint32_t(zUpd) * 2 + uint32_t(cvgAdd) * 4;
}

const gpu::RenderPipeline* RasterShaderUber::getPipeline(bool zCmp, bool zUpd, bool cvgAdd) const {
    return pipelines[pipelineStateIndex(zCmp, zUpd, cvgAdd)].get();
}

// Runs on a worker thread and creates the pipelines of one list. Pipeline 0 is the first entry of
// list 0, so that thread never waits and the others cannot wait for ever on a list that comes
// later.
void RasterShaderUber::threadCreatePipelines(uint32_t listIndex) {
    // The first pipeline is created alone: the others wait for it, which
    // lets a driver cache what they share.
    if (listIndex != 0) {
        std::unique_lock lock(firstPipelineMutex);
        firstPipelineCondition.wait(lock, [this] { return firstPipelineDone; });
    }
    for (const PipelineCreation& creation : creationLists[listIndex]) {
        const uint32_t index = pipelineStateIndex(creation.zCmp, creation.zUpd, creation.cvgAdd);
        if (index != 0) {
            // Each index occurs in one list, so no two threads write the same slot and no lock is
            // needed.
            pipelines[index] = RasterShader::createPipeline(creation);
            continue;
        }
        {
            std::lock_guard lock(firstPipelineMutex);
            pipelines[0] = RasterShader::createPipeline(creation);
            // Set under the mutex, so a thread that is about to wait either sees it or is already
            // asleep when the notification comes.
            firstPipelineDone = true;
        }
        firstPipelineCondition.notify_all();
    }
}

} // namespace Lantern
