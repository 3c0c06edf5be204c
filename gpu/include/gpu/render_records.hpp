/*
 * Plain records that describe GPU work: a caller fills one in and hands it to a backend, which
 * translates the fields into its own API's values. Small records nest in larger ones, as a buffer
 * reference does in vertex views, acceleration structures and meshes. GPU objects and input arrays
 * are held as raw pointers, the arrays with a separate count, so a record owns none of them and
 * they must stay valid while it is read. Bytes prepared for acceleration structures and shader
 * tables are held in vectors, which copy with their record.
 */
#pragma once

#include "gpu/render_enums.hpp"
#include "gpu/render_format.hpp"

#include <cstdint>
#include <string>
#include <vector>

// Declared outside the namespace so that it names SDL's own type; inside gpu it would be a
// different, unrelated struct.
struct SDL_Window;

namespace gpu {

struct RenderBuffer;
struct RenderTexture;
struct RenderTextureView;
struct RenderSampler;
struct RenderShader;
struct RenderPipelineLayout;

// All records are aggregates that are zero by default, so a zeroed record
// means "unknown" for every enumeration.

struct RenderRange {
    uint64_t begin = 0;
    uint64_t end = 0;
};

// The offset has 64 bits while the vertex and index views that embed this record have 32-bit
// sizes, so a view may start above 4 GiB but cannot span that much.
struct RenderBufferReference {
    const RenderBuffer* ref = nullptr;
    uint64_t offset = 0;
};

struct RenderBufferStructuredView {
    // firstElement counts structures, not bytes: with a stride of 16, element 4 starts at byte 64.
    // Both factors are 32-bit, so widen before multiplying.
    uint32_t structureByteStride = 0;
    uint32_t firstElement = 0;
};

// Holds edges, not a size: left 10 and right 110 span 100 pixels. The edges are signed, so a
// rectangle may begin before the origin.
struct RenderRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The three near edges come before the three far ones, which matters when the box is filled by
// position: {0, 0, 0, 64, 64, 1} is a 64 by 64 box one slice deep.
struct RenderBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t front = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t back = 0;
};

// Same layout as the Vulkan viewport, so backends may pass it unchanged.
struct RenderViewport {
    // The order and type of these six floats carry the layout match, so none may be moved or
    // inserted. By default both depth limits are 0, which flattens all depth to 0; the usual full
    // range needs maxDepth set to 1.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minDepth = 0.0f;
    float maxDepth = 0.0f;
};

struct RenderColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct RenderSpecConstant {
    uint32_t index = 0;
    // An integer field: assigning 1.0f stores the number 1, not the float's bit pattern
    // 0x3F800000.
    uint32_t value = 0;
};

struct RenderPipelineProgram {
    uint32_t programIndex = 0;
};

struct RenderComponentMapping {
    RenderSwizzle r = RenderSwizzle::IDENTITY;
    RenderSwizzle g = RenderSwizzle::IDENTITY;
    RenderSwizzle b = RenderSwizzle::IDENTITY;
    RenderSwizzle a = RenderSwizzle::IDENTITY;
};

// A sample position in sixteenths of a pixel from the pixel centre, -8 to 7.
struct RenderMultisamplingLocation {
    // For example, 4 lies 4/16 = 0.25 pixel from the centre, -8 lies on the pixel's edge, and 7
    // stops at 0.4375, just short of the opposite edge.
    int8_t x = 0;
    int8_t y = 0;
};

struct RenderMultisampling {
    uint32_t sampleCount = 0;
    // Stored inline, so copying a texture or pipeline description copies the positions too, and no
    // more than 16 samples can have one.
    RenderMultisamplingLocation sampleLocations[16] = {};
    bool sampleLocationsEnabled = false;
};

// Only the Direct3D 12 backend reads it.
struct RenderClearValue {
    RenderFormat format = RenderFormat::UNKNOWN;
    RenderColor color;
    float depth = 0.0f;
    uint8_t stencil = 0;
};

