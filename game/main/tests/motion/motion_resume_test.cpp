// Save states inside the motion sequencer's waits: a script's call into
// game code waits (as a called function that sleeps would), the thread is
// frozen there (console RAM, the register file and the call-site stack kept,
// the host stack abandoned), RAM goes back, and the outermost function is
// entered again with the stack replaying. It must end as a run that was
// never interrupted.
#include "frozen_wait.hpp"
#include "motion_console.hpp"

#include <main_segment/functions.hpp>

#include <resumable/site_stack.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using namespace motion_test;
using namespace resume_test;

constexpr uint32_t plain = 10;
constexpr uint32_t other = 12;

// The waiting function's completed calls, a0-a3.
std::vector<std::array<uint32_t, 4>>& calls() {
    static std::vector<std::array<uint32_t, 4>> made;
    return made;
}

// A game function that a script calls: it waits first, then notes its
// arguments and returns 1.
void waiting_function(uint8_t* rdram, dideve_context* ctx) {
    frozen_wait(rdram, ctx);
    calls().push_back({static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5), static_cast<uint32_t>(ctx->r6),
                       static_cast<uint32_t>(ctx->r7)});
    ctx->r2 = 1;
}

class MotionResume : public testing::Test {
protected:
    void SetUp() override {
        frozen() = {};
        calls().clear();
        *ss_current_stack() = {};
        m.plant({{plain, numbered_animation(6, 3)}, {other, numbered_animation(3, 3, 2.0f)}});
    }
    void TearDown() override { *ss_current_stack() = {}; }

    // Runs `function` once uninterrupted and once frozen in each wait of
    // `freeze_points`, resumed; every resumed run must end as the first.
    void expect_resumes(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<size_t> freeze_points,
                        uint32_t expected_depth) {
        const std::vector<uint8_t> start(m.rdram(), m.rdram() + velmor_test::ConsoleRam::default_size);
        const auto restart = [&] {
            std::memcpy(m.rdram(), start.data(), start.size());
            frozen() = {};
            calls().clear();
        };

        restart();
        dideve_context ctx = call_context(arguments);
        function(m.rdram(), &ctx);
        const std::vector<uint8_t> reference(m.rdram(), m.rdram() + start.size());
        const std::vector<std::array<uint32_t, 4>> reference_calls = calls();
        ASSERT_GE(frozen().waits, freeze_points.back()) << "the run waits that often";

        for (size_t point : freeze_points) {
            SCOPED_TRACE(point);
            restart();
            frozen().freeze_at = point;
            dideve_context first = call_context(arguments);
            EXPECT_THROW(function(m.rdram(), &first), Abandoned);
            *ss_current_stack() = {};
            EXPECT_EQ(frozen().stack.depth, expected_depth);

            const dideve_context resumed = resume_frozen(m.rdram(), function);
            const SiteStack& stack = *ss_current_stack();
            EXPECT_EQ(stack.depth, 0u);
            EXPECT_EQ(stack.resuming, 0u);
            EXPECT_EQ(static_cast<uint32_t>(resumed.r29), figure_test::FigureConsole::caller_sp);
            EXPECT_EQ(calls(), reference_calls);
            EXPECT_TRUE(std::equal(reference.begin(), reference.end(), m.rdram()))
                << "console RAM as after the uninterrupted run";
        }
    }

    static dideve_context call_context(const std::vector<uint32_t>& arguments) {
        return resume_test::call_context(arguments, figure_test::FigureConsole::caller_sp);
    }

    MotionConsole m{{waiting_function}};
    const uint32_t player = player_at(0);
    const uint32_t a = channel_a(player_at(0));
    const uint32_t b = channel_b(player_at(0));
};

// A script started on channel A calls game code three times, through each
// kind of call command, between frame steps without hold, and then blends: frozen in each call, it resumes through the start, the tick, the
// command and the call.
TEST_F(MotionResume, ScriptStartedOnChannelAResumesInItsCallsIntoGameCode) {
    const uint32_t function = m.console().address_of(waiting_function);
    m.call(func_8027E11C, {player, a, 0, plain});
    Script script(scripts);
    script.op(command::advance)
        .s8(1)
        .op(command::call_until_one)
        .u32(function)
        .op(command::advance)
        .s8(1)
        .op(command::tested_call)
        .u32(function)
        .u32(7)
        .u32(8)
        .u32(9)
        .op(command::tested_call_jump_zero)
        .u32(function)
        .u32(1)
        .u32(2)
        .u32(3)
        .u32(scripts)
        .op(command::blend)
        .s8(1)
        .u16(0)
        .u16(other)
        .s8(1);
    script.plant(m.rdram());
    expect_resumes(func_8027CB0C, {player, scripts}, {1, 2, 3}, 3);
    EXPECT_EQ(m.channel_int(a, field::frame), 1) << "on the blend's frame";
    EXPECT_EQ(m.channel_word(a, field::anim_id), other);
    EXPECT_EQ(m.single(player + player_field::x), 1.0f) << "moved by the root of frame 1";
}

// Channel B's tick waits in its call while channel A stands: the per-frame
// tick resumes through its channel B call.
TEST_F(MotionResume, ChannelBOfThePerFrameTickResumesInItsCall) {
    const uint32_t function = m.console().address_of(waiting_function);
    m.call(func_8027E11C, {player, a, 0, plain});
    m.call(func_8027E11C, {player, b, 0, plain});
    m.word(a + field::seq_flags) = flag::halted;
    Script script(scripts);
    script.op(command::advance).s8(1).op(command::tested_call).u32(function).u32(4).u32(5).u32(6);
    script.op(command::advance).s8(1).op(command::halt);
    script.plant(m.rdram());
    m.word(b + field::seq_flags) = flag::b_runs;
    m.word(b + field::cursor) = scripts;
    m.word(b + field::wait) = 1;
    expect_resumes(func_8027CCA0, {player}, {1}, 3);
    EXPECT_EQ(m.channel_int(b, field::frame), 1);
    EXPECT_EQ(m.channel_word(b, field::seq_flags), flag::b_runs | flag::halted);
}

} // namespace
