// A display list in the game's command numbering, walked on fake console
// memory without a GPU: what it records into the workload.
#include "gbi_commands.hpp"
#include "matrix_expectations.hpp"
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using namespace lantern_test::f3dex2;
using lantern_test::MicrocodeHarness;

namespace {

constexpr uint32_t listAddress = 0x1000;
constexpr uint32_t projectionAddress = 0x2000;
constexpr uint32_t modelViewAddress = 0x2040;
constexpr uint32_t viewportAddress = 0x2100;
constexpr uint32_t vertexAddress = 0x3000; // segment 6
constexpr uint32_t textureAddress = 0x4000;
constexpr uint32_t colorAddress = 0x100000;
constexpr uint32_t depthAddress = 0x200000;
constexpr uint32_t depthCompareAndUpdate = 0x30;
// One cycle, colour multiplier texel 0: tile 0 is sampled.
constexpr uint32_t texel0Combiner = 0x000001;

class F3DEX2DisplayListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A perspective projection with w = -z, the identity as model view,
        // and the usual 320 x 240 viewport: a vertex at z = -2 lands at
        // (160 + 80 x, 120 - 60 y).
        h.writeFixedMatrix(projectionAddress, lantern_test::perspective(1.0f, 1.0f, -1.0f, -2.0f));
        h.writeFixedMatrix(modelViewAddress, hlslpp::float4x4::identity());
        h.writeViewport(viewportAddress, {640, 480, 511, 0}, {640, 480, 511, 0});
        const int16_t corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (uint32_t i = 0; i < 4; i++) {
            // s runs 0 or 32.0 (s10.5) across, t 0 or 16.0 down.
            h.writeVertex(vertexAddress + 16 * i, corners[i][0], corners[i][1], -2,
                          int16_t(corners[i][0] > 0 ? 1024 : 0), int16_t(corners[i][1] > 0 ? 512 : 0), 0x80402010u + i);
        }
    }

    // The frame's set-up: images, scissor, viewport, matrices, modes and
    // a 32 x 32 16-bit texture loaded into TMEM; then the given commands.
    void runFrame(std::initializer_list<DisplayList> draws, uint32_t geometry = shade | cullBack | shadeSmooth) {
        std::vector<DisplayList> list = {
            segment(6, vertexAddress),
            colorImage(0, 2, 320, colorAddress),
            depthImage(depthAddress),
            scissor(0, 0, 320 << 2, 240 << 2),
            viewport(viewportAddress),
            matrix(projectionAddress, matrixProjection | matrixLoad),
            matrix(modelViewAddress, matrixLoad),
            geometryMode(0, geometry),
            otherMode(0, depthCompareAndUpdate),
            combine(texel0Combiner, 0),
            texture(0, 0, true, 0x8000, 0x8000),
            textureImage(0, 2, 32, textureAddress),
            setTile(7, 0, 2, 8, 0),
            loadTile(7, 0, 0, 31 << 2, 31 << 2),
            setTile(0, 0, 2, 8, 0),
            tileSize(0, 0, 0, 31 << 2, 31 << 2),
            vertex(0x06000000, 4, 0),
        };
        list.insert(list.end(), draws);
        list.push_back(end());
        writeList(listAddress, list);
        h.run(listAddress);
        h.state.flush();
    }

    void writeList(uint32_t address, const std::vector<DisplayList>& list) {
        for (const DisplayList& command : list) {
            h.writeCommands(address, {command});
            address += 8;
        }
    }

    const FramebufferPair& pair(uint32_t index) { return h.workload().fbPairs[index]; }
    const GameCall& call(uint32_t pairIndex, uint32_t projection, uint32_t index) {
        return pair(pairIndex).projections[projection].gameCalls[index];
    }
    std::vector<uint32_t> faces() { return h.drawData().faceIndices; }
    hlslpp::float4 screen(uint32_t vertex) {
        const float* p = &h.drawData().screenPositions[vertex * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    MicrocodeHarness h{&GBI_F3DEX2::setup};
};

} // namespace

