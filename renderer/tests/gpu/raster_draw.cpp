/*
 * Renders one rectangle over an 8 by 8 target through the renderer's own descriptor sets and
 * returns the pixels as packed 32-bit words. The constructor creates what does not depend on the
 * draw: attachments, sampled textures, queue, command list and fence. draw() then builds host
 * buffers from its input, points the descriptor sets at them, records the command list, submits it
 * and waits on the fence. That wait ends before draw() returns, so its local buffers can be freed
 * there and the next call can rewrite the shared sets, list and textures.
 */
#include "raster_draw.hpp"

#include <lantern/render/lantern_render_target.hpp>
#include <lantern/render/lantern_renderer_descriptor_sets.hpp>
#include <lantern/shaders/lantern_pipeline_creation.hpp>

#include <cstring>

namespace lantern_test {

namespace {

// GPU tile flag: the tile is decoded from raw texture memory.
constexpr uint32_t tileRawTMEM = 1u << 3;

// Copies the data while the buffer is mapped, so the source need only live through the call. It
// must hold at least size bytes. The upload heap is what lets the CPU map the buffer and the GPU
// read it without a staging copy.
std::unique_ptr<gpu::RenderBuffer> hostBuffer(gpu::RenderDevice* device, const void* data, uint64_t size,
                                              gpu::RenderBufferFlags flags) {
    gpu::RenderBufferDesc desc;
    desc.size = size;
    desc.heapType = gpu::RenderHeapType::UPLOAD;
    desc.flags = flags;
    auto buffer = device->createBuffer(desc);
    void* mapped = buffer->map();
    std::memcpy(mapped, data, size);
    buffer->unmap();
    return buffer;
}

// One level, one layer and one sample for each texture; a 1D texture passes a height of 1. Nothing
// is filled in here, so the contents are undefined until a copy, a clear or a draw writes them.
std::unique_ptr<gpu::RenderTexture> texture(gpu::RenderDevice* device, gpu::RenderTextureDimension dimension,
                                            uint32_t width, uint32_t height, gpu::RenderFormat format,
                                            gpu::RenderTextureFlags flags) {
    gpu::RenderTextureDesc desc;
    desc.dimension = dimension;
    desc.width = width;
    desc.height = height;
    desc.depth = 1;
    desc.mipLevels = 1;
    desc.arraySize = 1;
    desc.multisampling.sampleCount = 1;
    desc.format = format;
    desc.flags = flags;
    return device->createTexture(desc);
}

// T sets the element stride the shader indexes with, so it must be the type the buffer was filled
// with. The bound range is count elements: two tiles bind 2 × sizeof(T) bytes.
template <typename T>
void setStructured(gpu::RenderDescriptorSet* set, uint32_t index, const gpu::RenderBuffer* buffer, uint32_t count = 1) {
    const gpu::RenderBufferStructuredView view = {sizeof(T), 0};
    set->setBuffer(index, buffer, sizeof(T) * count, &view);
}

} // namespace

// Defined here so that the header needs no descriptor set types. Members are destroyed in reverse
// order, so the framebuffer goes before the two attachments it refers to; keep it declared after
// them.
struct RasterDraw::Resources {
    Lantern::FramebufferRendererDescriptorCommonSet common;
    Lantern::FramebufferRendererDescriptorTextureSet textures;
    Lantern::FramebufferRendererDescriptorTextureSet tmem;
    Lantern::FramebufferRendererDescriptorFramebufferSet framebuffer;
    std::unique_ptr<gpu::RenderTexture> target;
    std::unique_ptr<gpu::RenderTexture> depth;
    std::unique_ptr<gpu::RenderFramebuffer> targetFramebuffer;
    std::unique_ptr<gpu::RenderTexture> tmemTexture;
    std::unique_ptr<gpu::RenderTexture> colorTexture;
    std::unique_ptr<gpu::RenderTexture> backgroundDepth;
    std::unique_ptr<gpu::RenderCommandQueue> queue;
    std::unique_ptr<gpu::RenderCommandList> list;
    std::unique_ptr<gpu::RenderCommandFence> fence;

