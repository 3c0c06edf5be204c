/*
 * Builds a specialised pipeline for one shader description and decides whether it may still be
 * used when the fast filter mode changes. For SPIR-V, the constructor folds the description into
 * modules that OptimizerCacheSPIRV parsed beforehand; for Metal, it passes the same values as
 * specialisation constants at pipeline creation. It then derives blend, depth and culling state
 * from the description's mode words and flags. The filter mode baked in is remembered, and
 * fastFilterAgrees compares it with the live mode at draw time.
 */
#include "lantern/shaders/lantern_raster_shader.hpp"

#include "lantern/interop/interop_blender.hpp"
#include "lantern/render/lantern_fast_filter.hpp"
#include "lantern/shaders/lantern_shader_blob.hpp"

#include <spvspec/optimizer.hpp>
#include <velmor_shaders/RasterPSSpecConstant.hpp>
#include <velmor_shaders/RasterPSSpecConstantFlat.hpp>
#include <velmor_shaders/RasterPSSpecConstantFlatMS.hpp>
#include <velmor_shaders/RasterPSSpecConstantMS.hpp>
#include <velmor_shaders/RasterVSSpecConstant.hpp>
#include <velmor_shaders/RasterVSSpecConstantFlat.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Lantern {

namespace {

// The whole flags word also goes to the shaders as a constant, so these bit positions must match
// the ones the shaders test.
constexpr uint32_t smoothShadingFlag = 1u << 3;
constexpr uint32_t rectangleFlag = 1u << 0;
constexpr uint32_t noNearClippingFlag = 1u << 1;
constexpr uint32_t cullingFlag = 1u << 2;
constexpr uint32_t hdrFlag = 1u << 29;

// Values of the two-bit field at bits 20 and 21 of omH; for example, 0x200000 gives 2.
constexpr uint32_t cycleOne = 0;
constexpr uint32_t cycleTwo = 1;
constexpr uint32_t cycleCopy = 2;

// Mode 1 takes the fast path for everything, mode 2 for everything but rectangles, and other modes
// never do.
bool usesFastPath(uint32_t mode, uint32_t flags) { return mode == 1 || (mode == 2 && (flags & rectangleFlag) == 0); }

// Specialisation scratch, per thread: several compilation threads build
// shaders at once.
struct Specialisation {
    std::vector<spvspec::SpecConstant> constants;
    std::vector<uint8_t> vertexBytes;
    std::vector<uint8_t> pixelBytes;

    // Ids and single-value slots are set up once per thread; each build then overwrites only
    // values[0].
    Specialisation() : constants(6) {
        for (uint32_t id = 0; id < 6; id++) {
            constants[id].specId = id;
            constants[id].values.assign(1, 0);
        }
    }
};

} // namespace

bool OptimizerCacheSPIRV::initialize() {
    // Every shader is parsed even after a failure, so that none keeps an
    // earlier module.
    bool parsed = vertex.parse(RasterVSSpecConstantBlobSPIRV, RasterVSSpecConstantBlobSPIRV_size);
    // On a bool, &= still evaluates its right side when parsed is already false, unlike &&, so the
    // parse calls all run.
    parsed &= vertexFlat.parse(RasterVSSpecConstantFlatBlobSPIRV, RasterVSSpecConstantFlatBlobSPIRV_size);
    parsed &= pixel.parse(RasterPSSpecConstantBlobSPIRV, RasterPSSpecConstantBlobSPIRV_size);
    parsed &= pixelMS.parse(RasterPSSpecConstantMSBlobSPIRV, RasterPSSpecConstantMSBlobSPIRV_size);
    parsed &= pixelFlat.parse(RasterPSSpecConstantFlatBlobSPIRV, RasterPSSpecConstantFlatBlobSPIRV_size);
    parsed &= pixelFlatMS.parse(RasterPSSpecConstantFlatMSBlobSPIRV, RasterPSSpecConstantFlatMSBlobSPIRV_size);
    return parsed;
}

