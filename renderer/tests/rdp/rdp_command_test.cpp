#include "renderer_harness.hpp"

#include <lantern/gbi/lantern_gbi_rdp.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

int32_t fixed1616(float value) { return int32_t(std::lround(value * 65536.0f)); }

// Puts one channel (0-3 from the top of a word) of a shade or texture block:
// integer halves in words 0, 1, 4 and fraction halves in words 2, 3, 6 for
// the start value, the x-derivative and the edge derivative.
void putChannel(DisplayList* block, int c, float start, float dx, float de) {
    const auto put = [c](DisplayList& row, uint32_t half) {
        uint32_t& word = c < 2 ? row.w0 : row.w1;
        const int shift = (c & 1) ? 0 : 16;
        word = (word & ~(0xFFFFu << shift)) | (half & 0xFFFF) << shift;
    };
    const int32_t values[3] = {fixed1616(start), fixed1616(dx), fixed1616(de)};
    const int integerRows[3] = {0, 1, 4};
    const int fractionRows[3] = {2, 3, 6};
    for (int i = 0; i < 3; i++) {
        put(block[integerRows[i]], uint32_t(values[i]) >> 16);
        put(block[fractionRows[i]], uint32_t(values[i]) & 0xFFFF);
    }
}

struct Triangle {
    uint8_t id = 0x08;
    uint8_t tile = 0;
    uint8_t levels = 0;
    int16_t yh = 0, ym = 0, yl = 0; // quarter pixels
    float xl = 0, xh = 0, xm = 0, dxhdy = 0;
};

// A raw triangle command: the edge block, then the shade, texture and depth
// blocks its id asks for (left zero for the caller to fill).
std::vector<DisplayList> triangleCommand(const Triangle& t) {
    const uint32_t length = 4 + ((t.id & 4) ? 8 : 0) + ((t.id & 2) ? 8 : 0) + ((t.id & 1) ? 2 : 0);
    std::vector<DisplayList> words(length);
    words[0].w0 = uint32_t(t.id) << 24 | uint32_t(t.levels) << 19 | uint32_t(t.tile) << 16 | uint16_t(t.yl);
    words[0].w1 = uint32_t(uint16_t(t.ym)) << 16 | uint16_t(t.yh);
    words[1].w0 = uint32_t(fixed1616(t.xl));
    words[2].w0 = uint32_t(fixed1616(t.xh));
    words[2].w1 = uint32_t(fixed1616(t.dxhdy));
    words[3].w0 = uint32_t(fixed1616(t.xm));
    return words;
}

class RDPCommandTest : public ::testing::Test {
protected:
    void write(uint32_t address, const std::vector<DisplayList>& commands) {
        for (const DisplayList& c : commands) {
            h.writeCommands(address, {c});
            address += 8;
        }
    }

    void runRaw(uint32_t start, uint32_t end) { h.interpreter.processRDPLists(start, h.at(start), h.at(end)); }

    // The edge values of the reference triangle: YH 2.5, YM 5, YL 10 pixels,
    // the major edge through x = 100 at y = 2 with slope 0.5, XL = 120.25.
    // So f = 2, B = 99, and the vertices lie at (100.25, 2.5), (104, 10)
    // and (120.25, 5); d = (0.5, 8, 3) and dx2 = 120.25 - 101.5 = 18.75.
    static Triangle reference(uint8_t id) {
        Triangle t;
        t.id = id;
        t.tile = 3;
        t.levels = 1;
        t.yh = 10;
        t.ym = 20;
        t.yl = 40;
        t.xh = 100.0f;
        t.dxhdy = 0.5f;
        t.xl = 120.25f;
        t.xm = 110.0f;
        return t;
    }

    RendererHarness h;
};

} // namespace

