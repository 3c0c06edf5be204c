#include <resumable/site_stack.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

struct SiteStackTest : testing::Test {
    SiteStack stack{};
};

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
    ss_current_stack()->depth = 0;
}

TEST_F(SiteStackTest, ResumeTakesTheNextEntryWhenItIsTheFunctionsOwn) {
    const uint32_t own[] = {5, 9};
    stack = {.depth = 2, .cursor = 0, .resuming = 1, .overflow = 0, .entries = {{9, 0}, {40, 0}}};
    EXPECT_EQ(resumable::site_entry(&stack, nullptr, 0x80001000, own), 9u);
    EXPECT_EQ(stack.cursor, 1u);
    stack.resuming = 0;
    EXPECT_EQ(resumable::site_entry(&stack, nullptr, 0x80001000, own), 0u);
    EXPECT_EQ(stack.cursor, 1u);
}

using SiteStackDeathTest = SiteStackTest;

TEST_F(SiteStackDeathTest, ResumeEndsTheProcessOnASiteOfAnotherFunction) {
    const uint32_t own[] = {5, 9};
    stack = {.depth = 2, .cursor = 1, .resuming = 1, .overflow = 0, .entries = {{9, 0}, {40, 0}}};
    EXPECT_DEATH(resumable::site_entry(&stack, nullptr, 0x80001000, own),
                 "\\[savestate\\] resume failed: function 80001000 has no call site 40\n");
}

TEST_F(SiteStackDeathTest, ResumeEndsTheProcessWhenNoEntryIsLeft) {
    const uint32_t own[] = {5, 9};
    stack = {.depth = 1, .cursor = 1, .resuming = 1, .overflow = 0, .entries = {{9, 0}}};
    EXPECT_DEATH(resumable::site_entry(&stack, nullptr, 0x80001000, own), "function 80001000 has no call site 9\n");
    stack.depth = 0;
    stack.cursor = 0;
    EXPECT_DEATH(resumable::site_entry(&stack, nullptr, 0x80001000, own), "function 80001000 has no call site 0\n");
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
