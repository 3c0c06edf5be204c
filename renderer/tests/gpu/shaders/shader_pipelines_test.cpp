// Every built-in pass, the ubershader and specialised raster pipelines are
// created on the CPU Vulkan driver without a validation error; the
// compilation cache compiles each description once in the background and
// the statistics hooks report it.
#include "raster_fixture.hpp"

#include <lantern/common/lantern_statistics.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <utility>

using namespace Lantern;
using lantern_test::RasterTest;

namespace {

using Passes = std::initializer_list<std::pair<const char*, const ShaderRecord*>>;

void expectBuilt(Passes passes) {
    for (const auto& [name, record] : passes) {
        EXPECT_NE(record->pipeline, nullptr) << name;
        EXPECT_NE(record->pipelineLayout, nullptr) << name;
    }
}

// Smooth-shaded one-cycle draw of a texture times the shade colour.
constexpr ShaderDescription textured = {0xFC121824u, 0xFF33FFFFu, 0x00552078u, 0x00000000u, 1u << 3};

} // namespace

class ShaderPipelines : public RasterTest {};

TEST_F(ShaderPipelines, EveryLibraryPassIsBuilt) {
    const ShaderLibrary& l = *library;
    expectBuilt({{"bicubicScaling", &l.bicubicScaling},
                 {"boxFilter", &l.boxFilter},
                 {"compose", &l.compose},
                 {"debug", &l.debug},
                 {"fbChangesClear", &l.fbChangesClear},
                 {"fbChangesDrawColor", &l.fbChangesDrawColor},
                 {"fbChangesDrawDepth", &l.fbChangesDrawDepth},
                 {"fbReadAnyChanges", &l.fbReadAnyChanges},
                 {"fbReadAnyFull", &l.fbReadAnyFull},
                 {"fbReinterpret", &l.fbReinterpret},
                 {"fbWriteColor", &l.fbWriteColor},
                 {"fbWriteDepth", &l.fbWriteDepth},
                 {"fbWriteDepthMS", &l.fbWriteDepthMS},
                 {"gaussianFilterRGB3x3", &l.gaussianFilterRGB3x3},
                 {"histogramAverage", &l.histogramAverage},
                 {"histogramClear", &l.histogramClear},
                 {"histogramSet", &l.histogramSet},
                 {"idle", &l.idle},
                 {"luminanceHistogram", &l.luminanceHistogram},
                 {"postProcess", &l.postProcess},
                 {"rspModify", &l.rspModify},
                 {"rspProcess", &l.rspProcess},
                 {"rspSmoothNormal", &l.rspSmoothNormal},
                 {"rspVertexTestZ", &l.rspVertexTestZ},
                 {"rspVertexTestZMS", &l.rspVertexTestZMS},
                 {"rspWorld", &l.rspWorld},
                 {"rtCopyColorToDepth", &l.rtCopyColorToDepth},
                 {"rtCopyDepthToColor", &l.rtCopyDepthToColor},
                 {"textureDecode", &l.textureDecode},
                 {"textureCopy", &l.textureCopy},
                 {"videoInterfaceLinear", &l.videoInterfaceLinear},
                 {"videoInterfaceNearest", &l.videoInterfaceNearest},
                 {"videoInterfacePixel", &l.videoInterfacePixel}});
    // One sample builds no multisampled copies.
    EXPECT_EQ(l.rtCopyColorToDepthMS.pipeline, nullptr);
    EXPECT_EQ(l.textureResolve.pipeline, nullptr);
}

TEST_F(ShaderPipelines, MultisampledPassesExistForFourSamples) {
    ShaderLibrary multisampled(false, false);
    multisampled.setupCommonShaders(renderInterface->get(), device.get());
    // The CPU driver has no custom sample locations; four samples at the
    // standard locations build the same passes.
    const gpu::RenderMultisampling four = {4, {}, false};
    multisampled.setupMultisamplingShaders(renderInterface->get(), device.get(), four);
    expectBuilt({{"rtCopyColorToDepthMS", &multisampled.rtCopyColorToDepthMS},
                 {"rtCopyDepthToColorMS", &multisampled.rtCopyDepthToColorMS},
                 {"textureResolve", &multisampled.textureResolve}});
}

TEST_F(ShaderPipelines, UbershaderPipelinesExistAfterTheirThreads) {
    RasterShaderUber* uber = cache->getGPUShaderUber();
    ASSERT_NE(uber, nullptr);
    uber->waitForPipelineCreation();
    EXPECT_NE(uber->pipelineLayout, nullptr);
    for (uint32_t i = 0; i < RasterShaderUber::PipelineCount; i++) {
        const bool zCmp = (i & 1) != 0, zUpd = (i & 2) != 0, cvgAdd = (i & 4) != 0;
        EXPECT_EQ(uber->pipelineStateIndex(zCmp, zUpd, cvgAdd), i);
        EXPECT_NE(uber->getPipeline(zCmp, zUpd, cvgAdd), nullptr) << i;
    }
    EXPECT_NE(uber->postBlendDitherNoiseAddPipeline, nullptr);
    EXPECT_NE(uber->postBlendDitherNoiseSubPipeline, nullptr);
    EXPECT_NE(uber->postBlendDitherNoiseSubNegativePipeline, nullptr);
    // A second wait returns at once.
    uber->waitForPipelineCreation();
}

