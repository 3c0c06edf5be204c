// Vertex loads and what each vertex records: bounds of the slot buffer,
// texture coordinates, lighting, fog and look-at indices, extra streams,
// and positions that cannot be projected.
#include "gbi_commands.hpp"
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace Lantern;
using namespace lantern_test::f3dex2;
using lantern_test::MicrocodeHarness;

namespace {

constexpr uint32_t vertexAddress = 0x3000;

class RSPVertexTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.writeFixedMatrix(0x2000, hlslpp::float4x4::identity());
        h.rsp().matrix(0x2000, uint8_t(matrixProjection | matrixLoad));
        h.rsp().matrix(0x2000, uint8_t(matrixLoad));
        for (uint32_t i = 0; i < 16; i++) {
            h.writeVertex(vertexAddress + 16 * i, int16_t(i), 2, 3, 0x0400, int16_t(-0x0200), 0x10203040u);
        }
    }

    size_t vertexCount() { return h.drawData().worldIndices.size(); }

    MicrocodeHarness h{&GBI_F3DEX2::setup};
};

} // namespace

TEST_F(RSPVertexTest, LoadsMustFitTheSlots) {
    h.rsp().setVertex(vertexAddress, 16, 250);
    EXPECT_EQ(vertexCount(), 0u);
    h.rsp().setVertex(vertexAddress, 6, 250);
    EXPECT_EQ(vertexCount(), 6u);
    EXPECT_TRUE(h.rsp().isVertexLoaded(255));
    EXPECT_EQ(h.rsp().vertexIndices[255], 5u);
    // Every per-vertex list has one entry per vertex.
    const DrawData& d = h.drawData();
    EXPECT_EQ(d.positions.size(), 18u);
    EXPECT_EQ(d.velocities.size(), 18u);
    EXPECT_EQ(d.texcoords.size(), 12u);
    EXPECT_EQ(d.texcoordVelocities.size(), 12u);
    EXPECT_EQ(d.normColors.size(), 24u);
    EXPECT_EQ(d.screenPositions.size(), 24u);
    EXPECT_EQ(d.transformedPositions.size(), 24u);
    EXPECT_EQ(d.lightCounts.size(), 6u);
}

TEST_F(RSPVertexTest, TextureCoordinatesScaleOrCarryTheGeneratorScale) {
    // s = 32.0 (s10.5) at scale 0.5 is 16.0; t = -16.0 at scale 1.0 (0xFFFF
    // is just below 1) stays just above -16.
    h.rsp().setTexture(0, 0, 1, 0x8000, 0xFFFF);
    h.rsp().setVertex(vertexAddress, 1, 0);
    EXPECT_EQ(h.drawData().texcoords[0], 16.0f);
    EXPECT_EQ(h.drawData().texcoords[1], float(-0x0200 * 0xFFFF) / 2097152.0f);

    // With lighting and texture generation the GPU makes the coordinates:
    // each vertex carries the scales, and the look-at is recorded.
    h.rsp().setGeometryMode(lighting | textureGen);
    h.rsp().setVertex(vertexAddress, 1, 1);
    EXPECT_EQ(h.drawData().texcoords[2], float(0x8000));
    EXPECT_EQ(h.drawData().texcoords[3], float(0xFFFF));
    EXPECT_EQ(h.drawData().lookAtIndices[1], 1u); // look-at 0, generation on
    EXPECT_EQ(h.drawData().rspLookAts.size(), 1u);
}

TEST_F(RSPVertexTest, LightsFogAndLookAtsAreRecordedWhenTheyChange) {
    h.writeLight(0x2100, 0xFF8000, 0, 0, 127);
    h.writeLight(0x2110, 0x202020, 0, 0, 0);
    h.rsp().setLight(0, 0x2100);
    h.rsp().setLight(1, 0x2110);
    h.rsp().setLightCount(1);
    h.rsp().setGeometryMode(lighting | fog);
    h.rsp().setFog(128, -64);
    h.rsp().setVertex(vertexAddress, 2, 0);
    h.rsp().setVertex(vertexAddress, 2, 2);

    const DrawData& d = h.drawData();
    // One directional light and the ambient one, recorded once.
    ASSERT_EQ(d.rspLights.size(), 2u);
    EXPECT_EQ(d.rspLights[0].col, (hlslpp::float3{1.0f, 128.0f / 255.0f, 0.0f}));
    EXPECT_EQ(d.rspLights[0].posDir, (hlslpp::float3{0.0f, 0.0f, 127.0f}));
    EXPECT_EQ(d.lightCounts[3], 2u);
    EXPECT_EQ(d.lightIndices[3], 0u);
    ASSERT_EQ(d.rspFogs.size(), 1u);
    EXPECT_EQ(d.rspFogs[0].mul, 128.0f);
    EXPECT_EQ(d.fogIndices[0], 1u); // fog indices are 1-based
    EXPECT_TRUE(h.state.drawStatus.isChanged(DrawAttribute::Lights));

    // Without lighting nothing points at a light.
    h.rsp().clearGeometryMode(lighting | fog);
    h.rsp().setVertex(vertexAddress, 1, 4);
    EXPECT_EQ(d.lightCounts[4], 0u);
    EXPECT_EQ(d.fogIndices[4], 0u);
}

