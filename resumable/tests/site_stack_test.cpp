/*
 * Checks the stack of call sites that lets a saved call chain be resumed. site_push and site_pop
 * maintain the chain while code runs; with `resuming` set, site_entry reads the same entries from
 * the bottom up through `cursor` and returns the key of the label to go to. An entry holds just a
 * site number and a target, so the lookup tests pin which number belongs to which function, label
 * and call address.
 */
#include "test_game.hpp"

#include <resumable/site_keys.hpp>
#include <resumable/site_stack.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

struct SiteStackTest : testing::Test {
    SiteStack stack{};
};

// Copying an entry as one 64-bit value pins its layout: on a little-endian host the site is the
// low half and the target the high half.
TEST_F(SiteStackTest, PushStoresSiteAndTargetAndPopLowersDepth) {
    resumable::site_push(&stack, 12, 0x80123450u);
    resumable::site_push(&stack, 7, 0);
    ASSERT_EQ(stack.depth, 2u);
    uint64_t packed;
    std::memcpy(&packed, &stack.entries[0], sizeof(packed));
    EXPECT_EQ(packed, (uint64_t{0x80123450u} << 32) | 12u);
    EXPECT_EQ(stack.entries[1].site, 7u);
    resumable::site_pop(&stack);
    resumable::site_pop(&stack);
    EXPECT_EQ(stack.depth, 0u);
    EXPECT_EQ(stack.overflow, 0u);
}

TEST_F(SiteStackTest, SixtyFiveNestedCallsCountTheOverflowAndKeepTheFirstSixtyFour) {
    for (uint32_t call = 1; call <= 65; ++call)
        resumable::site_push(&stack, call, 0);
    // The 65th push has no slot but still raises `depth`, so 65 pops end at exactly 0; pops leave
    // `overflow` at 1.
    EXPECT_EQ(stack.depth, 65u);
    EXPECT_EQ(stack.overflow, 1u);
    for (uint32_t entry = 0; entry < 64; ++entry)
        EXPECT_EQ(stack.entries[entry].site, entry + 1);
    for (uint32_t call = 1; call <= 65; ++call)
        resumable::site_pop(&stack);
    EXPECT_EQ(stack.depth, 0u);
    EXPECT_EQ(stack.overflow, 1u);
}

TEST_F(SiteStackTest, EachHostThreadHasItsOwnStack) {
    ss_current_stack()->depth = 3;
    SiteStack* other = nullptr;
    uint32_t other_depth = 99;
    std::thread([&] {
        other = ss_current_stack();
        other_depth = other->depth;
    }).join();
    EXPECT_NE(other, ss_current_stack());
    EXPECT_EQ(other_depth, 0u);
    // The main thread's stack outlives this test, so the depth is put back.
    ss_current_stack()->depth = 0;
}

// The test game's tables: func_80100200 records "first" as 69 and "second"
// as 70, func_80100300 "step" as 71.
TEST_F(SiteStackTest, ResumeTakesTheNextEntryWhenItIsTheFunctionsOwnAndGoesToItsLabel) {
    stack = {.depth = 2, .cursor = 0, .resuming = 1, .overflow = 0, .entries = {{70, 0}, {71, 0}}};
    // Entry 0 is 70, this function's "second", so its key is returned and the cursor moves from 0
    // to 1.
    EXPECT_EQ(resumable::site_entry(&stack, nullptr, 0x80100200, func_80100200), resumable::site_name_key("second"));
    EXPECT_EQ(stack.cursor, 1u);
    stack.resuming = 0;
    EXPECT_EQ(resumable::site_entry(&stack, nullptr, 0x80100200, func_80100200), 0u);
    EXPECT_EQ(stack.cursor, 1u);
}

TEST(SiteNumbers, AreTheRegistrysForEachFunctionsLabel) {
    EXPECT_EQ(resumable::site_number_of(func_80100200, "first"), 69u);
    EXPECT_EQ(resumable::site_number_of(func_80100200, "second"), 70u);
    EXPECT_EQ(resumable::site_number_of(func_80100600, "second"), 77u);
    EXPECT_EQ(resumable::site_number_of(func_80100300, "second"), 0u);
    EXPECT_EQ(resumable::site_number<resumable::site_key(resumable::site_name_key("func_80100400"), "deeper")>(), 74u);
}

using SiteStackDeathTest = SiteStackTest;

TEST_F(SiteStackDeathTest, ResumeEndsTheProcessOnASiteOfAnotherFunction) {
    stack = {.depth = 2, .cursor = 1, .resuming = 1, .overflow = 0, .entries = {{70, 0}, {71, 0}}};
    // Entry 1 is 71, a site of func_80100300. The death happens in a child process, so `stack` is
    // unchanged below.
    EXPECT_DEATH(resumable::site_entry(&stack, nullptr, 0x80100200, func_80100200),
                 "\\[savestate\\] resume failed: function 80100200 has no call site 71\n");
    // Beyond the tables.
    stack.cursor = 0;
    stack.entries[0].site = 78;
    EXPECT_DEATH(resumable::site_entry(&stack, nullptr, 0x80100200, func_80100200), "has no call site 78\n");
}

TEST_F(SiteStackDeathTest, ResumeEndsTheProcessWhenNoEntryIsLeft) {
    stack = {.depth = 1, .cursor = 1, .resuming = 1, .overflow = 0, .entries = {{70, 0}}};
    // With the cursor at `depth` nothing is left to take, and the message names the last entry,
    // 70, or 0 when there is none.
    EXPECT_DEATH(resumable::site_entry(&stack, nullptr, 0x80100200, func_80100200),
                 "function 80100200 has no call site 70\n");
    stack.depth = 0;
    stack.cursor = 0;
    EXPECT_DEATH(resumable::site_entry(&stack, nullptr, 0x80100200, func_80100200),
                 "function 80100200 has no call site 0\n");
}

TEST(SiteLookup, FindsTheRowOfAFunctionAndCallAddressOrNothing) {
    EXPECT_EQ(quarn_ss_site(0x80100200, 0x80100224), 69u);
    // Rows without a known call address carry a synthetic one.
    EXPECT_EQ(quarn_ss_site(0x80100200, 0xC0000000u | (70u << 2)), 70u);
    EXPECT_EQ(quarn_ss_site(0x80100200, 0x80100228), 0u);
    EXPECT_EQ(quarn_ss_site(0x80100300, 0x80100224), 0u);
    EXPECT_EQ(quarn_ss_site(0, 0), 0u);
}

} // namespace