struct RenderInputSlot {
    uint32_t index = 0;
    uint32_t stride = 0;
    RenderInputSlotClassification classification = RenderInputSlotClassification::UNKNOWN;
};

struct RenderInputElement {
    // Direct3D matches an element to the shader by semantic name and index, Vulkan by location; a
    // layout meant for both fills in all three. The name is only pointed at.
    const char* semanticName = nullptr;
    uint32_t semanticIndex = 0;
    uint32_t location = 0;
    RenderFormat format = RenderFormat::UNKNOWN;
    uint32_t slotIndex = 0;
    // Counted from the start of one vertex in its slot. A three-float position at 0 followed by a
    // two-float coordinate at 12 gives that slot a stride of 20.
    uint32_t alignedByteOffset = 0;
};

struct RenderVertexBufferView {
    RenderBufferReference buffer;
    uint32_t size = 0;
};

struct RenderIndexBufferView {
    RenderBufferReference buffer;
    uint32_t size = 0;
    RenderFormat format = RenderFormat::UNKNOWN;
};

// There is a single access mask and no before and after pair, so the record itself cannot tell
// what access came earlier.
struct RenderBufferBarrier {
    const RenderBuffer* buffer = nullptr;
    RenderBufferAccessBits accessBits = RenderBufferAccess::NONE;
};

struct RenderTextureBarrier {
    const RenderTexture* texture = nullptr;
    RenderTextureLayout layout = RenderTextureLayout::UNKNOWN;
};

struct RenderPushConstantRange {
    uint32_t binding = 0;
    uint32_t set = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    RenderShaderStageFlags stageFlags = RenderShaderStageFlag::NONE;
};

struct RenderDescriptorRange {
    RenderDescriptorRangeType type = RenderDescriptorRangeType::UNKNOWN;
    uint32_t count = 0;
    uint32_t binding = 0;
    // Points at an array of sampler pointers, not at one sampler. Null, the default, names none.
    const RenderSampler* const* immutableSampler = nullptr;
};

// The platform's window handle, copied by value. On Linux and in tests an
// SDL window whose pixel size the swap chain follows.
#if defined(_WIN32)
// The native window (an HWND) that the swap chain presents into.
struct RenderWindow {
    // A void pointer keeps the Windows headers out of this one. An HWND converts to it implicitly,
    // but getting it back takes a cast.
    void* window = nullptr;
};
#else
// Shares its type and member names with the Windows variant, so code that only passes the record
// along compiles on either platform.
struct RenderWindow {
    SDL_Window* window = nullptr;
};
#endif

struct RenderBufferDesc {
    uint64_t size = 0;
    RenderHeapType heapType = RenderHeapType::UNKNOWN;
    RenderBufferFlags flags = RenderBufferFlag::NONE;
    // In Direct3D 12 terms, a committed resource gets a heap of its own instead of a place inside
    // a shared one.
    bool committed = false;
};

// Depth, mip levels, array size and sample count start at 0 and nothing here raises them to 1, so
// state them even for a plain 2D texture. A full mip chain for 256 by 64 has 1 + log2(256) = 9
// levels.
struct RenderTextureDesc {
    RenderTextureDimension dimension = RenderTextureDimension::UNKNOWN;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t mipLevels = 0;
    uint32_t arraySize = 0;
    RenderMultisampling multisampling;
    RenderFormat format = RenderFormat::UNKNOWN;
    RenderTextureArrangement textureArrangement = RenderTextureArrangement::UNKNOWN;
    const RenderClearValue* optimizedClearValue = nullptr;
    RenderTextureFlags flags = RenderTextureFlag::NONE;
    bool committed = false;
};