TEST_F(F3DEX2DisplayListTest, RecordsDrawCallsTilesLoadsProjectionsAndScreenPositions) {
    // Two triangles in one call; a second texture load makes a second call.
    runFrame({tri2(0, 1, 2, 0, 2, 3), loadTile(7, 0, 0, 31 << 2, 15 << 2), tri1(1, 2, 3)});

    ASSERT_EQ(h.workload().fbPairCount, 1u);
    const FramebufferPair& p = pair(0);
    EXPECT_EQ(p.colorImage.address, colorAddress);
    EXPECT_EQ(p.colorImage.width, 320u);
    EXPECT_EQ(p.colorImage.siz, 2u);
    EXPECT_EQ(p.depthImage.address, depthAddress);
    ASSERT_EQ(p.projectionCount, 1u);
    EXPECT_EQ(p.projections[0].type, Projection::Type::Perspective);
    EXPECT_EQ(p.projections[0].transformsIndex, 1u); // entry 0 is the neutral one
    ASSERT_EQ(p.projections[0].gameCallCount, 2u);
    EXPECT_EQ(p.gameCallCount, 2u);

    // Screen positions: (160 + 80 x, 120 - 60 y) and depth 511/1024.
    const float depth = 511.0f / 1024.0f;
    const hlslpp::float4 expected[4] = {
        {80, 180, depth, 0}, {240, 180, depth, 0}, {240, 60, depth, 0}, {80, 60, depth, 0}};
    ASSERT_EQ(h.drawData().screenPositions.size(), 16u);
    for (uint32_t v = 0; v < 4; v++) {
        EXPECT_EQ(screen(v), expected[v]) << "vertex " << v;
    }
    EXPECT_EQ(faces(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 1, 2, 3}));
    // s = 32.0 at half scale is 16.0.
    EXPECT_EQ(h.drawData().texcoords[2], 16.0f);
    EXPECT_EQ(h.drawData().texcoords[5], 8.0f);

    const DrawCall& first = call(0, 0, 0).callDesc;
    EXPECT_EQ(first.callIndex, 0u);
    EXPECT_EQ(first.triangleCount, 2u);
    EXPECT_EQ(first.geometryMode, shade | cullBack | shadeSmooth);
    EXPECT_EQ(first.otherMode.L, depthCompareAndUpdate);
    EXPECT_EQ(first.colorCombiner.L, 0xFC000000u | texel0Combiner);
    EXPECT_EQ(first.cullBothMask, 0x600u);
    EXPECT_EQ(first.minWorldMatrix, 1u);
    EXPECT_EQ(first.maxWorldMatrix, 1u);
    EXPECT_EQ(first.loadIndex, 0u);
    EXPECT_EQ(first.loadCount, 1u);
    ASSERT_EQ(first.tileCount, 1u);

    const DrawCallTile& tile = h.drawData().callTiles[first.tileIndex];
    EXPECT_TRUE(tile.valid);
    EXPECT_EQ(tile.loadTile.line, 8u);
    EXPECT_EQ(tile.lineWidth, 32u);
    EXPECT_EQ(tile.sampleWidth, 32u); // no mask: the clamp extent
    EXPECT_EQ(tile.sampleHeight, 32u);
    EXPECT_FALSE(tile.rawTMEM);
    EXPECT_EQ(tile.minTexcoordS, 0);
    EXPECT_EQ(tile.maxTexcoordS, 16);
    EXPECT_EQ(tile.maxTexcoordT, 8);
    const interop::RDPTile& rdpTile = h.drawData().rdpTiles[first.tileIndex];
    EXPECT_EQ(rdpTile.stride, 64);
    EXPECT_EQ(rdpTile.cms, 2); // clamped where there is no mask
    EXPECT_EQ(rdpTile.lrs, 31.0f);
    EXPECT_EQ(rdpTile.nativeSampler, 9u); // clamp / clamp

    // The second call covers the second load only.
    const DrawCall& second = call(0, 0, 1).callDesc;
    EXPECT_EQ(second.callIndex, 1u);
    EXPECT_EQ(second.triangleCount, 1u);
    EXPECT_EQ(second.loadIndex, 1u);
    EXPECT_EQ(second.loadCount, 1u);
    EXPECT_EQ(h.drawData().loadOperations.size(), 2u);

    // What the frame drew, clipped to the scissor, in quarter pixels.
    EXPECT_EQ(p.drawColorRect, FixedRect(80 * 4, 60 * 4, 240 * 4, 180 * 4));
    EXPECT_EQ(p.drawDepthRect, p.drawColorRect);
    EXPECT_EQ(p.scissorRect, FixedRect(0, 0, 1280, 960));
}

TEST_F(F3DEX2DisplayListTest, ModifyingAUsedVertexDuplicatesIt) {
    runFrame({tri1(0, 1, 2), modifyVertex(0, 0x10, 0xFF0000FFu), tri1(0, 2, 3)});

    // The second triangle uses a copy of vertex 0 appended after the four
    // loaded ones; the first keeps the old colour.
    EXPECT_EQ(faces(), (std::vector<uint32_t>{0, 1, 2, 4, 2, 3}));
    const std::vector<uint8_t>& colors = h.drawData().normColors;
    ASSERT_EQ(colors.size(), 5u * 4);
    EXPECT_EQ((std::vector<uint8_t>(colors.begin(), colors.begin() + 4)),
              (std::vector<uint8_t>{0x80, 0x40, 0x20, 0x10}));
    EXPECT_EQ((std::vector<uint8_t>(colors.begin() + 16, colors.end())), (std::vector<uint8_t>{0xFF, 0, 0, 0xFF}));
    EXPECT_EQ(screen(4), screen(0));

    // A vertex modified before any triangle used it changes in place.
    runFrame({modifyVertex(1, 0x10, 0x11223344u), tri1(1, 2, 3)});
    EXPECT_EQ(h.drawData().normColors[(5 + 1) * 4], 0x11);
}