// Tells whether the blend result depends on the colour already in the target, which decides
// whether the pipeline needs blending. Cycle types other than one and two always give false.
bool blenderReadsFramebuffer(uint32_t otherModeL, uint32_t cycleType) {
    const bool forceBlend = (otherModeL & (1u << 14)) != 0;
    // P and M value 1 is the framebuffer colour; A and B value 3 is zero.
    const interop::Blender::CycleInputs first = interop::Blender::cycleInputs(otherModeL, 0);
    const interop::Blender::CycleInputs second = interop::Blender::cycleInputs(otherModeL, 1);
    // A framebuffer input counts only if its weight is not the zero selection: p 1 with a 3 reads
    // nothing, while m 1 with b 0 does read.
    const auto fullCycleReads = [](const interop::Blender::CycleInputs& c) {
        return (c.p == 1 && c.a != 3) || (c.m == 1 && c.b != 3);
    };
    // Without force blend, the last active cycle passes its P input straight through, so only P
    // matters there. In two-cycle mode the first cycle is not the last and is always checked in
    // full. With one cycle, m 1 and b 0 therefore read the framebuffer only if bit 14 is set.
    const bool cycle1Reads = forceBlend ? fullCycleReads(second) : second.p == 1;
    const bool cycle0Reads = (forceBlend || cycleType == cycleTwo) ? fullCycleReads(first) : first.p == 1;
    return (cycleType == cycleTwo && cycle1Reads) || ((cycleType == cycleOne || cycleType == cycleTwo) && cycle0Reads);
}

uint32_t fastFilterToBake() {
    // The environment is read once, at the first call, so later changes to the variable have no
    // effect. Unset, 0 or text that is not a number all leave baking off.
    static const bool enabled = [] {
        const char* value = std::getenv("QUARN_FAST_FILTER_SPEC");
        return value != nullptr && std::atoi(value) != 0;
    }();
    if (!enabled) {
        return 0;
    }
    // The mode is read anew on each call, so shaders built after a live change bake the new mode.
    // One local copy keeps the logged and returned values equal.
    const uint32_t mode = uint32_t(fastFilterModeNow());
    static std::atomic<bool> reported{false};
    // The exchange lets just one thread print, even when several build shaders at once.
    if (!reported.exchange(true)) {
        std::fprintf(stderr,
                     "[lantern] QUARN_FAST_FILTER_SPEC: specialized pipelines bake fast filter mode %u (a live "
                     "change draws them with the ubershader)\n",
                     mode);
    }
    return mode;
}

