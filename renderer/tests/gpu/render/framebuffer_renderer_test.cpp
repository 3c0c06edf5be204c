// The framebuffer renderer draws a workload's framebuffer pair into its
// render targets: a fill becomes a clear of the target, a shaded triangle
// goes through the RSP pass and the raster pipelines. Building the draw
// instances turns fills into clears, bounds the calls of a pair and routes
// draws inside a vertex depth test to the tested indices.
#include "raster_fixture.hpp"
#include "rdp_reference.hpp"
#include "uploader_frame.hpp"

#include <lantern/render/lantern_framebuffer_renderer.hpp>
#include <lantern/render/lantern_render_target.hpp>
#include <lantern/render/lantern_rsp_processor.hpp>

#include <gpu/vulkan/vulkan_resources.hpp>

#include <gtest/gtest.h>

#include <cstring>

using namespace Lantern;

namespace {

// The side in pixels of the square image that the tests draw. Rectangles and scissors are given in
// quarter pixels, so a whole side is 16 × 4 = 64 there, while target sizes and clear rectangles
// stay in pixels.
constexpr uint32_t Size = 16;
constexpr uint32_t FillCycle = 3u << 20;
// The zero selector differs by slot because the fields differ in width: 15 in the 4-bit colour A
// and B, 31 in the 5-bit colour C, 7 in the 3-bit alpha slots. The equation is then (0 − 0) × 0 +
// shade for colour and alpha alike.
constexpr uint32_t cShade = 4, cZeroA = 15, cZeroB = 15, cZeroC = 31, aZero = 7, aShade = 4;
constexpr lantern_test::CombinerCycle shadeOnly = {cZeroA, cZeroB, cZeroC, cShade, aZero, aZero, aZero, aShade};
// In the order P, A, M, B: input × zero + input × one, so the combined colour passes through and
// the image memory has no part in it.
constexpr lantern_test::BlenderCycle blendPass = {0, 3, 0, 2};

// The base that the other calls build on: a value-initialized call whose scissor covers the whole
// image. The begin and end calls of a vertex depth test use it directly and bring no triangles of
// their own.
GameCall gameCall(uint32_t callIndex) {
    GameCall call{};
    call.callDesc.callIndex = callIndex;
    call.callDesc.scissorRect = {0, 0, int32_t(Size) * 4, int32_t(Size) * 4};
    call.callDesc.rectLeftOrigin = 2048;
    call.callDesc.rectRightOrigin = 2048;
    call.callDesc.scissorLeftOrigin = 2048;
    call.callDesc.scissorRightOrigin = 2048;
    return call;
}

// A red fill over the whole 16 × 16 image: RGBA 5551 with red and alpha.
GameCall fillCall(uint32_t callIndex, FixedRect rect = {0, 0, int32_t(Size) * 4, int32_t(Size) * 4}) {
    GameCall call = gameCall(callIndex);
    call.callDesc.otherMode.H = FillCycle;
    call.callDesc.rect = rect;
    // A fill colour holds two 16-bit pixels, so the same value stands twice. 0xF801 is red 31,
    // green 0, blue 0 and alpha 1, which reads back from the target as 0xFF0000FF.
    call.callDesc.fillColor = 0xF801F801u;
    return call;
}

// The start counts indices, not triangles: a call of 2 triangles at 33 uses 33 to 38, and the next
// free start is 39.
GameCall triangleCall(uint32_t callIndex, uint32_t faceIndicesStart, uint32_t triangles = 1) {
    GameCall call = gameCall(callIndex);
    // One-cycle mode evaluates the second cycle's selectors, so giving both cycles the same
    // equation makes the result the shade in either mode.
    const lantern_test::CombinerWords words = lantern_test::packCombiner(shadeOnly, shadeOnly);
    call.shaderDesc = {words.L, words.H, lantern_test::packBlender(blendPass, blendPass), 0, 0};
    call.callDesc.triangleCount = triangles;
    call.faceIndicesStart = faceIndicesStart;
    return call;
}

} // namespace