TEST_F(F3DEX2DisplayListTest, CullingOrdersAndSkipsTriangles) {
    // Culling front faces reverses the indices, so the area test finds the
    // triangle back-facing and its bounds stay out of the drawn area.
    runFrame({tri1(0, 1, 2)}, shade | cullFront);
    EXPECT_EQ(faces(), (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ(call(0, 0, 0).callDesc.triangleCount, 1u);
    EXPECT_TRUE(pair(0).drawColorRect.isNull());
}

TEST_F(F3DEX2DisplayListTest, CullingBothFacesDrawsNothing) {
    runFrame({tri1(0, 1, 2)}, shade | cullFront | cullBack);
    EXPECT_TRUE(faces().empty());
    EXPECT_EQ(pair(0).gameCallCount, 0u);
}

TEST_F(F3DEX2DisplayListTest, LoadingFromTheDrawnColorImageStartsANewPair) {
    // Rows 60-180 of the colour image were drawn; a texture read from row
    // 100 must see them, so the pair is closed before the load.
    const uint32_t row100 = colorAddress + 320 * 2 * 100;
    runFrame({tri1(0, 1, 2), textureImage(0, 2, 320, row100), loadTile(7, 0, 0, 31 << 2, 0), tri1(0, 2, 3)});

    ASSERT_EQ(h.workload().fbPairCount, 2u);
    EXPECT_EQ(pair(0).flushReason, FramebufferPair::FlushReason::SamplingFromColorImage);
    EXPECT_EQ(pair(0).gameCallCount, 1u);
    EXPECT_EQ(pair(1).colorImage.address, colorAddress);
    EXPECT_EQ(pair(1).gameCallCount, 1u);

    // A load from rows below the drawn area does not cut.
    runFrame({tri1(0, 1, 2), textureImage(0, 2, 320, colorAddress + 320 * 2 * 200), loadTile(7, 0, 0, 31 << 2, 0),
              tri1(0, 2, 3)});
    EXPECT_EQ(h.workload().fbPairCount, 2u);
}

TEST_F(F3DEX2DisplayListTest, TrianglesOnSlotsNotLoadedThisFrameAreDropped) {
    // Slots 4-7 were never loaded; vertex 4 of the draw data does not exist.
    // A command of two triangles keeps the one it can draw, first or last.
    runFrame({tri1(0, 1, 5), tri2(4, 1, 2, 0, 1, 2), tri2(0, 2, 3, 0, 1, 6)});
    EXPECT_EQ(faces(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(call(0, 0, 0).callDesc.triangleCount, 2u);

    // After the frame changes, slots loaded before point at nothing.
    h.state.workloadCounter++;
    h.drawData().reset();
    h.state.rsp->drawIndexedTri(0, 1, 2);
    EXPECT_TRUE(faces().empty());
}

TEST_F(F3DEX2DisplayListTest, TriangleCommandsInARowRecordWhatTheyRecordApart) {
    // The same triangles, one command after the other and with a command
    // that does nothing between each two; a triangle on a slot not loaded
    // is dropped in either, and a change of modes starts a new call.
    struct Recorded {
        std::vector<uint32_t> faces;
        std::vector<uint32_t> callTriangles;
        FixedRect drawn;
    };
    const auto record = [&](std::initializer_list<DisplayList> draws) {
        runFrame(draws, shade | cullBack);
        Recorded recorded{faces(), {}, pair(0).drawColorRect};
        for (uint32_t c = 0; c < pair(0).projections[0].gameCallCount; c++) {
            recorded.callTriangles.push_back(call(0, 0, c).callDesc.triangleCount);
        }
        h.state.fullSync();
        return recorded;
    };
    const DisplayList nothing = {0, 0};
    const Recorded inARow = record({tri2(0, 1, 2, 0, 2, 3), tri1(0, 1, 7), tri2(2, 1, 0, 1, 2, 3), tri1(0, 2, 3),
                                    otherMode(0, 0), tri1(1, 2, 3), tri2(0, 1, 2, 0, 2, 3)});
    const Recorded apart =
        record({tri2(0, 1, 2, 0, 2, 3), nothing, tri1(0, 1, 7), nothing, tri2(2, 1, 0, 1, 2, 3), nothing, tri1(0, 2, 3),
                otherMode(0, 0), tri1(1, 2, 3), nothing, tri2(0, 1, 2, 0, 2, 3)});
    EXPECT_EQ(inARow.faces,
              (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 2, 1, 0, 1, 2, 3, 0, 2, 3, 1, 2, 3, 0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(inARow.callTriangles, (std::vector<uint32_t>{5, 3}));
    EXPECT_EQ(apart.faces, inARow.faces);
    EXPECT_EQ(apart.callTriangles, inARow.callTriangles);
    EXPECT_EQ(apart.drawn.ulx, inARow.drawn.ulx);
    EXPECT_EQ(apart.drawn.uly, inARow.drawn.uly);
    EXPECT_EQ(apart.drawn.lrx, inARow.drawn.lrx);
    EXPECT_EQ(apart.drawn.lry, inARow.drawn.lry);
}
