// The decoders of the F3D family and of the variants: how fields become
// RSP operations, and how commands steer the walk.
#include "gbi_commands.hpp"
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using lantern_test::MicrocodeHarness;

namespace {

constexpr uint32_t listAddress = 0x1000;
constexpr uint32_t vertexAddress = 0x3000;

void writeList(MicrocodeHarness& h, uint32_t address, const std::vector<DisplayList>& list) {
    for (const DisplayList& command : list) {
        h.writeCommands(address, {command});
        address += 8;
    }
}

// Lays n vertices and loads them with the microcode's vertex command; the
// draw data index then equals the slot.
void loadVertices(MicrocodeHarness& h, DisplayList command, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) {
        h.writeVertex(vertexAddress + 16 * i, int16_t(i), 0, 0, 0, 0, 0);
    }
    writeList(h, listAddress, {command, {0xB8000000u, 0}});
    h.run(listAddress);
}

DisplayList setGeometry(uint32_t bits) { return {0xB7000000u, bits}; }
uint32_t geometryModeOf(MicrocodeHarness& h) { return h.rsp().geometryModeStack[h.rsp().geometryModeStackSize - 1]; }

} // namespace

TEST(F3DDecoderTest, ForcedMatrixConsumesTheRestOfTheMatrix) {
    MicrocodeHarness h(&GBI_F3D::setup);
    writeList(h, listAddress,
              {{0x03000000u | 0x9E << 16, 0x2000},
               setGeometry(0x1),
               setGeometry(0x2),
               setGeometry(0x4),
               setGeometry(0x8),
               {0xB8000000u, 0}});
    h.run(listAddress);
    EXPECT_EQ(geometryModeOf(h), 0x00800000u | 0x8);
    EXPECT_TRUE(h.rsp().modelViewProjInserted);

    MicrocodeHarness ex2(&GBI_F3DEX2::setup);
    writeList(ex2, listAddress,
              {{0xDC00000Eu, 0x2000}, lantern_test::f3dex2::geometryMode(~0u, 0x1), lantern_test::f3dex2::end()});
    ex2.run(listAddress);
    EXPECT_EQ(geometryModeOf(ex2), 0x00800000u | 0x1);
}

TEST(F3DDecoderTest, PopMatrixAndPushEncodings) {
    MicrocodeHarness h(&GBI_F3D::setup);
    h.writeFixedMatrix(0x2000, hlslpp::float4x4::identity());
    // F3D: push is 0x04; a projection pop (w1 1) does nothing.
    writeList(h, listAddress, {{0x01040000u, 0x2000}, {0xBD000000u, 1}, {0xB8000000u, 0}});
    h.run(listAddress);
    EXPECT_EQ(h.rsp().modelViewStackSize, 2);
    writeList(h, listAddress, {{0xBD000000u, 0}, {0xB8000000u, 0}});
    h.run(listAddress);
    EXPECT_EQ(h.rsp().modelViewStackSize, 1);

    // F3DEX2 stores the push bit inverted: a clear bit pushes.
    MicrocodeHarness ex2(&GBI_F3DEX2::setup);
    ex2.writeFixedMatrix(0x2000, hlslpp::float4x4::identity());
    writeList(ex2, listAddress, {{0xDA380000u, 0x2000}, lantern_test::f3dex2::end()});
    ex2.run(listAddress);
    EXPECT_EQ(ex2.rsp().modelViewStackSize, 2);
    writeList(ex2, listAddress, {{0xDA380001u, 0x2000}, lantern_test::f3dex2::end()});
    ex2.run(listAddress);
    EXPECT_EQ(ex2.rsp().modelViewStackSize, 2);
}

TEST(F3DDecoderTest, VertexCommandsPlaceTheirSlots) {
    struct Case {
        const char* name;
        void (*setup)(GBI*);
        DisplayList command;
        uint32_t first;
        uint32_t count;
    };
    const Case cases[] = {
        {"F3D", &GBI_F3D::setup, {0x04000000u | 7 << 20 | 3 << 16, vertexAddress}, 3, 8},
        {"F3DEX", &GBI_F3DEX::setup, {0x04000000u | 5 << 17 | 8 << 10, vertexAddress}, 5, 8},
        // The end index 32 and the count 8: slots 24-31.
        {"F3DEX2", &GBI_F3DEX2::setup, {0x01000000u | 8 << 12 | 32 << 1, vertexAddress}, 24, 8},
        {"F3DWAVE", &GBI_F3DWAVE::setup, {0x04000000u | 10 << 16 | 8 << 9, vertexAddress}, 2, 8},
    };
    for (const Case& c : cases) {
        MicrocodeHarness h(c.setup);
        loadVertices(h, c.command, 8);
        for (uint32_t slot = 0; slot < 256; slot++) {
            const bool expected = slot >= c.first && slot < c.first + c.count;
            EXPECT_EQ(h.rsp().isVertexLoaded(slot), expected) << c.name << " slot " << slot;
        }
    }
}

