// Running signal-processor tasks: the data memory the microcode starts
// with, the choice of microcode and the verdict on its exit code, and the
// vector unit's tables.
#include <velmor_test/audio_task.hpp>

#include <gtest/gtest.h>

#include <array>

using namespace audio_test;

namespace {

std::array<uint8_t, 4096> seen_dmem;
int32_t exit_code_to_return = 1;

// Copies the whole data memory before changing it, so seen_dmem shows what the task started with.
int32_t recording_microcode(uint8_t*, uint32_t) {
    for (uint32_t a = 0; a < 4096; ++a) {
        seen_dmem[a] = dmem_byte(a);
    }
    // The address is XORed with 3 to reach the byte that dmem_byte reads at 0xF90. It is set after
    // the copy, so only a second run can see it.
    dideve::rsp::dmem[0xF90 ^ 3] = 0x5A;
    return exit_code_to_return;
}

class RspTask : public testing::Test {
protected:
    void SetUp() override {
        exit_code_to_return = 1;
        dideve::rsp::set_callbacks({[](const OSTask* t) -> dideve::rsp::microcode_func_t* {
            return t->type == 2 ? &recording_microcode : nullptr;
        }});
        // 13 is odd, so the pattern repeats only every 256 bytes and a copy shifted by 8 shows up.
        // Byte 20 holds 261 cut to 8 bits, which is 5.
        for (uint32_t k = 0; k < 0x1000; ++k) {
            task.byte(data_segment_address + k) = static_cast<uint8_t>(k * 13 + 1);
        }
    }
    AudioTask task;
};

TEST_F(RspTask, DataMemoryHoldsDataSegmentScratchAndTaskRecord) {
    task.write_task(0x40, data_segment_address + 5);
    task.task().microcode_data_size = 16;
    ASSERT_TRUE(task.run());
    // Read from the multiple of 8 below, 3968 bytes whatever the size says.
    for (uint32_t a = 0; a < 0xF80; ++a) {
        ASSERT_EQ(seen_dmem[a], static_cast<uint8_t>(a * 13 + 1)) << a;
    }
    const auto* words = reinterpret_cast<const uint32_t*>(&task.task());
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t a = 0xFC0 + 4 * i;
        // Bytes are joined highest first. The sixteen words fill 0xFC0 to 0xFFF, the end of data
        // memory.
        const uint32_t seen =
            (seen_dmem[a] << 24) | (seen_dmem[a + 1] << 16) | (seen_dmem[a + 2] << 8) | seen_dmem[a + 3];
        EXPECT_EQ(seen, words[i]) << i;
    }
    // The microcode's scratch survives into the next task.
    ASSERT_TRUE(task.run());
    EXPECT_EQ(seen_dmem[0xF90], 0x5A);
}

TEST_F(RspTask, TaskWithoutMicrocodeFails) {
    task.write_task(0x40);
    task.task().type = 3;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(task.run());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No registered RSP ucode for 3 (returned `nullptr`)\n");
}

TEST_F(RspTask, ExitCodeOtherThanOneFails) {
    task.write_task(0x40);
    exit_code_to_return = 5;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(task.run());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "RSP ucode 2 exited unexpectedly. exit_reason: 5\n");
}

TEST(VectorUnitTables, FollowTheHardwareRules) {
    dideve::rsp::constants_init();
    // These entries are the low 16 bits of 2^26 / (512 + i): for i = 2 that is 130561, or 0x1FE01.
    // Entry 0 would be 0x20000 and holds 0xFFFF instead.
    EXPECT_EQ(dideve::rsp::rspReciprocals[0], 0xFFFF);
    EXPECT_EQ(dideve::rsp::rspReciprocals[1], 0xFF00);
    EXPECT_EQ(dideve::rsp::rspReciprocals[2], 0xFE01);
    EXPECT_EQ(dideve::rsp::rspReciprocals[511], 0x0040);
    // With x = 1 + (i / 2) / 256 in whole steps of i / 2, even entries come from 2^17 / sqrt(2x)
    // and odd ones from 2^17 / sqrt(x). Entry 2 is 92501, or 0x16955, without its top bit.
    EXPECT_EQ(dideve::rsp::rspInverseSquareRoots[0], 0x6A09);
    EXPECT_EQ(dideve::rsp::rspInverseSquareRoots[1], 0xFFFF);
    EXPECT_EQ(dideve::rsp::rspInverseSquareRoots[2], 0x6955);
    EXPECT_EQ(dideve::rsp::rspInverseSquareRoots[3], 0xFF00);
}

} // namespace