TEST_F(ShaderPipelines, TwoThreadsMayWaitForTheUbershaderAtOnce) {
    // The full sync's thread and the render thread both wait for a new
    // ubershader when the first frame has no pass into console memory.
    RasterShaderUber uber(device.get(), gpu::RenderShaderFormat::SPIRV, multisampling, library.get(), 2);
    std::thread other([&] { uber.waitForPipelineCreation(); });
    uber.waitForPipelineCreation();
    other.join();
    for (uint32_t i = 0; i < RasterShaderUber::PipelineCount; i++) {
        EXPECT_NE(uber.getPipeline((i & 1) != 0, (i & 2) != 0, (i & 4) != 0), nullptr) << i;
    }
}

TEST_F(ShaderPipelines, DescriptionsCompileOnceInTheBackgroundAndTheHooksReport) {
    // Nothing another test submitted counts.
    cache->waitForAll();
    cache->destroyAll();
    uint64_t queued0, compiled0, ms, uberDraws, fastDraws, gpuWait, slots, frameGpu, frameWait, ramOn, ramOff;
    quarn_lantern_stats(&queued0, &compiled0, &ms, &uberDraws, &fastDraws, &gpuWait, &slots, &frameGpu, &frameWait,
                        &ramOn, &ramOff);

    // Flat shading and depth compare and update select another shader
    // binary and other fixed-function state.
    ShaderDescription flatDepth = textured;
    flatDepth.flags = 0;
    flatDepth.omL |= (1u << 4) | (1u << 5);
    cache->submit(textured);
    cache->submit(flatDepth);
    cache->submit(textured);
    const RasterShader* smooth = compiledShader(textured);
    const RasterShader* flat = compiledShader(flatDepth);
    ASSERT_NE(smooth, nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_NE(smooth->pipeline, nullptr);
    EXPECT_NE(flat->pipeline, nullptr);
    EXPECT_EQ(smooth->bakedFastFilter, 0u);
    EXPECT_TRUE(smooth->fastFilterAgrees(2));

    statistics().drawsUber += 3;
    statistics().drawsFast += 2;
    uint64_t queued, compiled;
    quarn_lantern_stats(&queued, &compiled, &ms, &uberDraws, &fastDraws, &gpuWait, &slots, &frameGpu, &frameWait,
                        &ramOn, &ramOff);
    EXPECT_EQ(queued - queued0, 2u);
    EXPECT_EQ(compiled - compiled0, 2u);
    EXPECT_EQ(uberDraws, 3u);
    EXPECT_EQ(fastDraws, 2u);
    // The draw counts are amounts since the previous call.
    quarn_lantern_stats(&queued, &compiled, &ms, &uberDraws, &fastDraws, &gpuWait, &slots, &frameGpu, &frameWait,
                        &ramOn, &ramOff);
    EXPECT_EQ(uberDraws, 0u);
    EXPECT_EQ(fastDraws, 0u);
    EXPECT_EQ(compiled - compiled0, 2u);

    // After forgetting everything the same description compiles again.
    cache->waitForAll();
    cache->destroyAll();
    EXPECT_EQ(cache->shaderCount(), 0u);
    cache->submit(textured);
    EXPECT_NE(compiledShader(textured), nullptr);
    EXPECT_EQ(cache->shaderCount(), 1u);
}

TEST_F(ShaderPipelines, ABakedFastFilterAgreesOnlyWithTheModeThatMeansTheSame) {
    ShaderDescription rectangle = textured;
    rectangle.flags |= 1u;
    cache->submit(textured);
    cache->submit(rectangle);
    RasterShader* triangles = compiledShader(textured);
    RasterShader* rectangles = compiledShader(rectangle);
    ASSERT_NE(triangles, nullptr);
    ASSERT_NE(rectangles, nullptr);
    // Mode 2 counts as mode 1 for triangles and as no fast filter for
    // rectangles.
    triangles->bakedFastFilter = 2;
    rectangles->bakedFastFilter = 2;
    EXPECT_FALSE(triangles->fastFilterAgrees(0));
    EXPECT_TRUE(triangles->fastFilterAgrees(1));
    EXPECT_TRUE(triangles->fastFilterAgrees(2));
    EXPECT_TRUE(rectangles->fastFilterAgrees(0));
    EXPECT_FALSE(rectangles->fastFilterAgrees(1));
    EXPECT_TRUE(rectangles->fastFilterAgrees(2));
    triangles->bakedFastFilter = 0;
    rectangles->bakedFastFilter = 0;
}