RasterShader::RasterShader(gpu::RenderDevice* device_, const ShaderDescription& description_,
                           const gpu::RenderPipelineLayout* pipelineLayout, gpu::RenderShaderFormat shaderFormat,
                           const gpu::RenderMultisampling& multisampling, const void*,
                           const OptimizerCacheSPIRV* optimizerCache)
    : description(description_), device(device_) {
    // For other formats the baked mode stays 0, which fastFilterAgrees accepts for any live mode.
    const bool bakes = shaderFormat == gpu::RenderShaderFormat::SPIRV || shaderFormat == gpu::RenderShaderFormat::METAL;
    bakedFastFilter = bakes ? fastFilterToBake() : 0;
    const bool smooth = (description.flags & smoothShadingFlag) != 0;
    const bool single = multisampling.sampleCount < 2;

    PipelineCreation creation;
    // Declared outside the branches because creation holds raw pointers to these shaders until
    // createPipeline has run at the end.
    std::unique_ptr<gpu::RenderShader> vertexShader;
    std::unique_ptr<gpu::RenderShader> pixelShader;
    if (shaderFormat == gpu::RenderShaderFormat::METAL) {
        const ShaderBlob vertex = smooth ? LANTERN_SHADER_BLOB(shaderFormat, RasterVSSpecConstant)
                                         : LANTERN_SHADER_BLOB(shaderFormat, RasterVSSpecConstantFlat);
        const ShaderBlob pixel = smooth ? (single ? LANTERN_SHADER_BLOB(shaderFormat, RasterPSSpecConstant)
                                                  : LANTERN_SHADER_BLOB(shaderFormat, RasterPSSpecConstantMS))
                                        : (single ? LANTERN_SHADER_BLOB(shaderFormat, RasterPSSpecConstantFlat)
                                                  : LANTERN_SHADER_BLOB(shaderFormat, RasterPSSpecConstantFlatMS));
        vertexShader = device->createShader(vertex.data, vertex.size, "VSMain", shaderFormat);
        pixelShader = device->createShader(pixel.data, pixel.size, "PSMain", shaderFormat);
        creation.specConstants = {{SpecOtherModeL, description.omL},
                                  {SpecOtherModeH, description.omH},
                                  {SpecColorCombinerL, description.ccL},
                                  {SpecColorCombinerH, description.ccH},
                                  {SpecFlagsValue, description.flags}};
        // A zero mode is left out of the list, so the shader keeps its own default for this
        // constant.
        if (bakedFastFilter != 0) {
            creation.specConstants.push_back({SpecFastFilter, bakedFastFilter});
        }
    } else if (shaderFormat == gpu::RenderShaderFormat::SPIRV) {
        thread_local Specialisation scratch;
        // The position in this array is the specialisation id, so the order must match the ids
        // declared in the shaders.
        const uint32_t values[6] = {description.omL, description.omH,   description.ccL,
                                    description.ccH, description.flags, bakedFastFilter};
        for (uint32_t id = 0; id < 6; id++) {
            scratch.constants[id].values[0] = values[id];
        }
        spvspec::Options options;
        options.removeDeadCode = true;
        // This path dereferences optimizerCache, so SPIR-V callers must pass one that has been
        // initialised.
        const spvspec::Shader& vertex = smooth ? optimizerCache->vertex : optimizerCache->vertexFlat;
        const spvspec::Shader& pixel = smooth ? (single ? optimizerCache->pixel : optimizerCache->pixelMS)
                                              : (single ? optimizerCache->pixelFlat : optimizerCache->pixelFlatMS);
        // A module the specialiser cannot rewrite gets no pipeline: its
        // draws stay with the ubershader.
        if (!spvspec::Optimizer::run(vertex, scratch.constants.data(), 6, scratch.vertexBytes, options) ||
            !spvspec::Optimizer::run(pixel, scratch.constants.data(), 6, scratch.pixelBytes, options)) {
            return;
        }
        // The constants are already folded into the bytes, so creation.specConstants is not filled
        // on this path. The scratch buffers are reused by this thread's next build.
        vertexShader =
            device->createShader(scratch.vertexBytes.data(), scratch.vertexBytes.size(), "VSMain", shaderFormat);
        pixelShader =
            device->createShader(scratch.pixelBytes.data(), scratch.pixelBytes.size(), "PSMain", shaderFormat);
    }

    creation.device = device;
    creation.pipelineLayout = pipelineLayout;
    creation.vertexShader = vertexShader.get();
    creation.pixelShader = pixelShader.get();
    creation.multisampling = multisampling;
    const uint32_t cycleType = (description.omH >> 20) & 3;
    // In copy mode blending, culling and depth keep the defaults of PipelineCreation, whatever the
    // description asks for.
    if (cycleType != cycleCopy) {
        creation.alphaBlend = blenderReadsFramebuffer(description.omL, cycleType);
        creation.culling = (description.flags & cullingFlag) != 0;
        creation.zCmp = description.comparesDepth();
        creation.zUpd = description.updatesDepth();
    }
    creation.cvgAdd = (description.omL & 0x100) != 0;
    creation.NoN = (description.flags & noNearClippingFlag) != 0;
    creation.usesHDR = (description.flags & hdrFlag) != 0;
    pipeline = createPipeline(creation);
}

bool RasterShader::fastFilterAgrees(uint32_t liveMode) const {
    if (bakedFastFilter == 0) {
        return true;
    }
    // Compares the effect of the two modes and not their numbers. With 1 baked and 2 live, a
    // triangle is fast under both and agrees, but a rectangle is fast only under 1 and does not.
    // With 2 baked and 0 live, a rectangle still agrees, as neither takes the fast path.
    return usesFastPath(liveMode, description.flags) == usesFastPath(bakedFastFilter, description.flags);
}

} // namespace Lantern
