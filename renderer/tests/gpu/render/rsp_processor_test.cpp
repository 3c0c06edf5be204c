// The RSP pass turns recorded vertices into screen positions, texture
// coordinates and shaded colours; the modify pass then applies the game's
// edits of screen positions. Each pass covers only the vertices appended
// since it last ran.
#include "vertex_pass_fixture.hpp"

#include <lantern/frames/lantern_draw_data.hpp>
#include <lantern/render/lantern_rsp_processor.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Lantern;
using hlslpp::float2;
using hlslpp::float3;
using hlslpp::float4;
using hlslpp::float4x4;

namespace {

// One vertex as the tests write it. The cases fill it by position in braces, so the order of the
// fields is part of their meaning: inserting or moving one shifts the values in the tables below.
// Left at their defaults, the indices and the light count are 0, which means no fog, no lighting
// and no generated coordinates, and the normal or colour bytes are opaque black.
struct Vertex {
    float3 position;
    float3 velocity;
    float2 texcoord;
    float2 texcoordVelocity;
    std::array<uint8_t, 4> normColor = {0, 0, 0, 255};
    uint16_t viewProj = 0;
    uint16_t world = 0;
    uint16_t fog = 0;
    uint16_t light = 0;
    uint8_t lightCount = 0;
    uint16_t lookAt = 0;
};

// Spreads a vertex over the parallel arrays of the draw data: three floats of position and
// velocity, two of texcoord and its velocity, four bytes of normal or colour, and one entry in
// each index array. The arrays must grow together, since vertex v is found at 3 * v, 2 * v, 4 * v
// or v depending on the array.
void append(DrawData& d, const Vertex& v) {
    for (int i = 0; i < 3; i++) {
        d.positions.push_back(v.position[i]);
        d.velocities.push_back(v.velocity[i]);
    }
    for (int i = 0; i < 2; i++) {
        d.texcoords.push_back(v.texcoord[i]);
        d.texcoordVelocities.push_back(v.texcoordVelocity[i]);
    }
    d.normColors.insert(d.normColors.end(), v.normColor.begin(), v.normColor.end());
    d.viewProjIndices.push_back(v.viewProj);
    d.worldIndices.push_back(v.world);
    d.fogIndices.push_back(v.fog);
    d.lightIndices.push_back(v.light);
    d.lightCounts.push_back(v.lightCount);
    d.lookAtIndices.push_back(v.lookAt);
}

// Keeps the bits of a signed normal component for the unsigned byte array: -127 is stored as 129,
// and the signed view of the buffer reads it as -127 again.
uint8_t signedByte(int8_t value) { return uint8_t(value); }

// Row 3 is what a row vector with w = 1 has added to it, so a point at x = 0.5 moved by
// translation(0.25, 0, 0) lands at 0.75.
float4x4 translation(float x, float y, float z) {
    float4x4 m = float4x4::identity();
    m[3] = {x, y, z, 1.0f};
    return m;
}

// What the passes should leave for a vertex: x and y in screen pixels with depth and w, the
// texture coordinates, and the colour with its bytes scaled to 0 to 1.
struct Expected {
    float4 pos;
    float2 tc;
    float4 col;
};

} // namespace

