// Render targets: the host-side images of the emulated framebuffers at the
// output resolution. A colour or depth texture of the scaled size and, when
// multisampled colour, a resolved single-sample copy. Targets only grow;
// every operation records on the worker it is given.
#pragma once

#include "lantern/frames/lantern_framebuffer.hpp"
#include "lantern/frames/lantern_tile_copy_sets.hpp"
#include "lantern/render/lantern_native_target_sets.hpp"
#include "lantern/render/lantern_render_target_sets.hpp"

#include <gpu/render_format.hpp>
#include <gpu/render_interface.hpp>
#include <vector_math/vector_math.hpp>

#include <cstdint>
#include <memory>

namespace Lantern {

struct FramebufferChange;
struct RenderWorker;
class ShaderLibrary;

struct RenderTarget {
    std::unique_ptr<gpu::RenderTexture> texture;
    std::unique_ptr<gpu::RenderTexture> resolvedTexture;
    std::unique_ptr<gpu::RenderTextureView> textureView;
    std::unique_ptr<gpu::RenderTextureView> resolvedTextureView;
    std::unique_ptr<gpu::RenderTexture> downsampledTexture;
    uint32_t downsampledMultiplier = 0;
    std::unique_ptr<gpu::RenderTexture> dummyTexture;
    std::unique_ptr<gpu::RenderFramebuffer> targetFramebuffer;
    std::unique_ptr<gpu::RenderFramebuffer> resolveFramebuffer;
    gpu::RenderMultisampling multisampling;
    gpu::RenderFormat format = gpu::RenderFormat::UNKNOWN;
    std::unique_ptr<RenderTargetCopyDescriptorSet> targetCopyDescriptorSet;
    std::unique_ptr<TextureCopyDescriptorSet> tileCopyDescriptorSet;
    std::unique_ptr<TextureCopyDescriptorSet> textureResolveDescriptorSet;
    std::unique_ptr<BoxFilterDescriptorSet> boxFilterDescriptorSet;
    // The resolved image as the source of a write-back into console format.
    std::unique_ptr<FramebufferWriteDescriptorTextureSet> writeDescriptorSet;
    uint32_t address = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t generation = 0;
    Framebuffer::Type type = Framebuffer::Type::None;
    hlslpp::float2 resolutionScale = {1.0f, 1.0f};
    int32_t downsampleMultiplier = 1;
    int32_t misalignX = 0;
    int32_t boxFilterMisalignment = 0;
    bool needsResolve = false;
    bool usesHDR = false;

    RenderTarget(uint32_t address, Framebuffer::Type type, const gpu::RenderMultisampling& multisampling, bool usesHDR);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void releaseTextures();
    // Grows the target to hold width x height; true when the textures were
    // made again.
    bool resize(RenderWorker* worker, uint32_t width, uint32_t height);
    void setupColor(RenderWorker* worker, uint32_t width, uint32_t height);
    void setupDepth(RenderWorker* worker, uint32_t width, uint32_t height);
    void setupDummy(RenderWorker* worker);
    void setupColorFramebuffer(RenderWorker* worker);
    void setupResolveFramebuffer(RenderWorker* worker);
    void setupDepthFramebuffer(RenderWorker* worker);
    // Reinterprets a depth target as colour or a colour target as depth.
    void copyFromTarget(RenderWorker* worker, RenderTarget* src, uint32_t x, uint32_t y, uint32_t copyWidth,
                        uint32_t copyHeight, const ShaderLibrary* shaderLibrary);
    void markForResolve() { needsResolve = true; }
    // Resolves a multisampled target into this one and takes its scales.
    void resolveFromTarget(RenderWorker* worker, RenderTarget* src, const ShaderLibrary* shaderLibrary);
    void resolveTarget(RenderWorker* worker, const ShaderLibrary* shaderLibrary);
    void recordRasterResolve(RenderWorker* worker, const TextureCopyDescriptorSet* set, uint32_t x, uint32_t y,
                             uint32_t width, uint32_t height, const ShaderLibrary* shaderLibrary);
    // Draws the pixels the CPU wrote, decoded from console memory, over
    // rows from rowStart of a framebuffer of width x height console pixels.
    void copyFromChanges(RenderWorker* worker, const FramebufferChange& change, uint32_t width, uint32_t height,
                         uint32_t rowStart, const ShaderLibrary* shaderLibrary);
    void clearColorTarget(RenderWorker* worker);
    void clearDepthTarget(RenderWorker* worker);
    // Box-filters the resolved image by downsampleMultiplier into
    // downsampledTexture.
    void downsampleTarget(RenderWorker* worker, const ShaderLibrary* shaderLibrary);
    gpu::RenderTexture* getResolvedTexture() const;
    gpu::RenderTextureView* getResolvedTextureView() const;
    bool isEmpty() const { return texture == nullptr; }

    // Four 16-bit unsigned-normalised channels with HDR, else four 8-bit.
    static gpu::RenderFormat colorBufferFormat(bool usesHDR);
    // 32-bit float depth.
    static gpu::RenderFormat depthBufferFormat();
    static void computeScaledSize(uint32_t width, uint32_t height, hlslpp::float2 resolutionScale,
                                  uint32_t& scaledWidth, uint32_t& scaledHeight, uint32_t& misalignX);
    // A horizontal scale that gives a whole number of the box filter's
    // blocks (downsampleMultiplier host pixels wide) on either side of the
    // target's centre: a picture widened around its centre then keeps its
    // console pixels on whole blocks, and downsamples them whole.
    static hlslpp::float2 computeFixedResolutionScale(uint32_t width, hlslpp::float2 resolutionScale,
                                                      uint32_t downsampleMultiplier);

private:
    void createTexture(RenderWorker* worker, uint32_t textureWidth, uint32_t textureHeight, bool depth);
};

} // namespace Lantern
