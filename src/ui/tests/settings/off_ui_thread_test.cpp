// Slow settings actions run one at a time on a thread of their own; the end
// of the program waits for the running one and starts no other.
#include <ui/settings.hpp>

#include <velmor_test/event_log.hpp>

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

namespace {

TEST(OffUiThread, AJobAskedForWhileOneRunsIsDroppedAndAThrowingJobEndsToo) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> first_started;
    quarn::off_ui_thread([&] {
        first_started.set_value();
        released.wait();
    });
    first_started.get_future().wait();
    std::atomic<int> second_runs{0};
    quarn::off_ui_thread([&] { second_runs++; });
    release.set_value();

    // A job that throws still frees the slot for the next one.
    std::promise<void> thrown;
    auto throw_done = thrown.get_future();
    for (;;) {
        quarn::off_ui_thread([&] {
            thrown.set_value();
            throw std::runtime_error("disk full");
        });
        if (throw_done.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready)
            break;
    }
    std::promise<void> after;
    auto after_done = after.get_future();
    while (after_done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        quarn::off_ui_thread([&after, called = std::make_shared<std::once_flag>()] {
            std::call_once(*called, [&] { after.set_value(); });
        });
    EXPECT_EQ(second_runs.load(), 0);
}

TEST(OffUiThreadDeathTest, TheEndWaitsForTheRunningJobAndTakesNoMore) {
    // Jobs of other tests may still be ending on their threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> finished{false};
            quarn::off_ui_thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                finished = true;
            });
            const bool idle = quarn::stop_off_ui_jobs(60000);
            std::atomic<bool> later{false};
            quarn::off_ui_thread([&] { later = true; });
            std::_Exit(idle && finished && quarn::stop_off_ui_jobs(60000) && !later ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