TEST(F3DDecoderTest, TriangleIndexEncodings) {
    struct Case {
        const char* name;
        void (*setup)(GBI*);
        DisplayList load;
        DisplayList triangles;
        std::vector<uint32_t> faces;
    };
    const DisplayList f3dLoad = {0x04000000u | 7 << 20, vertexAddress};
    const DisplayList f3dexLoad = {0x04000000u | 8 << 10, vertexAddress};
    const Case cases[] = {
        // F3D stores indices times 10; its quad is (a, b, c) and (a, c, d).
        {"F3D tri1", &GBI_F3D::setup, f3dLoad, {0xBF000000u, 10 << 16 | 20 << 8 | 30}, {1, 2, 3}},
        {"F3D quad", &GBI_F3D::setup, f3dLoad, {0xB5000000u, 10u << 24 | 20 << 16 | 30 << 8 | 40}, {1, 2, 3, 1, 3, 4}},
        // F3DEX stores them doubled.
        {"F3DEX tri2",
         &GBI_F3DEX::setup,
         f3dexLoad,
         {0xB1000000u | 2 << 16 | 4 << 8 | 6, 8 << 16 | 10 << 8 | 12},
         {1, 2, 3, 4, 5, 6}},
        {"F3DEX quad",
         &GBI_F3DEX::setup,
         f3dexLoad,
         {0xB5000000u, 2u << 25 | 3 << 17 | 4 << 9 | 5 << 1},
         {2, 3, 4, 2, 4, 5}},
        // Up to four triangles: low and high nibble of each byte of w1,
        // the third index from the nibbles of w0; a zero byte below the
        // highest still draws (0, 0, n).
        {"F3DGOLDEN triX", &GBI_F3DGOLDEN::setup, f3dLoad, {0xB1000054u, 0x00000301u}, {1, 0, 4, 3, 0, 5}},
        {"F3DGOLDEN triX zero byte",
         &GBI_F3DGOLDEN::setup,
         f3dLoad,
         {0xB1000321u, 0x00010002u},
         {2, 0, 1, 0, 0, 2, 1, 0, 3}},
        // F3DWAVE stores indices times 5.
        {"F3DWAVE tri1",
         &GBI_F3DWAVE::setup,
         {0x04000000u | 8 << 9, vertexAddress},
         {0xBF000000u, 5 << 16 | 10 << 8 | 15},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        MicrocodeHarness h(c.setup);
        loadVertices(h, c.load, 8);
        writeList(h, listAddress, {c.triangles, {c.setup == &GBI_F3DEX2::setup ? 0xDF000000u : 0xB8000000u, 0}});
        h.run(listAddress);
        EXPECT_EQ(h.drawData().faceIndices, c.faces) << c.name;
    }
}

TEST(F3DDecoderTest, BranchesDoNotReturnAndCallsDo) {
    MicrocodeHarness h(&GBI_F3D::setup);
    // A calls B, B branches to C, C ends: the walk returns after A's call.
    writeList(h, listAddress, {{0x06000000u, 0x1100}, setGeometry(0x1), {0xB8000000u, 0}});
    writeList(h, 0x1100, {{0x06010000u, 0x1200}, setGeometry(0x2), {0xB8000000u, 0}});
    writeList(h, 0x1200, {setGeometry(0x4), {0xB8000000u, 0}});
    h.run(listAddress);
    EXPECT_EQ(geometryModeOf(h), 0x00800000u | 0x1 | 0x4);
    EXPECT_TRUE(h.state.returnAddressStack.empty());
}

TEST(F3DDecoderTest, HalfCommandsAndMoveWords) {
    MicrocodeHarness wave(&GBI_F3DWAVE::setup);
    writeList(wave, listAddress, {{0xB4000000u, 7}, {0xB3000000u, 8}, {0xB2000000u, 9}, {0xB8000000u, 0}});
    wave.run(listAddress);
    EXPECT_EQ(wave.state.rdpHalf1, 8u);
    EXPECT_EQ(wave.state.rdpHalf2, 9u);

    // F3D move words: light count (n + 1) × 32 + 0x80000000, a segment,
    // and fog multiplier and offset.
    MicrocodeHarness h(&GBI_F3D::setup);
    writeList(h, listAddress,
              {{0xBC000002u, 0x80000000u + 3 * 32},
               {0xBC000006u | 5 << 10, 0x4000},
               {0xBC000008u, 0x0100FF00u},
               {0xB8000000u, 0}});
    h.run(listAddress);
    EXPECT_EQ(h.rsp().lightCount, 2);
    EXPECT_EQ(h.rsp().segments[5], 0x4000u);
    EXPECT_EQ(h.rsp().fogMul, 256.0f);
    EXPECT_EQ(h.rsp().fogOffset, -256.0f);
}

TEST(F3DDecoderTest, F3DEX2MoveMemoryPlacesLightsAndLookAts) {
    MicrocodeHarness h(&GBI_F3DEX2::setup);
    h.writeLight(0x2000, 0xFF0000, 0, 0, 127);
    h.writeLight(0x2010, 0x00FF00, 0, 127, 0);
    h.writeLight(0x2020, 0, 127, 0, 0);
    writeList(h, listAddress,
              {lantern_test::f3dex2::light(0, 0x2000),
               lantern_test::f3dex2::light(6, 0x2010),
               {0xDC00000Au | (24 / 8) << 8, 0x2020},
               lantern_test::f3dex2::end()});
    h.run(listAddress);
    EXPECT_EQ(h.rsp().lights[0][0], 0xFF000000u);
    EXPECT_EQ(h.rsp().lights[6][0], 0x00FF0000u);
    // Offset 24 is the look-at Y direction.
    EXPECT_EQ(h.rsp().lookAt[1], (hlslpp::float3{1.0f, 0.0f, 0.0f}));
}