TEST_F(RDPCommandTest, RawTrianglesDecodeToTheirEdgeValues) {
    std::vector<DisplayList> tri = triangleCommand(reference(0x0F));
    DisplayList* shade = &tri[4];
    putChannel(shade, 0, 100.0f, 1.0f, 2.0f); // red
    putChannel(shade, 3, 255.0f, 0.0f, 0.0f); // alpha
    DisplayList* texture = &tri[12];
    putChannel(texture, 0, 32.0f, 16.0f, 0.0f); // s
    putChannel(texture, 1, 64.0f, 0.0f, 8.0f);  // t
    DisplayList* depth = &tri[20];
    depth[0] = {0x40000000u, 0}; // Z = 0.5, DzDx = 0
    depth[1] = {0x02000000u, 0}; // DzDe = 1/64
    write(0x1000, tri);
    runRaw(0x1000, 0x1000 + 22 * 8);

    const DrawData& data = h.drawData();
    const std::vector<float> positions = {100.25f, 2.5f, 0.5078125f, 1.0f, 104.0f,    10.0f,
                                          0.625f,  1.0f, 120.25f,    5.0f, 0.546875f, 1.0f};
    EXPECT_EQ(data.triPosFloats, positions);
    const std::vector<float> colors = {101.0f / 255, 0, 0, 1, 116.0f / 255, 0, 0, 1, 124.75f / 255, 0, 0, 1};
    ASSERT_EQ(data.triColorFloats.size(), colors.size());
    for (size_t i = 0; i < colors.size(); i++) {
        EXPECT_FLOAT_EQ(data.triColorFloats[i], colors[i]) << i;
    }
    // Without perspective, s and t are divided by 16: t grows along the edge.
    const std::vector<float> texcoords = {
        2.0f, (64.0f + 4.0f) / 16, 2.0f, (64.0f + 64.0f) / 16, (32.0f + 300.0f) / 16, (64.0f + 24.0f) / 16};
    EXPECT_EQ(data.triTcFloats, texcoords);
    EXPECT_EQ(h.state.drawCall.triangleCount, 1u);
    EXPECT_EQ(h.state.drawCall.textureTile, 3);
    EXPECT_EQ(h.state.drawCall.textureLevels, 2);
    EXPECT_TRUE(h.workload().currentFramebufferPair().inProjection(0, Projection::Type::Triangle));
}

TEST_F(RDPCommandTest, PerspectiveDividesByW) {
    h.rdp().setOtherMode(1u << 19, 0);
    std::vector<DisplayList> tri = triangleCommand(reference(0x0A));
    putChannel(&tri[4], 0, 32.0f, 0.0f, 0.0f);
    putChannel(&tri[4], 1, 64.0f, 0.0f, 0.0f);
    putChannel(&tri[4], 2, 2.0f, 0.0f, 0.0f); // w
    write(0x1000, tri);
    runRaw(0x1000, 0x1000 + 12 * 8);
    const DrawData& data = h.drawData();
    ASSERT_EQ(data.triPosFloats.size(), 12u);
    EXPECT_EQ(data.triPosFloats[3], 65536000.0f / 2.0f);
    EXPECT_EQ(data.triTcFloats[0], 32.0f / 2.0f * 1024.0f);
    EXPECT_EQ(data.triTcFloats[1], 64.0f / 2.0f * 1024.0f);
    // A plain triangle has no colours and its third vertex lies at XL.
    EXPECT_EQ(data.triColorFloats, std::vector<float>(12, 0.0f));
    EXPECT_EQ(data.triPosFloats[8], 120.25f);
}

TEST_F(RDPCommandTest, ASplitCommandIsCarriedToTheNextList) {
    std::vector<DisplayList> tri = triangleCommand(reference(0x0F));
    write(0x1000, {{0x2F000000u | (1u << 19), 0}}); // set other mode: perspective on
    write(0x1008, tri);

    // The first list ends ten words into the 22-word triangle, the second
    // adds four more, the third completes it.
    runRaw(0x1000, 0x1008 + 10 * 8);
    EXPECT_EQ(h.rdp().pendingCommandBytes, 80u);
    EXPECT_EQ(h.rdp().pendingCommandMissing, 96u);
    EXPECT_EQ(h.rdp().otherMode.H, 1u << 19);
    runRaw(0x1008 + 10 * 8, 0x1008 + 14 * 8);
    EXPECT_EQ(h.rdp().pendingCommandBytes, 112u);
    EXPECT_EQ(h.rdp().pendingCommandMissing, 64u);
    EXPECT_TRUE(h.drawData().triPosFloats.empty());

    write(0x1008 + 22 * 8, {{0x37000000u, 0x12345678u}}); // set fill colour after it
    runRaw(0x1008 + 14 * 8, 0x1008 + 23 * 8);
    EXPECT_EQ(h.rdp().pendingCommandMissing, 0u);
    EXPECT_EQ(h.rdp().pendingCommandBytes, 0u);
    EXPECT_EQ(h.drawData().triPosFloats.size(), 12u);
    EXPECT_EQ(h.drawData().triPosFloats[4], 104.0f);
    EXPECT_EQ(h.state.drawCall.triangleCount, 1u);
    EXPECT_EQ(h.rdp().fillColorStack[0], 0x12345678u);
}