// A test appends vertices to `d`, calls run, and reads the results back with expectVertex. The
// outputs persist between runs within a test, and their used size tells the processor where the
// next pass begins.
class RSPProcessorTest : public lantern_test::VertexPassTest {
protected:
    void SetUp() override {
        VertexPassTest::SetUp();
        d.reset();
        // Index 0 leaves a vertex where it is, and index 1 moves it right by 0.25.
        d.worldTransforms = {float4x4::identity(), translation(0.25f, 0.0f, 0.0f)};
        float4x4 noDepth = float4x4::identity();
        // With the last diagonal element at 0, a point at the origin gets w = 0, the input of the
        // "zero w" case.
        noDepth[3][3] = 0.0f;
        d.viewProjTransforms = {float4x4::identity(), noDepth};
        // A scale and a translation for each view-projection, under the same index. The first maps
        // x = 0.5 to 0.5 * 160 + 160 = 240 and, as y is flipped, y = 0.5 to -0.5 * 120 + 120 = 60.
        // The second is neutral, so the "zero w" vertex is expected at 0, 0 and not at 160, 120.
        d.rspViewports = {{{160.0f, 120.0f, 1.0f}, {160.0f, 120.0f, 0.0f}}, {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
        // A vertex names this single entry with fog index 1, because 0 stands for no fog. The
        // factor replaces the vertex's alpha: z = w saturates it to 1, and a negative z clamps it
        // to 0.
        d.rspFogs = {{256.0f, 0.0f}};
        d.rspLookAts = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}};
        interop::RSPLight directional = {{0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, {}, 0, 0, 0};
        interop::RSPLight ambient = {{}, {0.125f, 0.125f, 0.125f}, {}, 0, 0, 0};
        interop::RSPLight brightAmbient = {{}, {0.5f, 2.0f, 0.25f}, {}, 0, 0, 0};
        // The order matters: a vertex gives the first light and a count, and the last light of
        // that run is the ambient one. Start 0 with count 2 gives 0.5 + 0.125 = 0.625 when the
        // normal faces the light and 0.125 when it faces away. Start 2 with count 1 is the bright
        // ambient alone, whose green of 2.0 is clamped to 1.0.
        d.rspLights = {directional, ambient, brightAmbient};
    }

    void uploadDrawData() {
        addFormatted(d.positions, DrawBufferSlot::Positions, {gpu::RenderFormat::R32_FLOAT});
        addFormatted(d.velocities, DrawBufferSlot::Velocities, {gpu::RenderFormat::R32_FLOAT});
        addFormatted(d.texcoords, DrawBufferSlot::Texcoords, {gpu::RenderFormat::R32_FLOAT});
        addFormatted(d.texcoordVelocities, DrawBufferSlot::TexcoordVelocities, {gpu::RenderFormat::R32_FLOAT});
        // Two views of the same bytes: unsigned where they are a colour, signed where they are a
        // normal.
        addFormatted(d.normColors, DrawBufferSlot::NormColors,
                     {gpu::RenderFormat::R8_UINT, gpu::RenderFormat::R8_SINT});
        addFormatted(d.viewProjIndices, DrawBufferSlot::ViewProjIndices, {gpu::RenderFormat::R16_UINT});
        addFormatted(d.worldIndices, DrawBufferSlot::WorldIndices, {gpu::RenderFormat::R16_UINT});
        addFormatted(d.fogIndices, DrawBufferSlot::FogIndices, {gpu::RenderFormat::R16_UINT});
        addFormatted(d.lightIndices, DrawBufferSlot::LightIndices, {gpu::RenderFormat::R16_UINT});
        addFormatted(d.lightCounts, DrawBufferSlot::LightCounts, {gpu::RenderFormat::R8_UINT});
        addFormatted(d.lookAtIndices, DrawBufferSlot::LookAtIndices, {gpu::RenderFormat::R16_UINT});
        addFormatted(d.modifyPositions, DrawBufferSlot::ModifyPositions, {gpu::RenderFormat::R32_UINT});
        addStructured(d.rspViewports, DrawBufferSlot::RSPViewports);
        addStructured(d.rspFogs, DrawBufferSlot::RSPFogs);
        addStructured(d.rspLights, DrawBufferSlot::RSPLights);
        addStructured(d.rspLookAts, DrawBufferSlot::RSPLookAts);
        addStructured(d.viewProjTransforms, DrawBufferSlot::ViewProjTransforms);
        addStructured(d.worldTransforms, DrawBufferSlot::WorldTransforms);
        uploadAll();
    }

    // Uploads, processes and records the passes in one submission.
    void run(RSPProcessor& processor, float prevWeight, float curWeight) {
        uploadDrawData();
        // worldIndices holds one entry a vertex, so its size is the vertex count; positions would
        // give three times as many.
        outputs.update(device.get(), d.worldIndices.size(), 0);
        // Must come before recording: it sets the vertex range and the constants that the recorded
        // passes use.
        processor.process({worker.get(), &d, &drawBuffers, &outputs, prevWeight, curWeight});
        // Submits and waits when it goes out of scope at the end of run, so the outputs can be
        // read as soon as run returns.
        RenderWorkerExecution execution(worker.get());
        processor.recordCommandList(worker.get(), library.get(), &outputs);
    }

    // Reads the outputs from their start up to vertex v and compares the last element. Positions
    // get a relative allowance on top of the fixed one, because they are in pixels: at x = 264 it
    // is 0.00264 + 0.0001, while colours and texcoords keep the fixed tolerance.
    void expectVertex(size_t v, const Expected& e, float tolerance = 1e-4f) {
        const auto pos = readOutput<float4>(outputs[OutputBuffers::ScreenPos], v + 1)[v];
        const auto tc = readOutput<float2>(outputs[OutputBuffers::ScreenTc], v + 1)[v];
        const auto col = readOutput<float4>(outputs[OutputBuffers::ScreenCol], v + 1)[v];
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(pos[i], e.pos[i], std::fabs(e.pos[i]) * 1e-5f + tolerance) << "vertex " << v << " pos " << i;
            EXPECT_NEAR(col[i], e.col[i], tolerance) << "vertex " << v << " colour " << i;
        }
        for (int i = 0; i < 2; i++) {
            EXPECT_NEAR(tc[i], e.tc[i], tolerance) << "vertex " << v << " texcoord " << i;
        }
    }

