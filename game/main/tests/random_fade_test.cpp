// Random numbers and the fade state on crafted RAM.
#include "main_console.hpp"

#include <boot/console_libraries.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

namespace {

using namespace main_test;
using dideve::memory::single;
using dideve::memory::word;

// gtest builds the fixture, and with it the console, anew for each test, so a seed or fade state
// set in one does not carry into the other.
class RandomAndFade : public testing::Test {
protected:
    uint8_t* rdram() { return console.rdram(); }

    // In the MIPS calling convention a float passed first in f12 still uses up a0's slot. The 0
    // fills that slot, so frames lands in a1 and done in a2.
    void fade_to(float target, uint32_t frames, uint32_t done) {
        dideve_context ctx = velmor_test::make_call_context({0, frames, done});
        ctx.f12.fl = target;
        func_8027BAB8(rdram(), &ctx);
    }

    MainConsole console{};
};

TEST_F(RandomAndFade, RandModDrawsOncePerNonZeroBoundAndStaysBelowIt) {
    // The draws after a seed, as the C library's generator gives them.
    console.call(srand_dideve, {12345});
    const uint32_t first = console.call(rand_dideve);
    // This draw is dropped because the bound of 1 below uses it up, which leaves the third for the
    // last bound of 1000.
    console.call(rand_dideve);
    const uint32_t third = console.call(rand_dideve);

    console.call(srand_dideve, {12345});
    EXPECT_EQ(console.call(rand_mod, {0}), 0u);
    EXPECT_EQ(console.call(rand_mod, {1000}), first % 1000) << "a bound of 0 draws nothing";
    EXPECT_EQ(console.call(rand_mod, {1}), 0u);
    EXPECT_EQ(console.call(rand_mod, {1000}), third % 1000) << "a bound of 1 still draws";
    for (int i = 0; i < 200; ++i) {
        EXPECT_LT(console.call(rand_mod, {0xFFFFFFFD}), 3u) << "-3 gives 0, 1 or 2";
        EXPECT_LT(console.call(rand_mod, {7}), 7u);
    }
}

TEST_F(RandomAndFade, FadesKeepTheirStateAndAFadeToTheSameTargetChangesNothing) {
    single(rdram(), main_segment::fade_level) = 0.25f;
    fade_to(1.0f, 30, 0x80261000);
    EXPECT_EQ(single(rdram(), main_segment::fade_target), 1.0f);
    // The step is the distance left divided by the frames: (1.0 - 0.25) / 30 = 0.025 a frame.
    EXPECT_EQ(single(rdram(), main_segment::fade_step), 0.75f / 30.0f);
    EXPECT_EQ(word(rdram(), main_segment::fade_frames), 30u);
    EXPECT_EQ(word(rdram(), main_segment::fade_done), 0x80261000u);
    fade_to(1.0f, 5, 0);
    EXPECT_EQ(word(rdram(), main_segment::fade_frames), 30u);
    EXPECT_EQ(word(rdram(), main_segment::fade_done), 0x80261000u) << "not even the done function changes";
    // The target is 1.0 already, so this call answers 1 and leaves the 30 frames as they are.
    EXPECT_EQ(console.call(func_8027BB48), 1u);
    EXPECT_EQ(word(rdram(), main_segment::fade_frames), 30u);

    EXPECT_EQ(console.call(fade_set_a8000228), 1u);
    EXPECT_EQ(single(rdram(), main_segment::fade_target), 0.0f);
    // Nothing in this test advances the level, so it is still 0.25 and reaching 0.0 in one frame
    // takes -0.25.
    EXPECT_EQ(single(rdram(), main_segment::fade_step), -0.25f);
    EXPECT_EQ(word(rdram(), main_segment::fade_frames), 1u);
    EXPECT_EQ(word(rdram(), main_segment::fade_done), 0u);
    single(rdram(), main_segment::fade_target) = -0.0f;
    // The 9 is a marker: a newly started fade would overwrite it with 1.
    word(rdram(), main_segment::fade_frames) = 9;
    console.call(fade_set_a8000228);
    EXPECT_EQ(word(rdram(), main_segment::fade_frames), 9u) << "-0.0 is black already";

    EXPECT_EQ(console.call(func_8027BB48), 1u);
    EXPECT_EQ(single(rdram(), main_segment::fade_step), 0.75f);
    EXPECT_EQ(single(rdram(), main_segment::fade_target), 1.0f);
}

} // namespace