// Counts larger than what remains after the first level or layer are cut to
// what remains, so 0xFFFFFFFF means "all the rest".
struct RenderTextureViewDesc {
    RenderFormat format = RenderFormat::UNKNOWN;
    RenderTextureViewDimension dimension = RenderTextureViewDimension::UNKNOWN;
    // With 10 levels in the texture and mipSlice 3, a count of 0xFFFFFFFF is cut to 7. The default
    // of 0 is not above what remains, so it does not mean "all the rest".
    uint32_t mipLevels = 0;
    uint32_t mipSlice = 0;
    uint32_t arraySize = 0;
    uint32_t arrayIndex = 0;
    RenderComponentMapping componentMapping;
};

struct RenderSamplerDesc {
    RenderFilter minFilter = RenderFilter::UNKNOWN;
    RenderFilter magFilter = RenderFilter::UNKNOWN;
    RenderMipmapMode mipmapMode = RenderMipmapMode::UNKNOWN;
    RenderTextureAddressMode addressU = RenderTextureAddressMode::UNKNOWN;
    RenderTextureAddressMode addressV = RenderTextureAddressMode::UNKNOWN;
    RenderTextureAddressMode addressW = RenderTextureAddressMode::UNKNOWN;
    float mipLODBias = 0.0f;
    uint32_t maxAnisotropy = 0;
    bool anisotropyEnabled = false;
    RenderComparisonFunction comparisonFunc = RenderComparisonFunction::UNKNOWN;
    bool comparisonEnabled = false;
    RenderBorderColor borderColor = RenderBorderColor::UNKNOWN;
    float minLOD = 0.0f;
    // The default limits of 0 and 0 pin sampling to the view's first mip level; raise maxLOD to at
    // least the last level to use the whole chain.
    float maxLOD = 0.0f;
};

struct RenderPoolDesc {
    RenderHeapType heapType = RenderHeapType::UNKNOWN;
    uint32_t minBlockCount = 0;
    uint32_t maxBlockCount = 0;
    bool useLinearAlgorithm = false;
    bool allowOnlyBuffers = false;
};

// The framebuffer keeps the texture pointers: the textures must outlive it.
struct RenderFramebufferDesc {
    // Both colour arrays share colorAttachmentsCount, so an array that is supplied needs at least
    // that many entries.
    const RenderTexture* const* colorAttachments = nullptr;
    const RenderTextureView* const* colorAttachmentViews = nullptr;
    uint32_t colorAttachmentsCount = 0;
    const RenderTexture* depthAttachment = nullptr;
    const RenderTextureView* depthAttachmentView = nullptr;
    bool depthAttachmentReadOnly = false;
};

struct RenderSwapChainDesc {
    RenderWindow renderWindow;
    RenderFormat format = RenderFormat::UNKNOWN;
    uint32_t textureCount = 0;
    bool waitable = false;
    uint32_t maxFrameLatency = 0;
};

// The structure lives in a range of an existing buffer. Its size comes from the
// accelerationStructureSize of the matching build info, so that has to be obtained before the
// buffer is created.
struct RenderAccelerationStructureDesc {
    RenderAccelerationStructureType type = RenderAccelerationStructureType::UNKNOWN;
    RenderBufferReference buffer;
    uint64_t size = 0;
};

struct RenderDescriptorSetDesc {
    const RenderDescriptorRange* descriptorRanges = nullptr;
    uint32_t descriptorRangesCount = 0;
    // Only the final range can be open-ended, in line with Vulkan, which allows a variable
    // descriptor count only on the highest binding of a set. boundlessRangeSize concerns that
    // range alone.
    bool lastRangeIsBoundless = false;
    uint32_t boundlessRangeSize = 0;
};

// Pointers nest here: layout to set descriptions, to ranges, to immutable samplers. Every level
// has to be alive when the layout is created, not just the outer arrays.
struct RenderPipelineLayoutDesc {
    const RenderPushConstantRange* pushConstantRanges = nullptr;
    uint32_t pushConstantRangesCount = 0;
    const RenderDescriptorSetDesc* descriptorSetDescs = nullptr;
    uint32_t descriptorSetDescsCount = 0;
};

