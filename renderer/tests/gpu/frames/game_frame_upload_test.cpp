// Matching two game frames whose geometry moved puts the new vertex
// velocities into the workload's velocity buffer on the device.
#include "game_frame_fixture.hpp"
#include "uploader_frame.hpp"
#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/render/lantern_buffer_uploader.hpp>
#include <lantern/render/lantern_render_worker.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

class GameFrameUploads : public velmor_test::VulkanTest {};

TEST_F(GameFrameUploads, MovedVerticesUploadTheirVelocities) {
    lantern_test::GameFrameBuilder b;
    TransformGroup group;
    group.matrixId = 5;
    group.order = 0;
    group.vertex = 1;
    // Both slots get the same group, so the transform carries matrixId 5 in both frames and can be
    // paired across them.
    for (uint32_t slot : {0u, 1u}) {
        b.begin(slot);
        b.addTransform(slot, float4x4::identity(), b.addGroup(slot, group), 2);
    }
    DrawData& now = b.workload(1).drawData;
    // Only slot 1 gets positions. A velocity is the new position less the previous one, so the
    // fourth float gives -4 - 0 = -4.
    now.positions = {1.0f, 2.0f, 3.0f, -4.0f, 0.0f, 0.5f};

    GameFrame previous;
    GameFrame current;
    b.set(previous, 0);
    b.set(current, 1);
    // The previous workload offers the identifiers of its own match.
    Workload& before = b.workload(0);
    // The previous frame is never matched in this test, so its map is built by hand, and it has to
    // exist before the current frame is matched against it.
    GameFrame::buildTransformIdMap(before, before.transformIdMap, before.idlessTransforms);
    RenderWorker worker(device.get(), "Workload Graphics", gpu::RenderCommandListType::DIRECT);
    BufferUploader uploader(device.get());
    ASSERT_TRUE(current.match(&worker, *b.queue, previous, &uploader).uploaded);

    // The uploads have to run before the copy below is recorded, or the readback would not hold
    // the velocities.
    lantern_test::executeUploads(uploader, worker);

    BufferPair& velocities = b.workload(1).drawBuffers[1];
    ASSERT_NE(velocities.deviceBuffer, nullptr);
    EXPECT_EQ(velocities.formattedViews.size(), 1u);
    // The CPU can't count on mapping the device buffer, so its 24 bytes go through a buffer on the
    // readback heap.
    auto readback = makeBuffer(6 * sizeof(float), gpu::RenderHeapType::READBACK);
    {
        RenderWorkerExecution execution(&worker);
        // The buffer has to be readable by the copy stage before it serves as the source of the
        // copy.
        const gpu::RenderBufferBarrier toCopy = {velocities.deviceBuffer.get(), gpu::RenderBufferAccess::READ};
        worker.commandList->barriers(gpu::RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
        worker.commandList->copyBufferRegion({readback.get(), 0}, {velocities.deviceBuffer.get(), 0},
                                             6 * sizeof(float));
    }
    // The previous positions are all zero: the velocities are the positions.
    EXPECT_EQ(readBuffer<float>(readback.get(), 6), now.positions);
    EXPECT_EQ(b.workload(1).drawBuffers[3].deviceBuffer, nullptr) << "texture coordinates were not written";
}
