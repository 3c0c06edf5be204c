// Turns the draw calls of a workload's framebuffer pairs into GPU commands.
// Per frame its owner resets it, adds the pairs to draw one at a time (each
// becomes draw instances grouped into one raster scene per projection),
// ends the frame's additions (uploads and descriptor sets), records the
// set-up work (uploads, the vertex passes) and then records each pair's
// draws into its render targets.
#pragma once

#include "lantern/frames/lantern_draw_buffer_slots.hpp"
#include "lantern/frames/lantern_framebuffer_manager.hpp"
#include "lantern/frames/lantern_output_buffers.hpp"
#include "lantern/frames/lantern_workload.hpp"
#include "lantern/interop/interop_constant_blocks.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"
#include "lantern/render/lantern_renderer_descriptor_sets.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/shaders/lantern_shader_description.hpp"

#include <gpu/render_interface.hpp>
#include <vector_math/vector_math.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Lantern {

class RasterShaderCache;
class TextureCache;
struct Texture;
class RSPProcessor;
class ShaderLibrary;
class VertexProcessor;

struct RasterScene {
    std::vector<uint32_t> instanceIndices;
};

struct InstanceDrawCall {
    enum class Type : uint32_t {
        None = 0,
        IndexedTriangles = 2,
        RawTriangles = 3,
        Rectangle = 4,
        Clear = 5,
        VertexTestZ = 6,
    };

    // Bit 0: inside a vertex depth test, drawn from the tested indices;
    // bit 1: also draw the post-blend dither-noise pass; bit 2: its
    // negative form.
    static constexpr uint8_t FlagTestedIndices = 1;
    static constexpr uint8_t FlagDitherNoise = 2;
    static constexpr uint8_t FlagDitherNoiseNegative = 4;

    Type type = Type::None;
    // Draws.
    ShaderDescription shaderDesc = {};
    const gpu::RenderPipeline* pipeline = nullptr;
    // Clears: host pixels, and a colour or a depth in the first value.
    gpu::RenderRect clearRect;
    float clearValue[4] = {};
    // Vertex depth tests.
    interop::RSPVertexTestZCB testZ = {};
    hlslpp::float2 screenScale = {1.0f, 1.0f};
    hlslpp::float2 screenOffset = {0.0f, 0.0f};
    // Rectangles: their texture steps, texels a console pixel along s and t.
    hlslpp::float2 rectangleSteps = {0.0f, 0.0f};
    gpu::RenderRect scissor;
    uint32_t indexStart = 0;
    uint32_t triangleCount = 0;
    uint8_t flags = 0;
};

class FramebufferRenderer {
public:
    struct DrawParams {
        RenderWorker* worker = nullptr;
        RenderFramebufferStorage* storage = nullptr;
        const Workload* workload = nullptr;
        uint32_t fbPairIndex = 0;
        uint32_t fbWidth = 0;  // the colour image's width in console pixels
        uint32_t fbHeight = 0; // the pair's drawn height
        uint32_t targetWidth = 0;
        uint32_t targetHeight = 0;
        RasterShaderCache* shaderCache = nullptr;
        hlslpp::float2 resolutionScale = {1.0f, 1.0f};
        float aspectRatioSource = 4.0f / 3.0f;
        float aspectRatioTarget = 4.0f / 3.0f;
        float extAspectPercentage = 0.0f;
        float horizontalMisalignment = 0.0f;
        uint64_t submissionFrame = 0;
        bool ubershadersOnly = false;
        bool postBlendNoise = false;
        bool postBlendNoiseNegative = false;
        // The most game calls of the pair still to be turned into instances.
        uint32_t maxCalls = UINT32_MAX;
    };

    // The textures one frame binds when the device limits textures per
    // set: entry 0 is the blank texture that draws fall back to.
    struct CompactTable {
        uint32_t capacity = 0; // 0: the compact scheme is off
        uint32_t overflow = 0; // lookups refused because the table was full
        uint32_t peak = 0;     // the largest size logged
        std::vector<const gpu::RenderTexture*> textures;
        std::unordered_map<const gpu::RenderTexture*, uint32_t> indices;

        void reset(const gpu::RenderTexture* miss);
        uint32_t indexOf(const gpu::RenderTexture* texture);
    };