struct RenderComputePipelineDesc {
    const RenderPipelineLayout* pipelineLayout = nullptr;
    const RenderShader* computeShader = nullptr;
    const RenderSpecConstant* specConstants = nullptr;
    uint32_t specConstantsCount = 0;
    // Metal takes the threadgroup size at dispatch rather than from the shader, so the pipeline
    // carries it. It must equal the size the shader was written for; 8, 8, 1 means 64 threads in a
    // group.
    uint32_t threadGroupSizeX = 0;
    uint32_t threadGroupSizeY = 0;
    uint32_t threadGroupSizeZ = 0;
};

// Colour and alpha blend separately. With source-alpha and inverse-source-alpha factors and
// addition, a source of 1.0 at alpha 0.25 over 0.5 gives 0.25 + 0.375 = 0.625.
struct RenderBlendDesc {
    bool blendEnabled = false;
    RenderBlend srcBlend = RenderBlend::UNKNOWN;
    RenderBlend dstBlend = RenderBlend::UNKNOWN;
    RenderBlendOperation blendOp = RenderBlendOperation::UNKNOWN;
    RenderBlend srcBlendAlpha = RenderBlend::UNKNOWN;
    RenderBlend dstBlendAlpha = RenderBlend::UNKNOWN;
    RenderBlendOperation blendOpAlpha = RenderBlendOperation::UNKNOWN;
    // The default of 0 writes no channel, so a target needs a mask even when blending is off.
    uint8_t renderTargetWriteMask = 0;
};

// The stencil comparison runs first and picks failOp if it fails; otherwise the depth test chooses
// between depthFailOp and passOp.
struct RenderStencilFaceDesc {
    RenderStencilOp passOp = RenderStencilOp::UNKNOWN;
    RenderStencilOp failOp = RenderStencilOp::UNKNOWN;
    RenderStencilOp depthFailOp = RenderStencilOp::UNKNOWN;
    RenderComparisonFunction function = RenderComparisonFunction::UNKNOWN;
};

struct RenderGraphicsPipelineDesc {
    // Sizes the format and blend arrays, whose entries pair up by index; renderTargetCount must
    // not exceed it.
    static constexpr uint32_t MaxRenderTargets = 8;

    const RenderPipelineLayout* pipelineLayout = nullptr;
    const RenderShader* vertexShader = nullptr;
    const RenderShader* geometryShader = nullptr;
    const RenderShader* pixelShader = nullptr;
    RenderComparisonFunction depthFunction = RenderComparisonFunction::UNKNOWN;
    bool depthClipEnabled = false;
    int32_t depthBias = 0;
    float depthBiasClamp = 0.0f;
    float slopeScaledDepthBias = 0.0f;
    bool dynamicDepthBiasEnabled = false;
    bool depthEnabled = false;
    bool depthWriteEnabled = false;
    bool stencilEnabled = false;
    uint32_t stencilReadMask = 0;
    uint32_t stencilWriteMask = 0;
    uint32_t stencilReference = 0;
    RenderStencilFaceDesc stencilFrontFace;
    RenderStencilFaceDesc stencilBackFace;
    RenderMultisampling multisampling;
    bool alphaToCoverageEnabled = false;
    RenderPrimitiveTopology primitiveTopology = RenderPrimitiveTopology::UNKNOWN;
    RenderCullMode cullMode = RenderCullMode::UNKNOWN;
    RenderFrontFace frontFace = RenderFrontFace::UNKNOWN;
    RenderFormat renderTargetFormat[MaxRenderTargets] = {};
    RenderBlendDesc renderTargetBlend[MaxRenderTargets] = {};
    uint32_t renderTargetCount = 0;
    bool logicOpEnabled = false;
    RenderLogicOperation logicOp = RenderLogicOperation::UNKNOWN;
    RenderFormat depthTargetFormat = RenderFormat::UNKNOWN;
    const RenderInputSlot* inputSlots = nullptr;
    uint32_t inputSlotsCount = 0;
    const RenderInputElement* inputElements = nullptr;
    uint32_t inputElementsCount = 0;
    const RenderSpecConstant* specConstants = nullptr;
    uint32_t specConstantsCount = 0;
};

