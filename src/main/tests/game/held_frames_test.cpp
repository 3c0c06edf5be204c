// The frame hold is a test setting: a player's program ignores it, and a
// held frame is a hold of the game to the watches of a stuck one.
#include "../../src/game/held_frames.hpp"

#include <quarn/dev_input.hpp>

#include <velmor_test/recording_renderer.hpp>
#include <velmor_test/scoped_environment.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using divederirid::renderer::RendererContext;

// The call log is made here and not handed back, so these tests judge a context by its identity
// and by quarn_dev_holding(), not by recorded calls.
std::unique_ptr<RendererContext> recording_context() {
    return std::make_unique<velmor_test::RecordingRendererContext>(std::make_shared<velmor_test::RendererCallLog>(),
                                                                   divederirid::renderer::SetupResult::Success,
                                                                   divederirid::renderer::GraphicsApi::Vulkan);
}

TEST(HeldFrames, OnlyTheTestsAndDeveloperModeHoldTheFrames) {
    struct Case {
        const char* testing;
        bool developer_mode;
        // Milliseconds as text. With testing on, 80 is held and 0 and 10001 are not, while the
        // next test holds with 10000, so the upper limit lies between 10000 and 10001.
        const char* hold;
        bool held;
    } const cases[] = {
        {nullptr, false, "80", false}, {"", false, "80", false}, {"1", false, "80", true},
        {nullptr, true, "80", true},   {"1", false, "0", false}, {"1", false, "10001", false},
        {"1", false, nullptr, false},
    };
    for (const Case& c : cases) {
        const velmor_test::ScopedEnvironment testing("VELMOR_TESTING", c.testing);
        const velmor_test::ScopedEnvironment hold("QUARN_FRAME_HOLD_MS", c.hold);
        std::unique_ptr<RendererContext> context = recording_context();
        // Taken before the move empties context. From then on it is only compared, never followed:
        // a different pointer coming back is how the test knows that the frames are held.
        const RendererContext* plain = context.get();
        const std::unique_ptr<RendererContext> made = quarn::hold_frames_as_set(std::move(context), c.developer_mode);
        EXPECT_EQ(made.get() != plain, c.held)
            << "VELMOR_TESTING " << (c.testing ? c.testing : "unset") << ", developer mode " << c.developer_mode
            << ", hold " << (c.hold ? c.hold : "unset");
    }
}

TEST(HeldFrames, AHeldFrameHoldsTheGameForTheStuckGameWatches) {
    const velmor_test::ScopedEnvironment testing("VELMOR_TESTING", "1");
    const velmor_test::ScopedEnvironment hold("QUARN_FRAME_HOLD_MS", "10000");
    const std::unique_ptr<RendererContext> context = quarn::hold_frames_as_set(recording_context(), false);
    EXPECT_FALSE(quarn_dev_holding());
    OSTask task{};
    // send_dl stays inside the hold, so it needs a thread of its own; called here, it would keep
    // the wait and the shutdown below from running during the hold. The lambda captures by
    // reference, so the join must come before task and context go out of scope.
    std::thread graphics([&] { context->send_dl(&task); });
    // EXPECT rather than ASSERT: an early return would destroy a joinable std::thread, which
    // terminates the process.
    EXPECT_TRUE(velmor_test::wait_until([] { return quarn_dev_holding(); }));
    // Shutting the renderer down ends the hold at once.
    context->shutdown();
    // Once joined, send_dl has returned, so the last check cannot race with the end of the hold.
    graphics.join();
    EXPECT_FALSE(quarn_dev_holding()) << "once the list is no longer held";
}

} // namespace
