// Mod hooks: entry hooks first-mod-first and return hooks last-mod-first,
// the hooked function's registers restored after every callback, the
// return-value exports reading the innermost running slot, and the end of
// the process for a slot past the table.
#include <dideve/mods/mod_hooks.hpp>
#include <dideve/overlays.hpp>

#include "mods/mod_order.hpp"

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dideve::mods::register_hook;

// The log shared by the callbacks, which are plain functions and cannot capture anything. An entry
// is the callback's letter followed by the r4 it saw, so "a5" means mod_a ran with 5.
std::vector<std::string> calls;

// If the registers were not restored between callbacks, mod_b would log "b99" after this one.
void mod_a(uint8_t*, dideve_context* ctx) {
    calls.push_back("a" + std::to_string(ctx->r4));
    ctx->r4 = 99; // nobody after this callback sees the change
}
void mod_b(uint8_t*, dideve_context* ctx) { calls.push_back("b" + std::to_string(ctx->r4)); }

// A missing export fails the test by name here, before the caller uses the null pointer.
dideve_func_t* base_export(const char* name) {
    dideve_func_t* function = dideve::overlays::get_base_export(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
}

// The hook table is shared by the whole process, so it is emptied before and after each test. The
// exports stay registered, so once for the suite is enough.
class ModHooks : public testing::Test {
protected:
    static void SetUpTestSuite() { dideve::mods::register_hook_exports(); }
    void SetUp() override {
        dideve::mods::reset_hooks();
        calls.clear();
    }
    void TearDown() override { dideve::mods::reset_hooks(); }
};

TEST_F(ModHooks, EntryHooksRunInModOrderAndReturnHooksInReverse) {
    dideve::mods::setup_hooks(2);
    dideve::mods::set_hook_type(1, true);
    // mod_b is registered first in both slots, against the mod order, so the order seen below must
    // come from the sort. Slot 0 keeps its default type, entry, and slot 1 was made a return hook
    // above.
    for (const std::size_t slot : {0u, 1u}) {
        register_hook(slot, 1, mod_b);
        register_hook(slot, 0, mod_a);
    }
    // Mod 0 (a) comes before mod 1 (b) in the mod order.
    dideve::mods::sort_hook_callbacks([](std::size_t mod_index) { return mod_index; });
    dideve_context ctx = velmor_test::make_call_context({5});
    dideve::mods::run_hook(nullptr, &ctx, 0);
    dideve::mods::run_hook(nullptr, &ctx, 1);
    // The first two entries come from slot 0 and the last two, reversed, from slot 1. All of them
    // show 5 although mod_a writes 99.
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b5", "b5", "a5"}));
    EXPECT_EQ(ctx.r4, 5u);
}

// A return hook reads the hooked function's return value in its own
// registers.
struct ReturnValueCase {
    // The plain register fields are what the hooked function left behind. The expected ones are
    // what the callback holds after calling the export.
    const char* export_name;
    uint64_t r2;
    uint64_t r3;
    uint64_t f0;
    uint64_t f1;
    uint64_t expected_r2;
    uint64_t expected_r3;
    uint64_t expected_f0;
    uint64_t expected_f1;
};

// Carries the case into the callback, and the variable below carries the callback's registers out.
ReturnValueCase current_case;
dideve_context seen;

// Overwrites its own registers before the call, so a result can only come from the saved ones, and
// a register the export does not write still shows its pattern.
void read_return_value(uint8_t* rdram, dideve_context* ctx) {
    ctx->r2 = ctx->r3 = 0xAAAAAAAAAAAAAAAA;
    ctx->f0.u64 = ctx->f1.u64 = 0xBBBBBBBBBBBBBBBB;
    base_export(current_case.export_name)(rdram, ctx);
    seen = *ctx;
}

TEST_F(ModHooks, ReturnValueExportsReadTheHookedFunctionsRegisters) {
    // A float result replaces only the low 32 bits of a floating point register, so the upper half
    // keeps the callback's pattern.
    const uint64_t kept = 0xBBBBBBBB00000000;
    // Narrow types are cut and extended again: 0x1FF gives 0xFF as u8 but -1 as s8. Even u32 is
    // sign-extended, as MIPS registers hold 32-bit values. A 64-bit integer has its high word in
    // r2 and its low word in r3, and the double 1.0 has 0 in f0 and 0x3FF00000 in f1.
    const ReturnValueCase cases[] = {
        {"didevehook_get_return_s16", 0xFFFFFFFFFFFF8000, 0, 0, 0, 0xFFFFFFFFFFFF8000, 0xAAAAAAAAAAAAAAAA, 0, 0},
        {"didevehook_get_return_u16", 0xFFFFFFFFFFFF8000, 0, 0, 0, 0x8000, 0xAAAAAAAAAAAAAAAA, 0, 0},
        {"didevehook_get_return_s8", 0x1FF, 0, 0, 0, 0xFFFFFFFFFFFFFFFF, 0xAAAAAAAAAAAAAAAA, 0, 0},
        {"didevehook_get_return_u8", 0x1FF, 0, 0, 0, 0xFF, 0xAAAAAAAAAAAAAAAA, 0, 0},
        {"didevehook_get_return_s32", 0x1234567880000000, 0, 0, 0, 0xFFFFFFFF80000000, 0xAAAAAAAAAAAAAAAA, 0, 0},
        {"didevehook_get_return_u32", 0x80000001, 0, 0, 0, 0xFFFFFFFF80000001, 0xAAAAAAAAAAAAAAAA, 0, 0},
        {"didevehook_get_return_ptr", 0xFFFFFFFF80123456, 0, 0, 0, 0xFFFFFFFF80123456, 0xAAAAAAAAAAAAAAAA, 0, 0},
        {"didevehook_get_return_s64", 0x80000000, 0x7FFFFFFF, 0, 0, 0xFFFFFFFF80000000, 0x7FFFFFFF, 0, 0},
        {"didevehook_get_return_u64", 0x12345678, 0x87654321, 0, 0, 0x12345678, 0xFFFFFFFF87654321, 0, 0},
        {"didevehook_get_return_float", 0, 0, 0x111111113F800000, 0, 0xAAAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAA,
         kept | 0x3F800000, 0xBBBBBBBBBBBBBBBB},
        {"didevehook_get_return_double", 0, 0, 0x2222222200000000, 0x333333333FF00000, 0xAAAAAAAAAAAAAAAA,
         0xAAAAAAAAAAAAAAAA, kept, kept | 0x3FF00000},
    };
    dideve::mods::setup_hooks(1);
    dideve::mods::set_hook_type(0, true);
    register_hook(0, 0, read_return_value);
    for (const ReturnValueCase& c : cases) {
        current_case = c;
        dideve_context ctx = velmor_test::make_context();
        ctx.r2 = c.r2;
        ctx.r3 = c.r3;
        ctx.f0.u64 = c.f0;
        ctx.f1.u64 = c.f1;
        dideve::mods::run_hook(nullptr, &ctx, 0);
        EXPECT_EQ(seen.r2, c.expected_r2) << c.export_name;
        EXPECT_EQ(seen.r3, c.expected_r3) << c.export_name;
        // Rows for integer exports leave both expected values at zero, which here means that the
        // floating point registers are not checked.
        if (c.expected_f0 != 0 || c.expected_f1 != 0) {
            EXPECT_EQ(seen.f0.u64, c.expected_f0) << c.export_name;
            EXPECT_EQ(seen.f1.u64, c.expected_f1) << c.export_name;
        }
        EXPECT_EQ(ctx.r2, c.r2) << c.export_name << ": the hooked function keeps its registers";
    }
}

// While an inner slot runs, the exports read the inner function's
// registers; after it they read the outer ones again.
std::vector<uint64_t> values_read;
void read_value(uint8_t* rdram, dideve_context* ctx) {
    base_export("didevehook_get_return_s32")(rdram, ctx);
    values_read.push_back(ctx->r2);
}
// Reads before, runs slot 1 with registers of its own, and reads again. The outer value is 10 and
// the inner one 20, so a slot that did not give way on return would make the last read 20.
void run_inner_slot(uint8_t* rdram, dideve_context* ctx) {
    read_value(rdram, ctx);
    dideve_context inner = velmor_test::make_context();
    inner.r2 = 20;
    dideve::mods::run_hook(rdram, &inner, 1);
    read_value(rdram, ctx);
}

TEST_F(ModHooks, TheExportsReadTheInnermostRunningSlot) {
    // Neither slot is made a return hook: the exports work during any running slot.
    dideve::mods::setup_hooks(2);
    register_hook(0, 0, run_inner_slot);
    register_hook(1, 0, read_value);
    values_read.clear();
    dideve_context outer = velmor_test::make_context();
    outer.r2 = 10;
    dideve::mods::run_hook(nullptr, &outer, 0);
    EXPECT_EQ(values_read, (std::vector<uint64_t>{10, 20, 10}));
}

TEST_F(ModHooks, ASlotPastTheTableEndsTheProcess) {
    dideve::mods::setup_hooks(2);
    dideve_context ctx = velmor_test::make_context();
    // With two slots, 2 is the first index out of range. The call runs in a child process, so its
    // exit does not end the other tests.
    EXPECT_EXIT(dideve::mods::run_hook(nullptr, &ctx, 2), testing::ExitedWithCode(1),
                "Encountered an error with loaded mods: hook slot out of bounds\n.*"
                "Function run_hook, at file libdideve/src/mod_hooks:");
}

} // namespace
