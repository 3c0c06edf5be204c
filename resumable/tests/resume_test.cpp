// A game thread frozen at a park or a blocking receive, its host thread
// abandoned, and the thread re-entered from its outermost function through
// the recorded sites must end exactly as a run that was never interrupted.
#include "fake_runtime.hpp"

#include <resumable/threads.hpp>
#include <test_game.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using dideve::sign_extend;
using dideve::memory::word;
using fake_runtime::Console;

// The regions must stay apart in console RAM: the tally, the thread record, the nest marks at
// 0x300000, and the stack growing down from 0x400000.
constexpr uint32_t tally = dideve::memory::console_base + 0x200000;
constexpr uint32_t stack_top = dideve::memory::console_base + 0x400000;
constexpr int32_t thread = static_cast<int32_t>(dideve::memory::console_base + 0x250000);

// Thrown where the runtime would destroy the thread: the host stack unwinds
// and only console RAM, the registers and the call-site stack are kept.
struct Abandoned {};

enum class Freeze { at_park, at_receive };

struct Case {
    const char* name;
    dideve_func_t* entry;
    Freeze freeze;
    // Which park or receive to freeze at, counted from 1. The second park of func_80100200 comes
    // when the count has gone 2, 3, 9, 10 and the sum is already 9.
    int occurrence;
    // The expected call-site stack, outermost call first: {69, 0}, {68, 0} is the first call in
    // func_80100200 with the park inside func_80100100 on top of it. Only the indirect call
    // carries a target here.
    std::vector<SiteEntry> recorded;
};

class ResumeTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        fresh_host_thread();
        // Step functions are reached through their console address.
        sections_.add_section(0x1000, 0x80100000, 0x700, {{0x100, func_80100100}, {0x500, func_80100500}});
        sections_.install();
        sections_.load(0x1000, 0x80100000, 0x700);
    }
    void TearDown() override {
        fresh_host_thread();
        // Drops the live record that register_thread made; its context pointer refers to a
        // register file that is gone once the test body ends.
        quarn_ss_note_destroy(thread);
    }

    // The tests stay on one real host thread, so its thread-local call-site stack is cleared by
    // hand to stand for a new thread. Resetting the hooks also drops references to a finished
    // test's locals.
    static void fresh_host_thread() {
        fake_runtime::reset();
        *ss_current_stack() = {};
    }

    static void start(Console& console, dideve_context& ctx) {
        word(console.rdram(), tally + test_game::tally_count) = 2;
        // Has to be an address inside the section loaded by SetUp: base 0x80100000 plus offset
        // 0x500 leads to func_80100500.
        word(console.rdram(), tally + test_game::tally_step_function) = 0x80100500;
        ctx = {};
        dideve::set_fr_clear_position(ctx);
        ctx.r29 = sign_extend(stack_top);
        ctx.r4 = sign_extend(tally);
        // A recognisable caller's value: func_80100100 saves r16 in its frame and reuses the
        // register, so the final comparison shows whether the restore brought it back.
        ctx.r16 = sign_extend(0x12345678);
    }

    static resumable::ThreadImage freeze(const dideve_context& ctx) {
        resumable::ThreadImage image{};
        image.id = thread;
        std::memcpy(&image.ctx, &ctx, sizeof(ctx));
        // copy_context takes the odd-register pointer relative to this address, so it must be the
        // address of the context copied from, not that of the image.
        image.ctx_addr = reinterpret_cast<uintptr_t>(&ctx);
        const SiteStack* stack = ss_current_stack();
        image.depth = stack->depth;
        image.overflow = stack->overflow;
        // The depth is stored as it is and may exceed the capacity; only the copy is limited to
        // the entries that exist.
        std::copy_n(stack->entries, std::min(stack->depth, site_stack_capacity), image.entries);
        return image;
    }

    velmor_test::SyntheticSections sections_;
};