TEST_F(RDPCommandTest, TextureRectanglesInBothModes) {
    // Raw: one 128-bit command; s, t in the first word of the second half.
    const uint32_t rect0 = 0x24000000u | (40u << 12) | 40u; // lower right (10, 10)
    write(0x1000, {{rect0, 0}, {(32u << 21) | (64u << 5), 0x04000400u}, {0x37000000u, 7u}});
    runRaw(0x1000, 0x1018);
    const DrawData& data = h.drawData();
    ASSERT_EQ(data.triTcFloats.size(), 12u);
    EXPECT_EQ(data.triTcFloats[0], 32.0f);
    EXPECT_EQ(data.triTcFloats[1], 64.0f);
    EXPECT_EQ(h.rdp().fillColorStack[0], 7u);

    // Display list: the two half commands that follow are consumed, whatever
    // their opcodes.
    GBI hle;
    GBI_RDP::setup(&hle, true);
    h.interpreter.currentGBI = &hle;
    write(0x2000, {{0xE4000000u | (40u << 12) | 40u, 0},
                   {0xF7000000u, 0x01000200u},
                   {0xF7000000u, 0x04000400u},
                   {0xFB000000u, 0xFF000000u},
                   {0xE9000000u, 0}});
    h.interpreter.processDisplayLists(0x2000, h.at(0x2000));
    EXPECT_EQ(h.rdp().fillColorStack[0], 7u);
    EXPECT_EQ(h.rdp().envColorStack[0], (hlslpp::float4{1, 0, 0, 0}));
    EXPECT_EQ(data.triTcFloats[12], float(0x0100) / 32.0f);
    EXPECT_EQ(data.triTcFloats[13], float(0x0200) / 32.0f);
    // The full sync raises the display processor's interrupt.
    EXPECT_EQ(h.miInterrupts, 0x20u);
}

TEST_F(RDPCommandTest, SlotsOfBothModes) {
    GBI raw, hle;
    GBI_RDP::setup(&raw, false);
    GBI_RDP::setup(&hle, true);
    EXPECT_EQ(raw.functions[0x36], &GBI_RDP::fillRect);
    EXPECT_EQ(hle.functions[0xF6], &GBI_RDP::fillRect);
    EXPECT_EQ(raw.functions[0x24], &GBI_RDP::texrectLLE);
    EXPECT_EQ(hle.functions[0xE4], &GBI_RDP::texrect);
    EXPECT_EQ(raw.functions[0x00], &GBI_RDP::noOp);
    EXPECT_EQ(hle.functions[0x00], &GBI_RDP::noOp);
    for (uint32_t id = 0x08; id <= 0x0F; id++) {
        EXPECT_EQ(raw.functions[id], &GBI_RDP::tri);
        EXPECT_EQ(hle.functions[0xC0 | id], nullptr);
    }
    EXPECT_EQ(hle.functions[0xF1], nullptr);

    RDP& rdp = h.rdp();
    const uint8_t lengths[8] = {4, 6, 12, 14, 12, 14, 20, 22};
    for (uint32_t id = 0; id < 8; id++) {
        EXPECT_EQ(rdp.commandWordCounts[8 + id], lengths[id]);
    }
    EXPECT_EQ(rdp.commandWordCounts[0x24], 2);
    EXPECT_EQ(rdp.commandWordCounts[0x36], 1);
}

TEST_F(RDPCommandTest, FieldsReachTheRDPState) {
    GBI hle;
    GBI_RDP::setup(&hle, true);
    h.interpreter.currentGBI = &hle;
    write(0x1000, {
                      {0xFC123456u, 0x789ABCDEu}, // combine
                      {0xFA000A40u, 0x11223344u}, // prim colour: min level 10, LOD 0x40
                      {0xED000000u | (8u << 12) | 16u, (1u << 24) | (1280u << 12) | 960u}, // scissor
                      {0xEC000000u | (0x1FFu << 13) | (3u << 4) | 0x5u, (0x1Fu << 27) | (4u << 18) | (5u << 9) | 6u},
                      {0xEE000000u, 0x80020003u},        // prim depth
                      {0xFD100000u | 319u, 0x00100000u}, // texture image: 16-bit, 320 wide
                      {0xDF000000u, 0},
                  });
    h.interpreter.processDisplayLists(0x1000, h.at(0x1000));
    RDP& rdp = h.rdp();
    EXPECT_EQ(rdp.combineStack[0], (interop::ColorCombiner{0xFC123456u, 0x789ABCDEu}));
    EXPECT_EQ(rdp.primColorStack[0], (hlslpp::float4{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f}));
    EXPECT_EQ(rdp.primLODStack[0], (hlslpp::float2{0x40 / 256.0f, 10 / 32.0f}));
    EXPECT_EQ(rdp.scissorRectStack[0], FixedRect(8, 16, 1280, 960));
    EXPECT_EQ(rdp.scissorModeStack[0], 1);
    const int32_t convert[6] = {0x1FF, 3, (5 << 5) | 0x1F, 4, 5, 6};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(rdp.convert[i], convert[i]) << i;
    }
    EXPECT_EQ(rdp.primDepthStack[0].x, float(0x0002) * (1.0f / 32767.0f));
    EXPECT_EQ(rdp.primDepthStack[0].y, float(0x0003) * (1.0f / 65535.0f));
    EXPECT_EQ(rdp.texture, (LoadTexture{0x00100000u, 0, 2, 320}));
}
