/*
 * Turns framebuffer pairs of a workload into instance draw calls whose scissors, scales and
 * offsets are already in host terms. addFramebuffer picks a reusable record, has
 * prepareFramebufferRecord fill its constants, descriptor sets and buffer views, and then walks
 * the pair's projections in order. addProjection works out how a projection maps to the target and
 * makes one instance per game call: a clear, a vertex depth test, an empty marker or a draw that
 * addDraw completes. SceneState carries the pair's scale factors and the open depth test through
 * that walk, so calls have to be visited in recorded order.
 */
#include "lantern/frames/lantern_color_converter.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_rect_conversion.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/shaders/lantern_draw_pipeline.hpp"
#include "lantern/shaders/lantern_raster_shader_cache.hpp"
#include "lantern/shaders/lantern_raster_shader_uber.hpp"
#include "lantern_viewport_rect.hpp"

#include <cmath>
#include <cstring>

namespace Lantern {

namespace {

// One past the largest origin, 2047, that addProjection treats as a real anchor position.
constexpr uint16_t NoOrigin = 2048;
constexpr uint32_t CycleTypeFill = 3;
constexpr uint32_t ZCompare = 0x10;
constexpr uint32_t ZUpdate = 0x20;
constexpr uint32_t DitherNoise = 2;
constexpr uint8_t RectAspectNever = 1;
constexpr uint8_t RectAspectAlways = 2;
// The begin value opens a vertex depth test and the end value closes it; draws between the two
// read their indices from the tested index buffer.
constexpr uint8_t VertexTestZBegin = 1;
constexpr uint8_t VertexTestZEnd = 2;

// Intersects two rectangles without normalising the result: 0 to 10 clamped to 20 to 30 gives left
// 20 and right 10, so rectangles that do not overlap come out inverted.
gpu::RenderRect clampTo(gpu::RenderRect rect, const gpu::RenderRect& bounds) {
    rect.left = std::max(rect.left, bounds.left);
    rect.top = std::max(rect.top, bounds.top);
    rect.right = std::min(rect.right, bounds.right);
    rect.bottom = std::min(rect.bottom, bounds.bottom);
    return rect;
}

// Copies the four components one by one because clearValue is indexed per element; depth clears
// skip this helper and set element 0 alone.
void storeClear(InstanceDrawCall& instance, const hlslpp::float4& value) {
    for (int i = 0; i < 4; i++) {
        instance.clearValue[i] = value[i];
    }
}

} // namespace

// What the walk over a pair's projections shares: the pair's aspect and
// screen mapping, and the open vertex depth test.
struct FramebufferRenderer::SceneState {
    const FramebufferPair* pair = nullptr;
    // Horizontal factor for content that keeps its source shape. With a resolution scale of 4 by 3
    // and a pair of the source aspect it is 3/4, so such content takes three quarters of the width
    // it would fill when widened.
    float invA = 1.0f;
    // Half a host pixel in clip units: clip space is 2 wide, so one pixel is 2/W and half of it
    // 1/W. pixelY is negative because clip y points up while pixel rows count down.
    float pixelX = 0.0f;
    float pixelY = 0.0f;
    // Host pixels left free on each side when the picture is drawn at the vertical scale. For a
    // width of 320 and a scale of 4 by 3 that is 1280/2 - 960/2 = 160.
    float extra = 0.0f;
    float squeeze = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Running end of the indices handed out in the tested index buffer; the next tested draw
    // starts here.
    uint32_t testedIndexCount = 0;
    // Position in instances of the test that is open, or -1 for none. The signed 64-bit type holds
    // any 32-bit index next to that marker.
    int64_t openTest = -1;
};

// Records are kept and reused by position, so buffers and descriptor sets are created only when
// framebufferCount passes the number already held.
void FramebufferRenderer::addFramebuffer(const DrawParams& params) {
    framebufferCount++;
    while (framebuffers.size() < framebufferCount) {
        Framebuffer record;
        gpu::RenderBufferDesc desc;
        // The buffer has to be at least as large as FramebufferParams, which
        // prepareFramebufferRecord copies in whole.
        desc.size = 256;
        desc.heapType = gpu::RenderHeapType::UPLOAD;
        desc.flags = gpu::RenderBufferFlag::CONSTANT;
        record.paramsBuffer = device->createBuffer(desc);
        record.depthReadSet = std::make_unique<FramebufferRendererDescriptorFramebufferSet>(device);
        record.depthWriteSet = std::make_unique<FramebufferRendererDescriptorFramebufferSet>(device);
        framebuffers.push_back(std::move(record));
    }
    // Taken only after the loop, since push_back can move the records and would leave an earlier
    // reference dangling.
    Framebuffer& framebuffer = framebuffers[framebufferCount - 1];
    prepareFramebufferRecord(params, framebuffer);

    const FramebufferPair& pair = params.workload->fbPairs[params.fbPairIndex];
    const float W = params.resolutionScale.x * float(params.fbWidth);
    const float H = float(params.targetHeight);
    framebuffer.viewport = {0.0f, 0.0f, W, H, 0.0f, 1.0f};

    // Pairs drawn at the source's shape are widened to the target aspect:
    // by as much as the target's width widens them, so that their 2D layer
    // keeps the vertical scale, a whole number of host pixels a console
    // pixel when that scale is whole, however that width was rounded.
    SceneState state;
    state.pair = &pair;
    const float pairWidth = float(pair.scissorRect.width(false, true));
    const float pairHeight = float(pair.scissorRect.height(false, true));
    // A pair of zero height gets ratio 0, which is a full 1.0 away from the source aspect, so it
    // fails the test below and is not widened.
    const float ratio = pairHeight != 0.0f ? pairWidth / pairHeight : 0.0f;
    // Within ten percent of the source aspect counts as the source's shape. With a source of 4:3,
    // a 320 by 240 pair matches and gets 4/3 at a scale of 4 by 3, while a 320 by 120 pair has
    // ratio 2.67 and keeps 1.
    const float a = std::fabs(ratio / params.aspectRatioSource - 1.0f) < 0.1f
                        ? params.resolutionScale.x / params.resolutionScale.y
                        : 1.0f;
    state.invA = 1.0f / a;
    state.pixelX = 1.0f / W;
    state.pixelY = -1.0f / H;
    state.extra = W / 2.0f - params.resolutionScale.y * float(params.fbWidth) / 2.0f;
    state.squeeze = params.resolutionScale.y / params.resolutionScale.x;
    state.width = W;
    state.height = H;

    uint32_t called = 0;
    // called is passed on by reference, so maxCalls limits the pair as a whole and not each
    // projection.
    for (uint32_t p = 0; p < pair.projectionCount && called < params.maxCalls; p++) {
        const Projection& projection = pair.projections[p];
        // A projection with a null scissor adds no instances and uses up none of the call limit.
        if (projection.scissorRect.isNull()) {
            continue;
        }
        addProjection(params, framebuffer, projection, called, state);
    }
}

// Has to run before any projection is added: it empties the record's scene lists, and it sets the
// views and pipelines as members of the renderer, so each added framebuffer replaces those of the
// one before.
void FramebufferRenderer::prepareFramebufferRecord(const DrawParams& params, Framebuffer& framebuffer) {
    interop::FramebufferParams fbParams = {};
    // The size is divided back to unscaled pixels: a target 1280 wide at scale 4 is given as 320.
    fbParams.resolution = {float(params.targetWidth) / params.resolutionScale.x,
                           float(params.targetHeight) / params.resolutionScale.y};
    fbParams.resolutionScale = params.resolutionScale;
    fbParams.horizontalMisalignment = params.horizontalMisalignment;
    void* mapped = framebuffer.paramsBuffer->map();
    std::memcpy(mapped, &fbParams, sizeof(fbParams));
    framebuffer.paramsBuffer->unmap();

    RenderFramebufferStorage* storage = params.storage;
    // The dummy stands in when the storage has no color target, so the background color slot is
    // filled either way.
    const gpu::RenderTexture* color = dummyColorTexture.get();
    const gpu::RenderTextureView* colorView = dummyColorTextureView.get();
    if (storage->colorTarget != nullptr) {
        color = storage->colorTarget->getResolvedTexture();
        colorView = storage->colorTarget->getResolvedTextureView();
    }
    const RenderTarget* depth = storage->depthTarget;
    for (auto* set : {framebuffer.depthReadSet.get(), framebuffer.depthWriteSet.get()}) {
        set->get()->setBuffer(set->fbParams, framebuffer.paramsBuffer.get(), sizeof(interop::FramebufferParams));
        set->get()->setTexture(set->backgroundColor, color, gpu::RenderTextureLayout::SHADER_READ, colorView);
    }
    // Only the read set exposes the real depth texture. The write set gets the dummy, so draws
    // that write depth do not have the same texture bound for reading.
    framebuffer.depthReadSet->get()->setTexture(framebuffer.depthReadSet->backgroundDepth, depth->texture.get(),
                                                gpu::RenderTextureLayout::DEPTH_READ, depth->textureView.get());
    framebuffer.depthWriteSet->get()->setTexture(framebuffer.depthWriteSet->backgroundDepth, dummyDepthTexture.get(),
                                                 gpu::RenderTextureLayout::DEPTH_READ, dummyDepthTextureView.get());

    const RasterShaderUber* uber = params.shaderCache->getGPUShaderUber();
    rasterPipelineLayout = uber->pipelineLayout.get();
    postBlendDitherNoiseAddPipeline = uber->postBlendDitherNoiseAddPipeline.get();
    postBlendDitherNoiseSubPipeline = uber->postBlendDitherNoiseSubPipeline.get();
    postBlendDitherNoiseSubNegativePipeline = uber->postBlendDitherNoiseSubNegativePipeline.get();

    const Workload& workload = *params.workload;
    const DrawData& d = workload.drawData;
    const OutputBuffers& outputs = workload.outputBuffers;
    // One vertex per world index; the sizes below are 16 bytes for a position, 8 for a texture
    // coordinate and 16 for a color.
    const uint32_t v = uint32_t(d.worldIndices.size());
    indexedVertexViews[0] = {{outputs[OutputBuffers::ScreenPos].buffer.get(), 0}, 16 * v};
    indexedVertexViews[1] = {{outputs[OutputBuffers::ScreenTc].buffer.get(), 0}, 8 * v};
    indexedVertexViews[2] = {{outputs[OutputBuffers::ScreenCol].buffer.get(), 0}, 16 * v};
    // Positions take four floats a vertex, so 12 floats are 3 vertices, and the three views span
    // 48, 24 and 48 bytes.
    const uint32_t w = uint32_t(d.triPosFloats.size() / 4);
    const DrawBuffers& draw = workload.drawBuffers;
    rawVertexViews[0] = {{draw[DrawBufferSlot::TriPositions].deviceBuffer.get(), 0}, 16 * w};
    rawVertexViews[1] = {{draw[DrawBufferSlot::TriTexcoords].deviceBuffer.get(), 0}, 8 * w};
    rawVertexViews[2] = {{draw[DrawBufferSlot::TriColors].deviceBuffer.get(), 0}, 16 * w};
    faceIndexView = {{draw[DrawBufferSlot::FaceIndices].deviceBuffer.get(), 0},
                     uint32_t(d.faceIndices.size() * sizeof(uint32_t)),
                     gpu::RenderFormat::R32_UINT};
    const OutputBuffer& tested = outputs[OutputBuffers::TestZIndices];
    // Spans the whole allocation, as the number of tested indices is counted only later, while the
    // projections are walked.
    testedIndexView = {{tested.buffer.get(), 0}, uint32_t(tested.allocatedSize), gpu::RenderFormat::R32_UINT};
    testedIndexBuffer = tested.buffer.get();

    // A reused record still holds the scenes of its last use, and addProjection only appends.
    framebuffer.scenes.clear();
    framebuffer.sceneOrder.clear();
    framebuffer.storage = storage;
}

void FramebufferRenderer::addProjection(const DrawParams& params, Framebuffer& framebuffer,
                                        const Projection& projection, uint32_t& called, SceneState& state) {
    const DrawData& d = params.workload->drawData;
    const FramebufferPair& pair = *state.pair;
    const int fbWidth = int(params.fbWidth);
    const uint32_t t = projection.transformsIndex;
    // A transform without a stored origin counts as unanchored.
    const uint16_t origin = t < d.viewportOrigins.size() ? d.viewportOrigins[t] : NoOrigin;
    hlslpp::float2 screenScale = {1.0f, 1.0f};
    hlslpp::float2 screenOffset = {state.pixelX, state.pixelY};
    float f = state.invA;
    // These limits cover the whole integer range, so clampTo leaves scissors unchanged when the
    // projection has no viewport.
    gpu::RenderRect bounds = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    if (projection.usesViewport() && t < d.rspViewports.size()) {
        const FixedRect viewport = viewportRect(d, t);
        const FixedRect visible = viewport.intersection(projection.scissorRect);
        // Full screen means that the visible part spans the pair's width, has no anchor and is
        // wider than it is tall. Such a view keeps a scale of 1 and fills the target; other
        // viewports are squeezed to their source shape.
        const bool fullScreen = !visible.isEmpty() && coversHorizontally(visible, pair.scissorRect) &&
                                origin == NoOrigin && visible.width(true, true) > visible.height(true, true);
        if (fullScreen) {
            f = 1.0f;
        } else {
            screenScale.x = state.squeeze;
            if (origin <= 2047) {
                const float e = params.extAspectPercentage;
                // Moves the squeezed picture towards its anchor. With extra 160, width 1280 and e
                // of 1, origin 0 gives -160/640 = -0.25, origin 512 gives 0 and origin 1024 gives
                // +0.25. At a squeeze of 0.75 those ends are exactly flush with the left and right
                // edges. With e of 0 nothing moves.
                screenOffset.x =
                    state.pixelX +
                    (state.extra * ((float(origin) / 512.0f) * e + 1.0f - e) - state.extra) / (state.width / 2.0f);
            }
        }
        const gpu::RenderViewport v = convertViewportRect(viewport, params.resolutionScale, fbWidth, f,
                                                          params.extAspectPercentage, 0.0f, origin, origin);
        // Rounds outwards so that partly covered edge pixels stay inside: 10.4 to 30.6 becomes 10
        // to 31.
        bounds = {int32_t(std::floor(v.x)), int32_t(std::floor(v.y)), int32_t(std::ceil(v.x + v.width)),
                  int32_t(std::ceil(v.y + v.height))};
    }

    RasterScene scene;
    for (uint32_t c = 0; c < projection.gameCallCount && called < params.maxCalls; c++) {
        const GameCall& call = projection.gameCalls[c];
        const DrawCall& dc = call.callDesc;
        // Pushed for every call, markers and clears included, in step with the single instance
        // pushed at the end of the loop body.
        renderIndices.push_back({dc.callIndex, call.faceIndicesStart, dc.tileIndex, dc.tileCount, call.highlightColor});
        InstanceDrawCall instance;
        const uint32_t index = uint32_t(instances.size());
        if (dc.otherMode.cycleType() == CycleTypeFill) {
            instance.type = InstanceDrawCall::Type::Clear;
            // A highlight color other than zero takes the place of the fill color.
            if (call.highlightColor != 0) {
                storeClear(instance, ColorConverter::RGBA32::toRGBAF(call.highlightColor));
            } else if (params.storage->colorTarget != nullptr) {
                // Size code 3 reads the fill color as one 32-bit color; other sizes use its low 16
                // bits.
                storeClear(instance, pair.colorImage.siz == 3
                                         ? ColorConverter::RGBA32::toRGBAF(dc.fillColor)
                                         : ColorConverter::RGBA16::toRGBAF(uint16_t(dc.fillColor)));
            } else {
                // Without a color target the fill is a depth clear, and only the first element
                // carries the value.
                instance.clearValue[0] = ColorConverter::D16::toF(uint16_t(dc.fillColor));
            }
            // A fill over the pair's whole width stays as wide as the pair.
            const bool spans = coversHorizontally(dc.rect, pair.scissorRect);
            instance.clearRect = convertFixedRect(
                dc.rect, params.resolutionScale, fbWidth, spans ? 1.0f : state.invA, params.extAspectPercentage,
                spans ? 0 : int(params.horizontalMisalignment), dc.rectLeftOrigin, dc.rectRightOrigin);
        } else if (dc.vertexTestZ == VertexTestZBegin) {
            instance.type = InstanceDrawCall::Type::VertexTestZ;
            // The source range begins one triangle, three indices, after this call's own start.
            // Output begins at the running tested count, and addDraw raises indexCount for each
            // draw made while the test is open.
            instance.testZ = {params.resolutionScale, dc.vertexTestZIndex, call.faceIndicesStart + 3,
                              state.testedIndexCount, 0};
            // The index becomes valid once the instance is pushed below. The test stays open
            // across projections of the pair until an end call clears it.
            state.openTest = index;
        } else if (dc.vertexTestZ == VertexTestZEnd) {
            // The closing call still gets an instance, of type None, so instances and render
            // indices stay paired.
            instance.type = InstanceDrawCall::Type::None;
            state.openTest = -1;
        } else {
            addDraw(params, call, projection, instance, state, f, screenScale, screenOffset, bounds);
        }
        scene.instanceIndices.push_back(index);
        instances.push_back(instance);
        called++;
    }
    // A scene without calls is dropped. Its position is read before the push, so sceneOrder names
    // the slot the scene is about to take.
    if (!scene.instanceIndices.empty()) {
        framebuffer.sceneOrder.push_back(uint32_t(framebuffer.scenes.size()));
        framebuffer.scenes.push_back(std::move(scene));
    }
}

// Fills in everything that depends on the projection type. The instance is not in the list yet, so
// while a test is open the only list entry changed here is that test's own.
void FramebufferRenderer::addDraw(const DrawParams& params, const GameCall& call, const Projection& projection,
                                  InstanceDrawCall& instance, SceneState& state, float f, hlslpp::float2 screenScale,
                                  hlslpp::float2 screenOffset, const gpu::RenderRect& bounds) {
    const DrawCall& dc = call.callDesc;
    const int fbWidth = int(params.fbWidth);
    instance.shaderDesc = call.shaderDesc;
    instance.pipeline =
        chooseDrawPipeline(*params.shaderCache, call.shaderDesc, frameParams.fastFilter, params.ubershadersOnly);
    instance.triangleCount = dc.triangleCount;
    const bool testOpen = state.openTest >= 0;
    instance.flags = testOpen ? InstanceDrawCall::FlagTestedIndices : 0;

    switch (projection.type) {
    case Projection::Type::Perspective:
    case Projection::Type::Orthographic:
        instance.type = InstanceDrawCall::Type::IndexedTriangles;
        // A tested draw takes its range from the tested buffer at the running count, which must be
        // read before it is advanced below.
        instance.indexStart = testOpen ? state.testedIndexCount : call.faceIndicesStart;
        instance.scissor =
            clampTo(convertFixedRect(dc.scissorRect, params.resolutionScale, fbWidth, f, params.extAspectPercentage, 0,
                                     dc.scissorLeftOrigin, dc.scissorRightOrigin),
                    bounds);
        instance.screenScale = screenScale;
        instance.screenOffset = screenOffset;
        if (testOpen) {
            // After a test that opens at 0, draws of 2 and 5 triangles start at 0 and 6, and the
            // test ends up with 21 indices to process.
            instances[size_t(state.openTest)].testZ.indexCount += 3 * dc.triangleCount;
            state.testedIndexCount += 3 * dc.triangleCount;
        }
        break;
    case Projection::Type::Rectangle: {
        instance.type = InstanceDrawCall::Type::Rectangle;
        instance.indexStart = call.screenIndexStart;
        const DrawData& d = params.workload->drawData;
        // A rectangle is wide when it spans the pair with neither edge anchored; by default it
        // then fills the widened target.
        const bool wide = dc.rectLeftOrigin == NoOrigin && dc.rectRightOrigin == NoOrigin &&
                          coversHorizontally(dc.rect, state.pair->scissorRect);
        bool samplesFramebuffer = false;
        for (uint32_t i = 0; i < dc.tileCount; i++) {
            // One framebuffer copy among the call's tiles is enough to leave the rectangle
            // unadjusted in the default case, so the copied picture is stretched just as its
            // source was.
            samplesFramebuffer |= d.callTiles[dc.tileIndex + i].tileCopyUsed == 1;
        }
        bool adjusted;
        switch (dc.rectAspect) {
        case RectAspectNever:
            adjusted = false;
            break;
        case RectAspectAlways:
            adjusted = true;
            break;
        default:
            adjusted = !wide && !samplesFramebuffer;
            break;
        }
        const float rf = adjusted ? state.invA : 1.0f;
        const float m = adjusted ? params.horizontalMisalignment : 0.0f;
        const gpu::RenderViewport v =
            convertViewportRect(dc.rect, params.resolutionScale, fbWidth, rf, params.extAspectPercentage, m,
                                dc.rectLeftOrigin, dc.rectRightOrigin);
        const float W = state.width;
        const float H = state.height;
        // A rectangle is drawn by scaling and moving a shape that covers the target, so its size
        // is a fraction of the target: 320 of 1280 pixels is 0.25.
        instance.screenScale = {v.width / W, v.height / H};
        // The steps are signed 16-bit values with ten fraction bits: 0x0400 is 1.0 and 0xFC00 is
        // -1.0. Without the int16_t cast a negative step would turn into a large positive one.
        instance.rectangleSteps = {float(int16_t(dc.rectDsdx)) / 1024.0f, float(int16_t(dc.rectDtdy)) / 1024.0f};
        // The offset is the rectangle's centre in clip units plus the half pixel. At x 0 and width
        // 320 on a 1280 target the centre is (160 - 640)/640 = -0.75; y is subtracted the other
        // way round because it points up.
        instance.screenOffset = {state.pixelX + (v.x + v.width / 2.0f - W / 2.0f) / (W / 2.0f),
                                 state.pixelY + (H / 2.0f - (v.y + v.height / 2.0f)) / (H / 2.0f)};
        if (params.postBlendNoise) {
            // Noise is flagged only when the two-bit field at bit 6 of omH selects it and the draw
            // neither compares nor updates depth.
            const bool noise =
                ((call.shaderDesc.omH >> 6) & 3) == DitherNoise && (call.shaderDesc.omL & (ZCompare | ZUpdate)) == 0;
            instance.flags |= noise ? InstanceDrawCall::FlagDitherNoise : 0;
            instance.flags |= params.postBlendNoiseNegative ? InstanceDrawCall::FlagDitherNoiseNegative : 0;
        }
        // Uses the same factor and misalignment as the rectangle, so that the two move together;
        // the misalignment is truncated to whole pixels here.
        instance.scissor =
            convertFixedRect(dc.scissorRect, params.resolutionScale, fbWidth, rf, params.extAspectPercentage, int(m),
                             dc.scissorLeftOrigin, dc.scissorRightOrigin);
        break;
    }
    default:
        // Remaining projection types draw raw triangles from the screen index start. Scale and
        // offset are not written in this case, and the scissor takes the source-shape factor.
        instance.type = InstanceDrawCall::Type::RawTriangles;
        instance.indexStart = call.screenIndexStart;
        instance.scissor = convertFixedRect(dc.scissorRect, params.resolutionScale, fbWidth, state.invA,
                                            params.extAspectPercentage, 0, dc.scissorLeftOrigin, dc.scissorRightOrigin);
        break;
    }
}

} // namespace Lantern
