// Records 10,000 draws into one command list, with the state changes a
// renderer makes between draws, and compares the time with an empty loop of
// the same length.

#include "gpu/render_builders.hpp"
#include "gpu/vulkan/gpu_vulkan.hpp"
#include "velmor_shaders/TrianglePS.hpp"
#include "velmor_shaders/TriangleVS.hpp"

#include <benchmark/benchmark.h>

namespace {

// Builds one Vulkan scene on first use and times how long it takes to record draws into its
// command list. The list is begun, filled and ended in each iteration but never submitted, so the
// figures hold recording work on the CPU and no rendering. Both benchmarks count items as draws,
// which lets the empty loop's rate be set against the recording's. The program's own main releases
// the scene after the runs.
constexpr int drawCount = 10000;
constexpr uint32_t extent = 256;

// Members are declared in the order they are made. Destruction runs backwards, so the buffer,
// pipeline and list go before the device, and the device before the interface that made it.
struct Scene {
    std::unique_ptr<gpu::RenderInterface> renderInterface;
    std::unique_ptr<gpu::RenderDevice> device;
    std::unique_ptr<gpu::RenderCommandQueue> queue;
    std::unique_ptr<gpu::RenderCommandList> list;
    std::unique_ptr<gpu::RenderTexture> target;
    std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
    std::unique_ptr<gpu::RenderPipelineLayout> layout;
    std::unique_ptr<gpu::RenderShader> vertexShader;
    std::unique_ptr<gpu::RenderShader> pixelShader;
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    std::unique_ptr<gpu::RenderBuffer> vertices;

