// Every built-in GPU program of the renderer except the raster shaders: the
// passes for scaling and filtering, framebuffer read-back, write-back and
// reinterpretation, render-target copies and resolves, texture decoding,
// the RSP vertex passes, the video-interface output, luminance histograms,
// post-processing, the debug view and an idle dispatch; and the renderer's
// fixed samplers. Built once after the device exists; the passes that
// depend on multisampling are built again when it changes. Every other
// part of the renderer only reads it.
#pragma once

#include "lantern/shaders/lantern_sampler_library.hpp"

#include <gpu/render_interface.hpp>

#include <memory>

namespace Lantern {

struct ShaderRecord {
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    std::unique_ptr<gpu::RenderPipelineLayout> pipelineLayout;
};

class ShaderLibrary {
public:
    SamplerLibrary samplerLibrary;
    // The colour targets use 16 bits per channel.
    bool usesHDR = false;
    // Render targets are resolved by the device's resolve command rather
    // than by the textureResolve pass.
    bool usesHardwareResolve = false;

    ShaderRecord bicubicScaling;
    ShaderRecord boxFilter;
    ShaderRecord compose;
    ShaderRecord debug;
    ShaderRecord fbChangesClear;
    ShaderRecord fbChangesDrawColor;
    ShaderRecord fbChangesDrawDepth;
    ShaderRecord fbReadAnyChanges;
    ShaderRecord fbReadAnyFull;
    ShaderRecord fbReinterpret;
    ShaderRecord fbWriteColor;
    ShaderRecord fbWriteDepth;
    ShaderRecord fbWriteDepthMS;
    ShaderRecord gaussianFilterRGB3x3;
    ShaderRecord histogramAverage;
    ShaderRecord histogramClear;
    ShaderRecord histogramSet;
    ShaderRecord idle;
    ShaderRecord luminanceHistogram;
    ShaderRecord postProcess;
    ShaderRecord rspModify;
    ShaderRecord rspProcess;
    ShaderRecord rspSmoothNormal;
    ShaderRecord rspVertexTestZ;
    ShaderRecord rspVertexTestZMS;
    ShaderRecord rspWorld;
    ShaderRecord rtCopyColorToDepth;
    ShaderRecord rtCopyDepthToColor;
    ShaderRecord rtCopyColorToDepthMS;
    ShaderRecord rtCopyDepthToColorMS;
    ShaderRecord textureDecode;
    ShaderRecord textureCopy;
    ShaderRecord textureResolve;
    ShaderRecord videoInterfaceLinear;
    ShaderRecord videoInterfaceNearest;
    ShaderRecord videoInterfacePixel;

    ShaderLibrary(bool usesHDR, bool usesHardwareResolve);

    // The samplers and every pass that does not depend on multisampling.
    void setupCommonShaders(gpu::RenderInterface* renderInterface, gpu::RenderDevice* device);
    // The passes that depend on the sample pattern; the multisampled
    // variants exist only for 2, 4 and 8 samples.
    void setupMultisamplingShaders(gpu::RenderInterface* renderInterface, gpu::RenderDevice* device,
                                   const gpu::RenderMultisampling& multisampling);
};

} // namespace Lantern
