// A workload's output buffers only grow: a slot too small for the
// workload's vertices or depth-tested indices is replaced by one half again
// as large (in 256-byte steps) and starts empty; a large enough slot keeps
// its buffer and what the passes filled.
#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/frames/lantern_workload.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

class OutputBuffersTest : public velmor_test::VulkanTest {};

TEST_F(OutputBuffersTest, SlotsGrowByHalfAgainAndKeepWhatFits) {
    RenderWorker worker(device.get(), "Workload Graphics", gpu::RenderCommandListType::DIRECT);
    auto workload = std::make_unique<Workload>();
    workload->drawData.worldIndices.assign(100, 0);
    workload->outputIndexCount = 30;
    workload->updateOutputBuffers(&worker);
    OutputBuffers& outputs = workload->outputBuffers;
    // 16, 8 and 16 bytes per vertex for the screen results, 16 for each
    // world result, 4 per index.
    const uint64_t expected[] = {2560, 1280, 2560, 2560, 2560, 2560, 256};
    for (uint32_t s = 0; s < OutputBuffers::SlotCount; s++) {
        EXPECT_EQ(outputs.slots[s].allocatedSize, expected[s]) << "slot " << s;
        ASSERT_NE(outputs.slots[s].buffer, nullptr);
        outputs.slots[s].usedSize = 64;
    }

    const gpu::RenderBuffer* kept = outputs[OutputBuffers::ScreenPos].buffer.get();
    workload->drawData.worldIndices.assign(150, 0);
    workload->updateOutputBuffers(&worker);
    EXPECT_EQ(outputs[OutputBuffers::ScreenPos].buffer.get(), kept) << "2400 bytes fit in 2560";
    EXPECT_EQ(outputs[OutputBuffers::ScreenPos].usedSize, 64u);
    EXPECT_EQ(outputs[OutputBuffers::TestZIndices].usedSize, 64u);

    workload->drawData.worldIndices.assign(161, 0);
    workload->updateOutputBuffers(&worker);
    EXPECT_EQ(outputs[OutputBuffers::ScreenPos].allocatedSize, 4096u) << "161 x 24 rounded up to 256";
    EXPECT_EQ(outputs[OutputBuffers::ScreenPos].usedSize, 0u);
    EXPECT_EQ(outputs[OutputBuffers::ScreenTc].allocatedSize, 2048u) << "161 x 12 rounded up to 256";

    // Starting over clears what the vertex passes filled, not the indices.
    workload->reset();
    for (uint32_t s = OutputBuffers::ScreenPos; s <= OutputBuffers::WorldVel; s++) {
        EXPECT_EQ(outputs.slots[s].usedSize, 0u) << "slot " << s;
    }
    EXPECT_EQ(outputs[OutputBuffers::TestZIndices].usedSize, 64u);
}