    // Returns false as soon as the interface or the device can't be made, leaving the device
    // pointer null and the later members empty.
    bool build() {
        renderInterface = gpu::CreateVulkanInterface();
        if (!renderInterface)
            return false;
        device = renderInterface->createDevice();
        if (!device)
            return false;
        queue = device->createCommandQueue(gpu::RenderCommandListType::DIRECT);
        list = queue->createCommandList();

        gpu::RenderTextureDesc targetDesc;
        targetDesc.dimension = gpu::RenderTextureDimension::TEXTURE_2D;
        targetDesc.width = targetDesc.height = extent;
        targetDesc.depth = targetDesc.mipLevels = targetDesc.arraySize = 1;
        targetDesc.multisampling.sampleCount = 1;
        targetDesc.format = gpu::RenderFormat::R8G8B8A8_UNORM;
        targetDesc.flags = gpu::RenderTextureFlag::RENDER_TARGET;
        target = device->createTexture(targetDesc);
        // The framebuffer description points at this local array, so it has to live until the
        // framebuffer is created.
        const gpu::RenderTexture* attachments[] = {target.get()};
        gpu::RenderFramebufferDesc framebufferDesc;
        framebufferDesc.colorAttachments = attachments;
        framebufferDesc.colorAttachmentsCount = 1;
        framebuffer = device->createFramebuffer(framebufferDesc);

        gpu::RenderPipelineLayoutBuilder layoutBuilder;
        layoutBuilder.begin();
        // 16 bytes hold the four floats of the colour pushed before each draw.
        layoutBuilder.addPushConstant(0, 0, 16, gpu::RenderShaderStageFlag::PIXEL);
        layoutBuilder.end();
        layout = layoutBuilder.create(device.get());
        vertexShader = device->createShader(TriangleVSBlobSPIRV, TriangleVSBlobSPIRV_size, "VSMain",
                                            gpu::RenderShaderFormat::SPIRV);
        pixelShader = device->createShader(TrianglePSBlobSPIRV, TrianglePSBlobSPIRV_size, "PSMain",
                                           gpu::RenderShaderFormat::SPIRV);

        // The stride of 8 bytes is one position of two 32-bit floats. The same slot is described
        // again where the vertex buffer is bound, and the two must agree.
        static const gpu::RenderInputSlot slot = {0, 8, gpu::RenderInputSlotClassification::PER_VERTEX_DATA};
        static const gpu::RenderInputElement element = {"POSITION", 0, 0, gpu::RenderFormat::R32G32_FLOAT, 0, 0};
        gpu::RenderGraphicsPipelineDesc desc;
        desc.pipelineLayout = layout.get();
        desc.vertexShader = vertexShader.get();
        desc.pixelShader = pixelShader.get();
        desc.depthClipEnabled = true;
        desc.multisampling.sampleCount = 1;
        desc.primitiveTopology = gpu::RenderPrimitiveTopology::TRIANGLE_LIST;
        desc.cullMode = gpu::RenderCullMode::NONE;
        // Format and sample count have to match the target texture made above, since the pipeline
        // is used with its framebuffer.
        desc.renderTargetFormat[0] = gpu::RenderFormat::R8G8B8A8_UNORM;
        desc.renderTargetBlend[0].renderTargetWriteMask = gpu::RenderColorWriteEnable::ALL;
        desc.renderTargetCount = 1;
        desc.inputSlots = &slot;
        desc.inputSlotsCount = 1;
        desc.inputElements = &element;
        desc.inputElementsCount = 1;
        pipeline = device->createGraphicsPipeline(desc);

        gpu::RenderBufferDesc vertexDesc;
        // Nothing is written to the buffer: the draws are only recorded, so its contents are not
        // read. Three vertices of 8 bytes need 24 of the 4096.
        vertexDesc.size = 4096;
        vertexDesc.heapType = gpu::RenderHeapType::UPLOAD;
        vertexDesc.flags = gpu::RenderBufferFlag::VERTEX;
        vertices = device->createBuffer(vertexDesc);
        return true;
    }
};

// Made at the first use and released by main: destroyed among the exit
// handlers it would outlive the validation layer's own state.
std::unique_ptr<Scene> builtScene;

// Builds at most once. After a failed build the scene still exists and is returned as it is, so
// callers have to test its device before using anything else.
Scene& scene() {
    if (!builtScene) {
        builtScene = std::make_unique<Scene>();
        builtScene->build();
    }
    return *builtScene;
}

void BM_EmptyLoop(benchmark::State& state) {
    for (auto _ : state) {
        // Keeping the counter alive stops the compiler from removing the loop.
        for (int i = 0; i < drawCount; i++)
            benchmark::DoNotOptimize(i);
    }
    state.SetItemsProcessed(state.iterations() * drawCount);
}
BENCHMARK(BM_EmptyLoop);

void BM_RecordDraws(benchmark::State& state) {
    Scene& s = scene();
    if (!s.device) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    const gpu::RenderTextureBarrier toColor = {s.target.get(), gpu::RenderTextureLayout::COLOR_WRITE};
    const gpu::RenderVertexBufferView vertexView = {{s.vertices.get(), 0}, 4096};
    const gpu::RenderInputSlot slot = {0, 8, gpu::RenderInputSlotClassification::PER_VERTEX_DATA};
    const gpu::RenderViewport viewport = {0.0f, 0.0f, float(extent), float(extent), 0.0f, 1.0f};
    for (auto _ : state) {
        // The same list is begun again each time; as it is never submitted, there is no GPU work
        // to wait for.
        s.list->begin();
        s.list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
        s.list->setFramebuffer(s.framebuffer.get());
        s.list->setPipeline(s.pipeline.get());
        s.list->setGraphicsPipelineLayout(s.layout.get());
        s.list->setViewports(&viewport);
        for (int i = 0; i < drawCount; i++) {
            // Colour and scissor change with every draw, so each draw brings new state. For draw
            // 300, 300 & 0xFF is 44, which gives a red of 44 / 255 and a scissor starting at 44.
            // The start stays at 255 or less, below the extent of 256.
            const float color[] = {float(i & 0xFF) / 255.0f, 0.0f, 0.0f, 1.0f};
            const gpu::RenderRect scissor = {i & 0xFF, 0, int32_t(extent), int32_t(extent)};
            s.list->setScissors(&scissor);
            s.list->setGraphicsPushConstants(0, color);
            s.list->setVertexBuffers(0, &vertexView, 1, &slot);
            s.list->drawInstanced(3, 1, 0, 0);
        }
        s.list->end();
    }
    // Counts draws rather than lists, so the report gives draws per second.
    state.SetItemsProcessed(state.iterations() * drawCount);
}
BENCHMARK(BM_RecordDraws)->Unit(benchmark::kMicrosecond);

} // namespace

// Written out instead of using the library's main macro, so that the scene can be released between
// the last run and the exit.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    builtScene.reset();
    benchmark::Shutdown();
    return 0;
}
