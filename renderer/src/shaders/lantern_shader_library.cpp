/*
 * Creates the pipelines and layouts of the renderer's fixed passes and keeps them as shader
 * records. setupCommonShaders makes the samplers and the passes that do not depend on the sample
 * count; setupMultisamplingShaders makes those that do, along with a few that share their states.
 * The common setup must run first, because the second one hands its samplers to the post-process
 * and debug passes. In both, a PassBuilder combines a shader blob, a push-constant size, a group
 * or target state, and the descriptor sets of the pass.
 */
#include "lantern/shaders/lantern_shader_library.hpp"

#include "lantern/frames/lantern_framebuffer_change_sets.hpp"
#include "lantern/frames/lantern_tile_copy_sets.hpp"
#include "lantern/render/lantern_native_target_sets.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_render_target_sets.hpp"
#include "lantern/render/lantern_renderer_descriptor_sets.hpp"
#include "lantern/render/lantern_rsp_descriptor_sets.hpp"
#include "lantern/render/lantern_video_interface_set.hpp"
#include "lantern/shaders/lantern_library_descriptor_sets.hpp"
#include "lantern_pass_builder.hpp"

#include <velmor_shaders/BicubicScalingCS.hpp>
#include <velmor_shaders/BoxFilterCS.hpp>
#include <velmor_shaders/ComposePS.hpp>
#include <velmor_shaders/DebugPS.hpp>
#include <velmor_shaders/FbChangesClearCS.hpp>
#include <velmor_shaders/FbChangesDrawColorPS.hpp>
#include <velmor_shaders/FbChangesDrawDepthPS.hpp>
#include <velmor_shaders/FbReadAnyChangesCS.hpp>
#include <velmor_shaders/FbReadAnyFullCS.hpp>
#include <velmor_shaders/FbReinterpretCS.hpp>
#include <velmor_shaders/FbWriteColorCS.hpp>
#include <velmor_shaders/FbWriteDepthCS.hpp>
#include <velmor_shaders/FbWriteDepthCSMS.hpp>
#include <velmor_shaders/GaussianFilterRGB3x3CS.hpp>
#include <velmor_shaders/HistogramAverageCS.hpp>
#include <velmor_shaders/HistogramClearCS.hpp>
#include <velmor_shaders/HistogramSetCS.hpp>
#include <velmor_shaders/IdleCS.hpp>
#include <velmor_shaders/LuminanceHistogramCS.hpp>
#include <velmor_shaders/PostProcessPS.hpp>
#include <velmor_shaders/RSPModifyCS.hpp>
#include <velmor_shaders/RSPProcessCS.hpp>
#include <velmor_shaders/RSPSmoothNormalCS.hpp>
#include <velmor_shaders/RSPVertexTestZCS.hpp>
#include <velmor_shaders/RSPVertexTestZCSMS.hpp>
#include <velmor_shaders/RSPWorldCS.hpp>
#include <velmor_shaders/RtCopyColorToDepth2XPS.hpp>
#include <velmor_shaders/RtCopyColorToDepth4XPS.hpp>
#include <velmor_shaders/RtCopyColorToDepth8XPS.hpp>
#include <velmor_shaders/RtCopyColorToDepthPS.hpp>
#include <velmor_shaders/RtCopyDepthToColor2XPS.hpp>
#include <velmor_shaders/RtCopyDepthToColor4XPS.hpp>
#include <velmor_shaders/RtCopyDepthToColor8XPS.hpp>
#include <velmor_shaders/RtCopyDepthToColorPS.hpp>
#include <velmor_shaders/TextureCopyPS.hpp>
#include <velmor_shaders/TextureDecodeCS.hpp>
#include <velmor_shaders/TextureResolveSamples2XPS.hpp>
#include <velmor_shaders/TextureResolveSamples4XPS.hpp>
#include <velmor_shaders/TextureResolveSamples8XPS.hpp>
#include <velmor_shaders/VideoInterfacePSPixel.hpp>
#include <velmor_shaders/VideoInterfacePSRegular.hpp>