struct RenderRaytracingPipelineLibrarySymbol {
    const char* importName = nullptr;
    RenderRaytracingPipelineLibrarySymbolType type = RenderRaytracingPipelineLibrarySymbolType::UNKNOWN;
    const char* exportName = nullptr;
    const RenderSpecConstant* specConstants = nullptr;
    uint32_t specConstantsCount = 0;
};

struct RenderRaytracingPipelineLibrary {
    const RenderShader* shader = nullptr;
    const RenderRaytracingPipelineLibrarySymbol* symbols = nullptr;
    uint32_t symbolsCount = 0;
};

// Shaders are referred to by name. Triangle geometry uses the built-in intersection test and needs
// no intersection shader.
struct RenderRaytracingPipelineHitGroup {
    const char* hitGroupName = nullptr;
    const char* closestHitName = nullptr;
    const char* anyHitName = nullptr;
    const char* intersectionName = nullptr;
};

struct RenderRaytracingPipelineDesc {
    const RenderRaytracingPipelineLibrary* libraries = nullptr;
    uint32_t librariesCount = 0;
    const RenderRaytracingPipelineHitGroup* hitGroups = nullptr;
    uint32_t hitGroupsCount = 0;
    const RenderPipelineLayout* pipelineLayout = nullptr;
    uint32_t maxPayloadSize = 0;
    // In bytes, as is the payload size. The built-in triangle barycentrics are two floats, so they
    // need 8.
    uint32_t maxAttributeSize = 0;
    uint32_t maxRecursionDepth = 0;
};

// Triangles take three indices each, so an indexCount of 36 describes 12 of them. Opaque geometry
// skips any-hit shaders.
struct RenderBottomLevelASMesh {
    RenderBufferReference indexBuffer;
    RenderBufferReference vertexBuffer;
    RenderFormat indexFormat = RenderFormat::UNKNOWN;
    RenderFormat vertexFormat = RenderFormat::UNKNOWN;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    uint32_t vertexStride = 0;
    bool isOpaque = false;
};

struct RenderBottomLevelASBuildInfo {
    uint32_t meshCount = 0;
    uint32_t primitiveCount = 0;
    // Vulkan forbids asking for fast build and fast trace together, so set at most one.
    bool preferFastBuild = false;
    bool preferFastTrace = false;
    uint64_t scratchSize = 0;
    uint64_t accelerationStructureSize = 0;
    std::vector<uint8_t> buildData;
};

struct RenderTopLevelASInstance {
    RenderBufferReference bottomLevelAS;
    uint32_t instanceID = 0;
    // The mask is ANDed with the ray's mask, so the default of 0 hides the instance from every
    // ray; 0xFF shows it to any ray with a non-zero mask.
    uint32_t instanceMask = 0;
    uint32_t instanceContributionToHitGroupIndex = 0;
    bool cullDisable = false;
    // Three rows of four, with the translation in the last column. The default is all zeros, not
    // the identity, and collapses the instance to a point; set [0][0], [1][1] and [2][2] to 1 for
    // no transform.
    float transform[3][4] = {};
};

struct RenderTopLevelASBuildInfo {
    std::vector<uint8_t> instancesBufferData;
    uint32_t instanceCount = 0;
    bool preferFastBuild = false;
    bool preferFastTrace = false;
    uint64_t scratchSize = 0;
    uint64_t accelerationStructureSize = 0;
};

struct RenderShaderBindingGroup {
    const RenderPipelineProgram* pipelinePrograms = nullptr;
    uint32_t pipelineProgramsCount = 0;
};

struct RenderShaderBindingGroups {
    RenderShaderBindingGroup rayGen;
    RenderShaderBindingGroup miss;
    RenderShaderBindingGroup hitGroup;
    RenderShaderBindingGroup callable;
};