    // One of the sets taken in turn, so that a set is not rewritten while
    // the GPU may still read it; per slot whether it holds a table's texture
    // (1) or the blank one (0).
    struct CompactSets {
        std::unique_ptr<FramebufferRendererDescriptorTextureSet> textureSet;
        std::unique_ptr<FramebufferRendererDescriptorTextureSet> tmemSet;
        std::vector<uint8_t> boundTextures;
        std::vector<uint8_t> boundTMEM;
    };

    // A framebuffer copy or render target bound for this frame at index.
    struct FramebufferTexture {
        const gpu::RenderTexture* texture = nullptr;
        uint32_t index = 0;
        const gpu::RenderTextureView* view = nullptr;
    };

    struct Framebuffer {
        std::unique_ptr<gpu::RenderBuffer> paramsBuffer;
        std::unique_ptr<FramebufferRendererDescriptorFramebufferSet> depthReadSet;
        std::unique_ptr<FramebufferRendererDescriptorFramebufferSet> depthWriteSet;
        RenderFramebufferStorage* storage = nullptr;
        std::vector<RasterScene> scenes;
        std::vector<uint32_t> sceneOrder;
        gpu::RenderViewport viewport;
    };

    std::vector<InstanceDrawCall> instances;
    std::vector<interop::RenderIndices> renderIndices;
    interop::FrameParams frameParams = {};
    BufferPair frameParamsBuffer;
    BufferPair renderIndicesBuffer;
    std::unique_ptr<BufferUploader> uploader;
    std::unique_ptr<FramebufferRendererDescriptorCommonSet> commonSet;
    // The texture cache's tables as of updateTextureCache.
    std::vector<uint32_t> cacheVersions;
    std::vector<Texture*> cacheTextures;
    std::vector<Texture*> cacheReplacements;
    std::vector<uint32_t> freeIndices;
    uint32_t textureCount = 0;
    uint32_t cacheVersion = 0;
    bool useReplacements = false;
    std::vector<FramebufferTexture> framebufferTextures;
    std::vector<gpu::RenderTextureBarrier> pendingBarriers;
    // The full scheme: one set over the cache's whole index space.
    std::unique_ptr<FramebufferRendererDescriptorTextureSet> textureSet;
    std::vector<uint32_t> boundVersions; // 0: rewrite the slot
    uint32_t lastCacheVersion = 0;
    bool lastUseReplacements = false;
    // The index the blank texture takes this frame; none until a tile
    // misses.
    static constexpr uint32_t NoMissIndex = 0xFFFFFFFFu;
    uint32_t fullMissIndex = NoMissIndex;
    // The compact scheme.
    CompactTable compactTextures;
    CompactTable compactTMEM;
    const gpu::RenderTexture* missTexture2D = nullptr;
    const gpu::RenderTexture* missTextureTMEM = nullptr;
    std::array<CompactSets, 8> compactSets;
    uint32_t currentSet = 0;
    uint32_t missCount = 0; // tiles on the blank texture since updateTextureCache
    uint64_t compactFrames = 0;
    uint64_t lastCompactLog = 0;
    std::unique_ptr<RSPVertexTestZDescriptorSet> rspVertexTestZSet;
    std::unique_ptr<gpu::RenderTexture> dummyColorTexture;
    std::unique_ptr<gpu::RenderTexture> dummyDepthTexture;
    std::unique_ptr<gpu::RenderTextureView> dummyColorTextureView;
    std::unique_ptr<gpu::RenderTextureView> dummyDepthTextureView;
    bool dummyColorReady = false;
    bool dummyDepthReady = false;
    const gpu::RenderPipelineLayout* rasterPipelineLayout = nullptr;
    const gpu::RenderPipeline* postBlendDitherNoiseAddPipeline = nullptr;
    const gpu::RenderPipeline* postBlendDitherNoiseSubPipeline = nullptr;
    const gpu::RenderPipeline* postBlendDitherNoiseSubNegativePipeline = nullptr;
    // Views of the frame's geometry: 3D vertices from the RSP pass and raw
    // screen-space vertices, each as position, texture coordinate and
    // colour; face indices and the indices the vertex depth test kept.
    gpu::RenderVertexBufferView indexedVertexViews[3] = {};
    gpu::RenderVertexBufferView rawVertexViews[3] = {};
    gpu::RenderIndexBufferView faceIndexView = {};
    gpu::RenderIndexBufferView testedIndexView = {};
    const gpu::RenderBuffer* testedIndexBuffer = nullptr;
    std::vector<Framebuffer> framebuffers;
    uint32_t framebufferCount = 0;
    const ShaderLibrary* shaderLibrary = nullptr;

