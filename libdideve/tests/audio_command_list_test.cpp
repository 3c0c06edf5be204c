// How the audio microcode walks its command list: chunked fetching, the
// dispatch through the data segment's table, commands without effect and
// the end of a run on an unknown handler.
#include <velmor_test/audio_task.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace audio_test;

namespace {

// A volume command whose value ends up in data memory at 0xFE0, where the tests look to see which
// command ran last.
Command left_target(uint16_t value) { return command(op_set_volume, value, 0); }

class AudioCommandList : public testing::Test {
protected:
    void SetUp() override {
        // The fixed seed gives every test the same data segment. Tests that patch the dispatch
        // table do so after this.
        std::mt19937 random(7);
        task.write_data_segment(Constants{}, random);
    }
    AudioTask task;
};

// The list is 41 commands of 8 bytes, 328 in all: a first chunk of 320 bytes and a second of 8.
TEST_F(AudioCommandList, ListsBeyondOneChunkAreFetchedAgainIntoTheCommandBuffer) {
    std::vector<Command> commands;
    for (uint16_t k = 0; k < 40; ++k) {
        commands.push_back(left_target(k));
    }
    // The 6 above the value sends it to 0xFF0 instead, so 0xFE0 still shows 39 from the last
    // command of the first chunk.
    commands.push_back(command(op_set_volume, (6u << 16) | 0xBEEF, 0x12345678));
    task.write_list(commands);
    ASSERT_TRUE(task.run());
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0xFF0)), 0xBEEF);
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0xFE0)), 39);
    // The 41st command sits at the start of the buffer; the second chunk
    // was 8 bytes, so the first chunk's second command is still behind it.
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0x2B2)), 0xBEEF);
    // The buffer starts at 0x2B0, so this is the value of its second command, k = 1.
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0x2BA)), 1);
}

// The opcode's top bit is set by hand; the command must still reach the volume handler.
TEST_F(AudioCommandList, OpcodesFrom128DispatchLikeTheLowerHalf) {
    task.write_list({{((0x80u | op_set_volume) << 24) | 0x4321, 0}});
    ASSERT_TRUE(task.run());
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0xFE0)), 0x4321);
}

TEST_F(AudioCommandList, ConsoleAddressesAreCutTo24BitsAndRoundedDownTo8) {
    for (uint32_t k = 0; k < 16; ++k) {
        task.byte(0x80300000 + k) = static_cast<uint8_t>(0xA0 + k);
    }
    // 0xFF300005 is cut to 0x300005 and rounded down to 0x300000, the bytes filled above;
    // 0x00400007 likewise becomes 0x400000. Buffer offset 0 is data memory 0x4F0.
    task.write_list({command(op_load_buffer, (16u << 12) | 0x000, 0xFF300005),
                     command(op_save_buffer, (16u << 12) | 0x000, 0x00400007)});
    ASSERT_TRUE(task.run());
    for (uint32_t k = 0; k < 16; ++k) {
        EXPECT_EQ(dmem_byte(0x4F0 + k), 0xA0 + k);
        EXPECT_EQ(task.byte(0x80400000 + k), 0xA0 + k);
    }
}

TEST_F(AudioCommandList, PartialLastCommandRunsWithWhatFollowsInTheBuffer) {
    task.write_list({left_target(1), left_target(0x2222)});
    // Twelve bytes are one and a half commands. The second one's first word, with its opcode and
    // value, is still inside, so it takes effect.
    task.write_task(12);
    ASSERT_TRUE(task.run());
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0xFE0)), 0x2222);
}

// The first run leaves a command in the buffer that would write 0x1111 if it ran again. The task
// header also covers 0xFE0, with stack_buffer there, so its upper half 0x5566 shows that no
// command followed.
TEST_F(AudioCommandList, EmptyListRunsNoLeftoverCommand) {
    task.write_list({left_target(0x1111)});
    ASSERT_TRUE(task.run());
    task.write_task(0);
    task.task().stack_buffer = 0x55667788;
    ASSERT_TRUE(task.run());
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0xFE0)), 0x5566);
}

