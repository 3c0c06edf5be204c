// What picks and keys a raster shader without a GPU: the description's
// hash and text, the generated shader texts, the multisampling pattern,
// the blender rule for framebuffer reads, the fast-filter switch, the
// frame-copy mode and the descriptor-set layouts.
#include "environment_override.hpp"

#include <lantern/common/lantern_statistics.hpp>
#include <lantern/render/lantern_fast_filter.hpp>
#include <lantern/render/lantern_renderer_descriptor_sets.hpp>
#include <lantern/shaders/lantern_raster_shader.hpp>
#include <lantern/shaders/lantern_shader_description.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <array>
#include <string>

using namespace Lantern;
using lantern_test::EnvironmentOverride;

namespace {

// The size test must come first: both sizes are unsigned, so a text shorter than the tail would
// wrap the subtraction to a huge position and compare() would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// The hash must equal that of 20 raw zero bytes, which ties it to five packed 32-bit words;
// another field or padding would change every key.
TEST(ShaderDescription, HashesItsTwentyBytesAndPrintsItsWords) {
    const std::array<uint8_t, 20> zeros{};
    EXPECT_EQ(ShaderDescription{}.hash(), XXH3_64bits(zeros.data(), zeros.size()));
    EXPECT_EQ(ShaderDescription{}.toShader(),
              "RenderParams rp;rp.omL = 0U;rp.omH = 0U;rp.ccL = 0U;rp.ccH = 0U;rp.flags = 0;");
    // Five different values expose the field order. The initialiser runs ccL, ccH, omL, omH, flags
    // while the text prints the om words first, so 1 to 5 come out as 3, 4, 1, 2, 5.
    const ShaderDescription words = {1, 2, 3, 4, 5};
    EXPECT_EQ(words.toShader(), "RenderParams rp;rp.omL = 3U;rp.omH = 4U;rp.ccL = 1U;rp.ccH = 2U;rp.flags = 5;");
    // All bits set shows that each word prints as unsigned: a signed conversion would give -1
    // instead of 4294967295.
    const ShaderDescription ones = {~0u, ~0u, ~0u, ~0u, ~0u};
    EXPECT_EQ(ones.toShader(), "RenderParams rp;rp.omL = 4294967295U;rp.omH = 4294967295U;rp.ccL = 4294967295U;"
                               "rp.ccH = 4294967295U;rp.flags = 4294967295;");
    // Flipping just the top bit of one word must give another hash, since a word left out of it
    // would let two descriptions share a key.
    ShaderDescription oneBit = words;
    oneBit.omH ^= 1u << 31;
    EXPECT_NE(oneBit.hash(), words.hash());
}

TEST(RasterShaderText, FlatShadingPassesASeparateColour) {
    // The two descriptions differ only in bit 3 of the flags word, so the smooth one prints
    // rp.flags = 8 and the flat one rp.flags = 0.
    const ShaderDescription smooth = {1, 2, 3, 4, 1u << 3};
    const ShaderDescription flat = {1, 2, 3, 4, 0};
    const RasterShaderText smoothText = RasterShader::generateShaderText(smooth, false);
    const RasterShaderText flatText = RasterShader::generateShaderText(flat, true);
    // toShader() already ends in a semicolon, so the expected text holds two in a row, as in
    // "rp.flags = 8;; return rp; }". The search is exact and needs both.
    const std::string prelude = "RenderParams getRenderParams() {" + smooth.toShader() + "; return rp; }";
    // The fixed prelude is 338 characters.
    EXPECT_EQ(smoothText.vertexShader.find(prelude), 338u);
    // For smooth shading oFlatColor is a local variable of the body, so the name still exists
    // there while only COLOR0 leaves the vertex stage.
    EXPECT_NE(smoothText.vertexShader.find("out float4 oSmoothColor : COLOR0) { float4 oFlatColor;"),
              std::string::npos);
    EXPECT_NE(flatText.vertexShader.find("out float4 oSmoothColor : COLOR0, out float4 oFlatColor : COLOR1) {"),
              std::string::npos);
    EXPECT_TRUE(endsWith(flatText.vertexShader,
                         "RasterVS(getRenderParams(), iPosition, iUV, iColor, oPosition, oUV, oSmoothColor, "
                         "oFlatColor);}"));
    // The flat colour arrives on COLOR1, the semantic the vertex shader writes, and
    // nointerpolation keeps it constant over the triangle. The smooth shader has no such input and
    // copies the interpolated colour into the same name instead.
    EXPECT_NE(flatText.pixelShader.find(", nointerpolation in float4 vertexFlatColor : COLOR1"), std::string::npos);
    EXPECT_EQ(smoothText.pixelShader.find("nointerpolation"), std::string::npos);
    EXPECT_NE(smoothText.pixelShader.find("float4 vertexFlatColor = vertexSmoothColor;"), std::string::npos);
}

TEST(RasterShader, MultisamplingPatterns) {
    // Without support for sample locations the requested 4 is dropped to a single sample, not kept
    // with a default pattern.
    const gpu::RenderMultisampling unsupported = RasterShader::generateMultisamplingPattern(4, false);
    EXPECT_EQ(unsupported.sampleCount, 1u);
    EXPECT_FALSE(unsupported.sampleLocationsEnabled);

    const gpu::RenderMultisampling four = RasterShader::generateMultisamplingPattern(4, true);
    EXPECT_EQ(four.sampleCount, 4u);
    EXPECT_TRUE(four.sampleLocationsEnabled);
    const int8_t expected[4][2] = {{3, 1}, {7, 3}, {1, 5}, {5, 7}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(four.sampleLocations[i].x, expected[i][0]);
        EXPECT_EQ(four.sampleLocations[i].y, expected[i][1]);
    }
    EXPECT_EQ(RasterShader::generateMultisamplingPattern(8, true).sampleLocations[7].x, 7);

    // A count of 3 is passed through with locations enabled, but its first location is 0. A count
    // of 1 leaves locations disabled even though support is reported.
    const gpu::RenderMultisampling three = RasterShader::generateMultisamplingPattern(3, true);
    EXPECT_EQ(three.sampleCount, 3u);
    EXPECT_TRUE(three.sampleLocationsEnabled);
    EXPECT_EQ(three.sampleLocations[0].x, 0);
    EXPECT_FALSE(RasterShader::generateMultisamplingPattern(1, true).sampleLocationsEnabled);
}

TEST(RasterShader, BlenderReadsTheFramebufferWhereItsSelectorsSaySo) {
    // Selector fields of the low other-mode word.
    const auto cycle0 = [](uint32_t p, uint32_t a, uint32_t m, uint32_t b) {
        return (p << 30) | (a << 26) | (m << 22) | (b << 18);
    };
    // The second cycle's fields sit two bits below the first cycle's, so the two sets interleave
    // through bits 16 to 31 without overlapping.
    const auto cycle1 = [](uint32_t p, uint32_t a, uint32_t m, uint32_t b) {
        return (p << 28) | (a << 24) | (m << 20) | (b << 16);
    };
    constexpr uint32_t forceBlend = 1u << 14;
    struct Case {
        const char* name;
        uint32_t otherModeL;
        uint32_t cycleType;
        bool reads;
    };
    // In P and M the value 1 selects memory; 3 in A or B makes the factor paired with P or M zero.
    // With force blend, memory counts unless its factor is zero. Without it only P is passed
    // through, whatever A says. In two-cycle mode the first cycle blends regardless of the flag
    // and the second obeys it. Cycle types 2 and 3 ignore the selectors, so their rows put memory
    // in both P and M.
    const Case cases[] = {
        {"input over memory, force blend", cycle0(0, 0, 1, 0) | forceBlend, 0, true},
        {"memory times zero", cycle0(0, 0, 1, 3) | forceBlend, 0, false},
        {"memory as P with zero A", cycle0(1, 3, 0, 0) | forceBlend, 0, false},
        {"no force blend reads only through P", cycle0(0, 0, 1, 0), 0, false},
        {"no force blend, memory as P", cycle0(1, 3, 0, 0), 0, true},
        {"two cycles: the first cycle blends anyway", cycle0(0, 0, 1, 0), 1, true},
        {"two cycles: the second cycle through P", cycle1(1, 3, 0, 0), 1, true},
        {"two cycles: the second cycle's M needs force blend", cycle1(0, 0, 1, 0), 1, false},
        {"two cycles: the second cycle's M with force blend", cycle1(0, 0, 1, 0) | forceBlend, 1, true},
        {"copy never blends", cycle0(1, 0, 1, 0) | forceBlend, 2, false},
        {"fill never blends", cycle0(1, 0, 1, 0) | forceBlend, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blenderReadsFramebuffer(c.otherModeL, c.cycleType), c.reads) << c.name;
    }
}

TEST(FastFilter, ModeFromTheEnvironmentAndTheHook) {
    // QUARN_FAST_FILTER wins over QUARN_LEAN: "0" with lean set still gives 0. An empty QUARN_LEAN
    // already gives mode 1, so its presence counts, and an unknown value such as "3" gives 0.
    const struct {
        const char* fastFilter;
        const char* lean;
        int mode;
    } cases[] = {
        {nullptr, nullptr, 0}, {nullptr, "", 1}, {"2", "1", 2}, {"3", nullptr, 0}, {"0", "1", 0},
    };
    for (const auto& c : cases) {
        EnvironmentOverride fastFilter("QUARN_FAST_FILTER", c.fastFilter);
        EnvironmentOverride lean("QUARN_LEAN", c.lean);
        // Passing -1 drops a mode chosen through the hook and goes back to the environment, so it
        // has to follow both overrides.
        quarn_lantern_fast_filter(-1);
        EXPECT_EQ(fastFilterModeNow(), c.mode) << (c.fastFilter ? c.fastFilter : "-") << (c.lean ? c.lean : "-");
    }
    EnvironmentOverride fastFilter("QUARN_FAST_FILTER", "1");
    quarn_lantern_fast_filter(2);
    EXPECT_EQ(fastFilterModeNow(), 2);
    // A mode out of range switches the filter off; it does not fall back to the environment, which
    // asks for 1 here.
    quarn_lantern_fast_filter(7);
    EXPECT_EQ(fastFilterModeNow(), 0);
    quarn_lantern_fast_filter(-1);
    EXPECT_EQ(fastFilterModeNow(), 1);
    quarn_lantern_fast_filter(-1);
}

TEST(Statistics, FrameCopyModeWatchRecordsAndPeaks) {
    EXPECT_EQ(renderToRAMModeFrom(nullptr), 1);
    EXPECT_EQ(renderToRAMModeFrom("0"), 0);
    EXPECT_EQ(renderToRAMModeFrom("2"), 2);
    // The whole string must match: "22" is not read as 2 but gets the default of 1, like any other
    // unknown text.
    EXPECT_EQ(renderToRAMModeFrom("22"), 1);
    EXPECT_EQ(renderToRAMModeFrom("x"), 1);
    EXPECT_EQ(renderToRAMModeFrom(""), 1);

    // The mode is shared by the whole process, so the old value is put back for the tests that
    // follow.
    const int32_t old = renderToRAMMode.load();
    quarn_lantern_render_to_ram(2);
    EXPECT_EQ(renderToRAMMode.load(), 2);
    quarn_lantern_render_to_ram(old);

    statistics().viPassMaxUs = 900;
    statistics().textureHighest = 300;
    uint64_t viPassMax = 0, textureHighest = 0;
    quarn_lantern_watch_peaks(&viPassMax, &textureHighest);
    EXPECT_EQ(viPassMax, 900u);
    EXPECT_EQ(textureHighest, 300u);
    // Reading the peak also clears it, so the second call sees 0 and a peak covers only the time
    // since the previous reading.
    quarn_lantern_watch_peaks(&viPassMax, &textureHighest);
    EXPECT_EQ(viPassMax, 0u);

    // The program reads the cumulative counters as one record in this order.
    statistics().evictions = 11;
    statistics().compileMsTotal = 14;
    statistics().uiSkips = 35;
    // The caller provides room for 25 values. Checking indices 0, 3 and 24 pins both ends of the
    // record and one place between, so a counter inserted in the middle moves uiSkips and fails
    // here.
    uint64_t watched[25] = {};
    quarn_lantern_watch_read(watched);
    EXPECT_EQ(watched[0], 11u);
    EXPECT_EQ(watched[3], 14u);
    EXPECT_EQ(watched[24], 35u);
    statistics().targetWidth = 640;
    statistics().secondImages = 3;
    uint32_t sizes[9] = {};
    quarn_lantern_watch_sizes(sizes);
    EXPECT_EQ(sizes[0], 640u);
    EXPECT_EQ(sizes[8], 3u);

    statistics().watchPhase[2] = "draw";
    statistics().watchTid[2] = 77;
    int threadId = 0;
    EXPECT_STREQ(quarn_lantern_watch_phase(2, &threadId), "draw");
    EXPECT_EQ(threadId, 77);
    // The slot is cleared because the statistics outlive this test.
    statistics().watchPhase[2] = nullptr;
    statistics().watchTid[2] = 0;
}

TEST(RendererDescriptorSets, CommonSetBindingsFollowRayTracing) {
    const SamplerLibrary samplers;
    const FramebufferRendererDescriptorCommonSet plain(samplers, false, nullptr);
    const FramebufferRendererDescriptorCommonSet traced(samplers, true, nullptr);
    // The results below are positions in the range list, counted from 0, not binding numbers. Ray
    // tracing adds one range at position 6 + 18 + 1 = 25, and what follows moves up by one, as
    // byteAddressBuffers does from 25 to 26.
    EXPECT_EQ(plain.builder.getDescriptorSetDesc().descriptorRangesCount, 66u);
    EXPECT_EQ(traced.builder.getDescriptorSetDesc().descriptorRangesCount, 67u);
    EXPECT_EQ(plain.accelerationStructure, 0u);
    // Bindings 1-6, eighteen samplers and binding 25 come before 26.
    EXPECT_EQ(traced.accelerationStructure, 25u);
    EXPECT_EQ(plain.byteAddressBuffers, 25u);
    EXPECT_EQ(traced.byteAddressBuffers, 26u);
    // Six ranges precede the samplers, and 15 - 6 leaves nine linear ones before the nearest ones.
    EXPECT_EQ(plain.linearSamplers, 6u);
    EXPECT_EQ(plain.nearestSamplers, 15u);
    EXPECT_EQ(plain.texture67, 65u);
}

TEST(RendererDescriptorSets, TextureSetsAreSizedByTheDevice) {
    gpu::RenderDeviceCapabilities caps;
    // A size of 0 means no fixed limit: the last range becomes boundless with a count of 8192,
    // while capacity stays 0.
    caps.textureArraySize2D = 0;
    caps.textureArraySizeTMEM = 256;
    const FramebufferRendererDescriptorTextureSet unlimited(caps, false, nullptr);
    const gpu::RenderDescriptorSetDesc& boundless = unlimited.builder.getDescriptorSetDesc();
    EXPECT_TRUE(boundless.lastRangeIsBoundless);
    EXPECT_EQ(boundless.descriptorRanges[0].count, 8192u);
    EXPECT_EQ(unlimited.capacity, 0u);
    // With true the set takes its size from textureArraySizeTMEM, so 256 becomes both the range's
    // count and the capacity.
    const FramebufferRendererDescriptorTextureSet limited(caps, true, nullptr);
    const gpu::RenderDescriptorSetDesc& fixed = limited.builder.getDescriptorSetDesc();
    EXPECT_FALSE(fixed.lastRangeIsBoundless);
    EXPECT_EQ(fixed.descriptorRanges[0].count, 256u);
    EXPECT_EQ(limited.capacity, 256u);
    // This constructor takes the capacity directly; the range is boundless all the same, and 300
    // is reported back.
    const FramebufferRendererDescriptorTextureSet full(nullptr, 300);
    EXPECT_TRUE(full.builder.getDescriptorSetDesc().lastRangeIsBoundless);
    EXPECT_EQ(full.capacity, 300u);
}

TEST(RasterShader, TheSpecialiserReadsEverySpecialisationShader) {
    // The compiler's output must stay within what the specialiser parses,
    // or every draw falls back to the ubershader.
    OptimizerCacheSPIRV shaders;
    EXPECT_TRUE(shaders.initialize());
}
