// The extended command set: switching it on, its multi-word commands and
// the control operations of the signed no-op.
#include "gbi_commands.hpp"
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using namespace lantern_test::f3dex2;
using lantern_test::MicrocodeHarness;

namespace {

constexpr uint32_t listAddress = 0x1000;
constexpr uint32_t opcode = 0x64;

DisplayList switchOn() { return {0xE0525464u, 0x10000000u | opcode}; }
DisplayList hook(uint32_t mode, uint32_t value) { return {0xE0525464u, mode << 28 | value}; }
DisplayList extended(uint32_t number, uint32_t w1 = 0) { return {opcode << 24 | number, w1}; }
// A word that sets a geometry-mode bit if it were ever run as a command.
DisplayList marker(uint32_t bit) { return geometryMode(~0u, bit); }

class ExtendedGBITest : public ::testing::Test {
protected:
    void run(const std::vector<DisplayList>& list) {
        uint32_t address = listAddress;
        for (const DisplayList& command : list) {
            h.writeCommands(address, {command});
            address += 8;
        }
        h.run(listAddress);
    }

    uint32_t geometry() { return h.rsp().geometryModeStack[h.rsp().geometryModeStackSize - 1]; }

    MicrocodeHarness h{&GBI_F3DEX2::setup};
};

} // namespace

TEST_F(ExtendedGBITest, TheSignedNoOpSwitchesTheSetOn) {
    run({switchOn(), extended(5, 0), {0x00100020u, 0x01400100u}, extended(52), end()});
    EXPECT_EQ(h.interpreter.extendedOpcode, opcode);
    // Scissor (16, 32)-(320, 256) in quarter pixels with no origins.
    const FixedRect& scissor = h.rdp().scissorRectStack[0];
    EXPECT_EQ(scissor, FixedRect(16, 32, 320, 256));

    run({hook(2, 0), end()});
    EXPECT_EQ(h.interpreter.extendedOpcode, 0u);
}

TEST_F(ExtendedGBITest, MultiWordCommandsConsumeTheirWords) {
    // Texture rectangle: three words; scissor: two; pop: one. A consumed
    // word never runs as a command.
    h.rdp().setColorImage(0, 2, 320, 0x100000);
    run({switchOn(), extended(2, 0), marker(0x1), marker(0x2), marker(0x4), extended(5, 0), marker(0x8), marker(0x10),
         extended(22), marker(0x20), end()});
    EXPECT_EQ(geometry(), 0x00800000u | 0x4 | 0x10 | 0x20);
}

TEST_F(ExtendedGBITest, CallsJumpsAndTheDetectionMarker) {
    // Mode 3 calls: the end of the called list returns after the hook.
    h.writeCommands(0x2000, {marker(0x1), end()});
    h.writeCommands(0x3000, {marker(0x4), end()});
    run({hook(3, 0x2000), marker(0x2), hook(4, 0x3000), marker(0x8), end()});
    EXPECT_EQ(geometry(), 0x00800000u | 0x1 | 0x2 | 0x4);

    // Mode 0 marks console memory whether the set is on or not; outside
    // console memory it writes nothing.
    run({hook(0, 0x5000), hook(0, 0x0FFFFFF8u), end()});
    EXPECT_EQ(h.ram.read_word(0x80005000u), 1u);
}

TEST_F(ExtendedGBITest, SettingsAndGroups) {
    run({switchOn(),
         extended(47, 0),
         extended(43, 0x0400),
         extended(50, 0x0010FFF0u),
         extended(9, 30),
         extended(17, 1),
         extended(12, 0x1234),
         {1u | 2u << 3 | 1u << 5 | 1u << 19, 0},
         end()});
    EXPECT_TRUE(h.rsp().NoN); // bit clear: near clipping off
    EXPECT_EQ(h.state.ditherNoiseStrength, 1.0f);
    EXPECT_EQ(h.state.texcoordWrapPoint[0], 4.0f);
    EXPECT_EQ(h.state.texcoordWrapPoint[1], -4.0f);
    EXPECT_EQ(h.state.refreshRateOverride, 30u);
    EXPECT_TRUE(h.rsp().forceBranch);
    ASSERT_EQ(h.rsp().modelViewGroupsSize, 2);
    const TransformGroup& group = h.rsp().modelViewGroups[1];
    EXPECT_EQ(group.matrixId, 0x1234u);
    EXPECT_EQ(group.position, 2u);
    EXPECT_EQ(group.rotation, 1u);
    EXPECT_EQ(group.editable, 1u);

    run({extended(13, 1), extended(47, 1), end()});
    EXPECT_EQ(h.rsp().modelViewGroupsSize, 1);
    EXPECT_FALSE(h.rsp().NoN);
    h.state.clearExtended();
    EXPECT_EQ(h.state.refreshRateOverride, 0xFFFFu);
    EXPECT_EQ(h.state.texcoordWrapPoint[0], 8092.0f);
    EXPECT_FALSE(h.rsp().forceBranch);
}

TEST_F(ExtendedGBITest, ACommandRunningOffConsoleMemoryEndsTheList) {
    h.interpreter.extendedOpcode = opcode;
    const uint32_t last = uint32_t(lantern_test::ConsoleMemory::ramSize) - 8;
    h.writeCommands(last, {extended(2, 0)});
    testing::internal::CaptureStderr();
    h.interpreter.processDisplayLists(last, h.at(last));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("outside console memory"), std::string::npos);
}