TEST_F(AudioCommandList, MisalignedMixWritesOnlyToTheEndOfEachLine) {
    for (uint32_t k = 0; k < 0x400; ++k) {
        task.byte(0x80300000 + k) = static_cast<uint8_t>(k * 7);
    }
    // The mix reads from 0x6F0, which is on a line, and adds into 0x4F8, which is 8 bytes off one.
    task.write_list({command(op_load_buffer, (0x400u << 12), 0x80300000), command(op_mix, 0x4000, (0x200u << 16) | 8)});
    ASSERT_TRUE(task.run());
    // Reads the console RAM copy, as the mix has already changed the one in data memory.
    const auto initial = [&](uint32_t offset) { return task.read_half(0x80300000 + offset); };
    // Block 0 starts at 0x4F8: only its first four lanes reach the line end.
    for (uint32_t lane = 0; lane < 4; ++lane) {
        const int64_t out = initial(8 + 2 * lane);
        const int64_t in = initial(0x200 + 2 * lane);
        // The old output is scaled by almost 1 and the input by one half, then rounded and
        // clamped: 1000 and 200 give 1100.
        const int64_t expected =
            std::clamp<int64_t>((out * 0x7FFF * 2 + 0x8000 + in * 0x4000 * 2) >> 16, -32768, 32767);
        EXPECT_EQ(dmem_half(0x4F8 + 2 * lane), expected) << lane;
    }
    // The next block starts at 0x508, so no block writes 0x500 to 0x507 and the loaded bytes must
    // still be there.
    for (uint32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(dmem_byte(0x500 + k), static_cast<uint8_t>((0x10 + k) * 7)) << k;
    }
}

TEST_F(AudioCommandList, PoleFilterAndUnusedOpcodesPassWithoutEffectReportedOnce) {
    task.write_list({command(op_pole_filter, 0x120000, 0x80310000), command(0, 0, 0), command(7, 0, 0),
                     command(8, 0, 0), left_target(0x3333)});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(task.run());
    // Both runs meet the same command, so a single line in the output shows that the report is not
    // repeated in a later run.
    ASSERT_TRUE(task.run());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0xFE0)), 0x3333);
    const std::string line = "Audio command 14 has no effect";
    const size_t first = output.find(line);
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(line, first + 1), std::string::npos) << output;
}

TEST_F(AudioCommandList, CommandEndTargetIsACommandWithoutEffect) {
    // Table entries are halfwords indexed by opcode. The clear command now leads to this target
    // instead of its handler.
    task.write_half(data_segment_address + 2 * op_clear, 0x17D4);
    task.write_list({command(op_clear, 0, 0x170), left_target(0x0707)});
    // Marks the first byte that a working clear would have zeroed.
    task.byte(data_segment_address + 0x4F0) = 0x99;
    ASSERT_TRUE(task.run());
    EXPECT_EQ(dmem_byte(0x4F0), 0x99);
    EXPECT_EQ(static_cast<uint16_t>(dmem_half(0xFE0)), 0x0707);
}

TEST_F(AudioCommandList, UnknownHandlerEndsTheRunWithExitCode3) {
    for (uint16_t entry : {uint16_t{0x0000}, uint16_t{0x10B8}}) {
        task.write_half(data_segment_address + 2 * op_clear, entry);
        task.write_list({command(op_clear, 0, 0x170), left_target(0x0909)});
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(task.run());
        const std::string output = testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        char expected[128];
        // The handler address is printed with 0x1000 set: entry 0x0000 shows as 0x1000, and 0x10B8
        // already has that bit. The text stops before the source position, which is therefore not
        // checked.
        std::snprintf(
            expected, sizeof expected,
            "Unhandled jump target 0x%04X in microcode n_aspMain, coming from [build/rsp/n_aspMain:", 0x1000 | entry);
        EXPECT_NE(output.find(expected), std::string::npos) << output;
        EXPECT_NE(output.find("\nRegister dump: r0  = 00000000 r1  = "), std::string::npos) << output;
        EXPECT_NE(errors.find("RSP ucode 2 exited unexpectedly. exit_reason: 3\n"), std::string::npos) << errors;
        // The command after the unknown one must not have run.
        EXPECT_NE(static_cast<uint16_t>(dmem_half(0xFE0)), 0x0909);
    }
}

} // namespace
