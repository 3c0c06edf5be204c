// Mod events: callbacks in the user's mod order, each starting from the
// registers the event was raised with, the raiser's registers restored, and
// the end of the process for an index past the table.
#include <dideve/mods/mod_events.hpp>

#include "mods/mod_order.hpp"

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dideve::mods::register_event_callback;

std::vector<std::string> calls;

void mod_a(uint8_t*, dideve_context* ctx) {
    calls.push_back("a" + std::to_string(ctx->r4));
    ctx->r4 = 1000; // the next callback still sees the event's argument
    ctx->r2 = 55;
}
void mod_b(uint8_t*, dideve_context* ctx) { calls.push_back("b" + std::to_string(ctx->r4)); }
void raises_event_0(uint8_t* rdram, dideve_context* ctx) {
    calls.push_back("nested");
    dideve_trigger_event(rdram, ctx, 0);
}

class ModEvents : public testing::Test {
protected:
    void SetUp() override {
        dideve::mods::reset_events();
        calls.clear();
    }
    void TearDown() override { dideve::mods::reset_events(); }
};

TEST_F(ModEvents, AnEventWithoutCallbacksLeavesTheRegistersAlone) {
    dideve::mods::setup_events(2);
    dideve_context ctx = velmor_test::make_call_context({7});
    dideve_trigger_event(nullptr, &ctx, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ctx.r4, 7u);
}

TEST_F(ModEvents, CallbacksRunInModOrderFromTheRaisersRegisters) {
    dideve::mods::setup_events(1);
    register_event_callback(0, 5, mod_b); // mod 5: second in the order below
    register_event_callback(0, 2, mod_a);
    dideve::mods::sort_event_callbacks([](std::size_t mod_index) { return mod_index == 2 ? 0u : 1u; });
    dideve_context ctx = velmor_test::make_call_context({42});
    dideve_trigger_event(nullptr, &ctx, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a42", "b42"}));
    EXPECT_EQ(ctx.r4, 42u);
    EXPECT_EQ(ctx.r2, 0u);

    // The user moved mod 5 first: after the next load its callback runs
    // first.
    calls.clear();
    dideve::mods::sort_event_callbacks([](std::size_t mod_index) { return mod_index == 5 ? 0u : 1u; });
    dideve_trigger_event(nullptr, &ctx, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b42", "a42"}));
}

TEST_F(ModEvents, ACallbackMayRaiseAnotherEvent) {
    dideve::mods::setup_events(2);
    register_event_callback(0, 0, mod_b);
    register_event_callback(1, 0, raises_event_0);
    register_event_callback(1, 1, mod_a);
    dideve::mods::sort_event_callbacks([](std::size_t mod_index) { return mod_index; });
    dideve_context ctx = velmor_test::make_call_context({3});
    dideve_trigger_event(nullptr, &ctx, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"nested", "b3", "a3"}));
    EXPECT_EQ(ctx.r4, 3u);
}

TEST_F(ModEvents, AnIndexPastTheTableEndsTheProcess) {
    dideve::mods::setup_events(3);
    dideve_context ctx = velmor_test::make_context();
    EXPECT_EXIT(dideve_trigger_event(nullptr, &ctx, 3), testing::ExitedWithCode(1),
                "Encountered an error with loaded mods: event index out of bounds\n.*"
                "Function dideve_trigger_event, at file libdideve/src/mod_events:");
}

} // namespace