TEST_F(RSPVertexTest, LightCountsAndIndicesStayInsideTheSlots) {
    // The move word can ask for 255 lights; the ambient light needs the
    // slot after the last directional one, so seven is the most.
    h.rsp().setLightCount(255);
    EXPECT_EQ(h.rsp().lightCount, 7);
    h.rsp().setGeometryMode(lighting);
    h.rsp().setVertex(vertexAddress, 1, 0);
    EXPECT_EQ(h.drawData().rspLights.size(), 8u);

    const uint32_t before = h.rsp().lights[0][0];
    h.rsp().setLightColor(200, 0xFFFFFFFFu);
    h.rsp().setLight(8, 0x2100);
    EXPECT_EQ(h.rsp().lights[0][0], before);
}

TEST_F(RSPVertexTest, ModifyingColourAndTextureCoordinateFinalisesThem) {
    h.rsp().setGeometryMode(lighting | fog | textureGen);
    h.rsp().setVertex(vertexAddress, 2, 0);
    h.rsp().modifyVertex(0, 0x10, 0x11223344u);
    h.rsp().modifyVertex(1, 0x14, 0x00400020u);
    h.rsp().modifyVertex(1, 0x18, 0x0040FFF0u);
    h.rsp().modifyVertex(1, 0x1C, 0x00018000u);
    const DrawData& d = h.drawData();
    EXPECT_EQ(d.normColors[0], 0x11);
    EXPECT_EQ(d.normColors[3], 0x44);
    EXPECT_EQ(d.fogIndices[0], 0u);
    EXPECT_EQ(d.lightCounts[0], 0u);
    EXPECT_NE(d.lookAtIndices[0], 0u);
    EXPECT_EQ(d.texcoords[2], 2.0f);
    EXPECT_EQ(d.texcoords[3], 1.0f);
    EXPECT_EQ(d.lookAtIndices[1], 0u);
    EXPECT_EQ(d.screenPositions[4], 16.0f);
    EXPECT_EQ(d.screenPositions[5], -4.0f);
    EXPECT_EQ(d.screenPositions[6], 1.5f);
    EXPECT_EQ(d.modifyPositions, (std::vector<uint32_t>{2, 0x0040FFF0u, 3, 0x00018000u}));

    // Slots above 255 and slots not loaded in this frame are left alone.
    h.rsp().modifyVertex(300, 0x10, 0);
    h.rsp().modifyVertex(9, 0x10, 0);
    EXPECT_EQ(vertexCount(), 2u);
}

TEST_F(RSPVertexTest, AnExtraStreamReplacesThePositions) {
    // Three floats per console vertex of the array at the base: vertex 2 of
    // that array reads floats 6-8.
    for (uint32_t k = 0; k < 12; k++) {
        h.writeWord(0x5000 + 4 * k, std::bit_cast<uint32_t>(float(k) + 0.5f));
    }
    h.rsp().setVertexSegmentV1(true, 0, 0x5000, vertexAddress);
    h.rsp().setVertex(vertexAddress + 2 * 16, 1, 0);
    EXPECT_EQ(h.drawData().positions, (std::vector<float>{6.5f, 7.5f, 8.5f}));
    EXPECT_EQ(h.drawData().transformedPositions[0], 6.5f);

    // A slot beyond the two is refused.
    h.rsp().setVertexSegmentV1(true, 5, 0x5000, vertexAddress);
    EXPECT_FALSE(h.rsp().vertexSegmentEnabled[1]);
}

TEST_F(RSPVertexTest, VerticesWithoutWStayFinite) {
    // A model view that zeroes w: the screen positions are infinite or not
    // a number, and the triangle's bounds saturate instead of overflowing.
    hlslpp::float4x4 flat = hlslpp::float4x4::identity();
    flat[3][3] = 0.0f;
    h.writeFixedMatrix(0x2040, flat);
    h.rsp().matrix(0x2040, uint8_t(matrixLoad));
    h.rsp().setViewport(0x2200);
    h.rdp().setColorImage(0, 2, 320, 0x100000);
    h.rsp().setVertex(vertexAddress, 3, 0);
    EXPECT_FALSE(std::isfinite(h.drawData().screenPositions[0]));
    h.rsp().drawIndexedTri(0, 1, 2);
    EXPECT_EQ(h.state.drawCall.triangleCount, 1u);
}
