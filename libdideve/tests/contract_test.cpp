/*
 * Checks the helpers that translated code calls: status register access, the traps that end the
 * process, and the reading of arguments from registers and memory. The tests that need registers
 * start from a zeroed context in the FR-clear position. The traps are run in death tests, whose
 * child process sends standard output to standard error so that the message can be matched.
 */
#include <dideve/contract.hpp>

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

namespace {

dideve_context fresh_context() {
    dideve_context ctx{};
    dideve::set_fr_clear_position(ctx);
    return ctx;
}

// The traps print on standard output; a death test reads standard error.
void standard_output_to_error() { ::dup2(STDERR_FILENO, STDOUT_FILENO); }

} // namespace

TEST(StatusRegister, FrSwitchesOddRegistersOnly) {
    dideve_context ctx = fresh_context();
    cop0_status_write(&ctx, 0x04000000);
    EXPECT_EQ(ctx.f_odd, &ctx.f1.u32l);
    EXPECT_EQ(ctx.fr_mode_flag, 1);
    EXPECT_EQ(cop0_status_read(&ctx), 0x04000000u);
    // Writing the same value again must leave the odd registers where they are, not toggle them.
    cop0_status_write(&ctx, 0x04000000);
    EXPECT_EQ(ctx.f_odd, &ctx.f1.u32l);
    cop0_status_write(&ctx, 0);
    EXPECT_EQ(ctx.f_odd, &ctx.f0.u32h);
    EXPECT_EQ(ctx.fr_mode_flag, 0);
}

TEST(StatusRegister, ReadSignExtends) {
    dideve_context ctx = fresh_context();
    // Set directly, because cop0_status_write ends the process when a bit other than FR changes.
    ctx.status_reg = 0x80000000u;
    EXPECT_EQ(cop0_status_read(&ctx), 0xFFFFFFFF80000000ull);
}

// The value changes both FR and bit 0, yet the message names only the bit that is not handled.
TEST(StatusRegisterDeathTest, OtherBitsEndTheProcess) {
    dideve_context ctx = fresh_context();
    EXPECT_EXIT(
        {
            standard_output_to_error();
            cop0_status_write(&ctx, 0x04000001);
        },
        testing::ExitedWithCode(1), "^Unhandled status register bits changed: 0x00000001\n");
}

TEST(TrapsDeathTest, PrintTheirLineAndExitWithOne) {
    EXPECT_EXIT(
        {
            standard_output_to_error();
            switch_error("func_80000450", 0x80000460, 0x80010000);
        },
        testing::ExitedWithCode(1),
        "^Switch-case out of bounds in func_80000450 at 0x80000460 for jump table at 0x80010000\n");
    EXPECT_EXIT(
        {
            standard_output_to_error();
            do_break(0x80000470);
        },
        testing::ExitedWithCode(1), "^Encountered break at original vram 0x80000470\n");
}

TEST(Contract, MemSizeAndStringArguments) {
    std::vector<uint8_t> ram(64);
    dideve_context ctx = fresh_context();
    osGetMemSize_dideve(ram.data(), &ctx);
    EXPECT_EQ(ctx.r2, 0x800000u);

    const char text[] = "quarn";
    // sizeof counts the terminating zero, so six bytes are copied. Address 0x80000000 maps to the
    // start of ram, which puts the text at offset 16.
    for (uint32_t i = 0; i < sizeof(text); ++i) {
        dideve::memory::byte(ram.data(), 0x80000010 + i) = static_cast<uint8_t>(text[i]);
    }
    ctx.r5 = dideve::sign_extend(0x80000010);
    EXPECT_EQ(dideve::_arg_string<1>(ram.data(), &ctx), "quarn");
}