// Holds one colour and one depth target and a workload with a single framebuffer pair that names
// their addresses. A test that draws adds its projections, calls uploadTriangle, runs the RSP
// pass, resets the renderer and adds the pair, then calls render and readColor. A test that only
// looks at the draw instances needs neither the upload nor the RSP pass.
class FramebufferRendererTest : public lantern_test::RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        // Draws need finished pipelines; waiting here keeps the results from depending on how far
        // their creation has got.
        cache->getGPUShaderUber()->waitForPipelineCreation();
        worker = std::make_unique<RenderWorker>(device.get(), "Workload Graphics", gpu::RenderCommandListType::DIRECT);
        color = std::make_unique<RenderTarget>(0x100000, Framebuffer::Type::Color, multisampling, false);
        depth = std::make_unique<RenderTarget>(0x200000, Framebuffer::Type::Depth, multisampling, false);
        {
            // The scope ends the submission before the storage is set up with the targets. Only
            // depth gets a clear here; the colour target's first contents come from the fill that
            // the drawing tests put first.
            RenderWorkerExecution execution(worker.get());
            color->resize(worker.get(), Size, Size);
            depth->resize(worker.get(), Size, Size);
            depth->clearDepthTarget(worker.get());
        }
        storage.setup(device.get(), {}, color.get(), depth.get());
        workload = std::make_unique<Workload>();
        // These must be the addresses the two targets were made with, colour at 0x100000 and depth
        // at 0x200000.
        workload->addFramebufferPair(0x100000, 0, 2, uint16_t(Size), 0x200000);
        pair().scissorRect = {0, 0, int32_t(Size) * 4, int32_t(Size) * 4};
        drawUploader = std::make_unique<BufferUploader>(device.get());
    }

    // Releases everything made from the device before the base class tears down its part; left to
    // the destructor, the members would go only afterwards. The storage was set up with plain
    // pointers to the targets, so it is emptied before them.
    void TearDown() override {
        drawUploader.reset();
        workload.reset();
        storage = {};
        depth.reset();
        color.reset();
        worker.reset();
        RasterTest::TearDown();
    }

    FramebufferPair& pair() { return workload->fbPairs[0]; }

    // Calls go to the projection that changeProjection has just opened, so it comes first. The
    // instance test relies on a second perspective projection with the same index 0 being kept
    // apart from the first, since only the later one has a null scissor.
    void addProjection(Projection::Type type, const std::vector<GameCall>& calls, FixedRect scissor) {
        pair().changeProjection(0, type);
        for (const GameCall& call : calls) {
            pair().addGameCall(call);
        }
        pair().projections[pair().projectionCount - 1].scissorRect = scissor;
    }

    // Framebuffer and target have the same size, so one console pixel is one target pixel unless a
    // test changes the parameters. The pointers are borrowed from the fixture.
    FramebufferRenderer::DrawParams drawParams() {
        FramebufferRenderer::DrawParams params;
        params.worker = worker.get();
        params.storage = &storage;
        params.workload = workload.get();
        params.fbWidth = Size;
        params.fbHeight = Size;
        params.targetWidth = Size;
        params.targetHeight = Size;
        params.shaderCache = cache.get();
        return params;
    }

    template <typename T>
    void upload(std::vector<BufferUploader::Upload>& uploads, const std::vector<T>& list, uint32_t slot,
                gpu::RenderBufferFlags flags, std::vector<gpu::RenderFormat> formats = {}) {
        BufferUploader::Upload upload;
        // The upload points into the list and copies nothing here, so the list must not grow or go
        // away until the uploader is done. The lists passed in belong to the fixture or to the
        // workload's draw data, which outlive the wait in render.
        upload.data = list.data();
        upload.endIndex = list.size();
        upload.stride = sizeof(T);
        upload.bufferFlags = flags;
        upload.formats = std::move(formats);
        upload.bufferPair = &workload->drawBuffers[slot];
        uploads.push_back(upload);
    }

    // Returns the target's 32-bit pixels row by row without padding, so pixel (x, y) is at y ×
    // Size + x. The copy reads the texture directly, which works because the fixture's targets
    // have one sample.
    std::vector<uint32_t> readColor() {
        gpu::RenderBufferDesc desc;
        desc.size = Size * Size * 4;
        desc.heapType = gpu::RenderHeapType::READBACK;
        auto readback = device->createBuffer(desc);
        {
            // The scope has to close before the buffer is read, since the copy is only recorded
            // inside it.
            RenderWorkerExecution execution(worker.get());
            const gpu::RenderTextureBarrier toCopy = {color->texture.get(), gpu::RenderTextureLayout::COPY_SOURCE};
            worker->commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
            worker->commandList->copyTextureRegion(
                gpu::RenderTextureCopyLocation::PlacedFootprint(readback.get(), RenderTarget::colorBufferFormat(false),
                                                                Size, Size, 1, Size),
                gpu::RenderTextureCopyLocation::Subresource(color->texture.get()));
        }
        return readBuffer<uint32_t>(readback.get(), Size * Size);
    }

    // A triangle over the upper left half of the picture: pixels (0, 0),
    // (16, 0) and (0, 16) through the identity transforms and a viewport
    // of 8 pixels each way about the centre; green shade. The draw data
    // goes to the device through drawUploader.
    void uploadTriangle() {
        DrawData& d = workload->drawData;
        // The draw data already has a viewport at index 0, so it is replaced rather than appended.
        // Scale and offset are both 8: x = −1 gives −8 + 8 = column 0, and y = 1, counted upwards,
        // gives 8 − 8 = row 0.
        d.rspViewports[0] = {{8.0f, 8.0f, 0.5f}, {8.0f, 8.0f, 0.5f}};
        const float corners[3][3] = {{-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}};
        for (const auto& corner : corners) {
            // The lists run in parallel, so every vertex must add its share to each: three floats
            // of position and velocity, two of texture coordinate and its velocity, four colour
            // bytes and one entry in each index list. Zero velocities mean that the vertices do
            // not move between frames.
            d.positions.insert(d.positions.end(), corner, corner + 3);
            d.velocities.insert(d.velocities.end(), {0.0f, 0.0f, 0.0f});
            d.texcoords.insert(d.texcoords.end(), {0.0f, 0.0f});
            d.texcoordVelocities.insert(d.texcoordVelocities.end(), {0.0f, 0.0f});
            d.normColors.insert(d.normColors.end(), {0, 255, 0, 255});
            for (auto* list : {&d.viewProjIndices, &d.worldIndices, &d.fogIndices, &d.lightIndices, &d.lookAtIndices}) {
                list->push_back(0);
            }
            // With no lights the four normColors bytes serve as the vertex colour, so the shade is
            // the green given above instead of a lighting result.
            d.lightCounts.push_back(0);
        }
        d.faceIndices = {0, 1, 2};
        // Every call draws with the shade combiner.
        const ShaderDescription shading = triangleCall(0, 0).shaderDesc;
        // Eight entries cover the largest frame drawn with this data, the depth test's six calls:
        // one fill and five in the perspective projection.
        renderParams.assign(8, {shading.ccL, shading.ccH, shading.omL, 0, 0});

        std::vector<BufferUploader::Upload> uploads;
        const auto formatted = gpu::RenderBufferFlag::FORMATTED | gpu::RenderBufferFlag::STORAGE;
        upload(uploads, d.positions, DrawBufferSlot::Positions, formatted, {gpu::RenderFormat::R32_FLOAT});
        upload(uploads, d.velocities, DrawBufferSlot::Velocities, formatted, {gpu::RenderFormat::R32_FLOAT});
        upload(uploads, d.texcoords, DrawBufferSlot::Texcoords, formatted, {gpu::RenderFormat::R32_FLOAT});
        upload(uploads, d.texcoordVelocities, DrawBufferSlot::TexcoordVelocities, formatted,
               {gpu::RenderFormat::R32_FLOAT});
        // The same bytes get two views because they hold either a colour, read unsigned, or a
        // normal, read signed.
        upload(uploads, d.normColors, DrawBufferSlot::NormColors, formatted,
               {gpu::RenderFormat::R8_UINT, gpu::RenderFormat::R8_SINT});
        for (auto [list, slot] : {std::pair{&d.viewProjIndices, DrawBufferSlot::ViewProjIndices},
                                  std::pair{&d.worldIndices, DrawBufferSlot::WorldIndices},
                                  std::pair{&d.fogIndices, DrawBufferSlot::FogIndices},
                                  std::pair{&d.lightIndices, DrawBufferSlot::LightIndices},
                                  std::pair{&d.lookAtIndices, DrawBufferSlot::LookAtIndices}}) {
            upload(uploads, *list, slot, formatted, {gpu::RenderFormat::R16_UINT});
        }
        upload(uploads, d.lightCounts, DrawBufferSlot::LightCounts, formatted, {gpu::RenderFormat::R8_UINT});
        upload(uploads, d.rspViewports, DrawBufferSlot::RSPViewports, gpu::RenderBufferFlag::STORAGE);
        upload(uploads, d.viewProjTransforms, DrawBufferSlot::ViewProjTransforms, gpu::RenderBufferFlag::STORAGE);
        upload(uploads, d.worldTransforms, DrawBufferSlot::WorldTransforms, gpu::RenderBufferFlag::STORAGE);
        // Besides being bound as an index buffer, the face indices are read as storage by the
        // vertex depth test, whose compute pass takes its source indices from here.
        upload(uploads, d.faceIndices, DrawBufferSlot::FaceIndices,
               gpu::RenderBufferFlag::INDEX | gpu::RenderBufferFlag::STORAGE);
        upload(uploads, renderParams, DrawBufferSlot::RenderParams, gpu::RenderBufferFlag::STORAGE);
        upload(uploads, rdpParams, DrawBufferSlot::RDPParams, gpu::RenderBufferFlag::STORAGE);
        upload(uploads, rdpTiles, DrawBufferSlot::RDPTiles, gpu::RenderBufferFlag::STORAGE);
        upload(uploads, gpuTiles, DrawBufferSlot::GPUTiles, gpu::RenderBufferFlag::STORAGE);
        drawUploader->submit(worker.get(), uploads);
        // Prepares the buffers that the RSP pass and the vertex depth test write. A test that
        // needs tested indices sets outputIndexCount before calling uploadTriangle.
        workload->updateOutputBuffers(worker.get());
    }

    // Records the renderer's frame for the pair and runs it.
    void render(FramebufferRenderer& renderer, RSPProcessor& rsp) {
        renderer.endFramebuffers(worker.get(), &workload->drawBuffers, &workload->outputBuffers);
        worker->commandList->begin();
        renderer.recordSetup(worker.get(), {drawUploader.get()}, &rsp, nullptr, &workload->outputBuffers);
        renderer.recordFramebuffer(worker.get(), 0);
        worker->commandList->end();
        // The recorded commands read the buffers the uploader fills, so its work must be finished
        // before the list is executed. The wait after execute lets the caller read the target at
        // once.
        renderer.waitForUploaders();
        worker->execute();
        worker->wait();
    }

    std::unique_ptr<RenderWorker> worker;
    std::unique_ptr<RenderTarget> color;
    std::unique_ptr<BufferUploader> drawUploader;
    // Kept as a member because the queued upload still points at it after uploadTriangle returns.
    std::vector<interop::RenderParams> renderParams;
    // One default element each, so that there is something to make a buffer from: a buffer of size
    // zero cannot be created.
    std::vector<interop::RDPParams> rdpParams = std::vector<interop::RDPParams>(1);
    std::vector<interop::RDPTile> rdpTiles = std::vector<interop::RDPTile>(1);
    std::vector<interop::GPUTile> gpuTiles = std::vector<interop::GPUTile>(1);
    std::unique_ptr<RenderTarget> depth;
    RenderFramebufferStorage storage;
    std::unique_ptr<Workload> workload;
};