TEST_P(ResumeTest, ResumedThreadEndsLikeAnUninterruptedOne) {
    const Case& test = GetParam();

    Console reference;
    dideve_context reference_ctx;
    start(reference, reference_ctx);
    test.entry(reference.rdram(), &reference_ctx);
    // The interrupted run records on this same stack, so anything left over would appear in front
    // of its expected entries.
    ASSERT_EQ(ss_current_stack()->depth, 0u);

    Console console;
    dideve_context ctx;
    start(console, ctx);
    std::vector<uint8_t> frozen_ram;
    resumable::ThreadImage image{};
    int seen = 0;
    // Counts the calls and, at the chosen one, saves RAM, registers and call sites before the
    // runtime call has had any effect. The exception then unwinds through the game functions, so
    // nothing after the call runs.
    auto freeze_here = [&](uint8_t*, dideve_context* at) {
        if (++seen != test.occurrence)
            return false;
        frozen_ram = console.ram;
        image = freeze(*at);
        throw Abandoned{};
    };
    if (test.freeze == Freeze::at_park)
        fake_runtime::on_stop = freeze_here;
    else
        fake_runtime::on_receive = [&](uint8_t* rdram, dideve_context* at) {
            freeze_here(rdram, at);
            // Reached only for receives that are not frozen. After the resume the hooks are reset,
            // so the default receive delivers the same 7.
            word(rdram, at->r5) = 7;
        };
    EXPECT_THROW(test.entry(console.rdram(), &ctx), Abandoned);
    ASSERT_EQ(image.depth, test.recorded.size());
    for (size_t entry = 0; entry < test.recorded.size(); ++entry) {
        EXPECT_EQ(image.entries[entry].site, test.recorded[entry].site) << "entry " << entry;
        EXPECT_EQ(image.entries[entry].target, test.recorded[entry].target) << "entry " << entry;
    }

    // A new host thread, a new register file elsewhere, the RAM put back.
    fresh_host_thread();
    std::fill(console.ram.begin(), console.ram.end(), 0xA5);
    console.ram = frozen_ram;
    auto resumed_ctx = std::make_unique<dideve_context>();
    {
        // The lock must be released before register_thread, which takes the same non-recursive
        // mutex itself.
        std::lock_guard lock(resumable::threads_mutex());
        resumable::thread_book().pending_resume[thread] = image;
    }
    // Finds the pending image, fills the new context and the call-site stack, and sets the stack
    // to resuming with its cursor at 0.
    dideve_func_t* outermost = resumable::register_thread(console.rdram(), resumed_ctx.get(), thread);
    ASSERT_EQ(outermost, test.entry);
    // The pointer must have moved into the new register file; a plain copy would still point into
    // ctx.
    EXPECT_EQ(resumed_ctx->f_odd, &resumed_ctx->f0.u32h);
    outermost(console.rdram(), resumed_ctx.get());

    EXPECT_EQ(ss_current_stack()->depth, 0u);
    // The replay has to end at the innermost recorded site, after which calls are recorded
    // normally again.
    EXPECT_EQ(ss_current_stack()->resuming, 0u);
    // Comparing all of RAM covers the tally as well as the stack frames, so a step that was
    // repeated or skipped shows up.
    EXPECT_TRUE(console.ram == reference.ram);
    EXPECT_EQ(resumed_ctx->r29, reference_ctx.r29);
    EXPECT_EQ(resumed_ctx->r16, reference_ctx.r16);
    EXPECT_EQ(resumed_ctx->r2, reference_ctx.r2);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, ResumeTest,
    testing::Values(
        Case{"first_call_parked", func_80100200, Freeze::at_park, 1, {{69, 0}, {68, 0}}},
        Case{"second_call_parked", func_80100200, Freeze::at_park, 2, {{70, 0}, {68, 0}}},
        Case{"parked_behind_indirect_call", func_80100300, Freeze::at_park, 1, {{71, 0x80100500}, {75, 0}, {68, 0}}},
        Case{"waiting_on_receive", func_80100300, Freeze::at_receive, 1, {{72, 0}}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(NestedCalls, SixtyFiveRecordedCallsKeepTheFirstSixtyFourAndCountTheRest) {
    // There is no fixture here, so the hooks and the call-site stack are cleared by hand before
    // and after.
    fake_runtime::reset();
    *ss_current_stack() = {};
    Console console;
    dideve_context ctx{};
    ctx.r29 = sign_extend(stack_top);
    ctx.r4 = 64; // 64 nested calls, then the park: 65 recorded
    SiteStack at_park{};
    fake_runtime::on_stop = [&](uint8_t*, dideve_context*) { at_park = *ss_current_stack(); };
    func_80100400(console.rdram(), &ctx);

    // The depth goes on counting past the 64 stored entries. Those are all the recursive call,
    // site 74; the park is the 65th and is only counted.
    EXPECT_EQ(at_park.depth, 65u);
    EXPECT_EQ(at_park.overflow, 1u);
    for (uint32_t entry = 0; entry < site_stack_capacity; ++entry)
        EXPECT_EQ(at_park.entries[entry].site, 74u) << "entry " << entry;
    EXPECT_EQ(ss_current_stack()->depth, 0u);
    // Returning brings the depth back to 0 but does not lower the overflow count, so it still
    // tells that calls went unrecorded.
    EXPECT_EQ(ss_current_stack()->overflow, 1u);
    // Each level marks its own word after its inner call returns, so 64 correct marks show that
    // the returns worked past the full stack too.
    for (uint32_t level = 1; level <= 64; ++level)
        EXPECT_EQ(word(console.rdram(), test_game::nest_marks + level * 4), level);
    // The hook outlives this test and refers to the local at_park, so it must not stay installed.
    fake_runtime::reset();
    *ss_current_stack() = {};
}

} // namespace
