#include <dideve/contract.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

dideve_context fresh_context() {
    dideve_context ctx{};
    dideve::set_fr_clear_position(ctx);
    return ctx;
}

} // namespace

TEST(StatusRegister, FrSwitchesOddRegistersOnly) {
    dideve_context ctx = fresh_context();
    cop0_status_write(&ctx, 0x04000000);
    EXPECT_EQ(ctx.f_odd, &ctx.f1.u32l);
    EXPECT_EQ(ctx.fr_mode_flag, 1);
    EXPECT_EQ(cop0_status_read(&ctx), 0x04000000u);
    cop0_status_write(&ctx, 0x04000000);
    EXPECT_EQ(ctx.f_odd, &ctx.f1.u32l);
    cop0_status_write(&ctx, 0);
    EXPECT_EQ(ctx.f_odd, &ctx.f0.u32h);
    EXPECT_EQ(ctx.fr_mode_flag, 0);
}

TEST(StatusRegister, ReadSignExtends) {
    dideve_context ctx = fresh_context();
    ctx.status_reg = 0x80000000u;
    EXPECT_EQ(cop0_status_read(&ctx), 0xFFFFFFFF80000000ull);
}

TEST(StatusRegisterDeathTest, OtherBitsEndTheProcess) {
    dideve_context ctx = fresh_context();
    EXPECT_EXIT(cop0_status_write(&ctx, 0x04000001), testing::ExitedWithCode(1),
                "");
}

TEST(TrapsDeathTest, PrintTheirLineAndExitWithOne) {
    EXPECT_EXIT(switch_error("func_80000450", 0x80000460, 0x80010000), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(do_break(0x80000470), testing::ExitedWithCode(1), "");
}

TEST(Contract, MemSizeAndStringArguments) {
    std::vector<uint8_t> ram(64);
    dideve_context ctx = fresh_context();
    osGetMemSize_dideve(ram.data(), &ctx);
    EXPECT_EQ(ctx.r2, 0x800000u);

    const char text[] = "quarn";
    for (uint32_t i = 0; i < sizeof(text); ++i) {
        dideve::memory::byte(ram.data(), 0x80000010 + i) = static_cast<uint8_t>(text[i]);
    }
    ctx.r5 = dideve::sign_extend(0x80000010);
    EXPECT_EQ(dideve::_arg_string<1>(ram.data(), &ctx), "quarn");
}