TEST_F(FramebufferRendererTest, FillAndShadedTriangleReachTheTarget) {
    const FixedRect whole = {0, 0, int32_t(Size) * 4, int32_t(Size) * 4};
    addProjection(Projection::Type::Rectangle, {fillCall(0)}, whole);
    addProjection(Projection::Type::Perspective, {triangleCall(1, 0)}, whole);
    uploadTriangle();

    RSPProcessor rsp(device.get());
    // The pass reads the uploaded vertex buffers and writes the output buffers that the triangle
    // is drawn from, so it follows uploadTriangle.
    rsp.process({worker.get(), &workload->drawData, &workload->drawBuffers, &workload->outputBuffers, 0.0f, 1.0f});
    FramebufferRenderer renderer(worker.get(), library.get());
    renderer.resetFramebuffers(worker.get(), false, 1.0f, multisampling);
    renderer.addFramebuffer(drawParams());
    ASSERT_EQ(renderer.instances.size(), 2u);
    EXPECT_EQ(renderer.instances[0].type, InstanceDrawCall::Type::Clear);
    EXPECT_EQ(renderer.instances[1].type, InstanceDrawCall::Type::IndexedTriangles);
    render(renderer, rsp);
    EXPECT_TRUE(color->needsResolve);

    const std::vector<uint32_t> pixels = readColor();
    // The lowest byte is red and the highest is alpha.
    const uint32_t red = 0xFF0000FFu;
    const uint32_t green = 0xFF00FF00u;
    // The slanted edge runs along x + y = 16. The centres of (2, 2) and (12, 1) add up to 5 and
    // 14, inside; those of (13, 13) and (1, 15) add up to 27 and 17, outside.
    EXPECT_EQ(pixels[2 * Size + 2], green) << "inside the triangle";
    EXPECT_EQ(pixels[1 * Size + 12], green);
    EXPECT_EQ(pixels[13 * Size + 13], red) << "outside it the fill shows";
    EXPECT_EQ(pixels[15 * Size + 1], red);
}