// Records lie a stride apart: at offset 256 with stride 64, the third record begins at 256 + 2 *
// 64 = 384.
struct RenderShaderBindingGroupInfo {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t stride = 0;
    uint32_t startIndex = 0;
};

struct RenderShaderBindingGroupsInfo {
    RenderShaderBindingGroupInfo rayGen;
    RenderShaderBindingGroupInfo miss;
    RenderShaderBindingGroupInfo hitGroup;
    RenderShaderBindingGroupInfo callable;
};

struct RenderShaderBindingTableInfo {
    std::vector<uint8_t> tableBufferData;
    RenderShaderBindingGroupsInfo groups;
};

// For SUBRESOURCE the index is the mip level (first array layer); for
// PLACED_FOOTPRINT the footprint describes rows in the buffer.
struct RenderTextureCopyLocation {
    const RenderTexture* texture = nullptr;
    const RenderBuffer* buffer = nullptr;
    RenderTextureCopyType type = RenderTextureCopyType::UNKNOWN;
    // The type field tells which member is active; reading the other one is undefined. The two
    // factory functions keep type, pointer and member in step.
    union {
        struct {
            uint32_t subresourceIndex;
        } subresource;
        struct {
            RenderFormat format;
            uint32_t width;
            uint32_t height;
            uint32_t depth;
            // Kept apart from width because buffer rows may be padded. Direct3D 12 aligns rows to
            // 256 bytes, so 100 four-byte texels, 400 bytes, occupy 512.
            uint32_t rowWidth;
            uint64_t offset;
        } placedFootprint;
    };

    static RenderTextureCopyLocation Subresource(const RenderTexture* texture, uint32_t mipLevel = 0) {
        // The braces matter: the union has no default initialiser, and without them its contents
        // would be indeterminate.
        RenderTextureCopyLocation location{};
        location.texture = texture;
        location.type = RenderTextureCopyType::SUBRESOURCE;
        location.subresource.subresourceIndex = mipLevel;
        return location;
    }

    static RenderTextureCopyLocation PlacedFootprint(const RenderBuffer* buffer, RenderFormat format, uint32_t width,
                                                     uint32_t height, uint32_t depth, uint32_t rowWidth,
                                                     uint64_t offset = 0) {
        RenderTextureCopyLocation location{};
        location.buffer = buffer;
        location.type = RenderTextureCopyType::PLACED_FOOTPRINT;
        // Values are matched by position, so this list must follow the member order of
        // placedFootprint.
        location.placedFootprint = {format, width, height, depth, rowWidth, offset};
        return location;
    }
};

// A capability nobody fills in reads as unsupported, so a forgotten query disables a feature
// rather than enabling it.
struct RenderDeviceCapabilities {
    bool geometryShader = false;
    bool raytracing = false;
    bool raytracingStateUpdate = false;
    bool sampleLocations = false;
    bool resolveModes = false;
    bool descriptorIndexing = false;
    bool scalarBlockLayout = false;
    bool shortTextureArrays = false;
    uint32_t textureArraySize2D = 0;
    uint32_t textureArraySizeTMEM = 0;
    bool bufferDeviceAddress = false;
    bool samplerMirrorClampToEdge = false;
    bool presentWait = false;
    bool displayTiming = false;
    uint64_t maxTextureSize = 0;
    bool preferHDR = false;
    bool uma = false;
    bool gpuUploadHeap = false;
    bool queryPools = false;
};

struct RenderDeviceDescription {
    std::string name = "Unknown";
    RenderDeviceType type = RenderDeviceType::UNKNOWN;
    RenderDeviceVendor vendor = RenderDeviceVendor::UNKNOWN;
    uint64_t driverVersion = 0;
    uint64_t dedicatedVideoMemory = 0;
};

struct RenderInterfaceCapabilities {
    RenderShaderFormat shaderFormat = RenderShaderFormat::UNKNOWN;
};

} // namespace gpu
