/*
 * Checks how answers already fetched from the driver become capability flags, and how sample
 * counts are gathered through a callback. Both take plain values or a lambda, so the tests can
 * pose as hardware of any kind without a device. The rule running through them is that a value
 * counts only if its query succeeded.
 */
#include "gpu/d3d12/d3d12_capabilities.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using gpu::D3D12FeatureAnswers;

constexpr uint64_t MiB = 1024 * 1024;

// The empty braces stand for a device that answered nothing, so what is expected here can't depend
// on a query.
TEST(D3D12Capabilities, FixedValuesHoldWhateverTheQueriesAnswer) {
    const gpu::RenderDeviceCapabilities capabilities = gpu::makeD3D12Capabilities({});
    EXPECT_TRUE(capabilities.geometryShader);
    EXPECT_TRUE(capabilities.descriptorIndexing);
    EXPECT_TRUE(capabilities.scalarBlockLayout);
    EXPECT_TRUE(capabilities.samplerMirrorClampToEdge);
    EXPECT_TRUE(capabilities.presentWait);
    EXPECT_FALSE(capabilities.displayTiming);
    EXPECT_FALSE(capabilities.bufferDeviceAddress);
    EXPECT_FALSE(capabilities.shortTextureArrays);
    EXPECT_EQ(capabilities.maxTextureSize, 16384u);
    EXPECT_TRUE(capabilities.queryPools);
}

// The designated initializers name just the answers a row is about, and the rest keep their
// defaults. Some rows set a value but leave out its answered flag, and expect the value to be
// ignored. The state update flag needs tier 11, while tier 10 is enough for ray tracing itself.
// For preferHDR the limit is exclusive: 512 MiB exactly is not enough, one byte more is.
TEST(D3D12Capabilities, FeatureAnswersDecideTheirFlags) {
    struct Case {
        const char* what;
        D3D12FeatureAnswers answers;
        bool raytracing, stateUpdate, sampleLocations, resolveModes, unified, preferHDR;
    };
    const Case cases[] = {
        {"nothing answered", {}, false, false, false, false, false, false},
        {"ray tracing 1.0", {.raytracingTier = 10}, true, false, false, false, false, false},
        {"ray tracing 1.1", {.raytracingTier = 11}, true, true, false, false, false, false},
        {"options2 at tier 0", {.options2Answered = true}, false, false, false, true, false, false},
        {"options2 at tier 1",
         {.options2Answered = true, .programmableSamplePositionsTier = 1},
         false,
         false,
         true,
         true,
         false,
         false},
        {"tier without an answer", {.programmableSamplePositionsTier = 2}, false, false, false, false, false, false},
        {"unified memory",
         {.architectureAnswered = true, .unifiedMemory = true},
         false,
         false,
         false,
         false,
         true,
         false},
        {"unified memory unanswered", {.unifiedMemory = true}, false, false, false, false, false, false},
        {"exactly 512 MiB", {.dedicatedVideoMemory = 512 * MiB}, false, false, false, false, false, false},
        {"one byte over 512 MiB", {.dedicatedVideoMemory = 512 * MiB + 1}, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const gpu::RenderDeviceCapabilities capabilities = gpu::makeD3D12Capabilities(c.answers);
        EXPECT_EQ(capabilities.raytracing, c.raytracing) << c.what;
        EXPECT_EQ(capabilities.raytracingStateUpdate, c.stateUpdate) << c.what;
        EXPECT_EQ(capabilities.sampleLocations, c.sampleLocations) << c.what;
        EXPECT_EQ(capabilities.resolveModes, c.resolveModes) << c.what;
        EXPECT_EQ(capabilities.uma, c.unified) << c.what;
        // Held against the same column as uma, so the two flags have to change together.
        EXPECT_EQ(capabilities.gpuUploadHeap, c.unified) << c.what;
        EXPECT_EQ(capabilities.preferHDR, c.preferHDR) << c.what;
    }
}

TEST(D3D12SampleCounts, OnlyAnsweredCountsWithQualityLevelsAreSet) {
    // sample count -> (query succeeds, quality levels)
    const std::map<uint32_t, std::pair<bool, uint32_t>> answers = {
        {1, {true, 1}},   {2, {false, 4}}, {4, {true, 0}},  {8, {true, 2}},
        {16, {false, 0}}, {32, {true, 1}}, {64, {true, 3}},
    };
    std::vector<uint32_t> asked;
    const gpu::RenderSampleCounts counts = gpu::collectD3D12SampleCounts([&](uint32_t count, uint32_t& levels) {
        asked.push_back(count);
        // at() throws for a count missing from the map, so asking for one beyond 64 would fail the
        // test too.
        const auto answer = answers.at(count);
        // A failed query leaves levels untouched, as for count 2: its 4 quality levels never reach
        // the collector.
        if (answer.first) {
            levels = answer.second;
        }
        return answer.first;
    });
    // The failures at 2 and 16 must not end the search, and the order is part of the expectation.
    EXPECT_EQ(asked, (std::vector<uint32_t>{1, 2, 4, 8, 16, 32, 64}));
    // The bit for a count has the count's own value, so 1, 8, 32 and 64 give 0x69. Count 4 is left
    // out because it answered with zero levels.
    EXPECT_EQ(counts, 0x1u | 0x8u | 0x20u | 0x40u);
}

TEST(D3D12SampleCounts, NoBitAboveSixEvenWhenEveryCountAnswers) {
    const gpu::RenderSampleCounts counts = gpu::collectD3D12SampleCounts([](uint32_t, uint32_t& levels) {
        levels = 8;
        return true;
    });
    // The seven counts from 1 to 64 fill bits 0 to 6, and 1 + 2 + 4 + 8 + 16 + 32 + 64 is 0x7F.
    EXPECT_EQ(counts, 0x7Fu);
}

} // namespace