    // textures and tmem have the same type and differ by the bool: false for the set of decoded
    // textures, true for the one that takes raw texture memory. draw() binds them as sets 1 and 2.
    Resources(gpu::RenderDevice* device, const Lantern::ShaderLibrary& library)
        : common(library.samplerLibrary, device->getCapabilities().raytracing, device),
          textures(device->getCapabilities(), false, device), tmem(device->getCapabilities(), true, device),
          framebuffer(device) {}
};

// resources is declared before device and so is initialised first, which is why it takes the
// parameter device_ and not the member. The device and layout are kept as plain pointers and must
// outlive this object.
RasterDraw::RasterDraw(gpu::RenderDevice* device_, const Lantern::ShaderLibrary& library,
                       const gpu::RenderPipelineLayout* layout_)
    : resources(std::make_unique<Resources>(device_, library)), device(device_), layout(layout_) {
    using gpu::RenderTextureDimension;
    namespace RenderTextureFlag = gpu::RenderTextureFlag;
    Resources& r = *resources;
    // The formats come from RenderTarget, and a pipeline given to draw() must have been created
    // for the same ones.
    r.target = texture(device, RenderTextureDimension::TEXTURE_2D, Size, Size,
                       Lantern::RenderTarget::colorBufferFormat(false), RenderTextureFlag::RENDER_TARGET);
    r.depth = texture(device, RenderTextureDimension::TEXTURE_2D, Size, Size,
                      Lantern::RenderTarget::depthBufferFormat(), RenderTextureFlag::DEPTH_TARGET);
    const gpu::RenderTexture* attachments[] = {r.target.get()};
    gpu::RenderFramebufferDesc framebufferDesc;
    framebufferDesc.colorAttachments = attachments;
    framebufferDesc.colorAttachmentsCount = 1;
    framebufferDesc.depthAttachment = r.depth.get();
    r.targetFramebuffer = device->createFramebuffer(framebufferDesc);
    // One texel for each of the 4096 bytes of texture memory. The integer format hands the shader
    // the bytes as they are, not scaled to 0..1.
    r.tmemTexture = texture(device, RenderTextureDimension::TEXTURE_1D, 4096, 1, gpu::RenderFormat::R8_UINT,
                            RenderTextureFlag::NONE);
    // Fills the decoded texture slot and the background colour slot, which need a valid texture
    // bound. No texels are ever written to it, so an expected result must not depend on them. The
    // same holds for backgroundDepth below.
    r.colorTexture = texture(device, RenderTextureDimension::TEXTURE_2D, 1, 1, gpu::RenderFormat::R8G8B8A8_UNORM,
                             RenderTextureFlag::NONE);
    r.backgroundDepth = texture(device, RenderTextureDimension::TEXTURE_2D, Size, Size, gpu::RenderFormat::R32_FLOAT,
                                RenderTextureFlag::NONE);
    r.queue = device->createCommandQueue(gpu::RenderCommandListType::DIRECT);
    r.list = r.queue->createCommandList();
    r.fence = device->createCommandFence();
}

// Defaulted here and not in the header because unique_ptr can only delete Resources where the type
// is complete.
RasterDraw::~RasterDraw() = default;

// The pipeline must be compatible with the layout given to the constructor. The input needs at
// least one tile, since the tile buffers take their size from the list and a buffer cannot have
// size zero.
std::vector<uint32_t> RasterDraw::draw(const gpu::RenderPipeline* pipeline, const RasterDrawInput& input) {
    namespace RenderBufferFlag = gpu::RenderBufferFlag;
    Resources& r = *resources;

    const interop::FrameParams frameParams = {0, 0, 0.0f, 0};
    const interop::FramebufferParams framebufferParams = {{float(Size), float(Size)}, {1.0f, 1.0f}, 0.0f};
    interop::GPUTile gpuTile = {};
    gpuTile.ulScale = {1.0f, 1.0f};
    gpuTile.tcScale = {1.0f, 1.0f};
    gpuTile.flags = tileRawTMEM;
    // Every tile gets the same GPU tile, unscaled and read from raw texture memory, so one count
    // serves both tile buffers.
    const std::vector<interop::GPUTile> gpuTiles(input.tiles.size(), gpuTile);
    const uint32_t tileCount = uint32_t(input.tiles.size());
    const interop::RenderIndices indices = {0, 0, 0, tileCount, 0};
    // These buffers are locals that the GPU reads during execution, so they must stay alive until
    // the fence wait below.
    auto frameBuffer = hostBuffer(device, &frameParams, sizeof(frameParams), RenderBufferFlag::CONSTANT);
    auto framebufferBuffer =
        hostBuffer(device, &framebufferParams, sizeof(framebufferParams), RenderBufferFlag::CONSTANT);
    auto rdpBuffer = hostBuffer(device, &input.rdpParams, sizeof(input.rdpParams), RenderBufferFlag::STORAGE);
    auto tileBuffer =
        hostBuffer(device, input.tiles.data(), sizeof(interop::RDPTile) * tileCount, RenderBufferFlag::STORAGE);
    auto gpuTileBuffer =
        hostBuffer(device, gpuTiles.data(), sizeof(interop::GPUTile) * tileCount, RenderBufferFlag::STORAGE);
    auto indexBuffer = hostBuffer(device, &indices, sizeof(indices), RenderBufferFlag::STORAGE);
    auto paramsBuffer = hostBuffer(device, &input.renderParams, sizeof(input.renderParams), RenderBufferFlag::STORAGE);
    auto tmemUpload =
        hostBuffer(device, input.textureMemory.data(), input.textureMemory.size(), RenderBufferFlag::NONE);

    gpu::RenderDescriptorSet* common = r.common.get();
    common->setBuffer(r.common.frameParams, frameBuffer.get(), sizeof(frameParams));
    setStructured<interop::RDPParams>(common, r.common.rdpParams, rdpBuffer.get());
    setStructured<interop::RDPTile>(common, r.common.rdpTiles, tileBuffer.get(), tileCount);
    setStructured<interop::GPUTile>(common, r.common.gpuTiles, gpuTileBuffer.get(), tileCount);
    setStructured<interop::RenderIndices>(common, r.common.renderIndices, indexBuffer.get());
    setStructured<interop::RenderParams>(common, r.common.dynamicRenderParams, paramsBuffer.get());
    // The layout named here must be the one the texture is in when the draw runs; the barriers
    // before the draw bring it there.
    r.textures.get()->setTexture(r.textures.textures, r.colorTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    r.tmem.get()->setTexture(r.tmem.textures, r.tmemTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    gpu::RenderDescriptorSet* framebufferSet = r.framebuffer.get();
    framebufferSet->setBuffer(r.framebuffer.fbParams, framebufferBuffer.get(), sizeof(framebufferParams));
    framebufferSet->setTexture(r.framebuffer.backgroundColor, r.colorTexture.get(),
                               gpu::RenderTextureLayout::SHADER_READ);
    framebufferSet->setTexture(r.framebuffer.backgroundDepth, r.backgroundDepth.get(),
                               gpu::RenderTextureLayout::SHADER_READ);

    // A rectangle over the whole target in normalised coordinates, y up,
    // placed as the framebuffer renderer places rectangles: half a pixel
    // right and down, so that each pixel's centre reads the texture
    // coordinates of its upper left corner. They run uvScale texels per
    // pixel.
    const float lo = input.uvOrigin * input.uvScale;
    // With uvOrigin 0.5 and uvScale 2, lo is 1 and hi is 17. Pixel 3 then reads 1 + 3 × 2 = 7,
    // which is (3 + 0.5) × 2.
    const float hi = lo + float(Size) * input.uvScale;
    // Two triangles that share a diagonal. The coordinates in uvs follow the same vertex order, so
    // the upper left corner (-1, 1) gets (lo, lo) and the lower right one (1, -1) gets (hi, hi).
    const float positions[6][4] = {{-1, 1, 0, 1}, {1, 1, 0, 1},  {-1, -1, 0, 1},
                                   {1, 1, 0, 1},  {1, -1, 0, 1}, {-1, -1, 0, 1}};
    const float uvs[6][2] = {{lo, lo}, {hi, lo}, {lo, hi}, {hi, lo}, {hi, hi}, {lo, hi}};
    float colors[6][4];
    // With the same colour at all six vertices, interpolation leaves the shade constant over the
    // rectangle.
    for (auto& color : colors) {
        color[0] = input.shade.r;
        color[1] = input.shade.g;
        color[2] = input.shade.b;
        color[3] = input.shade.a;
    }
    auto positionBuffer = hostBuffer(device, positions, sizeof(positions), RenderBufferFlag::VERTEX);
    auto uvBuffer = hostBuffer(device, uvs, sizeof(uvs), RenderBufferFlag::VERTEX);
    auto colorBuffer = hostBuffer(device, colors, sizeof(colors), RenderBufferFlag::VERTEX);
    gpu::RenderBufferDesc readbackDesc;
    readbackDesc.size = Size * Size * sizeof(uint32_t);
    readbackDesc.heapType = gpu::RenderHeapType::READBACK;
    auto readback = device->createBuffer(readbackDesc);

    gpu::RenderCommandList* list = r.list.get();
    list->begin();
    const gpu::RenderTextureBarrier toCopy = {r.tmemTexture.get(), gpu::RenderTextureLayout::COPY_DEST};
    list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
    // The copy needs the texture in the copy layout set just above, and the next barriers turn it
    // to shader reading before the draw samples it. The upload is read as a single row of 4096
    // bytes.
    list->copyTextureRegion(gpu::RenderTextureCopyLocation::Subresource(r.tmemTexture.get()),
                            gpu::RenderTextureCopyLocation::PlacedFootprint(
                                tmemUpload.get(), gpu::RenderFormat::R8_UINT, 4096, 1, 1, 4096));
    const gpu::RenderTextureBarrier toDraw[] = {
        {r.tmemTexture.get(), gpu::RenderTextureLayout::SHADER_READ},
        {r.colorTexture.get(), gpu::RenderTextureLayout::SHADER_READ},
        {r.backgroundDepth.get(), gpu::RenderTextureLayout::SHADER_READ},
        {r.target.get(), gpu::RenderTextureLayout::COLOR_WRITE},
        {r.depth.get(), gpu::RenderTextureLayout::DEPTH_WRITE},
    };
    // The count must match the length of toDraw; a texture added there without raising it would
    // keep its old layout.
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, toDraw, 5);
    list->setFramebuffer(r.targetFramebuffer.get());
    // The clear supplies the framebuffer colour that a blending pipeline reads as its destination.
    list->clearColor(0, {input.clearColor.r, input.clearColor.g, input.clearColor.b, input.clearColor.a});
    // Depth starts at the far end of the viewport's 0 to 1 range, while the rectangle lies at 0.
    list->clearDepthStencil(true, false, 1.0f);
    list->setPipeline(pipeline);
    list->setGraphicsPipelineLayout(layout);
    // The set numbers are fixed by the pipeline layout: common 0, decoded textures 1, raw texture
    // memory 2, framebuffer 3.
    list->setGraphicsDescriptorSet(common, 0);
    list->setGraphicsDescriptorSet(r.textures.get(), 1);
    list->setGraphicsDescriptorSet(r.tmem.get(), 2);
    list->setGraphicsDescriptorSet(framebufferSet, 3);
    interop::RasterParams rasterParams = {};
    rasterParams.rectangleSteps = {input.uvScale, input.uvScale};
    rasterParams.screenScale = {1.0f, 1.0f};
    // The target is 2 units wide in normalised coordinates, so a pixel is 2 / 8 = 0.25 and half a
    // pixel 0.125. The y offset is negative because y points up and the shift goes down.
    rasterParams.screenOffset = {1.0f / float(Size), -1.0f / float(Size)};
    list->setGraphicsPushConstants(0, &rasterParams);
    const gpu::RenderViewport viewport = {0.0f, 0.0f, float(Size), float(Size), 0.0f, 1.0f};
    list->setViewports(&viewport);
    const gpu::RenderRect scissor = {0, 0, int32_t(Size), int32_t(Size)};
    list->setScissors(&scissor);
    // Position, texture coordinate and colour come from separate buffers, in the order that
    // RasterInputSlots has to describe.
    const gpu::RenderVertexBufferView views[] = {{{positionBuffer.get(), 0}, sizeof(positions)},
                                                 {{uvBuffer.get(), 0}, sizeof(uvs)},
                                                 {{colorBuffer.get(), 0}, sizeof(colors)}};
    list->setVertexBuffers(0, views, 3, Lantern::RasterInputSlots);
    list->drawInstanced(6, 1, 0, 0);
    const gpu::RenderTextureBarrier toRead = {r.target.get(), gpu::RenderTextureLayout::COPY_SOURCE};
    list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toRead, 1);
    // The row width equals the target width, so the rows lie in the buffer without padding and 8 ×
    // 8 × 4 = 256 bytes can be copied out in one go.
    list->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(
                                readback.get(), Lantern::RenderTarget::colorBufferFormat(false), Size, Size, 1, Size),
                            gpu::RenderTextureCopyLocation::Subresource(r.target.get()));
    list->end();
    const gpu::RenderCommandList* lists[] = {list};
    r.queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, r.fence.get());
    // Until the fence signals, the readback buffer may be incomplete and the local buffers may
    // still be in use.
    r.queue->waitForCommandFence(r.fence.get());

    std::vector<uint32_t> pixels(Size * Size);
    const void* mapped = readback->map();
    std::memcpy(pixels.data(), mapped, pixels.size() * sizeof(uint32_t));
    readback->unmap();
    return pixels;
}

} // namespace lantern_test