// Checks only the records that addFramebuffer builds; nothing is uploaded or executed.
TEST_F(FramebufferRendererTest, InstancesOfAPair) {
    const FixedRect whole = {0, 0, int32_t(Size) * 4, int32_t(Size) * 4};
    const FixedRect left = {0, 0, int32_t(Size) * 2, int32_t(Size) * 4};
    GameCall begin = gameCall(2);
    begin.callDesc.vertexTestZ = 1;
    begin.callDesc.vertexTestZIndex = 7;
    // Differs from the 33 at which the first tested triangle call starts, so the expected source
    // start below shows which of the two is used.
    begin.faceIndicesStart = 30;
    GameCall end = gameCall(5);
    end.callDesc.vertexTestZ = 2;
    addProjection(Projection::Type::Rectangle, {fillCall(0), fillCall(1, left)}, whole);
    // The triangle calls use consecutive ranges: 33 to 38, 39 to 41 and, after the end of the
    // test, 42 to 44.
    addProjection(Projection::Type::Perspective,
                  {begin, triangleCall(3, 33, 2), triangleCall(4, 39, 1), end, triangleCall(6, 42, 1)}, whole);
    addProjection(Projection::Type::Perspective, {triangleCall(7, 45)}, FixedRect());

    FramebufferRenderer renderer(worker.get(), library.get());
    renderer.resetFramebuffers(worker.get(), false, 1.0f, multisampling);
    FramebufferRenderer::DrawParams params = drawParams();
    // A display twice as wide, and a target as wide as that: fills that do
    // not span the pair are squeezed.
    params.aspectRatioSource = 1.0f;
    params.aspectRatioTarget = 2.0f;
    params.resolutionScale = {2.0f, 1.0f};
    params.targetWidth = 2 * Size;
    renderer.addFramebuffer(params);

    const auto& in = renderer.instances;
    ASSERT_EQ(in.size(), 7u) << "the projection with a null scissor adds nothing";
    ASSERT_EQ(renderer.renderIndices.size(), 7u);
    EXPECT_EQ(renderer.renderIndices[3].instanceIndex, 3u);
    EXPECT_EQ(renderer.renderIndices[3].faceIndicesStart, 33u);
    const FramebufferRenderer::Framebuffer& record = renderer.framebuffers[0];
    ASSERT_EQ(record.scenes.size(), 2u);
    // The begin and end calls have their places in the scene too: 2 is the test, 3 and 4 its
    // draws, 5 its end and 6 the draw after it.
    EXPECT_EQ(record.scenes[1].instanceIndices, (std::vector<uint32_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(record.sceneOrder, (std::vector<uint32_t>{0, 1}));

    // The fill over the pair's width clears all of the wide target; the one
    // over its left half is squeezed by the aspect factor 1/2 toward the
    // centre, to half the width it would have.
    EXPECT_EQ(in[0].type, InstanceDrawCall::Type::Clear);
    EXPECT_EQ(in[0].clearRect.right, int32_t(2 * Size));
    EXPECT_FLOAT_EQ(in[0].clearValue[0], 1.0f);
    EXPECT_FLOAT_EQ(in[0].clearValue[1], 0.0f);
    EXPECT_EQ(in[1].type, InstanceDrawCall::Type::Clear);
    // In console pixels the fill spans 0 to 8. Squeezed by 1/2 about the centre 8 it spans 4 to 8,
    // and the horizontal resolution scale of 2 makes that 8 to 16.
    EXPECT_EQ(in[1].clearRect.left, int32_t(Size / 2));
    EXPECT_EQ(in[1].clearRect.right, int32_t(Size));

    // Inside the depth test, draws take consecutive tested indices.
    EXPECT_EQ(in[2].type, InstanceDrawCall::Type::VertexTestZ);
    EXPECT_EQ(in[2].testZ.vertexIndex, 7u);
    EXPECT_EQ(in[2].testZ.srcIndexStart, 33u);
    EXPECT_EQ(in[2].testZ.dstIndexStart, 0u);
    EXPECT_EQ(in[2].testZ.indexCount, 9u) << "3 x (2 + 1) triangles";
    EXPECT_EQ(in[3].indexStart, 0u);
    EXPECT_EQ(in[3].flags & InstanceDrawCall::FlagTestedIndices, InstanceDrawCall::FlagTestedIndices);
    // The first draw's two triangles take tested indices 0 to 5, so the second draw starts at 6.
    EXPECT_EQ(in[4].indexStart, 6u);
    // The end call still takes an instance, which keeps instance numbers in step with the calls.
    EXPECT_EQ(in[5].type, InstanceDrawCall::Type::None);
    EXPECT_EQ(in[6].indexStart, 42u) << "after the test, the call's own indices";
    EXPECT_EQ(in[6].flags, 0u);
    EXPECT_NE(in[6].pipeline, nullptr);

    // A limit of calls stops the pair early; none still writes its record.
    renderer.resetFramebuffers(worker.get(), false, 1.0f, multisampling);
    // The limit counts calls across projections: the two fills and the begin of the depth test use
    // it up.
    params.maxCalls = 3;
    renderer.addFramebuffer(params);
    EXPECT_EQ(renderer.instances.size(), 3u);
    params.maxCalls = 0;
    renderer.addFramebuffer(params);
    // Still the three from the call before: framebuffers of one frame add to the same instance
    // list, and only resetFramebuffers empties it.
    EXPECT_EQ(renderer.instances.size(), 3u);
    EXPECT_EQ(renderer.framebufferCount, 2u);
    EXPECT_TRUE(renderer.framebuffers[1].scenes.empty());
    EXPECT_EQ(renderer.framebuffers[1].viewport.width, float(2 * Size));
}

// A vertex depth test runs its compute pass between the scene's draws, a
// decal draw reads depth through the depth-read framebuffer and the next
// draw that writes depth switches back; the draws around them still land.
TEST_F(FramebufferRendererTest, DepthTestAndDecalDrawsRecordAroundTheRasterState) {
    const FixedRect whole = {0, 0, int32_t(Size) * 4, int32_t(Size) * 4};
    GameCall begin = gameCall(1);
    begin.callDesc.vertexTestZ = 1;
    GameCall end = gameCall(3);
    end.callDesc.vertexTestZ = 2;
    GameCall decal = triangleCall(4, 0);
    // Both depth-mode bits of the low other-mode word together select decal; 0x20 in the next call
    // is the depth update bit.
    decal.shaderDesc.omL |= 0xC00;
    GameCall writesDepth = triangleCall(5, 0);
    writesDepth.shaderDesc.omL |= 0x20;
    addProjection(Projection::Type::Rectangle, {fillCall(0)}, whole);
    addProjection(Projection::Type::Perspective, {begin, triangleCall(2, 0), end, decal, writesDepth}, whole);
    // Room for the indices that pass the test: one triangle call of 3 indices lies between begin
    // and end. It has to be set before uploadTriangle prepares the output buffers.
    workload->outputIndexCount = 3;
    uploadTriangle();

    RSPProcessor rsp(device.get());
    rsp.process({worker.get(), &workload->drawData, &workload->drawBuffers, &workload->outputBuffers, 0.0f, 1.0f});
    FramebufferRenderer renderer(worker.get(), library.get());
    renderer.resetFramebuffers(worker.get(), false, 1.0f, multisampling);
    renderer.addFramebuffer(drawParams());
    render(renderer, rsp);

    const std::vector<uint32_t> pixels = readColor();
    EXPECT_EQ(pixels[2 * Size + 2], 0xFF00FF00u) << "the triangle after the test and decal draws";
    EXPECT_EQ(pixels[13 * Size + 13], 0xFF0000FFu);
}

// The dummy textures stand in for unbound framebuffer textures, so they take
// the targets' sample count: a multisampling change drops them and the next
// frame makes them with the new count.
TEST_F(FramebufferRendererTest, AMultisamplingChangeMakesTheDummiesAgainWithTheNewSampleCount) {
    FramebufferRenderer renderer(worker.get(), library.get());
    gpu::RenderMultisampling fourSamples;
    fourSamples.sampleCount = 4;
    // The supported counts form a bit mask in which the bit of value 4 stands for four samples.
    // Without it the textures below could not be made, so the test stops here.
    ASSERT_NE(device->getSampleCountsSupported(RenderTarget::colorBufferFormat(false)) & 4, 0u);
    ASSERT_NE(device->getSampleCountsSupported(RenderTarget::depthBufferFormat()) & 4, 0u);
    const auto samplesOf = [](const std::unique_ptr<gpu::RenderTexture>& texture) {
        // The sample count is read from the Vulkan texture's own description; the cast is
        // unchecked and holds only while the device is a Vulkan one.
        return static_cast<const gpu::VulkanTexture&>(*texture).desc.multisampling.sampleCount;
    };

    renderer.resetFramebuffers(worker.get(), false, 1.0f, multisampling);
    ASSERT_NE(renderer.dummyColorTexture.get(), nullptr);
    EXPECT_EQ(samplesOf(renderer.dummyColorTexture), 1u);
    EXPECT_EQ(samplesOf(renderer.dummyDepthTexture), 1u);

    // This only drops the textures and their views; the new ones are made by the next
    // resetFramebuffers, which brings the sample count.
    renderer.updateMultisampling();
    EXPECT_EQ(renderer.dummyColorTexture.get(), nullptr);
    EXPECT_EQ(renderer.dummyDepthTexture.get(), nullptr);
    EXPECT_EQ(renderer.dummyColorTextureView.get(), nullptr);
    EXPECT_EQ(renderer.dummyDepthTextureView.get(), nullptr);

    renderer.resetFramebuffers(worker.get(), false, 1.0f, fourSamples);
    ASSERT_NE(renderer.dummyColorTexture.get(), nullptr);
    ASSERT_NE(renderer.dummyDepthTexture.get(), nullptr);
    EXPECT_NE(renderer.dummyColorTextureView.get(), nullptr);
    EXPECT_NE(renderer.dummyDepthTextureView.get(), nullptr);
    EXPECT_EQ(samplesOf(renderer.dummyColorTexture), 4u);
    EXPECT_EQ(samplesOf(renderer.dummyDepthTexture), 4u);
    // The new textures have not been used by any command list yet, so the ready flags must not
    // carry over from the dropped ones.
    EXPECT_FALSE(renderer.dummyColorReady);
    EXPECT_FALSE(renderer.dummyDepthReady);

    // Without a change the next frame keeps them.
    const gpu::RenderTexture* kept = renderer.dummyColorTexture.get();
    renderer.resetFramebuffers(worker.get(), false, 1.0f, fourSamples);
    EXPECT_EQ(renderer.dummyColorTexture.get(), kept);
}