    FramebufferRenderer(RenderWorker* worker, const ShaderLibrary* shaderLibrary);
    ~FramebufferRenderer();
    FramebufferRenderer(const FramebufferRenderer&) = delete;
    FramebufferRenderer& operator=(const FramebufferRenderer&) = delete;

    // Starts a frame.
    void resetFramebuffers(RenderWorker* worker, bool viewUbershaders, float ditherNoiseStrength,
                           const gpu::RenderMultisampling& multisampling);
    // Copies the texture cache's tables for the frame's texture binding.
    void updateTextureCache(TextureCache* cache);
    // Fills GPU tile i from draw-call tile i: which texture or framebuffer
    // copy it samples, at which index, and how.
    void createGPUTiles(const DrawCallTile* callTiles, uint32_t count, interop::GPUTile* gpuTiles,
                        const FramebufferManager* framebufferManager, TextureCache* cache, uint64_t submissionFrame);
    uint32_t getTextureIndex(const FramebufferManager::TileCopy& copy);
    uint32_t getDestinationIndex();
    // The full scheme's index of the blank texture, bound for this frame at
    // the first tile that misses; 0 without a blank texture.
    uint32_t getMissIndex();
    uint32_t compactTextureIndex(const Texture* texture, bool& rawTMEM, bool& hasMipmaps, hlslpp::float3& dimensions);
    static void compactMissTile(interop::GPUTile& tile);
    bool compact() const { return compactTextures.capacity != 0; }
    // Turns one framebuffer pair into draw instances; in pair order.
    void addFramebuffer(const DrawParams& params);
    // Uploads the frame's records and points the descriptor sets at the
    // workload's buffers.
    void endFramebuffers(RenderWorker* worker, const DrawBuffers* drawBuffers, const OutputBuffers* outputBuffers);
    // Records the copies and vertex passes the draws depend on; the given
    // uploaders are waited for by waitForUploaders.
    void recordSetup(RenderWorker* worker, const std::vector<BufferUploader*>& uploaders, RSPProcessor* rspProcessor,
                     VertexProcessor* vertexProcessor, const OutputBuffers* outputBuffers);
    // Records the draws of framebuffer index into its storage.
    void recordFramebuffer(RenderWorker* worker, uint32_t framebufferIndex);
    // Blocks until every upload of the frame reached its staging buffers;
    // before the command list is executed.
    void waitForUploaders();
    void advanceFrame() { frameParams.frameCount++; }
    // Drops the dummy textures, which take the targets' sample count.
    void updateMultisampling();

private:
    struct SceneState;

    void updateShaderDescriptorSet(RenderWorker* worker, const DrawBuffers* drawBuffers,
                                   const OutputBuffers* outputBuffers);
    void updateFullTextureSet();
    void updateCompactSets(RenderWorker* worker);
    void updateRSPVertexTestZSet(const DrawBuffers* drawBuffers, const OutputBuffers* outputBuffers);
    void submitRasterScene(RenderWorker* worker, const Framebuffer& framebuffer, const RasterScene& scene,
                           bool& depthReadMode);
    void bindRasterState(RenderWorker* worker, const Framebuffer& framebuffer, bool depthReadMode) const;
    // Moves the depth target between reading and writing; true when it
    // changed.
    bool submitDepthAccess(RenderWorker* worker, RenderFramebufferStorage* storage, bool requested, bool& current);
    void recordVertexTestZ(RenderWorker* worker, const Framebuffer& framebuffer, const InstanceDrawCall& instance,
                           bool& depthReadMode);
    void prepareFramebufferRecord(const DrawParams& params, Framebuffer& framebuffer);
    void addProjection(const DrawParams& params, Framebuffer& framebuffer, const Projection& projection,
                       uint32_t& called, SceneState& state);
    void addDraw(const DrawParams& params, const GameCall& call, const Projection& projection,
                 InstanceDrawCall& instance, SceneState& state, float f, hlslpp::float2 screenScale,
                 hlslpp::float2 screenOffset, const gpu::RenderRect& bounds);

    gpu::RenderDevice* device = nullptr;
    std::vector<BufferUploader*> setupUploaders;
};

} // namespace Lantern