    DrawData d;
};

TEST_F(RSPProcessorTest, VerticesBecomeScreenPositionsTexcoordsAndColours) {
    struct Case {
        const char* name;
        Vertex vertex;
        Expected expected;
    };
    // The green byte 128 on the scale of 0 to 1, about 0.502.
    const float third = 128.0f / 255.0f;
    // The first case works out as x = 0.5 - 0.5 * 0.2 + 0.25 = 0.65, which is 264 on screen, and
    // its texcoords as 10 - 1 = 9 and 20 - 2 = 18. For generated coordinates, a normal along an
    // axis gives the full 1024 and one across it gives half, 512; the linear kind agrees at these
    // two angles.
    const std::vector<Case> cases = {
        // Half of the velocity is taken back at weight 0.5; the world
        // transform's translation lies in its last row.
        {"moving vertex colour",
         {{0.5f, 0.5f, 0.25f}, {0.2f, 0.0f, 0.0f}, {10.0f, 20.0f}, {2.0f, 4.0f}, {255, 128, 0, 64}, 0, 1},
         {{(0.65f) * 160.0f + 160.0f, -0.5f * 120.0f + 120.0f, 0.25f, 1.0f},
          {9.0f, 18.0f},
          {1.0f, third, 0.0f, 64.0f / 255.0f}}},
        {"fog at z = w",
         {{0.0f, 0.0f, 1.0f}, {}, {}, {}, {0, 0, 0, 7}, 0, 0, 1},
         {{160.0f, 120.0f, 1.0f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}}},
        {"fog behind the eye",
         {{0.0f, 0.0f, -0.5f}, {}, {}, {}, {0, 0, 0, 7}, 0, 0, 1},
         {{160.0f, 120.0f, -0.5f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 0.0f}}},
        // The scale 1.0 is stored as 65536; the normal points along the
        // look-at x axis and across its y axis.
        {"generated coordinates",
         {{}, {}, {65536.0f, 65536.0f}, {}, {127, 0, 0, 255}, 0, 0, 0, 0, 0, 1},
         {{160.0f, 120.0f, 0.0f, 1.0f}, {1024.0f, 512.0f}, {127.0f / 255.0f, 0.0f, 0.0f, 1.0f}}},
        {"linear generated coordinates",
         {{}, {}, {65536.0f, 65536.0f}, {}, {127, 0, 0, 255}, 0, 0, 0, 0, 0, 3},
         {{160.0f, 120.0f, 0.0f, 1.0f}, {1024.0f, 512.0f}, {127.0f / 255.0f, 0.0f, 0.0f, 1.0f}}},
        {"ambient light only",
         {{}, {}, {}, {}, {0, 0, 0, 255}, 0, 0, 0, 2, 1},
         {{160.0f, 120.0f, 0.0f, 1.0f}, {}, {0.5f, 1.0f, 0.25f, 1.0f}}},
        {"directional light facing the normal",
         {{}, {}, {}, {}, {0, 0, signedByte(127), 255}, 0, 0, 0, 0, 2},
         {{160.0f, 120.0f, 0.0f, 1.0f}, {}, {0.625f, 0.625f, 0.625f, 1.0f}}},
        {"directional light behind the normal",
         {{}, {}, {}, {}, {0, 0, signedByte(-127), 255}, 0, 0, 0, 0, 2},
         {{160.0f, 120.0f, 0.0f, 1.0f}, {}, {0.125f, 0.125f, 0.125f, 1.0f}}},
        // A projection without depth leaves w at 0, which becomes 1e-6.
        {"zero w",
         {{0.0f, 0.0f, 0.0f}, {}, {}, {}, {0, 0, 0, 255}, 1},
         {{0.0f, 0.0f, 0.0f, 1e-6f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    };
    // The cases share one pass, so a case's place in the list is its vertex index.
    for (const Case& c : cases) {
        append(d, c.vertex);
    }
    RSPProcessor processor(device.get());
    run(processor, 0.0f, 0.5f);
    EXPECT_EQ(processor.processCB.vertexStart, 0u);
    EXPECT_EQ(processor.processCB.vertexCount, cases.size());
    for (size_t v = 0; v < cases.size(); v++) {
        SCOPED_TRACE(cases[v].name);
        expectVertex(v, cases[v].expected);
    }
}

TEST_F(RSPProcessorTest, EachProcessCoversOnlyTheVerticesAppendedSinceTheLast) {
    RSPProcessor processor(device.get());
    for (int i = 0; i < 65; i++) {
        // Vertex i lands at x = i + 160, which gives every vertex a distinct result.
        append(d, {{float(i) / 160.0f, 0.0f, 0.0f}});
    }
    run(processor, 0.0f, 1.0f);
    // A position or a colour takes 16 bytes (four floats) and a texcoord 8 (two floats).
    EXPECT_EQ(outputs[OutputBuffers::ScreenPos].usedSize, 65u * 16);
    EXPECT_EQ(outputs[OutputBuffers::ScreenTc].usedSize, 65u * 8);
    EXPECT_EQ(outputs[OutputBuffers::ScreenCol].usedSize, 65u * 16);
    // The 65th vertex lies in the second group of 64.
    expectVertex(64, {{224.0f, 120.0f, 0.0f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}});

    // Nothing new: no pass, and the outputs keep their size.
    run(processor, 0.0f, 1.0f);
    EXPECT_EQ(processor.processCB.vertexCount, 0u);
    EXPECT_EQ(outputs[OutputBuffers::ScreenPos].usedSize, 65u * 16);

    // Moving the first vertex after it was processed changes nothing: only
    // the appended vertex is covered.
    d.positions[0] = 0.5f;
    append(d, {{-0.5f, 0.0f, 0.0f}});
    run(processor, 0.0f, 1.0f);
    EXPECT_EQ(processor.processCB.vertexStart, 65u);
    EXPECT_EQ(processor.processCB.vertexCount, 1u);
    // Had vertex 0 been processed again, it would be at 0.5 * 160 + 160 = 240, as it is after the
    // reset below.
    expectVertex(0, {{160.0f, 120.0f, 0.0f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}});
    expectVertex(65, {{80.0f, 120.0f, 0.0f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}});

    // A workload that starts over is covered from its first vertex again.
    outputs.resetUsed(OutputBuffers::ScreenPos, OutputBuffers::ScreenCol);
    run(processor, 0.0f, 1.0f);
    EXPECT_EQ(processor.processCB.vertexStart, 0u);
    EXPECT_EQ(processor.processCB.vertexCount, 66u);
    expectVertex(0, {{240.0f, 120.0f, 0.0f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}});
}

TEST_F(RSPProcessorTest, OutputsAheadOfTheDrawDataProcessNothing) {
    RSPProcessor processor(device.get());
    for (int i = 0; i < 150; i++) {
        append(d, {});
    }
    // Room for 200 vertices, more than the 150 appended, so that both used sizes set by hand below
    // stay within the buffers.
    outputs.update(device.get(), 200, 0);
    outputs[OutputBuffers::ScreenPos].usedSize = 100 * 16;
    // Nothing is uploaded or recorded here, as the test checks just the range that process works
    // out from the used size.
    processor.process({worker.get(), &d, &drawBuffers, &outputs, 0.0f, 1.0f});
    EXPECT_EQ(processor.processCB.vertexStart, 100u);
    EXPECT_EQ(processor.processCB.vertexCount, 50u);
    // process advances the used size itself, before any recording. A caller that skips the
    // recording therefore leaves these vertices uncomputed, and the next process starts after
    // them.
    EXPECT_EQ(outputs[OutputBuffers::ScreenPos].usedSize, 150u * 16);

    // Outputs that cover more vertices than the draw data holds (a
    // workload begun again without its outputs reset) give no pass rather
    // than a count that wrapped around.
    outputs[OutputBuffers::ScreenPos].usedSize = 180 * 16;
    processor.process({worker.get(), &d, &drawBuffers, &outputs, 0.0f, 1.0f});
    // In 32 unsigned bits, 150 - 180 would be 4294967266 vertices.
    EXPECT_EQ(processor.processCB.vertexCount, 0u);
}

TEST_F(RSPProcessorTest, ModifyEditsReplaceDepthOrPosition) {
    // Both vertices start at 160, 120 with depth 0.25, so whatever differs afterwards comes from
    // their edits.
    append(d, {{0.0f, 0.0f, 0.25f}});
    append(d, {{0.0f, 0.0f, 0.25f}});
    // Vertex 0's depth becomes 0x8000 / 65536; vertex 1's x and y are 10.2
    // values, 8 / 4 and -4 / 4.
    d.modifyPositions = {0u << 1 | 1u, 0x8000u, 1u << 1, (8u << 16) | 0xFFFCu};
    RSPProcessor processor(device.get());
    run(processor, 0.0f, 1.0f);
    // An edit is two words, the vertex index shifted left by one with the depth flag in bit 0,
    // then the value, so four words count as two edits.
    EXPECT_EQ(processor.modifyCB.modifyCount, 2u);
    // The depth edit leaves x and y at 160, 120, and the position edit on vertex 1 leaves its
    // depth at 0.25.
    expectVertex(0, {{160.0f, 120.0f, 0.5f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}});
    expectVertex(1, {{2.0f, -1.0f, 0.25f, 1.0f}, {}, {0.0f, 0.0f, 0.0f, 1.0f}});
}
