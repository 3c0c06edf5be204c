// The world pass moves a workload's vertices into world space with the
// interpolated world matrices that the transform processor uploaded: world
// positions, normals through the inverse transposes, and the velocity since
// the moment drawn before.
#include "game_frame_fixture.hpp"
#include "vertex_pass_fixture.hpp"

#include <lantern/render/lantern_frame_processors.hpp>
#include <lantern/render/lantern_vertex_processor.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Lantern;
using hlslpp::float4;

// Runs the transform processor and then the vertex processor on a three-vertex workload and
// compares what the GPU wrote with values worked out by hand. Two frames, built in slots 0 and 1,
// supply the matrices, and a hand-made frame map pairs one transform across them. The matrices and
// vertex streams must be uploaded before the pass is recorded, and the outputs are read back only
// after it has executed.
class VertexProcessorTest : public lantern_test::VertexPassTest {};

TEST_F(VertexProcessorTest, VerticesMoveIntoWorldSpaceWithTheBlendedMatrices) {
    lantern_test::GameFrameBuilder b;
    for (uint32_t slot : {0u, 1u}) {
        b.begin(slot);
    }
    b.addTransform(0, lantern_test::translation(0, 0, 0), 0);
    const uint32_t moving = b.addTransform(1, lantern_test::translation(0, 8, 0), 0, 1);
    float4x4 stretched = float4x4::identity();
    stretched[0][0] = 2.0f;
    b.addTransform(1, stretched, 0, 2);
    GameFrame previous;
    GameFrame current;
    b.set(previous, 0);
    b.set(current, 1);
    GameFrameMap::WorkloadMap& map = current.workloadMaps[1];
    map.valid = true;
    map.prevWorkloadId = 0;
    // Entries left at their defaults are unmatched. The stretched transform stays so, and its
    // vertex is expected at x = 2, the full stretch, where a blend with identity at 0.5 would give
    // 1.5.
    map.transforms.assign(4, {});
    map.transforms[moving].matched = true;
    map.transforms[moving].prevIndex = 1;
    // With plain linear blending the translation from 0 to 8 gives y = 4 at weight 0.5 and y = 2
    // at 0.25.
    map.transforms[moving].rigidBody.decompositionEnabled = false;
    map.transforms[moving].rigidBody.interpolateLinear = true;

    Workload& w = b.workload(1);
    DrawData& d = w.drawData;
    d.positions = {1, 2, 3, 1, 1, 1, 0, 0, 0};
    d.velocities = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    // Four bytes per vertex, the normal in the first three; read as signed, 127 is full length.
    d.normColors = {0, 127, 0, 255, 127, 127, 0, 255, 0, 0, 0, 255};
    d.viewProjIndices.assign(3, 0);

    TransformProcessor transforms;
    transforms.setup(worker.get());
    FrameProcessParams params;
    params.worker = worker.get();
    params.queue = b.queue.get();
    params.curFrame = &current;
    params.prevFrame = &previous;
    params.curWeight = 0.5f;
    params.prevWeight = 0.25f;
    transforms.process(params);
    transforms.upload(params);
    lantern_test::executeUploads(*transforms.uploader, *worker);

    // The streams go into the workload's own draw buffers, which the processor is handed below.
    uploadTarget = &w.drawBuffers;
    addFormatted(d.positions, DrawBufferSlot::Positions, {gpu::RenderFormat::R32_FLOAT});
    addFormatted(d.velocities, DrawBufferSlot::Velocities, {gpu::RenderFormat::R32_FLOAT});
    addFormatted(d.normColors, DrawBufferSlot::NormColors, {gpu::RenderFormat::R8_UINT, gpu::RenderFormat::R8_SINT});
    addFormatted(d.worldIndices, DrawBufferSlot::WorldIndices, {gpu::RenderFormat::R16_UINT});
    uploadAll();

    w.updateOutputBuffers(worker.get());
    VertexProcessor processor(device.get());
    // The weights go in as previous, then current.
    processor.process({worker.get(), &d, &w.drawBuffers, &w.outputBuffers, 0.25f, 0.5f});
    EXPECT_EQ(processor.worldCB.vertexCount, 3u);
    EXPECT_EQ(w.outputBuffers[OutputBuffers::WorldVel].usedSize, 3u * 16);
    {
        // The scope ends the execution before the outputs are read.
        RenderWorkerExecution execution(worker.get());
        processor.recordCommandList(worker.get(), library.get(), &w.outputBuffers);
    }

    // Vertex 0 is drawn half a step back, (0.5, 2, 3), under the world
    // matrix half way up, (0, 4, 0); a quarter step back under (0, 2, 0)
    // it was at (0.25, 4, 3).
    // Vertex 1's normal (127, 127, 0) under a world stretched twice along
    // x turns towards y: (0.5, 1, 0) normalised.
    const float n = 1.0f / std::sqrt(1.25f);
    const float4 positions[] = {{0.5f, 6, 3, 1}, {2, 1, 1, 1}, {0, 0, 0, 1}};
    // Vertex 2 has a zero normal, which must come out as zero and not as NaN from a division by
    // its length.
    const float4 normals[] = {{0, 1, 0, 1}, {0.5f * n, n, 0, 1}, {0, 0, 0, 1}};
    // Vertex 0 moves from (0.25, 4, 3) to (0.5, 6, 3), hence (0.25, 2, 0).
    const float4 velocities[] = {{0.25f, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const auto pos = readOutput<float4>(w.outputBuffers[OutputBuffers::WorldPos], 3);
    const auto norm = readOutput<float4>(w.outputBuffers[OutputBuffers::WorldNorm], 3);
    const auto vel = readOutput<float4>(w.outputBuffers[OutputBuffers::WorldVel], 3);
    for (int v = 0; v < 3; v++) {
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(pos[v][i], positions[v][i], 1e-5f) << "vertex " << v << " position " << i;
            EXPECT_NEAR(norm[v][i], normals[v][i], 1e-5f) << "vertex " << v << " normal " << i;
            EXPECT_NEAR(vel[v][i], velocities[v][i], 1e-5f) << "vertex " << v << " velocity " << i;
        }
    }

    // A second pass without new vertices records nothing.
    processor.process({worker.get(), &d, &w.drawBuffers, &w.outputBuffers, 0.25f, 0.5f});
    // The draw data still holds three vertices, so the count covers only those added since the
    // last call.
    EXPECT_EQ(processor.worldCB.vertexCount, 0u);
}