namespace Lantern {

namespace {

// Layouts of the passes whose single set no other part of the renderer
// creates by name.
struct HistogramClearDescriptorSet : gpu::RenderDescriptorSetBase {
    HistogramClearDescriptorSet() {
        builder.begin();
        // The binding number is part of the contract with the shader: the clear pass uses binding
        // 0 for its buffer, while the set pass below uses binding 1 for its texture.
        builder.addReadWriteByteAddressBuffer(0);
        end(nullptr);
    }
};

struct HistogramSetDescriptorSet : gpu::RenderDescriptorSetBase {
    HistogramSetDescriptorSet() {
        builder.begin();
        builder.addReadWriteTexture(1);
        end(nullptr);
    }
};

// Both larger groups hold 64 invocations, 8 * 8 or 64 * 1: the square one is used mostly for
// passes over images, the flat one for the RSP passes that walk a list.
constexpr ComputeGroup group8x8 = {8, 8, 1};
constexpr ComputeGroup group1 = {1, 1, 1};
constexpr ComputeGroup group64 = {64, 1, 1};

// The multisampled variants of a pass, by sample count: 2, 4 or 8.
struct SampleVariants {
    ShaderBlob x2, x4, x8;

    // Picks the blob for a sample count: 4 gives x4. Other counts, such as 1, give an empty blob,
    // from which no pipeline can be made, so the caller tests the count first.
    ShaderBlob forCount(uint32_t samples) const {
        switch (samples) {
        case 2:
            return x2;
        case 4:
            return x4;
        case 8:
            return x8;
        default:
            return {};
        }
    }
};

} // namespace

// usesHDR is needed before either setup, since both derive their colour target format from it. The
// raster ubershader reads it too.
ShaderLibrary::ShaderLibrary(bool usesHDR_, bool usesHardwareResolve_)
    : usesHDR(usesHDR_), usesHardwareResolve(usesHardwareResolve_) {}

// Fills samplerLibrary as well as the passes, so it must also come before the raster ubershader is
// built, whose layout takes these samplers.
void ShaderLibrary::setupCommonShaders(gpu::RenderInterface* renderInterface, gpu::RenderDevice* device) {
    const gpu::RenderShaderFormat format = renderInterface->getCapabilities().shaderFormat;
    PassBuilder passes(device, format);
    // Created before the passes, because several descriptor sets below are given samplers from the
    // library.
    samplerLibrary.nearest.create(device, gpu::RenderFilter::NEAREST);
    samplerLibrary.linear.create(device, gpu::RenderFilter::LINEAR);

    const SamplerLibrary& samplers = samplerLibrary;
    GraphicsPassState colorTarget;
    // A pipeline has to name the format of the target it draws into, so each kind of target gets a
    // state of its own. This one follows usesHDR; the two below are fixed.
    colorTarget.target = RenderTarget::colorBufferFormat(usesHDR);
    GraphicsPassState composeTarget;
    composeTarget.target = gpu::RenderFormat::R32G32B32A32_FLOAT;
    composeTarget.composeBlend = true;
    GraphicsPassState swapChainTarget;
    swapChainTarget.target = gpu::RenderFormat::B8G8R8A8_UNORM;

// Picks the blob that suits the local variable format. The macro is undefined at the end of the
// function, since the next one defines it again for its own local.
#define BLOB(stem) LANTERN_SHADER_BLOB(format, stem)
    // The size is that of the push constants in bytes, here 4 * 4 = 16, and it has to agree with
    // what the shader declares. A size of 0 stands for a pass without push constants.
    bicubicScaling = passes.compute(BLOB(BicubicScalingCS), sizeof(uint32_t) * 4, group8x8,
                                    BicubicScalingDescriptorSet(samplers, nullptr));
    boxFilter = passes.compute(BLOB(BoxFilterCS), sizeof(int32_t) * 6, group8x8, BoxFilterDescriptorSet(nullptr));
    compose = passes.graphics(BLOB(ComposePS), 0, composeTarget, RaytracingComposeDescriptorSet(samplers, nullptr));
    idle = passes.compute(BLOB(IdleCS), 0, group1);
    fbChangesClear = passes.compute(BLOB(FbChangesClearCS), 0, group1, FramebufferClearChangesDescriptorSet(nullptr));
    // This pass and fbReadAnyFull have the same constants and sets and differ just in the shader,
    // so a caller can fill both in the same way.
    fbReadAnyChanges =
        passes.compute(BLOB(FbReadAnyChangesCS), 36, group8x8, FramebufferReadChangesDescriptorBufferSet(nullptr),
                       FramebufferReadChangesDescriptorChangesSet(nullptr));
    // The two sets are numbered in the order given: the buffer set is 0 and the changes set is 1.
    fbReadAnyFull =
        passes.compute(BLOB(FbReadAnyFullCS), 36, group8x8, FramebufferReadChangesDescriptorBufferSet(nullptr),
                       FramebufferReadChangesDescriptorChangesSet(nullptr));
    fbReinterpret = passes.compute(BLOB(FbReinterpretCS), 52, group8x8, ReinterpretDescriptorSet(nullptr));
    fbWriteColor = passes.compute(BLOB(FbWriteColorCS), 36, group8x8, FramebufferWriteDescriptorBufferSet(nullptr),
                                  FramebufferWriteDescriptorTextureSet(nullptr));
    // The colour, depth and multisampled depth writes share one layout. The depth variant must be
    // chosen to suit the texture that is bound, as a shader reads multisampled textures through a
    // different type.
    fbWriteDepth = passes.compute(BLOB(FbWriteDepthCS), 36, group8x8, FramebufferWriteDescriptorBufferSet(nullptr),
                                  FramebufferWriteDescriptorTextureSet(nullptr));
    fbWriteDepthMS = passes.compute(BLOB(FbWriteDepthCSMS), 36, group8x8, FramebufferWriteDescriptorBufferSet(nullptr),
                                    FramebufferWriteDescriptorTextureSet(nullptr));
    gaussianFilterRGB3x3 =
        passes.compute(BLOB(GaussianFilterRGB3x3CS), 16, group8x8, GaussianFilterDescriptorSet(samplers, nullptr));
    histogramAverage = passes.compute(BLOB(HistogramAverageCS), 20, group8x8, HistogramAverageDescriptorSet(nullptr));
    // This pass and histogramSet use the sets declared at the top of the file, which carry nothing
    // but a layout.
    histogramClear = passes.compute(BLOB(HistogramClearCS), 0, group8x8, HistogramClearDescriptorSet());
    histogramSet = passes.compute(BLOB(HistogramSetCS), 4, group1, HistogramSetDescriptorSet());
    luminanceHistogram =
        passes.compute(BLOB(LuminanceHistogramCS), 16, group8x8, LuminanceHistogramDescriptorSet(nullptr));
    rspModify = passes.compute(BLOB(RSPModifyCS), 4, group64, RSPModifyDescriptorSet(nullptr));
    rspProcess = passes.compute(BLOB(RSPProcessCS), 16, group64, RSPProcessDescriptorSet(nullptr));
    rspSmoothNormal = passes.compute(BLOB(RSPSmoothNormalCS), 8, group64, RSPSmoothNormalDescriptorSet(nullptr));
    rspWorld = passes.compute(BLOB(RSPWorldCS), 16, group64, RSPWorldDescriptorSet(nullptr));
    textureCopy = passes.graphics(BLOB(TextureCopyPS), 16, colorTarget, TextureCopyDescriptorSet(nullptr));
    textureDecode = passes.compute(BLOB(TextureDecodeCS), 32, group8x8, TextureDecodeDescriptorSet(nullptr));
    // The nearest and linear versions run the same shader and differ in the sampler given to their
    // set. The border samplers return opaque black outside the image, so the area around it stays
    // black instead of repeating the edge.
    videoInterfaceNearest = passes.graphics(BLOB(VideoInterfacePSRegular), 40, swapChainTarget,
                                            VideoInterfaceDescriptorSet(samplers.nearest.borderBorder.get(), nullptr));
    videoInterfaceLinear = passes.graphics(BLOB(VideoInterfacePSRegular), 40, swapChainTarget,
                                           VideoInterfaceDescriptorSet(samplers.linear.borderBorder.get(), nullptr));
    // A shader of its own, but with the same constants and set layout as the two above, and with
    // the linear sampler.
    videoInterfacePixel = passes.graphics(BLOB(VideoInterfacePSPixel), 40, swapChainTarget,
                                          VideoInterfaceDescriptorSet(samplers.linear.borderBorder.get(), nullptr));
#undef BLOB
}

// Every record is assigned anew, so a further call with another sample count replaces the earlier
// pipelines. The multisampled copies and the resolve come out empty when the count is not 2, 4 or
// 8.
void ShaderLibrary::setupMultisamplingShaders(gpu::RenderInterface* renderInterface, gpu::RenderDevice* device,
                                              const gpu::RenderMultisampling& multisampling) {
    const gpu::RenderShaderFormat format = renderInterface->getCapabilities().shaderFormat;
    PassBuilder passes(device, format);
#define BLOB(stem) LANTERN_SHADER_BLOB(format, stem)
    // The blobs are looked up for each sample count; a pipeline is created just for the count in
    // use.
    const SampleVariants depthToColor = {BLOB(RtCopyDepthToColor2XPS), BLOB(RtCopyDepthToColor4XPS),
                                         BLOB(RtCopyDepthToColor8XPS)};
    const SampleVariants colorToDepth = {BLOB(RtCopyColorToDepth2XPS), BLOB(RtCopyColorToDepth4XPS),
                                         BLOB(RtCopyColorToDepth8XPS)};
    const SampleVariants resolve = {BLOB(TextureResolveSamples2XPS), BLOB(TextureResolveSamples4XPS),
                                    BLOB(TextureResolveSamples8XPS)};
    const uint32_t samples = multisampling.sampleCount;
    // Accepts exactly the counts that SampleVariants knows, which keeps an empty blob from
    // reaching the pass builder. A count of 1 takes the empty records below.
    const bool multisampled = samples == 2 || samples == 4 || samples == 8;

    GraphicsPassState single;
    single.target = RenderTarget::colorBufferFormat(usesHDR);
    // Each state is a copy of an earlier one with one change, so the order matters: the
    // multisampling has to be set before patternedDepth is copied from patterned.
    GraphicsPassState patterned = single;
    patterned.multisampling = multisampling;
    GraphicsPassState patternedDepth = patterned;
    // Marks the passes whose result goes to the depth buffer.
    patternedDepth.writesDepth = true;
    GraphicsPassState singleDepth = single;
    singleDepth.writesDepth = true;
    GraphicsPassState composed = single;
    composed.composeBlend = true;

    // Draws into the render target itself, so it uses the multisampling in force, even when that
    // is a single sample. The same holds for the depth version below.
    fbChangesDrawColor =
        passes.graphics(BLOB(FbChangesDrawColorPS), 8, patterned, FramebufferDrawChangesDescriptorSet(nullptr));
    fbChangesDrawDepth =
        passes.graphics(BLOB(FbChangesDrawDepthPS), 8, patternedDepth, FramebufferDrawChangesDescriptorSet(nullptr));
    // The four copies between colour and depth share one push-constant
    // range, so the same layout serves either direction.
    rtCopyDepthToColor = passes.graphics(BLOB(RtCopyDepthToColorPS), 4, single, RenderTargetCopyDescriptorSet(nullptr));
    // With multisampling off this record stays empty, and a caller must use the plain version
    // above. With 4 samples it is built from the 4X shader.
    rtCopyDepthToColorMS = multisampled ? passes.graphics(depthToColor.forCount(samples), 4, patterned,
                                                          RenderTargetCopyDescriptorSet(nullptr))
                                        : ShaderRecord{};
    // Colour to depth needs the state that writes depth, where the opposite copy writes a colour
    // target.
    rtCopyColorToDepth =
        passes.graphics(BLOB(RtCopyColorToDepthPS), 4, singleDepth, RenderTargetCopyDescriptorSet(nullptr));
    rtCopyColorToDepthMS = multisampled ? passes.graphics(colorToDepth.forCount(samples), 4, patternedDepth,
                                                          RenderTargetCopyDescriptorSet(nullptr))
                                        : ShaderRecord{};
    // Always drawn to a single-sample target with the compose blend, whatever the sample count.
    postProcess = passes.graphics(BLOB(PostProcessPS), 0, composed, PostProcessDescriptorSet(samplerLibrary, nullptr));
    const gpu::RenderDeviceCapabilities& caps = device->getCapabilities();
    // Takes the same four sets in the same order as the raster pipeline layout, so the set numbers
    // in the debug shader and in the raster shaders agree. The two texture sets differ in their
    // flag: false for textures, true for tmem.
    debug = passes.graphics(BLOB(DebugPS), 0, composed,
                            FramebufferRendererDescriptorCommonSet(samplerLibrary, caps.raytracing, nullptr),
                            FramebufferRendererDescriptorTextureSet(caps, false, nullptr),
                            FramebufferRendererDescriptorTextureSet(caps, true, nullptr),
                            FramebufferRendererDescriptorFramebufferSet(nullptr));
    // Both this pass and its multisampled twin are built for any sample count; the framebuffer set
    // comes second, as set 1. The caller picks the one that suits the depth buffer being read.
    rspVertexTestZ = passes.compute(BLOB(RSPVertexTestZCS), 24, group1, RSPVertexTestZDescriptorSet(nullptr),
                                    FramebufferRendererDescriptorFramebufferSet(nullptr));
    rspVertexTestZMS = passes.compute(BLOB(RSPVertexTestZCSMS), 24, group1, RSPVertexTestZDescriptorSet(nullptr),
                                      FramebufferRendererDescriptorFramebufferSet(nullptr));
    // Reads several samples and writes one colour, so the target state is the single-sample one
    // although the source is multisampled. It shares its 16 bytes of constants and its set layout
    // with textureCopy.
    textureResolve = multisampled
                         ? passes.graphics(resolve.forCount(samples), 16, single, TextureCopyDescriptorSet(nullptr))
                         : ShaderRecord{};
#undef BLOB
}

} // namespace Lantern
